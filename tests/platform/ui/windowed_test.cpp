/*
 * Puts up real message boxes, input boxes, help windows, What's This pop-ups and the wait cursor,
 * and checks what a user would meet. MsgBox, InputBox and ShowModal block until the window is
 * answered, so a test first hands WhenModalShows a callback that inspects and answers it, and then
 * makes the call. Findings travel out of the callback in locals that are checked after the call
 * returns. Help windows and the current pop-up are reached through static functions of their
 * classes, which is why the fixture closes help windows after a test.
 */
#include "platform/ui/helpwindow.h"
#include "platform/ui/modal.h"
#include "platform/progress.h"
#include "platform/ui/whatsthis.h"
#include "support/testsupport.h"
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace vb;

using quorvtest::WhenModalShows;

class WindowedTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        // The base set-up comes first, so nothing it does can replace the platform installed on
        // top of it.
        Fixture::SetUp();
        InstallWindowedPlatform(); // the fixture puts its own answerers back afterwards
    }
    void TearDown() override {
        // Help windows sit in a list shared by the whole process. One left open would upset the
        // next test that expects a count of 1 after its first topic.
        HelpWindow::closeAll();
        Fixture::TearDown();
    }
};

TEST_F(WindowedTest, MessageBoxShowsTheStyleAndAnswersTheButtonPressed) {
    QMessageBox* seen = nullptr;
    QStringList buttons;
    QString defaultButton;
    WhenModalShows([&](QWidget* modal) {
        seen = qobject_cast<QMessageBox*>(modal);
        // A failed ASSERT leaves just this callback, not the test, which is why seen is checked
        // again after MsgBox returns.
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->windowTitle(), "Delete Assistant");
        // The tags must reach the user as typed: with PlainText the box shows <b>Ann</b> literally
        // instead of a bold name.
        EXPECT_EQ(seen->text(), "Delete <b>Ann</b>?\n\nThis cannot be undone.");
        EXPECT_EQ(seen->textFormat(), Qt::PlainText);
        EXPECT_EQ(seen->icon(), QMessageBox::Question);
        // Button texts can carry an & that marks the shortcut key, so it is taken out before
        // comparing.
        for (QAbstractButton* b : seen->buttons())
            buttons << b->text().remove('&');
        defaultButton = seen->defaultButton()->text().remove('&');
        // Clicking ends the box, so whatever the test wants to know has to be collected before
        // this point.
        seen->button(QMessageBox::Yes)->click();
    });
    // The style adds up a button set, an icon and a default button. vbDefaultButton2 picks the
    // second of Yes, No and Cancel, which is No; the callback clicks Yes, so the answer cannot
    // come from the default.
    const int answer = MsgBox("Delete <b>Ann</b>?\n\nThis cannot be undone.",
                              vbYesNoCancel + vbQuestion + vbDefaultButton2, "Delete Assistant");
    // The pointer is just compared with null, since the box may be gone by now.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(answer, vbYes);
    // The order of buttons on screen depends on the desktop style, so the texts are compared in
    // alphabetical order.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "No", "Yes"}));
    EXPECT_EQ(defaultButton, "No");
}

