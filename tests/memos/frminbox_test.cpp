// The Master's Memo Inbox on a real data file and real documents, offscreen.
#include "memos/frminbox.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/statefiles.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "documents/ui/documentspane.h"
#include "listcells.h"
#include "memos/memoforms.h"
#include "memofixture.h"
#include "documentcount.h"
#include "platform/vbdate.h"
#include "support/rightclick.h"
#include "textclick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QTest>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Opens the Memo Inbox on a few memo files written to the test's data folder and checks what its
// user would get: the list and its count, the folders, the searches, the pop-up menu, the browse
// pages and the state file. SetUp writes two memos to My Inbox and one to Ann Inbox, and the tests
// count on their names, dates and words, so a memo added there changes what they expect. Answers
// to message boxes are queued before the click that raises them. A form writes its state file when
// it goes out of scope, and the next form of the same test reads it.
class InboxTest : public MemoFixture {
protected:
    // The memos are made to be told apart: in My Inbox, From Ann is of March and has the word
    // soap, while Older is of February and has rain. To Ann spells it "Soap", and the state file
    // test expects a search for "soap" to find it, so that search must ignore case.
    void SetUp() override {
        MemoFixture::SetUp();
        modMain::gAppOptions.Init("RecallDialogState`True`");
        AddAssistant("Ann");
        doc("My Inbox/From Ann.htm", "mt", "3/9/2026", "<p>Please buy soap</p>");
        doc("My Inbox/Older.htm", "mt", "2/1/2026", "<p>Rain</p>");
        doc("Employee Documents/Ann Inbox/To Ann.htm", "mt", "3/1/2026", "<p>Soap is here</p>");
    }
    // The date goes into the page's meta tags. The month test depends on that, as the files
    // themselves are all written at the moment the test runs, whatever month the memo should have.
    void doc(const QString& relative, const QString& type, const QString& date, const QString& body) {
        const QString path = dataFolder() + "/" + relative;
        const QString page = modFileIO::GetHtmlDoctype() + "<html><head>" +
                             modFileIO::GetDocumentMetaTags(type, "Pat", date) + "</head><body>" + body +
                             "</body></html>";
        // The folder must be there before the file can be written. A failed ASSERT leaves only
        // this function, not the test that called it, and it compiles only because doc returns
        // void.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(modFileIO::WriteTextFile(page, path));
    }
    // The names in the order the list shows them, so a test that doesn't care about the order has
    // to sort them first. Rows of this list count from 1, those of the folder list from 0.
    static QStringList Names(frmInbox& dlg) {
        QStringList out;
        for (int i = 1; i <= dlg.qvlv[400]->ListItemsCount(); ++i)
            out << dlg.qvlv[400]->ListItem(i)->text(0);
        return out;
    }
    // Folders are looked up by name, so the tests don't depend on the order of the folder list. A
    // folder that isn't there gives -1, and My Inbox is 0, so a result above 0 proves both that
    // the folder is listed and that it comes after My Inbox.
    static int FolderIndex(frmInbox& dlg, const QString& name) {
        for (int i = 0; i < dlg.qvlst->ListCount(); ++i)
            if (dlg.qvlst->List(i) == name)
                return i;
        return -1;
    }
    QString StatePath() const { return dataFolder() + "/" + frmInbox::StateFileName(); }
};

} // namespace

