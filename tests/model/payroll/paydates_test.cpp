// The pay end dates of every period and rule, the three-year list, the current
// pay date, and the engine's readers on a stored list that is old or stale.
#include "model/payroll/financial.h"
#include "core/datafile.h"
#include "model/payroll/paydates.h"
#include "model/payroll/payrolltestfixture.h"
#include "platform/format.h"

#include <gtest/gtest.h>

using namespace modPayDates;

namespace {

vb::Date D(int y, int m, int d) {
    return vb::DateSerial(y, m, d);
}

QStringList Texts(const QList<vb::Date>& dates) {
    QStringList out;
    for (vb::Date d : dates)
        out << PayDateText(d);
    return out;
}

CalendarRule Rule(int period) {
    CalendarRule r = DefaultRule(2026);
    r.period = period;
    return r;
}

} // namespace

TEST(PayDates, WeeklyAndBiweeklyByYear) {
    CalendarRule weekly = Rule(Weekly);
    weekly.weeklyDay = 5; // Friday
    const QStringList w26 = Texts(PayDatesOfYear(weekly, 2026)), w27 = Texts(PayDatesOfYear(weekly, 2027));
    EXPECT_EQ(w26.size(), 52);
    EXPECT_EQ(w26.first(), "1/2/2026");
    EXPECT_EQ(w26.last(), "12/25/2026");
    EXPECT_EQ(w27.size(), 53);
    EXPECT_EQ(w27.first(), "1/1/2027");
    EXPECT_EQ(w27.last(), "12/31/2027");

    CalendarRule biweekly = Rule(Biweekly);
    biweekly.biweeklyDay = 5;
    const QStringList b27 = Texts(PayDatesOfYear(biweekly, 2027)), b28 = Texts(PayDatesOfYear(biweekly, 2028));
    EXPECT_EQ(b27.size(), 26);
    EXPECT_EQ(b27.first(), "1/8/2027");
    EXPECT_EQ(b27.last(), "12/24/2027");
    EXPECT_EQ(b28.first(), "1/14/2028"); // each year restarts: 21 days after the last of 2027
}

TEST(PayDates, SemimonthlyAndMonthlyRules) {
    CalendarRule semi = Rule(Semimonthly);
    semi.semimonthlyOrdinal1 = 2; // "3rd"
    semi.semimonthlyOrdinal2 = 0; // "1st": the order of the two does not matter
    semi.semimonthlyDay = 5;      // Friday
    const QStringList s = Texts(PayDatesOfYear(semi, 2026));
    EXPECT_EQ(s.size(), 24);
    EXPECT_EQ(s.mid(8, 2), (QStringList{"5/1/2026", "5/15/2026"}));
    semi.semimonthlyOrdinal2 = 2; // the same ordinal twice: one date a month
    EXPECT_EQ(PayDatesOfYear(semi, 2026).size(), 12);
    semi.semimonthlyOrdinal2 = 4; // "Last" is not an ordinal of this mode
    EXPECT_EQ(PayDatesOfYear(semi, 2026).size(), 12);

    CalendarRule fifteenth = Rule(Semimonthly);
    fifteenth.semimonthlyOrdinal1 = kFifteenth;
    const QStringList f = Texts(PayDatesOfYear(fifteenth, 2028));
    EXPECT_EQ(f.size(), 24);
    EXPECT_EQ(f.first(), "12/31/2027");
    EXPECT_EQ(f.last(), "12/15/2028");
    EXPECT_TRUE(f.contains("2/29/2028"));

    CalendarRule lastFriday = Rule(Monthly);
    lastFriday.monthlyOrdinal = kLast;
    lastFriday.monthlyDay = 6; // Friday (1 Sunday)
    const QStringList m = Texts(PayDatesOfYear(lastFriday, 2026));
    EXPECT_EQ(m.size(), 12);
    EXPECT_EQ(m.first(), "12/26/2025");
    EXPECT_EQ(m.last(), "11/27/2026");

    CalendarRule secondDay = Rule(Monthly);
    secondDay.monthlyOrdinal = 1;
    secondDay.monthlyDay = 0; // "Day"
    EXPECT_EQ(Texts(PayDatesOfYear(secondDay, 2026)).mid(0, 2), (QStringList{"1/2/2026", "2/2/2026"}));
    CalendarRule lastDay = secondDay;
    lastDay.monthlyOrdinal = kLast;
    EXPECT_EQ(Texts(PayDatesOfYear(lastDay, 2026)).mid(2, 1), QStringList{"2/28/2026"});
}

