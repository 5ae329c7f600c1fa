#pragma once
// The assistant's routine checklist of a day without its window: which of the
// day's groups are the user's incomplete routines (one item "time: routine"
// each, in time order), the remembered checks laid over them, the completed
// routines handed to the time sheet entry, and the two writers of the
// assistant workspace: the user's own part of the day replaced (Modify
// Schedule) and another assistant's routines taken over (Fill In). Both
// writers read the stored row again right before writing it, so the other
// assistants' groups are never rebuilt from an old or failed read.
#include "platform/vbdate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace modProbDomainScheduleRoutines {

inline const QString kAllCategories = QStringLiteral("All Categories");

struct ChecklistDay {
    bool hasRow = false;  // the date has a Routine Schedule row
    QString daySchedule;  // its Routines text ("" without a row)
    QStringList items;    // "time: routine", in time order (equal times: the later group first)
};

// The user's groups of the day that are not in the day's Work Journal rows,
// filtered by a category ("All Categories" for none; "Departure" is in every
// category). Throws when the data file cannot be read.
ChecklistDay ReadChecklistDay(vb::Date day, const QString& assistant, const QString& category);
// "Unable to read checklist.": the day's routines or the visits could not be read.
QString ChecklistUnreadText();

// What the checklist shows under an item: "Checkout time." for the departure,
// the routine's description, or "No additional instructions." when the library
// has no such routine. Nothing when the library cannot be read.
std::optional<QString> ChecklistItemInstructions(const QString& routine);

// An item's time and routine: split at the first colon from the fourth
// character on, the routine starting two characters after it (blanks trimmed
// when trim is set). Nothing when the text holds no such colon.
struct ChecklistItemParts {
    QString time;
    QString routine;
};
std::optional<ChecklistItemParts> SplitChecklistItem(const QString& item, bool trimRoutine = false);

// Which items the remembered texts check: each remembered text checks the
// first item of its text (case ignored) that no earlier text checked.
QList<bool> RememberedChecks(const QStringList& items, const QStringList& remembered);
// The schedule string of the checked items, in list order, each group with
// the routine's description and the user as assistant; "" when none.
QString CompletedRoutinesOf(const QStringList& items, const QList<bool>& checked, const QString& user);

// Modify Schedule: the day's stored groups that stay (other assistants' and
// the user's completed ones), read again from the data file.
QString KeptGroupsOfDay(vb::Date day, const QString& user, const std::optional<QString>& stored);
// Writes the kept groups followed by the scheduler's result as the day's row
// (added when missing; an emptied day keeps its row with empty Routines).
// Returns the new day text; throws when reading or writing fails.
QString ReplaceOwnIncompleteGroups(vb::Date day, const QString& user, const QString& schedulerResult);

// Fill In: every group of `from` whose time and routine isChecked answers for
// is given to `to`; all other fields stay as stored. False (nothing written)
// for a blank name, a missing row or a blank schedule; throws when the write fails.
bool ReassignDayGroups(vb::Date day, const QString& from, const QString& to,
                       const std::function<bool(const QString& time, const QString& routine)>& isChecked);

} // namespace modProbDomainScheduleRoutines
