#pragma once
// Report lists in tests: a list written out as text (its headings with their
// alignment and width, then its rows with their keys), a text compared byte
// for byte with a file kept beside the tests, and a list checked against its
// column table.
#include "core/reportcolumns.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

class QvLV3;

namespace quorvtest {

// "heading|left|0.15" a column, then "key: text|text|..." a row, one a line.
QString ListText(const QvLV3& lv);
// The list as ListText writes it and the page whole, then after each heading
// click, one way and then the other, the list again and the page's table
// (no page when none is given).
QString ListTextAtEachColumnClick(QvLV3& lv, const std::function<QString()>& page = {});
// Whether the text is the file's bytes; when not, it is written to a file of
// this run in the temporary folder (RunOutputPath) and the failure says where.
::testing::AssertionResult SameAsFile(const QString& text, const QString& expectedPath);
// Whether the list's headings, widths and alignments are the table's (a
// first column is always left-aligned).
::testing::AssertionResult ListFollowsColumns(const QvLV3& lv, const modReports::Columns& columns);
// The page's heading cells in the table's order, as the table's headings for
// the page: "<tr><th ...>Date</th>...</tr>".
QString ExpectedHeadingRow(const modReports::Columns& columns);
// Whether the page's style has a rule "table.<class> td.colN{text-align:...;}"
// for each column not left-aligned on the page, and none for the others.
::testing::AssertionResult CellRulesFollowColumns(const QString& page, const QString& tableClass,
                                                  const modReports::Columns& columns);
// compare(a, b); a comparison that throws is logged and counts as equal (0), as
// the list's date and number sorts take a text that is no date or amount.
int16_t CompareLogged(int16_t (*compare)(const QString&, const QString&), const QString& a, const QString& b);
// Whether the list's rows are in order by the column (1-based) as its kind
// compares: dates and numbers as the list's sorts read them, texts by their
// characters.
::testing::AssertionResult SortedByColumn(const QvLV3& lv, const modReports::Columns& columns, int column,
                                          bool descending);

// A report list, its page and its sorting checked against the list's column
// table as the Transaction Journal's are: the list's headings, widths and
// alignments; the page's heading row (the page's own headings where they
// differ) first in its table, and its cell rules; and, for a list that
// sorts, a click on each heading, one way and then the other, orders the rows
// by the column's kind, and the page then lists the rows as the list shows them.
struct ReportListCase {
    const char* name;
    QvLV3* list;
    modReports::Columns columns;
    QString tableClass;              // the page's table; "" for a list without a page
    std::function<QString()> page;   // the page as the window builds it from the list
    std::function<void(int)> click;  // a click on a heading (1-based); none for a list that does not sort
};
void ExpectFollowsColumns(const ReportListCase& c);

} // namespace quorvtest
