#pragma once
// The data file as the worksheet and journal models write it: one transaction a
// command, the reason of a failure handed back for the window to report.
#include "platform/dao/dao.h"

#include <QString>
#include <functional>
#include <optional>

namespace modRoutinesData {

// The open data file; throws (never crashes) when there is none.
dao::Database& Db();

// Runs the work in one transaction. The work may refuse with a reason of its
// own; then, or when a step throws, nothing is written and the reason comes
// back. After a commit the shared recordset (when open) is read again.
std::optional<QString> WriteInOneTransaction(const std::function<std::optional<QString>(dao::Database&)>& work,
                                             const dao::RecordsetPtr& shared);

} // namespace modRoutinesData
