/*
 * Puts the main window back to its idle state after a module window closes, through functions
 * registered beforehand. The hooks live in one function-local object shared by registration and
 * use, and a hook left empty is skipped.
 */
#include "core/ui/resetmainwindow.h"
#include "core/errorlog.h"
#include "platform/msgbox.h"

namespace modUI {

namespace {
MainWindowHooks& Hooks() {
    static MainWindowHooks hooks;
    return hooks;
}
} // namespace

// Replaces the whole set: a hook that is empty in the new set is gone, not kept from the old one.
void SetMainWindowHooks(MainWindowHooks hooks) {
    Hooks() = std::move(hooks);
}

void ResetMainWindowOnClose(int closeReason) {
    // Unloading by code and the closing of the main window itself leave everything as it is.
    if (closeReason == vbFormCode || closeReason == vbFormMDIForm)
        return;
    const MainWindowHooks& hooks = Hooks();
    // Each step on its own: a failing one does not stop the rest.
    try {
        if (hooks.currentModuleButton)
            if (QWidget* button = hooks.currentModuleButton(); button && button->isVisible())
                button->setFocus();
    } catch (...) {
        modFileIO::LogCaught();
    }
    try {
        if (hooks.clearCurrentModule)
            hooks.clearCurrentModule();
    } catch (...) {
        modFileIO::LogCaught();
    }
    try {
        if (hooks.setCaption)
            hooks.setCaption(vb::kProgramTitle);
    } catch (...) {
        modFileIO::LogCaught();
    }
    try {
        if (hooks.setStatusMsg)
            hooks.setStatusMsg(QStringLiteral("Ready"));
    } catch (...) {
        modFileIO::LogCaught();
    }
}

} // namespace modUI
