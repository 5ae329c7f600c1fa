#pragma once
// Writing a day's plan (one row of Routine Schedule per date) and planning a
// time span: the duplicate filter, the three day writers and the walk over a
// span. The Schedule Manager and the assistant's Modify Schedule use them.
// Each writer works on grcsRoutineSchedule, finding the date's row again
// first, and throws when a step fails; callers that write several days run
// them in one transaction (WriteDays).
#include "platform/vbdate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace modProbDomainScheduleRoutines {

// What becomes of a row when removing groups empties it.
enum class EmptiedDay { Delete, KeepEmptyRow };

// The groups of newSchedule that are not on the day (same Time, Routine and
// Assistant without regard to case, untrimmed), each written in full, in
// order. Repeats inside newSchedule are kept. A blank newSchedule gives "".
QString RemoveAlreadyScheduledGroups(const QString& newSchedule, const QString& daySchedule);
// The groups of daySchedule that removeSchedule does not hold, written anew
// (an incomplete tail goes).
QString RemoveScheduledGroups(const QString& daySchedule, const QString& removeSchedule);
// The schedule followed by the groups of extra that it does not hold yet.
QString AppendMissingGroups(const QString& schedule, const QString& extra);

// The date's row gets the schedule (added when missing; an empty schedule is stored too).
void ReplaceDaySchedule(const QString& schedule, vb::Date day);
// The schedule's new groups go after the day's; a missing row gets the schedule unchanged.
void AddToDaySchedule(const QString& schedule, vb::Date day);
// The schedule's groups leave the day; a day left without groups is deleted or kept empty.
void RemoveFromDaySchedule(const QString& schedule, vb::Date day, EmptiedDay emptied);

enum class DayWrite { None, Add, Replace, Remove };
// Writes each day with the schedule the function gives for it, all in one
// transaction: either every day is written or, on a failure, none is. Returns
// false on failure (the reason in *error when given).
bool WriteDays(const QList<QDate>& days, const std::function<QString(const QDate&)>& scheduleFor, DayWrite mode,
               EmptiedDay emptied = EmptiedDay::Delete, QString* error = nullptr);

// The days of a span to plan, start and end included: those whose weekday
// name is in the "|"-terminated list (case-insensitive); with "other" each
// weekday counts on its own and only its 1st, 3rd, 5th ... occurrence is
// taken; any word but "every" and "other" takes no day.
QList<QDate> WalkTimeSpan(const QDate& start, const QDate& end, const QString& everyOrOther,
                          const QString& includedDays);

} // namespace modProbDomainScheduleRoutines
