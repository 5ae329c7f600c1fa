/*
 * Gives a test a newly created, seeded data file with one Master row, and holds the open database
 * and the Master recordset in modMain's globals. The base fixture is set up first and torn down
 * last, around everything done here.
 */
#include "recruitdb.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/seedrows.h"
#include "platform/vbdate.h"

#include <QDateTime>
#include <QDir>

void RecruitDb::SetUp() {
    Fixture::SetUp();
    // Pinned before the file is created, so a date taken from this clock during set-up is the same
    // on every run; TearDown releases it.
    vb::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    const QString path = dataFolder() + "/Quorv.dat";
    modDataSchema::CreateDataFile(path);
    modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
    // The seeds the template carries.
    modDataSchema::InsertSeedRows(db(), "Default Job Description");
    modDataSchema::InsertSeedRows(db(), "Default Job Application");
    db().Execute("INSERT INTO [Master] ([name], [title], [first_name], [last_name], [address1], [city], [state], "
                 "[zip], [country], [email], [day_phone_a], [day_phone_b], [day_phone_c]) VALUES ('Master', "
                 "'Ms.', 'Ana', 'Lind', '9 Oak Ave', 'Troy', 'NY', '12180', 'United States', 'ana@lind.org', "
                 "'518', '555', '0199')");
    modMain::grcsMaster = db().OpenRecordset("Master");
    QDir().mkpath(dataFolder() + "/Recruitment");
}

void RecruitDb::TearDown() {
    if (modMain::gdbMain)
        modMain::gdbMain->Close(); // its recordsets with it
    vb::SetClockForTests(std::nullopt);
    Fixture::TearDown();
}

dao::Database& RecruitDb::db() {
    return *modMain::gdbMain;
}