TEST_F(WindowedTest, EscapeAnswersCancelOrOk) {
    struct Case {
        int style;
        int expected;
    };
    // Retry and Cancel gives Cancel, but a box with OK alone has no Cancel to report, so
    // dismissing it counts as OK. vbCritical adds an icon and does not change the answer.
    for (const Case& c :
         {Case{vbOKCancel, vbCancel}, Case{vbOKOnly + vbCritical, vbOK}, Case{vbRetryCancel, vbCancel}}) {
        // reject() closes the box without a button being clicked, in place of the Escape key. The
        // callback is registered again in each round, before the call that blocks.
        WhenModalShows([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        EXPECT_EQ(MsgBox("Escape", c.style), c.expected) << c.style;
    }
}

TEST_F(WindowedTest, InputBoxReturnsTheTextOrBlankOnCancel) {
    WhenModalShows([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "Friendly name:");
        EXPECT_EQ(dialog->textValue(), "Ann");
        // The new text differs from the default Ann, so the value returned must be what the field
        // held on accepting.
        dialog->setTextValue("Ann B.");
        dialog->accept();
    });
    EXPECT_EQ(InputBox("Friendly name:", "New Assistant", "Ann"), "Ann B.");
    // Cancelling gives an empty text, even though the field still held the default Ann.
    WhenModalShows([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(InputBox("Friendly name:", "New Assistant", "Ann"), "");
}

TEST_F(WindowedTest, HelpTopicsOpenInOneWindowPerHelpFileAndCloseTogether) {
    // A help file name stands for a folder of pages: Quorv.chm with FirstRun.htm is read from
    // help/Quorv/FirstRun.htm under the program folder, so plain pages are enough here.
    const QString dir = programFolder() + "/help/Quorv/";
    quorvtest::WriteFile(dir + "FirstRun.htm",
                         "<h1>First run</h1><a href='More.htm'>more</a> <a href='https://example.com/care'>web</a>");
    quorvtest::WriteFile(dir + "More.htm", "<h1>More</h1>");
    quorvtest::WriteFile(programFolder() + "/help/QuorvPwd/UsingLogin.htm", "<h1>Login</h1>");

    ShowHelpTopic("Quorv.chm", "FirstRun.htm");
    ASSERT_EQ(HelpWindow::windows().size(), 1);
    HelpWindow* window = HelpWindow::windows()[0];
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->browser()->toPlainText().contains("First run"));

    // Links: help pages in the window, web addresses through the desktop.
    emit window->browser()->anchorClicked(QUrl("More.htm"));
    EXPECT_TRUE(window->browser()->toPlainText().contains("More"));
    // The signal is emitted by hand in place of a click. A web address must end up in shellCalls
    // as an Open request and not as a page in the browser.
    emit window->browser()->anchorClicked(QUrl("https://example.com/care"));
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].kind, ShellCall::Open);
    EXPECT_EQ(shellCalls[0].program, "https://example.com/care");

    // The full path and the bare name mean the same help file, so the window is reused and the
    // count stays at 1. Another help file raises it to 2.
    ShowHelpTopic(programFolder() + "/Quorv.chm", "FirstRun.htm");
    EXPECT_EQ(HelpWindow::windows().size(), 1);
    ShowHelpTopic("QuorvPwd.chm", "UsingLogin.htm");
    EXPECT_EQ(HelpWindow::windows().size(), 2);
    ShowHelpTopic("QuorvPwd.chm", "NoSuchTopic.htm"); // ignored
    EXPECT_EQ(HelpWindow::windows().size(), 2);

    CloseAllHelpWindows();
    EXPECT_TRUE(HelpWindow::windows().isEmpty());
    ShowHelpTopic("Quorv.chm", "More.htm"); // a fresh window after closing
    ASSERT_EQ(HelpWindow::windows().size(), 1);
    EXPECT_TRUE(HelpWindow::windows()[0]->browser()->toPlainText().contains("More"));
}

namespace {
// Counts the mouse presses that reach a widget of a window.
class PressCounter : public QObject {
public:
    // Filtering on the application catches presses for whichever child widget of the window lies
    // under the mouse.
    explicit PressCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PressCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The native window also gets the press, but it is no QWidget and fails the cast. A press
        // held back by a modal dialog reaches no widget, so the count stays 0.
        if (event->type() == QEvent::MouseButtonPress && widget && widget->window() == window_)
            ++presses;
        // Returning false lets the event go on to its widget, so counting does not change what the
        // click does.
        return false;
    }

private:
    QWidget* window_;
};
} // namespace

TEST_F(WindowedTest, AHelpWindowStaysUsableWhileADialogRunsModally) {
    quorvtest::WriteFile(programFolder() + "/help/Quorv/Page.htm", "<h1>Page</h1>");
    const auto clickHelpWindow = [] {
        // value(0) yields null on an empty list, where an index would be out of range. The -1
        // below then fails the checks for more than 0, and differs from the 0 of a blocked click.
        HelpWindow* help = HelpWindow::windows().value(0);
        if (!help || !help->windowHandle())
            return -1;
        PressCounter counter(help);
        // The click goes to the native window because Qt applies modal blocking there; sent
        // straight to a widget it would get round that check.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
        return counter.presses;
    };

    // Opened from the Help button of a dialog that runs modally.
    auto* dialog = new QDialog;
    // An application-modal dialog opened with show() blocks other windows while the test itself
    // keeps running.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ShowHelpTopic("Quorv.chm", "Page.htm");
    EXPECT_GT(clickHelpWindow(), 0);

    // Opened before the dialog and brought back by its Help button.
    dialog->close();
    delete dialog;
    CloseAllHelpWindows();
    ShowHelpTopic("Quorv.chm", "Page.htm");
    auto* second = new QDialog;
    second->setWindowModality(Qt::ApplicationModal);
    second->show();
    ShowHelpTopic("Quorv.chm", "Page.htm");
    EXPECT_GT(clickHelpWindow(), 0);
    second->close();
    ASSERT_EQ(HelpWindow::windows().size(), 1);
    // A transient parent would tie the help window to the dialog, which is deleted next while the
    // help window has to stay usable.
    EXPECT_EQ(HelpWindow::windows()[0]->windowHandle()->transientParent(), nullptr);
    delete second;
    EXPECT_GT(clickHelpWindow(), 0); // and after the dialog has gone
    CloseAllHelpWindows();
}

