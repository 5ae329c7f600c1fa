// The session data store on real data files: the template, the session
// recordsets, the column upgrades of older files, closing and compaction.
#define SQLITE_HAS_CODEC 1 // sqlite3_key
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/datastore.h"
#include "core/seedrows.h"
#include "platform/dao/damaged.h"
#include "platform/vbdate.h"
#include "testsupport.h"
#include "unprivileged.h"
#include "vbtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

using namespace modMain;
using quorvtest::ReadFile;
using quorvtest::WriteFile;
using vb::Variant;

namespace {

class DataStoreTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (auto* rs : {&grcsMaster, &grcsPaymentJournal, &grcsAssistants, &grcsDefaultRoutines, &grcsRoutineSchedule,
                         &grcsRoutines, &grcsRoutineCategories, &grcsDefaultCategories, &grcsWorkJournal,
                         &grcsTaxSettings, &grcsWorksheets, &grcsInterviews, &grcsTraining, &grcsEvaluations})
            rs->reset();
    }
    void TearDown() override {
        CloseDataStore();
        Fixture::TearDown();
    }

    QString dataFile() const { return dataFolder() + "/Quorv.dat"; }

    // A data file of the current layout, or of an older one without the given columns.
    void makeDataFile(const QStringList& omit = {}) {
        if (omit.isEmpty())
            ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", dataFile()));
        else
            modDataSchema::CreateDataFile(dataFile(), omit);
    }

    // Writes the Master row and the assistants with a separate connection.
    void fill(bool masterAddress, const QStringList& assistants) {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        db->Execute("INSERT INTO Master (name, Login, Password, city) VALUES (?, ?, ?, ?)",
                    {"Boss", "boss", "Secret1", masterAddress ? Variant("Springfield") : Variant::null()});
        for (const QString& a : assistants)
            db->Execute("INSERT INTO Assistants (name, active) VALUES (?, ?)", {a, true});
        db->Close();
    }

    QStringList columnsOf(const QString& table) {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        QStringList names;
        for (const auto& f : db->TableDefs(table).Fields())
            names << f.name;
        return names;
    }
};

const QString kCrLf = "\r\n";

} // namespace

TEST_F(DataStoreTest, TemplateHasEverySchemaTableAndColumn) {
    const QString templ = programFolder() + "/" + modDataSchema::kTemplateFileName;
    ASSERT_TRUE(QFileInfo::exists(templ));
    EXPECT_EQ(errorNumberOf([&] { dao::Workspace::Default()->OpenDatabase(templ, false, true, ";pwd=nope"); }), 3031);
    auto db = dao::Workspace::Default()->OpenDatabase(templ, false, true);
    ASSERT_EQ(modDataSchema::Tables().size(), 29);
    QStringList expected;
    for (const auto& table : modDataSchema::Tables()) {
        expected << table.name;
        ASSERT_TRUE(db->HasTable(table.name)) << table.name.toStdString();
        auto td = db->TableDefs(table.name);
        for (const auto& f : table.fields)
            EXPECT_TRUE(td.HasField(f.name)) << (table.name + "." + f.name).toStdString();
        EXPECT_EQ(td.Fields().size(), table.fields.size()) << table.name.toStdString();
        // Empty, but for the seed rows of the default tables.
        EXPECT_EQ(db->OpenRecordset(table.name)->RecordCount(), modDataSchema::LoadSeedRows(table.name).rows.size())
            << table.name.toStdString();
    }
    QStringList actual = db->TableNames();
    expected.sort(Qt::CaseInsensitive);
    actual.sort(Qt::CaseInsensitive);
    EXPECT_EQ(actual, expected);
    // Every column the upgrades add is there already.
    for (const QString& column : modDataSchema::UpgradeColumns())
        EXPECT_TRUE(db->TableDefs(column.section('.', 0, 0)).HasField(column.section('.', 1))) << column.toStdString();
    // Seed-like tables have the columns of their table in the same order.
    for (const auto& [table, seed] :
         std::vector<std::pair<QString, QString>>{{"Evaluations", "Default Evaluations"},
                                                  {"Preferences", "Sample Preferences"},
                                                  {"Interview Sheets", "Default Interview"},
                                                  {"Job Description", "Default Job Description"},
                                                  {"Job Application", "Default Job Application"},
                                                  {"Training", "Default Training"}}) {
        QStringList a, b;
        for (const auto& f : db->TableDefs(table).Fields())
            a << f.name;
        for (const auto& f : db->TableDefs(seed).Fields())
            b << f.name;
        EXPECT_EQ(a, b) << seed.toStdString();
    }
}

