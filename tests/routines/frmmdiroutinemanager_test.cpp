// The Routine Manager on a real data file, offscreen: its tabs, the command
// routing to the journal and worksheet tabs, its state file and closing.
#include "routinemanagerdb.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "documentcount.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "documents/doccommands.h"
#include "documents/docindex.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "platform/help.h"
#include "routines/routinesforms.h"
#include "shell/shellservices.h"
#include "support/rightclick.h"
#include "textclick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace modRoutines;

namespace {

// A worksheet and journal tab that records what reaches it.
struct Calls {
    // One line for each recorded call, the method name first and then the arguments worth
    // comparing, so a test can check calls and their order against a plain QStringList.
    QStringList log;
    // What SetChanged last stored and HasChanged gives back. A test can read or set it here
    // without going through the window.
    bool changed = false;
};

// Holds a reference to the fixture's Calls and no log of its own, so a test can go on reading the
// log after the tab has been handed over as a unique_ptr. Calls has to outlive the tab.
class RecordingWorksheet : public IWorksheetTab {
public:
    explicit RecordingWorksheet(Calls& c) : calls(c), grid(new QWidget) {}
    QWidget* Grid() override { return grid; }
    bool HasChanged() const override { return calls.changed; }
    void SetChanged(bool on) override { calls.changed = on; }
    // Answers true without a log line, so a command that asks for validity first does not disturb
    // the exact lists the tests compare.
    bool IsWorksheetValid() override { return true; }
    void ClearAttendants() override { calls.log << "ClearAttendants"; }
    void AddAttendant(const QString& a) override { calls.log << "AddAttendant " + a; }
    void ClearRoutines() override { calls.log << "ClearRoutines"; }
    void AddRoutine(const QString& r) override { calls.log << "AddRoutine " + r; }
    void NewWorksheet() override { calls.log << "NewWorksheet"; }
    void SaveWorksheet() override { calls.log << "SaveWorksheet"; }
    void SaveWorksheetAs() override { calls.log << "SaveWorksheetAs"; }
    void DeleteWorksheet() override { calls.log << "DeleteWorksheet"; }
    void ValidateCurrentWorksheet() override { calls.log << "ValidateCurrentWorksheet"; }
    void OpenWorksheetAsWebPage() override { calls.log << "OpenWorksheetAsWebPage"; }
    void OpenWorksheet() override { calls.log << "OpenWorksheet"; }
    // The third argument is left out of the log. The fixed page text stands for a built worksheet.
    QString BuildWorksheetHtml(const QString& t, const QString& a, const QString&) override {
        calls.log << "BuildWorksheetHtml " + t + " " + a;
        return "<html>ws</html>";
    }
    Calls& calls;
    QWidget* grid;
};

class RecordingJournal : public IJournalTab {
public:
    explicit RecordingJournal(Calls& c) : calls(c) {}
    // Logs assistant, start and end in that order, as in "FillJournalList All Assistants
    // 12/10/2026 12/10/2026". The list view is left untouched and the answer is 0, so no journal
    // rows appear while this tab is in use.
    int FillJournalList(QvLV3&, const QString& a, const QString& s, const QString& e) override {
        calls.log << "FillJournalList " + a + " " + s + " " + e;
        return 0;
    }
    // Both dates are dropped from the log line, so a test can compare it whole without knowing the
    // range the window opened with.
    void OpenJournalAsWebPage(const QString& a, const QString&, const QString&) override {
        calls.log << "OpenJournalAsWebPage " + a;
    }
    QString BuildRoutineJournalHtml(const QString& t, const QString&, const QString& a, const QString&,
                                    const QString&) override {
        calls.log << "BuildRoutineJournalHtml " + t + " " + a;
        return "<html>rj</html>";
    }
    void ShowJournalEntryDetails(QvLV3&) override { calls.log << "ShowJournalEntryDetails"; }
    void EditJournalEntry(QvLV3&) override { calls.log << "EditJournalEntry"; }
    void DeleteJournalEntry(QvLV3&) override { calls.log << "DeleteJournalEntry"; }
    Calls& calls;
};

class RoutineManagerTest : public RoutineManagerDb {
protected:
    void SetUp() override {
        RoutineManagerDb::SetUp();
        // The clock stands at 10:30 on 12/16/26, which is why the "Today" preset can be compared
        // with "12/16/2026" further down.
        SetClock("12/16/26", 10, 30, 0);
        AddRoutine("Bath", "Wash", "Morning|");
    }
    // Call this before Open(): the calls made while the window opens are then in the log too. The
    // factories keep this fixture's address, so they must not be run once the fixture is gone.
    void UseRecordingTabs() {
        WorksheetTabs() = [this](frmMDIRoutineManager&) { return std::make_unique<RecordingWorksheet>(calls); };
        JournalTabs() = [this](frmMDIRoutineManager&) { return std::make_unique<RecordingJournal>(calls); };
    }
    // Shared by both tabs, so worksheet and journal calls land in one list in the order they were
    // made.
    Calls calls;
};

} // namespace

