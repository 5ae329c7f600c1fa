// A module window's document list filled by the document search, on real
// documents in a temporary data folder and real controls offscreen.
#include "testsupport.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/datastore.h"
#include "core/remotesync.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/ui/docsearchui.h"
#include "platform/dao/dao.h"
#include "shell/modulewindow.h"
#include "shell/shellservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

using namespace modFileIO;

namespace {

// A Master module window with a documents tab on the "Routines" folder.
class DocsWindow : public modShell::QvModuleWindow,
                   public modShell::IDocumentSearchWindow,
                   public modShell::IFileButtonStateWindow {
public:
    // The base class is constructed before the members, so "this" can already serve as the
    // controls' parent. As Qt children they are deleted with the window; the raw pointers below
    // own nothing.
    DocsWindow() : QvModuleWindow("frmMDIRoutineManager", 1), list(new QvLV3(this)), count(new QvLabel3(this)) {
        modUI::SetDocumentListHeadings(*list);
    }
    // Passes no search terms: the repeat takes them from the window's own DocumentSearchParams,
    // which a remembered search has filled.
    void DoPreviousDocumentSearch() override { RepeatDocumentSearch(this, *list, "Routines", count); }
    // Counts the calls instead of touching buttons, so the tests can see how often a search
    // reports back to its window.
    void UpdateFileButtonState() override { ++buttonUpdates; }

    void search(const QString& folder, const QString& type, const QString& month, const QString& text,
                bool remember = true) {
        // An empty folder means the base folder "Routines"; a name such as "Alpha Inbox" means
        // that folder under "Employee Documents". With remember false, the window's stored search
        // and its count label stay as they are.
        SearchDocuments(this, *list, "Routines", folder, type, month, text, count, remember);
    }
    // The rows as "name|desc|date|key".
    QStringList rows() const {
        QStringList out;
        // ListItem counts from 1, so the loop runs up to and including the count.
        for (int i = 1; i <= list->ListItemsCount(); ++i) {
            const QTreeWidgetItem* item = list->ListItem(i);
            out << item->text(0) + "|" + QvLV3::SubItem(item, 1) + "|" + QvLV3::SubItem(item, 2) + "|" +
                       QvLV3::ItemKey(item);
        }
        return out;
    }
    QStringList names() const {
        QStringList out;
        for (int i = 1; i <= list->ListItemsCount(); ++i)
            out << list->ListItem(i)->text(0);
        return out;
    }

    QvLV3* list;
    QvLabel3* count;
    int buttonUpdates = 0;
};

class DocSearchWindow : public quorvtest::Fixture {
protected:
    QString dataPath(const QString& relative) const { return dataFolder() + "/" + relative; }
    // Type and date go into the page's tags, and the search reads them from there. A test can thus
    // give a file any date, whatever the file system says.
    void doc(const QString& relative, const QString& type, const QString& date, const QString& body = "<p>x</p>") {
        QString page = GetHtmlDoctype() + "<html><head>" + GetDocumentMetaTags(type, "Alpha", date) + "</head><body>" +
                       body + "</body></html>";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dataPath(relative)).path()));
        ASSERT_TRUE(WriteTextFile(page, dataPath(relative)));
    }
};

TEST_F(DocSearchWindow, ARememberedSearchSortsByDateCountsSelectsAndKeepsTheSearch) {
    // Written out of date order on purpose: if the sort were missing, the expected January,
    // February, March would not be certain.
    doc("Routines/March.htm", "ml", "3/1/2024");
    doc("Routines/January.htm", "cl", "1/5/2024");
    doc("Routines/February.htm", "dl", "2/9/2024");
    // Has the same type and date as February, so neither of those can be what keeps it out of the
    // list; its name is.
    doc("Routines/DefaultsList.htm", "dl", "2/9/2024"); // the generated copy, never listed
    DocsWindow w;

    w.search("", "All Types", "", "");
    EXPECT_EQ(w.rows(), QStringList({"January|Category List|1/5/2024|January.htm",
                                     "February|Preferred Schedule|2/9/2024|February.htm",
                                     "March|Master List|3/1/2024|March.htm"}));
    EXPECT_EQ(w.list->ListIndex(), 1);
    EXPECT_EQ(w.count->Caption(), "3 Doc&uments:");
    EXPECT_EQ(w.DocumentSearchParams, (DocumentSearch{"", "All Types", "", ""}));
    EXPECT_EQ(w.buttonUpdates, 1);

    // One hit: counted and selected; no hit: nothing selected.
    w.search("", "Master Lists", "", "");
    // The filter is the plural "Master Lists", while the row's type column reads "Master List".
    EXPECT_EQ(w.names(), QStringList{"March"});
    EXPECT_EQ(w.list->ListIndex(), 1);
    EXPECT_EQ(w.count->Caption(), "1 Doc&uments:");
    w.search("", "", "", "no such words");
    EXPECT_TRUE(w.names().isEmpty());
    EXPECT_EQ(w.list->ListIndex(), -1);
    EXPECT_EQ(w.count->Caption(), "0 Doc&uments:");
    // The terms are kept exactly as passed: an empty type stays empty and isn't turned into "All
    // Types".
    EXPECT_EQ(w.DocumentSearchParams, (DocumentSearch{"", "", "", "no such words"}));
    EXPECT_EQ(w.buttonUpdates, 3);

    // Without remember: file-system order, the last row selected, label and search untouched.
    w.search("", "", "", "", false);
    EXPECT_EQ(w.list->ListItemsCount(), 3);
    // Row 3 of 3 is selected, where a remembered search selects row 1. The order isn't compared,
    // since the file system decides it.
    EXPECT_EQ(w.list->ListIndex(), 3);
    EXPECT_EQ(w.count->Caption(), "0 Doc&uments:");
    EXPECT_EQ(w.DocumentSearchParams, (DocumentSearch{"", "", "", "no such words"}));
    // The window is told about its buttons even when the search isn't remembered: three calls
    // before, four now.
    EXPECT_EQ(w.buttonUpdates, 4);
}

