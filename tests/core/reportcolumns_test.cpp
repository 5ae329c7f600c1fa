// A report list's column table without windows: the page's heading row, its
// cell rules and the data file's columns in the table's order, and how each
// sort kind orders rows both ways.
#include "core/reportcolumns.h"
#include "documents/reportpage.h"

#include "reportlisttest.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <random>

using namespace modReports;

namespace {

QString Text(const vb::Variant& v) { return v.toString(); }

const Columns kColumns = {
    {"When", 0.3, Align::Left, "width='20%'", Align::Centre, SortKind::Date, "Date", &Text},
    {"Sum", 0.2, Align::Right, "", Align::Right, SortKind::Number, "net_pay", &Text},
    {"Who & why", 0.5, Align::Right, "", Align::Left, SortKind::Text, "Payee", &Text},
};

QString Keys(const QList<Row>& rows) {
    QString keys;
    for (const Row& r : rows)
        keys += r.key;
    return keys;
}

} // namespace

TEST(ReportColumns, ThePagesHeadingCellRulesAndFieldsFollowTheTable) {
    EXPECT_EQ(HeadingRowHtml(kColumns), "<tr><th width='20%'>When</th><th>Sum</th><th>Who &amp; why</th></tr>");
    const QString rules = "table.t td.col1{text-align:center;}\r\ntable.t td.col2{text-align:right;}\r\n";
    EXPECT_EQ(CellAlignmentRules("t", kColumns), rules);
    EXPECT_EQ(WithCellAlignmentRules("<style>\r\nth{}\r\n</style>", "t", kColumns),
              "<style>\r\nth{}\r\n" + rules + "</style>");
    EXPECT_EQ(FieldList(kColumns), "[Date], [net_pay], [Payee]");
    EXPECT_EQ(BodyRowsHtml({{{"1/2/24", "", "a <b>"}, "'1"}, {{"1/3/24", "5", "c"}, "'2"}}),
              "<tr><td class=col1>1/2/24</td><td>&nbsp;</td><td class=col3>a&nbsp;&lt;b&gt;</td></tr>\r\n"
              "<tr class=\"e\"><td class=col1>1/3/24</td><td class=col2>5</td><td class=col3>c</td></tr>\r\n");
}

// A page heading of its own, with a no-break space, and other heading
// attributes; the cell rules can go before a rule the page keeps last; a
// window can lay the same columns out at other widths.
TEST(ReportColumns, PageHeadingsOfTheirOwnRulesBeforeAPagesOwnAndOtherWidths) {
    Columns columns = kColumns;
    columns[0].pageAttributes = "width=75 nowrap";
    columns[1].pageHeading = QStringLiteral("Current\u00a0Sum");
    columns[2].pageAttributes = "class=left width='85%'";
    EXPECT_EQ(HeadingRowHtml(columns), "<tr><th width=75 nowrap>When</th><th>Current&nbsp;Sum</th>"
                                       "<th class=left width='85%'>Who &amp; why</th></tr>");
    const QString sheet = "<style>\r\nth{}\r\nt tr.e td{x}\r\n</style>";
    const QString rules = CellAlignmentRules("t", columns);
    EXPECT_EQ(WithCellAlignmentRules(sheet, "t", columns, "t tr.e td{"),
              "<style>\r\nth{}\r\n" + rules + "t tr.e td{x}\r\n</style>");
    // A rule the sheet does not have: at the end.
    EXPECT_EQ(WithCellAlignmentRules(sheet, "t", columns, "u td{"), "<style>\r\nth{}\r\nt tr.e td{x}\r\n" + rules + "</style>");

    const Columns wider = WithListWidths(columns, {{"Sum", 0.4}, {"Nobody", 0.9}});
    ASSERT_EQ(wider.size(), 3);
    EXPECT_EQ(wider[0].listWidth, 0.3);
    EXPECT_EQ(wider[1].listWidth, 0.4);
    EXPECT_EQ(wider[2].listWidth, 0.5);
}