TEST_F(DataStoreTest, OpensTheFourteenRecordsetsInOrderOnTheTemplate) {
    makeDataFile();
    fill(true, {"Ann", "Bob"});
    ASSERT_TRUE(OpenDataStore());
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("/").toStdString();
    const QList<dao::RecordsetPtr> expected = {
        grcsMaster,     grcsPaymentJournal,    grcsAssistants,        grcsDefaultRoutines, grcsRoutineSchedule,
        grcsRoutines,   grcsRoutineCategories, grcsDefaultCategories, grcsWorkJournal,     grcsTaxSettings,
        grcsWorksheets, grcsInterviews,        grcsTraining,          grcsEvaluations};
    EXPECT_EQ(gdbMain->Recordsets(), expected);
    EXPECT_EQ(grcsEvaluations->Source(), "SELECT * FROM Evaluations ORDER BY [Index]");
    for (const auto& rs : expected)
        EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    // Every recordset stands on its first row (an empty one at its end).
    EXPECT_EQ(grcsAssistants->AbsolutePosition(), 0);
    EXPECT_EQ(grcsAssistants->Get("name").toString(), "Ann");
    EXPECT_TRUE(grcsWorkJournal->IsEOF());
    for (const QString& folder : kDataSubFolders)
        EXPECT_TRUE(QFileInfo(dataFolder() + "/" + folder).isDir()) << folder.toStdString();
    // Nothing was changed in the layout.
    EXPECT_EQ(columnsOf("Master").size(), modDataSchema::FindTable("Master")->fields.size());

    // Opening again (a switch of user) replaces the globals and releases the old ones.
    const auto oldMaster = grcsMaster;
    ASSERT_TRUE(OpenDataStore());
    EXPECT_NE(grcsMaster, oldMaster);
    EXPECT_EQ(grcsMaster->Get("name").toString(), "Boss");
}

TEST_F(DataStoreTest, AddsCountryToAnOlderFileWithNotices) {
    struct Case {
        QStringList assistants;
        bool masterAddress;
        QString assistantLine;
    };
    const std::vector<Case> cases = {
        {{"Ann", "Bob", "Cy"}, true, "3 assistants were assumed to have a \r\nUnited States address."},
        {{"Ann"}, true, "1 assistant was assumed to have a \r\nUnited States address."},
        {{"Ann", "Bob"}, false, "2 assistants were assumed to have a \r\nUnited States address."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assistantLine.toStdString());
        CloseDataStore();
        QFile::remove(dataFile());
        msgBoxes.clear();
        makeDataFile({"Master.country", "Assistants.country"});
        fill(c.masterAddress, c.assistants);
        ASSERT_TRUE(OpenDataStore());
        const QString masterNotice =
            "Master user address update." + kCrLf + kCrLf + "The program is updated for international support." +
            kCrLf + "The master user was assumed to have a " + kCrLf + "United States address." + kCrLf + kCrLf +
            "If that is incorrect, use User Settings" + kCrLf + "to update the address information." + kCrLf + kCrLf;
        const QString assistantNotice = "Assistant address update." + kCrLf + kCrLf +
                                        "The program is updated for international support." + kCrLf + c.assistantLine +
                                        kCrLf + kCrLf + "If that is incorrect, use Employee Manager" + kCrLf +
                                        "to update assistant address information." + kCrLf + kCrLf;
        QStringList expected;
        if (c.masterAddress)
            expected << masterNotice;
        expected << assistantNotice;
        EXPECT_EQ(msgBoxes.prompts(), expected);
        for (const auto& call : msgBoxes)
            EXPECT_EQ(call.buttons, vb::vbOKOnly | vb::vbInformation);
        // Every row holds the default; the walked recordset stands on its last row.
        EXPECT_EQ(gdbMain->Scalar("SELECT count(*) FROM Assistants WHERE country = 'United States'").toLong(),
                  c.assistants.size());
        EXPECT_EQ(grcsMaster->Get("country").toString(), "United States");
        EXPECT_EQ(grcsAssistants->AbsolutePosition(), c.assistants.size() - 1);
        EXPECT_EQ(grcsAssistants->Get("name").toString(), c.assistants.last());
        EXPECT_FALSE(grcsAssistants->IsEOF());
    }
    // A second open finds the columns and says nothing.
    CloseDataStore();
    msgBoxes.clear();
    ASSERT_TRUE(OpenDataStore());
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(grcsAssistants->AbsolutePosition(), 0);
}

