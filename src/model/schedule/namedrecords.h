#pragma once
// Names the small dialogs look up and change: whether a name is in use in a
// table, and the rename of a routine category through every routine's list.
#include <QString>
#include <optional>

namespace modProbDomainScheduleRoutines {

// Whether a row of the table has that name in the column (case ignored); nothing
// when the lookup itself failed, which callers report instead of taking the name as free.
std::optional<bool> NameInUse(const QString& table, const QString& column, const QString& name);

// Renames a category in `Routine Categories` and in every routine's category list
// (entries equal to the old name, case ignored; a longer name that holds it stays),
// all in one transaction. False, with nothing changed and a log line, when a write fails.
bool RenameRoutineCategory(const QString& oldName, const QString& newName);

} // namespace modProbDomainScheduleRoutines
