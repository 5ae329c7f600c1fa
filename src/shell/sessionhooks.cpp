#include "shell/sessionhooks.h"

#include "core/remotesync.h"
#include "core/ui/session.h"
#include "platform/ui/modal.h"
#include "shell/frmmdimain.h"
#include "shell/frmtip.h"

namespace modShell {

void InstallSessionHooks() {
    modMain::SessionServices& s = modMain::Services();
    s.mainWindow = []() -> QWidget* {
        if (!frmMDIMain::Instance())
            new frmMDIMain;
        return frmMDIMain::Instance();
    };
    s.mainWindowLoaded = [] { return frmMDIMain::Instance() != nullptr; };
    s.unloadMainWindow = [] {
        if (frmMDIMain* main = frmMDIMain::Instance()) {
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
        return main ? main->frmCur() : nullptr;
    };
    s.showTip = [] {
        frmTip tip(frmMDIMain::Instance());
        if (tip.Loaded())
            vb::ShowModal(&tip, frmMDIMain::Instance());
    };
    s.updateRemoteWorkstation = [](bool silent) { modFileIO::UpdateRemoteWorkstation(silent); };
    s.syncFromRemoteWorkstation = [] { modFileIO::SyncFromRemoteWorkstation(); };
}

} // namespace modShell
