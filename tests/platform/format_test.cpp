/*
 * Pins the texts that the Format family gives for dates, numbers, currency and plain text, mostly
 * from tables of value, pattern and result. Beyond fixed texts, the direct writers for currency
 * and short dates must match the pattern-driven functions in vb::detail, and stored texts must
 * parse back to their value. Raw currency counts ten-thousandths, so raw 12345600 is 1234.56.
 */
#include "platform/format.h"
#include "platform/formatbypattern.h"

#include "vbtest.h"
#include <gtest/gtest.h>
#include <limits>

using vb::Date;
using vb::Variant;

namespace {

// Adds the time as a fraction of a day: 12 hours add 0.5 to the date's serial.
Date dt(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return vb::DateSerial(y, m, d) + vb::TimeSerial(h, n, s).serial();
}

} // namespace

TEST(Format, DatePatternsOfTheProgram) {
    // An m is the month unless it follows an hour or precedes seconds: mm/yyyy gives 07/2012,
    // mm:ss gives 05:09. Hours run to 24 unless the pattern has an AM/PM mark. For y, the 182 days
    // to the end of June in a leap year plus 3 make 185.
    const Date evening = dt(2012, 7, 3, 21, 5, 9);
    const Date morning = dt(2026, 12, 12, 0, 7, 0);
    struct Case {
        Date d;
        const char* pattern;
        const char* text;
    } cases[] = {
        {evening, "m/d/yy", "7/3/12"},
        {morning, "m/d/yy", "12/12/26"},
        {evening, "mm/dd/yyyy", "07/03/2012"},
        {evening, "h:Nn AMPM", "9:05 PM"},
        {morning, "h:Nn AMPM", "12:07 AM"},
        {dt(2026, 1, 1, 12, 0), "h:Nn AMPM", "12:00 PM"},
        {evening, "m/d/yy h:Nn AMPM", "7/3/12 9:05 PM"},
        {evening, "h:mm AMPM", "9:05 PM"},
        {evening, "h:mm AM/PM", "9:05 PM"},
        {evening, "h:mm am/pm", "9:05 pm"},
        {morning, "h:mm a/p", "12:07 a"},
        {evening, "hh:mm:ss am/pm", "09:05:09 pm"},
        {evening, "hh:mm", "21:05"},
        {evening, "h:mm", "21:05"},
        {evening, "dddd", "Tuesday"},
        {evening, "ddd", "Tue"},
        {evening, "mmmm yyyy", "July 2012"},
        {evening, "MMMM yyyy", "July 2012"},
        {evening, "MMM yy", "Jul 12"},
        {evening, "mmm d, yyyy", "Jul 3, 2012"},
        {evening, "MMMM dd", "July 03"},
        {evening, "mm/yyyy", "07/2012"},
        {evening, "m/yy", "7/12"},
        {evening, "yyyy", "2012"},
        {evening, "Short Date", "7/3/2012"},
        {evening, "Long Date", "Tuesday, July 3, 2012"},
        {evening, "Medium Date", "03-Jul-12"},
        {evening, "Long Time", "9:05:09 PM"},
        {evening, "Medium Time", "09:05 PM"},
        {evening, "Short Time", "21:05"},
        {evening, "General Date", "7/3/2012 9:05:09 PM"},
        {evening, "ddddd", "7/3/2012"},
        {evening, "dddddd", "Tuesday, July 3, 2012"},
        {evening, "ttttt", "9:05:09 PM"},
        {evening, "mm:ss", "05:09"},
        {evening, "q", "3"},
        {evening, "y", "185"},
        {evening, "w", "3"},
        {evening, "\"Week of\" m/d", "Week of 7/3"},
        {evening, "\\d\\a\\y d", "day 3"},
        {evening, "yyyy-mm-dd", "2012-07-03"},
        {evening, "yyyymmdd", "20120703"},
    };
    for (const Case& c : cases) {
        // The Variant and the Date entry points must agree on each pattern.
        EXPECT_EQ(vb::Format(Variant(c.d), c.pattern), c.text) << c.pattern;
        EXPECT_EQ(vb::FormatDate(c.d, c.pattern), c.text) << c.pattern;
    }
}

