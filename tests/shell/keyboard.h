#pragma once
// The keyboard of a session on the offscreen platform: where a key goes, and
// the main window made active again as a window manager makes it after a box
// or a pop-up closed (the offscreen platform leaves the closed one active).
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace shelltest {

// Where the keyboard sends a key: an open pop-up, the focus, the active window.
inline QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* f = QApplication::focusWidget())
        return f;
    return QApplication::activeWindow();
}

// The window active again; false when it is not after three tries.
inline bool ActivateAgain(QWidget* window) {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window))
            QTest::qWait(1);
        if (QApplication::activeWindow() == window)
            return true;
    }
    return false;
}

} // namespace shelltest
