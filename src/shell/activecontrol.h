#pragma once
// A module window's active control, as its state file names it: the window's
// own control that last had the focus, whatever took the focus since (a message
// box, a dialog, a click on the main window's left bar). The manager window
// base keeps it as the focus moves.
#include <QString>

class QWidget;

namespace modShell {

// Its TabIndex as text; `none` when no control of the window has had the focus.
QString ActiveControlTabText(const QWidget* window, const QString& none);

} // namespace modShell
