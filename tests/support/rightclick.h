#pragma once
// A real right-button press and release on a widget, delivered through its window
// as the platform delivers it, and the menus that pop from it.
#include "testsupport.h"

#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace quorvtest {

// The menus popped through the program's pop-up entry point, which the recorder sees
// (the windows' own), and those shown directly (a control's "What's This?" menu, the
// selector's menu), by object name or title.
struct RightClickMenus {
    std::vector<PopupCall> windowMenus;
    QStringList controlMenus;
    size_t count() const { return windowMenus.size() + size_t(controlMenus.size()); }
    // One line a menu, for a failure message.
    std::string describe() const;
};

// At a point of the widget in pixels, its centre when none is given; every menu left
// open is closed again.
RightClickMenus RightClick(PopupRecorder& popups, QWidget* target, std::optional<QPoint> at = std::nullopt);

// A right click that must pop exactly one menu, the window's own: that menu; a
// failure is added and nothing given otherwise.
std::optional<PopupCall> OnlyWindowMenu(PopupRecorder& popups, QWidget* target);

// A right click at the target's centre that must pop the window's menu alone:
// how far right of and below the release point that menu pops, in twips.
std::optional<QPoint> MenuOffsetOfRightClick(PopupRecorder& popups, QWidget* target);

// For each case, its pane shown first (by `show`), a right click on the control
// must pop the window's menu alone, `offset` twips right of and below the release.
struct MenuOffsetCase {
    int pane;
    QWidget* control;
    int offset;
};
void ExpectMenuOffsets(PopupRecorder& popups, const std::function<void(const MenuOffsetCase&)>& show,
                       const std::vector<MenuOffsetCase>& cases);

} // namespace quorvtest
