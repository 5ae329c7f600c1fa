#include "model/schedule/monthgrid.h"

#include <gtest/gtest.h>

using namespace modProbDomainScheduleRoutines;
using Kind = MonthGrid::RowKind;

namespace {
int Blocks(const MonthGrid& g) {
    int n = 0;
    for (int r = 0; r < g.RowCount(); ++r)
        n += g.RowAt(r).kind == Kind::Number;
    return n;
}
QString Column(const MonthGrid& g, int column, int from, int to) {
    QStringList cells;
    for (int r = from; r <= to; ++r)
        cells << g.Cell(r, column);
    return cells.join('|');
}
} // namespace

TEST(MonthGridTest, LaysOutFourFiveAndSixWeekBlocks) {
    struct Case {
        const char* date;
        int blocks;
        const char* firstRow;
    } cases[] = {
        {"2/14/2015", 4, "1|2|3|4|5|6|7"},          // 28 days beginning on a Sunday
        {"12/12/2026", 5, " | |1|2|3|4|5"},         // begins on a Tuesday
        {"1/31/2021", 6, " | | | | |1|2"},          // 31 days beginning on a Friday
        {"5/1/2021", 6, " | | | | | |1"},           // 31 days beginning on a Saturday
        {"9/1/2018", 6, " | | | | | |1"},           // 30 days beginning on a Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        MonthGrid g;
        ASSERT_TRUE(g.InitMonth(QString::fromLatin1(c.date)));
        EXPECT_EQ(Blocks(g), c.blocks);
        EXPECT_EQ(g.RowCount(), 8 * c.blocks);
        QStringList first(g.RowAt(0).cells.begin(), g.RowAt(0).cells.end());
        EXPECT_EQ(first.join('|'), c.firstRow);
        EXPECT_EQ(g.RowAt(g.RowCount() - 1).kind, Kind::Closing);
        EXPECT_EQ(g.Cell(g.RowCount() - 1, 0), "End");
    }
    MonthGrid g;
    g.InitMonth(QDate(2026, 12, 1));
    EXPECT_FALSE(g.InitMonth("no date"));
    EXPECT_EQ(g.MonthStart(), QDate(2026, 12, 1));
    EXPECT_EQ(g.Cell(32, 4), "31");
    EXPECT_EQ(g.Cell(32, 5), " ");
}

TEST(MonthGridTest, VisitsTakeRowsInTheirBlockAndAThirdInsertsThree) {
    MonthGrid g;
    g.InitMonth(QDate(2026, 12, 1)); // Tuesday the 1st; the 9th is a Wednesday in block 2 (row 8)
    const int r = g.NumberRowOfDay(9);
    ASSERT_EQ(r, 8);
    g.AddToSchedule("12/9/26", "Ann", "8:00 AM", "9:00 AM", "");
    g.AddToSchedule("12/9/26", "Bob", "1:00 PM", "", "");
    EXPECT_EQ(Column(g, 3, r + 1, r + 7), " |Ann|8:00 AM-9:00 AM| |Bob|1:00 PM| ");
    EXPECT_EQ(g.RowCount(), 40);
    g.AddToSchedule("12/9/26", "Cy", "5:00 PM", "6:00 PM", "");
    EXPECT_EQ(g.RowCount(), 43);
    EXPECT_EQ(g.Cell(r + 8, 3), "Cy");
    EXPECT_EQ(g.Cell(r + 9, 3), "5:00 PM-6:00 PM");
    EXPECT_EQ(g.RowAt(r + 11).kind, Kind::Number); // the next week starts after the inserted rows
    EXPECT_EQ(g.Cell(r + 8, 2), " ");              // the other days gain blank cells
    // A blank assistant leaves its row blank and still writes the time; a category takes the fourth row.
    g.AddToSchedule("12/10/26", " ", "7:00 AM", "", "Bath");
    EXPECT_EQ(Column(g, 4, r + 1, r + 4), " | |7:00 AM|Bath");
}

TEST(MonthGridTest, HeldUpdatesAreToldOnceWhenTheLastHoldEnds) {
    MonthGrid held, told;
    int changes = 0;
    held.changed = [&] { ++changes; };
    held.InitMonth(QDate(2026, 12, 1));
    told.InitMonth(QDate(2026, 12, 1));
    EXPECT_EQ(changes, 1);
    {
        const MonthScheduleUpdate outer(held);
        {
            const MonthScheduleUpdate inner(held);
            for (int day = 1; day <= 31; ++day)
                for (const char* who : {"Ann", "Bob", "Cy"}) {
                    const QString date = QStringLiteral("12/%1/26").arg(day);
                    held.AddToSchedule(date, who, "8:00 AM", "9:00 AM", "Bath");
                    told.AddToSchedule(date, who, "8:00 AM", "9:00 AM", "Bath");
                }
        }
        EXPECT_EQ(changes, 1); // the outer hold still stands
    }
    EXPECT_EQ(changes, 2);
    // The rows are those of visits added one by one.
    EXPECT_EQ(held.OutputHTMLTableRows(), told.OutputHTMLTableRows());
    // A hold without a change tells nothing; an end without a hold is ignored.
    {
        const MonthScheduleUpdate quiet(held);
        held.AddToSchedule("1/5/27", "Ann", "8:00 AM", "", ""); // another month: no change
    }
    held.EndUpdate();
    EXPECT_EQ(changes, 2);
    held.AddToSchedule("12/1/26", "Dee", "", "", "");
    EXPECT_EQ(changes, 3);
}

