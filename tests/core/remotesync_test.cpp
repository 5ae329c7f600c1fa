// The remote workstation push and pull between two real data folders: this
// installation's and the remote one in a scratch folder.
#define SQLITE_HAS_CODEC 1 // sqlite3_key
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/remotesync.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "platform/format.h"
#include "platform/progress.h"
#include "platform/settings.h"
#include "platform/vbdate.h"
#include "payrollinvariants.h"
#include "sessionguard.h"
#include "testsupport.h"
#include "unprivileged.h"
#include "vbtest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace modMain;
using quorvtest::ReadFile;
using quorvtest::WriteFile;
using vb::Variant;

namespace {

const QString kPushFailure = "Unable to synchronize remote workstation.\r\n\r\nThe program encountered an error while\r\n"
                             "attempting to access the remote file.\r\n\r\nCheck your network connection and try\r\n"
                             "again.";
const QString kPullFailure = "Unable to synchronize remote workstation.\r\n\r\nThe program encountered an error while\r\n"
                             "attempting to access the remote file.\r\nCheck your network connection and try\r\n"
                             "again.\r\n\r\nThe program will continue without the\r\nupdate.";

vb::Date at(int year, int month, int day, int hour = 0, int minute = 0) {
    return vb::DateSerial(year, month, day) + vb::TimeSerial(hour, minute, 0).serial();
}

class RemoteSyncTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (auto* rs : {&grcsMaster, &grcsPaymentJournal, &grcsAssistants, &grcsDefaultRoutines,
                         &grcsRoutineSchedule, &grcsRoutines, &grcsRoutineCategories, &grcsDefaultCategories,
                         &grcsWorkJournal, &grcsTaxSettings, &grcsWorksheets, &grcsInterviews, &grcsTraining,
                         &grcsEvaluations})
            rs->reset();
        vb::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        gstrInceptionDate = "1/1/26";
        remote = scratchPath("remote");
        ASSERT_TRUE(QDir().mkpath(remote + "/My Inbox"));
        const QString templ = programFolder() + "/usrtempl.dll";
        ASSERT_TRUE(QFile::copy(templ, dataFolder() + "/Quorv.dat"));
        ASSERT_TRUE(QFile::copy(templ, remote + "/Quorv.dat"));
        auto local = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        local->Execute("INSERT INTO Master (name, Login, remote_path, option_7, option_8) VALUES (?, ?, ?, ?, ?)",
                       {"Boss", "boss", remote, true, true});
        local->Close();
        auto far = remoteDb();
        far->Execute("INSERT INTO Master (name, Login) VALUES (?, ?)", {"Remote boss", "boss"});
        far->Close();
        ASSERT_TRUE(OpenDataStore());
        msgBoxes.clear();
    }
    void TearDown() override {
        modFileIO::SetPushAfterCopyHookForTests({});
        vb::SetClockForTests(std::nullopt);
        CloseDataStore();
        Fixture::TearDown();
    }

    dao::DatabasePtr remoteDb() { return dao::Workspace::Default()->OpenDatabase(remote + "/Quorv.dat"); }

    // Closes the file for sessions started as the program starts them: each pulls,
    // and with logOffPushes the Master's log-off pushes (File > Exit never does).
    void closeForSessions(bool logOffPushes) {
        CloseDataStore();
        vb::SaveSetting("InceptionDate", "1/1/26");
        vb::SaveSetting("Show Tips at Startup Master", "0");
        ResetServices();
        if (logOffPushes)
            Services().updateRemoteWorkstation = [](bool silent) { modFileIO::UpdateRemoteWorkstation(silent); };
        Services().syncFromRemoteWorkstation = [] { modFileIO::SyncFromRemoteWorkstation(); };
        SetEndProgramHandler([](int) {});
    }

    void setRemotePath(const QString& path) {
        grcsMaster->Edit();
        grcsMaster->Set("remote_path", path);
        grcsMaster->Update();
    }

    static void addVisit(dao::Database& db, const QString& name, vb::Date day, int inHour, int outHour) {
        db.Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, TimeInTime, TimeOutDate, TimeOutTime) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {name, day, day, vb::TimeSerial(inHour, 0, 0), day, vb::TimeSerial(outHour, 0, 0)});
    }
    static void addAssistants(dao::Database& db, const QStringList& names, const QString& email = QString()) {
        for (const QString& name : names)
            db.Execute("INSERT INTO Assistants (name, email) VALUES (?, ?)", {name, email});
    }
    static QStringList visits(dao::Database& db) {
        QStringList list;
        auto rs = db.OpenRecordset("SELECT name, [Date], TimeInTime FROM [Work Journal] ORDER BY [Date], TimeInTime, name",
                                   dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            list << rs->Get("name").toString() + " " + vb::Format(rs->Get("Date"), "m/d") + " " +
                        vb::Format(rs->Get("TimeInTime"), "h");
        return list;
    }
    static void touch(const QString& path, const QString& text, vb::Date modified) {
        ASSERT_TRUE(WriteFile(path, text));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified.toQDateTime(), QFileDevice::FileModificationTime));
    }
    static QStringList files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // What must hold between the time sheet and the checks, after every step.
    void holds(const char* step) {
        EXPECT_EQ(quorvtest::payroll::TimeSheetPaymentFaults({}), QStringList()) << step;
        EXPECT_EQ(quorvtest::payroll::WageBaseFaults(), QStringList()) << step;
        msgBoxes.clear();  // the worksheets' notice of this folder's missing federal tax file
    }

    QString remote;
};

} // namespace

TEST_F(RemoteSyncTest, BlankPathOnlyDisablesTheMenuItemAndUnreachablePathFailsWithTheMessages) {
    std::vector<bool> enabled;
    int refreshed = 0;
    modFileIO::RemoteUpdateCaller caller{[&](bool on) { enabled.push_back(on); }, [&] { ++refreshed; }};
    setRemotePath("   ");
    modFileIO::UpdateRemoteWorkstation(false, &caller);
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(enabled, std::vector<bool>{false});
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/QuorvDat.tmp"));

    setRemotePath(scratchPath("nowhere"));
    modFileIO::UpdateRemoteWorkstation(true, &caller);  // silent: nothing shown
    EXPECT_TRUE(msgBoxes.empty());
    modFileIO::UpdateRemoteWorkstation(false, &caller);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kPushFailure);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbInformation);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(grcsMaster->Get("last_synchronized").isNull());
    EXPECT_TRUE(grcsMaster->Get("option_7").toBool());

    modFileIO::SyncFromRemoteWorkstation();
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[1].prompt, kPullFailure);
    EXPECT_FALSE(QFileInfo::exists(scratchPath("nowhere")));
}

TEST_F(RemoteSyncTest, PushThenPullRoundTripsVisitsSchedulesAndAssistants) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    addVisit(*gdbMain, "Ann", at(2026, 3, 9), 8, 12);
    gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, 9), "Bath"});
    gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, 8), "Walk"});

    int refreshed = 0;
    modFileIO::RemoteUpdateCaller caller{{}, [&] { ++refreshed; }};
    modFileIO::UpdateRemoteWorkstation(false, &caller);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Update of remote workstation completed.");
    EXPECT_EQ(refreshed, 1);
    // The local row keeps its settings and records the push.
    EXPECT_EQ(grcsMaster->Get("remote_path").toString(), remote);
    EXPECT_TRUE(grcsMaster->Get("option_7").toBool());
    EXPECT_TRUE(grcsMaster->Get("option_8").toBool());
    EXPECT_EQ(grcsMaster->Get("last_synchronized").toDate(), at(2026, 3, 10, 9, 30));
    EXPECT_FALSE(QFileInfo::exists(remote + "/Quorv.dat.part"));
    {
        // The remote copy would never synchronise back.
        auto far = remoteDb();
        auto master = far->OpenRecordset("Master", dao::dbOpenSnapshot);
        EXPECT_EQ(master->Get("name").toString(), "Boss");
        EXPECT_EQ(master->Get("remote_path").toString(), "");
        EXPECT_FALSE(master->Get("option_7").toBool());
        EXPECT_FALSE(master->Get("option_8").toBool());
        EXPECT_TRUE(master->Get("last_synchronized").isNull());
        EXPECT_EQ(visits(*far), QStringList{"Ann 3/9 8"});

        // The remote side works: a visit the same day, one the next day, a changed
        // email, day schedules changed, added, only re-cased, and in the future.
        addVisit(*far, "Bob", at(2026, 3, 9), 13, 17);
        addVisit(*far, "Ann", at(2026, 3, 10), 8, 9);
        far->Execute("UPDATE Assistants SET email = 'ann@example.com' WHERE name = 'Ann'");
        far->Execute("UPDATE [Routine Schedule] SET Routines = 'Bath, Lunch' WHERE [Date] = ?", {at(2026, 3, 9)});
        far->Execute("UPDATE [Routine Schedule] SET Routines = 'WALK' WHERE [Date] = ?", {at(2026, 3, 8)});
        far->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, 10), "Shop"});
        far->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, 12), "Later"});
        far->Close();
    }
    // Meanwhile a visit of the same day here.
    addVisit(*gdbMain, "Ann", at(2026, 3, 9), 18, 20);
    msgBoxes.clear();
    for (int pass = 0; pass < 2; ++pass) {  // a second pull changes nothing more
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
        EXPECT_EQ(visits(*gdbMain), (QStringList{"Ann 3/9 8", "Bob 3/9 13", "Ann 3/9 18", "Ann 3/10 8"}));
    }
    EXPECT_EQ(grcsWorkJournal->RecordCount(), 4);
    EXPECT_EQ(gdbMain->Scalar("SELECT email FROM Assistants WHERE name = 'Ann'").toString(), "ann@example.com");
    EXPECT_EQ(grcsAssistants->RecordCount(), 2);
    auto schedule = [&](vb::Date day) {
        const Variant v = gdbMain->Scalar("SELECT Routines FROM [Routine Schedule] WHERE [Date] = ?", {day});
        return v.isNull() ? QString("<none>") : v.toString();
    };
    EXPECT_EQ(schedule(at(2026, 3, 9)), "Bath");     // before the last push's day
    EXPECT_EQ(schedule(at(2026, 3, 8)), "Walk");
    EXPECT_EQ(schedule(at(2026, 3, 10)), "Shop");    // a day missing here is added
    EXPECT_EQ(schedule(at(2026, 3, 12)), "<none>");  // never past today
    EXPECT_EQ(gdbMain->Scalar("SELECT Count(*) FROM [Routine Schedule]").toLong(), 3);
    EXPECT_EQ(grcsMaster->Get("last_synchronized").toDate(), at(2026, 3, 10, 9, 30));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + "/QuorvDat.tmp"));
}

