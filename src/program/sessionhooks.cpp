#include "program/sessionhooks.h"

#include "assistant/assistantforms.h"
#include "core/remotesync.h"
#include "core/ui/session.h"
#include "documents/ui/frmgetfilepath.h"
#include "employees/employeeforms.h"
#include "memos/memoforms.h"
#include "payroll/frmfederaltaxes.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/payrollforms.h"
#include "payroll/taxsettings/taxsettingsforms.h"
#include "recruiting/recruitforms.h"
#include "platform/ui/modal.h"
#include "routines/routinesforms.h"
#include "schedule/scheduleforms.h"
#include "shell/frmabout.h"
#include "shell/frmmdimain.h"
#include "shell/frmtip.h"
#include "shell/frmuserinfo.h"
#include "shell/shellforms.h"
#include "shell/shellservices.h"

#include <memory>

namespace modProgram {

using namespace modShell; // the registry and the main window it hands the session

namespace {
// Runs f on the main window when it is loaded; the session may ask before or after.
template <class F> void WithMain(F f) {
    if (frmMDIMain* main = frmMDIMain::Instance())
        f(main);
}
} // namespace

void InstallSessionHooks() {
    // Every window of the program, by name, for whoever builds windows by name.
    modShell::InstallForms();
    modPayroll::InstallForms();
    modTaxSettingsForms::InstallForms();
    modPaymentManager::InstallForms();
    modSchedule::InstallForms();
    modRoutines::InstallForms();
    // Save as, rename and send ask for the name and folder in the file name dialog.
    modFileIO::InstallFilePathDialog();
    // The dialogs the shared menus open; each answers through its accept/reject.
    RegisterDialog(ShellDialog::UserInfo, [](QWidget* owner) -> QDialog* {
        auto dialog = std::make_unique<frmUserInfo>(owner);
        if (!dialog->Loaded())
            return nullptr;
        dialog->RestoreState();
        return dialog.release();
    });
    RegisterDialog(ShellDialog::FederalTaxes, [](QWidget* owner) -> QDialog* {
        auto* dialog = new frmFederalTaxes(owner);
        dialog->RestoreState();
        return dialog;
    });
    RegisterDialog(ShellDialog::About, [](QWidget* owner) -> QDialog* { return new frmAbout(owner); });
    // Help > Tips; a window whose tips are missing has warned and is not shown.
    RegisterDialog(ShellDialog::Tip, [](QWidget* owner) -> QDialog* {
        auto tip = std::make_unique<frmTip>(owner);
        return tip->Loaded() ? tip.release() : nullptr;
    });
    // The employee module's windows, Delete Records and the add-assistants loop.
    modEmployees::InstallForms();
    // The time sheet dialogs, at log-off and in the time sheet lists.
    modAssistant::InstallForms();
    // The memo editor, the send-memo flow and the new-mail count.
    modMemos::InstallForms();
    // The Recruitment Manager and the Telephone Interviewer.
    modRecruiting::InstallForms();
    // The recruitment contact editor and the job-board import.
    modRecruitContacts::InstallForms();
    modNessaryForms::InstallForms();

    modMain::SessionServices& s = modMain::Services();
    s.mainWindow = []() -> QWidget* {
        if (!frmMDIMain::Instance())
            new frmMDIMain;
        return frmMDIMain::Instance();
    };
    s.mainWindowLoaded = [] { return frmMDIMain::Instance() != nullptr; };
    s.unloadMainWindow = [] { frmMDIMain::UnloadInstance(); };
    s.restoreState = [] {
        WithMain([](frmMDIMain* main) {
            main->RestoreState();
            main->ShowCurrentModuleWindow();
        });
    };
    s.saveState = [] { WithMain([&](frmMDIMain* main) { main->SaveState(); }); };
    s.updateFont = [] { WithMain([&](frmMDIMain* main) { main->UpdateFont(); }); };
    s.refresh = [] { WithMain([&](frmMDIMain* main) { main->Refresh(); }); };
    s.refreshScreen = [] { WithMain([&](frmMDIMain* main) { main->RefreshScreen(); }); };
    s.updateViewMenuState = [] { WithMain([&](frmMDIMain* main) { main->UpdateViewMenuState(main->frmCur()); }); };
    s.fileMenuClick = [](int index) { WithMain([&](frmMDIMain* main) { main->FileMenuClick(index); }); };
    s.qvcmdClick = [](int index) { WithMain([&](frmMDIMain* main) { main->qvcmd_click(index); }); };
    s.currentModule = []() -> QWidget* {
        frmMDIMain* main = frmMDIMain::Instance();
        return main ? main->frmCur() : nullptr;
    };
    s.showTip = [] {
        frmTip tip(frmMDIMain::Instance());
        if (tip.Loaded())
            vb::ShowModal(&tip, frmMDIMain::Instance());
    };
    s.loginTip = [] {
        frmMDIMain* main = frmMDIMain::Instance();
        frmTip tip(main);
        if (!tip.Loaded())
            return;
        if (tip.ShowOnStartUp()) {
            vb::ShowModal(&tip, main);
            if (main)
                main->Refresh();
        } else {
            tip.Unload();
        }
    };
    s.updateRemoteWorkstation = [](bool silent) { modFileIO::UpdateRemoteWorkstation(silent); };
    s.syncFromRemoteWorkstation = [] { modFileIO::SyncFromRemoteWorkstation(); };
    s.assistantsAdded = [] {
        WithMain([](frmMDIMain* main) {
            if (auto* w = dynamic_cast<INewAssistantView*>(main->frmCur()); w && main->frmCur()->isVisible())
                w->UpdateViewForNewAssistantAdded();
        });
    };
}

} // namespace modProgram
