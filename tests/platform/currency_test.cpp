/*
 * Pins down the arithmetic of vb::Currency, which holds money as a 64-bit count of
 * ten-thousandths, so 12.5 is raw 125000. Amounts enter through doubles, units, cents, raw counts
 * or text, and the results are mostly compared as raw counts, where an error in the last digit
 * shows. Two rules run through the tests: an exact half goes to the even digit, and a result
 * outside the 64-bit range raises an error instead of wrapping. errorNumberOf turns a raised error
 * into a number that can be compared.
 */
#include "platform/currency.h"
#include "platform/vbmath.h"

#include "vbtest.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using vb::Currency;

// Halves are judged on the decimal as written, although a double can hold most of them only
// approximately: 1.23455 is 12345.5 ten-thousandths and goes to the even 12346, while 1.23445 goes
// down to 12344.
TEST(Currency, ConversionFromDoubleRoundsHalfToEvenAtTheFourthDecimal) {
    struct Case {
        double in;
        int64_t raw;
    } cases[] = {
        {1.23455, 12346}, // written half, 5 odd -> up
        {1.23445, 12344}, // written half, 4 even -> stays
        {0.00005, 0},     // half of the last unit goes to even zero
        {0.00015, 2},
        {-0.00015, -2},
        {-2.50005, -25000},
        {0.01125, 112}, // a rate of 1.125 percent applies as 0.0112
        {12.5, 125000},
        {0.1 + 0.2, 3000}, // binary noise below the fourth decimal is dropped
        {922337203685477.0, 9223372036854770000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw) << c.in;
}

TEST(Currency, OverflowRaisesErrorSix) {
    // 1e15 units would need a raw count of 1e19, above the 64-bit limit of about 9.22e18.
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(1e15); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(std::nan("")); }), vb::errOverflow);
    const Currency max = Currency::fromRaw(INT64_MAX);
    EXPECT_EQ(errorNumberOf([&] { (void)(max + Currency::fromRaw(1)); }), vb::errOverflow);
    // -max is one above the smallest raw count, so taking away 1 would still fit and 2 does not.
    EXPECT_EQ(errorNumberOf([&] { (void)(-max - Currency::fromRaw(2)); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(max * 2); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(Currency::fromUnits(1) / 0.0); }), vb::errDivisionByZero);
    EXPECT_EQ(errorNumberOf([&] { (void)(Currency::fromUnits(1) / Currency()); }), vb::errDivisionByZero);
    // Text that is too large gives no value here; it does not raise the overflow error.
    EXPECT_FALSE(Currency::parse("99999999999999999999").has_value());

    // The smallest amount has no positive counterpart; whole units and cents wrap no more.
    const Currency min = Currency::fromRaw(INT64_MIN);
    EXPECT_EQ(errorNumberOf([&] { (void)(-min); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(Currency() - min); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(Currency::fromRaw(1) - min); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(min - Currency::fromRaw(1)); }), vb::errOverflow);
    // This fits although -min does not: -1 + 2^63 is exactly INT64_MAX. Subtracting by negating
    // the right side and adding would wrongly raise an overflow.
    EXPECT_EQ(Currency::fromRaw(-1) - min, Currency::fromRaw(INT64_MAX));
    EXPECT_EQ(-max, Currency::fromRaw(-INT64_MAX));
    // Units are multiplied by 10000 and cents by 100, so these four inputs are the first beyond
    // each end of the range.
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromUnits(INT64_MAX / 10000 + 1); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromUnits(INT64_MIN / 10000 - 1); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromCents(INT64_MAX / 100 + 1); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromCents(INT64_MIN / 100 - 1); }), vb::errOverflow);
    EXPECT_EQ(Currency::fromUnits(INT64_MAX / 10000).raw(), INT64_MAX / 10000 * 10000);
    // Fails at compile time if fromCents stops being usable in a constant expression.
    static_assert(Currency::fromCents(150).raw() == 15000, "still a constant where it can be");

    // Products with a rate or hours that leave the range.
    EXPECT_EQ(errorNumberOf([&] { (void)(max * 1.5); }), vb::errOverflow);
    // The true product is 2^63, one more than the largest raw count.
    EXPECT_EQ(errorNumberOf([&] { (void)(min * -1.0); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(Currency::fromUnits(1) * 1e300); }), vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(Currency::fromUnits(1) * std::numeric_limits<double>::infinity()); }),
              vb::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(Currency::fromUnits(1) * std::nan("")); }), vb::errOverflow);
}

// A double cannot hold 0.10 exactly, so a thousand additions would drift. Here each is raw 1000,
// and the total is exactly 1000000, or 100 units.
TEST(Currency, SumsAreExactWhereDoublesDrift) {
    Currency total;
    for (int i = 0; i < 1000; ++i)
        total += Currency::fromCents(10);
    EXPECT_EQ(total, Currency::fromUnits(100));
    EXPECT_EQ(Currency::fromCents(-1050) + Currency::fromCents(300), Currency::fromCents(-750));
    EXPECT_EQ(Currency::fromCents(125) * 3, Currency::fromCents(375));
    EXPECT_EQ(3 * Currency::fromCents(125), Currency::fromCents(375));
    EXPECT_LT(Currency::fromCents(-1), Currency());
}

