// The assistant's Message Inbox on a real data file and real documents, offscreen.
#include "memos/frmmdiassistantdocuments.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "memofixture.h"
#include "documentcount.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "textclick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidgetItem>
#include <QUrl>

namespace {

// Fixture for the inbox tests. It lays four real documents in Ann Lee's inbox folder and one in My
// Inbox, and makes her the current user, before a test builds the form. The documents are chosen
// so that a search tells them apart: by date they run Old March (3/2/2023), Copy (2/1/2024), Soap
// (3/9/2024), Hours (3/20/2024). Two of them fall in March but in different years. A change to a
// date, type or body here shifts the lists expected throughout the tests.
class MessageInboxTest : public MemoFixture {
protected:
    // The base SetUp must run first, since the documents are written below dataFolder(). The user
    // is set here because the form lists its documents as soon as it is constructed.
    void SetUp() override {
        MemoFixture::SetUp();
        modMain::gAppOptions.Init("RecallDialogState`True`");
        AddAssistant("Ann Lee");
        modMain::gstrCurrentUser = "Ann Lee";
        doc("Employee Documents/Ann Lee Inbox/Soap.htm", "mt", "3/9/2024", "<p>Please buy SOAP</p>");
        doc("Employee Documents/Ann Lee Inbox/Copy.htm", "mf", "2/1/2024", "<p>Rain</p>");
        doc("Employee Documents/Ann Lee Inbox/Hours.htm", "ts", "3/20/2024", "<p>Hours</p>");
        doc("Employee Documents/Ann Lee Inbox/Old March.htm", "mt", "3/2/2023", "<p>Old</p>");
        // Holds the same word as Soap.htm but lies in another folder, so a text search that
        // strayed out of the user's own inbox would show a second name.
        doc("My Inbox/Master only.htm", "mt", "3/9/2024", "<p>soap</p>");
    }
    // Writes a document whose type and date are held in meta tags in the page head, not in the
    // file name or the file time. The missing folders are created first. ASSERT needs a void
    // function and leaves just this helper: the failure is recorded, but the caller goes on.
    void doc(const QString& relative, const QString& type, const QString& date, const QString& body) {
        const QString path = dataFolder() + "/" + relative;
        const QString page = modFileIO::GetHtmlDoctype() + "<html><head>" +
                             modFileIO::GetDocumentMetaTags(type, "Pat", date) + "</head><body>" + body +
                             "</body></html>";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(modFileIO::WriteTextFile(page, path));
    }
    // Reads the first column in display order, so comparing the result checks the sorting as well
    // as the contents. List items count from 1, unlike the combo's entries.
    static QStringList Names(frmMDIAssistantDocuments& w) {
        QStringList out;
        for (int i = 1; i <= w.qvlv->ListItemsCount(); ++i)
            out << w.qvlv->ListItem(i)->text(0);
        return out;
    }
    // Finds a type by its caption, so the tests don't depend on the order of the combo. Entries
    // count from 0; a caption that isn't there gives -1, which the callers pass on as the list
    // index.
    static int TypeIndex(frmMDIAssistantDocuments& w, const QString& type) {
        for (int i = 0; i < w.qvcbol->ListCount(); ++i)
            if (w.qvcbol->List(i) == type)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(MessageInboxTest, ListsTheUsersOwnInboxOldestFirstAndFiltersByTypeMonthAndText) {
    frmMDIAssistantDocuments w;
    EXPECT_EQ(Names(w), QStringList({"Old March", "Copy", "Soap", "Hours"}));
    EXPECT_EQ(w.qvlbl[400]->Caption(), "4 Doc&uments:");
    EXPECT_EQ(w.qvlv->ListIndex(), 1);
    // LastSearch holds type, month and text, with an apostrophe after each. With no filter all are
    // empty, which leaves the three apostrophes.
    EXPECT_EQ(w.LastSearch, "'''");
    EXPECT_FALSE(w.qvcbol->isEnabled());
    EXPECT_FALSE(w.qvtxt->isEnabled());
    EXPECT_EQ(w.qvcbol->List(0), "All Types");
    EXPECT_EQ(w.qvcbol->ListCount(), 7);

    // Memos of every month (mt and mf), then of March 2024 only, then time sheets of every month.
    w.qvopt[401]->setValue(true);
    EXPECT_TRUE(w.qvcbol->isEnabled());
    w.qvcbol->setListIndex(int16_t(TypeIndex(w, "Memos")));
    EXPECT_EQ(Names(w), QStringList({"Old March", "Copy", "Soap"}));
    // Just the month and year of the picker count: the 15th still finds Soap, dated the 9th. Copy
    // drops out as February, Old March as 2023.
    w.qvdt->setValue(vb::Variant(vb::DateSerial(2024, 3, 15)));
    EXPECT_EQ(Names(w), QStringList({"Soap"}));
    EXPECT_EQ(w.LastSearch, "Memos'03/2024''");
    w.qvcbol->setListIndex(int16_t(TypeIndex(w, "Time Sheets")));
    EXPECT_EQ(Names(w), QStringList({"Hours"}));

    // Text: any case, markup included; three blanks list everything; an empty text is refused while shown.
    w.qvopt[402]->setValue(true);
    EXPECT_TRUE(w.qvcmd[403]->isEnabled());
    // Setting the text alone does not search; the click on 403 that follows runs it.
    w.qvtxt->setText("soap");
    w.qvcmd_click(403);
    EXPECT_EQ(Names(w), QStringList({"Soap"}));  // never the Master's inbox
    // The tag stands in the body of all four documents, so finding four shows that the raw page is
    // searched, not just its visible words.
    w.qvtxt->setText("<p>");
    w.qvcmd_click(403);
    EXPECT_EQ(Names(w).size(), 4);
    w.qvtxt->setText("   ");
    w.qvcmd_click(403);
    EXPECT_EQ(Names(w).size(), 4);
    w.show();
    w.qvtxt->setText("");
    // The answer is queued before the click because the message box comes up inside qvcmd_click.
    msgBoxes.answer(1);
    w.qvcmd_click(403);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Invalid search string.\r\n\r\nAn empty string is not allowed.\r\n\r\nType a search string and try again.   "
              "\r\n\r\n");
}

// The month typed as a person types it, the search by type chosen with the
// mouse: the memos listed are those of the month typed ("23" as 2023, a number
// in the month's part as that month). A month that is none is refused with the
// box put back and the list as it was.
TEST_F(MessageInboxTest, TheMonthTypedIsTheMonthListed) {
    frmMDIAssistantDocuments w;
    w.show();
    // Makes the form the active window, so that the typing below reaches the date box.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    // The option wraps a real Qt button, and the mouse event has to go to that inner widget.
    QAbstractButton* byType = w.qvopt[401]->InnerButton();
    QTest::mouseClick(byType, Qt::LeftButton, {}, byType->rect().center());
    QApplication::processEvents();
    w.qvcbol->setListIndex(int16_t(TypeIndex(w, "Memos")));
    ASSERT_TRUE(w.qvdt->isEnabled());
    // The rows share one form and build on each other, so their order matters. "23" goes into part
    // 1, the year, and keeps March from the first row, giving 03/2023. "Smarch" leaves that
    // standing. "2" then changes just the month to 02/2023, where there is no document, and "Feb
    // 24" sets both parts and finds Copy.
    const struct {
        int part;
        const char* typed;
        QStringList names;
        const char* search;
        bool refused;
    } cases[] = {{0, "March 2024", {"Soap"}, "Memos'03/2024''", false},
                 {1, "23", {"Old March"}, "Memos'03/2023''", false},
                 {0, "Smarch", {"Old March"}, "Memos'03/2023''", true},
                 {0, "2", {}, "Memos'02/2023''", false},
                 {0, "Feb 24", {"Copy"}, "Memos'02/2024''", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Boxes from an earlier row would otherwise be counted again in this one.
        msgBoxes.clear();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(w.qvdt, c.part, c.typed));
        EXPECT_EQ(msgBoxes.size(), c.refused ? 1u : 0u) << msgBoxes.prompts().join(" | ").toStdString();
        if (c.refused)
            EXPECT_TRUE(msgBoxes.shown("Invalid month."));
        EXPECT_EQ(Names(w), c.names);
        EXPECT_EQ(w.LastSearch, c.search);
    }
}

TEST_F(MessageInboxTest, BrowsePagesStayOutOfTheListAndBrowseFolderComesBackToTheListing) {
    frmMDIAssistantDocuments w;
    w.qvopt[401]->setValue(true);
    w.qvcbol->setListIndex(int16_t(TypeIndex(w, "Memos")));
    w.qvdt->setValue(vb::Variant(vb::DateSerial(2024, 3, 15)));
    ASSERT_EQ(Names(w), QStringList({"Soap"}));
    w.qvcmd_click(405);  // Browse Folder
    const QString folder = dataFolder() + "/Employee Documents/Ann Lee Inbox/";
    const QString index = quorvtest::ReadFile(folder + "doc-index.htm");
    EXPECT_TRUE(index.contains("<title>Inbox Document Index</title>"));
    // The list shows one memo at this moment, yet the index has a fourth row: the pages cover the
    // whole inbox, not the filtered list.
    EXPECT_TRUE(index.contains("<td>4. </td>"));
    const QString frame = quorvtest::ReadFile(folder + "default.htm");
    EXPECT_TRUE(frame.contains("<title>Ann Lee Documents</title>"));
    // The frame opens on the oldest document, with the blank in its name encoded.
    EXPECT_TRUE(frame.contains("SRC='Old%20March.htm'")) << frame.toStdString();
    EXPECT_TRUE(w.qvopt[401]->Value());
    EXPECT_EQ(Names(w), QStringList({"Soap"}));
    EXPECT_EQ(w.LastSearch, "Memos'03/2024''");

    // The pages never show; an emptied inbox has nothing to browse.
    w.qvopt[400]->setValue(true);
    EXPECT_EQ(Names(w).size(), 4);
    QDir(folder).removeRecursively();
    w.qvcmd_click(404);
    // The option is already on from above, so it is switched off first to make the next line a
    // real change that lists again.
    w.qvopt[400]->setValue(false);
    w.qvopt[400]->setValue(true);
    EXPECT_EQ(Names(w), QStringList());
    EXPECT_EQ(w.qvlbl[400]->Caption(), "0 Doc&uments:");
    EXPECT_FALSE(w.qvcmd[405]->isEnabled());
    EXPECT_FALSE(w.qvcmd[400]->isEnabled());
    w.show();
    msgBoxes.answer(1);
    // The handler is called directly, so the message is reached even with the list empty.
    w.qvcmd_click(407);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Unable to navigate list.\r\n\r\nYou currently do not have any   \r\ndocuments to navigate.\r\n\r\n");
}

TEST_F(MessageInboxTest, AnEmulatingMasterSeesTheAssistantsInboxAndTheStateComesBack) {
    modMain::gbEmulating = true;  // the current user is the emulated assistant
    {
        frmMDIAssistantDocuments w;
        w.show();
        w.qvopt[402]->setValue(true);
        w.qvtxt->setText("soap");
        w.qvcmd_click(403);
        ASSERT_EQ(Names(w), QStringList({"Soap"}));
        w.SaveState();
    }
    const QStringList saved = modUI::ReadStateFile(modUI::GetUserStateFileName("QuorvMessageInbox"));
    ASSERT_EQ(saved.size(), 10);  // nine values and the piece after the last "|"
    // Pieces 1 to 3 are the three search options; the last one, search by text, is on.
    EXPECT_EQ(saved.mid(1, 3), QStringList({"False", "False", "True"}));
    EXPECT_EQ(saved[7], "soap");
    // The search is stored in the same form as LastSearch: empty type, empty month, then the text.
    EXPECT_EQ(saved[8], "''soap'");
    {
        frmMDIAssistantDocuments w;
        w.RestoreState();
        EXPECT_TRUE(w.qvopt[402]->Value());
        EXPECT_EQ(w.qvtxt->Text(), "soap");
        EXPECT_EQ(Names(w), QStringList({"Soap"}));
        EXPECT_EQ(w.qvlv->ListIndex(), 1);
    }
    // A damaged file restores nothing more and is deleted.
    const QString path = dataFolder() + "/" + modUI::GetUserStateFileName("QuorvMessageInbox");
    // This line splits into ten pieces, as a good file does, so it has to be turned down for its
    // values and not for its length.
    quorvtest::WriteFile(path, "1|True|False|False|3/15/2024|x|1||'''|");
    {
        frmMDIAssistantDocuments w;
        w.RestoreState();
        EXPECT_FALSE(QFile::exists(path));
        // Four names are the unfiltered list the form starts with.
        EXPECT_EQ(Names(w).size(), 4);
    }
}

TEST_F(MessageInboxTest, DeleteAsksAndTheCountFollowsTheList) {
    frmMDIAssistantDocuments w;
    w.show();
    // Takes the selection away, so the first Delete has no document to act on.
    w.qvlv->setListIndex(-1);
    msgBoxes.answer(1);
    w.qvcmd_click(401);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid document selection."));
    EXPECT_EQ(w.qvlv->ListIndex(), 1);  // a second Delete acts on row 1
    // Row 1 is the oldest document, so Yes removes Old March, from the disk as well as from the
    // list.
    msgBoxes.answer(vb::vbYes);
    w.qvcmd_click(401);
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Employee Documents/Ann Lee Inbox/Old March.htm"));
    EXPECT_EQ(Names(w), QStringList({"Copy", "Soap", "Hours"}));
    EXPECT_EQ(w.qvlbl[400]->Caption(), "3 Doc&uments:");
}

TEST_F(MessageInboxTest, SearchTextKeepsTheAppsKeyAndLosesPastedSeparators) {
    frmMDIAssistantDocuments w;
    w.show();
    w.qvopt[402]->setValue(true);
    // These characters part stored values: the apostrophe the fields of LastSearch, the bar the
    // pieces of the state file, the backquote the options string given to Init. Left in the text,
    // they would shift the fields when it is read back.
    w.qvtxt->setText("so'a`p|");
    EXPECT_EQ(w.qvtxt->Text(), "soap");

    // The Apps key in the search text opens nothing; on an option it opens the popup with What's This.
    w.AppsKey(w.qvtxt);
    EXPECT_TRUE(popups.calls.empty());
    w.qvopt[400]->setWhatsThisHelpId(24001);
    w.AppsKey(w.qvopt[400]);
    ASSERT_EQ(popups.calls.size(), 1u);
    // Looks at the last two entries alone, so other items may come before them in the popup.
    EXPECT_EQ(popups.calls[0].items.mid(popups.calls[0].items.size() - 2), QStringList({"-", "What's This?"}));

    // Status texts: fixed ones for the combo, the text and the list; tool tips for options and the picker.
    EXPECT_EQ(w.StatusTextOf(w.qvcbol), "Document types");
    EXPECT_EQ(w.StatusTextOf(w.qvtxt), "Full-text search string");
    EXPECT_EQ(w.StatusTextOf(w.qvlv), "Document list");
    EXPECT_EQ(w.StatusTextOf(w.qvopt[401]), "List by type and date");
    EXPECT_EQ(w.StatusTextOf(w.qvdt), "Document dates");
    EXPECT_EQ(w.StatusTextOf(w.qvcmd[405]), "Browse folder index");
}

TEST_F(MessageInboxTest, BrowsePagesHaveTheirExactTextAndEncodedLinks) {
    // Fixes the date that the index prints as "Generated 3/15/2026". It has to be set before the
    // pages are written.
    vb::SetClockForTests(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    // Its date makes it the newest, so it becomes row 5. The name brings a blank, a number sign
    // and an apostrophe, which need different treatment in a link, an attribute and plain text.
    doc("Employee Documents/Ann Lee Inbox/A #1 O'Brien.htm", "mt", "1/1/2025", "<p>Names</p>");
    frmMDIAssistantDocuments w;
    // Row 3 is selected to show that writing the pages leaves the selection alone; the frame still
    // opens on the first document.
    w.qvlv->setListIndex(3);
    w.qvcmd_click(407);
    EXPECT_EQ(w.qvlv->ListIndex(), 3);
    // Taken while the clock is still fixed, so that any time in the tags agrees with the pages
    // just written.
    const QString meta = modFileIO::GetHtmlMetaTags();
    vb::SetClockForTests(std::nullopt);

    const QString crlf = "\r\n";
    const QString folder = dataFolder() + "/Employee Documents/Ann Lee Inbox/";
    const QString url = QString::fromLatin1(QUrl::fromLocalFile(dataFolder()).toEncoded()) +
                        "/Employee%20Documents/Ann%20Lee%20Inbox/";
    // Builds an index row as the form should write it. The title attribute stands in single
    // quotes, so an apostrophe inside it must be written as &#39;, while the visible text keeps it
    // as typed.
    const auto row = [&](int n, const QString& href, const QString& title, const QString& text) {
        return "<tr><td>" + QString::number(n) + ". </td><td><a href=\"" + url + href + "\" target=body title='" + title +
               "'>" + text + "</a></td></tr>" + crlf;
    };
    const QString styles = modHTML::GetDocumentStyleSheet("assistantindex");
    EXPECT_EQ(quorvtest::ReadFile(folder + "doc-index.htm"),
              modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + meta + crlf +
                  "<title>Inbox Document Index</title>" + crlf + styles + crlf + "</head>" + crlf +
                  "<body class=assistantindex><table class=assistantindex cellpadding=0 cellspacing=0>"
                  "<h1>Inbox Document Index</h1>" + crlf +
                  "<tr><th>No.</th><th>File Name</th></tr>" + crlf + row(1, "Old%20March.htm", "Old March", "Old March") +
                  row(2, "Copy.htm", "Copy", "Copy") + row(3, "Soap.htm", "Soap", "Soap") +
                  row(4, "Hours.htm", "Hours", "Hours") +
                  row(5, "A%20%231%20O&#39;Brien.htm", "A #1 O&#39;Brien", "A #1 O'Brien") + "</table>" + crlf +
                  "<p class=printdate>Generated 3/15/2026" + modHTML::GetDocumentFooter() + "</p>" + crlf +
                  "</body></html>");
    // Unlike the index, this page has a line break between the head tag and the meta tags, and its
    // links are relative to the folder instead of full file addresses.
    EXPECT_EQ(quorvtest::ReadFile(folder + "default.htm"),
              modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + crlf + meta + crlf +
                  "<title>Ann Lee Documents</title>" + crlf + styles + crlf + "</head>" + crlf +
                  "<frameset cols='20%, 80%, *'>" + crlf +
                  "<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>" + crlf +
                  "<frame name=body id='body' frameborder=0 SRC='Old%20March.htm'>" + crlf + "</frameset></html>");
}

// The count above the inbox names the documents listed after every delete by
// the Delete key.
TEST_F(MessageInboxTest, TheDocumentCountNamesTheDocumentsListedAfterADelete) {
    frmMDIAssistantDocuments w;
    w.show();
    QApplication::processEvents();
    // Fatal, because the deletes that follow need the four rows to be there.
    ASSERT_EQ(w.qvlv->ListItemsCount(), 4);
    quorvtest::ExpectTheDeleteKeyKeepsTheCount(w.qvlv, w.qvlbl[400], msgBoxes);
}

// The Name heading orders the documents without regard to case, each way.
TEST_F(MessageInboxTest, TheNameHeadingSortsWithoutRegardToCase) {
    // The small first letter is the point: by character code it would sort after Soap, without
    // regard to case it comes before Copy. It is written before the form is built, so that the
    // form lists it.
    doc("Employee Documents/Ann Lee Inbox/alpha lower.htm", "mt", "3/3/2024", "<p>a</p>");
    frmMDIAssistantDocuments w;
    w.show();
    QApplication::processEvents();
    QHeaderView* header = w.qvlv->InnerView()->header();
    // Clicks the middle of the first column's heading. The position is in viewport coordinates, so
    // the click goes to the header's viewport and not to the header itself.
    const auto clickName = [&] {
        const int x = header->sectionViewportPosition(0) + header->sectionSize(0) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QApplication::processEvents();
    };
    clickName();  // the first click sorts descending
    EXPECT_EQ(Names(w), QStringList({"Soap", "Old March", "Hours", "Copy", "alpha lower"}));
    clickName();
    EXPECT_EQ(Names(w), QStringList({"alpha lower", "Copy", "Hours", "Old March", "Soap"}));
}
