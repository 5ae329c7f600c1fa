/*
 * Drives the passcode dialog in-process and checks its Response, the message boxes it raises and
 * whether it stays open. The fixture sets the current-user and emulation globals around each test.
 * Message boxes are answered and recorded through msgBoxes, so a test sets its answer before the
 * action that asks.
 */
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "core/globals.h"
#include "core/ui/frmselectmasterpasscode.h"
#include "platform/settings.h"
#include "testsupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace modMain;

namespace {
class SmallDialogsTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        gstrCurrentUser = "Master";
        gbEmulating = false;
    }
    // Both globals outlive a test, so they are put back here before the base fixture takes down
    // its own state.
    void TearDown() override {
        gstrCurrentUser.clear();
        gbEmulating = false;
        Fixture::TearDown();
    }
};
} // namespace

TEST_F(SmallDialogsTest, PasscodeDialogTakesFourToFourteenLettersOrDigits) {
    struct Case {
        QString user, pass;
        bool ok;
        QString message;
    };
    // Each refused row breaks one rule: "abcd ef" has seven characters, within 4 to 14, so only
    // its inner blank can refuse it, as with "12 34".
    const std::vector<Case> cases{
        {"abcd", "1234", true, ""},
        {"  abcd  ", "pass", true, ""},           // surrounding blanks are dropped by the caller
        {"abcdefghijklmn", "12345678901234", true, ""},
        {"abc", "1234", false, "Invalid User Name."},
        {"abcd ef", "1234", false, "Invalid User Name."},
        {"abcdefghijklmnopqrst", "1234", false, "Invalid User Name."},
        {"abcd", "123", false, "Invalid Passcode."},
        {"abcd", "12 34", false, "Invalid Passcode."},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the count of one below belongs to this case alone.
        msgBoxes.clear();
        frmSelectMasterPasscode dialog;
        dialog.txt[0]->setText(c.user);
        dialog.txt[1]->setText(c.pass);
        dialog.cmd[0]->ButtonClick();
        EXPECT_EQ(dialog.Response, c.ok ? "OK" : "") << c.user.toStdString() << "/" << c.pass.toStdString();
        if (!c.ok) {
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.message));
            EXPECT_EQ(dialog.txt[0]->text(), c.user); // entries kept
        }
    }
    EXPECT_EQ(frmSelectMasterPasscode().txt[1]->echoMode(), QLineEdit::Password);
}

TEST_F(SmallDialogsTest, PasscodeDialogCloseBoxAsksLikeCancel) {
    frmSelectMasterPasscode dialog;
    dialog.show();
    msgBoxes.answer(vb::vbNo);
    EXPECT_FALSE(dialog.close()); // No: stays open, nothing answered
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Response, "");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Warning!"));
    // The same dialog is closed again, now with Yes: the earlier No must not have settled its
    // Response.
    msgBoxes.answer(vb::vbYes);
    dialog.close();
    EXPECT_EQ(dialog.Response, "Cancel");
    EXPECT_FALSE(dialog.isVisible());

    // A fresh dialog, because the first already holds "Cancel" and would prove nothing about
    // Escape.
    frmSelectMasterPasscode esc;
    esc.show();
    msgBoxes.answer(vb::vbYes);
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_EQ(esc.Response, "Cancel");
}

TEST_F(SmallDialogsTest, PasscodeDialogEnterInABoxRunsOK) {
    frmSelectMasterPasscode dialog;
    dialog.show();
    dialog.txt[0]->setText("owner");
    dialog.txt[1]->setText("secret1");
    // The key goes to the second box and no button is clicked, so "OK" can come only from Enter.
    QTest::keyClick(dialog.txt[1], Qt::Key_Return);
    EXPECT_EQ(dialog.Response, "OK");
}
