#pragma once
// A window of a fixed border (a dialog, or a tool window such as the tip of the
// day) offers only its close box and keeps the size it opens with: the user can
// neither minimise, maximise nor resize it. The platform's fixed-size dialog
// hint does that on one window system only; here the window names the buttons
// of its title bar itself, so that no window system adds its own, and holds its
// least and greatest size at the size it is shown with, widened to its caption
// where that is wider.
#include <Qt>

class QWidget;

namespace vb {

// Gives the window its type with a title bar and a close box only, and holds it
// at its size from its showing on (HoldAtSize).
void SetFixedBorder(QWidget* window, Qt::WindowType type = Qt::Dialog);
// Holds the window at the size it has whenever it is shown, its least size
// equal to its greatest; a window that sizes itself anew releases the hold
// first (ReleaseSize) and holds its new size (HoldSize).
void HoldAtSize(QWidget* window);
bool HeldAtSize(const QWidget* window);
void ReleaseSize(QWidget* window);
void HoldSize(QWidget* window);

// The window manager draws Minimise and Maximise on every dialog whatever its
// flags say; a click on Minimise would take a modal dialog, and the window it
// holds, off the screen. From this call on, a window whose flags offer no
// minimise box shows itself again at once when minimised, and one that offers
// no maximise box returns to its size and place when maximised. Installed once.
void KeepToOfferedBoxes();
// Whether the window is on its way back from a maximise it does not offer: the
// rules that place windows leave it alone meanwhile.
bool ReturningFromMaximise(const QWidget* window);

} // namespace vb