TEST_F(RoutineManagerTest, OpensOnTheJournalTabWithoutSavedStateAndSwitchesTabs) {
    frmMDIRoutineManager* w = Open();
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_TRUE(w->qvcmd[0]->Value());
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-   Routine Journal (List of Login Sessions)");
    // Codes 0 to 5 choose a tab and higher ones are commands. The handler is called directly, so
    // no mouse or shown window is needed.
    w->qvcmd_click(3);
    EXPECT_EQ(w->ShownPane(), 3);
    // The tab buttons follow the shown pane: choosing pane 3 has to release the button of pane 0.
    EXPECT_FALSE(w->qvcmd[0]->Value());
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-   Preferred Routines for Each Attendant");
    EXPECT_EQ(w->property("HelpContextID").toInt(), 15003);
    w->qvcmd_click(999);  // no such command: nothing
    EXPECT_EQ(w->ShownPane(), 3);
    // The controls the main window's Routines menu focuses.
    for (const char* name : {"qvcbol(600)", "qvcmd(100)", "qvcbol(200)", "qvcbol(300)", "qvcbol(400)", "qvopt(500)"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(RoutineManagerTest, WorksheetAndJournalCommandsReachTheirTabs) {
    UseRecordingTabs();
    AddAssistant("Ann");
    frmMDIRoutineManager* w = Open();
    EXPECT_TRUE(calls.log.contains("AddAttendant Ann"));
    EXPECT_TRUE(calls.log.contains("AddRoutine Bath"));
    // Matched by its beginning because the line ends with the two dates of the opening range. One
    // fill or more is accepted here.
    EXPECT_TRUE(calls.log.filter("FillJournalList All Assistants").size() >= 1);
    // Drops what opening the window logged, so that the exact comparison below holds just the
    // calls the ten commands make.
    calls.log.clear();
    // Ten codes, ten expected lines in the same order. 400 to 405 go to the worksheet tab, 602 to
    // 604 and 600 to the journal tab. A command that called its tab twice, or called the other
    // tab, would break the comparison.
    for (int code : {400, 401, 402, 403, 404, 405, 602, 603, 604, 600})
        w->qvcmd_click(code);
    EXPECT_EQ(calls.log, QStringList({"NewWorksheet", "SaveWorksheet", "SaveWorksheetAs", "DeleteWorksheet",
                                      "ValidateCurrentWorksheet", "OpenWorksheetAsWebPage", "ShowJournalEntryDetails",
                                      "EditJournalEntry", "DeleteJournalEntry",
                                      "OpenJournalAsWebPage All Assistants"}));
}

// UseRecordingTabs is not called, so the window opens with whatever tabs the factories give by
// default. The same ten commands must run through without a recorder behind them.
TEST_F(RoutineManagerTest, TheStandInsDoNothing) {
    frmMDIRoutineManager* w = Open();
    EXPECT_FALSE(w->WorksheetTab().HasChanged());
    for (int code : {400, 401, 402, 403, 404, 405, 600, 602, 603, 604})
        w->qvcmd_click(code);
    EXPECT_EQ(w->qvlv[600]->ListItemsCount(), 0);
    ASSERT_NE(w->qvWrkSht, nullptr);
    // The worksheet grid has to sit in the frame of pane 4, or it would not come and go with its
    // tab.
    EXPECT_EQ(w->qvWrkSht->parentWidget(), w->fra[4]);
}

TEST_F(RoutineManagerTest, IsTheMastersModuleWindowOne) {
    // Comes before the window is asked for, since the shell's service is what has to hand back
    // this module's form.
    modRoutines::InstallForms();
    // The service returns a plain pointer; the unique_ptr takes it over and deletes the window at
    // the end of the test.
    std::unique_ptr<modShell::QvModuleWindow> m(modShell::Services().CreateModuleWindow(true, 1, nullptr));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), "frmMDIRoutineManager");
}

TEST_F(RoutineManagerTest, TheJournalDatesAreCheckedBeforeTheListIsRefilled) {
    UseRecordingTabs();
    frmMDIRoutineManager* w = Open();
    w->show();
    // A valid range, 12/1 to 12/10, is set up first. Log and boxes are cleared after it, so
    // whatever these two changes caused is not counted.
    w->qvdt[600]->setValue(vb::Variant(Day("12/1/26")));
    w->qvdt[601]->setValue(vb::Variant(Day("12/10/26")));
    calls.log.clear();
    msgBoxes.clear();
    // One day past the end date, the smallest step that makes the range invalid.
    w->qvdt[600]->setValue(vb::Variant(Day("12/11/26")));
    w->qvdt_KeyDown(600);
    ASSERT_GE(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid date selection.\r\n\r\nThe start date is after the end date."));
    // The refused start date is moved back to the end date: 12/11 becomes 12/10. That leaves the
    // equal pair the next step relies on.
    EXPECT_EQ(vb::TextOf(w->qvdt[600]->Value()), "12/10/2026");
    // Equal dates are accepted and refill the list for the chosen assistant.
    msgBoxes.clear();
    calls.log.clear();
    w->qvdt_KeyDown(601);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(calls.log, QStringList({"FillJournalList All Assistants 12/10/2026 12/10/2026"}));
    // A preset moves both dates before the list is refilled, whichever way.
    msgBoxes.clear();
    // The two presets move the range in opposite directions, first back from December 2026 and
    // then forward to the clock's day. Changing the dates one at a time could put the start after
    // the end on one of the two ways, which would raise the invalid date box.
    for (const char* preset : {"Last Year", "Today"}) {
        calls.log.clear();
        for (int i = 0; i < w->qvcbol[601]->ListCount(); ++i)
            if (w->qvcbol[601]->List(i) == preset)
                w->qvcbol[601]->setListIndex(i);
        // Two dates change but one refill is allowed, so the list must not be filled for the
        // half-changed range.
        EXPECT_EQ(calls.log.size(), 1) << preset;
    }
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(vb::TextOf(w->qvdt[600]->Value()), "12/16/2026");
}

TEST_F(RoutineManagerTest, TheDocumentTypeListsEveryMonthAndTheMonthKeepsTheType) {
    QDir().mkpath(dataFolder() + "/Routines");
    // The type and date go into the page's meta tags, which is where the listing can find them. An
    // ASSERT in a lambda leaves the lambda and not the test. The file is closed when f goes out of
    // scope, before the window reads the folder.
    const auto save = [this](const QString& name, const QString& type, const QString& date) {
        QFile f(dataFolder() + "/Routines/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<html><head>" + modFileIO::GetDocumentMetaTags(type, "All Assistants", date) +
                 "</head><body>x</body></html>")
                    .toUtf8());
    };
    // Two types over two months: "ml" in November and December, "cl" in December. Type alone
    // leaves 2 of the 3, type and November together leave 1, so the counts below tell the filters
    // apart.
    save("November list.htm", "ml", "11/5/2026 9:00:00 AM");
    save("December list.htm", "ml", "12/5/2026 9:00:00 AM");
    save("December category.htm", "cl", "12/5/2026 9:00:00 AM");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcmd_click(5);
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 3);
    w->qvdt[500]->setValue(vb::Variant(Day("12/1/26")));
    // Turns on the search by type and date. The month is set to December beforehand, yet choosing
    // a type next must still bring up November's list as well.
    w->qvopt[501]->setValue(true);
    int masterLists = -1;
    // Finds the entry by how its text begins, so anything after "Master List" does not matter. The
    // -1 stays if there is none, and the ASSERT below stops the test before a wrong row is chosen.
    for (int i = 0; i < w->qvcbol[500]->ListCount(); ++i)
        if (w->qvcbol[500]->List(i).startsWith("Master List"))
            masterLists = i;
    ASSERT_GE(masterLists, 0);
    w->qvcbol[500]->setListIndex(masterLists);
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 2);  // the type in every month
    w->qvdt[500]->setValue(vb::Variant(Day("11/1/26")));
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 1);  // the month keeps the type
    EXPECT_EQ(QvLV3::SubItem(w->qvlv[500]->ListItem(1), 0), "November list");

    // The index pages of the listed documents carry the tab's own titles.
    w->qvcmd_click(507);
    QFile index(dataFolder() + "/Routines/doc-index.htm");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(index.readAll());
    // The title says "Routines" and the heading "Routine". Both wordings are compared as they
    // stand, so neither can be built from the other.
    EXPECT_TRUE(page.contains("<title>Routines Documents Index</title>"));
    EXPECT_TRUE(page.contains("<h1>Routine Documents Index</h1>"));
    EXPECT_TRUE(page.contains("<body class=routinesindex>"));
    QFile frames(dataFolder() + "/Routines/default.htm");
    ASSERT_TRUE(frames.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(frames.readAll()).contains("<title>Routines Documents</title>"));
}