// Covers the form as it first opens, with no state file to read, then Browse List and a change of
// folder in the same form.
TEST_F(InboxTest, OpensOnAllDocumentsOfMyInboxAndBrowsesWithItsOwnPages) {
    frmInbox dlg;
    EXPECT_TRUE(dlg.windowTitle().startsWith("Memo Inbox - "));
    QStringList names = Names(dlg);
    names.sort();
    EXPECT_EQ(names, QStringList({"From Ann", "Older"}));
    EXPECT_EQ(dlg.qvlbl[400]->Caption(), "2 Doc&uments:");
    EXPECT_EQ(dlg.qvlst->List(0), "My Inbox");
    EXPECT_EQ(dlg.qvlst->ListIndex(), 0);
    EXPECT_GT(FolderIndex(dlg, "Ann Inbox"), 0);
    EXPECT_GT(FolderIndex(dlg, "Private Ann"), 0);  // made by the folder fill
    EXPECT_EQ(dlg.qvcbol[400]->List(dlg.qvcbol[400]->ListIndex()), "All Types");
    EXPECT_EQ(dlg.qvcbol[400]->List(2), "Memoranda");  // the memo group comes first
    EXPECT_FALSE(dlg.qvdt[400]->isEnabled());
    EXPECT_FALSE(dlg.qvtxt[400]->isEnabled());
    EXPECT_TRUE(dlg.qvcmd[400]->isEnabled());
    // In the state the form opens in, each field of the search is empty; My Inbox is meant by an
    // empty folder name, while another folder is given by its name, as the last check here shows.
    // The extra parentheses keep the macro from reading a comma inside braces as the end of its
    // argument.
    EXPECT_EQ(dlg.DocumentSearchParams, (modFileIO::DocumentSearch{}));

    // Browse List: the inbox's titles, the body frame on row 1 by its encoded name.
    dlg.qvlv[400]->setListIndex(2);
    // Row 2 is chosen first so that two things can be told apart: the body frame must start on row
    // 1, not on the chosen row, and the choice must still be row 2 afterwards.
    dlg.BrowseDocumentList();
    EXPECT_EQ(dlg.qvlv[400]->ListIndex(), 2);
    const QString folder = dataFolder() + "/My Inbox/";
    const QString index = quorvtest::ReadFile(folder + "doc-index.htm");
    EXPECT_TRUE(index.contains("<title>Message Index</title>"));
    EXPECT_TRUE(index.contains("<body class=memoindex>"));
    EXPECT_TRUE(index.contains("<td>2. </td>"));
    const QString frame = quorvtest::ReadFile(folder + "default.htm");
    EXPECT_TRUE(frame.contains("<title>Memos</title>"));
    EXPECT_TRUE(frame.contains("<frame name=body id='body' frameborder=0 src='" +
                               QString(QUrl::toPercentEncoding(QvLV3::ItemKey(dlg.qvlv[400]->ListItem(1)))) + "'>"))
        << frame.toStdString();
    EXPECT_EQ(Names(dlg).size(), 2);  // its own pages are never listed

    // Another folder keeps the mode; the folder field names it.
    dlg.qvlst->setListIndex(int16_t(FolderIndex(dlg, "Ann Inbox")));
    // Choosing the folder lists it at once; no button is pressed in between.
    EXPECT_EQ(Names(dlg), QStringList({"To Ann"}));
    EXPECT_EQ(dlg.DocumentSearchParams->folder, "Ann Inbox");
}

// The month typed as a person types it, the search by type and month chosen
// with the mouse: the memos listed are those of the month typed ("26" as 2026,
// a number in the month's part as that month). A month that is none is refused
// with the box put back and the list as it was.
TEST_F(InboxTest, TheMonthTypedIsTheMonthListed) {
    // The window is shown and made active because the rest works with a real mouse and typed keys,
    // which need visible controls and the focus.
    frmInbox dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QApplication::processEvents();
    QAbstractButton* byType = dlg.qvopt[401]->InnerButton();
    QTest::mouseClick(byType, Qt::LeftButton, {}, byType->rect().center());
    QApplication::processEvents();
    // A date box that is still disabled would take no typing, so the test stops here and doesn't
    // go on to report wrong months.
    ASSERT_TRUE(dlg.qvdt[400]->isEnabled());
    // The rows run in order on the same box, and each starts from what the one before left. "3"
    // turns February into March 2026 and lists From Ann; "25" in the year makes it March 2025,
    // which has no memo; "Smarch" is refused, so the list stays empty; "March 26" returns to 2026
    // and From Ann. The function passed in reads the list anew for each row.
    quorvtest::ExpectMonthsTyped(dlg.qvdt[400], msgBoxes, [&] { return Names(dlg).join(','); },
                                 {{0, "February 2026", "Older", false},
                                  {0, "3", "From Ann", false},
                                  {1, "25", "", false},
                                  {0, "Smarch", "", true},
                                  {1, "March 26", "From Ann", false}});
    // Shows that "26" was taken as 2026 and not as a year of the last century.
    EXPECT_EQ(dlg.qvdt[400]->Picker()->date().year(), 2026);
}

