// Display forms, checks and table handling of the federal tax editor, window-free.
#include "model/payroll/fedtaxfigures.h"
#include <gtest/gtest.h>

using namespace modFedTaxFigures;

TEST(FedTaxFigures, BoxesFormatAndReadBack) {
    EXPECT_EQ(CurrencyText(1234.5), "$1,234.50");
    EXPECT_EQ(PercentText(0.062), "6.2000%");
    EXPECT_EQ(BoxNumber("$1,234.50"), 1234.5);
    // The number is read as displayed, in percent; dividing by 100 is left to the caller.
    EXPECT_EQ(BoxNumber("6.2000%"), 6.2);
    // Text that is no number gives an empty optional, which the formatter turns into a zero
    // display.
    EXPECT_FALSE(BoxNumber("abc"));
    EXPECT_FALSE(BoxNumber(""));
    EXPECT_EQ(FormattedBoxText("12.5", true), "12.5000%");
    EXPECT_EQ(FormattedBoxText("", false), "$0.00");
    EXPECT_EQ(FormattedBoxText("x", true), "0.0000%");
    // Binary division and addition can leave stray digits far behind the point; the text must not
    // show them.
    EXPECT_EQ(FractionText(6.2 / 100), "0.062");
    EXPECT_EQ(FractionText(0.062 + 0.062), "0.124");
    for (int i : {102, 192, 201, 202, 252, 3000, 3005})
        EXPECT_TRUE(IsPercentBox(i)) << i;
    for (int i : {100, 101, 191, 200, 211, 250, 1006, 30, 41})
        EXPECT_FALSE(IsPercentBox(i)) << i;
}

TEST(FedTaxFigures, TablesSplitIntoAtMostTheGridRows) {
    EXPECT_EQ(TableRows("", 10).size(), 10);
    // Blank text counts as an empty table, and its cells read "0".
    EXPECT_EQ(TableRows(" ", 6)[5][2], "0");
    const auto rows = TableRows("1|2|3|4|5|6|7|", 10);
    ASSERT_EQ(rows.size(), 2); // the incomplete triple is no row
    EXPECT_EQ(rows[1][2], "6");
    EXPECT_EQ(TableRows(ZeroTable(12), 10).size(), 10); // extra rows never spill
    // Writing back ends each number with "|"; the seventh number is gone because it never became a
    // row.
    EXPECT_EQ(TableFromRows(rows), "1|2|3|4|5|6|");
}

TEST(FedTaxFigures, IrregularRowsCompareOnlyNeighboursAndSpareZeros) {
    using Col = std::vector<std::optional<double>>;
    struct Case {
        Col column;
        // Row numbers count from 1. This is the first row compared with the one above it.
        int first;
        std::vector<int> expected;
    } cases[] = {
        {{0, 5200, 26000, 0, 0}, 2, {}},
        {{0, 5200, 4000, 0, 0}, 2, {3}},
        {{100, 0, 50}, 2, {}},
        {{5, 5, 5}, 2, {}},
        {{9, 8, 7}, 2, {3, 2}},
        {{50, 1, 2}, 3, {}}, // the EIC pay amounts start comparing at row 3
        {{1, std::nullopt, 3}, 2, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IrregularRows(c.column, c.first), c.expected);
}

TEST(FedTaxFigures, BoundsAreRegular) {
    // The floor of 1,000 is itself allowed.
    EXPECT_FALSE(IsAmountBelowFloor("$1,000.00", false));
    EXPECT_TRUE(IsAmountBelowFloor("$999.99", false));
    EXPECT_TRUE(IsAmountBelowFloor("$0.00", false));
    // With the flag set, zero counts as "not used" and passes, while 500 is still too low.
    EXPECT_FALSE(IsAmountBelowFloor("$0.00", true));
    EXPECT_TRUE(IsAmountBelowFloor("$500.00", true));
    // The limit is inclusive: 20 passes and 20.0001 does not.
    EXPECT_FALSE(IsRateAboveLimit("20.0000%", 20));
    EXPECT_TRUE(IsRateAboveLimit("20.0001%", 20));
    EXPECT_EQ(IrregularQuestion("in a FUTA tax rate.", "Do you want to continue anyway?", true),
              "Irregular value detected.\r\n\r\nThe program detected a probable error  \r\nin a FUTA tax rate.\r\n\r\n"
              "Do you want to continue anyway?\r\n\r\n");
}
