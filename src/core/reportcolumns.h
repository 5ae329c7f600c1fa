#pragma once
// A report list's columns described once, in one table: what the list shows
// (heading, share of its width, alignment), what the list's page shows (the
// heading's width, the cells' alignment), how a click on the heading sorts,
// and where a row's text comes from. The list's headings and rows, its page
// and its sorting are all made from the table, so a column is added in one
// place.
#include "platform/variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace modReports {

enum class Align { Left = 0, Right = 1, Centre = 2 }; // the list's alignment codes
enum class SortKind { Date, Number, Text };

struct Column {
    QString heading;
    double listWidth = 0;          // share of the list's inner width
    Align listAlign = Align::Left; // a list's first column is always left-aligned
    QString pageWidth;             // the page heading's width attribute ("13%"); "" for none
    Align pageAlign = Align::Left; // the page's cells; left needs no style rule
    SortKind sort = SortKind::Text;
    QString field;                                 // the data file's column the text is read from
    QString (*text)(const vb::Variant&) = nullptr; // that value as the row shows it
};
using Columns = QList<Column>;

// One row of a report list: a text per column, in the table's order, and its key.
struct Row {
    QStringList cells;
    QString key;
};

// "[f1], [f2], ...": the data file's columns the table reads, in its order.
QString FieldList(const Columns& columns);

// The page's heading row: "<tr><th width='13%'>Date</th>...<th>Payee</th></tr>".
QString HeadingRowHtml(const Columns& columns);
// The page's body rows as the list writes its rows: every other row shaded, each
// text cell of class colN, a blank cell "&nbsp;".
QString BodyRowsHtml(const QList<Row>& rows);
// The page's style rules for the cells not left-aligned, one a line:
// "table.<class> td.colN{text-align:right;}".
QString CellAlignmentRules(const QString& tableClass, const Columns& columns);
// A page's style element with those rules added at its end.
QString WithCellAlignmentRules(const QString& styleSheet, const QString& tableClass, const Columns& columns);

// Sorts the rows by a column (1-based) as a click on its heading sorts the list.
// Dates and numbers as the list's date and number sorts: rows re-placed one by
// one, equal texts ending reversed, a text that is no date equal to every other.
// Texts stably by their characters, case counting; rows equal in the column keep
// the order of the column last sorted as text (0 for none), sorted first the
// same way.
void SortRows(QList<Row>& rows, const Columns& columns, int column, bool descending, int lastTextColumn);

// The order of the list sorts that re-add rows one by one: each value in turn
// goes before the first value already placed that it does not compare above
// (below when descending), so equal values end reversed. place(k, j) is told
// that value k goes to position j (from 0) among those already placed.
template <class Compare, class Place>
void PlaceInInsertionOrder(const QStringList& values, bool descending, Compare compare, Place place) {
    QList<int> placed;
    for (int k = 0; k < values.size(); ++k) {
        int j = 0;
        for (; j < placed.size(); ++j) {
            const int16_t result = compare(values[k], values[placed[j]]);
            if (descending ? result >= 0 : result <= 0)
                break;
        }
        placed.insert(j, k);
        place(k, j);
    }
}
// compare(a, b); a comparison that throws is logged and counts as equal (0).
int16_t CompareLogged(int16_t (*compare)(const QString&, const QString&), const QString& a, const QString& b);

} // namespace modReports
