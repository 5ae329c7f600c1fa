// The shared menus: the handlers every module window forwards its File, View,
// Tools, module, Help, tutorials and job-board items to, the menus' state, the
// font size and colour scheme, and the pay check question after tax changes.
#include "controls/qvcmd3.h"
#include "core/sessionuser.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "shell/managerwindow.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/ui/modal.h"
#include "shell/frmmdimain.h"
#include "shell/shellservices.h"

#include <QAction>

namespace modShell {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Dialogs report their outcome as text. Any reply other than "Cancel", an empty one included,
// counts as not cancelled, so the callers go on to their pay check question.
bool IsCancel(const QString& response) {
    return SameText(response, QStringLiteral("Cancel"));
}

// An item the menu lacks is passed over, so callers may name items that a given window does not
// carry. The action is made checkable first because a QAction that is not checkable cannot show a
// check mark.
void SetChecked(MenuArray& array, int index, bool on) {
    if (auto it = array.find(index); it != array.end() && it->second) {
        it->second->setCheckable(true);
        it->second->setChecked(on);
    }
}

// The tips setting's value as shown by the Tips check mark.
bool TipsOn(bool emulatingKey) {
    // While emulating, a caller that passes true reads one fixed key; in all other cases the key
    // ends in the current user's name, so that user has a setting of their own.
    const QString key = emulatingKey && modMain::gbEmulating
                            ? QStringLiteral("Show Tips at Startup Emulating Master")
                            : QStringLiteral("Show Tips at Startup ") + modMain::gstrCurrentUser;
    // A setting that was never stored reads as "1", so tips start switched on. The text is
    // compared as a number: " 1 " and "1.0" both mean on, while text that is not a number converts
    // to 0 and means off.
    return vb::GetSetting(key, QStringLiteral("1")).trimmed().toDouble() == 1;
}

void Topic(const char* file, const char* page) {
    vb::ShowHelpTopic(QString::fromLatin1(file), QString::fromLatin1(page));
}

} // namespace

// Works on the menus of the given module window, or on the main window's own when it is passed
// itself; other widgets are turned away. The main window gets just the font size and colour scheme
// marks, since the function returns before the items that belong to module windows.
void frmMDIMain::UpdateViewMenuState(QWidget* window) {
    if (!window)
        return;
    auto* module = qobject_cast<QvModuleWindow*>(window);
    if (window != this && !module)
        return;
    MenuArray& file = module ? module->mnuFile : mnuFile;
    MenuArray& view = module ? module->mnuView : mnuView;
    MenuArray& help = module ? module->mnuHelp : mnuHelp;
    const bool us = SameText(MasterRowText(QStringLiteral("country")), QStringLiteral("United States"));
    SetChecked(view, 0, modMain::gsngFontSize == modMain::gsngNormalFontSize);
    SetChecked(view, 1, modMain::gsngFontSize == modMain::gsngLargeFontSize);
    // The scheme numbers double as the View item numbers. Clearing all three before marking the
    // current one keeps a single scheme checked: with scheme 20, items 10 and 30 end up clear.
    for (int i : {10, 20, 30})
        SetChecked(view, i, false);
    SetChecked(view, modMain::gintColorScheme, true);
    if (!module)
        return;
    // These items depend on the Master row, so this has to run again after the row changes, as
    // File item 10 does. Outside the United States, or with a blank country, the federal taxes
    // item is hidden and item 40 drops "Other" from its caption. Item 57 needs a remote path.
    if (m_master) {
        if (auto it = file.find(20); it != file.end())
            it->second->setVisible(us);
        if (auto it = file.find(40); it != file.end())
            it->second->setText(us ? QStringLiteral("Other Tax Settings...") : QStringLiteral("Tax Settings..."));
        if (auto it = file.find(57); it != file.end())
            it->second->setEnabled(!modValidation::IsBlank(MasterRowText(QStringLiteral("remote_path"))));
    }
    SetChecked(help, 44, TipsOn(false));
    if (module->mnuReturn)
        module->mnuReturn->setVisible(modMain::gbEmulating);
}

