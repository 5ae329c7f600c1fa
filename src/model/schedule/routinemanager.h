#pragma once
// The Routine Manager's database work on the routine library, the categories
// and the preferred schedules (Default Routines). Each command is one
// transaction: it either writes all of its rows or, on a failure, none (the
// caller reports it). Names reach SQL only as bound parameters and compare
// without case. The session recordsets the windows read are requeried after
// each command, whether it succeeded or not.
#include "platform/vbdate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainScheduleRoutines {

// ---- Schedule strings (no database) ----

// The schedule without the routine's groups (the routine field compared
// whole, without case: "Bath" takes "bath" but never "Bathing").
QString RemoveRoutineGroups(const QString& schedule, const QString& routine);
// Today's rule: the routine's groups at the given minute of the day or later
// go; earlier ones, and those whose time is not a clock time, stay.
QString RemoveRoutineGroupsFromMinute(const QString& schedule, const QString& routine, int nowMinutes);
// Renames the routine field of the routine's groups; descriptions stay.
// changed tells whether any group was renamed.
QString RenameRoutineGroups(const QString& schedule, const QString& oldName, const QString& newName,
                            bool* changed = nullptr);

// ---- Routines ----

// Removes the routine from Routines and from every preferred schedule.
bool DeleteRoutineFromLibrary(const QString& routine);
// Removes the routine from the Routine Schedule rows dated on or after now's
// day: today's from now's minute on, later days' wholly. A row keeps its date
// also when it is left empty.
bool DeleteRoutineFromFutureSchedule(const QString& routine, const QDateTime& now);

// A routine as the Routine Editor writes it. The categories stay a list:
// a category "Bath, Shower" is one category.
struct RoutineRecord {
    QString name;
    QString description;
    QStringList categories;
};
// The stored category list: "Morning|Personal Care|", or "|" for none.
QString CategoryListText(const QStringList& categories);
// The stored category list as the editor's list (none for "", "|" or Null).
QStringList CategoriesOfList(const QString& list);
// The routine's row, none when the library has no routine of that name.
std::optional<RoutineRecord> ReadRoutine(const QString& name);

bool AddRoutineRecord(const RoutineRecord& routine);
enum class RoutineUpdate { Saved, NotFound, Failed };
// Rewrites the routine's row; on a rename (other than in letter case only)
// also every preferred schedule and every Routine Schedule row dated today
// or later. All or nothing.
RoutineUpdate UpdateRoutineRecord(const QString& oldName, const RoutineRecord& routine, vb::Date today);

// ---- Categories ----

bool AddCategoryRow(const QString& name);
bool HasDefaultCategory(const QString& category);
enum class Membership { Changed, Unchanged, NotFound, Failed };
// Adds the category to the routine's list ("|", "" and Null count as empty).
Membership AddRoutineToCategory(const QString& routine, const QString& category);
// Takes the category out of the routine's list; "|" when none is left.
Membership RemoveRoutineFromCategory(const QString& routine, const QString& category);
// The category holds its default routines again, each with its default
// description; other routines leave it. False, nothing changed, on a failure.
bool RestoreCategoryDefaults(const QString& category);
// Every default category deleted and the default library built again, in one
// transaction. The Master's own categories and routines stay.
bool RestoreDefaultCategories();

// ---- Preferred schedules ----

// The assistant's preferred schedule; none without a row (Null reads as "").
std::optional<QString> ReadPreferredSchedule(const QString& assistant);
// Adds or rewrites the assistant's row; an empty schedule is stored too.
bool StorePreferredSchedule(const QString& assistant, const QString& schedule);
// Puts back into Routines every routine the schedule names that the library
// lacks, with the schedule's description; never "Departure", which is no row.
void RestoreRoutinesNamedIn(const QString& schedule);
// The visits of a preferred schedule, one "start-end" line each (CRLF after
// each), in start order: "1:00 PM-3:30 PM", "1:00 PM-?".
QString PreferredTimesText(const QString& schedule, const QString& assistant);

} // namespace modProbDomainScheduleRoutines
