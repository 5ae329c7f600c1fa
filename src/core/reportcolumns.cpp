/*
 * Turns a table of column descriptions into what a report list and its page need: field names,
 * cell texts, style rules and sorted rows. Column numbers are 1-based in the sorting and in the
 * style classes, while the cells themselves are stored from 0, so the code shifts by one where the
 * two meet. Sorting takes one of two paths: texts go through a stable sort, dates and numbers are
 * first turned into places and ordered by InsertionOrder. Nothing is kept between calls, so the
 * caller has to remember which text column was sorted last.
 */
#include "core/reportcolumns.h"

#include "core/dataops.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"

#include <algorithm>

namespace modReports {

namespace {

// A row with fewer cells than the table has columns gives an empty text here instead of an
// out-of-range access.
QString CellText(const Row& row, int column) {
    return row.cells.value(column - 1);
}

// Stable, by the column's characters: the list's own text sort.
void SortByText(QList<Row>& rows, int column, bool descending) {
    // Descending swaps the two operands instead of reversing the result, so rows with equal texts
    // keep their present order in both directions.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const Row& a, const Row& b) {
        return descending ? CellText(b, column).compare(CellText(a, column)) < 0
                          : CellText(a, column).compare(CellText(b, column)) < 0;
    });
}

// Works out each row's place once, before sorting, so a cell's text is interpreted a single time
// however many comparisons follow.
void SortByInsertion(QList<Row>& rows, int column, bool descending, modDataOps::SortPlace (*place)(const QString&)) {
    QList<modDataOps::SortPlace> places;
    places.reserve(rows.size());
    for (const Row& r : rows)
        places << place(CellText(r, column));
    // The indexes refer to the old order, so the new list is built apart and replaces the rows
    // only when complete.
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (int k : InsertionOrder(places, descending))
        sorted << rows[k];
    rows = sorted;
}

} // namespace

// Columns made by recordText may name no field; they are left out, so the position of a field here
// need not match its column's number.
QString FieldList(const Columns& columns) {
    QStringList fields;
    for (const Column& c : columns)
        if (!c.field.isEmpty())
            fields << QLatin1Char('[') + c.field + QLatin1Char(']');
    return fields.join(QStringLiteral(", "));
}

// Gives exactly one text per column, empty ones included, because sorting and the page address
// cells by position. A column with recordText uses that and ignores its field and text.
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

// An explicit kind wins; otherwise the sort kind decides, so a column sorted as Number with
// nothing else said counts as Figures.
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

// Works on its own copy, so the shared table keeps its widths. Headings must match exactly; a
// heading given twice takes the last width, and one that matches no column is ignored.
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
        // The class number is the column's position plus one, counted over skipped columns too: if
        // only the third column is right-aligned, the single rule is for col3.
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
    // The search includes the line break, so only a rule starting its line matches; adding 2 then
    // steps over that break and inserts at the rule itself. If it is not found, the rules go
    // before the last closing style tag, and without such a tag the sheet is returned unchanged.
    qsizetype at = before.isEmpty() ? -1 : sheet.indexOf(QStringLiteral("\r\n") + before);
    at = at < 0 ? sheet.lastIndexOf(QStringLiteral("</style>")) : at + 2;
    return at < 0 ? sheet : sheet.insert(at, CellAlignmentRules(tableClass, columns));
}

// For example, the places key 3, Least, Unordered, key 1, key 3 (indexes 0 to 4) ascending give
// least [1], unordered [2] and runs [0] and [3, 4]. The result is 1, 3, 4, 2, 0: the later run
// stands above the unordered value, the earlier run below it.
QList<int> InsertionOrder(const QList<modDataOps::SortPlace>& places, bool descending) {
    using modDataOps::SortPlace;
    // The least values go before every other and are equal among themselves:
    // each later one ends before the earlier ones, all on top (at the bottom
    // when descending). An unordered value is equal to every other one: it goes
    // on top of them, and the ordered values placed after it stay above it, in
    // a run of their own.
    QList<int> least, unordered;
    // There is one more run than there are unordered values, so run i, for i above 0, is followed
    // by unordered value i - 1. Runs may be empty.
    QList<QList<int>> runs(1);
    for (int k = 0; k < places.size(); ++k) {
        if (places[k].kind == SortPlace::Least) {
            least << k;
        } else if (places[k].kind == SortPlace::Unordered) {
            unordered << k;
            runs.append(QList<int>());
        } else {
            runs.last() << k;
        }
    }
    std::reverse(least.begin(), least.end());
    QList<int> order;
    order.reserve(places.size());
    if (!descending)
        order << least;
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        QList<int>& run = runs[i];
        // By key, equal keys the later first.
        std::sort(run.begin(), run.end(), [&](int a, int b) {
            const long long x = places[a].key, y = places[b].key;
            if (x != y)
                return descending ? x > y : x < y;
            // The index breaks ties, which makes the order complete; std::sort is not stable and
            // would otherwise leave equal keys in an unspecified order.
            return a > b;
        });
        order << run;
        if (i > 0)
            order << unordered[i - 1];
    }
    if (descending)
        order << least;
    return order;
}

// A column number outside the table leaves the rows as they are. Only text sorting uses
// lastTextColumn.
void SortRows(QList<Row>& rows, const Columns& columns, int column, bool descending, int lastTextColumn) {
    if (column < 1 || column > columns.size() || rows.isEmpty())
        return;
    switch (columns[column - 1].sort) {
    case SortKind::Date:
        SortByInsertion(rows, column, descending, &modDataOps::DateTextPlace);
        return;
    case SortKind::Number:
        SortByInsertion(rows, column, descending, &modDataOps::NumberTextPlace);
        return;
    case SortKind::Text:
        // The earlier column is sorted first because the stable sort that follows keeps its order
        // among rows equal in the clicked column.
        if (lastTextColumn >= 1 && lastTextColumn <= columns.size())
            SortByText(rows, lastTextColumn, descending);
        SortByText(rows, column, descending);
        return;
    }
}

} // namespace modReports