// The item numbers are read by user kind: for an assistant 60 is the one that acts and the rest
// are ignored.
void frmMDIMain::FileMenuClick(int index) {
    if (!m_master) {
        if (index == 60)
            Services().LogOff(false, true);
        return;
    }
    switch (index) {
    case 10: {
        const QString response = ShowShellDialog(ShellDialog::UserInfo, this, true);
        if (IsCancel(response))
            return;
        ConfirmPayCheckUpdate(true);
        // Fetched after the dialog and the pay check question have closed, so that the window
        // active now is the one updated. It may be null, which the menu update accepts.
        QvModuleWindow* active = ActiveModuleWindow();
        UpdateViewMenuState(active);
        if (active && SameText(active->Name(), QStringLiteral("frmMDIEmployees")))
            if (auto* v = dynamic_cast<IUserSettingsView*>(active))
                v->UpdateViewForUserSettingsChange();
        break;
    }
    case 20: {
        const QString response = ShowShellDialog(ShellDialog::FederalTaxes, this, true);
        QvModuleWindow* active = ActiveModuleWindow();
        auto* payroll = active && active->ModuleIndex() == 2 ? dynamic_cast<IPayrollManagerWindow*>(active) : nullptr;
        if (!payroll)
            return;
        bool ok = false;
        try {
            // Runs whatever the dialog answered, Cancel included. An exception is logged and
            // handled like a false result, so both lead to the message below; the pay check
            // question follows when the taxes load and the answer was OK.
            ok = payroll->ReInitFedTaxes();
        } catch (...) {
            modFileIO::LogCaught();
            ok = false;
        }
        if (!ok)
            vb::MsgBox(QStringLiteral("Federal tax changes invalid.") + kCrLf + kCrLf +
                           QStringLiteral("Open Federal Taxes Dialog and try   ") + kCrLf + QStringLiteral("again.") +
                           kCrLf + kCrLf,
                       vb::vbExclamation);
        else if (SameText(response, QStringLiteral("OK")))
            ConfirmPayCheckUpdate(false);
        break;
    }
    case 40:
        if (!IsCancel(ShowShellDialog(ShellDialog::TaxSettings, this, true)))
            ConfirmPayCheckUpdate(false);
        break;
    case 50: ShowPayrollBackup(); break;
    case 55: {
        ShowShellDialog(ShellDialog::Archive, this, false);
        QvModuleWindow* active = ActiveModuleWindow();
        // The dialog's answer is not looked at, so the views are read again even after a cancelled
        // archive. The module index is tested first and the cast then finds the interface; a
        // window that lacks it is left alone.
        if (active && active->ModuleIndex() == 0)
            if (auto* s = dynamic_cast<IScheduleCalendarWindow*>(active))
                s->calSchedule_AfterUpdate();
        // Old checks and time sheet entries may be gone.
        if (active && active->ModuleIndex() == 2)
            if (auto* payroll = dynamic_cast<IPayrollManagerWindow*>(active))
                payroll->RefreshRecordViews();
        break;
    }
    case 57: Services().UpdateRemoteWorkstation(false, ActiveModuleWindow()); break;
    case 60: Services().LogOff(false, true); break;
    case 70: Services().LogOff(false, false); break;
    default: break;
    }
}

// The font sizes go through toolbar buttons 6 (normal) and 5 (large) rather than setting the size
// here, so menu and toolbar share one path.
void frmMDIMain::ViewMenuClick(int index) {
    switch (index) {
    case 0: qvcmd_click(6); break;
    case 1: qvcmd_click(5); break;
    case 10:
    case 20:
    case 30: SetColorScheme(index); break;
    default: break;
    }
}

void frmMDIMain::SetColorScheme(int scheme) {
    vb::Hourglass wait;
    // Set before any menu is updated, because UpdateViewMenuState takes the checked item from this
    // value. A failure while styling is logged and the remaining steps still run, so the new
    // scheme stays in force.
    modMain::gintColorScheme = int16_t(scheme);
    try {
        modUI::StyleForm(this, nullptr);
    } catch (...) {
        modFileIO::LogCaught();
    }
    QvModuleWindow* active = ActiveModuleWindow();
    if (!active) {
        UpdateViewMenuState(this);
        return;
    }
    try {
        modUI::StyleForm(active, nullptr);
    } catch (...) {
        modFileIO::LogCaught();
    }
    active->UpdateFont();
    UpdateViewMenuState(active);
    active->Refresh();
    if (!m_master)
        return;
    // Puts two buttons, found by object name, in the Wingdings font. It must come after the
    // styling and UpdateFont above so that it has the last say on their font. A button that is not
    // found is skipped.
    auto wingdings = [active](int a, int b) {
        for (int i : {a, b})
            if (auto* c = active->findChild<QvControl*>(QStringLiteral("qvcmd(%1)").arg(i)))
                c->setFontName(QStringLiteral("Wingdings"));
    };
    if (active->ModuleIndex() == 3)
        wingdings(211, 212);
    else if (active->ModuleIndex() == 4)
        wingdings(500, 501);
    else if (active->ModuleIndex() == 0) {
        active->UpdateFont();
        active->Refresh();
    }
}