TEST_F(RemoteSyncTest, PullTakesAssistantsOnlyWithEqualCountsAndEverythingIntoEmptyTables) {
    addAssistants(*gdbMain, {"Ann", "Bob"}, "local");
    gdbMain->Execute("UPDATE Master SET last_synchronized = ?", {at(2026, 3, 5, 10, 0)});
    grcsMaster->Requery();
    {
        auto far = remoteDb();
        addAssistants(*far, {"Ann", "Bob", "Cy"}, "remote");
        addVisit(*far, "Ann", at(2026, 2, 1), 8, 9);
        addVisit(*far, "Cy", at(2026, 3, 2), 8, 9);
        // Only days from the last push's day on are looked at.
        far->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, 4), "Old"});
        far->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, 6), "Shop"});
        far->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, 5), "New"});
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(visits(*gdbMain), (QStringList{"Ann 2/1 8", "Cy 3/2 8"}));
    EXPECT_EQ(gdbMain->Scalar("SELECT Count(*) FROM Assistants WHERE email = 'local'").toLong(), 2);
    EXPECT_EQ(grcsAssistants->RecordCount(), 2);
    EXPECT_EQ(gdbMain->Scalar("SELECT group_concat(Routines) FROM [Routine Schedule]").toString(), "New,Shop");
    // That file is no copy this file pushed: its days were taken only where this file had none.
    // Pushed (the days from 3/5 on recorded as sent), a day changed there is taken; one
    // differing only in letter case is left.
    modFileIO::UpdateRemoteWorkstation(true);
    gdbMain->Execute("UPDATE Master SET last_synchronized = ?", {at(2026, 3, 5, 10, 0)});
    grcsMaster->Requery();
    auto far0 = remoteDb();
    far0->Execute("UPDATE [Routine Schedule] SET Routines = 'NEW' WHERE Routines = 'New'");
    far0->Execute("UPDATE [Routine Schedule] SET Routines = 'Shop, Walk' WHERE Routines = 'Shop'");
    far0->Close();
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(gdbMain->Scalar("SELECT group_concat(Routines) FROM [Routine Schedule]").toString(), "New,Shop, Walk");

    // One fewer on the remote side leaves them too; an empty remote table is no error.
    auto far = remoteDb();
    far->Execute("DELETE FROM Assistants WHERE name <> 'Ann'");
    far->Execute("DELETE FROM [Work Journal]");
    far->Execute("DELETE FROM [Routine Schedule]");
    far->Close();
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(gdbMain->Scalar("SELECT Count(*) FROM Assistants").toLong(), 2);
    EXPECT_EQ(visits(*gdbMain).size(), 2);
}

TEST_F(RemoteSyncTest, InterruptedPushLeavesTheRemoteFileWhole) {
    addAssistants(*gdbMain, {"Ann"});
    modFileIO::SetPushAfterCopyHookForTests([] { throw vb::VBError(75, "unplugged"); });
    modFileIO::UpdateRemoteWorkstation(false);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kPushFailure);
    auto far = remoteDb();
    EXPECT_EQ(far->Scalar("SELECT name FROM Master").toString(), "Remote boss");
    EXPECT_EQ(far->Scalar("SELECT Count(*) FROM Assistants").toLong(), 0);
    far->Close();
    EXPECT_FALSE(QFileInfo::exists(remote + "/Quorv.dat.part"));
    EXPECT_TRUE(grcsMaster->Get("last_synchronized").isNull());
    EXPECT_EQ(grcsMaster->Get("remote_path").toString(), remote);
    EXPECT_TRUE(grcsMaster->Get("option_7").toBool());

    // The next push goes through; a silent one says nothing.
    modFileIO::SetPushAfterCopyHookForTests({});
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_EQ(msgBoxes.size(), 1u);
    far = remoteDb();
    EXPECT_EQ(far->Scalar("SELECT name FROM Master").toString(), "Boss");
    EXPECT_EQ(far->Scalar("SELECT Count(*) FROM Assistants").toLong(), 1);
}

TEST_F(RemoteSyncTest, MemosMergeBothWays) {
    gdbMain->Execute("UPDATE Master SET last_synchronized = ?", {at(2026, 3, 5, 10, 0)});
    grcsMaster->Requery();
    const QString localAnn = dataFolder() + "/Employee Documents/Ann Inbox";
    const QString remoteAnn = remote + "/Employee Documents/Ann Inbox";
    touch(localAnn + "/old.htm", "old local", at(2026, 3, 5, 10, 0) + 30.0 / 86400);  // same minute: not new
    touch(localAnn + "/new.htm", "new local", at(2026, 3, 5, 10, 1));
    touch(localAnn + "/both.htm", "local version", at(2026, 3, 1));
    touch(remoteAnn + "/both.htm", "remote version", at(2026, 3, 1));
    touch(remoteAnn + "/fromremote.htm", "remote memo", at(2026, 3, 6));

    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(files(remoteAnn), (QStringList{"both.htm", "fromremote.htm", "new.htm"}));
    EXPECT_EQ(files(localAnn), files(remoteAnn));  // old.htm was deleted on the remote side
    EXPECT_EQ(ReadFile(localAnn + "/both.htm"), "remote version");
    EXPECT_EQ(ReadFile(remoteAnn + "/new.htm"), "new local");
    EXPECT_EQ(QFileInfo(localAnn + "/fromremote.htm").lastModified(), at(2026, 3, 6).toQDateTime());

    // The pull copies remote memos this side lacks, never replacing one it has.
    touch(remote + "/My Inbox/memo1.htm", "remote memo 1", at(2026, 3, 9));
    touch(remote + "/My Inbox/memo2.htm", "remote memo 2", at(2026, 3, 9));
    touch(dataFolder() + "/My Inbox/memo2.htm", "local memo 2", at(2026, 3, 1));
    touch(remote + "/Employee Documents/Bob Inbox/hello.htm", "hi Bob", at(2026, 3, 9));
    touch(remoteAnn + "/both.htm", "remote, edited", at(2026, 3, 10));
    QFile::remove(remote + "/Quorv.dat");  // no data file there: memos only, no message
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(ReadFile(dataFolder() + "/My Inbox/memo1.htm"), "remote memo 1");
    EXPECT_EQ(ReadFile(dataFolder() + "/My Inbox/memo2.htm"), "local memo 2");
    EXPECT_EQ(ReadFile(dataFolder() + "/Employee Documents/Bob Inbox/hello.htm"), "hi Bob");
    EXPECT_EQ(ReadFile(localAnn + "/both.htm"), "remote version");
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/QuorvDat.tmp"));
}

TEST_F(RemoteSyncTest, MissingRemoteInboxGetsEveryLocalMemoAndNothingIsDeleted) {
    gdbMain->Execute("UPDATE Master SET last_synchronized = ?", {at(2026, 3, 5, 10, 0)});
    grcsMaster->Requery();
    const QString localAnn = dataFolder() + "/Employee Documents/Ann Inbox";
    const QString localBob = dataFolder() + "/Employee Documents/Bob Inbox";
    touch(localAnn + "/old.htm", "old Ann memo", at(2026, 3, 1));
    touch(localAnn + "/new.htm", "new Ann memo", at(2026, 3, 6));
    touch(localBob + "/old.htm", "old Bob memo", at(2026, 3, 1));

    // A re-installed remote machine: no "Employee Documents" at all.
    ASSERT_FALSE(QFileInfo::exists(remote + "/Employee Documents"));
    modFileIO::UpdateRemoteWorkstation(false);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Update of remote workstation completed.");
    EXPECT_EQ(files(localAnn), (QStringList{"new.htm", "old.htm"}));
    EXPECT_EQ(files(remote + "/Employee Documents/Ann Inbox"), (QStringList{"new.htm", "old.htm"}));
    EXPECT_EQ(ReadFile(remote + "/Employee Documents/Bob Inbox/old.htm"), "old Bob memo");
    EXPECT_EQ(ReadFile(localBob + "/old.htm"), "old Bob memo");

    // Only Bob's remote inbox went missing; Ann's remote side deleted a memo.
    ASSERT_TRUE(QDir(remote + "/Employee Documents/Bob Inbox").removeRecursively());
    ASSERT_TRUE(QFile::remove(remote + "/Employee Documents/Ann Inbox/old.htm"));
    msgBoxes.clear();
    modFileIO::UpdateRemoteWorkstation(false);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Update of remote workstation completed.");
    EXPECT_EQ(files(localAnn), QStringList{"new.htm"});  // deleted there on purpose
    EXPECT_EQ(files(localBob), QStringList{"old.htm"});
    EXPECT_EQ(ReadFile(remote + "/Employee Documents/Bob Inbox/old.htm"), "old Bob memo");
}