// The steps share one form and one record of message boxes, so the later checks look at the last
// box and not at the first.
TEST_F(InboxTest, MessagesUseTheInboxWordingAndABlankSearchListsNothing) {
    frmInbox dlg;
    dlg.show();
    dlg.Pane()->SetMode(QvDocumentsPane::ByText);
    EXPECT_TRUE(dlg.qvcmd[405]->isEnabled());
    // Three blanks, not an empty box, so the test also holds that blanks alone count as no search
    // text.
    dlg.qvtxt[400]->setText("   ");
    // The box is raised inside qvcmd_Click, so its answer has to be waiting before the call.
    msgBoxes.answer(1);
    dlg.qvcmd_Click(405);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid search string.\r\n\r\nAn empty search string is not allowed.   \r\n\r\n"
                                  "Type a valid search string and try again.   \r\n\r\n");
    // A refused search must leave the list as it was: both memos are still there.
    EXPECT_EQ(Names(dlg).size(), 2);

    dlg.qvtxt[400]->setText("soap");
    dlg.qvcmd_Click(405);
    EXPECT_EQ(Names(dlg), QStringList({"From Ann"}));
    dlg.qvcmd_Click(406);  // Reset: all documents, the text emptied
    EXPECT_EQ(Names(dlg).size(), 2);
    EXPECT_EQ(dlg.qvtxt[400]->Text(), "");

    // Delete without a row names the memo; nothing is deleted.
    dlg.qvlv[400]->setListIndex(-1);
    msgBoxes.answer(1);
    dlg.qvcmd_Click(401);
    EXPECT_TRUE(msgBoxes[msgBoxes.size() - 1].prompt.startsWith("Invalid memo selection."));
    EXPECT_EQ(Files("My Inbox").size(), 2);

    // A folder with nothing to browse: the memo notice, no page written.
    dlg.Pane()->SetMode(QvDocumentsPane::All);
    // The mode was set back to all documents first, so the empty list comes from the folder itself
    // and not from a text search that found nothing.
    dlg.qvlst->setListIndex(int16_t(FolderIndex(dlg, "Private Ann")));
    EXPECT_EQ(Names(dlg), QStringList());
    EXPECT_FALSE(dlg.qvcmd[404]->isEnabled());
    msgBoxes.answer(1);
    // Calls the handler itself, so the notice is reached whatever state the button is in.
    dlg.qvcmd_Click(403);
    EXPECT_EQ(msgBoxes[msgBoxes.size() - 1].prompt,
              "Unable to navigate list.\r\n\r\nYou do not have any memos to browse.   \r\n\r\n\r\n");
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Employee Documents/Private Ann/doc-index.htm"));
}

// The first part sends the mouse event to the frame, the second emits the list's own signal, so
// both ways into the menu are covered without a real click; the next test makes real ones.
TEST_F(InboxTest, PopUpMenuFollowsTheButtonsAndOffersWhatsThisOverAControl) {
    frmInbox dlg;
    dlg.show();
    // On a release the button that changed is the right one, while the set of buttons still held
    // is already empty; the event carries both.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::RightButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(dlg.fra, &up);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].items,
              QStringList({"&All Documents", "&Search By Date/Type...", "&Full-Text Search...", "-",
                           "D&isplay Document", "&Delete Document", "Rename/Send...", "&Navigate Document List",
                           "Na&vigate Folder", "-", "&Send Memo..."}));
    // Over the bare frame there is no control to explain, so no target is kept and the menu above
    // ends at Send Memo without a What's This line.
    EXPECT_EQ(dlg.PopupTarget, nullptr);

    // Over the document list, with an empty folder: the document items disabled, What's This offered.
    dlg.qvlst->setListIndex(int16_t(FolderIndex(dlg, "Private Ann")));
    // The signal speaks in Visual Basic's terms, where 2 is the right button and a shift of 0
    // means no key is held.
    int16_t button = 2, shift = 0;
    float x = 10, y = 10;
    emit dlg.qvlv[400]->MouseUp(button, shift, x, y);
    ASSERT_EQ(popups.calls.size(), 2u);
    // The brackets are how the recorded menu marks a disabled item; the same two items stand
    // without them in the first menu, when the folder had memos.
    EXPECT_TRUE(popups.calls[1].items.contains("[D&isplay Document]"));
    EXPECT_TRUE(popups.calls[1].items.contains("[Na&vigate Folder]"));
    EXPECT_EQ(popups.calls[1].items.last(), "&What's This?");
    EXPECT_EQ(dlg.PopupTarget, dlg.qvlv[400]);

    // Choosing a mode from the menu runs it as a click does.
    popups.choose("&Full-Text Search...");
    QApplication::sendEvent(dlg.fra, &up);
    EXPECT_TRUE(dlg.qvopt[402]->Value());
    EXPECT_TRUE(dlg.qvtxt[400]->isEnabled());
}

