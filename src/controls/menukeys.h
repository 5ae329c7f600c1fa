#pragma once
// A menu's access key: Alt and the underlined letter of a top-level item of the
// menu bar a window shows opens that menu, before any control's access key.
// And Alt alone, the key of a control's own menu.
class QAction;
class QEvent;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace modControls {

// Set to true on a control (or a widget inside one) that handles Esc itself
// (a search box that clears, an open cell editor that cancels): its window
// leaves Esc to it.
inline constexpr const char* kOwnsEscapeProperty = "quorvOwnsEscape";
// Set to true on a control whose Esc is its own only after its window's: the
// window asks its close question first, and the control acts on the key only
// when the window stays open (a search box that then clears).
inline constexpr const char* kEscapeAfterWindowProperty = "quorvEscapeAfterWindow";

// The item of the window's shown menu bar whose access key is the key pressed
// with Alt alone; null for any other key. bar, when given, gets its menu bar.
QAction* MenuOfAccessKey(QWidget* window, const QKeyEvent* key, QMenuBar** bar = nullptr);

// Alt pressed and released with no other key between, seen through the key
// events of a control's keyboard widget: Alt and a letter is an access key, not
// the control's menu. While a control with a menu on Alt has the keyboard, Alt
// alone is its own: the window's menu bar does not take it.
class AltAlone {
public:
    // Feeds an event of the widget; true for the release of Alt alone.
    bool Released(QEvent* event, bool opensMenu = true);

private:
    bool m_armed = false;
};

} // namespace modControls
