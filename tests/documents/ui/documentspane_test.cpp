// The documents pane on real documents in a temporary data folder, with the
// real controls offscreen.
#include "documents/ui/documentspane.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "platform/variant.h"
#include "shell/modulewindow.h"
#include "testsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QFileInfo>
#include <QTreeWidgetItem>
#include <QUrl>

using namespace modFileIO;

namespace {

// A bare widget in place of a module window. The pane reports to its window through the two
// interfaces, and the overrides hand those calls straight back to the pane.
class PaneWindow : public QWidget, public modShell::IDocumentSearchWindow, public modShell::IFileButtonStateWindow {
public:
    // The flags are the two points on which windows differ: whether a month change puts the type
    // back to the first entry, and whether choosing a type lists all months instead of the shown
    // one.
    explicit PaneWindow(bool monthResetsType, bool typeWithoutMonth = false) {
        DocumentsPaneControls c;
        c.all = new QvOpt3(this);
        c.byType = new QvOpt3(this);
        c.byText = new QvOpt3(this);
        c.month = new QvDT3(this);
        c.type = new QvCboList3(this);
        c.findText = new QvText3(this);
        c.search = new QvCmd3(this);
        c.clear = new QvCmd3(this);
        c.folders = new QvList3(this);
        c.countLabel = new QvLabel3(this);
        c.list = new QvLV3(this);
        // Loops over the addresses of the six button fields, so each field itself receives its new
        // button. A loop over the pointers' values would leave the fields unset.
        for (QvCmd3** b : {&c.open, &c.remove, &c.edit, &c.renameSend, &c.browseList, &c.browseFolder})
            *b = new QvCmd3(this);
        c.list->setGeometry(0, 0, 300, 200);
        pane = new QvDocumentsPane(this, c, {"Schedule", {"Schedule Documents Index", "scheduleindex"}, monthResetsType,
                                                   typeWithoutMonth});
        // Runs after the pointer is assigned. If loading calls back into the window, the overrides
        // go through pane and need it to be set.
        pane->Load();
    }
    void DoPreviousDocumentSearch() override { pane->DoPreviousDocumentSearch(); }
    void UpdateFileButtonState() override { pane->UpdateFileButtonState(); }
    const DocumentsPaneControls& c() const { return pane->Controls(); }
    QStringList names() const {
        QStringList out;
        for (int i = 1; i <= c().list->ListItemsCount(); ++i)
            out << c().list->ListItem(i)->text(0);
        return out;
    }
    QvDocumentsPane* pane;
};

class DocumentsPaneTest : public quorvtest::Fixture {
protected:
    void doc(const QString& relative, const QString& type, const QString& date, const QString& body = "<p>x</p>") {
        const QString path = dataFolder() + "/" + relative;
        QString page = GetHtmlDoctype() + "<html><head>" + GetDocumentMetaTags(type, "Alpha", date) + "</head><body>" +
                       body + "</body></html>";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(WriteTextFile(page, path));
    }
    void SetUp() override {
        Fixture::SetUp();
        // June here and Note in Ann's folder both contain "bathes", so one text search has exactly
        // one hit in each folder. The dates put May first, then June, then Report.
        doc("Schedule/June.htm", "ms", "6/1/2026", "<p>Ann bathes</p>");
        doc("Schedule/Report.htm", "sr", "6/20/2026");
        doc("Schedule/May.htm", "ms", "5/1/2026");
        doc("Employee Documents/Ann/Note.htm", "ms", "6/2/2026", "<p>Ann bathes too</p>");
    }
};

} // namespace