TEST_F(DataStoreTest, MessageCountUpgradeCountsEachInbox) {
    makeDataFile({"Master.message_count", "Assistants.message_count", "Master.additional_options"});
    fill(true, {"Ann", "O'Brien \"Bo\"", "a/b"});
    ASSERT_TRUE(WriteFile(dataFolder() + "/My Inbox/From Ann 1.htm", "x"));
    ASSERT_TRUE(WriteFile(dataFolder() + "/My Inbox/From Ann 2.htm", "x"));
    ASSERT_TRUE(WriteFile(dataFolder() + "/My Inbox/Memo.htm", "preview, not counted"));
    ASSERT_TRUE(WriteFile(dataFolder() + "/Employee Documents/O'Brien \"Bo\" Inbox/From Boss 1.htm", "x"));
    ASSERT_TRUE(OpenDataStore());
    EXPECT_EQ(grcsMaster->Get("message_count").toInteger(), 2);
    EXPECT_EQ(grcsMaster->Get("additional_options").toString(), "");
    EXPECT_EQ(gdbMain->Scalar("SELECT message_count FROM Assistants WHERE name = ?", {"ann"}).toLong(), 0);
    EXPECT_EQ(gdbMain->Scalar("SELECT message_count FROM Assistants WHERE name = ?", {"O'Brien \"Bo\""}).toLong(), 1);
    // A name with a path character gets no folder outside the tree.
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/Employee Documents/a"));
    EXPECT_EQ(
        msgBoxes.prompts(),
        QStringList(
            {"Master user new mail counter reset." + kCrLf + kCrLf + "The program mail system is updated and" + kCrLf +
                 "the new mail notice for the master user" + kCrLf + "has been reset to 0." + kCrLf + kCrLf,
             "Assistant new mail counter reset." + kCrLf + kCrLf + "The program mail system is updated and" + kCrLf +
                 "all new mail notices for assistants have been" + kCrLf + "reset to 0." + kCrLf + kCrLf}));
}

TEST_F(DataStoreTest, AddFieldIfMissingReportsAndHandsBackTheLastCount) {
    makeDataFile({"Contacts.country", "Assistants.message_count"});
    fill(false, {"Ann", "Bob"});
    ASSERT_TRUE(WriteFile(dataFolder() + "/Employee Documents/Bob Inbox/From Boss.htm", "x"));
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        db->Execute("INSERT INTO Contacts (first_name, last_name) VALUES ('Al', 'Smith')");
        db->Execute("INSERT INTO Contacts (first_name, last_name) VALUES ('Bea', 'Jones')");
    }
    gdbMain = dao::Workspace::Default()->OpenDatabase(dataFile());
    auto assistants = gdbMain->OpenRecordset("Assistants");
    Variant count = int16_t(0);
    msgBoxes.answer(vb::vbOK);
    EXPECT_FALSE(AddFieldIfMissing(assistants, "Assistants", "message_count", dao::dbInteger, -1, false, count, -1));
    EXPECT_EQ(count.toInteger(), 1); // Bob's, the last row's
    Variant again = int16_t(0);
    EXPECT_TRUE(AddFieldIfMissing(assistants, "Assistants", "MESSAGE_COUNT", dao::dbInteger, -1, false, again, -1));

    auto contacts = gdbMain->OpenRecordset("Contacts");
    const auto before = contacts;
    Variant country = QString("United States");
    msgBoxes.clear();
    EXPECT_FALSE(AddFieldIfMissing(contacts, "Contacts", "country", dao::dbText, 255, true, country, 11));
    EXPECT_NE(contacts, before);
    EXPECT_FALSE(before->IsOpen());
    ASSERT_EQ(msgBoxes.size(), 1u);
    // The notice keeps its trailing blanks.
    EXPECT_EQ(msgBoxes[0].prompt,
              "Recruitment contacts address update.\r\n\r\nThe program is updated for international support.   \r\n"
              "2 recruitment contacts were assumed to have a \r\nUnited States address. \r\n\r\n"
              "If that is incorrect, select a contact and  \r\npress Edit to update the address \r\n"
              "information.\r\n\r\n");

    // A table without rows gains its column silently.
    auto empty = gdbMain->OpenRecordset("Routines");
    Variant none = QString("");
    msgBoxes.clear();
    EXPECT_FALSE(AddFieldIfMissing(empty, "Routines", "extra", dao::dbText, 50, true, none, -1));
    EXPECT_TRUE(empty->HasField("extra"));
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(DataStoreTest, SessionStartDeletesTheStrayTrainingRows) {
    makeDataFile();
    fill(false, {});
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        const QString insert = "INSERT INTO [%1] (F1, ItemData, [Index]) VALUES (?, ?, 0)";
        db->Execute(insert.arg("Training"), {"First Page Header", "Option"});
        db->Execute(insert.arg("Training"), {"First Page Header", "Topic"});
        db->Execute(insert.arg("Training"), {"Table of Contents", "Option"});
        db->Execute(insert.arg("Default Training"), {"First Page Header", "Option"});
        db->Execute(insert.arg("Default Training"), {"Urgent Contacts", "Option"});
    }
    ASSERT_TRUE(OpenDataStore());
    EXPECT_EQ(grcsTraining->RecordCount(), 2);
    grcsTraining->FindFirst("F1 = ? AND ItemData = ?", {"First Page Header", "Topic"});
    EXPECT_FALSE(grcsTraining->NoMatch());
    // The shipped seed rows and the added one stay; the stray header goes.
    EXPECT_EQ(gdbMain->Scalar("SELECT count(*) FROM [Default Training]").toLong(),
              modDataSchema::LoadSeedRows("Default Training").rows.size() + 1);
    EXPECT_EQ(gdbMain->Scalar("SELECT count(*) FROM [Default Training] WHERE F1 = 'First Page Header'").toLong(), 0);
}

