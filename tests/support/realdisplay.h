#pragma once
// A real display with a window manager (tools/ondisplay: Xvfb with openbox), for
// what only shows there: the window manager's own title bar, which offers its
// buttons whatever a window asks for, and the desktop style's scroll bars.
// Such tests are named OnDisplay*: ctest runs them on that display and leaves
// them out of the offscreen runs; run offscreen by hand, they skip themselves.
// The title bar is clicked through the window system (xdotool), as a person's
// pointer does.
#include <gtest/gtest.h>

class QWidget;

namespace quorvtest {

// Whether the tests run on a display that a window manager frames windows on.
bool OnRealDisplay();
// Waits until the window manager has framed the window (its title bar stands
// above it); false once the deadline has passed.
[[nodiscard]] bool Framed(QWidget* window);
// A click on the maximise button of the window's title bar, which tools/ondisplay
// has openbox put first: its middle lies half the title bar's height in from the
// frame's corner, whatever the theme.
void ClickMaximiseButton(QWidget* window);
// A double click on the middle of the window's title.
void DoubleClickTitle(QWidget* window);
// Clicks of the left button at a point of the widget, through the window system
// as a person's pointer gives them: one, or two as a double click; with a key
// (xdotool's name, "ctrl" say) held down over them when given. The clicks wait
// until the window manager has placed and framed the widget's window.
void ClickOnScreen(QWidget* widget, const QPoint& at, int clicks = 1, const char* key = nullptr);
// The title bar clicked as `click` does until the window manager maximises the
// window (a click may miss a window that moves on as it is framed), at most
// three times: false when it never did.
[[nodiscard]] bool MaximisedBy(QWidget* window, void (*click)(QWidget*));

} // namespace quorvtest

#define QUORV_SKIP_UNLESS_ON_DISPLAY()                                                                                 \
    do {                                                                                                               \
        if (!quorvtest::OnRealDisplay())                                                                               \
            GTEST_SKIP() << "needs a display with a window manager: ctest runs it through tools/ondisplay";            \
    } while (false)
