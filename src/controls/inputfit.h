#pragma once
// Inputs placed by their twips keep the height their window gave them only
// while it holds one line of their font. FitInputsToFonts, run after a window's
// fonts were set (the styler does it), grows each input placed by twips (not by
// a layout) that is too low as far as its font needs and no further; the
// controls below it in the same frame move down with it, frames grow to hold
// what they hold, and a window of fixed size grows with them. A later call
// starts again from the places the window gave, so a smaller font takes back
// what a larger one needed; a place the window set anew meanwhile is kept as
// the window's. A list that is to show its rows whole (QvListBase::RowsShown)
// is fitted to them as an input is to its line.
class QRect;
class QWidget;

namespace modControls {

// The height an input needs to show one whole line of its font with its frame
// and margins; 0 for a widget that is no one-line input.
int InputHeightNeeded(const QWidget* widget);

void FitInputsToFonts(QWidget* window);

// Where a frame's caption is drawn, as its style draws it, in the frame's
// coordinates; empty for a widget that is no frame or a frame without one.
QRect CaptionPlace(const QWidget* frame);
// How far down a frame its caption reaches (0 for none): the least top of a
// control inside the frame that is not to stand over the caption.
int CaptionBottom(const QWidget* frame);

// The two halves of FitInputsToFonts, for a window that places its controls
// anew at every size (the module windows' Form_Resize): it takes the fit back
// before it places them, so that it places from the sizes it gave, and fits
// what it placed afterwards.
void TakeBackInputFit(QWidget* window);
void FitPlacedInputs(QWidget* window);

} // namespace modControls
