// The payroll calendar: quarters and pay periods from the pay date list.
#include "model/payroll/financial.h"

#include "platform/format.h"
#include "platform/vbdate.h"
#include <gtest/gtest.h>

using namespace modProbDomainFinancial;
using vb::Variant;

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Results come as stored text or short date text: compare them as dates.
std::string AsDate(const QString& text) {
    if (text.isEmpty())
        return "";
    return vb::FormatDate(vb::DateValue(text), "yyyy-mm-dd").toStdString();
}

class ClockFixture : public ::testing::Test {
protected:
    void SetToday(int y, int m, int d) { vb::SetClockForTests(QDateTime(QDate(y, m, d), QTime(10, 30))); }
    void TearDown() override { vb::SetClockForTests(std::nullopt); }
};

using PayrollCalendar = ClockFixture;

} // namespace

TEST_F(PayrollCalendar, QuartersByMonthIncludingYearEnds) {
    struct Case {
        int month, day;
        const char *lastStart, *lastEnd, *thisStart, *thisEnd;
    };
    const Case cases[] = {
        {1, 1, "2023-10-01", "2023-12-31", "2024-01-01", "2024-03-31"},
        {3, 31, "2023-10-01", "2023-12-31", "2024-01-01", "2024-03-31"},
        {4, 1, "2024-01-01", "2024-03-31", "2024-04-01", "2024-06-30"},
        {8, 15, "2024-04-01", "2024-06-30", "2024-07-01", "2024-09-30"},
        {12, 31, "2024-07-01", "2024-09-30", "2024-10-01", "2024-12-31"},
    };
    for (const Case& c : cases) {
        SetToday(2024, c.month, c.day);
        EXPECT_EQ(AsDate(GetLastQuarterStart()), c.lastStart) << c.month << "/" << c.day;
        EXPECT_EQ(AsDate(GetLastQuarterEnd()), c.lastEnd) << c.month << "/" << c.day;
        EXPECT_EQ(AsDate(GetThisQuarterStart()), c.thisStart) << c.month << "/" << c.day;
        EXPECT_EQ(AsDate(GetThisQuarterEnd()), c.thisEnd) << c.month << "/" << c.day;
    }
}

TEST(PayPeriodCalendar, WorkedExample) {
    const Variant list("1/5/24|1/19/24|2/2/24|");
    struct Case {
        vb::Date today;
        const char *lastStart, *lastEnd, *thisStart, *thisEnd;
    };
    const Case cases[] = {
        {D(2024, 1, 20), "2024-01-06", "2024-01-19", "2024-01-20", "2024-02-02"},
        {D(2024, 1, 19), "", "2024-01-05", "2024-01-06", "2024-01-19"},
        {D(2024, 1, 3), "", "", "", ""},
        {D(2024, 1, 5), "", "", "", ""},
        {D(2024, 2, 3), "", "", "", ""},
    };
    for (const Case& c : cases) {
        const std::string day = vb::FormatDate(c.today, "m/d/yy").toStdString();
        EXPECT_EQ(AsDate(LastPayPeriodStartFor(list, c.today)), c.lastStart) << day;
        EXPECT_EQ(AsDate(LastPayPeriodEndFor(list, c.today)), c.lastEnd) << day;
        EXPECT_EQ(AsDate(ThisPayPeriodStartFor(list, c.today)), c.thisStart) << day;
        EXPECT_EQ(AsDate(ThisPayPeriodEndFor(list, c.today, StoredDateText(c.today))), c.thisEnd) << day;
    }
    // Pay dates come back exactly as stored.
    EXPECT_EQ(LastPayPeriodEndFor(list, D(2024, 1, 20)), "1/19/24");
    EXPECT_EQ(ThisPayPeriodEndFor(list, D(2024, 1, 20), "1/20/24"), "2/2/24");
    // A reference date with a time of day counts as its day.
    EXPECT_EQ(ThisPayPeriodEndFor(list, D(2024, 1, 20), "1/19/24 11:45 PM"), "1/19/24");
}

TEST(PayPeriodCalendar, MonthEndsLeapYearsAndYearEnds) {
    const Variant list("1/31/24|2/29/24|3/31/24|12/31/24|1/15/25|");
    EXPECT_EQ(AsDate(ThisPayPeriodStartFor(list, D(2024, 2, 10))), "2024-02-01");
    EXPECT_EQ(ThisPayPeriodEndFor(list, D(2024, 2, 10), "2/10/24"), "2/29/24");
    EXPECT_EQ(AsDate(ThisPayPeriodStartFor(list, D(2024, 3, 1))), "2024-03-01");
    EXPECT_EQ(AsDate(LastPayPeriodStartFor(list, D(2024, 3, 1))), "2024-02-01");
    EXPECT_EQ(ThisPayPeriodEndFor(list, D(2024, 3, 1), "3/1/24"), "3/31/24");
    // Across the year end.
    EXPECT_EQ(AsDate(ThisPayPeriodStartFor(list, D(2025, 1, 2))), "2025-01-01");
    EXPECT_EQ(ThisPayPeriodEndFor(list, D(2025, 1, 2), "1/2/25"), "1/15/25");
    EXPECT_EQ(AsDate(LastPayPeriodStartFor(list, D(2025, 1, 2))), "2024-04-01");
    EXPECT_EQ(LastPayPeriodEndFor(list, D(2025, 1, 2)), "12/31/24");
}