// A real right-button press and release on an option, a label, the folder list or the
// document list pops the Inbox's menu, with What's This for that control, and no other.
TEST_F(InboxTest, ARealRightClickPopsOnlyTheInboxMenu) {
    frmInbox dlg;
    dlg.show();
    QApplication::processEvents();
    // One control after another in the same form, so a target left over from the control before
    // would show as a wrong PopupTarget.
    for (QWidget* control : QList<QWidget*>{dlg.qvopt[400], dlg.qvopt[402], dlg.qvlbl[400], dlg.qvlst, dlg.qvlv[400]}) {
        ASSERT_TRUE(control);
        SCOPED_TRACE(control->objectName().toStdString());
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, control);
        // Without this the next line would read a menu that isn't there.
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->items.last(), "&What's This?");
        EXPECT_EQ(dlg.PopupTarget, control);
    }
}

// Each form lives in a block of its own, because closing it is what writes the file that the next
// one opens with.
TEST_F(InboxTest, StateFileBringsBackFolderModeSearchAndRowAndADamagedOneIsDropped) {
    // Kept outside the blocks: the second form has to come back to the index the first one chose.
    int annInbox = -1;
    {
        frmInbox dlg;
        dlg.show();
        annInbox = FolderIndex(dlg, "Ann Inbox");
        dlg.qvlst->setListIndex(int16_t(annInbox));
        dlg.Pane()->SetMode(QvDocumentsPane::ByText);
        dlg.qvtxt[400]->setText("soap");
        dlg.qvcmd_Click(405);
        ASSERT_EQ(Names(dlg), QStringList({"To Ann"}));
        dlg.qvlv[400]->setListIndex(1);
        const QStringList v = dlg.StateValues();
        // Stops here if the count is off, since the checks below pick values out by position.
        ASSERT_EQ(v.size(), 12);
        // The values 1 to 3 are the three mode options in order, so only the third, the text
        // search, is on.
        EXPECT_EQ(v.mid(1, 3), QStringList({"False", "False", "True"}));
        // The chosen memo is kept by its file name and not by its row number, so that it can be
        // found again if the rows have moved.
        EXPECT_EQ(v[6], "'To Ann.htm'") << "the memo by its file";
        EXPECT_EQ(v[7], "soap");
        EXPECT_EQ(v[9], QString::number(annInbox));
    }  // the unload writes the file
    const QStringList saved = modUI::ReadStateFile(frmInbox::StateFileName());
    ASSERT_EQ(saved.size(), 13);  // twelve values and the piece after the last "|"
    {
        frmInbox dlg;
        // The second form is never shown and no search is pressed: the mode, folder, text, list
        // and row must all come from the file while the form is being built.
        EXPECT_TRUE(dlg.qvopt[402]->Value());
        EXPECT_EQ(dlg.qvlst->ListIndex(), annInbox);
        EXPECT_EQ(dlg.qvtxt[400]->Text(), "soap");
        EXPECT_EQ(Names(dlg), QStringList({"To Ann"}));
        EXPECT_EQ(dlg.qvlv[400]->ListIndex(), 1);
        EXPECT_EQ(dlg.DocumentSearchParams, (modFileIO::DocumentSearch{"Ann Inbox", "", "", "soap"}));
        EXPECT_TRUE(QFile::exists(StatePath()));
    }

    // A folder index past the list keeps "My Inbox"; a damaged value stops and deletes the file.
    quorvtest::WriteFile(StatePath(), "0|True|False|False|3/1/2026|0|-1||||99|x|y|");
    {
        frmInbox dlg;
        EXPECT_EQ(dlg.qvlst->ListIndex(), 0);
        EXPECT_EQ(Names(dlg).size(), 2);
    }
    // Written only after the form before it has closed, since that form's own state file would
    // otherwise replace this one.
    quorvtest::WriteFile(StatePath(), "0|True|False|False|3/1/2026|zz|-1||||0|9000|6000|");
    {
        frmInbox dlg;
        // Looked at while the form is still open, because closing it writes the file again.
        EXPECT_FALSE(QFile::exists(StatePath()));
        EXPECT_TRUE(dlg.qvopt[400]->Value());
    }
}

