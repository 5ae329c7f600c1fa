#pragma once
// A window that places its controls for its size from a least layout size (the
// module windows' panes) leaves the buttons of a short or narrow pane partly or
// wholly out of view, where Tab still reaches them. KeepButtonsInView brings
// each command button of a frame and of the frames inside it back whole into
// the part of the frame that shows, inside a frame's border lines. A button
// whole in view where the window put it, over no other control, stays there
// (also across a frame's line); one cut, or over another control, moves alone
// to the nearest place whole in view that no other control takes, narrowed where
// needed down to its caption (a frame too small for them all has it stand over
// as little of another control as may be).
class QRect;
class QWidget;

namespace modControls {

void KeepButtonsInView(QWidget* frame);
// Puts back the places KeepButtonsInView gave, where the window has not placed
// the button anew since: run before the window places its controls again, so
// that a larger size shows them where the window puts them.
void TakeBackButtonsInView(QWidget* window);
// The place the window gave the button: where it stands, unless
// KeepButtonsInView moved it.
QRect GivenPlace(const QWidget* button);

} // namespace modControls
