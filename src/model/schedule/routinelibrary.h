#pragma once
// The routine library (Routines and Routine Categories) as the program's
// choices show it, and its upkeep: deleting a category and building the
// starting library from the seed table Default Categories. The fills return
// their items; the window puts them into its list with modDataOps::FillListItems.
#include "core/dataops.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainScheduleRoutines {

// The pseudo-category of every routine; never stored as a category.
inline const QString kMasterList = QStringLiteral("Master List");

// The stored categories in name order, less any row named "Master List",
// after the first item when one is given. On a read failure, the items so far
// (the cause is logged); `read`, when given, tells how far the read got.
QStringList FillCategoryList(const std::optional<QString>& firstItem = std::nullopt,
                             modDataOps::ListRead* read = nullptr);
// The routines of a category in name order ("Master List": every routine),
// never "Departure". A blank category gives nothing: the list is left as it is.
// Read failures as for FillCategoryList.
std::optional<QStringList> FillCategoryRoutineList(const QString& category, modDataOps::ListRead* read = nullptr);
// Every routine in name order but "Departure" and rows without a name, after
// the first item when one is given. Read failures as for FillCategoryList.
QStringList FillRoutineList(const std::optional<QString>& firstItem = std::nullopt,
                            modDataOps::ListRead* read = nullptr);

// Removes the category from Routine Categories and from every routine's
// category list (a routine whose only category it was keeps the empty list).
// One transaction: false, and nothing changed, when a write fails.
bool DeleteCategory(const QString& category);

// Adds the seed categories that Routine Categories lacks (ignoring case) and
// the seed routines: a routine already in the library (any case) takes the
// seed description and gains the seed category; a missing one is added. So a
// second build changes nothing. One transaction: false, and nothing changed,
// when a write fails.
bool CreateDefaultRoutineLibrary();

// What the windows that build the starting library say when the build failed
// (and was rolled back).
QString DefaultLibraryFailedText();
// "Unable to read routine lists.": the routines or categories the data file refused.
QString RoutineListsUnreadText();

} // namespace modProbDomainScheduleRoutines
