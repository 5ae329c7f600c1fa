#pragma once
// A report list shown from its column table (core/reportcolumns.h): the
// headings, widths and alignments, and the rows with their keys.
#include "controls/qvlv3.h"
#include "core/reportcolumns.h"

namespace modUI {

// The list's headings, widths and alignments, and the least widths of the
// columns that have a widest text.
void SetReportHeadings(QvLV3& lv, const modReports::Columns& columns);
// Adds the rows at the bottom, each with its texts and key (AddEntries).
void ShowReportRows(QvLV3& lv, const QList<modReports::Row>& rows);
// Sorts the list by a column (1-based) the way the column's kind sorts, in the
// order given (1 descending); a column past the table's sorts as text.
void SortReportList(QvLV3& lv, const modReports::Columns& columns, int column, int16_t order);
// A click on a heading: the list's sort order turned round, then sorted by the column.
void SortReportListOnColumnClick(QvLV3& lv, const modReports::Columns& columns, int column);

} // namespace modUI