TEST_F(DocumentsPaneTest, ModesListAndEnableTheirControls) {
    PaneWindow w(true);
    EXPECT_EQ(w.pane->CurrentMode(), QvDocumentsPane::All);
    EXPECT_FALSE(w.c().month->isEnabled());
    EXPECT_FALSE(w.c().search->isEnabled());
    // The listing comes from the option's click; the checks before it show just the state the pane
    // starts in.
    w.pane->OptionClick(QvDocumentsPane::All);
    EXPECT_EQ(w.names(), QStringList({"May", "June", "Report"}));
    EXPECT_EQ(w.c().countLabel->Caption(), "3 Doc&uments:");
    EXPECT_TRUE(w.c().open->isEnabled());

    // Type and month: the type's Click lists; a heading lists nothing.
    w.pane->SetMode(QvDocumentsPane::ByType);
    EXPECT_TRUE(w.c().type->isEnabled());
    EXPECT_FALSE(w.c().findText->isEnabled());
    w.c().month->setValue(vb::Variant(vb::DateSerial(2026, 6, 1)));
    // Looks up the entry by its shown text, so the test doesn't depend on its position. A missing
    // entry gives -1, which the assertion below catches.
    const int monthly = [&] {
        for (int i = 0; i < w.c().type->ListCount(); ++i)
            if (w.c().type->List(i) == "Monthly Schedules")
                return i;
        return -1;
    }();
    // Greater than 0, not merely found, because the entry one above is selected later and must
    // exist.
    ASSERT_GT(monthly, 0);
    w.c().type->setListIndex(monthly);
    EXPECT_EQ(w.names(), QStringList({"June"}));
    w.c().type->setListIndex(monthly - 1); // the group heading above it
    // Choosing the heading starts no search: the June row from the previous choice is still there.
    EXPECT_EQ(w.names(), QStringList({"June"}));

    // Text: nothing listed until searched; an empty text is refused while shown.
    w.pane->SetMode(QvDocumentsPane::ByText);
    EXPECT_TRUE(w.c().search->isEnabled());
    // Changing the mode doesn't clear the list. These rows are still those of the type search.
    EXPECT_EQ(w.names(), QStringList({"June"}));
    // The notice about an empty text appears only while the window is visible, so it has to be
    // shown before searching. The answer is queued first, as the message comes up inside Search.
    w.show();
    msgBoxes.answer(1);
    w.pane->Search();
    EXPECT_TRUE(msgBoxes.shown("Invalid search string."));
    w.c().findText->setText("bathes");
    w.pane->Search();
    EXPECT_EQ(w.names(), QStringList({"June"}));
    // Month and type are stored empty although both pickers still hold a choice from the mode
    // before: a text search uses the text alone.
    EXPECT_EQ(w.DocumentSearchParams, (DocumentSearch{"", "", "", "bathes"}));

    // Another folder repeats the text search there.
    w.c().folders->setListIndex(1);
    EXPECT_EQ(w.names(), QStringList({"Note"}));
    EXPECT_EQ(w.DocumentSearchParams->folder, "Ann");
    // Esc in the search text clears the search; the window does not take the key.
    EXPECT_TRUE(w.c().findText->property(modShell::kOwnsEscapeProperty).toBool());
    // The key goes to the inner line edit, the part that receives typing. The property checked
    // above tells the window to leave Esc to this control.
    QTest::keyClick(w.c().findText->InnerBox(), Qt::Key_Escape);
    EXPECT_EQ(w.c().findText->Text(), "");
    // Clearing the text leaves the rows alone and starts no new search.
    EXPECT_EQ(w.names(), QStringList({"Note"}));
}

TEST_F(DocumentsPaneTest, AMonthChangeResetsTheTypeOnlyWhereTheWindowSaysSo) {
    for (bool resets : {true, false}) {
        SCOPED_TRACE(resets);
        PaneWindow w(resets);
        w.pane->SetMode(QvDocumentsPane::ByType);
        int report = -1;
        for (int i = 0; i < w.c().type->ListCount(); ++i)
            if (w.c().type->List(i) == "Schedule Reports")
                report = i;
        // Above 0, because entry 0 is where a reset goes. With the report type at 0, the two cases
        // could not be told apart.
        ASSERT_GT(report, 0);
        w.c().type->setListIndex(report);
        w.c().month->setValue(vb::Variant(vb::DateSerial(2026, 6, 10)));
        w.pane->MonthChange();
        EXPECT_EQ(w.c().type->ListIndex(), resets ? 0 : report);
        // With the reset the type filter is gone and both June documents show. Without it
        // "Schedule Reports" still applies, which leaves Report alone.
        EXPECT_EQ(w.names(), resets ? QStringList({"June", "Report"}) : QStringList({"Report"}));
    }
}