// Dates and numbers re-place the rows one by one (equal dates end reversed);
// texts sort stably with case counting, rows equal in the column keeping the
// order of the column last sorted as text.
TEST(ReportColumns, EachSortKindOrdersBothWays) {
    const QList<Row> rows = {{{"1/2/24", "5", "b"}, "A"},
                             {{"1/1/24", "1", "a"}, "B"},
                             {{"1/2/24", "10", "B"}, "C"},
                             {{"12/31/23 10:00", "2", "a"}, "D"}};
    const struct {
        int column;
        bool descending;
        int lastTextColumn;
        const char* keys;
    } cases[] = {
        {1, false, 0, "DBCA"}, {1, true, 0, "CABD"}, {2, false, 0, "BDAC"}, {2, true, 0, "CADB"},
        {3, false, 0, "CBDA"}, {3, true, 0, "ABDC"},
        // Ties in Who fall back to When sorted as text, the same way.
        {3, true, 1, "ADBC"},
        // No such column: the rows stay.
        {4, false, 0, "ABCD"}, {0, true, 0, "ABCD"},
    };
    for (const auto& c : cases) {
        QList<Row> sorted = rows;
        SortRows(sorted, kColumns, c.column, c.descending, c.lastTextColumn);
        EXPECT_EQ(Keys(sorted), c.keys) << c.column << (c.descending ? " down" : " up") << " after " << c.lastTextColumn;
    }
}

// The order found from each value's place is the order that placing the values
// one by one gives, each before the first placed value it does not compare
// above (below when descending), with the comparisons of the date and number
// sorts: blanks, texts that are no date or amount, equal minutes and amounts
// written otherwise, in many mixes and sizes.
class InsertionOrderTest : public quorvtest::Fixture {};  // the data folder takes the error log

TEST_F(InsertionOrderTest, IsThePlacingOneByOne) {
    const auto placedOneByOne = [](const QStringList& values, bool descending,
                                   int16_t (*compare)(const QString&, const QString&)) {
        QList<int> placed;
        for (int k = 0; k < values.size(); ++k) {
            int j = 0;
            for (; j < placed.size(); ++j) {
                const int16_t result = quorvtest::CompareLogged(compare, values[k], values[placed[j]]);
                if (descending ? result >= 0 : result <= 0)
                    break;
            }
            placed.insert(j, k);
        }
        return placed;
    };
    const struct {
        const char* kind;
        int16_t (*compare)(const QString&, const QString&);
        modDataOps::SortPlace (*place)(const QString&);
        QStringList pool;
    } kinds[] = {
        {"dates", &modDataOps::CompareDateTexts, &modDataOps::DateTextPlace,
         {"", " ", "3/1/2024", "3/1/2024 9:00 AM", "3/1/2024 9:00:40 AM", "03/01/2024 9:00 AM", "2/29/2024",
          "12/31/2023 11:59 PM", "1/1/2024", "n/a", "soon"}},
        {"amounts", &modDataOps::CompareNumberTexts, &modDataOps::NumberTextPlace,
         {"", "12.50", "$12.50", "12.5", "-3", "1,000.00", "0", "abc", "7", "$0.01"}},
    };
    std::mt19937 random(7);
    for (const auto& kind : kinds)
        for (const int size : {0, 1, 2, 5, 12, 40}) {
            for (int mix = 0; mix < 30; ++mix) {
                QStringList values;
                for (int i = 0; i < size; ++i)
                    values << kind.pool[int(random() % kind.pool.size())];
                QList<modDataOps::SortPlace> places;
                for (const QString& v : values)
                    places << kind.place(v);
                for (const bool descending : {false, true})
                    EXPECT_EQ(InsertionOrder(places, descending), placedOneByOne(values, descending, kind.compare))
                        << kind.kind << (descending ? " down: " : " up: ") << values.join('|').toStdString();
            }
        }
}