TEST_F(DocSearchWindow, AssistantFolderTypeAndMonthSearch) {
    doc("Employee Documents/Alpha Inbox/Stub March.htm", "pc", "3/15/2024");
    doc("Employee Documents/Alpha Inbox/Stub April.htm", "pc", "4/15/2024");
    doc("Employee Documents/Alpha Inbox/Card.htm", "ec", "3/20/2024");
    // Matches the type and month of the first search but lies in "Routines", so it must stay out
    // when a folder is named.
    doc("Routines/Stub elsewhere.htm", "pc", "3/15/2024");
    DocsWindow w;

    // Just the month of the date counts. 3/31 here and 3/1 in the next search both find the stub
    // of 3/15, while the one of 4/15 is left out.
    w.search("Alpha Inbox", "Check Stubs", "3/31/2024", "");
    EXPECT_EQ(w.rows(), QStringList{"Stub March|Check Stub|3/15/2024|Stub March.htm"});
    w.search("Alpha Inbox", "All Types", "3/1/2024", "");
    EXPECT_EQ(w.names(), QStringList({"Stub March", "Card"}));
    EXPECT_EQ(w.DocumentSearchParams, (DocumentSearch{"Alpha Inbox", "All Types", "3/1/2024", ""}));
    // A folder that is gone lists nothing.
    w.search("Beta Inbox", "", "", "");
    EXPECT_EQ(w.count->Caption(), "0 Doc&uments:");
}

TEST_F(DocSearchWindow, RepeatingFindsTextsWithApostrophesAndBarsAndFollowsTheFolder) {
    doc("Routines/Rent.htm", "ml", "1/5/2024", "<p>Paid O'Brien | rent</p>");
    doc("Routines/Other.htm", "ml", "1/6/2024", "<p>Paid Smith</p>");
    DocsWindow w;

    // The page holds an apostrophe and a bar, and each text uses one or both. The third differs in
    // case from the page and must still match.
    for (const QString text : {"O'Brien", "| rent", "o'brien | RENT"}) {
        SCOPED_TRACE(text.toStdString());
        w.search("", "", "", text);
        EXPECT_EQ(w.names(), QStringList{"Rent"});
        // Empties the list first, so that the names checked next can come from nothing but the
        // repeat.
        w.list->Reset();
        w.DoPreviousDocumentSearch();
        EXPECT_EQ(w.names(), QStringList{"Rent"});
        EXPECT_EQ(w.DocumentSearchParams->findText, text);
    }

    // The repeat reads the folder again: a new match appears, a deleted one goes.
    doc("Routines/Later.htm", "ml", "2/1/2024", "<p>O'Brien | rent again</p>");
    // The search still in force is the last one of the loop, "o'brien | RENT". Later.htm contains
    // it and Rent.htm is gone, so the repeat must swap one name for the other.
    ASSERT_TRUE(QFile::remove(dataPath("Routines/Rent.htm")));
    w.DoPreviousDocumentSearch();
    EXPECT_EQ(w.names(), QStringList{"Later"});
    EXPECT_EQ(w.count->Caption(), "1 Doc&uments:");

    // Kept in a state file and brought back into a new window.
    const QString line = modUI::MakeStateLine({"1", DocumentSearchToText(*w.DocumentSearchParams), "x"});
    DocsWindow restored;
    // The search text itself contains a bar, and the line is split at bars. Field 1 is the whole
    // search only if no raw bar is left inside it, which the two comparisons below prove.
    restored.DocumentSearchParams = DocumentSearchFromText(line.split('|')[1]);
    restored.DoPreviousDocumentSearch();
    EXPECT_EQ(restored.names(), QStringList{"Later"});
    EXPECT_EQ(restored.DocumentSearchParams, w.DocumentSearchParams);
}