TEST_F(DocumentsPaneTest, ATypeChoiceListsEveryMonthOnlyWhereTheWindowSaysSo) {
    for (bool everyMonth : {false, true}) {
        SCOPED_TRACE(everyMonth);
        PaneWindow w(false, everyMonth);
        w.pane->SetMode(QvDocumentsPane::ByType);
        // Set before the type is chosen, so the choice decides whether this month counts: June
        // alone, or May and June together.
        w.c().month->setValue(vb::Variant(vb::DateSerial(2026, 6, 10)));
        int monthly = -1;
        for (int i = 0; i < w.c().type->ListCount(); ++i)
            if (w.c().type->List(i) == "Monthly Schedules")
                monthly = i;
        ASSERT_GT(monthly, 0);
        w.c().type->setListIndex(monthly);
        QStringList names = w.names();
        // Membership is what matters here, so the names are compared in alphabetical order, not in
        // the order listed.
        names.sort();
        EXPECT_EQ(names, everyMonth ? QStringList({"June", "May"}) : QStringList({"June"}));
        EXPECT_EQ(w.DocumentSearchParams->monthFilter.isEmpty(), everyMonth);
        // Where every month is listed the picker goes back to today's month, without a month listing.
        const vb::Date shown = vb::CDate(w.c().month->Value());
        const vb::Date expected = everyMonth ? vb::Today() : vb::DateSerial(2026, 6, 10);
        EXPECT_EQ(vb::Year(shown), vb::Year(expected));
        EXPECT_EQ(vb::Month(shown), vb::Month(expected));
        // Moving the picker back must not disturb the search just made: the type is still the
        // stored filter.
        EXPECT_EQ(w.DocumentSearchParams->typeFilter, "Monthly Schedules");
        // A month change afterwards filters by that month and the type.
        w.c().month->setValue(vb::Variant(vb::DateSerial(2026, 5, 3)));
        EXPECT_EQ(w.names(), QStringList({"May"}));
    }
}

// A folder holding documents without a date (a plain text file, a page without its
// date line) is listed by date as any other: the undated ones, having no date, come
// before the dated ones, and nothing is written to the error log. The folder is
// chosen by clicks on the folder list.
TEST_F(DocumentsPaneTest, UndatedDocumentsAreListedByDateWithoutAnErrorLogged) {
    ASSERT_TRUE(WriteTextFile("Shopping list", dataFolder() + "/Schedule/Notes.TXT"));
    doc("Schedule/Plain.htm", "ms", "");
    // Starts without a log, so the empty reading at the end speaks only for what the pane did in
    // this test.
    QFile::remove(dataFolder() + "/err.log");
    PaneWindow w(true);
    // The list needs a real size and place, since the clicks below are aimed at the rectangles of
    // its rows.
    w.c().folders->setGeometry(0, 210, 300, 80);
    w.resize(320, 300);
    w.pane->OptionClick(QvDocumentsPane::All); // as the window's loading lists
    w.show();
    QListWidget* folders = w.c().folders->InnerList();
    ASSERT_GE(folders->count(), 2);
    // Goes to Ann's folder and back, so both clicks change the selection and the last one lists
    // the Schedule folder again.
    for (int row : {1, 0}) {
        // visualItemRect is in the viewport's coordinates, so the click is sent to the viewport
        // and not to the list widget.
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                          folders->visualItemRect(folders->item(row)).center());
        QApplication::processEvents();
    }
    ASSERT_EQ(w.c().folders->ListIndex(), 0);
    const QStringList names = w.names();
    // Three dated documents and two undated ones. The count is asserted first because the checks
    // below cut the list at position 2.
    ASSERT_EQ(names.size(), 5) << names.join(", ").toStdString();
    QStringList undated = names.mid(0, 2);
    // The two have no date to order them by, so they are sorted here before comparing.
    undated.sort();
    EXPECT_EQ(undated, QStringList({"Notes", "Plain"})) << names.join(", ").toStdString();
    EXPECT_EQ(names.mid(2), QStringList({"May", "June", "Report"})) << names.join(", ").toStdString();
    EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/err.log"), "");
}

TEST_F(DocumentsPaneTest, EmptyListDisablesTheDocumentButtonsAndBrowseFolderOnlyInAllMode) {
    PaneWindow w(true);
    w.c().folders->setListIndex(1);
    w.pane->SetMode(QvDocumentsPane::ByText);
    w.c().findText->setText("nowhere");
    w.pane->Search();
    EXPECT_EQ(w.c().list->ListItemsCount(), 0);
    for (QvCmd3* b : {w.c().open, w.c().remove, w.c().edit, w.c().renameSend, w.c().browseList})
        EXPECT_FALSE(b->isEnabled());
    // An empty search result doesn't mean an empty folder: Note.htm is still there to browse. In
    // All mode, checked further down, an empty list does mean that, and the button goes off.
    EXPECT_TRUE(w.c().browseFolder->isEnabled());
    w.pane->SetMode(QvDocumentsPane::All);
    // Removing takes the folder away as well, so it is made again: the case wanted is an empty
    // folder, not a missing one.
    QDir(dataFolder() + "/Employee Documents/Ann").removeRecursively();
    QDir().mkpath(dataFolder() + "/Employee Documents/Ann");
    w.pane->OptionClick(QvDocumentsPane::All);
    EXPECT_FALSE(w.c().browseFolder->isEnabled());
    // Nothing to browse: a notice while shown, no page written.
    w.show();
    msgBoxes.answer(1);
    w.pane->BrowseDocumentList();
    EXPECT_TRUE(msgBoxes.shown("Unable to navigate list."));
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Employee Documents/Ann/doc-index.htm"));
}

