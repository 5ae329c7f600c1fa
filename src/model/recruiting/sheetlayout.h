#pragma once
// Where the sheet controls put their list, notes box and label, and how wide
// their columns are, in twips, from the control's size.
#include "model/recruiting/sheetmodel.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

namespace modSheets {

struct SheetLayout {
    QRect list;                  // always moved
    std::optional<QRect> notes;  // moved only when the rule gives it room
    std::optional<QPoint> label; // moved only above a notes box that leaves room
};

// The layout of a control of width w and height h (inner width scaleWidth; the
// worksheet's edges are 2 pixels of pixelTwips each). Nothing when the control is
// smaller than 2420 x 480: the inner controls then keep their places. currentNotes
// is where the notes box stands now (a rule that does not move it works with it).
std::optional<SheetLayout> LayoutSheet(SheetKind kind, int w, int h, int scaleWidth, int pixelTwips,
                                       const QRect& currentNotes);

// The widths of the columns for a control of width w; overflowing: the rows need
// more height than the list has, so a vertical scroll bar takes its room.
QList<int> SheetColumnWidths(SheetKind kind, int w, bool overflowing);
// 240 when rows rows of rowHeight, the header line and 60 twips of border do not
// fit in listHeight; 0 otherwise and for fewer than 2 rows.
int SheetListOverflows(int rows, int listHeight, int rowHeight);

} // namespace modSheets
