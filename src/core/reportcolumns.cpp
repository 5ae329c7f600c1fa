#include "core/reportcolumns.h"

#include "core/dataops.h"
#include "core/errorlog.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"

#include <algorithm>

namespace modReports {

namespace {

QString CellText(const Row& row, int column) {
    return row.cells.value(column - 1);
}

// Stable, by the column's characters: the list's own text sort.
void SortByText(QList<Row>& rows, int column, bool descending) {
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const Row& a, const Row& b) {
        return descending ? CellText(b, column).compare(CellText(a, column)) < 0
                          : CellText(a, column).compare(CellText(b, column)) < 0;
    });
}

void SortByInsertion(QList<Row>& rows, int column, bool descending,
                     int16_t (*compare)(const QString&, const QString&)) {
    QStringList values;
    for (const Row& r : rows)
        values << CellText(r, column);
    QList<int> order;
    PlaceInInsertionOrder(
        values, descending, [compare](const QString& a, const QString& b) { return CompareLogged(compare, a, b); },
        [&order](int k, int position) { order.insert(position, k); });
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (int k : order)
        sorted << rows[k];
    rows = sorted;
}

} // namespace

QString FieldList(const Columns& columns) {
    QStringList fields;
    for (const Column& c : columns)
        if (!c.field.isEmpty())
            fields << QLatin1Char('[') + c.field + QLatin1Char(']');
    return fields.join(QStringLiteral(", "));
}

QStringList CellTexts(const Columns& columns, const dao::Recordset& record) {
    QStringList cells;
    cells.reserve(columns.size());
    for (const Column& c : columns)
        // A stored value that does not fit its column shows empty, never as a value made of it.
        cells << (c.recordText                           ? c.recordText(record)
                  : !c.text || dao::IsDamaged(record, c.field) ? QString()
                                                             : c.text(record.Get(c.field)));
    return cells;
}

Shows ShownKind(const Column& column) {
    if (column.shows != Shows::Sorted)
        return column.shows;
    switch (column.sort) {
    case SortKind::Date:
        return Shows::Dates;
    case SortKind::Number:
        return Shows::Figures;
    case SortKind::Text:
        break;
    }
    return Shows::Words;
}

Columns WithListWidths(Columns columns, const QList<std::pair<QString, double>>& widths) {
    for (Column& c : columns)
        for (const auto& [heading, width] : widths)
            if (c.heading == heading)
                c.listWidth = width;
    return columns;
}

QString CellAlignmentRules(const QString& tableClass, const Columns& columns) {
    QString rules;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].pageAlign == Align::Left)
            continue;
        rules += QStringLiteral("table.%1 td.col%2{text-align:%3;}\r\n")
                     .arg(tableClass)
                     .arg(i + 1)
                     .arg(columns[i].pageAlign == Align::Right ? QStringLiteral("right") : QStringLiteral("center"));
    }
    return rules;
}

QString WithCellAlignmentRules(const QString& styleSheet, const QString& tableClass, const Columns& columns,
                               const QString& before) {
    QString sheet = styleSheet;
    qsizetype at = before.isEmpty() ? -1 : sheet.indexOf(QStringLiteral("\r\n") + before);
    at = at < 0 ? sheet.lastIndexOf(QStringLiteral("</style>")) : at + 2;
    return at < 0 ? sheet : sheet.insert(at, CellAlignmentRules(tableClass, columns));
}

int16_t CompareLogged(int16_t (*compare)(const QString&, const QString&), const QString& a, const QString& b) {
    try {
        return compare(a, b);
    } catch (...) {
        modFileIO::LogCaught();
        return 0;
    }
}

void SortRows(QList<Row>& rows, const Columns& columns, int column, bool descending, int lastTextColumn) {
    if (column < 1 || column > columns.size() || rows.isEmpty())
        return;
    switch (columns[column - 1].sort) {
    case SortKind::Date:
        SortByInsertion(rows, column, descending, &modDataOps::CompareDateTexts);
        return;
    case SortKind::Number:
        SortByInsertion(rows, column, descending, &modDataOps::CompareNumberTexts);
        return;
    case SortKind::Text:
        if (lastTextColumn >= 1 && lastTextColumn <= columns.size())
            SortByText(rows, lastTextColumn, descending);
        SortByText(rows, column, descending);
        return;
    }
}

} // namespace modReports
