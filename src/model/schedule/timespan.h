#pragma once
// The time span the Time Span Editor hands to the Schedule Manager: the first
// and last day, whether all days or some weekdays count, every or every other
// one, and its display text; the checks its OK makes; and the editor's saved
// state line.
#include "platform/vbdate.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainScheduleRoutines {

// "Monday" to "Sunday", the order of the day lists.
const QStringList& WeekdaysMondayFirst();

struct TimeSpanValue {
    vb::Date start;
    vb::Date end;
    bool allDays = true;
    bool every = true;
    QStringList days; // the weekdays that count, as the Include Days list holds them

    // The six texts of the value: start, end, "All"/"some", "every"/"other", the
    // "|"-terminated day list (all seven with All Days) and the display text.
    QStringList Elements() const;
    QString DisplayText() const;
    // Reads the six texts back; nothing when they are not a time-span value.
    static std::optional<TimeSpanValue> FromElements(const QStringList& elements);
};

// Calendar days from a to b (negative when b is earlier), times ignored.
long long DayDifference(vb::Date a, vb::Date b);
// (year of b - year of a) * 12 + (month of b - month of a).
long long MonthDifference(vb::Date a, vb::Date b);

// Which date check of the editor's OK fails first: 'A' start not after today,
// 'B' start after end, 'C' start more than 6 months ahead, 'D' more than 12
// months long; nothing when all pass.
std::optional<char> CheckTimeSpanDates(vb::Date start, vb::Date end, vb::Date today);
// The message of a failed date check.
QString TimeSpanDateMessage(char check);

// The editor's controls as its state file keeps them.
struct TimeSpanState {
    int quickRange = -1;
    QString start; // as the picker's value text
    QString end;
    bool allDays = true;
    bool someDays = false;
    bool every = true;
    bool everyOther = false;
    QStringList excluded;
    QStringList included;
    bool fromWorksheet = false;
    // The worksheet chosen as the editor names it in its state file (its name,
    // or in a file written before its place; "-1" none): the editor reads it.
    QString worksheet = QStringLiteral("-1");
    bool replace = false;
    bool add = true;

    // The 13 fields, each followed by a backtick.
    QString ToLine() const;
};
// What the line of a state file holds: nothing to restore (another number of
// fields), a damaged state (a field that is not what it should be), or the state.
struct TimeSpanStateRead {
    enum Kind { NoState, Damaged, Read } kind = NoState;
    TimeSpanState state;
};
TimeSpanStateRead ReadTimeSpanState(const QStringList& fields);

} // namespace modProbDomainScheduleRoutines
