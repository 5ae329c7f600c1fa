#pragma once
// The program's own controls size themselves by their own rules (a label to its
// caption, a text box to one line) and offer a layout no size hint of their
// own. FitControlsToLayout gives every such control of a window the minimum
// (and for one-line controls the fixed) size that shows its content, so that a
// dialog built with layouts can place them. Run it after the window is styled
// and again after captions or fonts change.
#include <functional>

#include <QString>

class QPushButton;
class QWidget;

namespace modShell {

void FitControlsToLayout(QWidget* window);
// A platform command button in a layout takes the least size the program's
// buttons take there (its caption whole, at least 1215 x 375 twips), its height
// held, so that a later font change does not grow the window.
void FitCommandButton(QPushButton* button);

// The longest ordinary text a one-line text box holds (a memo's subject): the
// fits above keep the box wide enough to show it whole at the font of the day.
void SetLeastText(QWidget* textBox, const QString& text);

// A dialog of a fixed border built with layouts: it takes its layout's size now
// and keeps it as its least and greatest size (also after RefitToFont), since a
// window manager offers to resize any window whose size is not held so.
void FixToLayoutSize(QWidget* window);

// After a restyle (the window's UpdateFont), a dialog built with layouts takes
// the size it opens with at the new font: its controls are fitted again (by
// the fit it opened with) and the window takes its layout's size, now and once
// more after the posted font events ran.
void RefitToFont(QWidget* window, const std::function<void(QWidget*)>& fit = FitControlsToLayout);

// A window styled at its opening without a hot-key object leaves its platform
// command buttons at the platform's font; a restyle with its hot keys sets their
// font size. This gives them back the font they opened with, so that the window
// restyled is as it opens at that font size.
void KeepOpeningButtonFonts(QWidget* window);

// A page or frame that shares its place with others, one shown at a time, keeps
// its room while hidden: the place is sized for the largest, and showing another
// never grows or shrinks the window.
void KeepPlaceWhenHidden(QWidget* w);

} // namespace modShell
