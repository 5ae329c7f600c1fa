/*
 * Fills and sorts a QvLV3 list from a report's column table. Headings are set from the columns,
 * and each row's cells are matched to them by position alone. A heading click turns the list's
 * sort order round and hands it to the sort, which picks its method from the column's sort kind.
 */
#include "core/ui/reportlist.h"

#include "core/ui/listhelpers.h"

#include <QApplication>

namespace modUI {

void SetReportHeadings(QvLV3& lv, const modReports::Columns& columns) {
    if (columns.isEmpty())
        return;
    QList<QvLV3::Heading> more;
    for (qsizetype i = 1; i < columns.size(); ++i)
        more.append({columns[i].heading, int(columns[i].listAlign), columns[i].listWidth});
    // The first column is passed apart from the others and without an alignment, which is why the
    // loop above starts at 1.
    lv.AddHeadings(columns.first().heading, columns.first().listWidth, more);
    QList<modControls::ColumnKind> kinds;
    for (const modReports::Column& c : columns)
        switch (modReports::ShownKind(c)) {
        case modReports::Shows::Dates:
            kinds << modControls::ColumnKind::Date;
            break;
        case modReports::Shows::Figures:
            kinds << modControls::ColumnKind::Figure;
            break;
        default:
            kinds << modControls::ColumnKind::Word;
        }
    lv.setColumnKinds(kinds);
    QStringList least;
    for (const modReports::Column& c : columns)
        least << c.listLeastText;
    if (least.join(QString()).isEmpty())
        return;
    lv.setLeastColumnTexts(least);
}

void ShowReportRows(QvLV3& lv, const QList<modReports::Row>& rows) {
    QList<QvLV3::Entry> entries;
    entries.reserve(rows.size());
    // For a row without cells, value(0) gives an empty text and mid(1) an empty list, so such a
    // row still gets its entry and key.
    for (const modReports::Row& r : rows)
        entries.append({r.cells.value(0), r.cells.mid(1), r.key});
    lv.AddEntries(entries);
}

void SortReportList(QvLV3& lv, const modReports::Columns& columns, int column, int16_t order) {
    // Columns count from 1 here and from 0 in the list calls: column 3 reads columns[2] and sorts
    // by index 2.
    const modReports::SortKind kind =
        column >= 1 && column <= columns.size() ? columns[column - 1].sort : modReports::SortKind::Text;
    switch (kind) {
    case modReports::SortKind::Date:
        lv.setSorted(false);
        modDataOps::SortListViewByDate(lv, int16_t(column - 1), order);
        return;
    case modReports::SortKind::Number:
        lv.setSorted(false);
        modDataOps::SortListViewByNumber(lv, int16_t(column - 1), order);
        return;
    case modReports::SortKind::Text:
        lv.setSorted(true);
        lv.setSortKey(int16_t(column - 1));
        lv.setSorted(false);
        return;
    }
}

void SortReportListOnColumnClick(QvLV3& lv, const modReports::Columns& columns, int column) {
    const QvLV3::SortingRows sorting(lv);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Turned before the sort, because the new value is what gets passed on: 0 becomes 1, anything
    // else becomes 0.
    lv.setSortOrder(lv.SortOrder() == 0 ? 1 : 0);
    SortReportList(lv, columns, column, int16_t(lv.SortOrder()));
    QApplication::restoreOverrideCursor();
}

} // namespace modUI
