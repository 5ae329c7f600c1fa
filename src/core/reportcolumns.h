#pragma once
// A report list's columns described once, in one table: what the list shows
// (heading, share of its width, alignment), what the list's page shows (the
// heading cell's attributes, its heading where it differs from the list's,
// the cells' alignment), how a click on the heading sorts, and where a row's
// text comes from. The list's headings and rows, its page and its sorting are
// all made from the table, so a column is added in one place. The page's rows
// are written by documents/reportpage.h.
#include "core/dataops.h"
#include "platform/variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace dao {
class Recordset;
}

namespace modReports {

enum class Align { Left = 0, Right = 1, Centre = 2 }; // the list's alignment codes
enum class SortKind { Date, Number, Text };
// What a list's column shows, for its width: words may be shortened, figures
// (money, hours, counts) and dates or times never. Sorted: as the column sorts.
enum class Shows { Sorted, Words, Figures, Dates };

struct Column {
    QString heading{};
    double listWidth = 0;          // share of the list's inner width
    Align listAlign = Align::Left; // a list's first column is always left-aligned
    QString pageAttributes{};      // the page heading cell's attributes ("width='13%'"); "" for none
    Align pageAlign = Align::Left; // the page's cells; left needs no style rule
    SortKind sort = SortKind::Text;
    QString field{};                               // the data file's column the text is read from
    QString (*text)(const vb::Variant&) = nullptr; // that value as the row shows it
    // The page's heading where it is not the list's ("Overtime" for "O.T."); a
    // no-break space is written "&nbsp;".
    QString pageHeading{};
    // A text made of several of the record's fields, in place of field and text.
    QString (*recordText)(const dao::Recordset&) = nullptr;
    // The widest text the list's column must show whole at any font ("" for no
    // such least width): the column keeps at least its width.
    QString listLeastText{};
    Shows shows = Shows::Sorted;
};
// What the column shows, its sort kind telling where not said.
Shows ShownKind(const Column& column);
using Columns = QList<Column>;

// One row of a report list: a text per column, in the table's order, and its key.
struct Row {
    QStringList cells;
    QString key;
};

// "[f1], [f2], ...": the data file's columns the table reads, in its order.
QString FieldList(const Columns& columns);
// The record's texts, a text per column in the table's order.
QStringList CellTexts(const Columns& columns, const dao::Recordset& record);
// The same columns with other list widths for the headings named: a window
// whose list is laid out otherwise.
Columns WithListWidths(Columns columns, const QList<std::pair<QString, double>>& widths);

// The page's style rules for the cells not left-aligned, one a line:
// "table.<class> td.colN{text-align:right;}".
QString CellAlignmentRules(const QString& tableClass, const Columns& columns);
// A page's style element with those rules added at its end, or just before
// the first rule that begins with `before` where the page's own rules follow them.
QString WithCellAlignmentRules(const QString& styleSheet, const QString& tableClass, const Columns& columns,
                               const QString& before = QString());

// Sorts the rows by a column (1-based) as a click on its heading sorts the list.
// Dates and numbers as the list's date and number sorts: rows re-placed one by
// one, equal texts ending reversed, a text that is no date equal to every other.
// Texts stably by their characters, case counting; rows equal in the column keep
// the order of the column last sorted as text (0 for none), sorted first the
// same way.
void SortRows(QList<Row>& rows, const Columns& columns, int column, bool descending, int lastTextColumn);

// The order of the list sorts that re-add rows one by one: each value in turn
// goes before the first value already placed that it does not compare above
// (below when descending), so equal values end reversed. Given each value's
// place (modDataOps::DateTextPlace and the like), the indexes of the values in
// the order they end in, found without placing them one by one (which costs
// the square of their number).
QList<int> InsertionOrder(const QList<modDataOps::SortPlace>& places, bool descending);

} // namespace modReports
