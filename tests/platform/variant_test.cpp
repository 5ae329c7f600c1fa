/*
 * Checks a Basic-style variant value: the type it takes from a C++ value, its conversion to text,
 * numbers, dates and booleans, and how two values compare. Much of this runs as tables of input
 * and expected result through one loop, which prints the input or a label when a row fails.
 * Conversions report bad input by throwing, and errorNumberOf turns the throw into a number to
 * compare. Three rules recur: an empty Variant acts as 0 or blank, the conversions tried here
 * refuse Null, and True counts as -1.
 */
#include "platform/variant.h"

#include "vbtest.h"
#include <gtest/gtest.h>

using vb::Variant;

TEST(Variant, TypesOfTheConstructors) {
    EXPECT_EQ(Variant().varType(), vb::vbEmpty);
    EXPECT_EQ(Variant::null().varType(), vb::vbNull);
    EXPECT_EQ(Variant(true).varType(), vb::vbBoolean);
    // Integer is the 16-bit type here, so a plain C++ int becomes a Long.
    EXPECT_EQ(Variant(int16_t(3)).varType(), vb::vbInteger);
    EXPECT_EQ(Variant(3).varType(), vb::vbLong);
    EXPECT_EQ(Variant(3L).varType(), vb::vbLong);
    // 5000000000 is past the 32-bit limit of 2147483647, so it is held as a Double.
    EXPECT_EQ(Variant(5000000000LL).varType(), vb::vbDouble);
    EXPECT_EQ(Variant(1.5f).varType(), vb::vbSingle);
    EXPECT_EQ(Variant(1.5).varType(), vb::vbDouble);
    EXPECT_EQ(Variant(vb::Currency::fromCents(5)).varType(), vb::vbCurrency);
    EXPECT_EQ(Variant(vb::DateSerial(2026, 1, 1)).varType(), vb::vbDate);
    EXPECT_EQ(Variant("x").varType(), vb::vbString);
}