// The Documents tab's month typed as a person types it, the search by type and
// date chosen with the mouse: the documents listed are those of the month typed
// ("25" as 2025, a number in the month's part as that month). A month that is
// none is refused with the box put back and the list as it was.
TEST_F(RoutineManagerTest, TheDocumentMonthTypedIsTheMonthListed) {
    ASSERT_TRUE(quorvtest::WriteDocumentMonths(dataFolder() + "/Routines", "ml"));
    frmMDIRoutineManager* w = Open();
    // The helper gets the tab button, the option, the month picker and the list, and also
    // msgBoxes, because a refused month shows itself by a box.
    quorvtest::ExpectDocumentMonthsListed(w, w->qvcmd[5], w->qvopt[501]->InnerButton(), w->qvdt[500], w->qvlv[500],
                                          msgBoxes);
}

TEST_F(RoutineManagerTest, TheDocumentsTabSearchesForTextAndBrowsesTheWholeFolder) {
    QDir().mkpath(dataFolder() + "/Routines");
    // The documents share one type and one date, so the body text is all that can separate them in
    // a search.
    const auto save = [this](const QString& name, const QString& body) {
        ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/Routines/" + name,
                                         "<html><head>" +
                                             modFileIO::GetDocumentMetaTags("ml", "All Assistants", "12/5/2026 9:00:00 AM") +
                                             "</head><body>" + body + "</body></html>"));
    };
    save("Morning list.htm", "jasmine tea at eight");
    save("Evening list.htm", "warm milk");
    // In capitals, while the search below is typed in small letters: the search has to ignore case
    // to find this one.
    save("Weekend list.htm", "JASMINE tea on Sunday");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcmd_click(5);
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 3);

    // Option 502 is the search by text. It is chosen before the text is set, and command 501 then
    // runs the search.
    w->qvopt[502]->setValue(true);
    w->qvtxt[500]->setText("jasmine");
    w->qvcmd_click(501);
    QStringList found;
    // List items count from 1 while the columns of SubItem count from 0.
    for (int i = 1; i <= w->qvlv[500]->ListItemsCount(); ++i)
        found << QvLV3::SubItem(w->qvlv[500]->ListItem(i), 0);
    // Sorted so that the test depends on which documents are found and not on the order they are
    // listed in.
    found.sort();
    EXPECT_EQ(found, QStringList({"Morning list", "Weekend list"}));

    // Browsing the folder shows every document, then the search listing comes back.
    shellCalls.clear();
    w->qvcmd_click(503);
    ASSERT_EQ(shellCalls.size(), 1u);
    // The page may be named in the program or in its arguments, so both are searched as one
    // string.
    EXPECT_TRUE((shellCalls[0].program + shellCalls[0].arguments.join(' ')).contains("default.htm"));
    // "Evening list" must be in the index although the search had left it out, which shows that
    // the whole folder was taken and not the two rows listed.
    const QString index = quorvtest::ReadFile(dataFolder() + "/Routines/doc-index.htm");
    for (const char* name : {"Morning list", "Evening list", "Weekend list"})
        EXPECT_TRUE(index.contains(name)) << name;
    // Browsing the folder has to put the search back as it was: the option, the two rows and the
    // text typed.
    EXPECT_TRUE(w->qvopt[502]->Value());
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 2);
    EXPECT_EQ(w->qvtxt[500]->Text(), "jasmine");
}

