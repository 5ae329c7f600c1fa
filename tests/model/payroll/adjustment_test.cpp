// State and user-defined taxes of one check, from one definition.
#include "model/payroll/adjustment.h"

#include <gtest/gtest.h>

using vb::Currency;

namespace {

Currency Dollars(int64_t units) { return Currency::fromUnits(units); }

std::string Tax(const QString& definition, Currency gross, Currency ytd, const QString& status,
                const vb::Variant& allowances) {
    clsAdjustment adjustment;
    adjustment.Init(definition);
    return adjustment.WithAndLiaString(gross, ytd, status, allowances).toStdString();
}

} // namespace

TEST(Adjustment, WageBaseAllowancesAndRates) {
    const QString sdi = "SDI||10000|1.2|0.5|1.2|50|||";
    // The worked example: the base leaves 500, two married allowances take 100.
    EXPECT_EQ(Tax(sdi, Dollars(1000), Dollars(9500), "Married", 2), "SDI|4.8|2|");
    EXPECT_EQ(Tax(sdi, Dollars(1000), Dollars(10000), "Married", 2), "SDI|0|0|");
    // Reaching the base exactly taxes the whole check.
    EXPECT_EQ(Tax(sdi, Dollars(500), Dollars(9500), "Married", 0), "SDI|6|2.5|");
    // More allowances than wages: nothing, never negative.
    EXPECT_EQ(Tax(sdi, Dollars(100), Dollars(0), "married", 3), "SDI|0|0|");
    // No allowance amount for other statuses.
    EXPECT_EQ(Tax(sdi, Dollars(1000), Dollars(0), "Not Filing", 2), "SDI|12|5|");
    EXPECT_EQ(Tax(sdi, Dollars(1000), Dollars(0), "Single", 2), "SDI|12|5|");
    // Blank allowances count none.
    EXPECT_EQ(Tax(sdi, Dollars(1000), Dollars(0), "Married", ""), "SDI|12|5|");
}

TEST(Adjustment, FlatAmountsBlankRatesAndExactPercentages) {
    // A flat amount wins over every other field and never passes the wages.
    EXPECT_EQ(Tax("Union Dues|25|10|5|5|5||||", Currency::fromCents(2000), Dollars(0), "Single", 0),
              "Union Dues|20|0|");
    EXPECT_EQ(Tax("Union Dues|25|10|5|5|5||||", Dollars(100), Dollars(50), "Single", 0), "Union Dues|25|0|");
    // Blank liability and blank withholding percentages.
    EXPECT_EQ(Tax("SIT|||2||2||||", Dollars(1000), Dollars(0), "Single", 0), "SIT|20|0|");
    EXPECT_EQ(Tax("SUI||7000||3.4|||||", Dollars(1000), Dollars(0), "Single", 0), "SUI|0|34|");
    // 1.125 percent is 0.01125, not cut to 0.0112; the amount is rounded to cents.
    EXPECT_EQ(Tax("Local|||1.125||||||", Dollars(1000), Dollars(0), "Single", 0), "Local|11.25|0|");
    EXPECT_EQ(Tax("Local|||1.125||||||", Currency::fromCents(33333), Dollars(0), "Single", 0), "Local|3.75|0|");
}

TEST(Adjustment, DefinitionThatCannotBeComputedIsAnError) {
    clsAdjustment adjustment;
    adjustment.Init("Short|1|2|");
    EXPECT_THROW(adjustment.WithAndLiaString(Dollars(100), Dollars(0), "Single", 0), vb::VBError);
    adjustment.Init("Local|||one percent||||||");
    EXPECT_THROW(adjustment.WithAndLiaString(Dollars(100), Dollars(0), "Single", 0), vb::VBError);
    // One object serves one definition after another.
    adjustment.Init("Local|||1||||||");
    EXPECT_EQ(adjustment.WithAndLiaString(Dollars(100), Dollars(0), "Single", 0), "Local|1|0|");
}