TEST(Variant, CStr) {
    // A Double shows at most 15 significant digits and a Single 7, which hides the binary tail of
    // 0.1 + 0.2. 123456789012345 has 15 digits and prints in full; 1e15 has 16 and turns to an
    // exponent. Currency counts ten-thousandths, so raw 48000 is 4.8. A date at midnight shows no
    // time, and a time on day zero shows no date.
    struct Case {
        Variant v;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(-42), "-42"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(float(1.0 / 3.0)), "0.3333333"},
        {Variant(0.062f), "0.062"},
        {Variant(4.8f), "4.8"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(0.00001), "1E-05"},
        {Variant(-2.5), "-2.5"},
        {Variant(vb::Currency::fromRaw(48000)), "4.8"},
        {Variant(vb::Currency()), "0"},
        {Variant(vb::DateSerial(2012, 7, 3)), "7/3/2012"},
        {Variant(vb::DateSerial(2012, 7, 3) + vb::TimeSerial(21, 5, 0).serial()), "7/3/2012 9:05:00 PM"},
        {Variant(vb::TimeSerial(0, 30, 15)), "12:30:15 AM"},
        {Variant("text"), "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::CStr(c.v), c.text) << c.text;
    // CStr throws on Null, while TextOf and toDisplayString give a blank, so the choice of
    // function decides what a Null does.
    EXPECT_EQ(errorNumberOf([] { vb::CStr(Variant::null()); }), vb::errInvalidUseOfNull);
    EXPECT_EQ(vb::TextOf(Variant::null()), "");
    EXPECT_EQ(Variant::null().toDisplayString(), "");
}

TEST(Variant, CIntAndCLngRoundHalfToEven) {
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, also for Currency raw 25000
    // and 35000. Texts may have blanks, a $ and thousands commas. &HFFFF fills 16 bits and reads
    // as -1.
    struct Case {
        Variant v;
        int expected;
    } cases[] = {
        {Variant(0.5), 0},
        {Variant(1.5), 2},
        {Variant(2.5), 2},
        {Variant(-2.5), -2},
        {Variant(3.5), 4},
        {Variant("12.5"), 12},
        {Variant(" 13.5 "), 14},
        {Variant("$1,234"), 1234},
        {Variant("&H1F"), 31},
        {Variant("&HFFFF"), -1},
        {Variant("1e3"), 1000},
        {Variant(true), -1},
        {Variant(), 0},
        {Variant(vb::Currency::fromRaw(25000)), 2},
        {Variant(vb::Currency::fromRaw(35000)), 4},
        {Variant("True"), -1},
        {Variant(2.4999f), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::CInt(c.v), c.expected) << vb::TextOf(c.v).toStdString();
        EXPECT_EQ(vb::CLng(c.v), c.expected) << vb::TextOf(c.v).toStdString();
    }
    // The range is checked after rounding. 32767.4 becomes 32767 and fits, and -32768.5 goes to
    // the even -32768, while 32767.5 in the next test becomes 32768 and overflows.
    EXPECT_EQ(vb::CInt(Variant(32767.4)), 32767);
    EXPECT_EQ(vb::CInt(Variant(-32768.5)), -32768);
    EXPECT_EQ(vb::CLng(Variant(40000)), 40000);
}

TEST(Variant, ConversionErrorsCarryVbNumbers) {
    // The conversions are wrapped in functions so that they throw inside errorNumberOf and not
    // while the table is built. An empty text is a type mismatch, although an empty Variant
    // converts to 0. 1e400 is a well-formed number, so it overflows instead of mismatching.
    struct Case {
        std::function<void()> f;
        int number;
        const char* what;
    } cases[] = {
        {[] { vb::CInt(Variant(32767.5)); }, vb::errOverflow, "CInt overflow"},
        {[] { vb::CInt(Variant(40000)); }, vb::errOverflow, "CInt of a Long"},
        {[] { vb::CLng(Variant(3e9)); }, vb::errOverflow, "CLng overflow"},
        {[] { vb::CInt(Variant("abc")); }, vb::errTypeMismatch, "CInt text"},
        {[] { vb::CInt(Variant("")); }, vb::errTypeMismatch, "CInt empty text"},
        {[] { vb::CDbl(Variant("12abc")); }, vb::errTypeMismatch, "CDbl partial"},
        {[] { vb::CDbl(Variant("1e400")); }, vb::errOverflow, "CDbl huge"},
        {[] { vb::CCur(Variant("x")); }, vb::errTypeMismatch, "CCur text"},
        {[] { vb::CCur(Variant(1e16)); }, vb::errOverflow, "CCur overflow"},
        {[] { vb::CDate(Variant("13/45/2026")); }, vb::errTypeMismatch, "CDate bad"},
        {[] { vb::CBool(Variant("maybe")); }, vb::errTypeMismatch, "CBool text"},
        {[] { vb::CLng(Variant::null()); }, vb::errInvalidUseOfNull, "CLng Null"},
        {[] { vb::CCur(Variant::null()); }, vb::errInvalidUseOfNull, "CCur Null"},
        {[] { vb::CDate(Variant::null()); }, vb::errInvalidUseOfNull, "CDate Null"},
        {[] { vb::CBool(Variant::null()); }, vb::errInvalidUseOfNull, "CBool Null"},
        {[] { vb::CSng(Variant(1e300)); }, vb::errOverflow, "CSng overflow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumberOf(c.f), c.number) << c.what;
}

TEST(Variant, CCurKeepsDecimalDigits) {
    // raw() counts ten-thousandths, so 4.80 is 48000. Parentheses around an amount make it
    // negative.
    EXPECT_EQ(vb::CCur(Variant("4.80")).raw(), 48000);
    EXPECT_EQ(vb::CCur(Variant("$1,234.50")).raw(), 12345000);
    EXPECT_EQ(vb::CCur(Variant("(5.00)")).raw(), -50000);
    // 0.062f is slightly under 0.062 in binary, so cutting off instead of rounding would give 619.
    EXPECT_EQ(vb::CCur(Variant(0.062f)).raw(), 620);
    // 2.00005 is 20000.5 ten-thousandths, a half that goes to the even 20000.
    EXPECT_EQ(vb::CCur(Variant(2.00005)).raw(), 20000);
    EXPECT_EQ(vb::CCur(Variant(7)).raw(), 70000);
    EXPECT_EQ(vb::CCur(Variant()).raw(), 0);
    EXPECT_EQ(vb::CCur(Variant(true)).raw(), -10000);
}

TEST(Variant, CDblCSngCDateCBool) {
    EXPECT_DOUBLE_EQ(vb::CDbl(Variant("1,234.5")), 1234.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(Variant(vb::Currency::fromRaw(12345))), 1.2345);
    EXPECT_FLOAT_EQ(vb::CSng(Variant("0.062")), 0.062f);
    EXPECT_EQ(vb::CDate(Variant("7/3/12")), vb::DateSerial(2012, 7, 3));
    // A plain number is taken as a day serial, and its fraction, here noon, is kept.
    EXPECT_EQ(vb::CDate(Variant(45000.5)).serial(), 45000.5);
    EXPECT_TRUE(vb::CBool(Variant("true")));
    EXPECT_FALSE(vb::CBool(Variant(" FALSE ")));
    EXPECT_TRUE(vb::CBool(Variant("-1")));
    EXPECT_FALSE(vb::CBool(Variant("0")));
    // Any value other than zero is true. Rounding to a whole number first would turn 0.1 into
    // false.
    EXPECT_TRUE(vb::CBool(Variant(0.1)));
    EXPECT_FALSE(vb::CBool(Variant()));
    EXPECT_TRUE(vb::CBool(Variant(vb::Currency::fromRaw(1))));
}

TEST(Variant, IsNumericIsDateIsNull) {
    // The whole text must be a number, where Val is content with its beginning: 12abc and 1e fail
    // here, yet Val reads 12 and 1. A sign, a $ or &H needs digits with it.
    for (const char* yes : {"12", " 12 ", "7.", "-1.5", "1,234.56", "$5", "(12)", "&H1F", "1e3", ".5", "+3"})
        EXPECT_TRUE(vb::IsNumeric(Variant(yes))) << yes;
    for (const char* no : {"", " ", "abc", "12abc", ".", "-", "1.2.3", "$", "1e", "&HZZ", "&H", "&", "12/1/2026"})
        EXPECT_FALSE(vb::IsNumeric(Variant(no))) << no;
    // An empty Variant is numeric, but an empty text is not.
    EXPECT_TRUE(vb::IsNumeric(Variant()));
    EXPECT_TRUE(vb::IsNumeric(Variant(true)));
    EXPECT_FALSE(vb::IsNumeric(Variant::null()));
    EXPECT_FALSE(vb::IsNumeric(Variant(vb::Today())));

    EXPECT_TRUE(vb::IsDate(Variant("12/12/26")));
    EXPECT_TRUE(vb::IsDate(Variant(vb::Today())));
    EXPECT_FALSE(vb::IsDate(Variant("2/30/2026")));
    // A number is no date here, even though CDate would convert 45000.
    EXPECT_FALSE(vb::IsDate(Variant(45000)));
    EXPECT_FALSE(vb::IsDate(Variant::null()));
    EXPECT_TRUE(vb::IsNull(Variant::null()));
    EXPECT_FALSE(vb::IsNull(Variant("")));
    EXPECT_TRUE(vb::IsEmpty(Variant()));
}

TEST(Variant, ValReadsTheLeadingNumber) {
    // Val skips blanks, stops at the first character it cannot use and gives 0 if nothing was
    // read, so 1,234 yields 1. &HFFFF is a 16-bit -1, but the longer &HFFFFF is 1048575. A bare &
    // means octal like &O: 17 is 8 + 7 = 15. The letter d works as an exponent, so 1d2 is 100.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12}, {"", 0},        {"abc", 0},           {"  -5", -5},  {" 1 2 3", 123}, {"1,234", 1},
        {"$12", 0},    {"-.5", -0.5},  {"1.2.3", 1.2},       {"1e3", 1000}, {"1e", 1},       {"2.5E-1x", 0.25},
        {"&H1F", 31},  {"&HFFFF", -1}, {"&HFFFFF", 1048575}, {"&O17", 15},  {"&17", 15},     {".", 0},
        {"- 7", -7},   {"4.80", 4.8},  {"12 PM", 12},        {"\t8\n", 8},  {"1d2", 100},    {"+3", 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.value) << c.text;
}

TEST(Variant, Equality) {
    // Numbers compare by value whatever their types, but a number does not equal its text.
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_TRUE(Variant(int16_t(2)) == Variant(2.0f));
    EXPECT_FALSE(Variant(2) == Variant("2"));
    EXPECT_TRUE(Variant("a") == Variant("a"));
    EXPECT_FALSE(Variant("a") == Variant("A"));
    // Null does not equal even itself, so it has to be found with IsNull.
    EXPECT_FALSE(Variant::null() == Variant::null());
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_TRUE(Variant(vb::Currency::fromCents(5)) == Variant(0.05));
}