TEST_F(WindowedTest, WhatsThisShowsItsPopupInTheColoursAsked) {
    // The table holds one topic a line: its number, a tab, then the text.
    quorvtest::WriteFile(WhatsThisTablePath(), "77\tThe user name <you> log in with.\n78\tSecond.\n");
    ShowWhatsThis(77, QPoint(50, 50), 0x0000FF, 0xFFFF80); // red on light cyan (&HBBGGRR)
    // A QPointer turns null if the pop-up is deleted, so the later check accepts a first pop-up
    // that is either gone or hidden.
    QPointer<WhatsThisPopup> popup = WhatsThisPopup::current();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->text(), "The user name <you> log in with.");
    EXPECT_EQ(popup->textFormat(), Qt::PlainText);
    EXPECT_EQ(popup->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The colour bytes run blue, green, red from the top: 0xFFFF80 has blue FF, green FF and red
    // 80.
    EXPECT_EQ(popup->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0xFF));

    ShowWhatsThis(78, QPoint(60, 60)); // replaces the first
    EXPECT_FALSE(popup && popup->isVisible());
    ASSERT_NE(WhatsThisPopup::current(), nullptr);
    EXPECT_EQ(WhatsThisPopup::current()->text(), "Second.");
    QTest::keyClick(WhatsThisPopup::current(), Qt::Key_Escape);
    EXPECT_FALSE(WhatsThisPopup::current() && WhatsThisPopup::current()->isVisible());
}

TEST_F(WindowedTest, WhatsThisPopupTakesTheFontAndMarginsAsked) {
    quorvtest::WriteFile(WhatsThisTablePath(), "79\tPress this button to update the tax table or reference.\n");
    PopupLook look;
    look.foreColor = 0xFF0000; // blue
    look.font = "Verdana,8.5";
    look.margins = QMargins(10, 8, 10, 8);
    ShowWhatsThis(79, QPoint(40, 40), look);
    WhatsThisPopup* popup = WhatsThisPopup::current();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->font().family(), "Verdana");
    EXPECT_DOUBLE_EQ(popup->font().pointSizeF(), 8.5);
    // The text lies 10, 8, 10 and 8 pixels inside the pop-up's frame line.
    const int line = popup->frameWidth();
    // The frame is added to the margins asked: with a line of 1 pixel, 10 becomes 11 and 8 becomes
    // 9. The label's own margin must be 0, or it would be added as well.
    EXPECT_EQ(popup->contentsMargins(), QMargins(10 + line, 8 + line, 10 + line, 8 + line));
    EXPECT_EQ(popup->margin(), 0);
    EXPECT_EQ(popup->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    popup->close();

    // A size written with a decimal comma reads the same.
    look.font = "Verdana,8,5";
    // The first comma ends the family name and the rest, 8,5, is the size, so it must not be cut
    // to 8.
    ShowWhatsThis(79, QPoint(40, 40), look);
    ASSERT_TRUE(WhatsThisPopup::current());
    EXPECT_DOUBLE_EQ(WhatsThisPopup::current()->font().pointSizeF(), 8.5);
    WhatsThisPopup::current()->close();
}

TEST_F(WindowedTest, ShowModalWithoutAHandlerRunsTheDialogOverItsOwner) {
    SetModalHandler(nullptr);
    QWidget owner;
    // Made without a parent, so the owner seen in the callback can only have been set by
    // ShowModal.
    auto* dialog = new QDialog;
    WhenModalShows([&](QWidget* modal) {
        EXPECT_EQ(modal, dialog);
        EXPECT_EQ(modal->parentWidget(), &owner);
        dialog->accept();
    });
    EXPECT_EQ(ShowModal(dialog, &owner), QDialog::Accepted);
    // In Qt a plain setParent turns a window into an embedded child, so the window flag has to
    // survive the move to the owner.
    EXPECT_TRUE(dialog->isWindow());
}

TEST_F(WindowedTest, HourglassLastsAsLongAsItsGuard) {
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        Hourglass outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Override cursors stack in Qt, so two nested guards must take off two cursors; one left
        // over would fail the check after the block.
        Hourglass inner;
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A message in the middle of long work is answered by Enter: it is the modal
// window, with no progress window left over it; the work's next step shows
// its progress again.
TEST_F(WindowedTest, AMessageDuringLongWorkIsTheModalWindowAndEnterAnswersIt) {
    const auto progressWindows = [] {
        int shown = 0;
        // Hidden windows count too, so 0 means that the progress window is gone and not just out
        // of sight.
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += w->objectName() == "frmProgress";
        return shown;
    };
    const auto progressShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmProgress" && w->isVisible())
                return true;
        return false;
    };
    Progress progress("Updating from the remote workstation...");
    progress.Step(10);
    // Work that lasts shows its progress window after a moment.
    ASSERT_TRUE(QTest::qWaitFor(progressShown));
    progress.Step(20);
    ASSERT_EQ(progressWindows(), 1);
    bool boxWasModal = false;
    // Starts at -1 so that a callback that did not run cannot pass for 0 windows left.
    int leftOver = -1;
    WhenModalShows([&](QWidget* modal) {
        boxWasModal = qobject_cast<QMessageBox*>(modal) != nullptr;
        leftOver = progressWindows();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox("Unable to synchronize remote workstation.", vbOKOnly | vbInformation), vbOK);
    EXPECT_TRUE(boxWasModal);
    EXPECT_EQ(leftOver, 0);
    progress.Step(30);
    // The count is taken straight after the step, with no wait as there was for the first window.
    EXPECT_EQ(progressWindows(), 1);
}
