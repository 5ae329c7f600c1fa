#pragma once
// A real data file in the test's data folder with the Master row open as the
// session's grcsMaster, for the recruiting tests: contacts, the job board and
// the job documents.
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/seedrows.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>

class RecruitDb : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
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
    void TearDown() override {
        if (modMain::gdbMain)
            modMain::gdbMain->Close(); // its recordsets with it
        vb::SetClockForTests(std::nullopt);
        Fixture::TearDown();
    }
    static dao::Database& db() { return *modMain::gdbMain; }
    static long Count(const QString& table, const QString& where = QString(), const dao::Params& params = {}) {
        return db()
            .Scalar("SELECT Count(*) FROM [" + table + "]" + (where.isEmpty() ? QString() : " WHERE " + where), params)
            .toLong();
    }
    // Adds a contact; its ID.
    static long AddContact(const QString& first, const QString& last, const QString& mi = QString(),
                           const QString& notes = QString()) {
        db().Execute("INSERT INTO [Contacts] ([first_name], [last_name], [mi], [notes]) VALUES (?, ?, ?, ?)",
                     {first, last, mi, notes});
        return db().Scalar("SELECT max([ID]) FROM [Contacts]").toLong();
    }
};

