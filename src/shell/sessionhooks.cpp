/*
 * Plugs the real windows and routines into two tables: the dialogs opened through ShellDialog, and
 * the session's service callbacks. The callbacks look up frmMDIMain::Instance() when they run and
 * keep no pointer, so the main window can be destroyed and made again. Those that act on the
 * window do nothing while there is none, except mainWindow, which creates it.
 */
#include "shell/sessionhooks.h"

#include "core/remotesync.h"
#include "core/ui/session.h"
#include "platform/ui/modal.h"
#include "payroll/frmfederaltaxes.h"
#include "shell/frmabout.h"
#include "shell/frmmdimain.h"
#include "shell/frmuserinfo.h"
#include "shell/shellservices.h"
#include "shell/frmtip.h"

namespace modShell {

void InstallSessionHooks() {
    // The dialogs the shared menus open; each answers through its accept/reject.
    RegisterDialog(ShellDialog::UserInfo, [](QWidget* owner) -> QDialog* {
        // RestoreState runs before the dialog is handed over, so the caller gets it with its state
        // already loaded.
        auto* dialog = new frmUserInfo(owner);
        dialog->RestoreState();
        return dialog;
    });
    RegisterDialog(ShellDialog::FederalTaxes, [](QWidget* owner) -> QDialog* {
        auto* dialog = new frmFederalTaxes(owner);
        dialog->RestoreState();
        return dialog;
    });
    RegisterDialog(ShellDialog::About, [](QWidget* owner) -> QDialog* { return new frmAbout(owner); });

    modMain::SessionServices& s = modMain::Services();
    s.mainWindow = []() -> QWidget* {
        // The new pointer is not kept: the second Instance() call relies on the constructor having
        // registered the window there.
        if (!frmMDIMain::Instance())
            new frmMDIMain;
        return frmMDIMain::Instance();
    };
    s.mainWindowLoaded = [] { return frmMDIMain::Instance() != nullptr; };
    s.unloadMainWindow = [] {
        if (frmMDIMain* main = frmMDIMain::Instance()) {
            // Unload needs the window alive, so it comes before the delete.
            main->Unload();
            delete main;
        }
    };
    s.restoreState = [] {
        if (frmMDIMain* main = frmMDIMain::Instance()) {
            main->RestoreState();
            main->ShowCurrentModuleWindow();
        }
    };
    s.saveState = [] {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->SaveState();
    };
    s.updateFont = [] {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->UpdateFont();
    };
    s.refresh = [] {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->Refresh();
    };
    s.refreshScreen = [] {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->RefreshScreen();
    };
    s.updateViewMenuState = [] {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->UpdateViewMenuState(main->frmCur());
    };
    s.fileMenuClick = [](int index) {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->FileMenuClick(index);
    };
    s.qvcmdClick = [](int index) {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->qvcmd_click(index);
    };
    s.currentModule = []() -> QWidget* {
        frmMDIMain* main = frmMDIMain::Instance();
        // Null without a main window, so callers must check.
        return main ? main->frmCur() : nullptr;
    };
    s.showTip = [] {
        // The tip lives on the stack for the length of the modal call; if it did not load, no
        // dialog appears.
        frmTip tip(frmMDIMain::Instance());
        if (tip.Loaded())
            vb::ShowModal(&tip, frmMDIMain::Instance());
    };
    s.updateRemoteWorkstation = [](bool silent) { modFileIO::UpdateRemoteWorkstation(silent); };
    s.syncFromRemoteWorkstation = [] { modFileIO::SyncFromRemoteWorkstation(); };
}

} // namespace modShell
