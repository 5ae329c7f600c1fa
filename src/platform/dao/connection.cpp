// Connections to data files: the process-wide file locks, opening and keying
// a connection, its statements, and the workspace that opens and creates files.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/daointernal.h"
#include "platform/dao/pagecache.h"
#include "platform/dao/storeddate.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace detail {

// ---------------------------------------------------------------------------
// Process-wide file locks. Each data file open in this process holds one
// descriptor with a BSD lock (shared, or exclusive for an exclusive open), which
// other processes see; the descriptor is closed only when no connection of this
// process uses the file any more (closing any descriptor of a file drops the
// process's record locks, which SQLite itself relies on).

struct FileLockEntry {
    int fd = -1;
    int users = 0;
    bool exclusive = false;
};

std::map<FileKey, FileLockEntry>& fileLocks() {
    static std::map<FileKey, FileLockEntry> locks;
    return locks;
}

[[noreturn]] void failInUse(const QString& path) {
    fail(vb::errFileLocked, "Could not use '" + path + "'; file already in use.");
}

FileKey acquireFileLock(const QString& path, bool exclusive) {
    const QByteArray native = QFile::encodeName(path);
    // A compaction renames its copy over the file while it holds the file alone:
    // a lock taken on the file it replaced would hold nothing, so the lock is
    // taken again on the file the path names now.
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            fail(vb::errDataFileNotFound, "Could not find file '" + path + "'.");
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            fail(3043, "Disk or network error.");
        }
        const FileKey key{st.st_dev, st.st_ino};
        auto& locks = fileLocks();
        auto it = locks.find(key);
        if (it != locks.end()) {
            ::close(fd); // safe: the entry's descriptor stays open
            if (exclusive || it->second.exclusive)
                failInUse(path);
            ++it->second.users;
            return key;
        }
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            ::close(fd); // no connection of this process has the file open
            failInUse(path);
        }
        struct stat now {};
        if (::stat(native.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
            locks[key] = FileLockEntry{fd, 1, exclusive};
            return key;
        }
        ::flock(fd, LOCK_UN);
        ::close(fd);
        if (attempt == 20)
            failInUse(path);
    }
}

void releaseFileLock(const FileKey& key) {
    auto& locks = fileLocks();
    auto it = locks.find(key);
    if (it == locks.end())
        return;
    if (--it->second.users <= 0) {
        ::flock(it->second.fd, LOCK_UN);
        ::close(it->second.fd);
        locks.erase(it);
    }
}

// ---------------------------------------------------------------------------
// Connections