TEST_F(RemoteSyncTest, UnreadableRemoteInboxFailsThePushAndKeepsTheLocalMemos) {
    gdbMain->Execute("UPDATE Master SET last_synchronized = ?", {at(2026, 3, 5, 10, 0)});
    grcsMaster->Requery();
    const QString localAnn = dataFolder() + "/Employee Documents/Ann Inbox";
    const QString remoteAnn = remote + "/Employee Documents/Ann Inbox";
    touch(localAnn + "/old.htm", "old Ann memo", at(2026, 3, 1));

    // A file where the remote inbox should be: no folder to read or make.
    ASSERT_TRUE(QDir().mkpath(remote + "/Employee Documents"));
    ASSERT_TRUE(WriteFile(remoteAnn, "not a folder"));
    modFileIO::UpdateRemoteWorkstation(false);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kPushFailure);
    EXPECT_EQ(files(localAnn), QStringList{"old.htm"});
    EXPECT_EQ(grcsMaster->Get("last_synchronized").toDate(), at(2026, 3, 5, 10, 0));
    ASSERT_TRUE(QFile::remove(remoteAnn));
    msgBoxes.clear();

    // A remote inbox without read permission, for a user that permissions bind.
    touch(remoteAnn + "/old.htm", "old Ann memo", at(2026, 3, 1));
    ASSERT_TRUE(QFile::setPermissions(remoteAnn, QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const int code = RunUnprivilegedOwning({QFileInfo(dataFolder()).absolutePath()}, remoteAnn, R_OK, [&] {
        modFileIO::UpdateRemoteWorkstation(false);
        return msgBoxes.size() == 1 && msgBoxes[0].prompt == kPushFailure ? 0 : 1;
    });
    QFile::setPermissions(remoteAnn, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_NE(code, kCannotTest) << "the test user may read everything";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(files(localAnn), QStringList{"old.htm"});
    grcsMaster->Requery();
    EXPECT_EQ(grcsMaster->Get("last_synchronized").toDate(), at(2026, 3, 5, 10, 0));
}

TEST_F(RemoteSyncTest, MergedVisitsArriveUnpaidByAnyCheckOfThisFileWithOrWithoutTheRemoteColumn) {
    {
        auto far = remoteDb();
        addVisit(*far, "Ann", at(2026, 3, 2), 8, 9);
        // The remote file's own check number means nothing here.
        far->Execute("UPDATE [Work Journal] SET PaymentId = 77");
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(visits(*gdbMain), QStringList{"Ann 3/2 8"});
    EXPECT_EQ(gdbMain->Scalar("SELECT Count(*) FROM [Work Journal] WHERE PaymentId IS NULL").toLong(), 1);
    {
        // A remote copy of an older program has no such column.
        ASSERT_TRUE(QFile::remove(remote + "/Quorv.dat"));
        modDataSchema::CreateDataFile(remote + "/Quorv.dat", {"Work Journal.PaymentId"});
        auto far = remoteDb();
        ASSERT_FALSE(far->TableDefs("Work Journal").HasField("PaymentId"));
        far->Execute("INSERT INTO Master (name, Login) VALUES (?, ?)", {"Remote boss", "boss"});
        addVisit(*far, "Bob", at(2026, 3, 3), 8, 9);
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(visits(*gdbMain), (QStringList{"Ann 3/2 8", "Bob 3/3 8"}));
}

namespace {

// The visits of a data file as "name m/d in-out", by day and time, with their keys.
QMap<QString, QString> visitsByKey(dao::Database& db) {
    QMap<QString, QString> visits;
    for (auto rs = db.OpenRecordset("SELECT * FROM [Work Journal]", dao::dbOpenSnapshot); !rs->IsEOF(); rs->MoveNext())
        visits.insert(vb::TextOf(rs->Get("VisitKey")),
                      rs->Get("name").toString() + " " + vb::Format(rs->Get("Date"), "m/d") + " " +
                          vb::Format(rs->Get("TimeInTime"), "h") + "-" + vb::Format(rs->Get("TimeOutTime"), "h"));
    return visits;
}

QString keyOf(dao::Database& db, const QString& name, vb::Date day, int inHour) {
    return vb::TextOf(db.Scalar("SELECT VisitKey FROM [Work Journal] WHERE name = ? AND [Date] = ? AND TimeInTime = ?",
                                {name, day, vb::TimeSerial(inHour, 0, 0)}));
}

} // namespace

TEST_F(RemoteSyncTest, AnOlderFileGetsAKeyForEveryVisitAtItsOpenAndEveryNewVisitGetsOne) {
    const QString path = dataFolder() + "/Quorv.dat";
    const auto olderFile = [&] {
        CloseDataStore();
        QFile::remove(path);
        modDataSchema::CreateDataFile(path, {"Work Journal.VisitKey", "Deleted Visits.VisitKey"});
        auto local = dao::Workspace::Default()->OpenDatabase(path);
        local->Execute("INSERT INTO Master (name, Login) VALUES (?, ?)", {"Boss", "boss"});
        for (int hour : {8, 10, 12})
            addVisit(*local, "Ann", at(2026, 3, 9), hour, hour + 1);
        EXPECT_FALSE(local->TableDefs("Work Journal").HasField("VisitKey"));
        EXPECT_FALSE(local->HasTable("Deleted Visits"));
        return local;
    };

    // An upgrade that fails half-way (the list's name is taken) leaves the file as it was.
    {
        auto local = olderFile();
        local->Execute("CREATE VIEW [Deleted Visits] AS SELECT 1 AS VisitKey");
        local->Close();
        EXPECT_FALSE(OpenDataStore());
        CloseDataStore();
        local = dao::Workspace::Default()->OpenDatabase(path);
        EXPECT_FALSE(local->TableDefs("Work Journal").HasField("VisitKey"));
        local->Close();
        msgBoxes.clear();
    }

    olderFile()->Close();
    ASSERT_TRUE(OpenDataStore());
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    const QRegularExpression keyShape("^[0-9a-f]{32}$");
    QMap<QString, QString> keys = visitsByKey(*gdbMain);
    ASSERT_EQ(keys.size(), 3);
    // New visits: as the time sheet writes one (the session's recordset), and by a statement.
    grcsWorkJournal->AddNew();
    grcsWorkJournal->Set("name", "Bob");
    grcsWorkJournal->Set("Date", at(2026, 3, 10));
    grcsWorkJournal->Set("TimeInTime", vb::TimeSerial(9, 0, 0));
    grcsWorkJournal->Set("TimeOutTime", vb::TimeSerial(11, 0, 0));
    grcsWorkJournal->Update();
    addVisit(*gdbMain, "Bob", at(2026, 3, 10), 14, 15);
    keys = visitsByKey(*gdbMain);
    ASSERT_EQ(keys.size(), 5);
    for (const QString& key : keys.keys())
        EXPECT_TRUE(keyShape.match(key).hasMatch()) << key.toStdString();

    // An edit keeps the key; the next open gives no new ones.
    gdbMain->Execute("UPDATE [Work Journal] SET TimeOutTime = ? WHERE name = 'Bob' AND TimeInTime = ?",
                     {vb::TimeSerial(12, 0, 0), vb::TimeSerial(9, 0, 0)});
    CloseDataStore();
    ASSERT_TRUE(OpenDataStore());
    EXPECT_EQ(visitsByKey(*gdbMain).keys(), keys.keys());
    EXPECT_EQ(visitsByKey(*gdbMain).value(keyOf(*gdbMain, "Bob", at(2026, 3, 10), 9)), "Bob 3/10 9-12");
}

// Two copies of one older file (a backup restored here, the remote copy made from
// it), each upgraded at its own open: every visit has one key in both, so that a
// visit corrected in either copy never comes back doubled at the pull.
TEST_F(RemoteSyncTest, TwoCopiesOfAnOlderFileKeyEachVisitAlike) {
    const QString path = dataFolder() + "/Quorv.dat";
    CloseDataStore();
    QFile::remove(path);
    modDataSchema::CreateDataFile(path, {"Work Journal.VisitKey", "Deleted Visits.VisitKey"});
    {
        auto older = dao::Workspace::Default()->OpenDatabase(path);
        older->Execute("INSERT INTO Master (name, Login, remote_path) VALUES (?, ?, ?)", {"Boss", "boss", remote});
        addVisit(*older, "Ann", at(2026, 3, 9), 8, 10);
        addVisit(*older, "Ann", at(2026, 3, 9), 12, 13);
        addVisit(*older, "Bob", at(2026, 3, 9), 8, 10);
        older->Close();
    }
    ASSERT_TRUE(QFile::remove(remote + "/Quorv.dat"));
    ASSERT_TRUE(QFile::copy(path, remote + "/Quorv.dat"));
    ASSERT_TRUE(OpenDataStore());
    {
        // The remote installation's open, later: the same keys.
        auto far = remoteDb();
        EXPECT_TRUE(modDataSchema::AddVisitKeys(*far));
        far->Close();
    }
    ASSERT_EQ(visitsByKey(*gdbMain).size(), 3);
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));

    // Ann's first visit corrected here, her second there; the remote side records one more.
    gdbMain->Execute("UPDATE [Work Journal] SET TimeOutTime = ? WHERE name = 'Ann' AND TimeInTime = ?",
                     {vb::TimeSerial(11, 0, 0), vb::TimeSerial(8, 0, 0)});
    {
        auto far = remoteDb();
        far->Execute("UPDATE [Work Journal] SET TimeOutTime = ? WHERE name = 'Ann' AND TimeInTime = ?",
                     {vb::TimeSerial(14, 0, 0), vb::TimeSerial(12, 0, 0)});
        addVisit(*far, "Bob", at(2026, 3, 10), 9, 10);
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    QStringList shown = visitsByKey(*gdbMain).values();
    shown.sort();
    EXPECT_EQ(shown, QStringList({"Ann 3/9 12-13", "Ann 3/9 8-11", "Bob 3/10 9-10", "Bob 3/9 8-10"}));
    EXPECT_EQ(grcsWorkJournal->RecordCount(), 4);
}

// The Master corrects visits after a push while the remote side records its own:
// the pull brings the remote side's new visits and nothing this file holds or deleted.
TEST_F(RemoteSyncTest, APullNeverBringsBackAVisitThisFileHoldsEditedOrNotOrDeleted) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    const vb::Date day = at(2026, 3, 9);
    addVisit(*gdbMain, "Ann", day, 8, 10);   // corrected, unpaid
    addVisit(*gdbMain, "Ann", day, 12, 14);  // corrected, then paid
    addVisit(*gdbMain, "Bob", day, 8, 9);    // deleted
    addVisit(*gdbMain, "Bob", day, 15, 16);  // left as it is
    const QString deleted = keyOf(*gdbMain, "Bob", day, 8);
    modFileIO::UpdateRemoteWorkstation(true);
    ASSERT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    {
        auto far = remoteDb();
        addVisit(*far, "Bob", day, 17, 18);
        addVisit(*far, "Ann", at(2026, 3, 10), 8, 9);
        far->Close();
    }
    gdbMain->Execute("UPDATE [Work Journal] SET TimeOutTime = ?, Hours = 3 WHERE name = 'Ann' AND TimeInTime = ?",
                     {vb::TimeSerial(11, 0, 0), vb::TimeSerial(8, 0, 0)});
    gdbMain->Execute("UPDATE [Work Journal] SET TimeOutTime = ?, Hours = 1, PaidFor = 1, PaymentDate = ?, PaymentId = 1 "
                     "WHERE name = 'Ann' AND TimeInTime = ?",
                     {vb::TimeSerial(13, 0, 0), at(2026, 3, 10), vb::TimeSerial(12, 0, 0)});
    gdbMain->Execute("DELETE FROM [Work Journal] WHERE VisitKey = ?", {deleted});
    EXPECT_EQ(gdbMain->Scalar("SELECT group_concat(VisitKey) FROM [Deleted Visits]").toString(), deleted);

    const QStringList expected = {"Ann 3/9 8-11", "Ann 3/9 12-13", "Bob 3/9 15-16", "Bob 3/9 17-18", "Ann 3/10 8-9"};
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    for (int pass = 0; pass < 2; ++pass) {
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
        EXPECT_EQ(sorted(visitsByKey(*gdbMain).values()), sorted(expected));
        EXPECT_EQ(grcsWorkJournal->RecordCount(), 5);
    }
    // The remote side's visits keep their keys here, so the next push carries them back alike;
    // the deleted one stays listed, with the day it was deleted.
    modFileIO::UpdateRemoteWorkstation(true);
    for (const auto& db : {gdbMain, remoteDb()}) {
        EXPECT_EQ(db->Scalar("SELECT group_concat(VisitKey) FROM [Deleted Visits]").toString(), deleted);
        EXPECT_FALSE(db->Scalar("SELECT DeletedOn FROM [Deleted Visits]").isNull());
    }
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(sorted(visitsByKey(*gdbMain).values()), sorted(expected));

    // A remote row without a key is known by its assistant, date and times, as is
    // every row of a remote copy without the column.
    {
        auto far = remoteDb();
        addVisit(*far, "Ann", at(2026, 3, 10), 18, 19);
        far->Execute("UPDATE [Work Journal] SET VisitKey = NULL WHERE [Date] = ?", {at(2026, 3, 10)});
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(sorted(visitsByKey(*gdbMain).values()), sorted(expected + QStringList{"Ann 3/10 18-19"}));
    EXPECT_EQ(visitsByKey(*gdbMain).size(), 6);  // a key of its own here
    ASSERT_TRUE(QFile::remove(remote + "/Quorv.dat"));
    modDataSchema::CreateDataFile(remote + "/Quorv.dat", {"Work Journal.VisitKey", "Deleted Visits.VisitKey"});
    {
        auto far = remoteDb();
        addVisit(*far, "Ann", at(2026, 3, 10), 8, 9);
        addVisit(*far, "Bob", at(2026, 3, 10), 20, 21);
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(sorted(visitsByKey(*gdbMain).values()),
              sorted(expected + QStringList{"Ann 3/10 18-19", "Bob 3/10 20-21"}));
}

namespace {

QStringList sortedVisits(dao::Database& db) {
    QStringList list = visitsByKey(db).values();
    list.sort();
    return list;
}

// Keys blank, Null or held by more than one visit of the file.
long keyFaults(dao::Database& db) {
    return db
        .Scalar("SELECT (SELECT Count(*) FROM [Work Journal] WHERE trim(COALESCE(VisitKey, '')) = '') + "
                "(SELECT Count(*) - Count(DISTINCT VisitKey) FROM [Work Journal])")
        .toLong();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The Master's session starts (and pulls), an assistant logs in and out at the remote
// workstation, the Master raises a rate and logs off (and pushes), the next start pulls:
// her visit is in both files and the rate is this file's.
TEST_F(RemoteSyncTest, AVisitRecordedThereDuringTheMastersSessionOutlivesTheLogOffPush) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ?", {vb::Currency::fromCents(1500)});
    addVisit(*gdbMain, "Bob", at(2026, 3, 9), 8, 12);
    modFileIO::UpdateRemoteWorkstation(true);  // the copy the remote side works on
    closeForSessions(true);
    const QStringList before = {"Bob 3/9 8-12"};

    ASSERT_TRUE(quorvtest::StartMasterSession());
    EXPECT_EQ(sortedVisits(*gdbMain), before);
    holds("the start");

    // Ann's visit at the remote workstation; the remote side's own changes of the
    // assistants and days are not this push's to take.
    {
        auto far = remoteDb();
        addVisit(*far, "Ann", at(2026, 3, 10), 8, 9);
        far->Execute("UPDATE Assistants SET regular_hourly_rate = ? WHERE name = 'Bob'", {vb::Currency::fromCents(900)});
        far->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, 'There')", {at(2026, 3, 10)});
        far->Close();
    }
    const QString annKey = keyOf(*remoteDb(), "Ann", at(2026, 3, 10), 8);
    ASSERT_FALSE(annKey.isEmpty());
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ? WHERE name = 'Bob'", {vb::Currency::fromCents(1700)});
    gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, 'Here')", {at(2026, 3, 10)});
    holds("the remote visit");

    msgBoxes.clear();
    msgBoxes.answer({vb::vbYes, vb::vbYes});  // log off; keep by-passing the log-in
    int16_t save = 0;
    LogOff(save, true);
    EXPECT_TRUE(msgBoxes.prompts().contains("Update of remote workstation completed."))
        << msgBoxes.prompts().join("|").toStdString();
    ASSERT_FALSE(gdbMain);
    const auto rateOf = [](dao::Database& db) {
        return db.Scalar("SELECT regular_hourly_rate FROM Assistants WHERE name = 'Bob'").toCurrency();
    };
    const QStringList after = {"Ann 3/10 8-9", "Bob 3/9 8-12"};
    {
        auto far = remoteDb();
        EXPECT_EQ(sortedVisits(*far), after);
        EXPECT_TRUE(visitsByKey(*far).contains(annKey));
        EXPECT_EQ(rateOf(*far), vb::Currency::fromCents(1700));
        EXPECT_EQ(far->Scalar("SELECT group_concat(Routines) FROM [Routine Schedule]").toString(), "Here");
        far->Close();
    }

    msgBoxes.clear();
    ASSERT_TRUE(quorvtest::StartMasterSession());
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(sortedVisits(*gdbMain), after);
    EXPECT_EQ(visitsByKey(*gdbMain), visitsByKey(*remoteDb()));
    EXPECT_EQ(rateOf(*gdbMain), vb::Currency::fromCents(1700));
    EXPECT_EQ(gdbMain->Scalar("SELECT group_concat(Routines) FROM [Routine Schedule]").toString(), "Here");
    holds("the next start");
    quorvtest::EndSession();
}

// A night visit logged in at the remote workstation on 3/9 is dated 3/9 however late
// this file's newest day is; so is one whose key is blank, known by its assistant,
// date and times.
TEST_F(RemoteSyncTest, APullTakesEveryVisitItLacksWhateverItsDateWithOrWithoutAKey) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    addVisit(*gdbMain, "Bob", at(2026, 3, 9), 8, 12);
    modFileIO::UpdateRemoteWorkstation(true);
    addVisit(*gdbMain, "Bob", at(2026, 3, 10), 8, 9);  // this file's newest day
    {
        auto far = remoteDb();
        addVisit(*far, "Ann", at(2026, 3, 9), 20, 23);
        addVisit(*far, "Ann", at(2026, 3, 2), 8, 9);
        addVisit(*far, "Bob", at(2026, 3, 8), 10, 11);
        addVisit(*far, "Bob", at(2026, 3, 10), 14, 15);
        far->Execute("UPDATE [Work Journal] SET VisitKey = NULL WHERE name = 'Bob' AND [Date] <> ?", {at(2026, 3, 9)});
        far->Close();
    }
    holds("the remote visits");
    const QStringList expected = {"Ann 3/2 8-9",    "Ann 3/9 20-23", "Bob 3/10 14-15",
                                  "Bob 3/10 8-9",   "Bob 3/8 10-11", "Bob 3/9 8-12"};
    for (int pass = 0; pass < 2; ++pass) {
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
        EXPECT_EQ(sortedVisits(*gdbMain), expected);
        EXPECT_EQ(keyFaults(*gdbMain), 0);
        holds("the pull");
    }
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    holds("the push");
}

// Remote visits whose key is empty or blanks, and two sharing one key: each arrives
// once with a key of its own here, and no two visits of this file share a key.
TEST_F(RemoteSyncTest, BlankKeysAreNoKeysAndASharedKeyGivesTheSecondVisitOneOfItsOwn) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    addVisit(*gdbMain, "Bob", at(2026, 3, 9), 8, 12);
    const QString held = keyOf(*gdbMain, "Bob", at(2026, 3, 9), 8);
    modFileIO::UpdateRemoteWorkstation(true);
    {
        auto far = remoteDb();
        const QList<std::pair<int, QString>> rows = {{8, ""}, {10, "   "}, {12, "\t"}, {14, "shared"}, {16, "shared"}};
        for (const auto& [hour, key] : rows) {
            addVisit(*far, "Ann", at(2026, 3, 10), hour, hour + 1);
            far->Execute("UPDATE [Work Journal] SET VisitKey = ? WHERE name = 'Ann' AND TimeInTime = ?",
                         {key, vb::TimeSerial(hour, 0, 0)});
        }
        far->Close();
    }
    const QStringList expected = {"Ann 3/10 10-11", "Ann 3/10 12-13", "Ann 3/10 14-15", "Ann 3/10 16-17",
                                  "Ann 3/10 8-9",   "Bob 3/9 8-12"};
    for (int pass = 0; pass < 2; ++pass) {
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
        EXPECT_EQ(sortedVisits(*gdbMain), expected);
        EXPECT_EQ(keyFaults(*gdbMain), 0);
        EXPECT_EQ(gdbMain->Scalar("SELECT Count(*) FROM [Work Journal] WHERE VisitKey = 'shared'").toLong(), 1);
        holds("the pull");
    }
    // Any insert here: a key held already or a blank one is none.
    for (const QString& key : {held, QString(" ")})
        gdbMain->Execute("INSERT INTO [Work Journal] (name, [Date], VisitKey) VALUES ('Bob', ?, ?)", {at(2026, 3, 10), key});
    EXPECT_EQ(keyFaults(*gdbMain), 0);
    EXPECT_EQ(keyOf(*gdbMain, "Bob", at(2026, 3, 9), 8), held);
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(gdbMain->Scalar("SELECT Count(*) FROM [Work Journal]").toLong(), 8);
    holds("the push and pull");
}

// A file whose earlier trigger let blank and shared keys in: the open gives each such
// visit but the first of a shared key a key of its own, once.
TEST_F(RemoteSyncTest, TheOpenMendsTheBlankAndSharedKeysAnEarlierTriggerLetIn) {
    for (int hour : {8, 10, 12, 14, 16})
        addVisit(*gdbMain, "Ann", at(2026, 3, 9), hour, hour + 1);
    gdbMain->Execute("UPDATE [Work Journal] SET VisitKey = CASE TimeInTime WHEN ? THEN '' WHEN ? THEN ' ' ELSE 'k' END",
                     {vb::TimeSerial(8, 0, 0), vb::TimeSerial(10, 0, 0)});
    gdbMain->Execute("DROP TRIGGER [" + modDataSchema::kVisitKeyTrigger + "]");
    gdbMain->Execute("CREATE TRIGGER [" + modDataSchema::kVisitKeyTrigger +
                     "] AFTER INSERT ON [Work Journal] FOR EACH ROW WHEN NEW.[VisitKey] IS NULL BEGIN "
                     "UPDATE [Work Journal] SET [VisitKey] = lower(hex(randomblob(16))) WHERE rowid = NEW.rowid; END");
    const long firstShared = gdbMain->Scalar("SELECT Min(ID) FROM [Work Journal] WHERE VisitKey = 'k'").toLong();
    CloseDataStore();
    ASSERT_TRUE(OpenDataStore());
    EXPECT_EQ(keyFaults(*gdbMain), 0);
    EXPECT_EQ(gdbMain->Scalar("SELECT ID FROM [Work Journal] WHERE VisitKey = 'k'").toLong(), firstShared);
    const QMap<QString, QString> keys = visitsByKey(*gdbMain);
    CloseDataStore();
    ASSERT_TRUE(OpenDataStore());
    EXPECT_EQ(visitsByKey(*gdbMain), keys);  // mended once
    gdbMain->Execute("INSERT INTO [Work Journal] (name, [Date], VisitKey) VALUES ('Ann', ?, 'k')", {at(2026, 3, 10)});
    EXPECT_EQ(keyFaults(*gdbMain), 0);
}

// Taking the remote visits fails (a write that aborts): the push replaces nothing and
// says so, a silent one logs it, and the next push goes through.
TEST_F(RemoteSyncTest, APushWhoseVisitsCannotBeTakenReplacesNothingAndSaysSo) {
    addAssistants(*gdbMain, {"Ann"});
    modFileIO::UpdateRemoteWorkstation(true);
    QDir(remote + "/Employee Documents").removeRecursively();
    touch(dataFolder() + "/Employee Documents/Ann Inbox/memo.htm", "memo", at(2026, 3, 10, 9, 0));
    {
        auto far = remoteDb();
        addVisit(*far, "Ann", at(2026, 3, 10), 8, 9);
        far->Close();
    }
    grcsMaster->Requery();
    const Variant synchronized = grcsMaster->Get("last_synchronized");
    const QByteArray remoteFile = bytesOf(remote + "/Quorv.dat");
    gdbMain->Execute("CREATE TEMP TRIGGER [refuse] BEFORE INSERT ON main.[Work Journal] "
                     "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    const auto nothingReplaced = [&](const char* step) {
        EXPECT_EQ(bytesOf(remote + "/Quorv.dat"), remoteFile) << step;
        EXPECT_FALSE(QFileInfo::exists(remote + "/Quorv.dat.part")) << step;
        EXPECT_FALSE(QFileInfo::exists(remote + "/Employee Documents")) << step;
        EXPECT_TRUE(visits(*gdbMain).isEmpty()) << step;
        grcsMaster->Requery();
        EXPECT_EQ(vb::TextOf(grcsMaster->Get("last_synchronized")), vb::TextOf(synchronized)) << step;
        EXPECT_EQ(grcsMaster->Get("remote_path").toString(), remote) << step;
        EXPECT_TRUE(grcsMaster->Get("option_7").toBool()) << step;
        holds(step);
    };
    msgBoxes.clear();
    modFileIO::UpdateRemoteWorkstation(false);
    EXPECT_EQ(msgBoxes.prompts(), QStringList{kPushFailure});
    nothingReplaced("the push");
    const QString log = ReadFile(dataFolder() + "/err.log");
    EXPECT_TRUE(log.contains("the disk is full")) << log.toStdString();

    msgBoxes.clear();
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_TRUE(msgBoxes.empty());
    nothingReplaced("the silent push");
    EXPECT_GT(ReadFile(dataFolder() + "/err.log").count("the disk is full"), log.count("the disk is full"));

    gdbMain->Execute("DROP TRIGGER temp.[refuse]");
    modFileIO::UpdateRemoteWorkstation(false);
    EXPECT_EQ(msgBoxes.prompts(), QStringList{"Update of remote workstation completed."});
    EXPECT_EQ(visits(*gdbMain), QStringList{"Ann 3/10 8"});
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    EXPECT_EQ(ReadFile(remote + "/Employee Documents/Ann Inbox/memo.htm"), "memo");
    holds("the next push");
}

// A visit the remote side records while the push writes there waits for the push
// and lands in the new contents; the next pull brings it here.
TEST_F(RemoteSyncTest, AVisitRecordedThereWhileThePushWritesWaitsAndLandsInTheNewContents) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    modFileIO::UpdateRemoteWorkstation(true);
    std::thread there;
    std::atomic<int> recorded{-1};
    std::atomic<bool> lockMet{false};
    modFileIO::SetPushAfterCopyHookForTests([&] {
        // The other program, on a connection of its own.
        there = std::thread([&, path = remote + "/Quorv.dat"] {
            sqlite3* h = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            const QByteArray password = dao::kConnect.section('=', 1).toUtf8();
            sqlite3_key(h, password.constData(), int(password.size()));
            // Waits for the lock for ten seconds, as a busy timeout does, saying that it met one.
            sqlite3_busy_handler(
                h,
                [](void* met, int tries) {
                    static_cast<std::atomic<bool>*>(met)->store(true);
                    QThread::msleep(10);
                    return tries < 1000 ? 1 : 0;
                },
                &lockMet);
            recorded = sqlite3_exec(h,
                                    "INSERT INTO [Work Journal] (name, [Date], TimeInDate, TimeInTime, TimeOutDate, "
                                    "TimeOutTime) VALUES ('Bob', '2026-03-10 00:00:00', '2026-03-10 00:00:00', "
                                    "'1899-12-30 10:00:00', '2026-03-10 00:00:00', '1899-12-30 11:00:00')",
                                    nullptr, nullptr, nullptr);
            sqlite3_close_v2(h);
        });
        // The push holds the remote file: the other program's write meets its lock and waits.
        for (int i = 0; i < 1000 && !lockMet && recorded == -1; ++i)
            QThread::msleep(10);
        EXPECT_TRUE(lockMet) << "the other program's write met no lock";
        EXPECT_EQ(recorded, -1);
    });
    modFileIO::UpdateRemoteWorkstation(false);
    there.join();
    modFileIO::SetPushAfterCopyHookForTests({});
    EXPECT_EQ(recorded, SQLITE_OK);
    EXPECT_EQ(msgBoxes.prompts(), QStringList{"Update of remote workstation completed."});
    EXPECT_EQ(visits(*remoteDb()), QStringList{"Bob 3/10 10"});
    EXPECT_EQ(keyFaults(*remoteDb()), 0);
    holds("the push");
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(visits(*gdbMain), QStringList{"Bob 3/10 10"});
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    holds("the pull and push");
}

