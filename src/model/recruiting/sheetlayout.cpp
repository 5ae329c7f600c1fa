/*
 * Computes where a list, a notes box and a label go for a given control size, and column widths
 * that leave room for a scroll bar. It keeps no state. LayoutSheet first gives the list 70 percent
 * of the height and falls back to a fixed notes strip when the notes box would be too low.
 */
#include "model/recruiting/sheetlayout.h"

namespace modSheets {

std::optional<SheetLayout> LayoutSheet(SheetKind kind, int w, int h, int scaleWidth, int pixelTwips,
                                       const QRect& currentNotes) {
    if (h < 480 || w < 2420)
        return std::nullopt;
    const bool interview = kind == SheetKind::Interview;
    SheetLayout out;
    const int edge = interview ? 30 : 2 * pixelTwips;
    const int innerWidth = interview ? w - 90 : scaleWidth - 4 * pixelTwips;
    int listHeight = int(h * 0.7);
    out.list = QRect(edge, edge, innerWidth, listHeight);
    QRect notes = currentNotes;
    if (h - listHeight - 240 > 0) {
        notes = QRect(edge, listHeight + (interview ? 280 : 320), innerWidth, h - listHeight - 340);
        // A move to a negative height is no move: the box stays where it was.
        if (notes.height() > 0)
            out.notes = notes;
        else
            notes = currentNotes;
    }
    // For an interview with h = 2000 the list first gets 1400 and the notes 260, which is under
    // 480. The list then becomes 1425, and the notes take 180 from 1700 on.
    if (notes.height() < 480) {
        listHeight = h - 575;
        out.list.setHeight(listHeight);
        notes = QRect(30, listHeight + 275, w - 90, 180);
        out.notes = notes;
    }
    if (notes.top() - 240 > 0)
        out.label = QPoint(60, notes.top() - 240);
    return out;
}

QList<int> SheetColumnWidths(SheetKind kind, int w, bool overflowing) {
    if (kind == SheetKind::Interview) {
        // For w = 4800 an answer column gets 790, or 713 beside a scroll bar.
        const double answer = overflowing ? w / 2.0 / 3.0 - 260.0 / 3.0 : w / 2.0 / 3.0 - 10.0;
        return {w / 2 - 160, int(answer), int(answer), int(answer)};
    }
    const int mark = overflowing ? w / 8 - 65 : w / 8 - 10;
    return {w / 2 - 160, mark, mark, mark, mark};
}

int SheetListOverflows(int rows, int listHeight, int rowHeight) {
    if (rows < 2)
        return 0;
    return listHeight < (rows + 1) * rowHeight + 60 ? 240 : 0;
}

} // namespace modSheets