TEST_F(InboxTest, IsTheShellsInboxDialogAndARegisteredForm) {
    modMemos::InstallForms();
    // The next line calls what the lookup returns, and calling an empty entry would end the whole
    // test program, so the check comes first.
    ASSERT_TRUE(modShell::RegisteredDialog(modShell::ShellDialog::Inbox));
    // Made without a parent, so the unique_ptr is the one owner and deletes the dialog.
    std::unique_ptr<QDialog> dlg(modShell::RegisteredDialog(modShell::ShellDialog::Inbox)(nullptr));
    EXPECT_EQ(dlg->objectName(), "frmInbox");
    EXPECT_TRUE(modShell::RegisteredFormNames().contains("frmInbox"));
}

TEST_F(InboxTest, PastedSeparatorsAreDroppedAndADeleteLeavesTheCountOfTheList) {
    frmInbox dlg;
    dlg.show();
    dlg.Pane()->SetMode(QvDocumentsPane::ByText);
    // The three characters dropped are marks in text the program stores: the bar parts the values
    // of the state file, the single quote encloses the memo's name there, and the backtick
    // encloses a value in the options text of SetUp.
    dlg.qvtxt[400]->setText("so'a`p|");
    EXPECT_EQ(dlg.qvtxt[400]->Text(), "soap");

    dlg.Pane()->SetMode(QvDocumentsPane::All);
    ASSERT_EQ(dlg.qvlbl[400]->Caption(), "2 Doc&uments:");
    dlg.qvlv[400]->setListIndex(1);
    // The delete asks first, and only the queued Yes lets it go on. The checks then compare the
    // folder on disk with the caption, so neither can fall behind the other.
    msgBoxes.answer(vb::vbYes);
    dlg.qvcmd_Click(401);
    EXPECT_EQ(Files("My Inbox").size(), 1);
    EXPECT_EQ(dlg.qvlbl[400]->Caption(), "1 Doc&uments:");
}

