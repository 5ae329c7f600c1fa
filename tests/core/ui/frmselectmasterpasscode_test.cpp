// The Master passcode dialog of the first run, with real controls offscreen:
// the user name and passcode rule, Enter and Escape, the close box, What's
// This on the labels and rollover.
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "core/ui/frmselectmasterpasscode.h"
#include "mousemove_util.h"
#include "platform/ui/modal.h"
#include "whenup.h"
#include "testsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

using coreuitest::MoveOver;
using namespace modMain;

namespace {
class PasscodeDialogTest : public quorvtest::Fixture {};

const QString kUserMessage = "Invalid User Name.\r\n\r\nUser Names are between 4 and 14 alpha numeric \r\n"
                             "characters.\r\n\r\nType a valid User Name and try again.\r\n\r\n";
const QString kPassMessage = "Invalid Passcode.\r\n\r\nPasscodes are between 4 and 14 alpha numeric \r\n"
                             "characters.\r\n\r\nType a valid Passcode and try again.\r\n\r\n";
const QString kQuitQuestion = "Warning!\r\n\r\nThe Master User Name and Passcode are \r\n"
                              "required to continue with the program.\r\n\r\nContinue to quit the program?\r\n\r\n";
} // namespace

TEST_F(PasscodeDialogTest, LoadsWithItsCaptionSchemeAndHelpFile) {
    gintColorScheme = 30;
    gstrHelpFile.clear();
    frmSelectMasterPasscode dialog;
    EXPECT_EQ(dialog.windowTitle(), "Master User Name & Passcode Required");
    EXPECT_EQ(gintColorScheme, 20);
    EXPECT_EQ(gstrHelpFile, programFolder() + "/QuorvPwd.chm");
    EXPECT_EQ(dialog.Response, "");
    EXPECT_EQ(dialog.txt[1]->PasswordChar(), "*");
    EXPECT_EQ(dialog.txt[1]->InnerBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.txt[0]->PasswordChar(), "");
    EXPECT_EQ(dialog.txt[0]->MaxLength(), 0);
    EXPECT_TRUE(dialog.lbl[3]->Caption().startsWith("The program requires a Master User Name and Passcode"));
    EXPECT_EQ(dialog.cmd[0]->Caption(), "&OK");
    EXPECT_EQ(dialog.cmd[1]->Caption(), "&Cancel");
    EXPECT_TRUE(dialog.cmd[0]->RolloverBevel());
    EXPECT_TRUE(dialog.cmd[1]->RolloverBevel());
}

// The check is the one User Settings and the login keep: 4 to 14 letters or
// digits, the whole entry, blanks around it aside.
TEST_F(PasscodeDialogTest, TakesFourToFourteenLettersOrDigits) {
    struct Case {
        QString user, pass;
        QString message; // "" when accepted
    };
    const std::vector<Case> cases{
        {"abcd", "1234", ""},
        {"  abcd  ", " pass ", ""}, // surrounding blanks are dropped by the caller
        {"abcdefghijklmn", "12345678901234", ""},
        {"Ab12", "zZ99", ""},
        {"abc", "1234", kUserMessage},
        {"", "1234", kUserMessage},
        {"abcd ef", "1234", kUserMessage},              // a blank inside
        {"ab cd", "1234", kUserMessage},
        {"abcdefghijklmnopqrst", "1234", kUserMessage}, // twenty letters
        {"abc.d", "1234", kUserMessage},
        {"abcd", "123", kPassMessage},
        {"abcd", "12 34", kPassMessage},
        {"abcd", "", kPassMessage},
        {"abcd", "pass-word", kPassMessage},
        {"abcd", "123456789012345", kPassMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.user + "/" + c.pass).toStdString());
        msgBoxes.clear();
        frmSelectMasterPasscode dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.txt[0]->setText(c.user);
        dialog.txt[1]->setText(c.pass);
        dialog.cmd[0]->ButtonClick();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgBoxes.empty());
            EXPECT_EQ(dialog.Response, "OK");
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, c.message);
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbCritical);
        EXPECT_EQ(dialog.Response, "");
        EXPECT_TRUE(dialog.isVisible());
        // Both entries kept; the focus on the box refused.
        EXPECT_EQ(dialog.txt[0]->Text(), c.user);
        EXPECT_EQ(dialog.txt[1]->Text(), c.pass);
        QWidget* refused = c.message == kUserMessage ? dialog.txt[0] : dialog.txt[1];
        EXPECT_TRUE(refused->isAncestorOf(QApplication::focusWidget()) || refused == QApplication::focusWidget());
    }
}

