/*
 * Clicks the main window's menu commands by number and checks what each one causes: the calls in
 * log, the message boxes, the dialogs opened and the pane shown. A test starts a session, chooses
 * a module window, sets what that window reports about its pay check, and then clicks. Dialog
 * makers, dialog results and message box answers have to be in place before the click, because it
 * uses them before returning. The log keeps growing through a test, so a count covers everything
 * since the last clear.
 */
#include "shell_test_util.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include "platform/settings.h"

using namespace shelltest;
using modShell::frmMDIMain;
using modShell::ShellDialog;

namespace {

class SharedMenusTest : public ShellFixture {
protected:
    // A dialog whose Response is what the script sets; none leaves it blank.
    // Queues its acceptance too: the scripted person presses OK once.
    void RegisterResponseDialog(ShellDialog which, std::optional<QString> response) {
        onModal([](QDialog*) { return QDialog::Accepted; });
        // The maker runs later, when a menu click opens the dialog, so response is captured by
        // value. It stays registered and serves further openings, while the acceptance queued
        // above serves one.
        modShell::RegisterDialog(which, [response](QWidget* owner) {
            auto* d = new QDialog(owner);
            if (response)
                d->setProperty("Response", *response);
            return d;
        });
    }
};

// Runs the cases through one session, changing what the Payroll Manager reports. The period picks
// the wording, with "Manual" matched in either letter case; the dialog used picks the opening,
// personal or tax; supplemental pay changes the wording too. In the "All Unpaid" cases the
// question comes with supplemental pay and not without it, and "none" asks nothing.
TEST_F(SharedMenusTest, PayCheckQuestionByCase) {
    struct Case {
        const char* period;
        bool supp, personal;
        QString text;  // "" when no question
    };
    const QString head = "Confirm check update? \r\n\r\n";
    const QString tax = "The tax settings for the pay check may have   \r\nchanged. \r\n\r\n";
    const QString personal = "The personal information on the pay check   \r\nmay have changed. \r\n\r\n";
    // Prompts are compared character by character, and the spaces before the line breaks differ
    // between cases: the first has "will" directly before its break, the second "will" and three
    // spaces. Merging the texts would break the match.
    const Case cases[] = {
        {"Manual", true, false,
         head + tax +
             "Updating the current check stub will\r\nrequire you to specify the hours and\r\nsupplemental pay again."
             "\r\n\r\nContinue with updating the check stub?   \r\n\r\n"},
        {"Manual", true, true,
         head + personal +
             "Updating the current check stub will   \r\nrequire you to specify the hours and   \r\n"
             "supplemental pay again.\r\n\r\nContinue with updating the check stub?\r\n\r\n"},
        {"manual", false, true,
         head + personal +
             "Updating the current check stub will\r\nrequire you specify the hours again.\r\n\r\n"
             "Continue with updating the check stub?\r\n\r\n"},
        {"All Unpaid", true, false,
         head + tax +
             "Updating the current check stub may\r\nchange the pay period and require\r\n"
             "you to specify supplemental pay again.\r\n\r\nContinue with updating the check stub?\r\n\r\n"},
        {"2/1/26 - 2/14/26", false, false,
         head + tax +
             "Updating the current check stub may\r\nchange the pay period.\r\n\r\n"
             "Continue with updating the check stub?\r\n\r\n"},
        {"All Unpaid", false, false, ""},
        {"none", false, true, ""},
    };
    StartSession();
    main->qvcmd_click(2);
    for (const Case& c : cases) {
        auto* pay = Cur();
        pay->period = c.period;
        pay->suppPay = c.supp;
        msgBoxes.clear();
        log.calls.clear();
        msgBoxes.answer(vb::vbOK);
        RegisterResponseDialog(c.personal ? ShellDialog::UserInfo : ShellDialog::TaxSettings, "OK");
        main->FileMenuClick(c.personal ? 10 : 40);
        // The statements are brought up to date once in each case, asked or not; UpdatePayCheck
        // depends on the question and its OK.
        EXPECT_EQ(log.count("UpdateFinancialStatements"), 1) << c.period;
        if (c.text.isEmpty()) {
            EXPECT_TRUE(msgBoxes.empty()) << c.period;
            EXPECT_EQ(log.count("UpdatePayCheck"), 0);
            // The OK queued for this case met no question, so it is removed before it can answer a
            // box in a later case.
            msgBoxes.answers.clear();
        } else {
            ASSERT_EQ(msgBoxes.size(), 1u) << c.period;
            EXPECT_EQ(msgBoxes[0].prompt, c.text) << c.period;
            EXPECT_EQ(msgBoxes[0].buttons, vb::vbQuestion + vb::vbOKCancel);
            EXPECT_EQ(log.count("UpdatePayCheck"), 1);
        }
    }
}

TEST_F(SharedMenusTest, PaidCheckCancelAndOtherModules) {
    StartSession();
    main->qvcmd_click(2);
    Cur()->paid = true;
    RegisterResponseDialog(ShellDialog::TaxSettings, "OK");
    main->FileMenuClick(40);
    EXPECT_EQ(log.count("UpdateFinancialStatements"), 1);
    // The first click used up the queued acceptance. The second click reuses the dialog registered
    // above but needs an acceptance of its own.
    onModal([](QDialog*) { return QDialog::Accepted; });
    EXPECT_TRUE(msgBoxes.empty());

    Cur()->paid = false;
    msgBoxes.answer(vb::vbCancel);
    main->FileMenuClick(40);
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(log.count("UpdatePayCheck"), 0);

    // Another module active: nothing of the pay check is touched.
    main->qvcmd_click(0);
    log.calls.clear();
    onModal([](QDialog*) { return QDialog::Accepted; });
    main->FileMenuClick(40);
    EXPECT_EQ(log.count("UpdateFinancialStatements"), 0);
}

TEST_F(SharedMenusTest, DialogClosedFromTitleBarIsACancel) {
    StartSession();
    main->qvcmd_click(2);
    // This dialog never sets Response and is rejected, which has to count as Cancel: no statements
    // update follows.
    modShell::RegisterDialog(ShellDialog::UserInfo, [](QWidget* owner) { return new QDialog(owner); });
    onModal([](QDialog*) { return QDialog::Rejected; });
    main->FileMenuClick(10);
    EXPECT_EQ(log.count("UpdateFinancialStatements"), 0);
    // Delete Records closed from its title bar.
    onModal([](QDialog* d) {
        d->close();
        return QDialog::Rejected;
    });
    EXPECT_EQ(modShell::ShowShellDialog(ShellDialog::Archive, main.get(), false), "Cancel");
}

// Delete Records may take checks and time sheet entries away: the Payroll
// Manager shown reads its lists again; another manager is not asked to.
TEST_F(SharedMenusTest, DeleteRecordsRefreshesThePayrollManagersViews) {
    StartSession();
    main->qvcmd_click(2);
    log.calls.clear();
    RegisterResponseDialog(ShellDialog::Archive, "OK");
    main->FileMenuClick(55);
    EXPECT_EQ(log.count("RefreshRecordViews"), 1);
    main->qvcmd_click(1);
    log.calls.clear();
    RegisterResponseDialog(ShellDialog::Archive, "OK");
    main->FileMenuClick(55);
    EXPECT_EQ(log.count("RefreshRecordViews"), 0);
}

// fedTaxesValid is what ReInitFedTaxes returns: false brings the warning and stops the statements
// update, even after OK.
TEST_F(SharedMenusTest, FederalTaxesReloadAndWarning) {
    StartSession();
    main->qvcmd_click(2);
    Cur()->fedTaxesValid = false;
    RegisterResponseDialog(ShellDialog::FederalTaxes, "OK");
    main->FileMenuClick(20);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Federal tax changes invalid.\r\n\r\nOpen Federal Taxes Dialog and try   \r\nagain.\r\n\r\n");
    EXPECT_EQ(log.count("UpdateFinancialStatements"), 0);
    Cur()->fedTaxesValid = true;
    RegisterResponseDialog(ShellDialog::FederalTaxes, "Cancel");
    msgBoxes.clear();
    main->FileMenuClick(20);
    EXPECT_EQ(log.count("ReInitFedTaxes"), 2);  // the reload runs on Cancel too
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(SharedMenusTest, AssistantFileMenuOnlyLogsOff) {
    // SetUp chose "Master"; another user has to be set before StartSession, which builds the
    // windows.
    modMain::gstrCurrentUser = "Ann Lee";
    StartSession();
    log.calls.clear();
    for (int i : {10, 20, 40, 50, 55, 57, 70})
        main->FileMenuClick(i);
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(modalDialogs.isEmpty());
    // Triggers the menu's own action instead of calling FileMenuClick, so the action's connection
    // is tested too.
    Cur()->mnuFile[60]->trigger();
    // The first figure is save, here false; the second is the optional cmd, here true. With no cmd
    // it would read "LogOff 0 none".
    EXPECT_EQ(log.calls, QStringList({"LogOff 0 1"}));
}

// Command numbers are not pane numbers: Recruiting 30 gives pane 4 and 50 gives pane 2, while
// Payroll 30 gives pane 2.
TEST_F(SharedMenusTest, ModuleMenusOpenTheWindowAndPane) {
    StartSession();
    main->RecruitingMenuClick(30);  // Job Descriptions: pane 4
    EXPECT_EQ(Cur()->Name(), "frmMDIRecruit");
    EXPECT_EQ(Cur()->Pane(), 4);
    main->RecruitingMenuClick(50);
    EXPECT_EQ(Cur()->Pane(), 2);
    main->PayrollMenuClick(30);
    EXPECT_EQ(Cur()->Name(), "frmMDIPaymentManager");
    EXPECT_EQ(Cur()->Pane(), 2);
    log.calls.clear();
    main->PayrollMenuClick(20);  // same window: only the pane changes
    EXPECT_EQ(log.count("Load 2"), 0);
    EXPECT_EQ(Cur()->Pane(), 1);
}

TEST_F(SharedMenusTest, WebPagesByUserKind) {
    StartSession();
    main->RecruitingMenuClick(120);
    main->NSMenuClick(20);
    main->NSMenuClick(99);
    main->HelpMenuClick(60);
    const QString jobs = modShell::Services().JobBoardWebSite;
    EXPECT_EQ(log.calls.filter("Open "),
              QStringList({"Open " + jobs + "/index.php?cmd=fromApp", "Open " + jobs + "/index.php?cmd=fromApp",
                           "Open " + jobs, "Open " + modShell::Services().ProductWebSite + "/index.php?cmd=fromApp"}));
    // Without this, the assignment in StartSession would build the second window while the first
    // still exists, and the first would then be destroyed under the new user.
    main.reset();
    modMain::gstrCurrentUser = "Ann Lee";
    modMain::gbEmulating = true;
    StartSession();
    log.calls.clear();
    main->NSMenuClick(20);
    main->HelpMenuClick(43);
    EXPECT_EQ(log.calls.filter("Open "), QStringList({"Open " + jobs + "/index.php?cmd=fromAsst"}));
    EXPECT_EQ(helpCalls.topics().last(), "QuorvAtten.chm|AttenHowTo.htm");
}

TEST_F(SharedMenusTest, ToolsByUserKindAndTipsCheck) {
    StartSession();
    for (int i : {10, 20, 30})
        main->ToolsMenuClick(i);
    EXPECT_TRUE(log.calls.filter("SendMemo").isEmpty());
    main->ToolsMenuClick(70);
    main->ToolsMenuClick(60);
    EXPECT_EQ(log.count("SendMemo"), 1);
    // The switch of user waits until the menu command has returned.
    EXPECT_EQ(log.count("StartEmulating"), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("StartEmulating"), 1);
    vb::SaveSetting("Show Tips at Startup Master", "0");
    // The stored setting reaches the check mark through this call, made again after each change:
    // "0" clears the mark, "1" sets it.
    main->UpdateViewMenuState(Cur());
    EXPECT_FALSE(Cur()->mnuHelp[44]->isChecked());
    vb::SaveSetting("Show Tips at Startup Master", "1");
    main->UpdateViewMenuState(Cur());
    EXPECT_TRUE(Cur()->mnuHelp[44]->isChecked());
    // Without a Master row the country is not the United States.
    EXPECT_FALSE(Cur()->mnuFile[20]->isVisible());
    EXPECT_EQ(Cur()->mnuFile[40]->text(), "Tax Settings...");
    EXPECT_FALSE(Cur()->mnuFile[57]->isEnabled());
}

} // namespace