TEST_F(DataStoreTest, AFailedOpenShowsTheErrorAndLeavesTheFileAlone) {
    // Missing file: nothing is created.
    EXPECT_FALSE(OpenDataStore());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("Could not find file")) << msgBoxes[0].prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
    EXPECT_FALSE(grcsMaster);
    const QString log = ReadFile(dataFolder() + "/err.log");
    EXPECT_TRUE(log.startsWith("Error in OpenDataStore. ") && log.contains("Could not find file"))
        << log.toStdString();

    // Damaged file: its own message, the bytes untouched.
    ASSERT_TRUE(quorvtest::WriteBytes(dataFile(), QByteArray(4096, '\x11')));
    msgBoxes.clear();
    EXPECT_FALSE(OpenDataStore());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(quorvtest::ReadBytes(dataFile()), QByteArray(4096, '\x11'));

    // A file without one of the tables: the recordsets before it are open, the others not.
    QFile::remove(dataFile());
    makeDataFile();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        db->Execute("DROP TABLE [Work Journal]");
    }
    msgBoxes.clear();
    EXPECT_FALSE(OpenDataStore());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(grcsDefaultCategories && grcsDefaultCategories->IsOpen());
    EXPECT_FALSE(grcsWorkJournal);
}

// An older file that needs its upgrade, opened by a user who may not write it:
// the upgrade's first write is refused and the open says why, naming the
// read-only file or the data folder that cannot be written (where the journal
// beside the file would go), never a disk or network error; the file is left
// as it was. The user is one that permissions bind.
TEST_F(DataStoreTest, AnUpgradeTheUserMayNotWriteSaysWhyAndChangesNothing) {
    struct Case {
        const char* what;
        bool readOnlyFile;
        QString said;
    };
    const std::vector<Case> cases = {
        {"read-only file", true, "Cannot update. Database or object is read-only."},
        {"folder that cannot be written", false, "Cannot update. The data folder cannot be written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseDataStore();
        QFile::remove(dataFile());
        makeDataFile({"Master.country"});
        fill(true, {"Ann"});
        const QByteArray before = quorvtest::ReadBytes(dataFile());
        msgBoxes.clear();
        const auto open = [&] {
            int failed = 0;
            if (OpenDataStore())
                failed |= 1;
            if (msgBoxes.size() != 1 || !msgBoxes[0].prompt.startsWith(c.said))
                failed |= 2;
            if (msgBoxes.size() == 1 && msgBoxes[0].prompt.contains("Disk or network error"))
                failed |= 4;
            return failed;
        };
        int code = -1;
        if (c.readOnlyFile) {
            // The user's own folder, a file no one may write.
            QFile::setPermissions(dataFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            code = RunUnprivilegedOwning({QFileInfo(dataFolder()).absolutePath()}, dataFile(), W_OK, open);
        } else {
            // A file anyone may write, in a folder the user may not.
            ::chmod(QFile::encodeName(dataFile()).constData(), 0666);
            code = RunUnprivileged(dataFolder(), dataFolder(), open);
        }
        QFile::setPermissions(dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_NE(code, kCannotTest) << "the test user may write there";
        EXPECT_EQ(code, 0);
        EXPECT_EQ(quorvtest::ReadBytes(dataFile()), before);
        EXPECT_FALSE(QFileInfo::exists(dataFile() + "-journal"));
    }
}

TEST_F(DataStoreTest, AnOpenWritesNothingAndADamagedFileRefusesTheFirstWrite) {
    makeDataFile();
    fill(true, {"Ann"});
    // A file with nothing to mend or clean is not written by the session's open.
    const QByteArray whole = quorvtest::ReadBytes(dataFile());
    ASSERT_TRUE(OpenDataStore());
    EXPECT_EQ(grcsAssistants->Get("name").toString(), "Ann");
    CloseDataStore();
    EXPECT_EQ(quorvtest::ReadBytes(dataFile()), whole);

    // Damage in pages the session's open does not read (recruitment contacts,
    // written last and so at the end of the file); the damaged bytes are returned.
    const auto damageTheEnd = [this](const QString& beforeFilling) {
        {
            auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
            if (!beforeFilling.isEmpty())
                db->Execute(beforeFilling);
            dao::Transaction transaction(*db);
            for (int i = 0; i < 200; ++i)
                db->Execute("INSERT INTO Contacts (last_name, notes) VALUES (?, ?)",
                            {QString("Contact %1").arg(i), QString(400, QChar('n'))});
            transaction.Commit();
            db->Close();
        }
        QByteArray bytes = quorvtest::ReadBytes(dataFile());
        EXPECT_GT(bytes.size(), 16 * 4096);
        bytes.replace(bytes.size() - 3 * 4096 + 200, 1000, QByteArray(1000, '\x5a'));
        EXPECT_TRUE(quorvtest::WriteBytes(dataFile(), bytes));
        return bytes;
    };
    const QByteArray bytes = damageTheEnd(QString());

    // The session opens and reads at once; the first write waits for the
    // whole-file check and is refused with the damage; nothing is written.
    ASSERT_TRUE(OpenDataStore());
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(grcsMaster->Get("name").toString(), "Boss");
    try {
        gdbMain->Execute("UPDATE Master SET city = ?", {"Shelbyville"});
        ADD_FAILURE() << "the write went through";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.number(), vb::errNotADatabase);
        EXPECT_TRUE(e.description().contains("is damaged")) << e.description().toStdString();
    }
    // A recordset's edit is refused the same way.
    grcsAssistants->Edit();
    grcsAssistants->Set("city", "Ogdenville");
    EXPECT_EQ(errorNumberOf([] { grcsAssistants->Update(); }), vb::errNotADatabase);
    CloseDataStore();
    EXPECT_EQ(quorvtest::ReadBytes(dataFile()), bytes);

    // A file of an older layout gains an index at open: that first write waits
    // for the check too, so the damage is shown at the open and nothing is written.
    ASSERT_TRUE(quorvtest::WriteBytes(dataFile(), whole));
    const QByteArray older = damageTheEnd("DROP INDEX [qvindexUnpaid]");
    msgBoxes.clear();
    EXPECT_FALSE(OpenDataStore());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("is damaged")) << msgBoxes[0].prompt.toStdString();
    CloseDataStore();
    EXPECT_EQ(quorvtest::ReadBytes(dataFile()), older);
}

TEST_F(DataStoreTest, CloseAndCompact) {
    makeDataFile();
    fill(true, {"Ann"});
    ASSERT_TRUE(OpenDataStore());
    for (int i = 0; i < 200; ++i)
        gdbMain->Execute("INSERT INTO [Work Journal] (name, Routines) VALUES (?, ?)", {"Ann", QString(500, 'r')});
    gdbMain->Execute("DELETE FROM [Work Journal]");
    const auto master = grcsMaster;
    CloseDataStore();
    EXPECT_FALSE(gdbMain);
    EXPECT_FALSE(gwsMain);
    EXPECT_FALSE(master->IsOpen());

    // A stale, read-only temp.dat from an earlier run goes first.
    const QString temp = dataFolder() + "/temp.dat";
    ASSERT_TRUE(WriteFile(temp, "stale"));
    QFile::setPermissions(temp, QFile::ReadOwner);
    const qint64 before = QFileInfo(dataFile()).size();
    CompactDataFile();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_LT(QFileInfo(dataFile()).size(), before);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/err.log"));
    ASSERT_TRUE(OpenDataStore());
    EXPECT_EQ(grcsAssistants->Get("name").toString(), "Ann");
    CloseDataStore();

    // Another instance, or another process holding the file: no compaction, no message.
    const QByteArray bytes = quorvtest::ReadBytes(dataFile());
    previousInstance = true;
    CompactDataFile();
    previousInstance = false;
    auto holder = dao::Workspace::Default()->OpenDatabase(dataFile());
    CompactDataFile();
    holder->Close();
    EXPECT_EQ(quorvtest::ReadBytes(dataFile()), bytes);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/err.log"));

    // A compaction that fails leaves a log line ending in one full stop, whether
    // the error's own text ends in one or not, and the file as it was.
    {
        const QByteArray whole = quorvtest::ReadBytes(dataFile());
        dao::SetCompactAfterCopyHookForTests([] { throw vb::VBError(vb::errPathFileAccess, "Disk full"); });
        CompactDataFile();
        dao::SetCompactAfterCopyHookForTests({});
        EXPECT_EQ(ReadFile(dataFolder() + "/err.log").toStdString(), "Error in CompactDatabase. 75: Disk full.\r\n");
        EXPECT_EQ(quorvtest::ReadBytes(dataFile()), whole);
        QFile::remove(dataFolder() + "/err.log");
    }
    // A damaged data file cannot be compacted.
    ASSERT_TRUE(quorvtest::WriteBytes(dataFile(), QByteArray(2048, '\x22')));
    CompactDataFile();
    EXPECT_EQ(ReadFile(dataFolder() + "/err.log").toStdString(),
              "Error in CompactDatabase. 3031: Not a valid password.\r\n");
    EXPECT_EQ(quorvtest::ReadBytes(dataFile()), QByteArray(2048, '\x22'));
    EXPECT_TRUE(msgBoxes.empty());

    // No data file: the information box.
    QFile::remove(dataFile());
    QFile::remove(dataFolder() + "/err.log");
    CompactDataFile();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Error compacting data file." + kCrLf + kCrLf +
                                      "The data file could not be compacted because" + kCrLf + "it was not found." +
                                      kCrLf);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbInformation);
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/err.log"));
}

