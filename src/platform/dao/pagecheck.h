#pragma once
// Opening the session's data file without making the user wait for the
// whole-file damage check.
#include "platform/dao/dao.h"

namespace dao {

// Opens a data file for reading and writing as Workspace::OpenDatabase does,
// but checks every page on a connection of its own while the caller goes on
// reading: the first statement that would change the file waits for the
// verdict, and on a damaged file it fails with 3343 and nothing is written.
// The first page and the schema are read at once, as ever.
DatabasePtr OpenDatabaseCheckedBeforeWrites(Workspace& workspace, const QString& path,
                                            const QString& connect = kConnect);

} // namespace dao
