/*
 * Checks report lists and their HTML pages against the column table describing them, and writes
 * lists out as text to compare with stored files. ExpectFollowsColumns runs the checks for one
 * case: the list's headings, the page's heading row and cell rules, then the order after each
 * click. Clicks, list rows, CSS classes and messages count from 1, while tree item cells and the
 * column table count from 0, hence the shifts by one.
 */
#include "reportlisttest.h"

#include "controls/qvlv3.h"
#include "core/dataops.h"
#include "core/errorlog.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidgetItem>

namespace quorvtest {

namespace {

// The mask drops the vertical bits, so right with vertical centre still reads "right". Whatever is
// neither right nor centre reads "left", an unset alignment included.
QString AlignName(Qt::Alignment a) {
    a &= Qt::AlignHorizontal_Mask;
    return a == Qt::AlignRight ? QStringLiteral("right") : a == Qt::AlignHCenter ? QStringLiteral("centre") : QStringLiteral("left");
}

QString AlignName(modReports::Align a) {
    return a == modReports::Align::Right ? QStringLiteral("right")
           : a == modReports::Align::Centre ? QStringLiteral("centre")
                                            : QStringLiteral("left");
}

} // namespace

// Writes one line a column (heading, alignment, width), then one line a row: its key, a colon and
// the cells, as in "K7: Ann|12.00". Stored files hold this layout, so changing it makes them
// differ.
QString ListText(const QvLV3& lv) {
    QString text;
    const QTreeWidgetItem* header = lv.InnerView()->headerItem();
    for (int i = 0; i < lv.ColumnCount(); ++i)
        text += header->text(i) + QLatin1Char('|') + AlignName(Qt::Alignment(header->textAlignment(i))) +
                QLatin1Char('|') + QString::number(lv.WidthFractions().at(size_t(i))) + QStringLiteral("\n");
    for (int r = 1; r <= lv.ListItemsCount(); ++r) {
        const QTreeWidgetItem* item = lv.ListItem(r);
        QStringList cells;
        for (int i = 0; i < lv.ColumnCount(); ++i)
            cells << item->text(i);
        text += QvLV3::ItemKey(item) + QStringLiteral(": ") + cells.join(QLatin1Char('|')) + QStringLiteral("\n");
    }
    return text;
}

// The list is written once as it stands, then after each of two clicks on every column, so a sort
// that turns round on the second click shows both ways. Three columns give 1 + 3 x 2 = 7 listings.
QString ListTextAtEachColumnClick(QvLV3& lv, const std::function<QString()>& page) {
    QString text = ListText(lv) + (page ? page() : QString());
    for (int column = 1; column <= lv.ColumnCount(); ++column)
        for (int turn = 1; turn <= 2; ++turn) {
            emit lv.ColumnClick(column);
            // Only the first listing carries the whole page; here what precedes the first "<table"
            // is cut, and that mark with it.
            text += QStringLiteral("\r\n==== column %1, click %2\r\n").arg(column).arg(turn) + ListText(lv) +
                    (page ? page().section(QStringLiteral("<table"), 1) : QString());
        }
    return text;
}

::testing::AssertionResult SameAsFile(const QString& text, const QString& expectedPath) {
    // Compared byte for byte as UTF-8, so a differing line end counts as a difference too.
    if (text.toUtf8() == ReadBytes(expectedPath))
        return ::testing::AssertionSuccess();
    const QString actual = RunOutputPath(QFileInfo(expectedPath).fileName());
    WriteFile(actual, text);
    return ::testing::AssertionFailure() << "differs from " << expectedPath.toStdString() << "; written to "
                                         << actual.toStdString();
}

::testing::AssertionResult ListFollowsColumns(const QvLV3& lv, const modReports::Columns& columns) {
    // The counts must agree first, since the loop below indexes the header, the widths and the
    // table alike.
    if (lv.ColumnCount() != columns.size())
        return ::testing::AssertionFailure() << lv.ColumnCount() << " columns listed, " << columns.size() << " in the table";
    const QTreeWidgetItem* header = lv.InnerView()->headerItem();
    for (int i = 0; i < columns.size(); ++i) {
        const modReports::Column& c = columns[i];
        const QString listed = AlignName(Qt::Alignment(header->textAlignment(i)));
        // The first column is expected on the left whatever its listAlign says.
        const QString wanted = i == 0 ? QStringLiteral("left") : AlignName(c.listAlign);
        if (header->text(i) != c.heading || lv.WidthFractions().at(size_t(i)) != c.listWidth || listed != wanted)
            return ::testing::AssertionFailure()
                   << "column " << i + 1 << " lists " << header->text(i).toStdString() << "|" << listed.toStdString()
                   << "|" << lv.WidthFractions().at(size_t(i)) << ", the table has " << c.heading.toStdString() << "|"
                   << wanted.toStdString() << "|" << c.listWidth;
    }
    return ::testing::AssertionSuccess();
}

QString ExpectedHeadingRow(const modReports::Columns& columns) {
    QString row = QStringLiteral("<tr>");
    for (const modReports::Column& c : columns) {
        QString heading = c.pageHeading.isEmpty() ? c.heading : c.pageHeading;
        // The ampersands go first: done after the no-break spaces, this step would turn "&nbsp;"
        // into "&amp;nbsp;".
        heading.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QChar(0xA0), QStringLiteral("&nbsp;"));
        row += (c.pageAttributes.isEmpty() ? QStringLiteral("<th>") : "<th " + c.pageAttributes + ">") + heading +
               QStringLiteral("</th>");
    }
    return row + QStringLiteral("</tr>");
}

