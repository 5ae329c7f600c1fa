#pragma once
// Builds a module window's copy of the shared menus (File, View, Tools with the
// five module submenus, Help with tutorials and the job-board submenu, Window,
// Return) with the item numbers the main window's handlers expect, each item
// forwarding its number to frmMDIMain. The captions are the window's own (by
// its Name). A Master window also gets its own module menu ("&Schedule",
// "&Routines", "&Payroll", "&Employees", "&Recruitment") between View and Tools.
// Windows add their own menus with AddOwnMenu, or after these.
#include "shell/modulewindow.h"

namespace modShell {

void BuildSharedMenus(QvModuleWindow* window, bool master);

// A window's own top menu, placed between View and Tools of its menu bar.
QMenu* AddOwnMenu(QvModuleWindow* window, const QString& caption, const QString& objectName);

// Adds a numbered item ("-" is a separator) to a menu and its array.
QAction* AddMenuItem(QMenu* menu, MenuArray& array, int index, const QString& caption);

} // namespace modShell
