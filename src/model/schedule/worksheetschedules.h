#pragma once
// Schedules built from needs-assessment worksheets.
#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainScheduleRoutines {

// The seven day schedules of a worksheet, index 0 Sunday to 6 Saturday; an
// empty list when the worksheet is missing or was saved invalid. Leaves
// grcsWorksheets on the worksheet's row.
QStringList GetWorksheetDaySchedules(const QString& worksheet);
// One worksheet day string as a schedule string, descriptions from the library.
QString ExpandWorksheetDay(const QString& day);
// The items of the worksheet choice: the valid worksheets by name, after the
// first item when one is given. The window puts them into its drop-down list
// and selects index 0 when there is any. On a read failure, the items so far.
QStringList FillWorksheetList(const std::optional<QString>& firstItem = std::nullopt);

} // namespace modProbDomainScheduleRoutines
