#pragma once
// A report list shown from its column table (core/reportcolumns.h): the
// headings, widths and alignments, and the rows with their keys.
#include "controls/qvlv3.h"
#include "core/reportcolumns.h"

namespace modUI {

void SetReportHeadings(QvLV3& lv, const modReports::Columns& columns);
// Adds the rows at the bottom, each with its texts and key (AddEntries).
void ShowReportRows(QvLV3& lv, const QList<modReports::Row>& rows);

} // namespace modUI