TEST(PayDates, ThreeYearListsOfTheFixedPeriods) {
    EXPECT_EQ(PayDateList(Rule(Quarterly), 2026).size(), 12);
    EXPECT_EQ(PayDateList(Rule(Daily), 2026), QStringList());
    EXPECT_EQ(JoinPayDates({}), QString());

    CalendarRule semi = Rule(Semiannually);
    semi.semiannual1 = D(2020, 12, 31);
    semi.semiannual2 = D(2020, 6, 30);
    // The later day in the first picker: each year's dates still run in calendar order.
    EXPECT_EQ(PayDateList(semi, 2026),
              (QStringList{"6/30/2025", "12/31/2025", "6/30/2026", "12/31/2026", "6/30/2027", "12/31/2027"}));
    EXPECT_EQ(PayDateList(Rule(Semiannually), 2026).mid(0, 2), (QStringList{"1/1/2025", "6/30/2025"}));

    CalendarRule leap = Rule(Annually);
    leap.annual = D(2028, 2, 29);
    EXPECT_EQ(PayDateList(leap, 2028), (QStringList{"2/28/2027", "2/29/2028", "2/28/2029"}));
    EXPECT_EQ(PayDateList(Rule(Annually), 2026), (QStringList{"12/31/2025", "12/31/2026", "12/31/2027"}));
    EXPECT_EQ(JoinPayDates(PayDateList(Rule(Annually), 2026)), "12/31/2025|12/31/2026|12/31/2027|");
}

TEST(PayDates, CurrentPayDate) {
    const QStringList list = PayDateList(Rule(Quarterly), 2026);
    EXPECT_EQ(list[CurrentPayDateIndex(list, D(2026, 6, 30))], "6/30/2026"); // a pay date is its own
    EXPECT_EQ(list[CurrentPayDateIndex(list, D(2026, 7, 1))], "6/30/2026");
    EXPECT_EQ(list[CurrentPayDateIndex(list, D(2026, 1, 5))], "12/31/2025");
    EXPECT_EQ(CurrentPayDateIndex(list, D(2026, 12, 31)), -1); // nothing of this year lies after today
    EXPECT_EQ(CurrentPayDateIndex({}, D(2026, 5, 5)), -1);
}

// The engine's readers on the session's row.
class PayPeriodReaders : public PayrollDataFixture {
protected:
    void SetUp() override {
        PayrollDataFixture::SetUp();
        modMain::grcsTaxSettings = taxSettings;
    }
    void Store(const vb::Variant& payDates, int period = Quarterly) {
        db->Execute("UPDATE [Tax Settings] SET PayDates = ?, PayrollPeriod = ?", {payDates, period});
        Requery();
    }
    static std::string AsDate(const QString& text) {
        return text.isEmpty() ? "" : vb::FormatDate(vb::DateValue(text), "yyyy-mm-dd").toStdString();
    }
};

TEST_F(PayPeriodReaders, ReadLegacyFormsAndComputeWhenStale) {
    using namespace modProbDomainFinancial;
    vb::SetClockForTests(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
    // Legacy entries in every written form still read.
    Store("3/31/26|2026-04-30|5/31/2026|6/30/26|");
    EXPECT_EQ(AsDate(GetLastPayPeriodEnd()), "2026-04-30");
    EXPECT_EQ(AsDate(GetLastPayPeriodStart()), "2026-04-01");
    EXPECT_EQ(AsDate(GetThisPayPeriodStart()), "2026-05-01");
    EXPECT_EQ(AsDate(GetThisPayPeriodEnd("5/10/2026")), "2026-05-31");

    // A list saved years ago no longer covers today: the stored quarterly calendar answers.
    Store("3/31/2023|6/30/2023|9/30/2023|12/31/2023|");
    EXPECT_EQ(AsDate(GetLastPayPeriodEnd()), "2026-03-31");
    EXPECT_EQ(AsDate(GetLastPayPeriodStart()), "2026-01-01");
    EXPECT_EQ(AsDate(GetThisPayPeriodEnd("5/10/2026")), "2026-06-30");
    EXPECT_EQ(AsDate(GetThisPayPeriodEnd("1/2/2028")), "2028-03-31");
    // Nothing is written.
    EXPECT_EQ(db->Scalar("SELECT PayDates FROM [Tax Settings]").toString(),
              "3/31/2023|6/30/2023|9/30/2023|12/31/2023|");

    // A blank list is daily pay; a Null one (first run) follows the calendar.
    Store("", Daily);
    EXPECT_EQ(AsDate(GetLastPayPeriodEnd()), "2026-05-09");
    Store(vb::Variant::null(), Biweekly);
    EXPECT_EQ(AsDate(GetThisPayPeriodEnd("5/10/2026")), "2026-05-15");
}
