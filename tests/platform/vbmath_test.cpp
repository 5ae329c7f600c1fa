/*
 * Pins how the vb number helpers treat ties, single-precision values, negative numbers and a
 * negative count of decimals.
 */
#include "platform/vbmath.h"

#include "vbtest.h"
#include <gtest/gtest.h>

// The rows 2.675 and 1.005 are ties as written, though their doubles lie slightly off: 2.675 goes
// up to the even 8, 1.005 down to the even 0.
TEST(VbMath, RoundIsHalfToEvenOnTheWrittenValue) {
    struct Case {
        double in;
        int decimals;
        double out;
    } cases[] = {
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.5, 0, 2},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {22.5, 0, 22},
        {7.5, 0, 8},
        {2.675, 2, 2.68},
        {2.665, 2, 2.66},
        {1.005, 2, 1.0},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {1234.5678, 2, 1234.57},
        {-0.004, 2, 0},
        {99.995, 2, 100.0},
        {2.4999, 0, 2},
        {12345678.5, 0, 12345678},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vb::Round(c.in, c.decimals), c.out) << c.in << " to " << c.decimals;
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign of a zero result needs its own
    // check.
    EXPECT_EQ(std::signbit(vb::Round(-0.4)), false);
}

TEST(VbMath, RoundOfSingleUsesTheSinglesDigits) {
    // 2.675f is 2.67499995... as a double; as written it is 2.675 and rounds up to the even 8.
    EXPECT_FLOAT_EQ(vb::Round(2.675f, 2), 2.68f);
    EXPECT_FLOAT_EQ(vb::Round(float(1000.0f / 52.0f), 2), 19.23f);
    EXPECT_FLOAT_EQ(vb::Round(0.125f, 2), 0.12f);
    EXPECT_DOUBLE_EQ(vb::Round(7), 7.0);
}

TEST(VbMath, NegativeDecimalsAreAnInvalidCall) {
    try {
        vb::Round(1.5, -1);
        FAIL();
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.number(), vb::errInvalidProcedureCall);
    }
}

TEST(VbMath, IntAndFix) {
    EXPECT_EQ(vb::Int(2.7), 2);
    // Int goes down to -3 where Fix would cut towards zero, to -2.
    EXPECT_EQ(vb::Int(-2.3), -3);
    EXPECT_EQ(vb::Fix(-2.7), -2);
    EXPECT_EQ(vb::Fix(2.7), 2);
    EXPECT_EQ(vb::Int(-2.0), -2);
}
