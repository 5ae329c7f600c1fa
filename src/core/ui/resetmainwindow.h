#pragma once
// What a module window's close handler does to the main window when the user
// (or the system) closes it: focus the main window's button of that module,
// forget the current module window, title "Quorvane", status "Ready".
#include <QString>
#include <QWidget>
#include <functional>

namespace modUI {

// Close reasons a window's close handler receives.
enum CloseReason : int {
    vbFormControlMenu = 0, // the user closed it
    vbFormCode = 1,        // unloaded by the program's own code
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4, // the main window itself is closing
    vbFormOwner = 5,
};

// The main window registers how these steps reach it; without them nothing happens.
struct MainWindowHooks {
    // The main window's command button of the current module window (qvcmd(frmCur.Tag)), or null.
    std::function<QWidget*()> currentModuleButton;
    std::function<void()> clearCurrentModule; // frmCur = nothing
    std::function<void(const QString&)> setCaption;
    std::function<void(const QString&)> setStatusMsg;
};
void SetMainWindowHooks(MainWindowHooks hooks);

void ResetMainWindowOnClose(int closeReason);

} // namespace modUI