// Names compare without case, accented letters included.
int compareNoCase(void*, int n1, const void* p1, int n2, const void* p2) {
    // Byte by byte up to the first difference (a lookup by name compares many
    // rows of a journal, and two texts for each would cost more than the rest of
    // the read): the same bytes are the same letters, and plain ASCII letters
    // fold to lower case as the text compare below folds them. Any other
    // difference, or a difference of lengths after other letters, is left to it.
    const auto* a8 = static_cast<const unsigned char*>(p1);
    const auto* b8 = static_cast<const unsigned char*>(p2);
    const int common = std::min(n1, n2);
    bool plain = true;
    int i = 0;
    for (; i < common; ++i) {
        const unsigned char x = a8[i], y = b8[i];
        if (x == y) {
            plain = plain && x < 0x80;
            continue;
        }
        if ((x | y) & 0x80)
            break;
        const unsigned char fx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        const unsigned char fy = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    if (i == common && (n1 == n2 || plain))
        return n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
    const QString a = QString::fromUtf8(static_cast<const char*>(p1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(p2), n2);
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// Whether the text is a date in the form dates are stored in, naming that very
// moment: "YYYY-MM-DD HH:MM:SS" with a day of its month, an hour before 24 and
// minutes and seconds before 60. The engine's own date functions give back
// exactly such a text, and only such a text, unchanged.
bool isStoredDateText(const unsigned char* t, int n) {
    if (n != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (t[i] < '0' || t[i] > '9')
            return false;
    const auto number = [t](int at, int digits) {
        int value = 0;
        for (int i = at; i < at + digits; ++i)
            value = value * 10 + (t[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (month < 1 || month > 12 || day < 1 || number(11, 2) > 23 || number(14, 2) > 59 || number(17, 2) > 59)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// quorv_stored_date(x) (storeddate.h): 1 for Null or a date text of the stored
// form, 0 for anything else. It answers as
// x IS strftime('%Y-%m-%d %H:%M:%S', x, '+0 days') does, without the engine
// working out and writing a date for every row a statement looks at.
void storedDateFunction(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_value* v = args[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        sqlite3_result_int(context, 1);
        return;
    case SQLITE_TEXT:
        sqlite3_result_int(context, isStoredDateText(sqlite3_value_text(v), sqlite3_value_bytes(v)) ? 1 : 0);
        return;
    default:
        sqlite3_result_int(context, 0);
        return;
    }
}

} // namespace

QByteArray passwordOf(const QString& connect) {
    for (const QString& part : connect.split(';')) {
        const QString trimmed = part.trimmed();
        if (trimmed.startsWith("pwd=", Qt::CaseInsensitive))
            return part.mid(part.indexOf('=') + 1).toUtf8();
    }
    return {};
}

void execPlain(sqlite3* h, const QString& sql) {
    Stmt s(h, sql);
    while (s.step()) {
    }
}

ConnPtr openConnection(const QString& path, const QString& connect, const OpenOptions& options) {
    const bool readOnly = options.readOnly, create = options.create;
    const LockMode lockMode = options.lock;
    const PageCheckMode checkPages = options.checkPages;
    const QFileInfo info(path);
    if (!create) {
        if (!info.exists() || !info.isFile())
            fail(vb::errDataFileNotFound, "Could not find file '" + path + "'.");
        // An empty or ragged file is no data file (SQLite would take an empty
        // file for an empty database).
        if (info.size() < 512 || info.size() % 512 != 0)
            fail(vb::errNotADatabase, "Unrecognized database format '" + path + "'. The data file is damaged.");
    }
    auto conn = std::make_shared<Connection>();
    conn->path = path;
    if (!create && lockMode != LockMode::None)
        conn->lock = acquireFileLock(path, lockMode == LockMode::Exclusive);
    const QByteArray native = QFile::encodeName(path);
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (create || options.attachesNewFiles ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(native.constData(), &conn->h, flags, nullptr);
    if (rc != SQLITE_OK)
        failSql(conn->h, rc, "opening '" + path + "'");
    const QByteArray password = passwordOf(connect);
    rc = keyConnection(conn->h, path, password);
    if (rc != SQLITE_OK)
        failSql(conn->h, rc, "keying '" + path + "'");
    sqlite3_busy_timeout(conn->h, 10000);
    sqlite3_exec(conn->h,
                 ("PRAGMA cache_size = -" + QByteArray::number(options.passing ? kPassingPageCacheKiB : kPageCacheKiB))
                     .constData(),
                 nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(conn->h, 1);
    sqlite3_create_collation_v2(conn->h, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
    sqlite3_create_function_v2(conn->h, kStoredDateFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               storedDateFunction, nullptr, nullptr, nullptr);
    if (create) {
        execPlain(conn->h, "PRAGMA user_version = 1");
        if (lockMode != LockMode::None)
            conn->lock = acquireFileLock(path, lockMode == LockMode::Exclusive);
        return conn;
    }
    // Reading the schema tells a wrong password from a readable file.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(conn->h, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(probe);
        if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(probe);
    // An encrypted first page that does not decrypt is a wrong password (a
    // damaged first page cannot be told from it); a plain file has none.
    if ((rc & 0xff) == SQLITE_NOTADB)
        fail(vb::errWrongPassword, "Not a valid password.");
    if ((rc & 0xff) == SQLITE_CORRUPT)
        fail(vb::errNotADatabase, "Unrecognized database format '" + path + "'. The data file is damaged.");
    if (rc != SQLITE_OK)
        failSql(conn->h, rc, "opening '" + path + "'");
    if (checkPages == PageCheckMode::FirstPageOnly)
        return conn;
    if (checkPages == PageCheckMode::BeforeFirstWrite && !readOnly) {
        conn->pageCheck = std::make_shared<BackgroundPageCheck>(path, password);
        pageChecks()[conn->h] = conn->pageCheck;
        sqlite3_set_authorizer(conn->h, gateWrites, conn->pageCheck.get());
        return conn;
    }
    // A damaged page further in is found now rather than in the middle of work.
    QString verdict;
    rc = quickCheck(conn->h, verdict);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        failSql(conn->h, rc, "opening '" + path + "'");
    if (rc != SQLITE_OK || verdict != "ok")
        fail(vb::errNotADatabase, "The data file '" + path + "' is damaged." +
                                      (verdict.isEmpty() || verdict == "ok" ? QString() : " (" + verdict + ")"));
    return conn;
}

} // namespace detail

// ---------------------------------------------------------------------------
// Workspace and files

std::shared_ptr<Workspace> Workspace::Default() {
    static const auto workspace = std::make_shared<Workspace>();
    return workspace;
}

DatabasePtr Workspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect,
                                    PageCheck pages) {
    auto impl = std::make_unique<Database::Impl>();
    const PageCheckMode mode = pages == PageCheck::FirstPageOnly ? PageCheckMode::FirstPageOnly
                               : checkBeforeFirstWrite()          ? PageCheckMode::BeforeFirstWrite
                                                                  : PageCheckMode::All;
    impl->conn = openConnection(
        path, connect,
        {.readOnly = readOnly, .lock = exclusive ? LockMode::Exclusive : LockMode::Shared, .checkPages = mode});
    auto db = std::make_shared<Database>(std::move(impl));
    m_databases.removeIf([](const std::weak_ptr<Database>& w) { return w.expired(); });
    m_databases.append(db);
    return db;
}

DatabasePtr Workspace::CreateDatabase(const QString& path, const QString& connect) {
    if (QFileInfo::exists(path))
        fail(3204, "Database '" + path + "' already exists.");
    auto impl = std::make_unique<Database::Impl>();
    impl->conn = openConnection(path, connect, {.create = true});
    auto db = std::make_shared<Database>(std::move(impl));
    m_databases.append(db);
    return db;
}

void Workspace::Close() {
    for (const auto& w : m_databases)
        if (auto db = w.lock())
            db->Close();
    m_databases.clear();
}

bool IsDatabaseInUse(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && fileLocks().count(FileKey{st.st_dev, st.st_ino})) {
        ::close(fd);
        return true;
    }
    const bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd); // no connection of this process has the file open
    return inUse;
}

} // namespace dao