namespace {

const QString kInUse = "Unable to synchronize remote workstation.\r\n\r\nThe remote workstation's data file is in use.\r\n"
                       "Try again when nobody is logged in there.";

QString visitAt(int hour) { return "Ann 3/10 " + QString::number(hour); }

} // namespace

// An assistant's program has the remote file open across each kind of push: a push
// with its messages (Update Workstation), a silent one (Emulating's) and the Master's
// log-off. Every visit it writes afterwards is in the remote file, comes here with the
// next pull and goes back with the next push.
TEST_F(RemoteSyncTest, AProgramOpenThereAcrossEachPushKeepsWritingIntoTheNewContents) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    modFileIO::UpdateRemoteWorkstation(true);
    auto there = std::make_shared<dao::Workspace>();
    const dao::DatabasePtr held = there->OpenDatabase(remote + "/Quorv.dat");
    const dao::RecordsetPtr shown = held->OpenRecordset("Work Journal");
    closeForSessions(true);
    ASSERT_TRUE(quorvtest::StartMasterSession());
    const std::vector<std::pair<QString, std::function<void()>>> pushes = {
        {"Update Workstation", [] { modFileIO::UpdateRemoteWorkstation(false); }},
        {"a silent push", [] { modFileIO::UpdateRemoteWorkstation(true); }},
        {"the log-off",
         [this] {
             msgBoxes.answer({vb::vbYes, vb::vbYes});
             int16_t save = 0;
             LogOff(save, true);
             ASSERT_FALSE(gdbMain);
             ASSERT_TRUE(quorvtest::StartMasterSession());  // which pulls
         }},
    };
    QStringList expected;
    int hour = 8;
    for (const auto& [name, push] : pushes) {
        msgBoxes.clear();
        push();
        const std::string step = name.toStdString();
        EXPECT_FALSE(msgBoxes.prompts().join("|").contains("Unable")) << step << msgBoxes.prompts().join("|").toStdString();
        // Her log-off there, on the connection she had open all along.
        shown->Requery();
        addVisit(*held, "Ann", at(2026, 3, 10), hour, hour + 1);
        expected << visitAt(hour);
        hour += 2;
        EXPECT_EQ(visits(*remoteDb()), expected) << step;
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_EQ(visits(*gdbMain), expected) << step;
        modFileIO::UpdateRemoteWorkstation(true);
        EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain)) << step;
        EXPECT_EQ(keyFaults(*held), 0) << step;
        holds(step.c_str());
    }
    quorvtest::EndSession();
}

