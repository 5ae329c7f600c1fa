#pragma once
// Builds a module window's copy of the shared menus (File, View, Tools with the
// five module submenus, Help with tutorials and the job-board submenu, Window,
// Return) with the item numbers the main window's handlers expect, each item
// forwarding its number to frmMDIMain. Windows add their own menus after these.
#include "shell/modulewindow.h"

namespace modShell {

void BuildSharedMenus(QvModuleWindow* window, bool master);

// Adds a numbered item ("-" is a separator) to a menu and its array.
QAction* AddMenuItem(QMenu* menu, MenuArray& array, int index, const QString& caption);

} // namespace modShell