// Both browse buttons, clicked, write the index and the frame page character
// for character as this tab lays them out: "<html><head>" straight after the
// DOCTYPE line, a line end after the index's style rules, rows numbered "1.",
// and a frame page whose head is its title and style rules alone, its body
// frame naming the first document by its file name.
TEST_F(RoutineManagerTest, BrowsePagesAreWrittenCharacterForCharacter) {
    const quorvtest::FixedClock clock; // the pages' creation time, compared below
    ASSERT_TRUE(quorvtest::WriteDocuments(dataFolder() + "/Routines", "ml", {"Alpha", "Beta"}));
    frmMDIRoutineManager* w = Open();
    w->show();
    QTest::mouseClick(w->qvcmd[5], Qt::LeftButton, {}, w->qvcmd[5]->rect().center());
    QvLV3* list = w->qvlv[500];
    ASSERT_EQ(list->ListItemsCount(), 2);
    const QString crlf = "\r\n", folder = dataFolder() + "/Routines/";
    const QString styles = modHTML::GetDocumentStyleSheet("routinesindex");
    // Style rules and meta tags come from the program's own functions, so a change to them does
    // not break the test. What is fixed here is the order of the parts and the line ends between
    // them.
    const QString index = modFileIO::GetHtmlDoctype() + "<html><head>" + modFileIO::GetHtmlMetaTags() + crlf +
                          "<title>Routines Documents Index</title>" + crlf + styles + crlf + "</head>" + crlf +
                          quorvtest::IndexPageBody(list, folder, "routinesindex", "Routine Documents Index", ".");
    // Unlike the index, this page has no line end between title, style rules and the closing head
    // tag. The body frame takes the key of list item 1, so the expected page follows the order the
    // list really has.
    const QString frames = modFileIO::GetHtmlDoctype() + "<html><head><title>Routines Documents</title>" + styles +
                           "</head>" + crlf + "<frameset cols='20%, 80%, *'>" + crlf +
                           "<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>" + crlf +
                           "<frame name=body id='body' frameborder=0 src='" + QvLV3::ItemKey(list->ListItem(1)) +
                           "'>" + crlf + "</frameset></html>";
    // Commands 507 and 503 are both checked against the same two pages. With no search narrowing
    // the list, the documents listed and the whole folder are the same set.
    quorvtest::ExpectBrowsePages({w->qvcmd[507], w->qvcmd[503]}, folder, index, frames);
}