TEST(Format, DateTextsAndNumbersFormatAsDates) {
    EXPECT_EQ(vb::Format(Variant("12/12/26"), "mmmm yyyy"), "December 2026");
    EXPECT_EQ(vb::Format(Variant("01/01/2026"), "Short Date"), "1/1/2026");
    // The whole part, 46368, is the day 12/12/26, and 0.75 of a day is 18 hours, hence 6:00 PM. A
    // text that is no date comes back unchanged, and null gives an empty one.
    EXPECT_EQ(vb::Format(Variant(46368.75), "m/d/yy h:Nn AMPM"), "12/12/26 6:00 PM");
    EXPECT_EQ(vb::Format(Variant("not a date"), "m/d/yy"), "not a date");
    EXPECT_EQ(vb::Format(Variant::null(), "m/d/yy"), "");
}

TEST(Format, NamedDateTimeFormats) {
    const Date d = dt(2026, 12, 12, 9, 5, 0);
    EXPECT_EQ(vb::FormatDateTime(d), "12/12/2026 9:05:00 AM");
    // A zero time or a zero day is left out. When both are zero, as in Date(), the time is still
    // shown, so the result is not blank.
    EXPECT_EQ(vb::FormatDateTime(d.datePart()), "12/12/2026");
    EXPECT_EQ(vb::FormatDateTime(d.timePart()), "9:05:00 AM");
    EXPECT_EQ(vb::FormatDateTime(Date()), "12:00:00 AM");
    EXPECT_EQ(vb::FormatDateTime(d, vb::vbLongDate), "Saturday, December 12, 2026");
    EXPECT_EQ(vb::FormatDateTime(d, vb::vbShortDate), "12/12/2026");
    EXPECT_EQ(vb::FormatDateTime(d, vb::vbLongTime), "9:05:00 AM");
    EXPECT_EQ(vb::FormatDateTime(d, vb::vbShortTime), "09:05");
}

TEST(Format, NumberPatterns) {
    // Semicolons part the sections for positive, negative and zero; an empty negative section
    // falls back to the first with a minus sign. A comma after the last digit place divides by
    // 1000, so 1234567 with #,##0, prints 1,235. Currency forms choose parentheses before
    // rounding: raw -49 is -0.0049 and prints ($0.00), while -0.001 with 0.00 loses its minus. An
    // empty Variant counts as 0, true as -1.
    struct Case {
        Variant v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {Variant(1234.5), "0.00", "1234.50"},
        {Variant(1234.5), "#,##0.00", "1,234.50"},
        {Variant(0), "#,##0.00", "0.00"},
        {Variant(-1234567.891), "#,##0.00", "-1,234,567.89"},
        {Variant(0.125), "0.00", "0.13"}, // Format rounds half away from zero
        {Variant(2.5), "0", "3"},
        {Variant(-2.5), "0", "-3"},
        {Variant(1.005), "0.00", "1.01"},  // on the written digits
        {Variant(-0.001), "0.00", "0.00"}, // no "-0.00"
        {Variant(5), "#000", "005"},
        {Variant(1234), "#000", "1234"},
        {Variant(12.5), "$0.00", "$12.50"},
        {Variant(-12.5), "$0.00", "-$12.50"},
        {Variant(0.5), "#.##", ".5"},
        {Variant(5), "#", "5"},
        {Variant(0), "#", ""},
        {Variant(1234.5), "Currency", "$1,234.50"},
        {Variant(-1234.5), "Currency", "($1,234.50)"},
        {Variant(0), "Currency", "$0.00"},
        {Variant(1234.5), "Standard", "1,234.50"},
        {Variant(-0.5), "Standard", "-0.50"},
        {Variant(1234.5), "Fixed", "1234.50"},
        {Variant(0.062), "Percent", "6.20%"},
        {Variant(0.062f), "0.0000%", "6.2000%"},
        {Variant(1234.5), "Scientific", "1.23E+03"},
        {Variant(0.00012), "0.0E-00", "1.2E-04"},
        {Variant(1234.5), "General Number", "1234.5"},
        {Variant(1234567), "#,##0,", "1,235"},
        {Variant(5), "0.00;(0.00);\"zero\"", "5.00"},
        {Variant(-5), "0.00;(0.00);\"zero\"", "(5.00)"},
        {Variant(0), "0.00;(0.00);\"zero\"", "zero"},
        {Variant(-5), "0.00;;\"zero\"", "-5.00"},
        {Variant(vb::Currency::fromRaw(12345678)), "$#,##0.00;($#,##0.00)", "$1,234.57"},
        {Variant(vb::Currency::fromRaw(-50)), "$#,##0.00;($#,##0.00)", "($0.01)"},
        {Variant(vb::Currency::fromRaw(-49)), "Currency", "($0.00)"},
        {Variant(8.0f), "0.00", "8.00"},
        {Variant("1234.5"), "#,##0.00", "1,234.50"},
        {Variant("$1,234.5"), "0.00", "1234.50"},
        {Variant("abc"), "0.00", "abc"},
        {Variant(), "0.00", "0.00"},
        {Variant(true), "0", "-1"},
        {Variant(1), "Yes/No", "Yes"},
        {Variant(0), "True/False", "False"},
        {Variant(-1), "On/Off", "On"},
        {Variant(5551234567.0), "(###) ###-####", "(555) 123-4567"},
        {Variant(1234.5), "", "1234.5"},
        {Variant::null(), "0.00", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(c.v, c.pattern), c.text) << vb::TextOf(c.v).toStdString() << " / " << c.pattern;
}

TEST(Format, ManyPatternsKeepTheirOwnSectionsWhenRepeated) {
    // More patterns than the process keeps split, twice over: each still
    // formats by its own sections.
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 300; ++k) {
            // Only the zero section differs, so a mix-up between kept patterns shows there: k = 7
            // must give zero 7.
            const QString pattern = QStringLiteral("0.00;(0.00);\"zero %1\"").arg(k);
            EXPECT_EQ(vb::Format(Variant(0), pattern), QStringLiteral("zero %1").arg(k));
            EXPECT_EQ(vb::Format(Variant(-5), pattern), "(5.00)");
            EXPECT_EQ(vb::Format(Variant(5), pattern), "5.00");
        }
}

