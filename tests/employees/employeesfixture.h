#pragma once
// A data file with a Master row in the United States and the session recordsets the
// employee windows read, on a fixed clock.
#include "core/dataschema.h"
#include "core/globals.h"
#include "platform/vbdate.h"
#include "testsupport.h"

class EmployeesFixture : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        vb::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        modMain::gstrCurrentUser = "Master";
        modMain::gstrInceptionDate = "1/5/26";
        const QString path = dataFolder() + "/Quorv.dat";
        modDataSchema::CreateDataFile(path);
        modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
        db().Execute("INSERT INTO [Master] ([name], [email], [country], [Login], [Password]) VALUES (?, ?, ?, ?, ?)",
                     {"Pat", "pat@example.org", "United States", "patlogin", "patpass"});
        db().Execute("INSERT INTO [Tax Settings] ([PayrollPeriod]) VALUES (0)");
        OpenRecordsets();
    }
    void TearDown() override {
        for (auto* rs : Sessions())
            rs->reset();
        modMain::gdbMain->Close();
        modMain::gdbMain.reset();
        modMain::gstrCurrentUser.clear();
        vb::SetClockForTests(std::nullopt);
        Fixture::TearDown();
    }
    static QList<dao::RecordsetPtr*> Sessions() {
        return {&modMain::grcsMaster, &modMain::grcsAssistants, &modMain::grcsTaxSettings,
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
    static dao::Database& db() { return *modMain::gdbMain; }
    static QString Field(const QString& name, const QString& field) {
        return vb::TextOf(db().Scalar("SELECT [" + field + "] FROM [Assistants] WHERE [name] = ?", {name}));
    }
    static vb::Variant Value(const QString& name, const QString& field) {
        return db().Scalar("SELECT [" + field + "] FROM [Assistants] WHERE [name] = ?", {name});
    }
};
