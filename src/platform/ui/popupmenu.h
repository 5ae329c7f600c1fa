#pragma once
// The one entry point for pop-up (context) menus. Tests install a handler that
// sees the menu as it would pop (items, captions, enabled and visible states)
// and picks an item, in place of a blocking exec.
#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <functional>

namespace vb {

// Pops the menu at a screen point (pixels) and runs the item chosen. Returns
// that item, or null when the menu was dismissed. With a handler installed the
// handler is asked instead; the item it returns is triggered unless it is
// disabled, hidden or not an item of the menu.
QAction* PopupMenu(QMenu* menu, const QPoint& globalPos);
using PopupHandler = std::function<QAction*(QMenu* menu, const QPoint& globalPos)>;
PopupHandler SetPopupHandler(PopupHandler handler);

// The captions of the visible items of a menu in order ("-" for a separator,
// a disabled item's caption in brackets): what a user would see.
QStringList PopupMenuItems(const QMenu* menu);

} // namespace vb