TEST(Format, CurrencyNumberAndPercentHelpers) {
    EXPECT_EQ(vb::FormatCurrency(vb::Currency::fromRaw(12345600)), "$1,234.56");
    EXPECT_EQ(vb::FormatCurrency(vb::Currency::fromRaw(-12345600)), "($1,234.56)");
    EXPECT_EQ(vb::FormatCurrency(vb::Currency()), "$0.00");
    EXPECT_EQ(vb::FormatCurrency(vb::Currency::fromRaw(125)), "$0.01"); // half away at display
    EXPECT_EQ(vb::FormatCurrency(vb::Currency::fromRaw(1234567890000)), "$123,456,789.00");
    EXPECT_EQ(vb::FormatCurrency(12.5), "$12.50");
    // The second argument is the number of decimals; at 0, 12.5 rounds away from zero.
    EXPECT_EQ(vb::FormatCurrency(12.5, 0), "$13");
    EXPECT_EQ(vb::FormatNumber(9.5), "9.50");
    EXPECT_EQ(vb::FormatNumber(1234.567, 1), "1,234.6");
    EXPECT_EQ(vb::FormatNumber(1234.567, 2, false), "1234.57");
    EXPECT_EQ(vb::FormatNumber(-0.5), "-0.50");
    EXPECT_EQ(vb::FormatPercent(0.062f, 4), "6.2000%");
    EXPECT_EQ(vb::FormatPercent(0.5), "50.00%");
}

