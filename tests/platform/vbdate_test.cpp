/*
 * Checks dates held as a count of days, where the whole part is the day since 30 December 1899 and
 * the fraction is the time of day. The tests build dates from parts, take them apart, step and
 * count between them, and read them from text. The helper dt makes inputs and expected values for
 * the tables, and ClockFixture holds the clock still where a result depends on the current time.
 * ParseDate and ParseTypedDate answer bad text with an empty optional, while DateValue, TimeValue
 * and DateAdd throw.
 */
#include "platform/vbdate.h"
#include "platform/vberror.h"

#include "vbtest.h"
#include <gtest/gtest.h>

using vb::Date;
using vb::DateSerial;

namespace {

Date dt(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return DateSerial(y, m, d) + vb::TimeSerial(h, n, s).serial();
}

// Holds the clock at 12 December 2026, 21:05:30. TearDown clears the setting, also after a test
// that set another time itself, so the next test does not inherit it.
class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override { vb::SetClockForTests(QDateTime(QDate(2026, 12, 12), QTime(21, 5, 30))); }
    void TearDown() override { vb::SetClockForTests(std::nullopt); }
};

} // namespace

TEST(VbDate, SerialsMatchVb) {
    // Day zero is 30 December 1899, which makes 1 January 1900 day 2 and not day 1.
    EXPECT_EQ(DateSerial(1899, 12, 30).serial(), 0.0);
    EXPECT_EQ(DateSerial(1900, 1, 1).serial(), 2.0);
    EXPECT_EQ(DateSerial(2000, 1, 1).serial(), 36526.0);
    EXPECT_EQ(DateSerial(2026, 12, 12).serial(), 46368.0);
    EXPECT_DOUBLE_EQ(vb::TimeSerial(6, 0, 0).serial(), 0.25);
    EXPECT_EQ(Date::fromQDate(QDate(2026, 12, 12)), DateSerial(2026, 12, 12));
    EXPECT_EQ(Date(46368.75).toQDateTime(), QDateTime(QDate(2026, 12, 12), QTime(18, 0)));
    // Before the epoch the fraction is still the time of day.
    EXPECT_EQ(Date(-1.25).toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST(VbDate, DateSerialRollsOverAndReadsTwoDigitYears) {
    // Parts out of range carry over: month 13 is January of the next year, month 0 December of the
    // year before, and day 0 the last day of the month before. 30 February 2026 is two days past
    // the 28th, so 2 March. Years 0 to 29 mean 2000 to 2029, and 30 to 99 mean 1930 to 1999.
    struct Case {
        int y, m, d;
        QDate expected;
    } cases[] = {
        {2026, 13, 1, QDate(2027, 1, 1)},  {2026, 0, 1, QDate(2025, 12, 1)}, {2026, 2, 30, QDate(2026, 3, 2)},
        {2024, 2, 29, QDate(2024, 2, 29)}, {2026, 3, 0, QDate(2026, 2, 28)}, {2026, -1, 15, QDate(2025, 11, 15)},
        {29, 1, 1, QDate(2029, 1, 1)},     {30, 1, 1, QDate(1930, 1, 1)},    {0, 6, 1, QDate(2000, 6, 1)},
        {99, 12, 31, QDate(1999, 12, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateSerial(c.y, c.m, c.d).toQDate(), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST(VbDate, PartsAndTimeRounding) {
    const Date d = dt(2012, 7, 3, 21, 5, 9);
    EXPECT_EQ(vb::Year(d), 2012);
    EXPECT_EQ(vb::Month(d), 7);
    EXPECT_EQ(vb::Day(d), 3);
    EXPECT_EQ(vb::Hour(d), 21);
    EXPECT_EQ(vb::Minute(d), 5);
    EXPECT_EQ(vb::Second(d), 9);
    // A time computed in fractions of a day lands on the nearest second.
    const Date t(21.0 / 24 + 5.0 / 1440);
    // 21/24 + 5/1440 has no exact binary form, so cutting off the fraction could give 21:04:59.
    // Rounding to the nearest second gives 21:05:00.
    EXPECT_EQ(vb::Hour(t), 21);
    EXPECT_EQ(vb::Minute(t), 5);
    EXPECT_EQ(vb::Second(t), 0);
    // This lies about 0.0009 seconds before midnight, so rounding carries it into the next day.
    // The date has to move along with the time.
    EXPECT_EQ(Date(0.99999999).toQDate(), QDate(1899, 12, 31));
    EXPECT_EQ(d.datePart(), DateSerial(2012, 7, 3));
    EXPECT_EQ(d.timePart(), vb::TimeSerial(21, 5, 9));
}

TEST(VbDate, WeekdayAndNames) {
    EXPECT_EQ(vb::Weekday(DateSerial(2026, 12, 12)), vb::vbSaturday);
    EXPECT_EQ(vb::Weekday(DateSerial(2026, 12, 13)), vb::vbSunday);
    // The second argument names the day that counts as 1: from Monday on, Monday is 1 and Sunday
    // 7. Without it the count starts at Sunday, so Saturday is 7.
    EXPECT_EQ(vb::Weekday(DateSerial(2026, 12, 14), vb::vbMonday), 1);
    EXPECT_EQ(vb::Weekday(DateSerial(2026, 12, 13), vb::vbMonday), 7);
    // Day -1 is 29 December 1899, a Friday. In C++ the remainder of a negative number is negative
    // or zero, so days before zero need care here.
    EXPECT_EQ(vb::Weekday(Date(-1)), vb::vbFriday);
    EXPECT_EQ(vb::WeekdayName(1), "Sunday");
    EXPECT_EQ(vb::WeekdayName(1, true, vb::vbMonday), "Mon");
    EXPECT_EQ(vb::MonthName(9), "September");
    EXPECT_EQ(vb::MonthName(12, true), "Dec");
}

TEST(VbDate, DateAdd) {
    // Month, quarter and year steps keep the day but stop at the end of a shorter month: 31
    // January 2026 plus a month is 28 February, where DateSerial would carry into March. The
    // letter n means minutes, since m is months. w steps by single days and ww by seven. The
    // interval's case does not matter, and 2.5 days steps 2.
    struct Case {
        const char* interval;
        double n;
        Date from;
        Date expected;
    } cases[] = {
        {"m", 1, dt(2026, 1, 31), dt(2026, 2, 28)},
        {"m", 1, dt(2024, 1, 31), dt(2024, 2, 29)},
        {"m", -1, dt(2026, 3, 31, 8, 30), dt(2026, 2, 28, 8, 30)},
        {"m", 13, dt(2026, 12, 15), dt(2028, 1, 15)},
        {"yyyy", 1, dt(2024, 2, 29), dt(2025, 2, 28)},
        {"q", 1, dt(2026, 11, 30), dt(2027, 2, 28)},
        {"d", 1, dt(2026, 12, 31), dt(2027, 1, 1)},
        {"d", -1, dt(2024, 3, 1), dt(2024, 2, 29)},
        {"w", 2, dt(2026, 12, 12), dt(2026, 12, 14)},
        {"ww", 1, dt(2026, 12, 28), dt(2027, 1, 4)},
        {"h", 3, dt(2026, 12, 31, 22, 0), dt(2027, 1, 1, 1, 0)},
        {"n", 15, dt(2026, 1, 1, 8, 50), dt(2026, 1, 1, 9, 5)},
        {"n", -15, dt(2026, 1, 1, 0, 5), dt(2025, 12, 31, 23, 50)},
        {"s", 30, dt(2026, 1, 1, 0, 0, 45), dt(2026, 1, 1, 0, 1, 15)},
        {"D", 2.5, dt(2026, 1, 1), dt(2026, 1, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::DateAdd(c.interval, c.n, c.from), c.expected)
            << c.interval << " " << c.n << " from " << c.from.toQDateTime().toString().toStdString();
    // An unknown interval throws, and so does a result out of range, here the year 12026.
    EXPECT_THROW(vb::DateAdd("x", 1, dt(2026, 1, 1)), vb::VBError);
    EXPECT_THROW(vb::DateAdd("yyyy", 10000, dt(2026, 1, 1)), vb::VBError);
}

TEST(VbDate, DateDiffCountsBoundaries) {
    // Counts the boundaries crossed, not the time that passed: one day from 31 December to 1
    // January is 1 year and 1 month. From March 2027 back to November 2026 is -4 months. w counts
    // full spans of seven days, so 13 days give 1. ww counts the Sundays after the start up to and
    // including the end, so a start on a Sunday does not count itself.
    struct Case {
        const char* interval;
        Date a, b;
        long long expected;
    } cases[] = {
        {"yyyy", dt(2026, 12, 31), dt(2027, 1, 1), 1},
        {"m", dt(2026, 12, 31), dt(2027, 1, 1), 1},
        {"m", dt(2026, 1, 1), dt(2026, 1, 31), 0},
        {"m", dt(2027, 3, 1), dt(2026, 11, 30), -4},
        {"q", dt(2026, 3, 31), dt(2026, 4, 1), 1},
        {"d", dt(2026, 1, 1, 23, 59), dt(2026, 1, 2, 0, 1), 1},
        {"d", dt(2024, 2, 28), dt(2024, 3, 1), 2},
        {"d", dt(2026, 1, 2), dt(2026, 1, 1), -1},
        {"w", dt(2026, 12, 1), dt(2026, 12, 14), 1},
        {"w", dt(2026, 12, 14), dt(2026, 12, 1), -1},
        // Sundays crossed: Saturday 26 Dec 2026 to Saturday 2 Jan 2027 crosses one.
        {"ww", dt(2026, 12, 26), dt(2027, 1, 2), 1},
        {"ww", dt(2026, 12, 26), dt(2026, 12, 27), 1},
        {"ww", dt(2026, 12, 27), dt(2027, 1, 2), 0},
        {"ww", dt(2027, 1, 3), dt(2026, 12, 26), -2},
        {"h", dt(2026, 1, 1, 10, 59), dt(2026, 1, 1, 11, 0), 1},
        {"n", dt(2026, 1, 1, 8, 0), dt(2026, 1, 1, 9, 30), 90},
        {"n", dt(2026, 1, 1, 23, 30), dt(2026, 1, 2, 0, 15), 45},
        {"s", dt(2026, 1, 1, 0, 0, 0), dt(2026, 1, 1, 0, 1, 1), 61},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::DateDiff(c.interval, c.a, c.b), c.expected)
            << c.interval << " " << c.a.toQDateTime().toString().toStdString() << " -> "
            << c.b.toQDateTime().toString().toStdString();
    // With Monday as first day the Mondays count instead: 28 December 2026 is one, and Sunday the
    // 27th crosses none.
    EXPECT_EQ(vb::DateDiff("ww", dt(2026, 12, 26), dt(2026, 12, 28), vb::vbMonday), 1);
    EXPECT_EQ(vb::DateDiff("ww", dt(2026, 12, 26), dt(2026, 12, 27), vb::vbMonday), 0);
}

TEST(VbDate, DatePart) {
    const Date d = dt(2026, 12, 12, 21, 5, 30);
    EXPECT_EQ(vb::DatePart("yyyy", d), 2026);
    EXPECT_EQ(vb::DatePart("q", d), 4);
    EXPECT_EQ(vb::DatePart("m", d), 12);
    // y is the day of the year and yyyy the year: 334 days up to the end of November plus 12 make
    // 346.
    EXPECT_EQ(vb::DatePart("y", d), 346);
    EXPECT_EQ(vb::DatePart("d", d), 12);
    EXPECT_EQ(vb::DatePart("w", d), 7);
    EXPECT_EQ(vb::DatePart("h", d), 21);
    EXPECT_EQ(vb::DatePart("n", d), 5);
    EXPECT_EQ(vb::DatePart("s", d), 30);
    // 1 Jan 2026 is a Thursday: its week is week 1, Sunday 4 Jan starts week 2.
    EXPECT_EQ(vb::DatePart("ww", dt(2026, 1, 3)), 1);
    EXPECT_EQ(vb::DatePart("ww", dt(2026, 1, 4)), 2);
    // Week 2 starts on 4 January, and 51 weeks later week 53 starts on 27 December, so the year
    // ends in it.
    EXPECT_EQ(vb::DatePart("ww", dt(2026, 12, 31)), 53);
}

TEST_F(ClockFixture, ClockCanBeFixed) {
    EXPECT_EQ(vb::Now(), dt(2026, 12, 12, 21, 5, 30));
    // Today has no time part, and Time below has no day part.
    EXPECT_EQ(vb::Today(), dt(2026, 12, 12));
    EXPECT_EQ(vb::Time(), vb::TimeSerial(21, 5, 30));
}

TEST_F(ClockFixture, ParseDateReadsUsTexts) {
    // A missing year comes from the fixed clock, so 12/25 is in 2026. In 12/2026 the second number
    // is a year, and the day becomes the 1st. A time alone falls on day zero. Month and weekday
    // names may be shortened, and # marks or blanks around the text are dropped.
    struct Case {
        const char* text;
        Date expected;
    } cases[] = {
        {"7/3/12", dt(2012, 7, 3)},
        {"12/12/2026", dt(2026, 12, 12)},
        {"01/05/2027", dt(2027, 1, 5)},
        {"1/1/29", dt(2029, 1, 1)},
        {"1/1/30", dt(1930, 1, 1)},
        {"12/31/99", dt(1999, 12, 31)},
        {"1/1/00", dt(2000, 1, 1)},
        {"2/29/24", dt(2024, 2, 29)},
        {"12-25-2026", dt(2026, 12, 25)},
        {"2026-12-25", dt(2026, 12, 25)},
        {"12/25", dt(2026, 12, 25)},
        {"12/2026", dt(2026, 12, 1)},
        {"December 12, 2026", dt(2026, 12, 12)},
        {"Saturday, December 12, 2026", dt(2026, 12, 12)},
        {"Dec 12 2026", dt(2026, 12, 12)},
        {"dec. 12, 26", dt(2026, 12, 12)},
        {"12 December 2026", dt(2026, 12, 12)},
        {"December 2026", dt(2026, 12, 1)},
        {"Sept 1, 2026", dt(2026, 9, 1)},
        {"Thurs, Dec 10, 2026", dt(2026, 12, 10)},
        {"7/3/12 9:05 PM", dt(2012, 7, 3, 21, 5)},
        {"7/3/12 9:05PM", dt(2012, 7, 3, 21, 5)},
        {"7/3/2012 12:00:01 AM", dt(2012, 7, 3, 0, 0, 1)},
        {"7/3/2012 12:30 pm", dt(2012, 7, 3, 12, 30)},
        {"7/3/2012 21:05", dt(2012, 7, 3, 21, 5)},
        {"9:05 PM", Date(vb::TimeSerial(21, 5, 0))},
        {"8 AM", Date(vb::TimeSerial(8, 0, 0))},
        {"  12/12/26  ", dt(2026, 12, 12)},
        {"#12/12/2026#", dt(2026, 12, 12)},
    };
    for (const Case& c : cases) {
        auto d = vb::ParseDate(c.text);
        // The optional must hold a value before it is read below, so a failure stops the test
        // here.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, c.expected) << c.text << " read as " << d->toQDateTime().toString().toStdString();
    }
    // Nothing carries over when reading text, unlike in DateSerial: 2/29/2026 and 9:60 are
    // refused. So are bare numbers, mixed separators as in 12/1-2026, 13:00 with PM, and words
    // left over after a date.
    for (const char* bad :
         {"", "abc", "2/29/2026", "13/1/2026", "12/32/2026", "12/12/12/12", "12", "1.5", "25:00", "13:00 PM", "9:60",
          "Smarch 1, 2026", "12/12/2026 abc", "0/1/2026", "12/1-2026", "1/1/12345", "2019-01-02 25:00:00",
          "2019-01-02 12:60:00", "2019-01-02 12:00:60", "1/2/2019 24:00", "2019-02-30", "13/45/2019"})
        EXPECT_FALSE(vb::ParseDate(bad).has_value()) << bad;
}

// A two-digit year a person types is read in the hundred years from 96 years
// before the clock's year to 3 after; stored and program texts keep 1930-2029.
TEST_F(ClockFixture, TypedTwoDigitYearsMoveWithTheClock) {
    // With the clock in 2030 the hundred years run from 1934 to 2033, so 33 is read as 2033 and 34
    // as 1934. In 2100 they run from 2004 to 2103. In 2026 they are 1930 to 2029, the same as for
    // stored texts.
    struct Case {
        int clockYear;
        const char* text;
        int typedYear;
    } cases[] = {
        {2026, "1/5/30", 1930}, {2026, "1/5/29", 2029}, {2026, "1/5/99", 1999}, {2026, "1/5/00", 2000},
        {2030, "1/5/30", 2030}, {2030, "1/5/33", 2033}, {2030, "1/5/34", 1934}, {2030, "Jan 5, 31", 2031},
        {2100, "1/5/03", 2103}, {2100, "1/5/04", 2004}, {2026, "1/5/2031", 2031},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clockYear) + " " + c.text);
        // Replaces the fixture's clock for this row, since ParseTypedDate and TypedYear depend on
        // its year.
        vb::SetClockForTests(QDateTime(QDate(c.clockYear, 6, 1), QTime(9, 0)));
        const auto typed = vb::ParseTypedDate(c.text);
        ASSERT_TRUE(typed.has_value());
        EXPECT_EQ(vb::Year(*typed), c.typedYear);
        EXPECT_EQ(vb::Month(*typed), 1);
        EXPECT_EQ(vb::Day(*typed), 5);
        // Picks out the rows written with slashes, whose third part is the year; Jan 5, 31 has 9
        // characters. 1/5/2031 has exactly 8, so TypedYear must also leave a full year as it is.
        if (QString(c.text).size() <= 8)
            EXPECT_EQ(vb::TypedYear(QString(c.text).section('/', 2).toInt()), c.typedYear);
        // The data layer's reading stays.
        const int stored = vb::Year(*vb::ParseDate(c.text));
        // 2031 is let through for the row that writes its year in full.
        EXPECT_TRUE(stored == 2031 || (stored >= 1930 && stored <= 2029)) << stored;
    }
    vb::SetClockForTests(QDateTime(QDate(2030, 6, 1), QTime(9, 0)));
    // With the same clock, 1/5/30 typed by a person is 2030 in the table above, but read as a
    // stored text it remains 1930.
    EXPECT_EQ(vb::Year(*vb::ParseDate("1/5/30")), 1930);
    EXPECT_FALSE(vb::ParseTypedDate("2/30/30").has_value());
}

TEST(VbDate, DateValueAndTimeValue) {
    // DateValue drops the time from the text, and TimeValue drops the day.
    EXPECT_EQ(vb::DateValue("7/3/12 9:05 PM"), dt(2012, 7, 3));
    EXPECT_EQ(vb::TimeValue("7/3/12 9:05 PM"), vb::TimeSerial(21, 5, 0));
    EXPECT_EQ(vb::TimeValue("10:15 AM"), vb::TimeSerial(10, 15, 0));
    // The error's number matters here, so it is caught by hand; FAIL() reports the case where
    // nothing is thrown.
    try {
        vb::DateValue("nope");
        FAIL();
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.number(), vb::errTypeMismatch);
    }
    // An empty text is an error and does not stand for midnight.
    EXPECT_THROW(vb::TimeValue(""), vb::VBError);
}
