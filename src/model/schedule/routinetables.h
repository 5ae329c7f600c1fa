#pragma once
// The routine library and the day plans as the session's data file holds
// them: descriptions, completion against the Work Journal, category
// membership. Names and dates reach SQL only as bound parameters. Finds on the
// session recordsets leave them on the row found, as their callers expect.
#include "model/schedule/schedulestring.h"
#include "platform/dao/dao.h"
#include "platform/vbdate.h"

#include <QString>

namespace modProbDomainScheduleRoutines {

// A text date ("m/d/yy" or any form the platform reads) as the day alone;
// throws VBError 13 when it is not a date.
vb::Date ScheduleDay(const QString& date);
// The find criterion and parameters of one date's row; used on
// grcsRoutineSchedule and in queries of Routine Schedule and Work Journal.
QString DateCriterion();
dao::Params DateParams(vb::Date day);

// The description of a routine of the library; "Time to leave." for a
// "Departure" without a row, "Description not found." for other names
// without a row, the empty text when the lookup fails.
QString GetRoutineDescription(const QString& routine);
// Puts back a routine that a schedule names but the library lacks, with the
// schedule's description and no category; requeries grcsRoutines.
void AddRoutineIfMissing(const QString& routine, const QString& description);
// True when a Work Journal row of that date holds a group with the same Time,
// Routine and Assistant (ignoring case and surrounding blanks).
bool IsRoutineCompleted(const QString& date, const QString& routine, const QString& time, const QString& assistant);
bool IsRoutineCompleted(vb::Date day, const QString& routine, const QString& time, const QString& assistant);
// The same test in two steps, for scans that ask about many groups of one day:
// the groups of the day's Work Journal rows (read once; throws when the rows
// cannot be opened), then the comparison itself.
// `datesChecked`: the caller has refused entries whose date is a word (sessiondata.h).
QList<ScheduleGroup> JournalGroupsOfDay(vb::Date day, bool datesChecked = false);
bool IsGroupInJournal(const QList<ScheduleGroup>& journal, const QString& routine, const QString& time,
                      const QString& assistant);
// Every group completed on a date: the Work Journal rows' Routines joined.
// Throws when the rows cannot be read.
QString GetJournalRoutinesForDate(const QString& date);
// True when a group of the date's plan is assigned to the named assistant.
// Leaves grcsRoutineSchedule on the date's row when it exists.
bool IsTextInDaySchedule(const QString& text, const QString& date);
// "Departure" is in every category; leaves grcsRoutines on the routine's row.
// Throws when the routines cannot be read.
bool IsRoutineInCategory(const QString& routine, const QString& category);
// The routine's categories as display text (FormatCategoryList); "Routine not
// found." without a row.
QString GetRoutineCategoriesText(const QString& routine);
// How many library routines carry the name, ignoring case; 0 on failure.
int16_t CountRoutinesNamed(const QString& routine);
// "Unable to read routine.": the routine's row could not be read.
QString RoutineUnreadText(const QString& routine);

} // namespace modProbDomainScheduleRoutines
