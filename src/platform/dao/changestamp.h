#pragma once
// Whether a data file may have changed since a window read it.
#include "platform/dao/dao.h"

namespace dao {

// The file's contents as the connection sees them: the stamp changes with every
// row written through the connection (rolled back or not), every commit of
// another connection and every change of the tables' layout. While it stays
// equal, a read gives what it gave, so a window may keep what it read.
struct ChangeStamp {
    qint64 changes = -1, dataVersion = -1, schemaVersion = -1;
    bool operator==(const ChangeStamp&) const = default;
};
ChangeStamp StampOf(Database& db);

} // namespace dao