// The plain currency and short date are written directly; every byte must be
// what the general pattern machinery writes.
TEST(Format, DirectCurrencyAndShortDateMatchTheGeneralPatterns) {
    struct Amount {
        // The last two digits decide the rounding to cents: 149 gives $0.01, 150 gives $0.02. The
        // smallest int64_t has no positive counterpart, so negating it to write its digits would
        // overflow.
        int64_t raw;
        const char* text;
    } amounts[] = {
        {0, "$0.00"},
        {1, "$0.00"},
        {49, "$0.00"},
        {50, "$0.01"},
        {149, "$0.01"},
        {150, "$0.02"},
        {-1, "($0.00)"},
        {-50, "($0.01)"},
        {-49, "($0.00)"},
        {9999, "$1.00"},
        {9999949, "$999.99"},
        {9999950, "$1,000.00"},
        {-9999950, "($1,000.00)"},
        {12345600, "$1,234.56"},
        {-12345600, "($1,234.56)"},
        {10000000000, "$1,000,000.00"},
        {99999999990000, "$9,999,999,999.00"},
        {std::numeric_limits<int64_t>::max(), "$922,337,203,685,477.58"},
        {std::numeric_limits<int64_t>::min(), "($922,337,203,685,477.58)"},
    };
    for (const Amount& a : amounts) {
        const vb::Currency c = vb::Currency::fromRaw(a.raw);
        // The fixed text is needed too: the two paths could otherwise agree on a wrong one.
        EXPECT_EQ(vb::FormatCurrency(c), a.text) << a.raw;
        EXPECT_EQ(vb::FormatCurrency(c), vb::detail::FormatCurrencyByPattern(c, 2)) << a.raw;
    }
    // A spread over every size and sign, the rounding digits included.
    int64_t raw = 7;
    for (int k = 0; k < 4000; ++k) {
        raw = raw * 31 + k % 97;
        // Past 10^18 / 31 the next product would exceed 10^18, so raw restarts from its last three
        // digits plus k. This keeps the sum and its negation within int64_t.
        if (raw > 1'000'000'000'000'000'000 / 31)
            raw = raw % 1000 + k;
        // Replacing the last two digits by 50 gives exactly half a cent: 6728 becomes 6750, which
        // is 0.675 and rounds to $0.68.
        for (const int64_t v : {raw, -raw, raw / 100 * 100 + 50, -(raw / 100 * 100 + 50)}) {
            const vb::Currency c = vb::Currency::fromRaw(v);
            ASSERT_EQ(vb::FormatCurrency(c), vb::detail::FormatCurrencyByPattern(c, 2)) << v;
        }
    }
    // Other decimals keep the general path.
    EXPECT_EQ(vb::FormatCurrency(vb::Currency::fromRaw(-12345678), 3), "($1,234.568)");

    // Edge days: zero and negative serials, the year 100, moments around midnight and a leap day.
    // 2958466 is the day after 12/31/9999 and -700000 lies before the year 100; for these only
    // agreement with the general path is asked, not a given text.
    QList<Date> days = {Date(0.0),         Date(-0.5),          Date(-1.75),        vb::DateSerial(100, 1, 1),
                        dt(1899, 12, 29, 6), dt(1900, 1, 1),   dt(1999, 12, 31, 23, 59, 59),
                        dt(2000, 2, 29, 12), dt(2024, 1, 5),    dt(2024, 10, 10, 0, 0, 1),
                        dt(9999, 12, 31, 23, 59, 59), Date(2958466.0), Date(-700000.0)};
    // The added 0.25 puts a time on each day, which the short date must leave out.
    for (int serial = -3000; serial < 80000; serial += 97)
        days << Date(serial + 0.25);
    for (const Date& d : days) {
        const QString general = vb::detail::FormatDateByPattern(d, "m/d/yyyy");
        EXPECT_EQ(vb::FormatDate(d, "m/d/yyyy"), general) << d.serial();
        EXPECT_EQ(vb::FormatDateTime(d, vb::vbShortDate), general) << d.serial();
        EXPECT_EQ(vb::FormatDate(d, "Short Date"), general) << d.serial();
    }
    EXPECT_EQ(vb::FormatDate(dt(2024, 1, 5, 9), "m/d/yyyy"), "1/5/2024");
    EXPECT_EQ(vb::FormatDate(dt(2031, 12, 25), "m/d/yyyy"), "12/25/2031");
    // yyyy pads the year to four digits.
    EXPECT_EQ(vb::FormatDate(vb::DateSerial(100, 3, 1), "m/d/yyyy"), "3/1/0100");
    // The general date of a day alone uses the short date too.
    EXPECT_EQ(vb::FormatDateTime(dt(2024, 7, 4)), "7/4/2024");
}

