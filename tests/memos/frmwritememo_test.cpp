/*
 * Drives the memo editor both directly and through SendMemo, then judges the result by the files
 * found in the inbox folders, the message boxes shown and the recorded browser and help calls. The
 * fixture supplies the Master Pat, the assistants Al and Bea and a clock fixed at 3/10/26. Tests
 * that go through SendMemo hand onModal a handler first, because the editor then runs as a modal
 * dialog and the call returns after it has closed. Answers to message boxes are likewise queued
 * before the click that raises them.
 */
#include "memos/frmwritememo.h"

#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "core/textfiles.h"
#include "core/ui/session.h"
#include "memofixture.h"
#include "memos/memoforms.h"
#include "shell/modulewindow.h"
#include "shell/shellservices.h"
#include "textclick.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace modProbDomainMail;

namespace {
// Compared as a whole prompt when the boxes are counted, so the two spaces before the line break
// are part of the match.
const QString kPlaced = "The message was placed in the recipient's Inbox.  \r\n\r\n";

// A window with a document list, counting its searches.
class ListingWindow : public QWidget, public modShell::IDocumentSearchWindow {
public:
    // The object name is what tells the listing windows in these tests apart, for example frmInbox
    // from frmMDIAssistantDocuments.
    explicit ListingWindow(const QString& name) { setObjectName(name); }
    void DoPreviousDocumentSearch() override { ++searches; }
    int searches = 0;
};
} // namespace

class MemoEditor : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        // Bea goes in before Al, so a list that reads Al, Bea comes from sorting and not from the
        // order of the rows.
        AddAssistant("Bea");
        AddAssistant("Al");
    }
    // Fills the editor as a user would.
    static void Type(frmWriteMemo* e, const QString& subject, const QString& message) {
        // Index 1 is the subject. Index 0 holds the sender and keeps what the editor put there.
        e->qvtxt[1]->setText(subject);
        e->qvtxtm->setText(message);
    }
    // SendMemo from the caller, the editor sending a memo with a kept copy.
    void SendWithCopy(QWidget* caller) {
        // The handler has to be in place before SendMemo, which does not return until the dialog
        // is done.
        onModal([this](QDialog* d) {
            auto* e = qobject_cast<frmWriteMemo*>(d);
            Type(e, "Hi", "Body");
            e->qvchk->setValue(true);
            // Queued before the click, since the confirmation comes up while the click is still
            // being handled.
            msgBoxes.answer(vb::vbYes);
            e->cmd[0]->click();
            return QDialog::Accepted;
        });
        SendMemo(caller);
    }
    QStringList AllMemos() const {
        // Covers the Master's inbox and both assistants' inboxes, so an empty result means that
        // nothing was delivered and no copy was kept. A folder that does not exist lists as empty.
        return Files("My Inbox") + Files("Employee Documents/Al Inbox") + Files("Employee Documents/Bea Inbox");
    }
};