// A write of the other program keeps the remote file locked: after ten seconds the
// push gives up, changes nothing there, says so (a silent one logs it), and the
// Master's log-off completes. Once the write is done the next push takes it.
TEST_F(RemoteSyncTest, ARemoteFileKeptLockedByAWriteThereChangesNothingAndIsSaidToBeInUse) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    modFileIO::UpdateRemoteWorkstation(true);
    grcsMaster->Requery();
    const QString synchronized = vb::TextOf(grcsMaster->Get("last_synchronized"));
    addVisit(*gdbMain, "Bob", at(2026, 3, 9), 8, 9);
    auto there = std::make_shared<dao::Workspace>();
    const dao::DatabasePtr held = there->OpenDatabase(remote + "/Quorv.dat");
    held->BeginTrans();
    addVisit(*held, "Ann", at(2026, 3, 10), 8, 9);  // her write, not yet done

    QElapsedTimer waited;
    waited.start();
    modFileIO::UpdateRemoteWorkstation(false);
    EXPECT_GE(waited.elapsed(), 9500);
    EXPECT_EQ(msgBoxes.prompts(), QStringList{kInUse});
    grcsMaster->Requery();
    EXPECT_EQ(vb::TextOf(grcsMaster->Get("last_synchronized")), synchronized);
    EXPECT_EQ(visits(*gdbMain), QStringList{"Bob 3/9 8"});
    holds("the push");

    msgBoxes.clear();
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_TRUE(ReadFile(dataFolder() + "/err.log").contains("The remote workstation's data file is in use."));

    held->CommitTrans();
    EXPECT_EQ(visits(*held), QStringList{"Ann 3/10 8"});  // the remote file is its own still
    modFileIO::UpdateRemoteWorkstation(false);
    EXPECT_EQ(msgBoxes.prompts(), QStringList{"Update of remote workstation completed."});
    EXPECT_EQ(visits(*gdbMain), (QStringList{"Bob 3/9 8", "Ann 3/10 8"}));
    EXPECT_EQ(visitsByKey(*held), visitsByKey(*gdbMain));
    holds("the next push");
}

// File > Exit after edits made here since the push, then a start: the pull keeps
// them. It takes what only the remote side changed, keeps this side's values of a row
// changed on both sides (with a log line), and brings back no day deleted here.
// Without a record of the push, only a day this file lacks is taken.
TEST_F(RemoteSyncTest, APullKeepsTheEditsMadeHereAndTakesWhatOnlyTheRemoteSideChanged) {
    addAssistants(*gdbMain, {"Ann", "Bob", "Cy"});
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ?", {vb::Currency::fromCents(1500)});
    for (const auto& [day, routines] :
         std::vector<std::pair<int, QString>>{{9, "Dress"}, {10, "Bath"}, {11, "Walk"}, {12, "Shop"}})
        gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, day), routines});
    modFileIO::UpdateRemoteWorkstation(true);
    vb::SetClockForTests(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));

    // Here: Bob's raise, today's plan changed, 3/12 deleted; Cy's and 3/11 untouched.
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ? WHERE name = 'Bob'", {vb::Currency::fromCents(1700)});
    gdbMain->Execute("UPDATE [Routine Schedule] SET Routines = 'Bath, Lunch' WHERE [Date] = ?", {at(2026, 3, 10)});
    gdbMain->Execute("DELETE FROM [Routine Schedule] WHERE [Date] = ?", {at(2026, 3, 12)});
    {
        // There: Bob and 3/10 changed too; Cy's email and 3/11 changed there only.
        auto far = remoteDb();
        far->Execute("UPDATE Assistants SET regular_hourly_rate = ? WHERE name = 'Bob'", {vb::Currency::fromCents(900)});
        far->Execute("UPDATE Assistants SET email = 'cy@example.com' WHERE name = 'Cy'");
        far->Execute("UPDATE [Routine Schedule] SET Routines = 'There' WHERE [Date] = ?", {at(2026, 3, 10)});
        far->Execute("UPDATE [Routine Schedule] SET Routines = 'Walk, Read' WHERE [Date] = ?", {at(2026, 3, 11)});
        far->Close();
    }
    // File > Exit does not push; the next start pulls.
    closeForSessions(false);
    ASSERT_TRUE(quorvtest::StartMasterSession());
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    const auto rate = [](const QString& name) {
        return gdbMain->Scalar("SELECT regular_hourly_rate FROM Assistants WHERE name = ?", {name}).toCurrency();
    };
    const auto days = [] {
        QStringList list;
        for (auto rs = gdbMain->OpenRecordset("SELECT [Date], Routines FROM [Routine Schedule] ORDER BY [Date]",
                                              dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext())
            list << vb::Format(rs->Get("Date"), "m/d") + " " + vb::TextOf(rs->Get("Routines"));
        return list;
    };
    EXPECT_EQ(rate("Bob"), vb::Currency::fromCents(1700));
    EXPECT_EQ(rate("Ann"), vb::Currency::fromCents(1500));
    EXPECT_EQ(gdbMain->Scalar("SELECT email FROM Assistants WHERE name = 'Cy'").toString(), "cy@example.com");
    EXPECT_EQ(days(), (QStringList{"3/9 Dress", "3/10 Bath, Lunch", "3/11 Walk, Read"}));
    const QString log = ReadFile(dataFolder() + "/err.log");
    EXPECT_TRUE(log.contains("kept this file's record of Bob")) << log.toStdString();
    EXPECT_TRUE(log.contains("kept this file's day plan of 3/10/2026")) << log.toStdString();
    holds("the start");
    // A second pull changes nothing more.
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(rate("Bob"), vb::Currency::fromCents(1700));
    EXPECT_EQ(days(), (QStringList{"3/9 Dress", "3/10 Bath, Lunch", "3/11 Walk, Read"}));

    // Nothing recorded (as in a file an older program pushed): the remote file carries no
    // mark of this file's push, and nothing here is replaced; with no record of the days
    // sent, a day this file lacks is taken.
    gdbMain->Execute("DELETE FROM [Pushed Rows]");
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(rate("Bob"), vb::Currency::fromCents(1700));
    EXPECT_EQ(days(), (QStringList{"3/9 Dress", "3/10 Bath, Lunch", "3/11 Walk, Read", "3/12 Shop"}));
    quorvtest::EndSession();
}

