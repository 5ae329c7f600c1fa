#pragma once
// The program's own controls size themselves by their own rules (a label to its
// caption, a text box to one line) and offer a layout no size hint of their
// own. FitControlsToLayout gives every such control of a window the minimum
// (and for one-line controls the fixed) size that shows its content, so that a
// dialog built with layouts can place them. Run it after the window is styled
// and again after captions or fonts change.
class QWidget;

namespace modShell {

void FitControlsToLayout(QWidget* window);

} // namespace modShell
