#pragma once
// A menu's access key: Alt and the underlined letter of a top-level item of the
// menu bar a window shows opens that menu, before any control's access key.
class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace modControls {

// The item of the window's shown menu bar whose access key is the key pressed
// with Alt alone; null for any other key. bar, when given, gets its menu bar.
QAction* MenuOfAccessKey(QWidget* window, const QKeyEvent* key, QMenuBar** bar = nullptr);

} // namespace modControls