TEST_F(DataStoreTest, AnOlderFileGainsTheAddedIndexesAtOpen) {
    makeDataFile();
    fill(true, {"Ann"});
    auto indexNames = [this] {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        QStringList names;
        for (auto rs = db->OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name",
                                         dao::dbOpenForwardOnly);
             !rs->IsEOF(); rs->MoveNext())
            names << vb::TextOf(rs->Get("name"));
        db->Close();
        return names;
    };
    // The template has them; a file of the older layout does not.
    ASSERT_TRUE(indexNames().contains("qvindexPayeeDate"));
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        db->Execute("DROP INDEX [qvindexPayeeDate]");
        db->Close();
    }
    const QStringList older = indexNames();
    ASSERT_FALSE(older.contains("qvindexPayeeDate"));

    ASSERT_TRUE(OpenDataStore());
    EXPECT_TRUE(msgBoxes.empty());
    CloseDataStore();
    // A payee's statement rows are looked up by payee and date, not by payee alone.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dataFile()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    const QByteArray key = dao::kConnect.mid(dao::kConnect.indexOf('=') + 1).toUtf8();
    sqlite3_key(raw, key.constData(), int(key.size()));
    sqlite3_stmt* plan = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw,
                                 "EXPLAIN QUERY PLAN SELECT * FROM [Payment Journal] WHERE [Payee] = ?1 AND "
                                 "[Date] >= ?2 AND [Date] < ?3 AND [Void] = 0",
                                 -1, &plan, nullptr),
              SQLITE_OK);
    QString detail;
    while (sqlite3_step(plan) == SQLITE_ROW)
        detail += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    sqlite3_close(raw);
    EXPECT_TRUE(detail.contains("qvindexPayeeDate")) << detail.toStdString();
    EXPECT_EQ(indexNames().size(), older.size() + 1);
    // Opening again adds nothing more.
    ASSERT_TRUE(OpenDataStore());
    CloseDataStore();
    EXPECT_EQ(indexNames().size(), older.size() + 1);
}

