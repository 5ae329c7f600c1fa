#pragma once
// A real data file in the test's data folder with the session recordsets the
// employee records read, on a fixed clock (3/10/26 9:30 AM), and helpers to read
// an assistant's fields back.
#include "core/datafile.h"
#include "core/dataschema.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "testsupport.h"

#include <QDateTime>

class EmployeesDb : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        vb::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        const QString path = dataFolder() + "/Quorv.dat";
        modDataSchema::CreateDataFile(path);
        modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
        OpenRecordsets();
    }
    void TearDown() override {
        if (modMain::gdbMain)
            modMain::gdbMain->Close(); // its recordsets with it
        vb::SetClockForTests(std::nullopt);
        Fixture::TearDown();
    }
    static QList<dao::RecordsetPtr*> Sessions() {
        return {&modMain::grcsMaster,          &modMain::grcsAssistants,  &modMain::grcsTaxSettings,
                &modMain::grcsRoutineSchedule, &modMain::grcsWorkJournal, &modMain::grcsPaymentJournal,
                &modMain::grcsEvaluations};
    }
    static void OpenRecordsets() {
        modMain::grcsMaster = db().OpenRecordset("Master");
        modMain::grcsAssistants = db().OpenRecordset("Assistants");
        modMain::grcsTaxSettings = db().OpenRecordset("Tax Settings");
        modMain::grcsRoutineSchedule = db().OpenRecordset("Routine Schedule");
        modMain::grcsWorkJournal = db().OpenRecordset("Work Journal");
        modMain::grcsPaymentJournal = db().OpenRecordset("Payment Journal");
        modMain::grcsEvaluations = db().OpenRecordset("SELECT * FROM Evaluations ORDER BY [Index]");
    }
    static void Requery() {
        for (dao::RecordsetPtr* rs : Sessions())
            (*rs)->Requery();
    }
    static dao::Database& db() { return *modMain::gdbMain; }
    static vb::Variant Value(const QString& name, const QString& field) {
        return db().Scalar("SELECT [" + field + "] FROM [Assistants] WHERE [name] = ?", {name});
    }
    static QString Field(const QString& name, const QString& field) { return vb::TextOf(Value(name, field)); }
    static long Count(const QString& table) { return db().Scalar("SELECT Count(*) FROM [" + table + "]").toLong(); }
};
