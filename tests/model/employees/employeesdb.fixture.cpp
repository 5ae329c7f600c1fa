/*
 * Gives tests a data file, the global session recordsets opened on it and a fixed clock, and takes
 * them down again. SetUp must keep its order: the base fixture first, then the file created, the
 * database opened and the recordsets opened on it. After table changes made by SQL, Requery brings
 * the recordsets up to date.
 */
#include "model/employees/employeesdb.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "platform/vbdate.h"

#include <QDateTime>

void EmployeesDb::SetUp() {
    Fixture::SetUp();
    vb::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    const QString path = dataFolder() + "/Quorv.dat";
    modDataSchema::CreateDataFile(path);
    modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
    OpenRecordsets();
}

void EmployeesDb::TearDown() {
    if (modMain::gdbMain)
        modMain::gdbMain->Close(); // its recordsets with it
    // Without this the fixed time would carry over into later tests.
    vb::SetClockForTests(std::nullopt);
    Fixture::TearDown();
}

// Holds pointers to the globals, so Requery reaches the recordsets now in place.
QList<dao::RecordsetPtr*> EmployeesDb::Sessions() {
    return {&modMain::grcsMaster,          &modMain::grcsAssistants,  &modMain::grcsTaxSettings,
            &modMain::grcsRoutineSchedule, &modMain::grcsWorkJournal, &modMain::grcsPaymentJournal,
            &modMain::grcsEvaluations};
}

void EmployeesDb::OpenRecordsets() {
    modMain::grcsMaster = db().OpenRecordset("Master");
    modMain::grcsAssistants = db().OpenRecordset("Assistants");
    modMain::grcsTaxSettings = db().OpenRecordset("Tax Settings");
    modMain::grcsRoutineSchedule = db().OpenRecordset("Routine Schedule");
    modMain::grcsWorkJournal = db().OpenRecordset("Work Journal");
    modMain::grcsPaymentJournal = db().OpenRecordset("Payment Journal");
    // Sorted by [Index], so the rows come in list order.
    modMain::grcsEvaluations = db().OpenRecordset("SELECT * FROM Evaluations ORDER BY [Index]");
}

void EmployeesDb::Requery() {
    for (dao::RecordsetPtr* rs : Sessions())
        (*rs)->Requery();
}

dao::Database& EmployeesDb::db() {
    return *modMain::gdbMain;
}