TEST_F(DocSearchWindow, ANewWindowRepeatsEverythingAndAnEmptiedOneNothing) {
    doc("Routines/One.htm", "ml", "1/5/2024");
    DocsWindow fresh;
    // A new window starts with a search in place, so its first repeat lists the whole folder.
    ASSERT_TRUE(fresh.DocumentSearchParams.has_value());
    EXPECT_TRUE(CallDoPreviousDocumentSearch(&fresh));
    EXPECT_EQ(fresh.names(), QStringList{"One"});
    EXPECT_EQ(fresh.buttonUpdates, 1);

    // An empty optional means there is nothing to repeat. Two.htm is written next so that a repeat
    // that did run would show up as a second name and a second button update.
    fresh.DocumentSearchParams.reset();
    doc("Routines/Two.htm", "ml", "1/6/2024");
    fresh.DoPreviousDocumentSearch();
    EXPECT_EQ(fresh.names(), QStringList{"One"});
    EXPECT_EQ(fresh.buttonUpdates, 1);
}

TEST_F(DocSearchWindow, AWindowWithoutTheMembersIsStillListedAndSkipped) {
    doc("Routines/One.htm", "ml", "1/5/2024");
    QWidget plain;
    QvLV3 list(&plain);
    QvLabel3 label(&plain);
    // A plain widget has nowhere to keep the search and no button state to update. List and label
    // are passed in directly, so they are filled all the same.
    SearchDocuments(&plain, list, "Routines", "", "", "", "", &label, true);
    EXPECT_EQ(list.ListItemsCount(), 1);
    EXPECT_EQ(label.Caption(), "1 Doc&uments:");
    EXPECT_FALSE(CallDoPreviousDocumentSearch(&plain));
    EXPECT_FALSE(CallDoPreviousDocumentSearch(nullptr));

    // Held by a unique_ptr so the window can be destroyed in mid-test. The callback is made while
    // the window lives and called after it is gone, so it must notice that by itself.
    auto gone = std::make_unique<DocsWindow>();
    const auto repeat = PreviousDocumentSearchOf(gone.get());
    gone.reset();
    repeat(); // the window is gone: nothing happens
}

TEST_F(DocSearchWindow, SavingACopyRepeatsTheWindowsSearch) {
    doc("Routines/Old.htm", "ml", "1/5/2024");
    DocsWindow w;
    w.search("", "Master Lists", "", "");
    // Answers the file name question directly, with no dialog: OK, folder, name, and no copy.
    SetFilePathAsker([](const FilePathRequest&) { return FilePathAnswer{"OK", "Routines", "New list", false}; });
    QString page = GetDocumentMetaTags("ml", "All Assistants", "2/1/2024") + "<p>list</p>";
    // No list is passed, so the save can't add a row. "New list" can appear only through the
    // repeat, and it also has to meet the remembered "Master Lists" filter, which its "ml" tag
    // does.
    SaveDocumentAsPrompt("Master List", "Routines", page, nullptr, true, PreviousDocumentSearchOf(&w));
    // This fixture's teardown doesn't reset the asker, so the test has to do it.
    SetFilePathAsker({});
    EXPECT_EQ(w.names(), QStringList({"Old", "New list"}));
    EXPECT_EQ(w.count->Caption(), "2 Doc&uments:");
}

// The remote update from a window's File menu refreshes that window's list.
class RemoteUpdateRepeatsSearch : public DocSearchWindow {
protected:
    void SetUp() override {
        DocSearchWindow::SetUp();
        remote = scratchPath("remote");
        ASSERT_TRUE(QDir().mkpath(remote + "/My Inbox"));
        const QString templ = programFolder() + "/usrtempl.dll";
        // Both databases start as copies of one template, so the local and the remote side have
        // the same tables.
        ASSERT_TRUE(QFile::copy(templ, dataFolder() + "/Quorv.dat"));
        ASSERT_TRUE(QFile::copy(templ, remote + "/Quorv.dat"));
        auto local = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        // The remote folder is entered and the database closed again before OpenDataStore, so the
        // store finds the record when it opens.
        local->Execute("INSERT INTO Master (name, Login, remote_path) VALUES (?, ?, ?)", {"Boss", "boss", remote});
        local->Close();
        ASSERT_TRUE(modMain::OpenDataStore());
        // Drops whatever the set-up reported, so the test's count of one message is about the
        // update alone.
        msgBoxes.clear();
    }
    void TearDown() override {
        // The store is closed before the base teardown, while the data folder it works on still
        // belongs to the test.
        modMain::CloseDataStore();
        modShell::ResetServices();
        DocSearchWindow::TearDown();
    }
    QString remote;
};

TEST_F(RemoteUpdateRepeatsSearch, TheWindowsListShowsTheFolderAfterThePush) {
    doc("Routines/One.htm", "ml", "1/5/2024");
    DocsWindow w;
    w.search("", "", "", "");
    // Written after the search, so the list doesn't show it until something repeats that search.
    // The update is given the window for this purpose.
    doc("Routines/Two.htm", "ml", "1/6/2024");
    modShell::ResetServices();
    modShell::Services().UpdateRemoteWorkstation(false, &w);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Update of remote workstation completed.");
    EXPECT_EQ(w.names(), QStringList({"One", "Two"}));
}

} // namespace
