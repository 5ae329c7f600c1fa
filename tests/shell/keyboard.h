#pragma once
// The keyboard of a session on the offscreen platform: where a key goes, and
// the main window made active again as a window manager makes it after a box
// or a pop-up closed (the offscreen platform leaves the closed one active).
#include "displaykeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace shelltest {

// Where the keyboard sends a key: an open pop-up, the focus, the active window.
inline QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* f = QApplication::focusWidget())
        return f;
    return QApplication::activeWindow();
}

// Presses a key where the keyboard sends it: the part of an open pop-up that
// has its focus (a drop-down's list, a calendar's days), else the focus; its
// pending events run after.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (target && target->focusWidget())
        target = target->focusWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        return;
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

// Releases a key as the keyboard does: where it sends keys now, else (the
// press closed the last window, as a log-off does) to a window made for the
// release alone. A release never goes missing: the program keeps what a press
// began (a letter a menu used, the control it went down in) until that key's
// release, and would take the next press of the key for a menu's.
inline void ReleaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* otherwise = nullptr) {
    if (QWidget* target = KeyTarget() ? KeyTarget() : otherwise) {
        QTest::keyRelease(target, key, modifiers);
        return;
    }
    QWidget next;
    QTest::keyRelease(&next, key, modifiers);
}

// A key pressed and released where the keyboard sends each (the press may
// move the focus or close the window), its pending events run after.
inline void PressAndRelease(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = KeyTarget();
    if (!target) {
        ADD_FAILURE() << "no widget takes the key";
        return;
    }
    QTest::keyPress(target, key, modifiers);
    ReleaseKey(key, modifiers);
    QApplication::processEvents();
}

// A key as the display gives it (support/displaykeys.h), taken by the program at
// once: with the key's scan code and the display's time in milliseconds, to the
// window with the keyboard focus, a press checked for shortcuts first. A held key
// repeats as a release and a press at one time, marked as repeats or (the
// display's log shows it under load) not; a repeat may also come as a press alone.
struct DisplayKey {
    Qt::Key key;
    quint32 scanCode;
    QString text;

    void Press(quint64 time, bool repeat = false) const {
        Display().Press(time, repeat);
        Take();
    }
    void Release(quint64 time, bool repeat = false) const {
        Display().Release(time, repeat);
        Take();
    }
    // One automatic repeat: the release and the press at the same time.
    void Repeat(quint64 time, bool marked) const {
        Display().Repeat(time, marked);
        Take();
    }

private:
    quorvtest::DisplayKey Display() const { return {key, scanCode, text}; }
    static void Take() { EXPECT_TRUE(quorvtest::TakeKeys()) << "the program took no key"; }
};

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
