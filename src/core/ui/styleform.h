#pragma once
// The form styler: gives a window the font, colours and pictures of the
// current colour scheme (gintColorScheme) and font size (gsngFontSize), and
// registers the "&" hot keys of its captioned controls with the window's
// clsLocIndepHotKeys. Program controls are styled by their ObjectID class.
// The main window (object name "frmMDIMain") also gets its bars styled: the
// left bar "fra(0)" and the buttons "qvcmd(0)".."qvcmd(11)".
#include "controls/qvcontrol.h"
#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;
class clsLocIndepHotKeys;
class QvCmd3;

namespace modUI {

struct ColorScheme {
    QString fontName;
    long barBack, barText, barRollover;
    long controlText;
    long accent;
    long popupText, popupBack;
    long titleText, titleBack;
    long monthDate, monthDay;
};
// The values of scheme 10 (Sporty), 20 (Standard) or 30 (Domestic); any other
// value (a damaged state file) gets the Standard scheme.
ColorScheme SchemeValues(int scheme);

// Runs from every window's load, and again when fonts or colours change; does
// nothing while the main window loads (gbMainLoading).
void StyleForm(QWidget* form, clsLocIndepHotKeys* hotKeys);

// The program's pictures by number: "pictures/icon<n>.png" or "pictures/bitmap<n>.png"
// in the program folder; the plain raised button faces 18 and 317 and the drop-down
// glyph (icon 113) are drawn. A picture that cannot be read is blank and logged once.
QPixmap LoadResPicture(int id, bool icon);
// A picture of the program folder's "pictures" by file name ("about.png"), alike.
QPixmap LoadPicture(const QString& fileName);
// A Move Up or Move Down button: no caption, the arrow picture centred on its face
// (an arrow glyph is missing from the fonts of many machines).
void SetMoveArrow(QvCmd3& button, bool up);

// A control's place given in twips (left, top, width, height), in pixels.
using modControls::TwipsRect;

} // namespace modUI