TEST_F(DataStoreTest, AnOlderFileRecordsWhichCheckPaidEachEntryAtOpen) {
    makeDataFile({"Work Journal.PaymentId"});
    fill(true, {"Ann", "Bob"});
    ASSERT_FALSE(columnsOf("Work Journal").contains("PaymentId"));
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        const auto check = [&](int number, const QString& payee, const QString& paid, const QString& start,
                               const QString& end, bool isVoid) {
            db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, Paid, "
                        "Void) VALUES (?, ?, ?, ?, ?, 1, ?)",
                        {vb::DateValue(paid), payee, number, vb::DateValue(start), vb::DateValue(end), isVoid});
        };
        check(1, "Ann", "1/12/24", "1/6/24", "1/12/24", false);
        check(2, "Ann", "1/19/24", "1/13/24", "1/19/24", false);
        check(3, "Ann", "1/19/24", "1/1/24", "1/19/24", false);  // overlaps check 2, same day
        check(4, "Bob", "1/12/24", "1/6/24", "1/12/24", true);   // void
        check(5, "Bob", "1/12/24", "1/6/24", "1/12/24", false);
        const auto visit = [&](const QString& name, const QString& in, bool paid, const QString& paidOn) {
            db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, PaidFor, PaymentDate) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        {name, vb::DateValue(in).datePart(), vb::DateValue(in), vb::Currency::fromUnits(4), paid,
                         paidOn.isEmpty() ? Variant::null() : Variant(vb::DateValue(paidOn))});
        };
        visit("Ann", "1/8/24 9:00", true, "1/12/24");     // check 1
        visit("ann", "1/12/24 23:00", true, "1/12/24");   // check 1, late in its last day
        visit("Ann", "1/15/24 9:00", true, "1/19/24");    // checks 2 and 3 may both have paid it
        visit("Ann", "1/3/24 9:00", true, "1/19/24");     // only check 3
        visit("Ann", "1/20/24 9:00", false, "");          // unpaid
        visit("Ann", "1/9/24 9:00", true, "1/13/24");     // no check that day
        visit("Bob", "1/9/24 9:00", true, "1/12/24");     // check 5, not the void 4
        db->Close();
    }
    ASSERT_TRUE(OpenDataStore());
    EXPECT_TRUE(msgBoxes.empty());
    QStringList ids;
    for (auto rs = gdbMain->OpenRecordset("SELECT w.[PaymentId], p.[check_number] FROM [Work Journal] AS w "
                                          "LEFT JOIN [Payment Journal] AS p ON p.[id] = w.[PaymentId] ORDER BY w.[ID]",
                                          dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        ids << (rs->Get("PaymentId").isNull() ? QString("-") : vb::TextOf(rs->Get("check_number")));
    EXPECT_EQ(ids, QStringList({"1", "1", "-", "3", "-", "-", "5"}));
    EXPECT_TRUE(grcsWorkJournal->FieldNames().contains("PaymentId"));
    CloseDataStore();
    // Opening again changes nothing.
    ASSERT_TRUE(OpenDataStore());
    auto db = gdbMain;
    EXPECT_EQ(vb::CLng(db->Scalar("SELECT Count(*) FROM [Work Journal] WHERE [PaymentId] IS NOT NULL")), 4);
}

namespace {

// Ann's two valid checks of 1/12/24 with overlapping periods, as an older copy
// of the program posted them: 101 (1/6-1/12) paid the 1/8 and 1/10 visits,
// 102 (1/3-1/12) the 1/3 one; the entries record no check.
void PostOverlappingChecks(dao::Database& db) {
    const auto check = [&](int number, const QString& start, const QString& earnings) {
        db.Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, Earnings, "
                   "Paid, Void) VALUES (?, 'Ann', ?, ?, ?, ?, 1, 0)",
                   {vb::DateValue("1/12/24"), number, vb::DateValue(start), vb::DateValue("1/12/24"), earnings});
    };
    check(101, "1/6/24", "Regular|8|12.50|100.00|100.00|Overtime|1|18.75|18.75|18.75|");
    check(102, "1/3/24", "Regular|4|12.50|50.00|150.00|Overtime|0|18.75|0.00|18.75|");
    for (const auto& [in, regular, overtime] : {std::tuple{"1/3/24 9:00", 4, 0}, std::tuple{"1/8/24 9:00", 4, 0},
                                               std::tuple{"1/10/24 9:00", 4, 1}})
        db.Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, OTHours, PaidFor, PaymentDate) "
                   "VALUES ('Ann', ?, ?, ?, ?, 1, ?)",
                   {vb::DateValue(in).datePart(), vb::DateValue(in), vb::Currency::fromUnits(regular),
                    vb::Currency::fromUnits(overtime), vb::DateValue("1/12/24")});
}

} // namespace