TEST_F(DocumentsPaneTest, IndexPagesEscapeNamesAndLinkEncodedFileAddresses) {
    // The test calls GetHtmlMetaTags again after the pages are written. With the clock standing
    // still, both calls give the same creation time and the texts can be compared.
    const quorvtest::FixedClock clock; // the pages' creation time, compared below
    // The name holds an apostrophe, both angle brackets and an ampersand. Its date, 4/1, is the
    // earliest, which makes it the first row and the first link.
    doc("Schedule/Ann's <B&B>.htm", "ms", "4/1/2026");
    PaneWindow w(true);
    w.pane->OptionClick(QvDocumentsPane::All);
    ASSERT_EQ(w.names().first(), "Ann's <B&B>");
    // Any row but the first would do: writing the pages must leave the user's selection where it
    // was.
    w.c().list->setListIndex(3);
    w.pane->BrowseDocumentList();
    EXPECT_EQ(w.c().list->ListIndex(), 3);

    const QString folder = dataFolder() + "/Schedule/";
    const QString index = quorvtest::ReadFile(folder + "doc-index.htm");
    // Two encodings are stacked: the path becomes a URL first, and the result is escaped for the
    // quoted attribute it is put in.
    const QString url = QUrl::fromLocalFile(QDir::cleanPath(folder + "Ann's <B&B>.htm")).toEncoded();
    // The title sits in single quotes, so its apostrophe must be written as &#39;. In the link's
    // text a plain apostrophe is harmless and stays.
    EXPECT_TRUE(index.contains("<tr><td>1. </td><td><a href=\"" + modHTML::EscapeHtmlAttribute(url) +
                               "\" target=body title='Ann&#39;s &lt;B&amp;B&gt;'>Ann's &lt;B&amp;B&gt;</a></td></tr>"))
        << index.toStdString();
    EXPECT_TRUE(index.contains("<td>4. </td>"));
    const QString frame = quorvtest::ReadFile(folder + "default.htm");
    EXPECT_TRUE(frame.contains("<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>"));
    // The body frame opens on the first document of the list, although row 3 is the selected one.
    EXPECT_TRUE(frame.contains("<frame name=body id='body' frameborder=0 src='" + modHTML::EscapeHtmlAttribute(url) +
                               "'>"));
    // The managers' layout: no break inside the head, one after the header row, none at the end.
    EXPECT_TRUE(index.contains("<html><head>" + modFileIO::GetHtmlMetaTags()));
    EXPECT_TRUE(index.contains(modHTML::GetDocumentStyleSheet("scheduleindex") + "</head>"));
    EXPECT_TRUE(index.contains("<tr><th>No.</th><th>File Name</th></tr>\r\n<tr><td>1. </td>"));
    EXPECT_TRUE(frame.contains("<html><head>" + modFileIO::GetHtmlMetaTags()));
    EXPECT_TRUE(frame.endsWith("'>\r\n</frameset></html>"));
    ASSERT_FALSE(shellCalls.calls.empty());
    // The page's name may be in the program or in the arguments, depending on how it is opened, so
    // either is accepted.
    EXPECT_TRUE(shellCalls.calls.back().program.endsWith("default.htm") ||
                shellCalls.calls.back().arguments.join(' ').contains("default.htm"));

    // Browse Folder lists everything for the index, then puts the listing back.
    w.pane->SetMode(QvDocumentsPane::ByText);
    w.c().findText->setText("bathes");
    w.pane->Search();
    // Removes the page written by the earlier browse, so what is read below must come from
    // BrowseFolder.
    QFile::remove(folder + "doc-index.htm");
    w.pane->BrowseFolder();
    EXPECT_EQ(w.pane->CurrentMode(), QvDocumentsPane::ByText);
    // The index was made from all documents, yet the mode and the single hit of the text search
    // are back afterwards.
    EXPECT_EQ(w.names(), QStringList({"June"}));
    const QString all = quorvtest::ReadFile(folder + "doc-index.htm");
    // Four rows for the four documents. default.htm from the first browse lies in the same folder
    // and would have been a fifth.
    EXPECT_TRUE(all.contains("<td>4. </td>"));
    EXPECT_FALSE(all.contains("<td>5. </td>")); // its own pages are never listed
    // Each character is escaped once: the ampersands that the replacements bring in are not
    // escaped again, or the result would contain &amp;#39;.
    EXPECT_EQ(modHTML::EscapeHtmlAttribute("a'b&\"<"), "a&#39;b&amp;&quot;&lt;");
}