// The count above the documents names the documents listed after every
// delete by the Delete key.
TEST_F(RoutineManagerTest, TheDocumentCountNamesTheDocumentsListedAfterADelete) {
    ASSERT_TRUE(quorvtest::WriteDocuments(dataFolder() + "/Routines", "ml", {"A", "B", "C", "D", "E"}));
    frmMDIRoutineManager* w = Open();
    w->show();
    QTest::mouseClick(w->qvcmd[5], Qt::LeftButton, {}, w->qvcmd[5]->rect().center());
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 5);
    quorvtest::ExpectTheDeleteKeyKeepsTheCount(w->qvlv[500], w->qvlbl[500], msgBoxes);
    // Two of the five files are gone from the disk as well as from the list. Counting every .htm
    // file also shows that deleting wrote no index page into the folder.
    EXPECT_EQ(QDir(dataFolder() + "/Routines").entryList({"*.htm"}).size(), 3);
}

TEST_F(RoutineManagerTest, EachTabsPageOpensAsItsFileAndIsSavedUnderTheChosenName) {
    AddCategory("Morning");
    AddAssistant("Ann");
    // The bars part the text into groups of four, time, routine, description and attendant, so
    // this is two entries: Bath at 8:00 and Departure at 9:00.
    AddPreferred("Ann", "8:00 AM|Bath|Wash|Ann|9:00 AM|Departure|Time to leave.|Ann|");
    QStringList proposals;
    std::deque<modFileIO::FilePathAnswer> answers;
    // Stands in for the file dialog: it notes the proposed name and gives the next queued answer.
    // The lambda refers to proposals and answers, which are locals of this test, so it must not
    // stay installed after they end. The earlier asker is kept for that reason.
    const modFileIO::FilePathAsker before = modFileIO::SetFilePathAsker([&](const modFileIO::FilePathRequest& r) {
        proposals << r.proposedName;
        // Given when no answer is queued, so a save that a test has not prepared for counts as
        // cancelled.
        modFileIO::FilePathAnswer a{"Cancel", {}, {}, false};
        if (!answers.empty())
            a = answers.front(), answers.pop_front();
        return a;
    });
    frmMDIRoutineManager* w = Open();
    w->show();
    // The category and the attendant are chosen before the cases run because their names become
    // part of the proposed names: "Morning Category List " and "Ann Preferred ".
    modUI::SelectListItemByText(*w->qvcbol[200], "Morning");
    modUI::SelectListItemByText(*w->qvcbol[300], "Ann");
    struct Case {
        int tab, open, save;
        QString file, proposed, saved;
    } cases[] = {{1, 103, 104, "MasterList.htm", "Master List ", "Saved list"},
                 {2, 207, 208, "CategoryList.htm", "Morning Category List ", "Saved category"},
                 {3, 301, 302, "DefaultsList.htm", "Ann Preferred ", "Saved preferred"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        w->qvcmd_click(c.tab);
        // Cleared after the tab switch, so the single call counted below belongs to the open
        // command.
        shellCalls.clear();
        w->qvcmd_click(c.open);
        const QString page = quorvtest::ReadFile(dataFolder() + "/Routines/" + c.file);
        EXPECT_TRUE(page.contains("Bath"));
        ASSERT_EQ(shellCalls.size(), 1u);
        EXPECT_TRUE((shellCalls[0].program + shellCalls[0].arguments.join(' ')).contains(c.file));

        // Cancel saves nothing; OK saves under the chosen name.
        proposals.clear();
        // The queue is empty here, so the asker answers Cancel. The name is proposed all the same,
        // but no file may appear.
        w->qvcmd_click(c.save);
        ASSERT_EQ(proposals.size(), 1);
        // The expected texts end in a space and are compared as beginnings, since the proposed
        // name may go on after them.
        EXPECT_TRUE(proposals[0].startsWith(c.proposed)) << proposals[0].toStdString();
        EXPECT_FALSE(QFile::exists(dataFolder() + "/Routines/" + c.saved + ".htm"));
        // One answer for one save. It is taken off the queue when used, so the next case starts
        // with Cancel again.
        answers.push_back({"OK", "Routines", c.saved, false});
        w->qvcmd_click(c.save);
        EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Routines/" + c.saved + ".htm").contains("Bath"));
    }
    // The documents tab lists the three saved pages, none of the opened ones.
    w->qvcmd_click(5);
    QStringList listed;
    for (int i = 1; i <= w->qvlv[500]->ListItemsCount(); ++i)
        listed << QvLV3::SubItem(w->qvlv[500]->ListItem(i), 0);
    listed.sort();
    // MasterList.htm, CategoryList.htm and DefaultsList.htm lie in the same folder by now, yet the
    // tab has to leave them out.
    EXPECT_EQ(listed, QStringList({"Saved category", "Saved list", "Saved preferred"}));
    modFileIO::SetFilePathAsker(before);
}

TEST_F(RoutineManagerTest, TheTabMenusStandThirtyTwipsOffThePointerAndTheOptionsSixty) {
    using modControls::PixelsToTwipsX;
    using modControls::PixelsToTwipsY;
    using modControls::TwipsToPixelsX;
    using modControls::TwipsToPixelsY;
    frmMDIRoutineManager* w = Open();
    w->show();
    // The control's Left and Top in the window (its frames' added), plus the
    // pointer, plus the offset, in twips.
    const auto at = [w](QWidget* control, float x, float y, int offset) {
        const QPoint origin = control->mapTo(w, QPoint(0, 0));
        return w->mapToGlobal(QPoint(TwipsToPixelsX(PixelsToTwipsX(origin.x()) + x + offset),
                                     TwipsToPixelsY(PixelsToTwipsY(origin.y()) + y + offset)));
    };
    // Emits the control's own signal, with the pointer in twips, so the test sets exactly the
    // position the handler receives. Button 2 is the right one, 1 the left.
    const auto release = [](QvControl* control, int16_t button, float x, float y) {
        int16_t shift = 0;
        emit control->MouseUp(button, shift, x, y);
    };
    struct Case {
        int tab;
        QvControl* control;
        const char* menu;
        int offset;
    };
    const Case cases[] = {
        {0, w->qvdt[600], "mnuJournalList", 30},   // the journal dates, in a frame inside the tab's frame
        {0, w->qvdt[601], "mnuJournalList", 30},
        {0, w->qvlv[600], "mnuJournalList", 30},
        {0, w->qvcmd[602], "mnuJournalList", 30},
        {1, w->qvlst[100], "mnuMasterList", 30},
        {1, w->qvlbl[100], "mnuMasterList", 30},
        {2, w->qvlst[200], "mnuCategoryList", 30},
        {5, w->qvdt[500], "mnuDocuments", 30},      // the month picker
        {5, w->qvlv[500], "mnuDocuments", 30},
        {5, w->qvlst[500], "mnuDocuments", 30},      // the folders
        {5, w->qvopt[501], "mnuDocuments", 60},      // the options keep 60
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.menu;
        const std::string name = c.control->objectName().toStdString();
        // Brings up the control's pane first, so that its place in the window is that of a
        // laid-out, shown tab.
        w->qvcmd_click(c.tab);
        popups.calls.clear();
        release(c.control, 2, 45, 15);
        release(c.control, 1, 45, 15);  // only the right button
        // Two releases, one menu: the right button's counts and the left button's must add
        // nothing.
        ASSERT_EQ(popups.calls.size(), 1u) << name;
        EXPECT_EQ(popups.calls[0].name, c.menu) << name;
        EXPECT_EQ(popups.calls[0].pos, at(c.control, 45, 15, c.offset)) << name;
        EXPECT_TRUE(popups.calls[0].items.contains("What's This?")) << name;
    }

    // A frame: the pointer in the frame plus 30; no What's This.
    w->qvcmd_click(1);
    popups.calls.clear();
    // A real click gives its point in pixels, not twips, so the expected position converts 20 and
    // 12 before adding the 30.
    QTest::mouseClick(w->fra[1], Qt::RightButton, {}, QPoint(20, 12));
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].name, "mnuMasterList");
    EXPECT_EQ(popups.calls[0].pos,
              w->mapToGlobal(QPoint(TwipsToPixelsX(PixelsToTwipsX(w->fra[1]->mapTo(w, QPoint(0, 0)).x()) +
                                                   PixelsToTwipsX(20) + 30),
                                    TwipsToPixelsY(PixelsToTwipsY(w->fra[1]->mapTo(w, QPoint(0, 0)).y()) +
                                                   PixelsToTwipsY(12) + 30))));
    // A frame has no help text of its own to offer here, so its menu must come without that entry,
    // unlike the controls above.
    EXPECT_FALSE(popups.calls[0].items.contains("What's This?"));
}