// A repair whose write fails part-way changes nothing and is tried again at the
// next open: an older file's open fails as any failed upgrade does (the column
// cannot be added without its checks); an upgraded file opens and logs it.
TEST_F(DataStoreTest, APaymentRepairThatFailsPartWayChangesNothingAndIsTriedAgain) {
    const auto paidBy = [this] {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        const bool hasColumn = db->TableDefs("Work Journal").HasField("PaymentId");
        QStringList paid;
        for (auto rs = db->OpenRecordset(hasColumn ? "SELECT w.[PaidFor], p.[check_number] FROM [Work Journal] AS w "
                                                     "LEFT JOIN [Payment Journal] AS p ON p.[id] = w.[PaymentId] "
                                                     "ORDER BY w.[ID]"
                                                   : "SELECT [PaidFor], NULL AS check_number FROM [Work Journal]",
                                         dao::dbOpenForwardOnly);
             !rs->IsEOF(); rs->MoveNext())
            paid << (!vb::CBool(rs->Get("PaidFor")) ? QString("unpaid")
                                                    : rs->Get("check_number").isNull() ? QString("-")
                                                                                       : vb::TextOf(rs->Get("check_number")));
        return QStringList{hasColumn ? "column" : "no column", QString::number(vb::CLng(db->Scalar("PRAGMA user_version")))} + paid;
    };
    const auto failing = [this](bool on) {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        // The second entry's write fails: the first one has been written by then.
        db->Execute(on ? "CREATE TRIGGER [repair_fails] BEFORE UPDATE ON [Work Journal] WHEN OLD.[ID] = 3 "
                         "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"
                       : "DROP TRIGGER [repair_fails]");
        db->Close();
    };
    const QString log = dataFolder() + "/err.log";
    for (const bool older : {true, false}) {
        SCOPED_TRACE(older ? "an older file" : "a file upgraded before");
        QFile::remove(dataFile());
        QFile::remove(log);
        if (older) {
            makeDataFile({"Work Journal.PaymentId"});
        } else {
            makeDataFile();
            auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
            db->Execute("PRAGMA user_version = 1");
            db->Close();
        }
        fill(true, {"Ann"});
        {
            auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
            PostOverlappingChecks(*db);
            db->Close();
        }
        failing(true);
        const QStringList before = paidBy();
        const QByteArray bytes = quorvtest::ReadBytes(dataFile());
        msgBoxes.clear();
        EXPECT_EQ(OpenDataStore(), !older);
        CloseDataStore();
        EXPECT_EQ(paidBy(), before);
        EXPECT_EQ(quorvtest::ReadBytes(dataFile()), bytes);
        const QString logged = ReadFile(log);
        EXPECT_TRUE(logged.contains("the disk is full")) << logged.toStdString();
        EXPECT_FALSE(logged.contains("Paid time sheet entry")) << logged.toStdString();
        if (older) {
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_TRUE(msgBoxes[0].prompt.contains("the disk is full")) << msgBoxes[0].prompt.toStdString();
        } else {
            EXPECT_TRUE(msgBoxes.empty());
        }

        failing(false);
        QFile::remove(log);
        msgBoxes.clear();
        ASSERT_TRUE(OpenDataStore());
        EXPECT_TRUE(msgBoxes.empty());
        CloseDataStore();
        EXPECT_EQ(paidBy(), QStringList({"column", "2", "102", "101", "101"}));
        EXPECT_EQ(ReadFile(log).count("Paid time sheet entry"), 3) << ReadFile(log).toStdString();

        // Looked at once: later opens, a compacted file's too, read the mark and write nothing.
        const QByteArray repaired = quorvtest::ReadBytes(dataFile());
        ASSERT_TRUE(OpenDataStore());
        CloseDataStore();
        EXPECT_EQ(quorvtest::ReadBytes(dataFile()), repaired);
        CompactDataFile();
        EXPECT_EQ(paidBy(), QStringList({"column", "2", "102", "101", "101"}));
        EXPECT_EQ(ReadFile(log).count("Paid time sheet entry"), 3);
    }
}

