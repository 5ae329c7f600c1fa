#pragma once
// The Tab key of the program's windows. Tab and Shift+Tab go from control to
// control in the order of their TabIndex values, whatever widget inside a
// control holds the focus (a combo's box, a date picker's field, a text box's
// inner editor, a list inside a composite control), and never stop inside a
// control: a grid or a notes box gives Tab up like any other control. In an
// open drop-down (a box's list, a picker's calendar) Tab takes the highlighted
// choice, closes it and goes on from the box.
//
// Tab runs within a scope: the window, or a module window shown inside the
// main window (marked by SetTabScope), so that a pane's controls come round
// again before anything of the main window is reached. The order is read at
// each press, so controls shown, hidden, enabled or renumbered since count as
// they are now.
#include <QList>

class QTabBar;
class QWidget;

namespace modControls {

// Tab runs within this widget: its controls form a ring of their own, apart
// from the window's other controls.
void SetTabScope(QWidget* widget);
// The scope the Tab key runs in for a widget: the nearest marked ancestor, else its window.
QWidget* TabScope(QWidget* widget);
// The widget that takes a control's focus: the end of its focus-proxy chain,
// which is where Tab enters the control (a control of several parts proxies
// its first). Code that focuses a control lands there too, as setFocus follows the chain.
QWidget* FocusTaker(QWidget* control);
// The controls of the scope that Tab stops at now, in TabIndex order (creation
// order among equal values): shown, enabled, with a TabIndex,
// their focus taker taking the focus by Tab; the controls of a scope inside
// this one are left to that scope.
QList<QWidget*> TabStops(QWidget* scope);
// The control of the list that is the widget or holds it; null for none.
QWidget* ControlHolding(const QList<QWidget*>& controls, const QWidget* widget);
// Moves the focus from the widget's control to the next (or, with next false,
// the previous) control of its scope, coming round at the ends. False, with
// nothing moved, when the widget lies in no control of the order.
bool FocusNextControl(QWidget* from, bool next);
// Shows one of a window's pages and hides the others. The focus on a control
// of a page that hides goes straight to the first control of the page shown,
// where Tab would enter it, and nowhere on the way (the window's own order
// would hand it on to the buttons under the pages, Help first).
void ShowOnlyPage(const QList<QWidget*>& pages, QWidget* shown);
// A window's tab strip: a click on a tab focuses the strip, as the tab's access
// key does, so the focus on a page that hides stays on the strip and is handed
// on to no button below the pages.
void FocusStripOnTabClick(QTabBar* strip);
// A widget that handles Tab itself for now (a date being typed checks it
// first) sets this property true; it then calls FocusNextControl itself.
inline constexpr const char* kOwnsTabProperty = "quorvOwnsTab";
// Installs the application's Tab handling once; the program's controls do it as they are made.
void OrderTabKeys();

} // namespace modControls
