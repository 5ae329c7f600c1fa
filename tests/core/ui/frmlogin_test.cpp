// The login window's own controls offscreen: the passcode box, What's This
// help on its controls, rollover, and Enter and Escape reaching the window
// from any control. Logging in itself is tested with the session.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/frmlogin.h"
#include "displaykeys.h"
#include "mousemove_util.h"
#include "platform/ui/modal.h"
#include "whenup.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <cmath>

using coreuitest::MoveOver;
using namespace modMain;

namespace {
class LoginWindowTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        SetEndProgramHandler([this](int) { ++ends; });
        gintColorScheme = 20;
        glngPopupForeColor = 0;
        glngPopupBackColor = -1;
    }
    void TearDown() override {
        SetEndProgramHandler(nullptr);
        Fixture::TearDown();
    }
    int ends = 0;
};
} // namespace

TEST_F(LoginWindowTest, PasscodeBoxIsTheProgramsTextBoxShowingStars) {
    frmLogin window;
    EXPECT_EQ(window.txt->TypeName(), "qvText3");
    EXPECT_EQ(window.txt->PasswordChar(), "*");
    EXPECT_EQ(window.txt->InnerBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.txt->FormatText(), "");
    EXPECT_EQ(window.txt->BackColor(), modControls::QColorToVbColor(modControls::VbColorToQColor(modControls::vbButtonFace)));
    EXPECT_EQ(window.txt->TabIndex(), 4);
    window.txt->setText("Secret1");
    EXPECT_EQ(window.txt->ToolTipText(), ""); // the typed passcode never shows as a tip
    // Focus order: user name, passcode, OK, Cancel, Help.
    EXPECT_EQ(window.cbo->TabIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window.cmd[i]->TabIndex(), 5 + i);
        EXPECT_TRUE(window.cmd[i]->RolloverBevel());
    }
}

TEST_F(LoginWindowTest, WhatsThisShowsTheTextOfEachControl) {
    frmLogin window;
    window.show();
    const struct {
        QvControl* control;
        long id;
        QString text;
    } cases[] = {
        {window.lbl[0], 21300,
         "This is the user name field.   Type your user name and passcode and press the OK button to complete the "
         "log in. "},
        {window.cbo, 21300,
         "This is the user name field.   Type your user name and passcode and press the OK button to complete the "
         "log in. "},
        {window.lbl[1], 21301,
         "This is the passcode field.   Type your user name and passcode and press the OK button to complete the "
         "log in. "},
        {window.cmd[0], 21302, "Press this button to log in using the current user name and passcode. "},
        {window.cmd[1], 21303, "Press this button to cancel log in and clear the user name and passcode. "},
        {window.cmd[2], 21304, "Press this button for help logging in. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        helpCalls.clear();
        QPointF raised;
        auto probe = QObject::connect(c.control, &QvControl::WhatsThis, c.control,
                                      [&](float& x, float& y) { raised = QPointF(x, y); });
        c.control->FireWhatsThis();
        QObject::disconnect(probe);
        ASSERT_EQ(helpCalls.size(), 1u);
        EXPECT_EQ(helpCalls[0].kind, vb::HelpCall::WhatsThis);
        EXPECT_EQ(helpCalls[0].helpId, c.id);
        EXPECT_EQ(helpCalls[0].text, c.text);
        EXPECT_EQ(helpCalls[0].foreColor, 0);
        EXPECT_EQ(helpCalls[0].pos, QPoint(int(std::nearbyint(raised.x())), int(std::nearbyint(raised.y()))));
    }
    // The passcode box offers no What's This.
    EXPECT_FALSE(window.txt->ShowWhatsThisMenu());
    EXPECT_FALSE(window.txt->OpenWhatsThisMenu(QPoint(2, 2)));
}

// The point of the request in whole pixels, halves to the even neighbour, in the scheme's pop-up colours.
TEST_F(LoginWindowTest, WhatsThisPointIsRoundedHalvesToEven) {
    frmLogin window;
    glngPopupForeColor = 0xFF0000; // the Sporty scheme's blue
    const struct {
        float x, y;
        QPoint at;
    } cases[] = {{100.5f, 201.5f, QPoint(100, 202)}, {99.4f, 0.6f, QPoint(99, 1)}};
    for (const auto& c : cases) {
        helpCalls.clear();
        float x = c.x, y = c.y;
        emit window.cmd[0]->WhatsThis(x, y);
        ASSERT_EQ(helpCalls.size(), 1u);
        EXPECT_EQ(helpCalls[0].pos, c.at);
        EXPECT_EQ(helpCalls[0].foreColor, 0xFF0000);
        EXPECT_EQ(helpCalls[0].backColor, -1);
    }
}

TEST_F(LoginWindowTest, RolloverSparesOnlyTheControlUnderTheMouse) {
    frmLogin window;
    window.show();
    MoveOver(window.cmd[0]);
    EXPECT_TRUE(window.cmd[0]->InRollover());
    MoveOver(window.cmd[1]);
    EXPECT_TRUE(window.cmd[1]->InRollover());
    EXPECT_FALSE(window.cmd[0]->InRollover());
    MoveOver(window.lbl[0]->InnerLabel());
    EXPECT_EQ(window.lbl[0]->LabelColor(), window.lbl[0]->RolloverColor());
    EXPECT_FALSE(window.cmd[1]->InRollover());
    MoveOver(window.lbl[1]->InnerLabel());
    EXPECT_EQ(window.lbl[0]->LabelColor(), window.lbl[0]->ForeColor());
    // Over the frame nothing keeps its look; over the background neither (the user-name box is spared).
    MoveOver(window.fra);
    EXPECT_EQ(window.lbl[1]->LabelColor(), window.lbl[1]->ForeColor());
    MoveOver(window.cmd[2]);
    MoveOver(&window);
    EXPECT_FALSE(window.cmd[2]->InRollover());
}

TEST_F(LoginWindowTest, EnterInEitherBoxIsOKAndEscapeAnywhereIsCancel) {
    frmLogin window;
    window.show();
    QApplication::setActiveWindow(&window);
    // Blank entries: the first message, and nothing opened (there is no data file).
    for (QWidget* box : {static_cast<QWidget*>(window.txt->InnerBox()), window.cbo->focusProxy()}) {
        msgBoxes.clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid user name or passcode.\r\n\r\nThe user name or passcode"));
    }
    EXPECT_EQ(ends, 0);
    // Escape on its release, here from a button, restarts the program.
    msgBoxes.clear();
    window.cmd[2]->setFocus();
    QTest::keyPress(window.cmd[2], Qt::Key_Escape);
    EXPECT_EQ(ends, 0);
    QTest::keyRelease(window.cmd[2], Qt::Key_Escape);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].program, programFolder() + "/Quorv");
    EXPECT_TRUE(msgBoxes.empty());
}