// The new size is stored first, since the marks and button states below are worked out from it.
// They compare floats for equality, so the size should be exactly one of the two global sizes;
// another value would leave both menu items unchecked.
void frmMDIMain::SetFontSize(float size) {
    vb::Hourglass wait;
    modMain::gsngFontSize = size;
    UpdateFont();
    MDIForm_Resize();
    if (QvModuleWindow* active = ActiveModuleWindow()) {
        active->Form_Resize();
        SetChecked(active->mnuView, 0, modMain::gsngFontSize == modMain::gsngNormalFontSize);
        SetChecked(active->mnuView, 1, modMain::gsngFontSize == modMain::gsngLargeFontSize);
    }
    SetChecked(mnuView, 0, modMain::gsngFontSize == modMain::gsngNormalFontSize);
    SetChecked(mnuView, 1, modMain::gsngFontSize == modMain::gsngLargeFontSize);
    // Keeps the two size buttons opposite: for the large size 5 is down and 6 up, for other sizes
    // the reverse. Both must have been built before this runs, because the map yields a null
    // pointer for a missing index.
    qvcmd[5]->setValue(modMain::gsngLargeFontSize == modMain::gsngFontSize);
    qvcmd[6]->setValue(!qvcmd[5]->Value());
}

void frmMDIMain::StartCalculator() {
    const QString path = Services().GetCalculatorPath();
    if (modValidation::IsBlank(path))
        return;
    vb::StartProgram(path);
}

// The same command has different numbers by user kind: sending a memo is 10 for an assistant and
// 70 for the Master, so the kind is settled before the number is read.
void frmMDIMain::ToolsMenuClick(int index) {
    if (!m_master) {
        switch (index) {
        case 10: Services().SendMemo(this); break;
        case 20: ShowUrgentInstructions(); break;
        case 30: StartCalculator(); break;
        default: break;
        }
        return;
    }
    switch (index) {
    // Put off until the menu command has returned, because the switch destroys this window and the
    // menu being handled. The step captures nothing and asks for Instance() when it runs, so it
    // holds no pointer that could have gone stale.
    case 60: SwitchUserLater([] { Services().StartEmulating(frmMDIMain::Instance()); }); break;
    case 70: Services().SendMemo(this); break;
    case 80: qvcmd_click(9); break;
    default: break;
    }
}

// Common path of the module menus: bring up the module unless its window is already current,
// switch to the pane, then move the focus. Module numbers equal the left bar's button numbers,
// which is why the module can be passed to qvcmd_click.
void frmMDIMain::ModuleMenu(int module, int pane, const QString& focusName) {
    if (!m_frmCur || !SameText(m_frmCur->Name(), ModuleWindowName(true, module)))
        qvcmd_click(module);
    // Read again after the click, which can replace the current window or leave none.
    QvModuleWindow* cur = m_frmCur;
    if (!cur)
        return;
    if (auto* panes = dynamic_cast<IPaneWindow*>(cur))
        panes->qvcmd_click(pane);
    if (auto* manager = qobject_cast<QvManagerWindow*>(cur))
        manager->ForgetClosingFocus();
    // An empty name means the pane has no control to start on. The focus is set last, after the
    // pane switch, and stays where it is when the control is missing or disabled.
    if (!focusName.isEmpty())
        if (auto* w = cur->findChild<QWidget*>(focusName); w && w->isEnabled())
            w->setFocus();
}

// The table also serves as the list of valid items; other numbers do nothing. Panes count from 0
// in steps of ten: item 30 gives 30 / 10 - 1 = pane 2.
void frmMDIMain::ScheduleMenuClick(int index) {
    static const std::map<int, const char*> focus = {
        {10, "calSchedule"}, {20, "qvcbol(300)"}, {30, "qvcbol(200)"}, {40, "qvopt(400)"}};
    if (auto it = focus.find(index); it != focus.end())
        ModuleMenu(0, index / 10 - 1, QString::fromLatin1(it->second));
}

void frmMDIMain::RoutinesMenuClick(int index) {
    static const std::map<int, const char*> focus = {{10, "qvcbol(600)"}, {20, "qvcmd(100)"}, {30, "qvcbol(200)"},
                                                     {40, "qvcbol(300)"}, {50, "qvcbol(400)"}, {60, "qvopt(500)"}};
    if (auto it = focus.find(index); it != focus.end())
        ModuleMenu(1, index / 10 - 1, QString::fromLatin1(it->second));
}