// The scans made ahead once the session shows its first window keep every
// damaged value findable: a column that holds one is still asked row by row
// (the assistant whose entry holds it, and no other), a clean column answers No
// at once, and a write after the scans is looked at anew.
TEST_F(DataStoreTest, TheScansAheadLeaveEveryDamagedValueToBeFound) {
    makeDataFile();
    fill(true, {"Ann", "Bob"});
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        for (const char* name : {"Ann", "Bob"})
            db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, OTHours, PaidFor) "
                        "VALUES (?, ?, ?, 4, 0, 0)",
                        {QString::fromLatin1(name), vb::DateValue("1/8/24"), vb::DateValue("1/8/24 9:00")});
        db->Execute("UPDATE [Work Journal] SET PaidFor = 'perhaps' WHERE name = 'Ann'");
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, Paid, Void) VALUES (?, 'Ann', 1, 'maybe')",
                    {vb::DateValue("1/12/24")});
        db->Close();
    }
    ASSERT_TRUE(OpenDataStore());
    ScanForDamageAhead();
    dao::Database& db = *gdbMain;
    const QString ofName = "[name] = ? COLLATE NOCASE", ofPayee = "[Payee] = ? COLLATE NOCASE";
    EXPECT_TRUE(dao::AnyDamaged(db, "Work Journal", "PaidFor", ofName, {"Ann"}));
    EXPECT_FALSE(dao::AnyDamaged(db, "Work Journal", "PaidFor", ofName, {"Bob"}));
    EXPECT_TRUE(dao::AnyDamaged(db, "Payment Journal", "Void", ofPayee, {"Ann"}));
    for (const char* column : {"Date", "TimeInDate", "RegHours", "OTHours"})
        EXPECT_FALSE(dao::AnyDamaged(db, "Work Journal", QString::fromLatin1(column), ofName, {"Ann"})) << column;
    db.Execute("UPDATE [Work Journal] SET RegHours = 'four' WHERE name = 'Bob'");
    EXPECT_TRUE(dao::AnyDamaged(db, "Work Journal", "RegHours", ofName, {"Bob"}));
    EXPECT_FALSE(dao::AnyDamaged(db, "Work Journal", "RegHours", ofName, {"Ann"}));
}
