#include "core/ui/reportlist.h"

namespace modUI {

void SetReportHeadings(QvLV3& lv, const modReports::Columns& columns) {
    if (columns.isEmpty())
        return;
    QList<QvLV3::Heading> more;
    for (qsizetype i = 1; i < columns.size(); ++i)
        more.append({columns[i].heading, int(columns[i].listAlign), columns[i].listWidth});
    lv.AddHeadings(columns.first().heading, columns.first().listWidth, more);
}

void ShowReportRows(QvLV3& lv, const QList<modReports::Row>& rows) {
    QList<QvLV3::Entry> entries;
    entries.reserve(rows.size());
    for (const modReports::Row& r : rows)
        entries.append({r.cells.value(0), r.cells.mid(1), r.key});
    lv.AddEntries(entries);
}

} // namespace modUI
