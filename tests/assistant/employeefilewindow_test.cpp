// The Employee File Manager on a real data file, offscreen: whose file the
// list offers under the Master's options, what another assistant's file shows,
// Update only for the own file, and the state file.
#include "assistant/assistantforms.h"
#include "assistant/frmmdiassistantcontact.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/session.h"
#include "employees/employeesfixture.h"
#include "employees/frmassistantinformationeditor.h"
#include "vbtest.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTabBar>

// Seeds two assistants on top of the base fixture's data file: Bob, active and logged in, and
// Carl, inactive. Each test sets the options it needs, opens a window through Open() and then
// drives its handlers directly, reading the controls afterwards. The options are set before
// Open(), and rows changed in a test need Requery() first. Message boxes and modal dialogs are
// recorded by the harness, so the tests count them instead of waiting for a user.
class EmployeeFileWindowTest : public EmployeesFixture {
protected:
    void SetUp() override {
        EmployeesFixture::SetUp();
        // The two question marks take the hourly rates in row order: 1200 cents, or 12.00, for Bob
        // and 1100 cents, or 11.00, for Carl. Carl's withholdings and last raise stay empty, while
        // his note "Late" is there to be kept from view.
        db().Execute("INSERT INTO [Assistants] ([name], [login], [password], [first_name], [last_name], [country], "
                     "[Withholdings], [annotations], [regular_hourly_rate], [last_raise], [active]) VALUES "
                     "('Bob', 'boblogin', 'bobpass', 'Bob', 'Stone', 'United States', "
                     "'Medicare|||FIT|Married|2|Gone|||', 'Likes tea', ?, '1/1/26', -1), "
                     "('Carl', 'carllogin', 'carlpass', 'Carl', 'Moss', 'United States', '', 'Late', ?, '', 0)",
                     {vb::Currency::fromCents(1200), vb::Currency::fromCents(1100)});
        Requery(); // the session recordsets, Assistants among them
        modMain::gstrCurrentUser = "Bob";
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modMain::ResetServices();
        modAssistant::InstallForms();
    }
    void TearDown() override {
        modMain::ResetServices();
        EmployeesFixture::TearDown();
    }
    // Restores the saved state before the window is shown, so each call also reads whatever state
    // file exists at that moment. The caller owns the window.
    std::unique_ptr<frmMDIAssistantContact> Open() {
        auto w = std::make_unique<frmMDIAssistantContact>();
        w->resize(900, 600);
        w->RestoreState();
        w->show();
        return w;
    }
};

TEST_F(EmployeeFileWindowTest, OwnFileOnlyWithoutOptionFiveNotesOnlyWithOptionSix) {
    // Both passes keep the list at one entry; the option 6 value decides only whether the note and
    // the last raise appear.
    for (bool option6 : {false, true}) {
        modMain::gudtOptions.option_5 = false;
        modMain::gudtOptions.option_6 = option6;
        auto w = Open();
        EXPECT_EQ(w->qvcbol->ListCount(), 1);
        EXPECT_EQ(w->qvcbol->List(0), "Bob");
        EXPECT_FALSE(w->qvcbol->isEnabled());
        EXPECT_TRUE(w->qvcmd[102]->isEnabled());
        EXPECT_EQ(w->qvlbl[100]->Caption(), "Stone, Bob");
        EXPECT_TRUE(w->qvlbl[103]->Caption().contains("Passcode: bobpass"));
        EXPECT_EQ(w->qvtxtm->Text(), option6 ? "Likes tea" : "");
        EXPECT_EQ(w->qvlbl[106]->Caption().contains("Last Raise: "), option6);
        EXPECT_EQ(w->ts->currentIndex(), 0);
        EXPECT_FALSE(w->mnuEmployeeFile[1]->isEnabled());
        EXPECT_TRUE(w->mnuEmployeeFile[2]->isEnabled());
        // Tab commands count from 1 and tab indexes from 0, so command 2 selects index 1. The menu
        // item of the current tab is the disabled one, hence the swap checked below.
        w->MenuCommand(2);
        EXPECT_EQ(w->ts->currentIndex(), 1);
        EXPECT_EQ(w->StatusTextOf(w->ts), "Tax settings and other information");
        EXPECT_EQ(w->StatusTextOf(w->qvcmd[102]), "Update employee file...");
        EXPECT_TRUE(w->mnuEmployeeFile[1]->isEnabled());
        EXPECT_FALSE(w->mnuEmployeeFile[2]->isEnabled());
    }
}