void frmMDIMain::PayrollMenuClick(int index) {
    // Item 70 starts a program instead of opening a pane, so it is handled before the table and
    // does not bring up the payroll module.
    if (index == 70) {
        StartCalculator();
        return;
    }
    static const std::map<int, const char*> focus = {
        {10, "qvcbol(300)"}, {20, "qvcbol(100)"}, {30, "qvcbol(500)"}, {40, "qvcbol(200)"}, {50, "qvopt(400)"}};
    if (auto it = focus.find(index); it != focus.end())
        ModuleMenu(2, index / 10 - 1, QString::fromLatin1(it->second));
}

void frmMDIMain::EmployeesMenuClick(int index) {
    // The evaluations pane (30) has no fixed control to focus.
    static const std::map<int, const char*> focus = {
        {10, "qvcbol(100)"}, {20, "qvlstchk(200)"}, {30, ""}, {40, "qvcbol(400)"}, {50, "qvopt(500)"}};
    if (auto it = focus.find(index); it != focus.end())
        ModuleMenu(3, index / 10 - 1, QString::fromLatin1(it->second));
}

void frmMDIMain::RecruitingMenuClick(int index) {
    // Item order and pane order differ here, so the pane is stored with the control instead of
    // being calculated: item 30 opens pane 4, item 50 pane 2.
    static const std::map<int, std::pair<int, const char*>> panes = {
        {10, {0, "qvlstnochk(100)"}}, {20, {1, "qvcbol(200)"}}, {30, {4, "qvlstchk(500)"}},
        {40, {5, "qvlstchk(500)"}},   {50, {2, "qvcbol(301)"}}, {60, {3, "qvopt(400)"}}};
    if (auto it = panes.find(index); it != panes.end()) {
        ModuleMenu(4, it->second.first, QString::fromLatin1(it->second.second));
        return;
    }
    // Job board items sit 100 higher in this menu than in the one NSMenuClick serves: 130 becomes
    // 30. Numbers in the range without a path of their own, such as 150, still open the board's
    // start address.
    if (index >= 110 && index <= 170) {
        NSMenuClick(index - 100);
        return;
    }
    // Needs the recruiting window to be current already; unlike the pane items, these do not bring
    // it up, and with another window or none nothing happens.
    if (index == 180 || index == 190) {
        if (auto* recruit = dynamic_cast<IRecruitWindow*>(m_frmCur.data()))
            recruit->ImportNessaryPage(index == 180 ? QStringLiteral("Screen Name") : QStringLiteral("Search Results"));
    }
}

void frmMDIMain::ShowTipOfTheDay() {
    ShowShellDialog(ShellDialog::Tip, this, false);
    // The mark is read back from the settings once the dialog is done, so it follows a change made
    // meanwhile.
    if (QvModuleWindow* active = ActiveModuleWindow())
        SetChecked(active->mnuHelp, 44, TipsOn(true));
}

void frmMDIMain::HelpMenuClick(int index) {
    const QString site = Services().ProductWebSite;
    switch (index) {
    case 30: Topic("Quorv.chm", "Introduction.htm"); break;
    case 40: Topic("QuorvAtten.chm", "AttenIntroduction.htm"); break;
    case 43:
        if (m_master)
            Topic("Quorv.chm", "GettingStartedWithProgram.htm");
        else
            Topic("QuorvAtten.chm", "AttenHowTo.htm");
        break;
    case 44: ShowTipOfTheDay(); break;
    case 60: Services().OpenWebPage(site + QStringLiteral("/index.php?cmd=fromApp")); break;
    case 62: Services().OpenWebPage(site + QStringLiteral("/qvsupport.php?cmd=fromApp")); break;
    case 65: Services().OpenWebPage(site + QStringLiteral("/contactus.php?cmd=techsupportFromApp")); break;
    case 80: ShowShellDialog(ShellDialog::About, this, false); break;
    default: break;
    }
}

void frmMDIMain::TipsMenuClick(int index) {
    static const std::map<int, const char*> pages = {{10, "GettingStartedWithService.htm"},
                                                     {20, "RunningTraining.htm"},
                                                     {30, "RunningManaging.htm"},
                                                     {40, "RunningProbs.htm"},
                                                     {50, "RunningEndingRelationship.htm"}};
    if (auto it = pages.find(index); it != pages.end())
        Topic("Quorv.chm", it->second);
}

