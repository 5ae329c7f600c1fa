#pragma once
// What a report list draws in one of its cells, read from the list's own
// painting: the pixels of the cell's text in a colour, and where they stand.
#include <QColor>
#include <string>

class QHeaderView;
class QString;
class QTreeView;
class QvLV3;

namespace quorvtest {

struct CellInk {
    int pixels = 0;    // pixels of the colour within the cell
    int highlight = 0; // pixels of the list's highlight colour within the cell
    int left = 0;      // blank pixels between the cell's left edge and its first pixel of the colour
    int right = 0;     // the same at its right edge
    // "12 pixels, 3 left, 40 right", for a failure message.
    std::string describe() const;
};

// The cell of row `row` (1-based) and column `column` (1-based) as the list paints
// it now, its text looked for in `ink` on `background` (nothing for a row out of
// view); the highlight is the list's Highlight colour of the group it paints in
// (active while it has the focus), the active one where that is transparent.
CellInk InkInCell(const QvLV3& lv, int row, int column, const QColor& ink, const QColor& background);
// The same in the list's own text colour on its own background.
CellInk TextInCell(const QvLV3& lv, int row, int column);

// The tool tip the pointer resting over the section's heading shows (empty for
// none), the header scrolled to the section first.
QString TipOverHeading(QHeaderView* header, int section);
// The right edge of the column's heading dragged `by` pixels with the left button.
void DragColumnEdge(QTreeView* view, int section, int by);

} // namespace quorvtest