TEST(Currency, ProductsWithRatesAndHours) {
    // 12.50 an hour for 7.75 Single hours.
    EXPECT_EQ(Currency::fromCents(1250) * 7.75f, Currency::fromRaw(968750));
    // Social Security at 6.2% held as a Single: 500.00 -> 31.0000.
    EXPECT_EQ(Currency::fromUnits(500) * double(0.062f), Currency::fromRaw(310000));
    // An exact half at the fifth decimal goes to the even digit.
    EXPECT_EQ(Currency::fromRaw(1) * 0.5, Currency::fromRaw(0));
    // 1.5 goes up to the even 2, while the 0.5 above goes down to 0.
    EXPECT_EQ(Currency::fromRaw(3) * 0.5, Currency::fromRaw(2));
    EXPECT_EQ(Currency::fromUnits(100) / 3.0, Currency::fromRaw(333333));

    // Exact at any amount: the last digit survives above a trillion, as does the sign.
    const struct {
        // A double holds whole numbers exactly only up to 2^53, about 9.007e15. The larger counts
        // here are beyond that, so multiplying them as plain doubles could change their last
        // digits.
        int64_t raw;
        double factor;
        int64_t expected;
    } exact[] = {
        {98765432101234567, 0.062, 6123456790276543},  // 9,876,543,210,123.4567 at 6.2%
        {98765432101234567, -0.062, -6123456790276543},
        {-98765432101234567, 0.062, -6123456790276543},
        {90000000000000001, 1.0, 90000000000000001},
        {90000000000000001, 0.5, 45000000000000000},  // ...0.00005: half to even
        {90000000000000003, 0.5, 45000000000000002},  // ...0.00015
        {12345678901234567, 7.75, 95679011484567894},
        {1, 1e-20, 0},
        {1234567, 100.0, 123456700},
    };
    for (const auto& c : exact)
        EXPECT_EQ((Currency::fromRaw(c.raw) * c.factor).raw(), c.expected) << c.raw << " x " << c.factor;
    // Converted to a double, INT64_MAX would round up to 2^63 and fall out of range, so the
    // extremes must come through a factor of 1 unchanged.
    EXPECT_EQ(Currency::fromRaw(INT64_MAX) * 1.0, Currency::fromRaw(INT64_MAX));
    EXPECT_EQ(Currency::fromRaw(INT64_MIN) * 1.0, Currency::fromRaw(INT64_MIN));
    EXPECT_EQ(0.25 * Currency::fromUnits(-4), Currency::fromUnits(-1));
    // Money divided by money is a plain ratio, not an amount.
    EXPECT_DOUBLE_EQ(Currency::fromUnits(3) / Currency::fromUnits(4), 0.75);
}

// Parentheses or a minus sign, before or after the dollar sign, make an amount negative. Digits
// past the fourth decimal are rounded half to even, so 1.23445 gives 12344.
TEST(Currency, ParseAcceptsAmountTexts) {
    struct Case {
        const char* text;
        int64_t raw;
    } cases[] = {
        {"1234.5", 12345000}, {"-12", -120000},   {"$1,234.56", 12345600}, {"(12.00)", -120000},
        {" 7 ", 70000},       {"-$3.10", -31000}, {"$-3.10", -31000},      {"1.23456", 12346},
        {"1.23445", 12344},   {".5", 5000},       {"1e3", 10000000},       {"($1,000.00)", -10000000},
    };
    for (const Case& c : cases) {
        auto v = Currency::parse(c.text);
        // Stops before an empty result is dereferenced below.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    // Text is taken whole or not at all: 12abc does not yield 12, and an unclosed parenthesis is
    // refused.
    for (const char* bad : {"", " ", "abc", "12abc", "1.2.3", "$", "(12", "--1", ",5", "1 2"})
        EXPECT_FALSE(Currency::parse(bad).has_value()) << bad;
}

TEST(Currency, Texts) {
    struct Case {
        int64_t raw;
        // The plain text drops trailing zeros but keeps up to four decimals.
        const char* plain;
        // Rounded half to even from the full value: 0.015 gives 0.02, and so does 0.025. An amount
        // that rounds to zero loses its minus sign, as -0.0049 does.
        const char* fixed2;
    } cases[] = {
        {48000, "4.8", "4.80"},   {0, "0", "0.00"},
        {-30000, "-3", "-3.00"},  {125, "0.0125", "0.01"},
        {135, "0.0135", "0.01"},  {150, "0.015", "0.02"},
        {250, "0.025", "0.02"},   {-250, "-0.025", "-0.02"},
        {-49, "-0.0049", "0.00"}, {12345678, "1234.5678", "1234.57"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Currency::fromRaw(c.raw).toPlainString(), c.plain) << c.raw;
        EXPECT_EQ(Currency::fromRaw(c.raw).toFixed2(), c.fixed2) << c.raw;
    }
}

TEST(Currency, RoundedHalfToEven) {
    // The argument is the number of decimals kept. Raw 250 is 0.025, halfway between 0.02 and
    // 0.03, and goes to the even 0.02; raw 350 goes up to 0.04.
    EXPECT_EQ(Currency::fromRaw(250).rounded(2), Currency::fromRaw(200));
    EXPECT_EQ(Currency::fromRaw(350).rounded(2), Currency::fromRaw(400));
    EXPECT_EQ(Currency::fromRaw(-350).rounded(2), Currency::fromRaw(-400));
    EXPECT_EQ(Currency::fromRaw(25000).rounded(0), Currency::fromRaw(20000));
    // Without a digit count, Round goes to whole units: 1.5 becomes 2.
    EXPECT_EQ(vb::Round(Currency::fromRaw(15000)), Currency::fromRaw(20000));
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromRaw(1).rounded(-1); }), vb::errInvalidProcedureCall);
}