// A remote data file that is no data file (cut short, overwritten, emptied): the pull
// names the damage, the push keeps the file aside under a dated name, writes a fresh
// copy and says so; then both go on as usual.
TEST_F(RemoteSyncTest, ADamagedRemoteFileIsNamedByThePullAndKeptAsideAndReplacedByThePush) {
    addAssistants(*gdbMain, {"Ann"});
    addVisit(*gdbMain, "Ann", at(2026, 3, 9), 8, 9);
    modFileIO::UpdateRemoteWorkstation(true);
    const QString file = remote + "/Quorv.dat";
    const QByteArray whole = bytesOf(file);
    const QString pullDamaged =
        "Unable to synchronize remote workstation.\r\n\r\nThe program encountered an error while\r\n"
        "attempting to access the remote file.\r\nThe remote workstation's data file is damaged.\r\n\r\n"
        "The program will continue without the\r\nupdate.";
    const std::vector<std::pair<QString, QByteArray>> damages = {
        {"cut short", whole.left(whole.size() / 2 + 100)},
        {"overwritten", QByteArray(whole.size(), 'x')},
        {"emptied", QByteArray()},
    };
    int kept = 0;
    for (const auto& [how, bytes] : damages) {
        const std::string step = how.toStdString();
        ASSERT_TRUE(WriteFile(file, QString()));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        msgBoxes.clear();
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_EQ(msgBoxes.prompts(), QStringList{pullDamaged}) << step;
        EXPECT_EQ(visits(*gdbMain), QStringList{"Ann 3/9 8"}) << step;

        msgBoxes.clear();
        modFileIO::UpdateRemoteWorkstation(false);
        const QString name = "Quorv.dat.damaged-2026-03-10" + (kept ? "-" + QString::number(kept + 1) : QString());
        ++kept;
        EXPECT_EQ(msgBoxes.prompts(),
                  QStringList{"The remote workstation's data file was damaged.\r\n\r\nIt was kept as\r\n" + name +
                              "\r\nand replaced by a copy of this one."})
            << step;
        EXPECT_EQ(bytesOf(remote + "/" + name), bytes) << step;
        EXPECT_FALSE(QFileInfo::exists(file + ".part")) << step;
        {
            auto far = remoteDb();
            EXPECT_EQ(visitsByKey(*far), visitsByKey(*gdbMain)) << step;
            EXPECT_EQ(far->Scalar("SELECT remote_path FROM Master").toString(), "") << step;
        }
        msgBoxes.clear();
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_TRUE(msgBoxes.empty()) << step << msgBoxes.prompts().join("|").toStdString();
        holds(step.c_str());
    }
    // A silent push says nothing and logs what it kept. What it sent is what the next
    // pull weighs the remote rows against: an email put back here as it was before
    // stays so.
    const QString email = gdbMain->Scalar("SELECT quote(email) FROM Assistants").toString();
    gdbMain->Execute("UPDATE Assistants SET email = 'new@example.com'");
    ASSERT_TRUE(QFile::resize(file, 1000));
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_TRUE(QFileInfo::exists(remote + "/Quorv.dat.damaged-2026-03-10-4"));
    EXPECT_TRUE(ReadFile(dataFolder() + "/err.log").contains("The remote workstation's data file was damaged."));
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    gdbMain->Execute("UPDATE Assistants SET email = " + email);
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(remoteDb()->Scalar("SELECT email FROM Assistants").toString(), "new@example.com");
    EXPECT_EQ(gdbMain->Scalar("SELECT quote(email) FROM Assistants").toString(), email);
}

// A visit with a blank key recorded there before this file's newest day arrives and
// gets a key here; deleted here it stays away at later pulls and pushes, and so does
// any deleted visit when the remote copy is put back from an older backup.
TEST_F(RemoteSyncTest, DeletedVisitsStayAwayWithOrWithoutAKeyAndFromAnOlderRemoteCopy) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    addVisit(*gdbMain, "Bob", at(2026, 3, 2), 8, 9);
    addVisit(*gdbMain, "Bob", at(2026, 3, 3), 8, 9);  // a duplicate, deleted below
    modFileIO::UpdateRemoteWorkstation(true);
    const QByteArray backup = bytesOf(remote + "/Quorv.dat");  // the remote side's backup
    addVisit(*gdbMain, "Bob", at(2026, 3, 9), 8, 9);           // this file's newest day
    {
        auto far = remoteDb();
        addVisit(*far, "Ann", at(2026, 3, 4), 8, 9);
        addVisit(*far, "Ann", at(2026, 3, 5), 8, 9);
        far->Execute("UPDATE [Work Journal] SET VisitKey = '' WHERE name = 'Ann'");
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(sortedVisits(*gdbMain), (QStringList{"Ann 3/4 8-9", "Ann 3/5 8-9", "Bob 3/2 8-9", "Bob 3/3 8-9",
                                                   "Bob 3/9 8-9"}));
    EXPECT_EQ(keyFaults(*gdbMain), 0);
    // Deleted here before the next push: the keyless one and the duplicate.
    gdbMain->Execute("DELETE FROM [Work Journal] WHERE [Date] IN (?, ?)", {at(2026, 3, 4), at(2026, 3, 3)});
    const QStringList left = {"Ann 3/5 8-9", "Bob 3/2 8-9", "Bob 3/9 8-9"};
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(sortedVisits(*gdbMain), left);
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_EQ(sortedVisits(*remoteDb()), left);
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(sortedVisits(*gdbMain), left);
    // The remote copy put back from its backup, made before the deletions.
    {
        QFile f(remote + "/Quorv.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(backup);
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(sortedVisits(*gdbMain), left);
    EXPECT_EQ(gdbMain->Scalar("SELECT Count(*) FROM [Deleted Visits]").toLong(), 2);
    holds("the pull of the older copy");
}

namespace {

// Records an hour's visit in the data file as its program would, and gives the
// number the file gave it.
long recordVisitIn(const QString& file, const QString& name, vb::Date day, int inHour) {
    auto db = dao::Workspace::Default()->OpenDatabase(file);
    db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, TimeInTime, TimeOutDate, TimeOutTime) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {name, day, day, vb::TimeSerial(inHour, 0, 0), day, vb::TimeSerial(inHour + 1, 0, 0)});
    const long id = db->Scalar("SELECT ID FROM [Work Journal] WHERE name = ? AND [Date] = ? AND TimeInTime = ?",
                               {name, day, vb::TimeSerial(inHour, 0, 0)})
                        .toLong();
    db->Close();
    return id;
}

// The visits' counter the last push sent, as this file recorded it.
long counterSent(dao::Database& db) {
    return db.Scalar("SELECT CAST(Sent AS INTEGER) FROM [Pushed Rows] WHERE TableName = 'Work Journal' AND "
                     "RowKey IS NOT NULL")
        .toLong();
}

} // namespace

// A pull looks only at the visits the remote side numbered past the last push, and
// only while the remote file is the one that push wrote: a visit numbered lower in
// a file put there since (another file, an older copy of the remote one) is taken.
TEST_F(RemoteSyncTest, AVisitNumberedBelowTheLastPushInAFileThatPushDidNotWriteIsTaken) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    for (int hour = 8; hour < 12; ++hour)
        addVisit(*gdbMain, "Bob", at(2026, 3, 2), hour, hour + 1);
    modFileIO::UpdateRemoteWorkstation(true);
    const QByteArray pushedFirst = bytesOf(remote + "/Quorv.dat");
    ASSERT_EQ(counterSent(*gdbMain), 4);
    {
        auto far = remoteDb();
        EXPECT_EQ(far->Scalar("SELECT RowKey || '|' || Sent FROM [Pushed Rows] WHERE TableName = 'Work Journal'"),
                  gdbMain->Scalar("SELECT RowKey || '|' || Sent FROM [Pushed Rows] WHERE TableName = 'Work Journal'"));
        // The record of what was sent stays here; the remote file gets the mark alone.
        EXPECT_EQ(far->Scalar("SELECT Count(*) FROM [Pushed Rows]").toLong(), 1);
        EXPECT_GT(gdbMain->Scalar("SELECT Count(*) FROM [Pushed Rows]").toLong(), 1);
        addVisit(*far, "Ann", at(2026, 3, 3), 8, 9);
        far->Close();
    }
    modFileIO::UpdateRemoteWorkstation(true);  // takes Ann's visit: number 5 here
    ASSERT_EQ(counterSent(*gdbMain), 5);

    // The remote copy put back from its copy of the first push, and a visit recorded there.
    {
        QFile f(remote + "/Quorv.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(pushedFirst);
    }
    ASSERT_EQ(recordVisitIn(remote + "/Quorv.dat", "Ann", at(2026, 3, 4), 8), 5);
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(sortedVisits(*gdbMain), (QStringList{"Ann 3/3 8-9", "Ann 3/4 8-9", "Bob 3/2 10-11", "Bob 3/2 11-12",
                                                   "Bob 3/2 8-9", "Bob 3/2 9-10"}));

    // Another data file, numbered afresh, in its place.
    ASSERT_TRUE(QFile::remove(remote + "/Quorv.dat"));
    modDataSchema::CreateDataFile(remote + "/Quorv.dat", {});
    ASSERT_EQ(recordVisitIn(remote + "/Quorv.dat", "Bob", at(2026, 3, 5), 8), 1);
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(sortedVisits(*gdbMain).size(), 7);
    EXPECT_TRUE(sortedVisits(*gdbMain).contains("Bob 3/5 8-9"));
    EXPECT_EQ(keyFaults(*gdbMain), 0);
    holds("the pulls");
}

