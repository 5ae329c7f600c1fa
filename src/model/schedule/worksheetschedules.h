#pragma once
// Schedules built from needs-assessment worksheets.
#include "core/dataops.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainScheduleRoutines {

// The seven day schedules of a worksheet, index 0 Sunday to 6 Saturday; an
// empty list when the worksheet is missing or was saved invalid. Leaves
// grcsWorksheets on the worksheet's row. When the data file refuses the row
// (an empty list) or a day (that day blank), the cause is logged and `read`,
// when given, tells how far the read got.
QStringList GetWorksheetDaySchedules(const QString& worksheet, modDataOps::ListRead* read = nullptr);
// One worksheet day string as a schedule string, descriptions from the library.
QString ExpandWorksheetDay(const QString& day);
// The items of the worksheet choice: the valid worksheets by name, after the
// first item when one is given. On a read failure, the names read so far
// without the first item, and read (when given) says how far the read got.
QStringList FillWorksheetList(const std::optional<QString>& firstItem = std::nullopt,
                              modDataOps::ListRead* read = nullptr);

// Fills a window's worksheet drop-down list with those items: Clear, the
// optional first item, the names, index 0 selected when there is any; a read
// that fails stops the fill where it stopped.
template <class L>
    requires requires(L& l) { l.ListCount(); }
void FillWorksheetList(L& list, const std::optional<QString>& firstItem = std::nullopt) {
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    const QStringList names = FillWorksheetList(std::nullopt, &read);
    modDataOps::FillListItems(list, names, firstItem, read);
}

} // namespace modProbDomainScheduleRoutines
