/*
 * Measures what a list paints by grabbing its viewport and classing the pixels of one cell, and
 * drives its header with a simulated mouse. InkInCell works out the cell's rectangle from the
 * row's and the header section's places, then counts text and highlight pixels in it; TextInCell
 * calls it with the list's own colours. Rows and columns of cells are 1-based here, header
 * sections 0-based.
 */
#include "listcells.h"

#include "controls/qvlv3.h"
#include "testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <cstdlib>

namespace quorvtest {

namespace {
// The sum of the three channel differences, from 0 for the same colour to 765 for black against
// white.
int Distance(const QColor& c, const QColor& o) {
    return std::abs(c.red() - o.red()) + std::abs(c.green() - o.green()) + std::abs(c.blue() - o.blue());
}
bool Near(const QColor& c, const QColor& o) { return Distance(c, o) < 60; }
} // namespace

std::string CellInk::describe() const {
    return std::to_string(pixels) + " pixels, " + std::to_string(left) + " left, " + std::to_string(right) +
           " right, " + std::to_string(highlight) + " highlighted";
}

CellInk InkInCell(const QvLV3& lv, int row, int column, const QColor& ink, const QColor& background) {
    // All zeros is also the answer for a missing row or column, so a caller cannot tell that from
    // an empty cell.
    CellInk result;
    QTreeWidget* view = lv.InnerView();
    QTreeWidgetItem* item = lv.ListItem(row);
    if (!item || column < 1 || column > lv.ColumnCount())
        return result;
    const QRect rowRect = view->visualItemRect(item);
    // A row only partly in view counts as out of view, since part of its text would be missing
    // from the picture.
    if (!view->viewport()->rect().contains(rowRect))
        return result;
    // The section's viewport position already allows for horizontal scrolling; column 1 is section
    // 0.
    const QRect cell(view->header()->sectionViewportPosition(column - 1), rowRect.top(),
                     view->header()->sectionSize(column - 1), rowRect.height());
    const QImage shot = view->viewport()->grab().toImage();
    const QPalette::ColorGroup group = view->hasFocus() ? QPalette::Active : QPalette::Inactive;
    // A hidden selection's highlight is transparent: then any of the active one.
    QColor highlight = view->palette().color(group, QPalette::Highlight);
    if (highlight.alpha() == 0)
        highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    int first = -1, last = -1;
    // The cell's edges (a grid line, the focus frame) are left out.
    for (int x = cell.left() + 1; x < cell.right(); ++x)
        for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
            // A column scrolled partly out of sight reaches beyond the picture; those pixels are
            // skipped.
            if (!shot.rect().contains(x, y))
                continue;
            const QColor c = shot.pixelColor(x, y);
            if (Near(c, highlight))
                ++result.highlight;
            // Small text is smoothed: a pixel nearer the text's colour than the
            // background's is the text's.
            if (Distance(c, ink) < Distance(c, background)) {
                ++result.pixels;
                // Columns are walked from left to right, so the first hit is the leftmost pixel
                // and the latest hit the rightmost.
                if (first < 0)
                    first = x;
                last = x;
            }
        }
    if (first >= 0) {
        // A cell starting at 100 and 50 wide is read from 101 to 148; ink from 104 to 120 gives 3
        // left and 28 right.
        result.left = first - (cell.left() + 1);
        result.right = (cell.right() - 1) - last;
    }
    return result;
}

CellInk TextInCell(const QvLV3& lv, int row, int column) {
    const QPalette& p = lv.InnerView()->palette();
    return InkInCell(lv, row, column, p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base));
}

QString TipOverHeading(QHeaderView* header, int section) {
    if (auto* view = qobject_cast<QAbstractItemView*>(header->parentWidget())) {
        QScrollBar* bar = view->horizontalScrollBar();
        const int left = header->sectionPosition(section), right = left + header->sectionSize(section);
        // The view scrolls only if the section is not wholly visible, and then so that its left
        // edge comes first.
        if (left < bar->value() || right > bar->value() + header->viewport()->width())
            bar->setValue(left);
        QApplication::processEvents();
    }
    // A tip hidden lingers a moment, its text still read: gone first.
    QToolTip::hideText();
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000);
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->viewport()->height() / 2);
    return ToolTipShown(header->viewport(), at);
}

void DragColumnEdge(QTreeView* view, int section, int by) {
    QWidget* handles = view->header()->viewport();
    // One pixel inside the section's right edge, where the header takes a press as the start of a
    // resize.
    const QPoint edge(view->header()->sectionViewportPosition(section) + view->header()->sectionSize(section) - 1,
                      handles->height() / 2);
    QTest::mousePress(handles, Qt::LeftButton, {}, edge);
    // The pointer moves in four steps, as a drag does: for 10 pixels the offsets are 2, 5, 7 and
    // 10.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(handles, edge + QPoint(by * step / 4, 0));
    QTest::mouseRelease(handles, Qt::LeftButton, {}, edge + QPoint(by, 0));
    QApplication::processEvents();
}

} // namespace quorvtest