TEST_F(MemoEditor, LoadsTheMastersListAndSendsWithAConfirmation) {
    frmWriteMemo e;
    EXPECT_EQ(e.windowTitle(), "Memo Editor");
    QStringList items;
    for (int i = 0; i < e.qvcbol->ListCount(); ++i)
        items << e.qvcbol->List(i);
    EXPECT_EQ(items, QStringList({"Al", "Bea", "Pat"}));
    // Nobody picks a recipient in this test, so the memo goes to the first name in the list, Al.
    EXPECT_EQ(e.qvcbol->ListIndex(), 0);
    EXPECT_EQ(e.qvtxt[0]->Text(), "Pat");
    EXPECT_TRUE(e.qvtxt[0]->Locked());
    // The date comes from the fixed clock and returns in the file name as "3 10 2026".
    EXPECT_EQ(e.qvdt->Value().toDate().datePart(), vb::DateSerial(2026, 3, 10));
    EXPECT_FALSE(e.SaveCopy());

    // The blank subject is turned into None when Send is pressed, before the question is answered.
    // After No the editor keeps that word, and the memo sent on the second press carries it after
    // Re:.
    Type(&e, "", "Please call.");
    msgBoxes.answer(vb::vbNo);
    e.cmd_Click(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm send memo.\r\n\r\nAre you sure you want to send this   \r\nmemo to Al?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(e.qvtxt[1]->Text(), "None"); // stays after No
    EXPECT_TRUE(AllMemos().isEmpty());
    // An empty Response marks an editor that has sent nothing; it becomes OK once the memo is
    // placed.
    EXPECT_EQ(e.Response, "");

    msgBoxes.answer(vb::vbYes);
    e.cmd_Click(0);
    EXPECT_EQ(e.Response, "OK");
    EXPECT_EQ(Files("Employee Documents/Al Inbox"), QStringList({"From Pat 3 10 2026.htm"}));
    const QString page = quorvtest::ReadFile(Inbox("Employee Documents/Al Inbox/From Pat 3 10 2026.htm"));
    EXPECT_TRUE(page.contains("<span class=lead>Re:</span>&nbsp;&nbsp;None</td>"));
}

// The memo's date typed as a person types it: a click on a part of the box,
// the date typed, Tab; Send clicked and confirmed. The memo placed carries the
// date typed. A day the month lacks is refused with the box put back, and the
// date it shows again is the memo's.
TEST_F(MemoEditor, TheDateTypedIsTheMemosDate) {
    frmWriteMemo e;
    e.show();
    QApplication::setActiveWindow(&e);
    QApplication::processEvents();
    msgBoxes.clear();
    // The typed date is accepted without a message, so 3/12/26 is the date the box must fall back
    // on below.
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(e.qvdt, 1, "3/12/26"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(e.qvdt, 0, "2/30/26"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date."));
    // February has no 30th day. The box returns to the last accepted date, 3/12, and not to the
    // clock's 3/10.
    EXPECT_EQ(e.qvdt->Picker()->date(), QDate(2026, 3, 12)) << "the box is put back";
    msgBoxes.clear();
    Type(&e, "Hi", "Body");
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(e.cmd[0], Qt::LeftButton, {}, e.cmd[0]->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(e.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
    // The file name follows the date in the box: 3 12 although the clock still stands at 3/10.
    EXPECT_EQ(Files("Employee Documents/Al Inbox"), QStringList({"From Pat 3 12 2026.htm"}));
}

// Each row breaks one thing and leaves the rest valid, so the single box that appears can be
// traced to that fault. One box also means that the confirmation was not reached.
TEST_F(MemoEditor, SendChecksStopAtTheFirstFaultAndWriteNothing) {
    struct Case {
        QString subject, message, sender;
        bool emptyList;
        QString warning; // start of the first box
    };
    // In order: no recipient to choose, a bar and a double quote in the subject, a blank sender, a
    // bar in the sender, and a message of white space alone. An empty warning leaves the wording
    // unchecked, and the row then asks just for a warning icon.
    const QList<Case> cases = {
        {"Hi", "Body", "Pat", true, "Invalid memo recipient selection."},
        {"a|b", "Body", "Pat", false, "Invalid subject line."},
        {"a\"b", "Body", "Pat", false, "Invalid subject line."},
        {"Hi", "Body", " ", false, ""},
        {"Hi", "Body", "P|t", false, ""},
        {"Hi", " \r\n \t", "Pat", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.toStdString() + "/" + c.message.toStdString() + "/" + c.sender.toStdString());
        frmWriteMemo e;
        e.show();
        if (c.emptyList)
            e.qvcbol->Clear();
        e.qvtxt[0]->setText(c.sender);
        Type(&e, c.subject, c.message);
        // Boxes from the previous row are dropped, so the count below belongs to this press of
        // Send.
        msgBoxes.clear();
        e.cmd_Click(0);
        ASSERT_EQ(msgBoxes.size(), 1u);
        // The whole icon value is compared after masking, because the icon constants share bits: a
        // question is 32 and an exclamation 48, and 32 & 48 gives 32, which is not zero but is no
        // exclamation either.
        EXPECT_EQ(msgBoxes[0].buttons & vb::vbExclamation, vb::vbExclamation);
        if (!c.warning.isEmpty())
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.warning)) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(e.Response, "");
        EXPECT_TRUE(e.isVisible());
    }
    // Checked once after the loop, which covers all the rows, since nothing removes files in
    // between.
    EXPECT_TRUE(AllMemos().isEmpty());
}

TEST_F(MemoEditor, AssistantsListPutsTheMasterFirstAndTheCopyInTheOwnInbox) {
    // The user must be set before the editor is built, because the recipients and the sender are
    // filled in at construction.
    modMain::gstrCurrentUser = "Al";
    modMain::gbEmulating = true; // as the Master emulating Al: the same editor
    frmWriteMemo e;
    QStringList items;
    for (int i = 0; i < e.qvcbol->ListCount(); ++i)
        items << e.qvcbol->List(i);
    // Plain name order would give Bea, Pat. The Master leads instead, and Al, the sender, is left
    // out.
    EXPECT_EQ(items, QStringList({"Pat", "Bea"}));
    EXPECT_EQ(e.qvtxt[0]->Text(), "Al");
    EXPECT_EQ(e.property("HelpContextID").toInt(), 20005);
    e.cmd_Click(2);
    EXPECT_EQ(helpCalls.topics(), QStringList({"QuorvAtten.chm|AttenUsingOtherSendMemo.htm"}));

    Type(&e, "Shift", "  Running late.  ");
    e.qvchk->setValue(true);
    msgBoxes.answer(vb::vbYes);
    e.cmd_Click(0);
    // The memo lands in My Inbox because Pat, first in the list, is the recipient; the kept copy
    // goes to Al's own folder under the same file name.
    EXPECT_EQ(Files("My Inbox"), QStringList({"From Al 3 10 2026.htm"}));
    EXPECT_EQ(Files("Employee Documents/Al Inbox"), QStringList({"From Al 3 10 2026.htm"}));
    // The message was typed with two spaces at either end, and the page shows it trimmed.
    EXPECT_TRUE(quorvtest::ReadFile(Inbox("My Inbox/From Al 3 10 2026.htm"))
                    .contains("<tr><td class=message>Running late.</td></tr>"));
}

// Addresses typed into the subject and the message are linked whole on the
// memo sent: an apostrophe or an accented letter in a local part, or an "&"
// typed before one, never starts the link inside the name.
TEST_F(MemoEditor, TheMemoSentLinksTheAddressesTypedWhole) {
    frmWriteMemo e;
    e.show();
    QApplication::setActiveWindow(&e);
    QApplication::processEvents();
    QLineEdit* subject = e.qvtxt[1]->InnerBox();
    QTest::mouseClick(subject, Qt::LeftButton);
    // Selects whatever the subject holds, so the typed text replaces it and is not added to it.
    QTest::keyClick(subject, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(subject, "Ask pat.o'brien@example.com");
    QPlainTextEdit* message = e.qvtxtm->InnerBox();
    // A plain text edit takes its mouse events on the viewport, so the click is sent there and the
    // keys to the edit itself.
    QTest::mouseClick(message->viewport(), Qt::LeftButton);
    QTest::keyClicks(message, "Or jos");
    QTest::sendKeyEvent(QTest::Click, message, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
    QTest::keyClicks(message, ".garcia@example.com, not a&bob@ex.com.");
    // Confirms that the typing arrived intact, accent included, before the page is judged; a lost
    // key would otherwise look like a broken link.
    ASSERT_EQ(e.qvtxtm->Text(), QString::fromUtf8("Or josé.garcia@example.com, not a&bob@ex.com."));
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(e.cmd[0], Qt::LeftButton, {}, e.cmd[0]->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(Files("Employee Documents/Al Inbox"), QStringList({"From Pat 3 10 2026.htm"}));
    const QString page = modFileIO::ReadTextFile(Inbox("Employee Documents/Al Inbox/From Pat 3 10 2026.htm"));
    EXPECT_TRUE(page.contains("Re:</span>&nbsp;&nbsp;Ask <a href=\"mailto:pat.o'brien@example.com\">"
                              "pat.o'brien@example.com</a></td>"))
        << page.toStdString();
    // The ampersand is escaped as &amp; both in the link target and in the text shown, and the
    // full stop that ends the sentence stays outside the link.
    EXPECT_TRUE(page.contains(QString::fromUtf8(
        "<td class=message>Or <a href=\"mailto:josé.garcia@example.com\">josé.garcia@example.com</a>, not "
        "<a href=\"mailto:a&amp;bob@ex.com\">a&amp;bob@ex.com</a>.</td>")))
        << page.toStdString();
}

// Uses a subject with a bar and an empty message, both of which Send refuses, to show that the
// preview does not apply those checks.
TEST_F(MemoEditor, PreviewWritesTheFixedFileAndNeedsOnlyARecipient) {
    frmWriteMemo e;
    e.show();
    Type(&e, "a|b", "");
    e.PreviewMemo();
    EXPECT_TRUE(msgBoxes.empty());
    const QString preview = Inbox("My Inbox/Memo.htm");
    EXPECT_TRUE(quorvtest::ReadFile(preview).contains("Re:</span>&nbsp;&nbsp;a|b</td>"));
    ASSERT_EQ(shellCalls.size(), 1u); // shown in the browser
    // Memo.htm lies in the Master's inbox folder yet is not counted as a message.
    EXPECT_EQ(CountInboxDocuments("Master"), 0);

    e.qvcbol->Clear();
    e.PreviewMemo();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid recipient selection."));
}

TEST_F(MemoEditor, SendMemoTellsOfAPlacedMemoOnlyAndRepeatsTheSearchForACopy) {
    ListingWindow inbox("frmInbox");
    // Cancel, Esc and the close box write nothing and tell nothing.
    const QList<std::function<void(frmWriteMemo*)>> quits = {
        [](frmWriteMemo* e) { e->cmd[1]->click(); },
        [](frmWriteMemo* e) { e->reject(); },
        [](frmWriteMemo* e) { e->close(); },
    };
    // Text is typed before each way out, so leaving with unsent text is shown to raise no question
    // either.
    for (const auto& quit : quits) {
        onModal([&](QDialog* d) {
            auto* e = qobject_cast<frmWriteMemo*>(d);
            Type(e, "Hi", "Body");
            quit(e);
            return QDialog::Rejected;
        });
        SendMemo(&inbox);
    }
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_TRUE(AllMemos().isEmpty());
    EXPECT_EQ(inbox.searches, 0);

    // Sent with a copy from the Memo Inbox: told once, then the inbox lists again.
    SendWithCopy(&inbox);
    // Counts exact matches of the text, so the confirmation box is not included.
    EXPECT_EQ(msgBoxes.prompts().count(kPlaced), 1);
    EXPECT_EQ(inbox.searches, 1);
    EXPECT_EQ(Files("My Inbox").size(), 1);

    // From the main window as an assistant: only the Message Inbox lists again.
    modMain::gstrCurrentUser = "Al";
    QWidget main;
    main.setObjectName("frmMDIMain");
    ListingWindow other("frmMDIAssistantTimeSheet"), messages("frmMDIAssistantDocuments");
    QWidget* active = &other;
    // The lambda holds active by reference, so assigning it in the loop changes the module that
    // the service reports.
    modMain::Services().currentModule = [&] { return active; };
    for (QWidget* window : {static_cast<QWidget*>(&other), static_cast<QWidget*>(&messages)}) {
        active = window;
        SendWithCopy(&main);
    }
    // The service must go before this test ends, because it refers to the local variable active.
    modMain::ResetServices();
    EXPECT_EQ(other.searches, 0);
    EXPECT_EQ(messages.searches, 1);
    // One from the Memo Inbox and two from the main window: the notice appears whether or not a
    // list is searched again.
    EXPECT_EQ(msgBoxes.prompts().count(kPlaced), 3);
}

TEST_F(MemoEditor, ARefusedDeliveryKeepsTheEditorOpenAndClaimsNothing) {
    const QString al = Inbox("Employee Documents/Al Inbox");
    // A plain file takes the path where Al's inbox folder would be, so the folder cannot be made
    // and delivery has to fail.
    ASSERT_TRUE(quorvtest::WriteFile(al, "not a folder"));
    ListingWindow inbox("frmInbox");
    onModal([&](QDialog* d) {
        auto* e = qobject_cast<frmWriteMemo*>(d);
        Type(e, "Hi", "Body");
        msgBoxes.answer(vb::vbYes);
        e->cmd[0]->click();
        // Checked inside the handler, while the dialog is still up; Response and visibility
        // together show that the failed send did not close it.
        EXPECT_EQ(e->Response, "");
        EXPECT_TRUE(e->isVisible());
        e->cmd[1]->click();
        return QDialog::Rejected;
    });
    SendMemo(&inbox);
    EXPECT_TRUE(msgBoxes.shown("The memo was not sent."));
    EXPECT_FALSE(msgBoxes.shown("placed in the recipient's Inbox"));
    EXPECT_TRUE(AllMemos().isEmpty());
}

TEST_F(MemoEditor, InstalledAsTheShellsSendEntryAndTheSessionsMailCount) {
    modMemos::InstallForms();
    EXPECT_TRUE(modShell::RegisteredForm("frmWriteMemo"));
    onModal([](QDialog* d) {
        EXPECT_TRUE(qobject_cast<frmWriteMemo*>(d));
        return QDialog::Rejected;
    });
    // Goes through the shell's service and not the function itself, so the handler sees the editor
    // only if InstallForms connected the two.
    modShell::Services().SendMemo(nullptr);
    EXPECT_EQ(modalDialogs, QStringList({"frmWriteMemo"}));
    // One file in My Inbox is one message, the number that both the notice and the saved
    // message_count must give.
    Touch("My Inbox", "a.htm");
    modMain::Services().notifyNewMail();
    EXPECT_TRUE(msgBoxes.shown("You have 1 new message in your Inbox."));
    modMain::Services().saveMessageCount();
    EXPECT_EQ(db().Scalar("SELECT [message_count] FROM [Master]").toLong(), 1);
    // The installed services outlive the fixture's objects unless they are reset, and would carry
    // over into later tests.
    modShell::ResetServices();
    modMain::ResetServices();
}