// A real right-button press and release on a tab's list, label or picker pops the
// tab's own menu, with What's This for that control, and no other menu.
TEST_F(RoutineManagerTest, ARealRightClickPopsOnlyTheTabsMenu) {
    frmMDIRoutineManager* w = Open();
    w->show();
    // Lets the show take effect before real mouse events are sent, and the same is done after each
    // tab switch below. A control that is not yet laid out would be clicked in the wrong place.
    QApplication::processEvents();
    struct Case {
        int tab;
        QWidget* control;
        const char* menu;
    };
    const Case cases[] = {
        {0, w->qvlv[600], "mnuJournalList"},  {0, w->qvdt[600], "mnuJournalList"},
        {0, w->qvdt[601], "mnuJournalList"},  {0, w->qvlbl[602], "mnuJournalList"},
        {1, w->qvlst[100], "mnuMasterList"},  {1, w->qvlbl[100], "mnuMasterList"},
        {2, w->qvlst[200], "mnuCategoryList"}, {5, w->qvlv[500], "mnuDocuments"},
        {5, w->qvlst[500], "mnuDocuments"},   {5, w->qvdt[500], "mnuDocuments"},
        {5, w->qvopt[501], "mnuDocuments"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.control) << c.menu;
        SCOPED_TRACE(c.control->objectName().toStdString());
        w->qvcmd_click(c.tab);
        QApplication::processEvents();
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, c.control);
        // Empty unless the click gave the one window menu that is wanted. The test stops here
        // then, because the lines below read the menu.
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->name, c.menu);
        EXPECT_TRUE(menu->items.contains("What's This?"));
        // The menu entry has to know which control was clicked, since one menu serves several
        // controls of a tab.
        EXPECT_EQ(w->WhatsThisTarget.data(), c.control);
    }
}

