#include "model/payroll/paydates.h"

#include "platform/format.h"

namespace modPayDates {

namespace {

using vb::Date;

Date Day(int y, int m, int d) {
    return vb::DateSerial(y, m, d);
}
int DaysInMonth(int y, int m) {
    return vb::Day(vb::DateSerial(y, m + 1, 0));
}
bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The n-th day (1..) of the month with the weekday (1 Sunday .. 7 Saturday).
std::optional<Date> NthWeekday(int y, int m, int n, int weekday) {
    if (!InRange(weekday, 1, 7) || n < 1)
        return std::nullopt;
    int count = 0;
    for (int d = 1; d <= DaysInMonth(y, m); ++d)
        if (vb::Weekday(Day(y, m, d)) == weekday && ++count == n)
            return Day(y, m, d);
    return std::nullopt;
}

// Steps of 7 days from start while they stay in the year.
QList<Date> Series(Date start, int year, int stepWeeks) {
    QList<Date> out;
    for (Date d = start; vb::Year(d) == year; d = d + 7.0 * stepWeeks)
        out.append(d);
    return out;
}

// The month and day of a picker's date in the year; February 29 falls back to
// the 28th in a year without it.
Date InYear(Date picked, int year) {
    const int m = vb::Month(picked);
    const int d = std::min(vb::Day(picked), DaysInMonth(year, m));
    return Day(year, m, d);
}

// First day on or after January 1 with the weekday.
Date FirstWeekday(int year, int weekday) {
    Date d = Day(year, 1, 1);
    while (vb::Weekday(d) != weekday)
        d = d + 1.0;
    return d;
}

} // namespace

const QStringList& PayPeriodNames() {
    static const QStringList names{"Weekly",    "Biweekly",     "Semimonthly", "Monthly",
                                   "Quarterly", "Semiannually", "Annually",    "Daily"};
    return names;
}

CalendarRule DefaultRule(int year) {
    CalendarRule r;
    r.semiannual1 = Day(year, 1, 1);
    r.semiannual2 = Day(year, 6, 30);
    r.annual = Day(year, 12, 31);
    return r;
}

QList<Date> PayDatesOfYear(const CalendarRule& rule, int year) {
    QList<Date> out;
    switch (rule.period) {
    case Weekly:
        if (InRange(rule.weeklyDay, 0, 6))
            out = Series(FirstWeekday(year, rule.weeklyDay + 1), year, 1);
        break;
    case Biweekly:
        // Each year starts its own series on the second such weekday.
        if (InRange(rule.biweeklyDay, 0, 6))
            out = Series(FirstWeekday(year, rule.biweeklyDay + 1) + 7.0, year, 2);
        break;
    case Semimonthly:
        for (int m = 1; m <= 12; ++m) {
            if (rule.semimonthlyOrdinal1 == kFifteenth) {
                out.append(Day(year, m, 0)); // the last day of the month before
                out.append(Day(year, m, 15));
                continue;
            }
            if (!InRange(rule.semimonthlyOrdinal1, 0, 3))
                continue;
            const int p = rule.semimonthlyOrdinal1 + 1;
            const int q = InRange(rule.semimonthlyOrdinal2, 0, 3) ? rule.semimonthlyOrdinal2 + 1 : 0;
            const int w = rule.semimonthlyDay + 1;
            QList<int> ordinals{std::min(p, q ? q : p), std::max(p, q)};
            if (ordinals[0] == ordinals[1])
                ordinals.removeLast();
            for (int n : ordinals)
                if (const auto d = NthWeekday(year, m, n, w))
                    out.append(*d);
        }
        break;
    case Monthly: {
        const bool last = rule.monthlyOrdinal == kLast;
        if (!InRange(rule.monthlyOrdinal, 0, 4) || !InRange(rule.monthlyDay, 0, 7))
            break;
        for (int m = 1; m <= 12; ++m) {
            if (last) {
                // December of the year before through November.
                Date d = Day(year, m, 0);
                if (rule.monthlyDay != 0)
                    while (vb::Weekday(d) != rule.monthlyDay)
                        d = d - 1.0;
                out.append(d);
            } else if (rule.monthlyDay == 0) {
                out.append(Day(year, m, rule.monthlyOrdinal + 1));
            } else if (const auto d = NthWeekday(year, m, rule.monthlyOrdinal + 1, rule.monthlyDay)) {
                out.append(*d);
            }
        }
        break;
    }
    case Quarterly:
        out = {Day(year, 3, 31), Day(year, 6, 30), Day(year, 9, 30), Day(year, 12, 31)};
        break;
    case Semiannually: {
        // Whichever picker holds the later day, the year's periods run in calendar order.
        const Date a = InYear(rule.semiannual1, year), b = InYear(rule.semiannual2, year);
        out = b < a ? QList<Date>{b, a} : QList<Date>{a, b};
        break;
    }
    case Annually:
        out = {InYear(rule.annual, year)};
        break;
    default: // Daily and unknown codes: no list
        break;
    }
    return out;
}

QString PayDateText(Date d) {
    return vb::FormatDateTime(d, vb::vbShortDate);
}

QStringList PayDateList(const CalendarRule& rule, int year) {
    QStringList out;
    for (int y = year - 1; y <= year + 1; ++y)
        for (Date d : PayDatesOfYear(rule, y))
            out << PayDateText(d);
    return out;
}

QString JoinPayDates(const QStringList& entries) {
    QString out;
    for (const QString& e : entries)
        out += e + QLatin1Char('|');
    return out;
}

int CurrentPayDateIndex(const QStringList& entries, Date today) {
    const Date day = today.datePart();
    for (int i = 0; i < entries.size(); ++i) {
        const auto d = vb::ParseDate(entries[i].trimmed());
        if (!d || vb::Year(*d) != vb::Year(day) || d->datePart() - day <= 0)
            continue;
        // The entry before is looked up by its text: the first equal text wins.
        return i > 0 ? int(entries.indexOf(entries[i - 1])) : -1;
    }
    return -1;
}

} // namespace modPayDates