TEST(MonthGridTest, LastWeekVisitsStayInTheirBlockAndOtherMonthsAndYearsAreIgnored) {
    MonthGrid g;
    g.InitMonth(QDate(2026, 12, 1)); // the 31st is a Thursday in the last block
    const int r = g.NumberRowOfDay(31);
    const int before = g.RowCount();
    g.AddToSchedule("12/31/26", "Ann", "8:00 AM", "", "");
    EXPECT_EQ(g.RowCount(), before); // r+1..r+6 free before the closing row: enough
    g.AddToSchedule("12/31/26", "Bob", "9:00 AM", "", "");
    EXPECT_EQ(g.RowCount(), before + 1); // the closing row is never free
    EXPECT_EQ(g.Cell(r + 5, 4), "Bob");
    EXPECT_EQ(g.RowAt(g.RowCount() - 1).kind, Kind::Closing);

    const QString html = g.OutputHTMLTableRows();
    for (const char* ignored : {"12/9/25", "11/9/26", "2/30/26", "nonsense", ""})
        g.AddToSchedule(QString::fromLatin1(ignored), "X", "1:00 PM", "", "");
    EXPECT_EQ(g.OutputHTMLTableRows(), html);
    MonthGrid empty;
    empty.InitMonth(QDate(2026, 12, 1));
    empty.Reset();
    empty.AddToSchedule("12/9/26", "X", "1:00 PM", "", "");
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_EQ(empty.OutputHTMLTableRows(), "");
}

TEST(MonthGridTest, CellDatesComeFromTheirOwnBlock) {
    MonthGrid g;
    g.InitMonth(QDate(2026, 12, 1));
    g.AddToSchedule("12/15/26", "Ann", "8:00 AM", "", "");
    g.AddEntry(10, {"12", " ", " ", " ", " ", " ", " "}); // an entry that reads like a day number
    const int last = g.RowCount() - 1;
    struct Case {
        int row, column;
        QDate date;
    } cases[] = {
        {0, 0, QDate()},                  // before the 1st
        {0, 2, QDate(2026, 12, 1)},       // a number cell
        {3, 2, QDate(2026, 12, 1)},       // an entry cell of the first block
        {11, 0, QDate(2026, 12, 6)},      // below the raw "12": still the 6th
        {last, 4, QDate(2026, 12, 31)},   // the closing row, Thursday
        {last, 5, QDate()},               // past the month's end
        {last - 3, 6, QDate()},
        {last + 1, 0, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.CellDate(c.row, c.column), c.date) << c.row << "," << c.column;
}

TEST(MonthGridTest, HtmlRowsCarryClassesAndEscapedTexts) {
    MonthGrid g;
    g.InitMonth(QDate(2021, 2, 1)); // begins on a Monday
    g.AddToSchedule("2/2/21", "<Ann & \"Bo\" O'Neil>", "8:00 AM", "", "");
    g.AddEntry(9, {"12", "x"});
    const QStringList lines = g.OutputHTMLTableRows().split("\r\n");
    ASSERT_EQ(lines.size(), g.RowCount() + 1);
    EXPECT_EQ(lines.last(), "");
    EXPECT_EQ(lines[0], "<tr><td class=top>&nbsp;</td><td class=top>1</td><td class=top>2</td><td class=top>3</td>"
                        "<td class=top>4</td><td class=top>5</td><td class=top>6</td></tr>");
    EXPECT_EQ(lines[2], "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&lt;Ann &amp; &quot;Bo&quot; O'Neil&gt;</td><td>&nbsp;</td>"
                        "<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>");
    // The raw entry "12" is no day number.
    EXPECT_EQ(lines[9], "<tr><td>12</td><td>x</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td>"
                        "<td>&nbsp;</td></tr>");
    EXPECT_TRUE(lines[8].startsWith("<tr class=number><td class=day>7</td><td class=day>8</td>"));
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("<tr><td>&nbsp;</td>"));
    // The last week: days past the month's end are plain blank cells.
    EXPECT_EQ(lines[g.RowCount() - 8], "<tr class=number><td class=day>28</td><td>&nbsp;</td><td>&nbsp;</td>"
                                       "<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>");

    MonthGrid sunday;
    sunday.InitMonth(QDate(2021, 8, 1)); // begins on a Sunday
    EXPECT_TRUE(sunday.OutputHTMLTableRows().startsWith("<tr class=number><td class=top>1</td>"));
}