// The remote side deletes its newest visit and compacts its file at a log-off: the
// next visit recorded there still gets a number past the push, and the pull takes it.
TEST_F(RemoteSyncTest, AVisitRecordedAfterTheRemoteSideDeletedItsNewestAndCompactedIsTaken) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    addVisit(*gdbMain, "Bob", at(2026, 3, 2), 8, 9);
    addVisit(*gdbMain, "Bob", at(2026, 3, 3), 8, 9);
    modFileIO::UpdateRemoteWorkstation(true);
    ASSERT_EQ(counterSent(*gdbMain), 2);
    {
        auto far = remoteDb();
        far->Execute("DELETE FROM [Work Journal] WHERE ID = 2");
        far->Close();
    }
    dao::CompactDatabaseFile(remote + "/Quorv.dat", remote + "/Quorv.compacting");
    EXPECT_EQ(recordVisitIn(remote + "/Quorv.dat", "Ann", at(2026, 3, 4), 8), 3);
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(sortedVisits(*gdbMain), (QStringList{"Ann 3/4 8-9", "Bob 3/2 8-9", "Bob 3/3 8-9"}));
}

// A push cut off half-way leaves both files' mark as the last whole push left it:
// the next pull still takes what is new there, and the next push goes through.
TEST_F(RemoteSyncTest, APushCutOffHalfWayLeavesTheMarkAndThePullTakesWhatIsNewThere) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    addVisit(*gdbMain, "Bob", at(2026, 3, 2), 8, 9);
    modFileIO::UpdateRemoteWorkstation(true);
    const auto mark = [](dao::Database& db) {
        return db.Scalar("SELECT RowKey || '|' || Sent FROM [Pushed Rows] WHERE TableName = 'Work Journal'")
            .toString();
    };
    const QString pushed = mark(*gdbMain);
    ASSERT_FALSE(pushed.isEmpty());

    addVisit(*gdbMain, "Bob", at(2026, 3, 3), 8, 9);
    modFileIO::SetPushAfterCopyHookForTests([] { throw vb::VBError(75, "unplugged"); });
    modFileIO::UpdateRemoteWorkstation(false);
    modFileIO::SetPushAfterCopyHookForTests({});
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kPushFailure);
    msgBoxes.clear();
    EXPECT_EQ(mark(*gdbMain), pushed);
    EXPECT_EQ(mark(*remoteDb()), pushed);
    EXPECT_EQ(sortedVisits(*remoteDb()), QStringList{"Bob 3/2 8-9"});

    EXPECT_EQ(recordVisitIn(remote + "/Quorv.dat", "Ann", at(2026, 3, 4), 8), 2);
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    const QStringList all = {"Ann 3/4 8-9", "Bob 3/2 8-9", "Bob 3/3 8-9"};
    EXPECT_EQ(sortedVisits(*gdbMain), all);
    modFileIO::UpdateRemoteWorkstation(true);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_NE(mark(*gdbMain), pushed);
    EXPECT_EQ(mark(*remoteDb()), mark(*gdbMain));
    EXPECT_EQ(sortedVisits(*remoteDb()), all);
    holds("the pull and push after the cut-off push");
}

namespace {

// The remote workstation's program logging off, in a process of its own: when
// told, it compacts its data file as a log-off does, and ends with what the
// compaction did (0 done, 5 refused as the file is in use, 6 another failure).
// Holding, it stops between its copy and its rename, says so and waits to be
// told to go on.
class RemoteLogOffCompaction {
public:
    RemoteLogOffCompaction(const QString& file, bool holding) {
        if (pipe(toChild_) != 0 || pipe(toParent_) != 0)
            return;
        pid_ = fork();
        if (pid_ != 0)
            return;
        char c = 0;
        (void)!read(toChild_[0], &c, 1);
        if (holding)
            dao::SetCompactAfterCopyHookForTests([this] {
                char go = 0;
                (void)!write(toParent_[1], "h", 1);
                (void)!read(toChild_[0], &go, 1);
            });
        int code = 0;
        try {
            dao::CompactDatabaseFile(file, file + ".compacting");
        } catch (const vb::VBError& e) {
            code = e.number() == vb::errFileLocked ? 5 : 6;
        } catch (...) {
            code = 6;
        }
        _exit(code);
    }
    ~RemoteLogOffCompaction() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]})
            close(fd);
    }
    bool started() const { return pid_ > 0; }
    void logOff() { (void)!write(toChild_[1], "g", 1); }
    // Between its copy and its rename (holding only).
    bool holds() {
        char c = 0;
        return read(toParent_[0], &c, 1) == 1 && c == 'h';
    }
    void goOn() { (void)!write(toChild_[1], "g", 1); }
    int result() {
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int toChild_[2] = {-1, -1}, toParent_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool ended_ = false;
};

vb::Currency rateOf(dao::Database& db, const QString& name) {
    return db.Scalar("SELECT regular_hourly_rate FROM Assistants WHERE name = ?", {name}).toCurrency();
}

} // namespace

// The remote side logs off, and its log-off compacts its data file, while a push
// from here is between its steps: the compaction is refused while the push holds
// the file, and the push loses nothing (the visit recorded there and the raise made
// here are in both files; the next pull keeps the raise). A compaction that holds
// the file when a push opens it: the push says the file is in use and changes
// nothing; once the compaction is done the next push takes what was recorded there.
TEST_F(RemoteSyncTest, APushAndTheRemoteSidesLogOffCompactionNeverInterleave) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ?", {vb::Currency::fromCents(1500)});
    modFileIO::UpdateRemoteWorkstation(true);
    const QString file = remote + "/Quorv.dat";
    recordVisitIn(file, "Ann", at(2026, 3, 10), 8);
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ? WHERE name = 'Bob'", {vb::Currency::fromCents(1700)});
    {
        RemoteLogOffCompaction there(file, false);
        ASSERT_TRUE(there.started());
        int compaction = -1;
        modFileIO::SetPushAfterCopyHookForTests([&] {
            there.logOff();
            compaction = there.result();
        });
        msgBoxes.clear();
        modFileIO::UpdateRemoteWorkstation(false);
        modFileIO::SetPushAfterCopyHookForTests({});
        EXPECT_EQ(compaction, 5);
    }
    EXPECT_EQ(msgBoxes.prompts(), QStringList{"Update of remote workstation completed."});
    const QStringList pushed = {"Ann 3/10 8-9"};
    EXPECT_EQ(sortedVisits(*remoteDb()), pushed);
    EXPECT_EQ(rateOf(*remoteDb(), "Bob"), vb::Currency::fromCents(1700));
    msgBoxes.clear();
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(rateOf(*gdbMain, "Bob"), vb::Currency::fromCents(1700));
    EXPECT_EQ(sortedVisits(*gdbMain), pushed);
    // Her next log-off there compacts the file, the push long done.
    dao::CompactDatabaseFile(file, file + ".compacting");
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    holds("the push with the compaction inside");

    // The other way round.
    recordVisitIn(file, "Bob", at(2026, 3, 10), 10);
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ? WHERE name = 'Ann'", {vb::Currency::fromCents(1600)});
    grcsMaster->Requery();
    const QString synchronized = vb::TextOf(grcsMaster->Get("last_synchronized"));
    RemoteLogOffCompaction holding(file, true);
    ASSERT_TRUE(holding.started());
    holding.logOff();
    ASSERT_TRUE(holding.holds());
    msgBoxes.clear();
    modFileIO::UpdateRemoteWorkstation(false);
    EXPECT_EQ(msgBoxes.prompts(), QStringList{kInUse});
    grcsMaster->Requery();
    EXPECT_EQ(vb::TextOf(grcsMaster->Get("last_synchronized")), synchronized);
    EXPECT_EQ(sortedVisits(*gdbMain), pushed);
    holding.goOn();
    EXPECT_EQ(holding.result(), 0);
    msgBoxes.clear();
    modFileIO::UpdateRemoteWorkstation(false);
    EXPECT_EQ(msgBoxes.prompts(), QStringList{"Update of remote workstation completed."});
    const QStringList both = {"Ann 3/10 8-9", "Bob 3/10 10-11"};
    EXPECT_EQ(sortedVisits(*gdbMain), both);
    EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain));
    EXPECT_EQ(rateOf(*remoteDb(), "Ann"), vb::Currency::fromCents(1600));
    holds("the push after the compaction that held the file");
}

// The program at the remote workstation commits while a pull copies its file: a
// connection on a thread of its own, asked in the middle of each copy (after its
// first piece) to lay most of the file's pages out anew in one commit, waiting for
// readers as the program does. No commit falls inside a copy, every copy is a
// whole file, so no pull calls it damaged or fails, and the visits recorded there
// arrive; each commit lands once the copy is done.
TEST_F(RemoteSyncTest, APullWhileTheRemoteProgramCommitsCopiesTheFileWhole) {
    addAssistants(*gdbMain, {"Ann"});
    modFileIO::UpdateRemoteWorkstation(true);
    const QString file = remote + "/Quorv.dat";
    {
        auto far = remoteDb();
        far->Execute("CREATE TABLE [Notes There] (body BLOB)");
        // Some megabytes, so that the copy takes several pieces.
        far->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO [Notes There] SELECT randomblob(900) FROM n");
        far->Close();
    }
    ASSERT_GT(QFileInfo(file).size(), 2 << 20);
    recordVisitIn(file, "Ann", at(2026, 3, 10), 8);
    std::mutex m;
    std::condition_variable changed;
    int asked = 0, committed = 0;
    bool stop = false;
    std::thread there([&] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray password = dao::kConnect.section('=', 1).toUtf8();
        sqlite3_key(h, password.constData(), int(password.size()));
        sqlite3_busy_timeout(h, 10000);
        std::unique_lock lock(m);
        for (int done = 0;; ++done) {
            changed.wait(lock, [&] { return stop || asked > done; });
            if (stop)
                break;
            lock.unlock();
            // Each row grown or shrunk: the pages are laid out anew, not only rewritten.
            const bool ok = sqlite3_exec(h,
                                         "UPDATE [Notes There] SET body = "
                                         "randomblob(CASE WHEN length(body) < 1000 THEN 1800 ELSE 900 END)",
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
            lock.lock();
            committed += ok ? 1 : 0;
            changed.notify_all();
        }
        lock.unlock();
        sqlite3_close_v2(h);
    });
    bool askedThisPull = false;
    int landedInside = 0;
    vb::ProgressSink was;
    was = vb::SetProgressSink([&](const QString& caption, int percent) {
        if (was)
            was(caption, percent);
        // The pull's copy is its share from 10 to 70.
        if (askedThisPull || caption != "Updating from the remote workstation..." || percent <= 10 || percent >= 70)
            return;
        askedThisPull = true;
        std::unique_lock lock(m);
        const int before = committed;
        ++asked;
        changed.notify_all();
        // Long enough for a commit nobody holds back to land inside the copy.
        changed.wait_for(lock, std::chrono::milliseconds(1500), [&] { return committed > before; });
        landedInside += committed > before ? 1 : 0;
    });
    QStringList said;
    const int pulls = 4;
    for (int pull = 0; pull < pulls; ++pull) {
        askedThisPull = false;
        msgBoxes.clear();
        modFileIO::SyncFromRemoteWorkstation();
        said << msgBoxes.prompts();
        EXPECT_TRUE(askedThisPull) << "pull " << pull << " copied the file in one piece";
    }
    vb::SetProgressSink(was);
    {
        std::unique_lock lock(m);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return committed == asked; });
        stop = true;
        changed.notify_all();
    }
    there.join();
    EXPECT_EQ(committed, pulls) << "the program there could not commit after the copies";
    EXPECT_EQ(landedInside, 0) << "commits landed inside the copy";
    EXPECT_EQ(said.size(), 0) << said.size() << " pulls said: " << said.value(0).toStdString();
    EXPECT_EQ(sortedVisits(*gdbMain), QStringList{"Ann 3/10 8-9"});
}

