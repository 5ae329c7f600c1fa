/*
 * Tests the making of assistants' folders and the filling of a folder list against real files in
 * the test's data folder. The names come from an `Assistants` table that each test fills or drops;
 * the functions then run, and the tests compare the folders on disk and the entries and index of a
 * FakeList.
 */
#include "core/datafile.h"
#include "docfixture.h"
#include "documents/fileio.h"
#include "core/textfiles.h"

using namespace modFileIO;

namespace {

// A data file with an `Assistants` table holding the given names.
class AssistantFolders : public DocStoreTest {
protected:
    void SetUp() override {
        DocStoreTest::SetUp();
        // CreateAssistantFolders takes no arguments, so the names reach it through the global
        // gdbMain, which must be set before a test calls it.
        modMain::gdbMain = dao::Workspace::Default()->CreateDatabase(dataPath("Quorv.dat"));
        dao::FieldDef name;
        name.name = "name";
        name.type = dao::dbText;
        name.size = 50;
        name.noCase = true;
        modMain::gdbMain->CreateTable("Assistants", {name});
    }
    void TearDown() override {
        // The data file is closed before the base class tears down, in reverse order of SetUp.
        modMain::gdbMain->Close();
        DocStoreTest::TearDown();
    }
    void addAssistant(const QString& name) {
        // The name is bound as a parameter, so an apostrophe in it needs no escaping.
        modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name]) VALUES (?)", {name});
    }
};

} // namespace

TEST_F(AssistantFolders, NoAssistantsGiveOnlyEmployeeDocuments) {
    CreateAssistantFolders();
    EXPECT_EQ(entries(), (QStringList{"Employee Documents", "Quorv.dat"}));
    EXPECT_TRUE(entries("Employee Documents").isEmpty());
}

TEST_F(AssistantFolders, FoldersForEachAssistantAndTheFolderList) {
    // The names go in out of order, while the listings below are expected sorted.
    addAssistant("Beta");
    addAssistant("Alpha");
    // The parent folder already exists here, which must not stop the others from being made.
    EnsureDataFolder("Employee Documents");
    CreateAssistantFolders();
    EXPECT_EQ(entries("Employee Documents"),
              (QStringList{"Alpha Inbox", "Beta Inbox", "Private Alpha", "Private Beta"}));
    EXPECT_TRUE(QFileInfo(dataPath("My Inbox")).isDir());

    // A folder that belongs to no assistant is listed too. Its place between "Alpha Inbox" and
    // "Beta Inbox" shows that sorting ignores case.
    QDir().mkdir(dataPath("Employee Documents/archive"));
    FakeList list;
    // The old entry must be gone after the fill.
    list.items = {"stale"};
    FillDocumentFolderList("Routines", list);
    EXPECT_EQ(list.items,
              (QStringList{"Routines", "Alpha Inbox", "archive", "Beta Inbox", "Private Alpha", "Private Beta"}));
    EXPECT_EQ(list.index, 0);
    EXPECT_TRUE(QFileInfo(dataPath("Routines")).isDir());
    // Index 0 is the "Routines" entry put on top, and it gives an empty folder name.
    EXPECT_EQ(GetSelectedFolderName(list), "");
    list.index = 2;
    EXPECT_EQ(RelativeFolderOfEntry(list.List(list.index), list.index), "Employee Documents/archive");

    // Without a first entry the subfolders start at index 0.
    FillDocumentFolderList("", list);
    EXPECT_EQ(list.items.first(), "Alpha Inbox");
    EXPECT_EQ(list.index, 0);
}

TEST_F(AssistantFolders, EmptyListWhenNothingIsThere) {
    // Without "Employee Documents" readable the list holds the first entry only.
    FakeList list;
    modMain::gdbMain->Execute("DROP TABLE [Assistants]");
    FillDocumentFolderList("Schedule", list);
    EXPECT_EQ(list.items, QStringList{"Schedule"});
    EXPECT_EQ(list.index, 0);
    // A single blank counts as no first entry, so nothing is left to select and the index becomes
    // -1.
    FillDocumentFolderList(" ", list);
    EXPECT_TRUE(list.items.isEmpty());
    EXPECT_EQ(list.index, -1);
    // The failed read is logged with its place; no folder is made for it.
    EXPECT_EQ(entries(), (QStringList{"Quorv.dat", "Schedule", "err.log"}));
    const QString log = quorvtest::ReadFile(dataPath("err.log"));
    EXPECT_TRUE(log.contains("CreateAssistantFolders")) << log.toStdString();
    EXPECT_TRUE(log.contains("Assistants")) << log.toStdString();
}
