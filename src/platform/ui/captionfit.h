#pragma once
// A window opens wide enough for its caption: the program installs the rule with the
// windowed platform (InstallWindowedPlatform), for every window it shows.
#include <QWidget>

namespace vb {

// The width a window needs for its caption to read whole in its title bar, with
// the window icon before it and the title bar's buttons after it; 0 without one.
int CaptionWidth(const QWidget* window);
// Widens a window narrower than its caption needs (CaptionWidth).
void WidenToCaption(QWidget* window);
// Widens every window when it is shown, and a window of a fixed width when it is
// resized, to its caption (WidenToCaption).
void WidenWindowsToCaptions();

} // namespace vb
