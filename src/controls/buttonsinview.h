#pragma once
// A window that places its controls for its size from a least layout size (the
// module windows' panes) leaves the buttons of a short or narrow pane partly or
// wholly out of view, where Tab still reaches them. KeepButtonsInView brings
// each command button of a frame and of the frames inside it back whole into
// the part of the frame that shows: a row sticking out at a side moves in (and
// where it is wider than the frame its buttons narrow down to their captions);
// a column running out at the bottom closes up under the control above it, and
// where that is not enough, its lowest full-width buttons share rows two by two.
// Buttons that stand in view are left where the window put them.
class QWidget;

namespace modControls {

void KeepButtonsInView(QWidget* frame);
// Puts back the places KeepButtonsInView gave, where the window has not placed
// the button anew since: run before the window places its controls again, so
// that a larger size shows them where the window puts them.
void TakeBackButtonsInView(QWidget* window);

} // namespace modControls