namespace {

// Every assistant's stored values and every day's plan, by name and day.
QStringList assistantsAndDays(dao::Database& db) {
    QStringList rows;
    for (auto rs = db.OpenRecordset("SELECT * FROM Assistants ORDER BY name", dao::dbOpenSnapshot); !rs->IsEOF();
         rs->MoveNext()) {
        QStringList cells;
        for (const QString& field : rs->FieldNames())
            if (field != "ID")
                cells << field + "=" + vb::TextOf(rs->Get(field));
        rows << cells.join("|");
    }
    for (auto rs = db.OpenRecordset("SELECT [Date], Routines FROM [Routine Schedule] ORDER BY [Date]",
                                    dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext())
        rows << vb::Format(rs->Get("Date"), "m/d") + " " + vb::TextOf(rs->Get("Routines"));
    return rows;
}

// Another data file in place of the remote one, as its own first run sets one up,
// with assistants typed there anew (no rate, no Social Security number) and a day
// planned there.
void otherDataFile(const QString& file, const QStringList& assistants, vb::Date day) {
    ASSERT_TRUE(QFile::remove(file));
    modDataSchema::CreateDataFile(file, {});
    auto db = dao::Workspace::Default()->OpenDatabase(file);
    db->Execute("INSERT INTO Master (name, Login) VALUES (?, ?)", {"Boss", "boss"});
    for (const QString& name : assistants)
        db->Execute("INSERT INTO Assistants (name, regular_hourly_rate, social_security_number) VALUES (?, 0, '')",
                    {name});
    db->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, 'Walk')", {day});
    db->Close();
}

} // namespace

// Files put in place of the remote one that the last push did not write: the
// remote side's copy of an earlier push put back, and another data file set up by
// its own first run with the assistants typed again, under their names or others.
// None of them changes this file's assistants or day plans (not by name, not by
// row), the visits recorded in each arrive, and the next push writes this file's
// values there.
TEST_F(RemoteSyncTest, AFileWithoutTheLastPushsMarkReplacesNothingHereAndItsVisitsArrive) {
    addAssistants(*gdbMain, {"Anna", "Bea"});
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ?, social_security_number = '123-45-6789'",
                     {vb::Currency::fromCents(2100)});
    for (const auto& [day, routines] : std::vector<std::pair<int, QString>>{{9, "Dress"}, {10, "Bath"}})
        gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, ?)", {at(2026, 3, day), routines});
    modFileIO::UpdateRemoteWorkstation(true);
    const QString file = remote + "/Quorv.dat";
    const QByteArray firstPush = bytesOf(file);
    // Here since: Anna's raise and today's plan, pushed.
    gdbMain->Execute("UPDATE Assistants SET regular_hourly_rate = ? WHERE name = 'Anna'", {vb::Currency::fromCents(2200)});
    gdbMain->Execute("UPDATE [Routine Schedule] SET Routines = 'Bath, Lunch' WHERE [Date] = ?", {at(2026, 3, 10)});
    modFileIO::UpdateRemoteWorkstation(true);
    const QStringList here = assistantsAndDays(*gdbMain);
    ASSERT_TRUE(here.contains("3/10 Bath, Lunch"));

    const std::vector<std::pair<QString, std::function<void()>>> cases = {
        {"the remote side's copy of the first push put back",
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(firstPush);
         }},
        {"another data file, the assistants typed again", [&] { otherDataFile(file, {"Anna", "Bea"}, at(2026, 3, 10)); }},
        {"another data file, other assistants", [&] { otherDataFile(file, {"Cleo", "Dot"}, at(2026, 3, 10)); }},
    };
    QStringList recorded;
    int hour = 8;
    for (const auto& [what, putInPlace] : cases) {
        const std::string step = what.toStdString();
        putInPlace();
        recordVisitIn(file, "Bea", at(2026, 3, 10), hour);
        recorded << QString("Bea 3/10 %1-%2").arg(hour).arg(hour + 1);
        hour += 2;
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_TRUE(msgBoxes.empty()) << step << msgBoxes.prompts().join("|").toStdString();
        EXPECT_EQ(assistantsAndDays(*gdbMain), here) << step;
        for (const QString& visit : recorded)
            EXPECT_TRUE(sortedVisits(*gdbMain).contains(visit)) << step << " " << visit.toStdString();
        modFileIO::UpdateRemoteWorkstation(true);
        EXPECT_TRUE(msgBoxes.empty()) << step << msgBoxes.prompts().join("|").toStdString();
        EXPECT_EQ(assistantsAndDays(*remoteDb()), here) << step;
        EXPECT_EQ(visitsByKey(*remoteDb()), visitsByKey(*gdbMain)) << step;
        holds(step.c_str());
    }
}

// A row changed here only since the push is kept without a word; one changed at
// the remote side too is kept with a log line naming it.
TEST_F(RemoteSyncTest, APullLogsARowAsChangedOnBothSidesOnlyWhenItWas) {
    addAssistants(*gdbMain, {"Ann", "Bob"});
    gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], Routines) VALUES (?, 'Bath')", {at(2026, 3, 10)});
    modFileIO::UpdateRemoteWorkstation(true);
    gdbMain->Execute("UPDATE Assistants SET email = 'ann@here' WHERE name = 'Ann'");
    gdbMain->Execute("UPDATE [Routine Schedule] SET Routines = 'Bath, Lunch'");
    const QString kBoth = "changed here and at the remote workstation";
    const auto kept = [] {
        return gdbMain->Scalar("SELECT email FROM Assistants WHERE name = 'Ann'").toString() + " " +
               gdbMain->Scalar("SELECT Routines FROM [Routine Schedule]").toString();
    };
    for (int pull = 0; pull < 2; ++pull)
        modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(kept(), "ann@here Bath, Lunch");
    EXPECT_FALSE(ReadFile(dataFolder() + "/err.log").contains(kBoth)) << ReadFile(dataFolder() + "/err.log").toStdString();

    {
        auto far = remoteDb();
        far->Execute("UPDATE Assistants SET email = 'ann@there' WHERE name = 'Ann'");
        far->Execute("UPDATE [Routine Schedule] SET Routines = 'Walk'");
        far->Close();
    }
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_EQ(kept(), "ann@here Bath, Lunch");
    const QString log = ReadFile(dataFolder() + "/err.log");
    EXPECT_EQ(log.count(kBoth), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("kept this file's record of Ann")) << log.toStdString();
    EXPECT_TRUE(log.contains("kept this file's day plan of 3/10/2026")) << log.toStdString();
}

// A remote assistant is weighed against what the last push sent for her, found by
// her name there, whichever row here her row number points at: the last one
// deleted here and another added in her row, or a rename here, is a change made
// here only and is kept without a word at every pull; a rename there alone is
// taken; a rename here and an edit there are both, and logged at each pull. The
// next push ends it: the pull after it logs nothing.
TEST_F(RemoteSyncTest, APullWeighsEachRemoteAssistantAgainstWhatWasSentForHer) {
    struct Case {
        const char* what;
        QString here, there;  // statements on either side since the push
        QStringList after;    // rowid, name and email here after each pull
        int logged;           // log lines of each pull
    };
    const std::vector<Case> cases = {
        {"the last deleted here and another added in her row",
         "DELETE FROM Assistants WHERE name = 'Bob'; INSERT INTO Assistants (name, email) VALUES ('Cleo', 'cleo@here')",
         "", {"1 Ann ann@sent", "2 Cleo cleo@here"}, 0},
        {"renamed here", "UPDATE Assistants SET name = 'Robert' WHERE name = 'Bob'", "",
         {"1 Ann ann@sent", "2 Robert bob@sent"}, 0},
        {"renamed there", "", "UPDATE Assistants SET name = 'Bobby' WHERE name = 'Bob'",
         {"1 Ann ann@sent", "2 Bobby bob@sent"}, 0},
        {"renamed here and edited there", "UPDATE Assistants SET name = 'Robert' WHERE name = 'Bob'",
         "UPDATE Assistants SET email = 'bob@there' WHERE name = 'Bob'", {"1 Ann ann@sent", "2 Robert bob@sent"}, 1},
    };
    const QString log = dataFolder() + "/err.log";
    const QString kBoth = "changed here and at the remote workstation";
    const auto assistants = [](dao::Database& db) {
        QStringList rows;
        for (auto rs = db.OpenRecordset("SELECT rowid AS r, name, email FROM Assistants ORDER BY rowid",
                                        dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext())
            rows << vb::TextOf(rs->Get("r")) + " " + vb::TextOf(rs->Get("name")) + " " + vb::TextOf(rs->Get("email"));
        return rows;
    };
    const auto run = [](dao::Database& db, const QString& statements) {
        for (const QString& statement : statements.split("; ", Qt::SkipEmptyParts))
            db.Execute(statement);
    };
    for (const Case& c : cases) {
        const std::string step = c.what;
        gdbMain->Execute("DELETE FROM Assistants");
        for (const QString& name : {"Ann", "Bob"})
            gdbMain->Execute("INSERT INTO Assistants (name, email) VALUES (?, ?)", {name, name.toLower() + "@sent"});
        modFileIO::UpdateRemoteWorkstation(true);
        QFile::remove(log);
        run(*gdbMain, c.here);
        {
            auto far = remoteDb();
            run(*far, c.there);
            far->Close();
        }
        for (int pull = 1; pull <= 3; ++pull) {
            modFileIO::SyncFromRemoteWorkstation();
            EXPECT_TRUE(msgBoxes.empty()) << step << msgBoxes.prompts().join("|").toStdString();
            EXPECT_EQ(assistants(*gdbMain), c.after) << step << " pull " << pull;
            EXPECT_EQ(ReadFile(log).count(kBoth), c.logged * pull) << step << " pull " << pull << "\n"
                                                                    << ReadFile(log).toStdString();
        }
        if (c.logged > 0)
            EXPECT_TRUE(ReadFile(log).contains("kept this file's record of Robert")) << step << ReadFile(log).toStdString();
        modFileIO::UpdateRemoteWorkstation(true);
        EXPECT_EQ(assistants(*remoteDb()), c.after) << step;
        QFile::remove(log);
        modFileIO::SyncFromRemoteWorkstation();
        EXPECT_EQ(assistants(*gdbMain), c.after) << step;
        EXPECT_FALSE(QFileInfo::exists(log)) << step << ReadFile(log).toStdString();
    }
}
