#pragma once
// VB dates: days since 30 December 1899, the time of day as the fraction.
// Two-digit years read as 1930-2029. Texts are US formats whatever the
// user's locale, so stored texts never depend on it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

namespace vb {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : m_serial(serial) {}
    static Date fromQDate(const QDate& d);
    static Date fromQDateTime(const QDateTime& dt);
    constexpr double serial() const { return m_serial; }
    QDate toQDate() const;
    QDateTime toQDateTime() const;
    QTime toQTime() const;
    Date datePart() const; // the day only (Int of the serial for dates after 1899)
    Date timePart() const; // the time only
    auto operator<=>(const Date&) const = default;
    bool operator==(const Date&) const = default;
    Date operator+(double days) const { return Date(m_serial + days); }
    Date operator-(double days) const { return Date(m_serial - days); }
    double operator-(const Date& o) const { return m_serial - o.m_serial; }

private:
    double m_serial = 0.0;
};

// Clock. Tests may fix "now"; the program reads it through these only.
Date Now();
Date Today(); // VB's Date
Date Time();
void SetClockForTests(std::optional<QDateTime> fixedNow);

Date DateSerial(int year, int month, int day); // out-of-range months and days roll over, as VB
Date TimeSerial(int hour, int minute, int second);
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);

enum : int { vbSunday = 1, vbMonday, vbTuesday, vbWednesday, vbThursday, vbFriday, vbSaturday };
int Weekday(Date d, int firstDayOfWeek = vbSunday); // 1..7
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbSunday);
QString MonthName(int month, bool abbreviate = false);

// Intervals: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s".
Date DateAdd(const QString& interval, double number, Date d);
long long DateDiff(const QString& interval, Date d1, Date d2, int firstDayOfWeek = vbSunday);
int DatePart(const QString& interval, Date d, int firstDayOfWeek = vbSunday);

// Reading texts as dates: "m/d/yy", "m/d/yyyy", "mm/dd/yyyy", "yyyy-mm-dd", month names
// ("December 12, 2026", "Dec 12 2026"), with or without a time ("h:mm", "h:mm:ss", "AM"/"PM").
std::optional<Date> ParseDate(const QString& text);
// What a person types: as ParseDate, but a two-digit year is read in the
// hundred years from 96 years before the clock's year to 3 years after it
// (1930-2029 in 2026, 1934-2033 in 2030). TypedYear reads one such year.
std::optional<Date> ParseTypedDate(const QString& text);
int TypedYear(int year);
bool IsDate(const QString& text);
Date DateValue(const QString& text); // throws VBError 13 when not a date
Date TimeValue(const QString& text); // throws VBError 13 when not a time

} // namespace vb