// Esc that closes the user-name drop-down closes only the drop-down (it closes
// while the key is checked for shortcuts, before its press): neither its press
// nor its release cancels.
TEST_F(LoginWindowTest, EscapeThatClosesTheDropDownDoesNothingMore) {
    frmLogin window;
    window.show();
    QApplication::setActiveWindow(&window);
    auto* box = qobject_cast<QComboBox*>(window.cbo->InnerBox());
    ASSERT_NE(box, nullptr);
    window.cbo->AddItem("Ann Lee"); // a list that opens (there is no data file)
    box->setFocus();
    for (int time = 0; time < 2; ++time) {
        box->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyPress(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // The release goes where the keyboard sends it once the drop-down has gone.
        QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(msgBoxes.empty());
    }
    // The next Esc, with nothing open, cancels.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
    EXPECT_EQ(ends, 1);
}


// A wrong entry's message, a real box, closed by Esc as a person presses it:
// the box goes on the press; the release, which reaches the login window
// after it, is no Cancel of that window. The user name stays for another try,
// and the next Esc, pressed there, is the window's Cancel.
TEST_F(LoginWindowTest, EscThatClosesTheMessageBoxLeavesTheLoginWindowAsItWas) {
    vb::InstallWindowedPlatform();  // the fixture puts its own answerers back afterwards
    frmLogin window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.cbo->setText("Ann");
    QWidget* passcode = window.txt->InnerBox();
    passcode->setFocus();
    BoxesClosedByEsc boxes;
    QTest::keyClick(passcode, Qt::Key_Return);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_TRUE(boxes.asked[0].startsWith("Invalid user name or passcode.")) << boxes.asked[0].toStdString();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the box stayed open";
    QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(shellCalls.empty()) << "the program was started again";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.cbo->Text(), "Ann");
    EXPECT_EQ(boxes.asked.size(), 1);
    // Pressed and released in the window, Esc is its Cancel.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(window.isVisible());
}

// Enter held on a wrong entry, its events as the display gives them (repeats
// marked, then unmarked pairs as under load): the message once for the press,
// none for its repeats; a fresh press asks again.
TEST_F(LoginWindowTest, EnterHeldOnAWrongEntryShowsItsMessageOncePerPress) {
    frmLogin window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.cbo->setText("Ann");
    window.txt->InnerBox()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window.txt->InnerBox(); }));
    msgBoxes.clear();
    quorvtest::QueueHeldKey(quorvtest::KeyOf(Qt::Key_Return));
    ASSERT_TRUE(quorvtest::TakeKeys());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid user name or passcode.")) << msgBoxes[0].prompt.toStdString();
    quorvtest::QueueTappedKey(quorvtest::KeyOf(Qt::Key_Return));
    ASSERT_TRUE(quorvtest::TakeKeys());
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(window.isVisible());
}