// Older files stored a year's semiannual dates in picker order, the later first:
// they read in calendar order, so the periods run forwards and last half a year.
TEST(PayPeriodCalendar, SemiannualDatesStoredOutOfOrderReadInOrder) {
    const Variant older("12/31/2023|6/30/2023|12/31/2024|6/30/2024|12/31/2025|6/30/2025|");
    const vb::Date today = D(2024, 8, 1);
    EXPECT_EQ(AsDate(ThisPayPeriodStartFor(older, today)), "2024-07-01");
    EXPECT_EQ(AsDate(ThisPayPeriodEndFor(older, today, StoredDateText(today))), "2024-12-31");
    EXPECT_EQ(AsDate(LastPayPeriodStartFor(older, today)), "2024-01-01");
    EXPECT_EQ(AsDate(LastPayPeriodEndFor(older, today)), "2024-06-30");
}

TEST(PayPeriodCalendar, NoListBlankListAndBadDates) {
    const vb::Date today = D(2024, 3, 1);
    // No list at all: no answer.
    for (const Variant& none : {Variant::null()}) {
        EXPECT_EQ(LastPayPeriodStartFor(none, today), "");
        EXPECT_EQ(LastPayPeriodEndFor(none, today), "");
        EXPECT_EQ(ThisPayPeriodStartFor(none, today), "");
        EXPECT_EQ(ThisPayPeriodEndFor(none, today, "3/1/24"), "");
    }
    // A blank list: yesterday is the previous period, today the current one, whatever the reference.
    for (const Variant& blank : {Variant(""), Variant("   ")}) {
        EXPECT_EQ(LastPayPeriodStartFor(blank, today), "2/29/2024");
        EXPECT_EQ(LastPayPeriodEndFor(blank, today), "2/29/2024");
        EXPECT_EQ(AsDate(ThisPayPeriodStartFor(blank, today)), "2024-03-01");
        EXPECT_EQ(ThisPayPeriodEndFor(blank, today, "6/30/24"), "3/1/2024");
    }
    // Past 2029: the answers read back as the days they name, not those of 1930.
    const vb::Date later = D(2030, 1, 1);
    EXPECT_EQ(AsDate(LastPayPeriodEndFor(Variant(""), later)), "2029-12-31");
    EXPECT_EQ(AsDate(ThisPayPeriodEndFor(Variant(""), later, StoredDateText(later))), "2030-01-01");
    const Variant turn("12/20/2029|1/3/2030|1/17/2030|");
    EXPECT_EQ(ThisPayPeriodEndFor(turn, D(2030, 1, 5), StoredDateText(D(2030, 1, 5))), "1/17/2030");
    EXPECT_EQ(ThisPayPeriodEndFor(turn, D(2030, 1, 5), "1/2/2030 11:45 PM"), "1/3/2030");
    // A pay date that is no date: the previous-period answers are empty, the end passes the failure on.
    const Variant bad("1/5/24|someday|2/2/24|");
    EXPECT_EQ(LastPayPeriodEndFor(bad, D(2024, 1, 20)), "");
    EXPECT_EQ(ThisPayPeriodStartFor(bad, D(2024, 1, 20)), "");
    EXPECT_THROW(ThisPayPeriodEndFor(bad, D(2024, 1, 20), "1/20/24"), vb::VBError);
}

// A list saved as m/d/yyyy reads as the same days as one typed in other forms,
// and a saved day that no month has is no date there either.
TEST(PayPeriodCalendar, SavedFourDigitYearsReadAsTheDaysTheyName) {
    const vb::Date today = D(2024, 1, 20);
    for (const char* text : {"1/5/2024|1/19/2024|2/2/2024|", "01/05/2024|01/19/2024|02/02/2024|",
                             "1/5/24|1/19/24|2/2/24|", "2/2/2024|1/5/2024|1/19/2024|"}) {
        SCOPED_TRACE(text);
        const Variant list{QString::fromLatin1(text)};
        EXPECT_EQ(AsDate(ThisPayPeriodStartFor(list, today)), "2024-01-20");
        EXPECT_EQ(AsDate(ThisPayPeriodEndFor(list, today, StoredDateText(today))), "2024-02-02");
        EXPECT_EQ(AsDate(LastPayPeriodEndFor(list, today)), "2024-01-19");
    }
    const Variant bad("1/5/2024|2/30/2024|3/1/2024|");
    EXPECT_EQ(ThisPayPeriodStartFor(bad, today), "");
    EXPECT_THROW(ThisPayPeriodEndFor(bad, today, "1/20/24"), vb::VBError);
}
