/*
 * Checks what is put back in the main window when a module's window closes, depending on the
 * reason for the close. A fake main window registers four hooks that read and change its own
 * fields, and each test calls ResetMainWindowOnClose and compares those fields.
 */
#include "core/ui/resetmainwindow.h"
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct FakeMainWindow {
    QWidget window;
    QPushButton* button = new QPushButton("Schedule", &window);
    QPushButton* other = new QPushButton("Payroll", &window);
    bool hasModule = true;
    QString caption = "Quorvane - Schedule Manager";
    QString status = "Busy";

    FakeMainWindow() {
        window.show();
        window.activateWindow();
        // Starts the focus on another button, so that finding it on the module's button proves a
        // move.
        other->setFocus();
        // The hooks keep a pointer to this object, so the destructor has to take them out again.
        modUI::SetMainWindowHooks({
            [this]() -> QWidget* { return hasModule ? button : nullptr; },
            [this] { hasModule = false; },
            [this](const QString& text) { caption = text; },
            [this](const QString& text) { status = text; },
        });
    }
    ~FakeMainWindow() { modUI::SetMainWindowHooks({}); }
};

} // namespace

TEST(ResetMainWindowOnClose, TheUsersCloseResetsCaptionStatusAndFocus) {
    for (int reason : {modUI::vbFormControlMenu, modUI::vbAppWindows, modUI::vbAppTaskManager, modUI::vbFormOwner}) {
        FakeMainWindow main;
        modUI::ResetMainWindowOnClose(reason);
        // The button hook gives null once the module is cleared, so it has to be asked before
        // that.
        EXPECT_EQ(main.window.focusWidget(), main.button) << reason;
        EXPECT_FALSE(main.hasModule);
        EXPECT_EQ(main.caption, "Quorvane");
        EXPECT_EQ(main.status, "Ready");
    }
}

TEST(ResetMainWindowOnClose, TheProgramsOwnUnloadAndTheMainWindowsCloseChangeNothing) {
    for (int reason : {modUI::vbFormCode, modUI::vbFormMDIForm}) {
        FakeMainWindow main;
        modUI::ResetMainWindowOnClose(reason);
        EXPECT_TRUE(main.hasModule);
        EXPECT_EQ(main.caption, "Quorvane - Schedule Manager");
        EXPECT_EQ(main.status, "Busy");
    }
}

TEST(ResetMainWindowOnClose, NoCurrentModuleStillResetsTheRest) {
    FakeMainWindow main;
    main.hasModule = false;
    modUI::ResetMainWindowOnClose(modUI::vbFormControlMenu);
    EXPECT_EQ(main.caption, "Quorvane");
    EXPECT_EQ(main.status, "Ready");
    // Without a main window registered nothing happens at all.
    modUI::SetMainWindowHooks({});
    modUI::ResetMainWindowOnClose(modUI::vbFormControlMenu);
}