TEST(Format, DatePickerCustomFormats) {
    // Case matters here, unlike in Format: M is the month and m the minute, HH runs to 24 and h to
    // 12. A single t gives just the first letter of PM.
    const Date evening = dt(2026, 12, 5, 21, 5, 9);
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"MMMM yyyy", "December 2026"},
        {"MMM yy", "Dec 26"},
        {"MMMM dd", "December 05"},
        {"MMMM d", "December 5"},
        {"h:mm tt", "9:05 PM"},
        {"HH:mm:ss", "21:05:09"},
        {"yyyy", "2026"},
        {"dddd, M/d", "Saturday, 12/5"},
        {"'Week of' MMM d", "Week of Dec 5"},
        {"hh t", "09 P"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::FormatPickerDate(evening, c.pattern), c.text) << c.pattern;
    EXPECT_EQ(vb::FormatPickerDate(dt(2026, 1, 1, 0, 30), "h:mm tt"), "12:30 AM");
}

TEST(Format, StoredTextsReadBackAsTheSameDates) {
    // The program stores dates as "m/d/yy" and times as "h:Nn AMPM" and reads them back later;
    // every day of the two-digit-year window must survive that trip.
    for (Date d = vb::DateSerial(1930, 1, 1); d <= vb::DateSerial(2029, 12, 31); d = d + 1.0) {
        // Two year digits have to be enough: 1/1/30 must read as 1930 and 12/31/29 as 2029. ASSERT
        // stops at the first day that fails instead of listing up to 36525.
        const QString text = vb::Format(Variant(d), "m/d/yy");
        ASSERT_EQ(vb::ParseDate(text), d) << text.toStdString();
    }
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // Seconds stay 0, because h:Nn does not write them and they could not be read back.
        const Date t = vb::DateSerial(2026, 12, 12) + vb::TimeSerial(minute / 60, minute % 60, 0).serial();
        const QString text = vb::Format(Variant(t), "m/d/yy h:Nn AMPM");
        ASSERT_EQ(vb::ParseDate(text), t) << text.toStdString();
        ASSERT_EQ(vb::CDate(Variant(vb::CStr(Variant(t)))), t);
    }
    // The long form starts with the weekday's name, which the parser has to accept.
    EXPECT_EQ(vb::ParseDate(vb::FormatDateTime(vb::DateSerial(2026, 2, 28), vb::vbLongDate)),
              vb::DateSerial(2026, 2, 28));
}

TEST(Format, AmountTextsReadBackAsTheSameAmounts) {
    for (int64_t raw :
         {int64_t(0), int64_t(1), int64_t(-1), int64_t(48000), int64_t(-123456789), INT64_MAX, INT64_MIN}) {
        // The plain text must keep four decimals: raw 1 is 0.0001, which two decimals would turn
        // into 0.
        const vb::Currency c = vb::Currency::fromRaw(raw);
        EXPECT_EQ(vb::Currency::parse(c.toPlainString()), c) << raw;
        EXPECT_EQ(vb::CCur(Variant(vb::CStr(Variant(c)))), c) << raw;
    }
    for (int64_t cents : {int64_t(0), int64_t(5), int64_t(-5), int64_t(123456), int64_t(-99999999)}) {
        // Whole cents, because the display forms round to two decimals. -5 gives ($0.05) and
        // -0.05, so the parser must take both parentheses and a minus.
        const vb::Currency c = vb::Currency::fromCents(cents);
        EXPECT_EQ(vb::Currency::parse(vb::FormatCurrency(c)), c) << cents;
        EXPECT_EQ(vb::Currency::parse(vb::Format(Variant(c), "Standard")), c) << cents;
    }
}

TEST(Format, TextPatterns) {
    EXPECT_EQ(vb::Format(Variant("ct"), ">"), "CT");
    EXPECT_EQ(vb::Format(Variant("MiXeD"), "<"), "mixed");
    // Places fill from the right: @ leaves a space where no character remains, & leaves nothing,
    // and ! fills from the left. Surplus characters go in before the first place, so 123456 in
    // @@-@@ gives 1234-56.
    EXPECT_EQ(vb::Format(Variant("5551234"), "@@@-@@@@"), "555-1234");
    EXPECT_EQ(vb::Format(Variant("12"), "@@@@"), "  12");
    EXPECT_EQ(vb::Format(Variant("12"), "&&&&"), "12");
    EXPECT_EQ(vb::Format(Variant("12"), "!@@@@"), "12  ");
    EXPECT_EQ(vb::Format(Variant("123456"), "@@-@@"), "1234-56");
    // The backslash makes # a literal instead of a digit place.
    EXPECT_EQ(vb::Format(Variant(42), "\\#@@@"), "# 42");
}