// Where a right click pops the tab's menu, from the release: 30 twips right and
// down on a list, label, picker or button, 60 on an option.
TEST_F(RoutineManagerTest, TabMenusPopAtTheirOffsetFromTheRelease) {
    frmMDIRoutineManager* w = Open();
    w->show();
    QApplication::processEvents();
    // The documents' month picker takes part in the search by type and date.
    const auto show = [w](const quorvtest::MenuOffsetCase& c) {
        w->qvcmd_click(c.pane);
        if (c.pane == 5)
            w->qvopt[501]->setValue(true);
    };
    quorvtest::ExpectMenuOffsets(popups, show,
                                 {{0, w->qvlv[600], 30},  {0, w->qvdt[600], 30},  {0, w->qvdt[601], 30},
                                  {0, w->qvlbl[602], 30}, {1, w->qvlst[100], 30}, {1, w->qvlbl[100], 30},
                                  {2, w->qvlst[200], 30}, {4, w->qvcmd[400], 30}, {5, w->qvlv[500], 30},
                                  {5, w->qvlst[500], 30}, {5, w->qvdt[500], 30},  {5, w->qvopt[501], 60}});
}

TEST_F(RoutineManagerTest, TheWorksheetAndJournalControlsAnswerWhatsThisWithTheirOwnTexts) {
    frmMDIRoutineManager* w = Open();
    // A label shares the id of the control it describes: qvlbl(401) and qvcbol(400) both have
    // 11007, and the frame fra(601) goes with qvcbol(601) under 11045.
    const std::vector<std::pair<const char*, long>> controls = {
        {"qvlbl(401)", 11007}, {"qvcbol(400)", 11007}, {"qvcmd(400)", 11008}, {"qvcmd(401)", 11009},
        {"qvcmd(402)", 11010}, {"qvcmd(403)", 11011},  {"qvcmd(404)", 11012}, {"qvcmd(405)", 11013},
        {"qvcmd(406)", 11014}, {"fra(4)", 11015},      {"qvlbl(600)", 11044}, {"qvcbol(600)", 11044},
        {"fra(601)", 11045},   {"qvcbol(601)", 11045}, {"qvdt(600)", 11046},  {"qvlbl(601)", 11046},
        {"qvdt(601)", 11047},  {"qvcmd(602)", 11048},  {"qvcmd(603)", 11049}, {"qvcmd(604)", 11050},
        {"qvcmd(600)", 11051}, {"qvcmd(601)", 11052},  {"qvlv(600)", 11053},  {"qvlbl(602)", 11053},
    };
    for (const auto& [name, id] : controls) {
        // Found by object name, index in parentheses included, so a control that is renamed or
        // left out fails here by its name.
        const QWidget* control = w->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(modShell::QvManagerWindow::HelpIdOf(control), id) << name;
        // An id alone is not enough: without a text behind it, What's This would have nothing to
        // show.
        EXPECT_FALSE(vb::WhatsThisText(id).isEmpty()) << id;
    }
    // Compared letter for letter with the help text, its spelling included.
    EXPECT_TRUE(vb::WhatsThisText(11015).startsWith("This is the needs assesment worksheet."));
    EXPECT_TRUE(vb::WhatsThisText(11053).startsWith("This is the routine journal."));
}