void frmMDIMain::NSMenuClick(int index) {
    // The first path of a pair is for the Master, the second for an assistant. An index not listed
    // leaves the address as the plain job board site, which is opened all the same.
    static const std::map<int, std::pair<const char*, const char*>> paths = {
        {20, {"/index.php?cmd=fromApp", "/index.php?cmd=fromAsst"}},
        {30, {"/advsearcha.php?cmd=fromApp", "/advsearchw.php?cmd=fromAsst"}},
        {40, {"/asstindex.php?cmd=aFromApp", "/asstindex.php?cmd=wFromAsst"}},
        {60, {"/login.php?cmd=newwFromApp", "/login.php?cmd=newaFromAsst"}},
        {70, {"/login.php?cmd=fromApp", "/login.php?cmd=fromAsst"}}};
    QString address = JobBoardWebSite();
    if (auto it = paths.find(index); it != paths.end())
        address = JoinWebPath(address, QString::fromLatin1(m_master ? it->second.first : it->second.second));
    Services().OpenWebPage(address);
}

void frmMDIMain::ShowMemoInbox() {
    ShowShellDialog(ShellDialog::Inbox, this, false);
}

void frmMDIMain::ShowPayrollBackup() {
    ShowShellDialog(ShellDialog::BackupPayroll, this, false);
}

// Asks whether to rework the check stub after a change of personal data or taxes. It does nothing
// unless the payroll window is active, so callers need not test for that.
void frmMDIMain::ConfirmPayCheckUpdate(bool personalInfo) {
    QvModuleWindow* active = ActiveModuleWindow();
    auto* payroll = active && active->ModuleIndex() == 2 ? dynamic_cast<IPayrollManagerWindow*>(active) : nullptr;
    if (!payroll)
        return;
    // If reading the period fails, the text stays empty. That matches none of the special periods
    // below, so the check is treated like one with an ordinary pay period.
    QString period;
    try {
        period = payroll->SelectedPeriodText();
    } catch (...) {
        modFileIO::LogCaught();
    }
    // Done before the tests that may return early, so the statements are brought up to date even
    // when the check is already paid or the user then declines.
    try {
        payroll->UpdateFinancialStatements();
    } catch (...) {
        modFileIO::LogCaught();
    }
    if (payroll->PayCheckPaid())
        return;
    const bool supp = payroll->PayCheckHasSuppPay();
    // Without a single period there is normally no check to update. Supplemental pay is the
    // exception: "None" with supplemental pay goes on to the question, "None" without it ends
    // here.
    const bool noneOrAll = SameText(period, QStringLiteral("None")) || SameText(period, QStringLiteral("All Unpaid"));
    if (noneOrAll && !supp)
        return;
    Refresh();
    active->Refresh();
    const bool manual = SameText(period, QStringLiteral("Manual"));
    QStringList lines;
    lines << QStringLiteral("Confirm check update? ") << QString();
    if (personalInfo)
        lines << QStringLiteral("The personal information on the pay check   ") << QStringLiteral("may have changed. ");
    else
        lines << QStringLiteral("The tax settings for the pay check may have   ") << QStringLiteral("changed. ");
    lines << QString();
    QString closing = QStringLiteral("Continue with updating the check stub?");
    // The warning names what the user will have to enter again. Manual with supplemental pay asks
    // for both hours and supplemental pay; manual alone for hours; supplemental alone warns of a
    // changed period as well; otherwise just the period may change.
    if (manual && supp) {
        const QString pad = personalInfo ? QStringLiteral("   ") : QString();
        lines << QStringLiteral("Updating the current check stub will") + pad
              << QStringLiteral("require you to specify the hours and") + pad
              << QStringLiteral("supplemental pay again.");
        if (!personalInfo)
            closing += QStringLiteral("   ");
    } else if (manual) {
        lines << QStringLiteral("Updating the current check stub will")
              << QStringLiteral("require you specify the hours again.");
    } else if (supp) {
        lines << QStringLiteral("Updating the current check stub may") << QStringLiteral("change the pay period and require")
              << QStringLiteral("you to specify supplemental pay again.");
    } else {
        lines << QStringLiteral("Updating the current check stub may") << QStringLiteral("change the pay period.");
    }
    lines << QString() << closing << QString();
    const QString prompt = lines.join(kCrLf) + kCrLf;
    // Any answer but OK leaves the check stub as it was.
    if (vb::MsgBox(prompt, vb::vbQuestion + vb::vbOKCancel) == vb::vbOK)
        payroll->UpdatePayCheck();
}

} // namespace modShell
