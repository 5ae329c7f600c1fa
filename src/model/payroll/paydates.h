#pragma once
// The payroll calendar's pay end dates: one year's dates for each pay period
// and rule, the three-year pay date list the engine reads, and the current pay
// date. Dates are written "m/d/yyyy" whatever the locale, so that every reader
// can take them back; readers still accept the older forms.
#include "platform/vbdate.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modPayDates {

// Pay period codes as stored in Tax Settings.PayrollPeriod.
enum PayPeriod : int { Weekly = 0, Biweekly, Semimonthly, Monthly, Quarterly, Semiannually, Annually, Daily };
const QStringList& PayPeriodNames(); // "Weekly" ... "Daily", by code

// Ordinal captions: "1st" to "4th" are codes 0 to 3.
inline constexpr int kFifteenth = 4; // first semimonthly ordinal "15th"
inline constexpr int kLast = 4;      // monthly ordinal "Last"

// The calendar fields of Tax Settings, by their stored codes.
struct CalendarRule {
    int period = Biweekly;
    int weeklyDay = 0; // 0 Sunday .. 6 Saturday
    int biweeklyDay = 5;
    int semimonthlyOrdinal1 = 0;               // 0..3 "1st".."4th", 4 "15th"
    int semimonthlyOrdinal2 = 0;               // ordinal mode 0..3; ignored in the 15th mode
    int semimonthlyDay = 0;                    // ordinal mode weekday 0..6; ignored in the 15th mode
    int monthlyOrdinal = 0;                    // 0..3 "1st".."4th", 4 "Last"
    int monthlyDay = 0;                        // 0 "Day", 1 Sunday .. 7 Saturday
    vb::Date semiannual1, semiannual2, annual; // month and day used
};

// The rule with the first-run values and the presets of the dialog's lists and
// pickers for the year given.
CalendarRule DefaultRule(int year);

// The pay end dates of one calendar year, in the order the list shows them.
// Daily has none; a choice out of range finds no date for it.
QList<vb::Date> PayDatesOfYear(const CalendarRule& rule, int year);
// The list shown and stored: the years before, of and after the year, as texts.
QStringList PayDateList(const CalendarRule& rule, int year);
// The text of one entry: "m/d/yyyy", no leading zeros.
QString PayDateText(vb::Date d);
// The stored form: every entry followed by "|"; no entries give "".
QString JoinPayDates(const QStringList& entries);

// The entry to select as the current pay date: the one before the first entry of
// today's year lying after today; -1 when there is none.
int CurrentPayDateIndex(const QStringList& entries, vb::Date today);

} // namespace modPayDates