// The documents tab searches for any character but the bar, typed or pasted,
// and shows its own boxes.
TEST_F(RoutineManagerTest, TheDocumentsTabSearchesForAnApostropheAndShowsItsOwnBoxes) {
    QDir().mkpath(dataFolder() + "/Routines");
    const auto save = [this](const QString& name, const QString& body) {
        QFile f(dataFolder() + "/Routines/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<html><head>" + modFileIO::GetDocumentMetaTags("ml", "All Assistants", "12/5/2026 9:00:00 AM") +
                 "</head><body>" + body + "</body></html>")
                    .toUtf8());
    };
    // The two pages differ in the apostrophe and the capital B. A search that dropped the
    // apostrophe and ignored case would find both, so one hit shows that it was kept.
    save("Kit.htm", "<p>Call O'Brien first</p>");
    save("Other.htm", "<p>Call Obrien later</p>");
    const QString crlf = "\r\n";
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcmd_click(5);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 2);
    w->qvopt[502]->setValue(true);

    // The search box is still empty, so the search is refused with a box and the two documents
    // stay listed.
    w->qvcmd_click(501);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid search string." + crlf + crlf + "Type a search string and try again.  " + crlf + crlf);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 2);

    // Typed: the apostrophe stays, the bar is refused; Enter searches.
    QTest::keyClicks(w->qvtxt[500]->InnerBox(), "O'Br|ien");
    EXPECT_EQ(w->qvtxt[500]->Text(), "O'Brien");
    QTest::keyClick(w->qvtxt[500]->InnerBox(), Qt::Key_Return);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    EXPECT_EQ(QvLV3::ItemKey(w->qvlv[500]->ListItem(1)), "Kit.htm");
    ASSERT_TRUE(w->DocumentSearchParams);
    // The search is kept with the text as typed, the apostrophe neither doubled nor removed.
    EXPECT_EQ(w->DocumentSearchParams->findText, "O'Brien");

    // Pasted, the same.
    w->qvtxt[500]->setText(QString());
    // A piece from the middle of "Call O'Brien", with a space in it. It shows that the search
    // matches any part of the text and not whole words.
    QApplication::clipboard()->setText("l O'B");
    w->qvtxt[500]->InnerBox()->paste();
    EXPECT_EQ(w->qvtxt[500]->Text(), "l O'B");
    w->qvcmd_click(501);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    EXPECT_EQ(QvLV3::ItemKey(w->qvlv[500]->ListItem(1)), "Kit.htm");

    // Nothing listed to browse, then no folder chosen.
    msgBoxes.clear();
    w->qvtxt[500]->setText("nowhere");
    w->qvcmd_click(501);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 0);
    // The list is empty because of the search, although the folder still holds two files, and
    // browsing is refused with the first of the two boxes.
    w->qvcmd_click(507);
    // Brings both documents back, so that the second refusal cannot come from an empty list.
    w->qvcmd_click(502);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 2);
    w->qvlst[500]->setListIndex(-1);
    // Taking the folder choice away leaves the list filled. The missing folder is then the one
    // reason left for the second box.
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 2);
    w->qvcmd_click(507);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to navigate list." + crlf + crlf + "You do not have any files to navigate.   " +
                                      crlf + crlf + "To navigate your folder, add documents" + crlf + "and try again." +
                                      crlf + crlf);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbInformation);
    EXPECT_EQ(msgBoxes[1].prompt, "Unable to navigate list." + crlf + crlf + "Invalid folder selection.  Select a folder   " +
                                      crlf + "and try again." + crlf + crlf + "To navigate your folder, add documents" +
                                      crlf + "and try again." + crlf + crlf);
    EXPECT_EQ(msgBoxes[1].buttons, vb::vbExclamation);
    // Neither refusal may leave an index page behind.
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Routines/doc-index.htm"));
}