TEST_F(InboxTest, BrowsePagesHaveTheirExactTextAndEncodedLinks) {
    // The clock stands still because the index page prints the day it was made; with the real date
    // the exact comparison below would fail on any other day.
    vb::SetClockForTests(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    // A name with what a link can't hold as it is: blanks, a # that would start a fragment, and a
    // single quote that would close an attribute.
    doc("My Inbox/A #1 O'Brien.htm", "mt", "3/20/2026", "<p>Names</p>");
    frmInbox dlg;
    dlg.qvlv[400]->setListIndex(2);
    dlg.BrowseDocumentList();
    EXPECT_EQ(dlg.qvlv[400]->ListIndex(), 2);
    // Taken while the clock still stands, so that the tags compared are made at the same time as
    // those in the pages. The clock is let go right after.
    const QString meta = modFileIO::GetHtmlMetaTags();
    vb::SetClockForTests(std::nullopt);

    const QString crlf = "\r\n";
    const QString folder = dataFolder() + "/My Inbox/";
    const QString url = QString::fromLatin1(QUrl::fromLocalFile(dataFolder()).toEncoded()) + "/My%20Inbox/";
    QString rows;
    // The expected rows follow the list as it is shown, so the test fixes how a row is written but
    // not how the list is sorted.
    for (int n = 1; n <= dlg.qvlv[400]->ListItemsCount(); ++n) {
        const QString text = dlg.qvlv[400]->ListItem(n)->text(0);
        const bool odd = text.contains('#');
        // In the link, # becomes %23 and each blank %20, while the quote becomes an entity; the
        // other names need only their blanks changed.
        const QString href = odd ? "A%20%231%20O&#39;Brien.htm" : QString(text).replace(' ', "%20") + ".htm";
        // The title stands in single quotes, so the quote in O'Brien has to be an entity there;
        // the cell's own text keeps it plain.
        const QString title = odd ? "A #1 O&#39;Brien" : text;
        rows += "<tr><td>" + QString::number(n) + ". </td><td><a href=\"" + url + href + "\" target=body title='" + title +
                "'>" + text + "</a></td></tr>" + crlf;
    }
    // Checks the expected text itself, so the comparison below can't pass without the difficult
    // name in it.
    EXPECT_TRUE(rows.contains("title='A #1 O&#39;Brien'>A #1 O'Brien</a>"));
    const QString styles = modHTML::GetDocumentStyleSheet("memoindex");
    EXPECT_EQ(quorvtest::ReadFile(folder + "doc-index.htm"),
              modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + crlf + meta + crlf + "<title>Message Index</title>" +
                  crlf + styles + crlf + "</head>" + crlf + "<body class=memoindex>" + crlf + "<h1>Message Index</h1>" +
                  crlf + "<table class=memoindex cellspacing=0>" + crlf + "<tr><th>No.</th><th>File Name</th></tr>" +
                  crlf + rows + "</table>" + crlf + "<p class=printdate>Generated 3/15/2026" +
                  modHTML::GetDocumentFooter() + "</p>" + crlf + "</body></html>");
    // The first memo's link here is the bare file name, percent-encoded, as the frame page lies in
    // the same folder; the index page uses full file addresses. This encoding turns a single quote
    // into %27, so it can't close the quoted attribute.
    const QString first = QUrl::toPercentEncoding(QvLV3::ItemKey(dlg.qvlv[400]->ListItem(1)));
    EXPECT_EQ(quorvtest::ReadFile(folder + "default.htm"),
              modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + crlf + meta + crlf + "<title>Memos</title>" + crlf +
                  styles + "</head>" + crlf + "<frameset cols='20%, 80%, *'>" + crlf +
                  "<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>" + crlf +
                  "<frame name=body id='body' frameborder=0 src='" + first + "'>" + crlf + "</frameset></html>");
}

// The search for "rain" leaves one row, so an index with a second row can only come from listing
// the folder as a whole.
TEST_F(InboxTest, BrowseFolderBrowsesEveryDocumentAndComesBackToTheLastSearch) {
    frmInbox dlg;
    dlg.show();
    dlg.Pane()->SetMode(QvDocumentsPane::ByText);
    dlg.qvtxt[400]->setText("rain");
    dlg.qvcmd_Click(405);
    ASSERT_EQ(Names(dlg), QStringList({"Older"}));
    dlg.qvlv[400]->setListIndex(1);
    dlg.qvcmd_Click(404);
    // The index lists the whole folder; the list, its mode, search and row are as before.
    const QString index = quorvtest::ReadFile(dataFolder() + "/My Inbox/doc-index.htm");
    EXPECT_TRUE(index.contains("<td>2. </td>"));
    EXPECT_TRUE(dlg.qvopt[402]->Value());
    EXPECT_TRUE(dlg.qvtxt[400]->isEnabled());
    EXPECT_EQ(Names(dlg), QStringList({"Older"}));
    EXPECT_EQ(dlg.qvlv[400]->ListIndex(), 1);
    // The search is again the one made before, the folder name empty for My Inbox.
    EXPECT_EQ(dlg.DocumentSearchParams, (modFileIO::DocumentSearch{"", "", "", "rain"}));
    // One page handed to the shell, though the list was changed and put back on the way.
    EXPECT_EQ(shellCalls.calls.size(), 1u);
}

// A column the user widened by its heading's edge keeps its width through a
// sort by date, a sort by name and the listing of another folder.
TEST_F(InboxTest, AColumnWidenedByHandHoldsThroughSortsAndListings) {
    frmInbox dlg;
    dlg.show();
    QApplication::processEvents();
    QTreeWidget* view = dlg.qvlv[400]->InnerView();
    // The width the form gave the name column itself, measured before the drag so that the test
    // knows the column really grew.
    const int fitted = view->columnWidth(0);
    quorvtest::DragColumnEdge(view, 0, 40);
    const int held = view->columnWidth(0);
    // The edge is dragged by 40 but only 30 is asked for, which leaves room for small differences.
    // The widths after this are compared exactly with the one held.
    ASSERT_GE(held, fitted + 30);
    // Clicks the middle of a heading, well away from its edges, where a press would start a resize
    // and not a sort: a section that starts at 200 and is 80 wide is clicked at 240.
    const auto clickHeading = [&](int section) {
        QHeaderView* header = view->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
        QApplication::processEvents();
    };
    clickHeading(2);
    EXPECT_EQ(view->columnWidth(0), held) << "sorted by date";
    clickHeading(0);
    EXPECT_EQ(view->columnWidth(0), held) << "sorted by name";
    dlg.qvlst->setListIndex(int16_t(FolderIndex(dlg, "Ann Inbox")));
    ASSERT_EQ(Names(dlg), QStringList({"To Ann"}));
    EXPECT_EQ(view->columnWidth(0), held) << "another folder listed";
    // Only the column set by hand is held; the date column still has to be wide enough for the
    // newly listed memo.
    EXPECT_GE(view->columnWidth(2), dlg.qvlv[400]->CellWidthFor(view->topLevelItem(0)->text(2)));
}

// The count above the memos names the memos listed after every delete by the
// Delete key.
TEST_F(InboxTest, TheDocumentCountNamesTheMemosListedAfterADelete) {
    // A third memo gives the deletes something to count down: of three files, one is left at the
    // end.
    doc("My Inbox/Third.htm", "mt", "3/2/2026", "<p>Tea</p>");
    frmInbox dlg;
    dlg.show();
    QApplication::processEvents();
    ASSERT_EQ(dlg.qvlv[400]->ListItemsCount(), 3);
    quorvtest::ExpectTheDeleteKeyKeepsTheCount(dlg.qvlv[400], dlg.qvlbl[400], msgBoxes);
    EXPECT_EQ(Files("My Inbox").size(), 1);
}

// The memo chosen by a click stays highlighted across its row when the focus
// leaves the list (Tab to the next control), and Open shows that memo.
TEST_F(InboxTest, TheChosenMemoStaysHighlightedWithoutTheFocus) {
    frmInbox dlg;
    dlg.show();
    dlg.activateWindow();
    // A widget has the keyboard focus only in an active window, so without this the focus checks
    // below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QvLV3* lv = dlg.qvlv[400];
    QTreeWidget* view = lv->InnerView();
    ASSERT_EQ(lv->ListItemsCount(), 2);
    // Picks a row that isn't the current one, so that the click has to change the choice: row 2 if
    // row 1 is chosen, row 1 in any other case, none chosen included.
    const int other = lv->ListIndex() == 1 ? 2 : 1;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(lv->ListItem(other)).center());
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    ASSERT_EQ(lv->ListIndex(), other);
    // Remembers the memo by its key, which the last check uses as the file's name with its
    // extension.
    const QString chosen = QvLV3::ItemKey(lv->ListItem(other));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    // The focus must have left the list, or the highlight found below would prove nothing.
    ASSERT_FALSE(view->hasFocus());
    EXPECT_EQ(lv->ListIndex(), other);
    // Two columns beside the name, so a highlight on the name alone isn't enough.
    for (const int column : {1, 3}) {
        const quorvtest::CellInk cell = quorvtest::TextInCell(*lv, other, column);
        EXPECT_GT(cell.highlight, 100) << "column " << column << ": " << cell.describe();
    }

    // A real click on Open, made while the list is without the focus; the memo opened must still
    // be the one chosen, not the row that was current at the start.
    QTest::mouseClick(dlg.qvcmd[400], Qt::LeftButton, {}, dlg.qvcmd[400]->rect().center());
    QApplication::processEvents();
    ASSERT_FALSE(shellCalls.calls.empty());
    // The most recent call is the one Open made, and its first argument is the path of the
    // document.
    const QString opened = shellCalls.calls.back().arguments.value(0);
    EXPECT_TRUE(opened.endsWith("/My Inbox/" + chosen)) << opened.toStdString();
}
