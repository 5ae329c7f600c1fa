#pragma once
// What a widget paints, read from its picture: the colour behind its text and
// the first row its drawing reaches.
#include <QColor>

class QImage;
class QWidget;

namespace quorvtest {

// The colour most of the row just above the widget's bottom edge shows (a box's
// text stands higher): the background it paints.
QColor PaintedBackground(QWidget* widget);
// The first row, from the top, that shows something else than the picture's
// bottom left pixel (its background); -1 for none.
int FirstDrawnRow(const QImage& image);

} // namespace quorvtest