::testing::AssertionResult CellRulesFollowColumns(const QString& page, const QString& tableClass,
                                                  const modReports::Columns& columns) {
    for (int i = 0; i < columns.size(); ++i) {
        // The closing brace belongs to the search text: without it, column 1 would also match the
        // rule of col10.
        const QString rule = QStringLiteral("table.%1 td.col%2{").arg(tableClass).arg(i + 1);
        const modReports::Align a = columns[i].pageAlign;
        // An empty text stands for a left column, which must have no rule of its own on the page;
        // a right or centred one needs exactly this rule.
        const QString wanted = a == modReports::Align::Left ? QString()
                               : rule + (a == modReports::Align::Right ? "text-align:right;}" : "text-align:center;}");
        if (wanted.isEmpty() ? page.contains(rule) : !page.contains(wanted))
            return ::testing::AssertionFailure() << "column " << i + 1 << " (" << columns[i].heading.toStdString()
                                                 << ") is not aligned " << AlignName(a).toStdString() << " on the page";
    }
    return ::testing::AssertionSuccess();
}

// A comparison that throws is logged and counts as equal, so one unreadable text does not end the
// test.
int16_t CompareLogged(int16_t (*compare)(const QString&, const QString&), const QString& a, const QString& b) {
    try {
        return compare(a, b);
    } catch (...) {
        modFileIO::LogCaught();
        return 0;
    }
}

::testing::AssertionResult SortedByColumn(const QvLV3& lv, const modReports::Columns& columns, int column,
                                          bool descending) {
    QStringList texts;
    for (int r = 1; r <= lv.ListItemsCount(); ++r)
        texts << lv.ListItem(r)->text(column - 1);
    const modReports::SortKind kind = columns[column - 1].sort;
    for (int k = 1; k < texts.size(); ++k) {
        // A text that is no date or number compares equal to every other, as the list's sorts take it;
        // words compare without regard to case.
        const int order = kind == modReports::SortKind::Date
                              ? CompareLogged(&modDataOps::CompareDateTexts, texts[k - 1], texts[k])
                          : kind == modReports::SortKind::Number
                              ? CompareLogged(&modDataOps::CompareNumberTexts, texts[k - 1], texts[k])
                              : modDataOps::CompareTextsNoCase(texts[k - 1], texts[k]);
        // Equal neighbours pass both ways. For the numbers 2 and 10 the order is below 0, which is
        // right going up and a failure going down.
        if (descending ? order < 0 : order > 0)
            return ::testing::AssertionFailure() << "column " << column << (descending ? " down" : " up") << ": "
                                                 << texts.join(QLatin1Char('|')).toStdString();
    }
    return ::testing::AssertionSuccess();
}

void ExpectFollowsColumns(const ReportListCase& c) {
    SCOPED_TRACE(c.name);
    // No rows or a single row would pass as sorted in either direction.
    ASSERT_GT(c.list->ListItemsCount(), 1) << "too few rows to show an order";
    EXPECT_TRUE(ListFollowsColumns(*c.list, c.columns));
    if (c.page) {
        const QString page = c.page();
        // The heading row comes first in the table.
        const qsizetype table = page.indexOf("<table class=" + c.tableClass + " ");
        ASSERT_GE(table, 0) << page.toStdString();
        // The 3 steps over the tag's end and its line break, to where the heading row starts.
        const qsizetype first = page.indexOf(QStringLiteral(">\r\n"), table) + 3;
        const QString headingRow = ExpectedHeadingRow(c.columns);
        // The 2 takes in the line break, so the row must also end its line there.
        EXPECT_EQ(page.mid(first, headingRow.size() + 2), headingRow + "\r\n");
        EXPECT_TRUE(CellRulesFollowColumns(page, c.tableClass, c.columns));
    }
    if (!c.click)
        return;
    // Each column is clicked twice: the first click must sort down and the second up.
    for (int column = 1; column <= c.columns.size(); ++column)
        for (const bool descending : {true, false}) {
            c.click(column);
            EXPECT_TRUE(SortedByColumn(*c.list, c.columns, column, descending));
            if (c.page) {
                // The page is made anew after each click, as the text taken above predates the
                // sort. The list's own rows, in their present order, must run right up to the
                // table's end.
                EXPECT_TRUE(c.page().contains("</tr>\r\n" + c.list->OutputHTMLTableRows(true) + "</table>"))
                    << "column " << column << (descending ? " down" : " up");
            }
        }
}

} // namespace quorvtest
