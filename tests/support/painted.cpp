/*
 * Reads colours from a picture of a widget: the commonest one in a row near its bottom edge, and
 * the first row that differs from the bottom left pixel.
 */
#include "painted.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace quorvtest {

QColor PaintedBackground(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    QHash<QRgb, int> counts;
    // Three pixels are kept clear of the left, right and bottom edges, so a thin frame is not
    // counted.
    const int y = image.height() - 3;
    for (int x = 3; x < image.width() - 3; ++x)
        ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            best = it.key(), most = it.value();
    return QColor(best);
}

int FirstDrawnRow(const QImage& image) {
    if (image.isNull())
        return -1;
    const QRgb back = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != back)
                return y;
    return -1;
}

} // namespace quorvtest