TEST_F(PasscodeDialogTest, CancelAsksFirstAndEscapeAndCloseBoxDoTheSame) {
    // Cancel answered No: open, nothing answered; Yes: "Cancel".
    {
        frmSelectMasterPasscode dialog;
        dialog.show();
        dialog.txt[0]->setText("owner");
        msgBoxes.answer({vb::vbNo, vb::vbYes});
        dialog.cmd[1]->ButtonClick();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Response, "");
        EXPECT_EQ(dialog.txt[0]->Text(), "owner");
        dialog.cmd[1]->ButtonClick();
        EXPECT_EQ(dialog.Response, "Cancel");
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(msgBoxes.size(), 2u);
        EXPECT_EQ(msgBoxes[0].prompt, kQuitQuestion);
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);
    }
    // The close box never ends the dialog without an answer.
    {
        msgBoxes.clear();
        frmSelectMasterPasscode dialog;
        dialog.show();
        msgBoxes.answer(vb::vbNo);
        EXPECT_FALSE(dialog.close());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Response, "");
        msgBoxes.answer(vb::vbYes);
        EXPECT_TRUE(dialog.close());
        EXPECT_EQ(dialog.Response, "Cancel");
        ASSERT_EQ(msgBoxes.size(), 2u);
        EXPECT_EQ(msgBoxes[1].prompt, kQuitQuestion);
    }
    // Escape asks on its release, from a box or a button; its press alone closes nothing.
    for (const int focus : {0, 1, 2}) {
        msgBoxes.clear();
        frmSelectMasterPasscode dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QWidget* target = focus < 2 ? dialog.txt[focus]->InnerBox() : static_cast<QWidget*>(dialog.cmd[0]);
        target->setFocus();
        QTest::keyPress(target, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(msgBoxes.empty());
        msgBoxes.answer(vb::vbYes);
        QTest::keyRelease(target, Qt::Key_Escape);
        EXPECT_EQ(dialog.Response, "Cancel") << focus;
        EXPECT_EQ(msgBoxes.size(), 1u);
    }
}

TEST_F(PasscodeDialogTest, EnterInEitherBoxRunsOK) {
    for (const int box : {0, 1}) {
        msgBoxes.clear();
        frmSelectMasterPasscode dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.txt[0]->setText("owner");
        dialog.txt[1]->setText("abc");
        QTest::keyClick(dialog.txt[box]->InnerBox(), Qt::Key_Return);
        ASSERT_EQ(msgBoxes.size(), 1u) << box;
        EXPECT_EQ(msgBoxes[0].prompt, kPassMessage);
        dialog.txt[1]->setText("secret1");
        QTest::keyClick(dialog.txt[box]->InnerBox(), Qt::Key_Enter);
        EXPECT_EQ(dialog.Response, "OK") << box;
    }
}

TEST_F(PasscodeDialogTest, LabelsOfferNoWhatsThisAndRolloverSparesTheControlUnderTheMouse) {
    frmSelectMasterPasscode dialog;
    dialog.show();
    for (const int i : {0, 1, 3})
        EXPECT_FALSE(dialog.lbl[i]->ShowWhatsThisMenu()) << i;

    // A move over a button ends the label's highlight but keeps the button's own.
    MoveOver(dialog.lbl[0]->InnerLabel());
    EXPECT_NE(dialog.lbl[0]->LabelColor(), dialog.lbl[0]->ForeColor());
    MoveOver(dialog.cmd[0]);
    EXPECT_TRUE(dialog.cmd[0]->InRollover());
    EXPECT_EQ(dialog.lbl[0]->LabelColor(), dialog.lbl[0]->ForeColor());
    // Over the frame, and over the form itself, nothing keeps its highlight.
    MoveOver(dialog.fra);
    EXPECT_FALSE(dialog.cmd[0]->InRollover());
    MoveOver(dialog.cmd[1]);
    EXPECT_TRUE(dialog.cmd[1]->InRollover());
    MoveOver(&dialog);
    EXPECT_FALSE(dialog.cmd[1]->InRollover());
}

TEST_F(PasscodeDialogTest, HotKeysOfTheLabelsMoveTheFocusToTheirBoxes) {
    frmSelectMasterPasscode dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.cmd[0]->setFocus();
    QTest::keyClick(dialog.cmd[0], Qt::Key_P);
    EXPECT_TRUE(dialog.txt[1]->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == dialog.txt[1]);
    dialog.cmd[1]->setFocus();
    QTest::keyClick(dialog.cmd[1], Qt::Key_U);
    EXPECT_TRUE(dialog.txt[0]->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == dialog.txt[0]);
}

// Real message boxes closed by Esc as a person presses it: the box goes on the
// press, and the release that reaches the dialog after it asks nothing. The
// invalid user name's message asks no "Continue to quit" question, and that
// question, closed by Esc, is not asked again; an Esc pressed in the dialog asks it.
TEST_F(PasscodeDialogTest, EscThatClosesAMessageBoxAsksNothingMore) {
    vb::InstallWindowedPlatform();  // the fixture puts its own answerers back afterwards
    frmSelectMasterPasscode dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    BoxesClosedByEsc boxes;
    // The release goes where the keyboard sends it once the box has gone.
    const auto release = [&dialog] {
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the box stayed open";
        QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
        QApplication::processEvents();
    };
    dialog.txt[0]->setText("ab");
    QWidget* user = dialog.txt[0]->InnerBox();
    user->setFocus();
    QTest::keyPress(user, Qt::Key_Return);
    release();
    EXPECT_EQ(boxes.asked, QStringList{kUserMessage});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Response, "");
    EXPECT_EQ(dialog.txt[0]->Text(), "ab");

    // Esc pressed in the dialog asks; Esc on the question closes it, asked once.
    boxes.asked.clear();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
    QTest::keyPress(focus, Qt::Key_Escape);
    QTest::keyRelease(focus, Qt::Key_Escape);
    release();
    EXPECT_EQ(boxes.asked, QStringList{kQuitQuestion});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Response, "");
}
