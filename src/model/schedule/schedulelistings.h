#pragma once
// A day's schedule arranged by assistant: visits (one stay of one assistant
// from arrival to departure, "?" for an unknown time) in arrival order, the
// month grid filled with them, the assistants scheduled on a date and a day's
// routines offered for planning.
#include "model/schedule/monthgrid.h"
#include "model/schedule/schedulestring.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace modProbDomainScheduleRoutines {

inline const QString kUnknownTime = QStringLiteral("?");
inline const QString kAllAssistants = QStringLiteral("All Assistants");

struct Visit {
    QString assistant;
    QString arrival;
    QString departure;
};

// Blank, "All Assistants" or "All" (any case) select every assistant.
bool SelectsEveryAssistant(const QString& assistant);

// The visits of a day for the selected assistant(s), ordered by arrival (a
// visit arriving at "?" first; equal arrivals end in reverse alphabetical
// order of their assistants, as the ordering rule gives).
QList<Visit> ScheduleVisits(const QString& assistant, const QString& schedule);
// The array form: visit k at 4k (assistant), 4k+1 (arrival), 4k+2
// (departure), 4k+3 (""), then one more "" at 4n. Never empty.
QStringList FormatScheduleByAssistantArray(const QString& assistant, const QString& schedule);
// The text form: per visit the assistant, CRLF, arrival "-" departure, CRLF,
// CRLF. Empty for an empty schedule or an assistant without groups.
QString FormatScheduleByAssistant(const QString& assistant, const QString& schedule);

// Adds every visit of the date's month to the grid (dates as "m/d/yy"). A date
// that is no date or a blank assistant adds nothing. False when the schedule
// could not be read (the cause is logged; the grid keeps what was read).
bool FillMonthSchedule(MonthScheduleSink& grid, const QString& assistant, const QString& date);

// The assistants of the date's plan, each once (ignoring case), in
// alphabetical order. Nothing for a date without a plan or a Null plan. Nothing
// either, and `read` false, when the day's plan could not be read (a plan whose
// date is a word may be the day's).
QStringList FillScheduledAssistantList(const QString& date, bool* read = nullptr);

// The groups of the date's plan offered for planning, in time order: on the
// session date only those not yet completed; only the assistant's when one
// is given; "Departure" only when asked for. Moves grcsRoutineSchedule to the
// date's row. Nothing for a date without a plan or with a Null plan; nothing,
// and *read (when given) false, when the plan or the journal could not be read.
QList<ScheduleGroup> DayRoutinesForPlanning(const QString& date, const QString& assistant, bool includeDeparture,
                                            bool* read = nullptr);
// A list item of such a group: "9:00 AM:  Bath".
QString DayRoutineItem(const ScheduleGroup& group);

// The work-list ordering: each entry inserted before the first placed entry
// whose clock time (its first 12 characters) is the same or later or that has
// none, else appended. So equal times end reversed and an entry without a
// clock time goes first.
QStringList OrderByPaddedTime(const QStringList& entries);
// The Time padded with blanks to 12 characters, as the work list keys entries.
QString PadTime(const QString& time);

} // namespace modProbDomainScheduleRoutines
