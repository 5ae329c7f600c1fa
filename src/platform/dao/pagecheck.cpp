// The whole-file page check, and the session's open whose writes wait for it.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/daointernal.h"
#include "platform/dao/pagecheck.h"

#include <cstring>

namespace dao {

namespace detail {

// Checks every page of the file; verdict is "ok" or the first damage found.
// Returns SQLITE_OK once the check has run, else the error that stopped it.
int quickCheck(sqlite3* h, QString& verdict) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(h, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            verdict = columnText(check, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    return rc;
}

// Set while OpenDatabaseCheckedBeforeWrites opens its file.
bool& checkBeforeFirstWrite() {
    static bool set = false;
    return set;
}

// The checks of the connections that wait for one before their first write.
std::map<sqlite3*, std::shared_ptr<BackgroundPageCheck>>& pageChecks() {
    static std::map<sqlite3*, std::shared_ptr<BackgroundPageCheck>> checks;
    return checks;
}

QString refusedForDamage(sqlite3* h) {
    const auto it = pageChecks().find(h);
    return it == pageChecks().end() ? QString() : it->second->verdict();
}

// Every statement that would change the main file waits for the check's
// verdict when it is prepared, and is refused on a damaged file.
int gateWrites(void* data, int action, const char*, const char*, const char* database, const char*) {
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        break;
    default:
        return SQLITE_OK;
    }
    // Temporary tables and attached copies are not the data file.
    if (database && std::strcmp(database, "main") != 0)
        return SQLITE_OK;
    return static_cast<BackgroundPageCheck*>(data)->verdict().isEmpty() ? SQLITE_OK : SQLITE_DENY;
}

} // namespace detail

DatabasePtr OpenDatabaseCheckedBeforeWrites(Workspace& workspace, const QString& path, const QString& connect) {
    struct Mode {
        Mode() { checkBeforeFirstWrite() = true; }
        ~Mode() { checkBeforeFirstWrite() = false; }
    } mode;
    return workspace.OpenDatabase(path, false, false, connect, Workspace::PageCheck::All);
}

} // namespace dao