TEST_F(EmployeeFileWindowTest, OtherAssistantsShowContactDataOnlyAndCannotBeUpdated) {
    modMain::gudtOptions.option_5 = true;
    modMain::gudtOptions.option_6 = true;
    auto w = Open();
    EXPECT_EQ(w->qvcbol->ListCount(), 2);
    // No state file: the own name is selected.
    EXPECT_EQ(w->qvcbol->List(w->qvcbol->ListIndex()), "Bob");
    w->qvcbol->setListIndex(1);
    // The handler is called explicitly, so the checks don't depend on setListIndex raising a click
    // by itself.
    w->ComboClick();
    EXPECT_EQ(w->qvlbl[100]->Caption(), "Moss, Carl");
    EXPECT_FALSE(w->qvcmd[102]->isEnabled());
    EXPECT_FALSE(w->mnuEmployeeFile[102]->isEnabled());
    // isHidden() reports a control's own hidden flag; isVisible() would also be false merely
    // because its tab page is not in front.
    EXPECT_TRUE(w->qvlstchk->isHidden());
    EXPECT_TRUE(w->qvtxtm->isHidden());
    EXPECT_TRUE(w->qvlbl[105]->isHidden());
    EXPECT_EQ(w->qvlbl[104]->Caption(), "");
    EXPECT_EQ(w->qvlbl[106]->Caption(), "");
    EXPECT_FALSE(w->qvlbl[103]->Caption().contains("Passcode"));
    EXPECT_TRUE(w->qvlbl[103]->Caption().contains("Friendly Name: Carl"));
    EXPECT_TRUE(w->qvlbl[103]->Caption().contains("Status: INACTIVE"));
    // Calling the command directly gets past the disabled menu item and shows that the command
    // itself refuses: one message, no dialog.
    w->MenuCommand(102);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "The employee file of other assistants   \r\ncannot be edited.\r\n\r\n");
    EXPECT_TRUE(modalDialogs.isEmpty());
    // The own name again: everything is back.
    w->qvcbol->setListIndex(0);
    w->ComboClick();
    EXPECT_TRUE(w->qvcmd[102]->isEnabled());
    EXPECT_FALSE(w->qvlstchk->isHidden());
    EXPECT_TRUE(w->qvlbl[103]->Caption().contains("Passcode: bobpass"));
    // Update opens the editor on the own row; Cancel changes nothing.
    onModal([](QDialog* d) {
        // The handler must be registered before the click below, which opens the dialog.
        auto* editor = qobject_cast<frmAssistantInformationEditor*>(d);
        EXPECT_NE(editor, nullptr);
        editor->cmd_Click(4);
        return int(QDialog::Rejected);
    });
    w->qvcmd_click(102);
    EXPECT_EQ(modalDialogs.size(), 1);
}

// The card shows the names and lines of the file as typed: an "&" in a name
// is no access key's mark, whatever label carries it.
TEST_F(EmployeeFileWindowTest, TheCardShowsItsNamesAsTyped) {
    // The angle brackets matter as much as the ampersand: unescaped in rich text, <Vance> would be
    // taken for a tag and vanish.
    db().Execute("UPDATE [Assistants] SET [last_name] = 'Stone & Co', [emergency_first_name] = 'Lee', "
                 "[emergency_last_name] = '<Vance> & Co' WHERE [name] = 'Bob'");
    Requery();
    auto w = Open();
    QApplication::processEvents();
    // Converts the label's rich text to plain text, so the comparison is with what a reader sees,
    // not with the escaped markup.
    const auto shown = [&w](int label) {
        return QTextDocumentFragment::fromHtml(w->qvlbl[label]->InnerLabel()->text()).toPlainText();
    };
    EXPECT_EQ(shown(100), "Stone & Co, Bob");
    EXPECT_TRUE(shown(102).contains("Emergency Contact: Lee <Vance> & Co")) << shown(102).toStdString();
}

TEST_F(EmployeeFileWindowTest, StateFileKeepsAssistantWithholdingAndTab) {
    // Without option 5 the list would hold Bob alone and index 1 would not be Carl.
    modMain::gudtOptions.option_5 = true;
    {
        auto w = Open();
        w->qvcbol->setListIndex(1);
        w->ComboClick();
        w->MenuCommand(2);
        w->SaveState();
    }
    const QString path = modMain::gstrDataPath + "/" + modUI::GetUserStateFileName("QuorvEmployeeFileMgr");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the end of the line is compared. Its last field is the tab counted from 1, so 2 stands
    // for tab index 1.
    const QString line = QString::fromUtf8(f.readAll());
    f.close();
    // The assistant and the withholding by name.
    EXPECT_TRUE(line.endsWith("|'Carl'|'Medicare'|2|")) << line.toStdString();
    {
        auto w = Open();
        EXPECT_EQ(w->qvcbol->List(w->qvcbol->ListIndex()), "Carl");
        EXPECT_EQ(w->ts->currentIndex(), 1);
    }
    // A file written before, by places, opens on the entries at those places.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing has emptied the file. Here the second field, 1, is Carl's place in the
    // list, the third, 0, is the withholding's place, and 2 again gives tab index 1.
    f.write("0|1|0|2|");
    f.close();
    {
        auto w = Open();
        EXPECT_EQ(w->qvcbol->List(w->qvcbol->ListIndex()), "Carl");
        EXPECT_EQ(w->ts->currentIndex(), 1);
    }
    // A tab that is not 1 or 2 deletes the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The places are valid, Bob being entry 0, so the 7 alone makes this state unacceptable.
    f.write("0|0|0|7|");
    f.close();
    // This window stays open during the check, so the deletion must have happened while opening,
    // not on closing.
    auto w = Open();
    EXPECT_FALSE(QFile::exists(path));
}
