// The data-access layer on SQLCipher. Recordsets read their whole row set when
// opened (the data file is small) and re-read the current row from the table
// when they move onto it, so that they behave like DAO dynasets: the row set is
// fixed until Requery, the values are current.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/dao.h"
#include "platform/dao/filekey.h"
#include "platform/dao/pagecache.h"
#include "platform/dao/pagecheck.h"
#include "platform/progress.h"
#include "platform/vberror.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <mutex>

#include <errno.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

using vb::VBError;

namespace {

// ---------------------------------------------------------------------------
// Errors

[[noreturn]] void fail(int number, const QString& description) {
    throw VBError(number, description, "DAO");
}

// The damage a whole-file check found on the connection's file, for a write it refused.
QString refusedForDamage(sqlite3* h);

[[noreturn]] void failSql(sqlite3* h, int rc, const QString& what = QString()) {
    if ((rc & 0xff) == SQLITE_AUTH && h) {
        const QString damage = refusedForDamage(h);
        if (!damage.isEmpty())
            throw VBError(vb::errNotADatabase, damage, "DAO");
    }
    const QString message = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString detail = what.isEmpty() ? message : what + ": " + message;
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            fail(3314, "The field cannot contain a Null value. (" + detail + ")");
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            fail(3022, "The changes you requested to the table were not successful because they would create "
                       "duplicate values. (" +
                           detail + ")");
        fail(3317, "The changes were refused by a rule of the table. (" + detail + ")");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        fail(3218, "Could not update; currently locked. (" + detail + ")");
    case SQLITE_READONLY:
        fail(3027, "Cannot update. Database or object is read-only. (" + detail + ")");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        fail(vb::errNotADatabase, "The data file is damaged. (" + detail + ")");
    case SQLITE_FULL:
        fail(3035, "The disk is full. (" + detail + ")");
    case SQLITE_CANTOPEN:
        // An open file whose journal cannot be made beside it: the folder refuses writing.
        if (const char* file = h ? sqlite3_db_filename(h, "main") : nullptr; file && *file) {
            const QByteArray folder = QFile::encodeName(QFileInfo(QString::fromUtf8(file)).absolutePath());
            if (::access(folder.constData(), W_OK) != 0)
                fail(3027, "Cannot update. The data folder cannot be written. (" + detail + ")");
        }
        [[fallthrough]];
    case SQLITE_IOERR:
        fail(3043, "Disk or network error. (" + detail + ")");
    default:
        if (message.startsWith("no such table"))
            fail(3078, "Cannot find the table or query. (" + detail + ")");
        fail(vb::errSql, detail);
    }
}

[[noreturn]] void failNoCurrent() {
    fail(vb::errNoCurrentRecord, "No current record.");
}
[[noreturn]] void failClosed() {
    fail(3420, "Object invalid or no longer set.");
}
[[noreturn]] void failReadOnly() {
    fail(3027, "Cannot update. Database or object is read-only.");
}

QString quoteIdent(QString name) {
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    else if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
        name = name.mid(1, name.size() - 2).replace("\"\"", "\"");
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

QString unquoteIdent(QString name) {
    name = name.trimmed();
    if (name.size() >= 2 &&
        ((name.startsWith('[') && name.endsWith(']')) || (name.startsWith('"') && name.endsWith('"')) ||
         (name.startsWith('`') && name.endsWith('`'))))
        return name.mid(1, name.size() - 2);
    return name;
}

// ---------------------------------------------------------------------------
// Stored forms of VB values

const QDate kDayZero(1899, 12, 30);

QString dateToText(vb::Date d) {
    double whole = 0;
    const double frac = std::modf(d.serial(), &whole);
    qint64 seconds = std::llround(std::fabs(frac) * 86400.0);
    qint64 days = qint64(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += d.serial() < 0 ? -1 : 1;
    }
    const QDate date = kDayZero.addDays(days);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(date.year(), 4, 10, QChar('0'))
        .arg(date.month(), 2, 10, QChar('0'))
        .arg(date.day(), 2, 10, QChar('0'))
        .arg(seconds / 3600, 2, 10, QChar('0'))
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

// The stored form "yyyy-MM-dd", optionally followed by " HH:mm" or " HH:mm:ss"
// ("T" for the blank too), read without a regular expression: every date
// column of every row read goes through here.
std::optional<vb::Date> textToDate(QStringView text) {
    text = text.trimmed();
    const qsizetype n = text.size();
    if (n != 10 && n != 16 && n != 19)
        return std::nullopt;
    const auto digits = [text](qsizetype at, qsizetype count, int& out) {
        out = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(0, 4, year) || text[4] != u'-' || !digits(5, 2, month) || text[7] != u'-' || !digits(8, 2, day))
        return std::nullopt;
    if (n > 10) {
        if ((text[10] != u' ' && text[10] != u'T') || !digits(11, 2, hour) || text[13] != u':' ||
            !digits(14, 2, minute))
            return std::nullopt;
        if (n == 19 && (text[16] != u':' || !digits(17, 2, second)))
            return std::nullopt;
        // An hour, minute or second out of range is no time: never another day's.
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const int seconds = hour * 3600 + minute * 60 + second;
    const double days = double(kDayZero.daysTo(date));
    const double frac = seconds / 86400.0;
    return vb::Date(days >= 0 ? days + frac : days - frac);
}

// Binds a value by its own VB type.
void bindVariant(sqlite3_stmt* s, int index, const Variant& v) {
    int rc = SQLITE_OK;
    switch (v.varType()) {
    case vb::vbEmpty:
    case vb::vbNull:
        rc = sqlite3_bind_null(s, index);
        break;
    case vb::vbBoolean:
        rc = sqlite3_bind_int(s, index, v.toBool() ? 1 : 0);
        break;
    case vb::vbInteger:
    case vb::vbLong:
        rc = sqlite3_bind_int64(s, index, v.toLong());
        break;
    case vb::vbSingle:
    case vb::vbDouble:
        rc = sqlite3_bind_double(s, index, v.toDouble());
        break;
    case vb::vbCurrency:
        rc = sqlite3_bind_int64(s, index, v.toCurrency().raw());
        break;
    case vb::vbDate: {
        const QByteArray t = dateToText(v.toDate()).toUtf8();
        rc = sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        rc = sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        failSql(sqlite3_db_handle(s), rc, "binding parameter " + QString::number(index));
}

QString columnText(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return QString::fromUtf8(p, sqlite3_column_bytes(s, col));
}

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

// Reads a stored value as the VB value of its column type (0: by storage class).
Variant readValue(sqlite3_stmt* s, int col, int type) {
    const int storage = sqlite3_column_type(s, col);
    if (storage == SQLITE_NULL)
        return Variant::null();
    switch (type) {
    case dbBoolean:
        if (storage == SQLITE_TEXT) {
            const QString t = columnText(s, col);
            return Variant(t.compare("true", Qt::CaseInsensitive) == 0 || (t.toDouble() != 0));
        }
        return Variant(sqlite3_column_double(s, col) != 0);
    case dbByte:
    case dbInteger:
        return Variant(int16_t(sqlite3_column_int64(s, col)));
    case dbLong:
        return Variant(int(sqlite3_column_int64(s, col)));
    case dbCurrency:
        if (storage == SQLITE_INTEGER)
            return Variant(vb::Currency::fromRaw(sqlite3_column_int64(s, col)));
        return Variant(vb::Currency::fromRaw(std::llround(sqlite3_column_double(s, col))));
    case dbSingle:
        return Variant(float(sqlite3_column_double(s, col)));
    case dbDouble:
        return Variant(sqlite3_column_double(s, col));
    case dbDate: {
        if (storage == SQLITE_TEXT) {
            // The stored form is short plain ASCII: read from the bytes as they
            // are, without a text of its own for every date of every row.
            const auto* bytes = sqlite3_column_text(s, col);
            const int size = sqlite3_column_bytes(s, col);
            if (size <= 24) {
                char16_t units[24];
                bool ascii = true;
                for (int i = 0; i < size && ascii; ++i) {
                    ascii = bytes[i] < 0x80;
                    units[i] = char16_t(bytes[i]);
                }
                if (ascii)
                    if (auto d = textToDate(QStringView(units, size)))
                        return Variant(*d);
            }
            const QString t = columnText(s, col);
            if (auto d = textToDate(t))
                return Variant(*d);
            // A date a statement stored as typed ("7/3/12 9:05 PM").
            if (auto d = vb::ParseDate(t))
                return Variant(*d);
            return Variant(t);
        }
        return Variant(vb::Date(sqlite3_column_double(s, col)));
    }
    case dbText:
    case dbMemo:
        return Variant(columnText(s, col));
    default:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return Variant(static_cast<long long>(sqlite3_column_int64(s, col)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(s, col));
    default: {
        const QString t = columnText(s, col);
        if (t.size() == 19)
            if (auto d = textToDate(t))
                return Variant(*d);
        return Variant(t);
    }
    }
}

// Converts a value assigned to a column to the column's type, as the engine
// does on assignment.
Variant convertForColumn(const Variant& v, int type, int size, const QString& column) {
    if (v.isNull() || v.isEmpty())
        return Variant::null();
    switch (type) {
    case dbBoolean:
        return Variant(v.toBool());
    case dbByte: {
        const int32_t n = v.toLong();
        if (n < 0 || n > 255)
            fail(vb::errOverflow, "Overflow");
        return Variant(int16_t(n));
    }
    case dbInteger:
        return Variant(v.toInteger());
    case dbLong:
        return Variant(int(v.toLong()));
    case dbCurrency:
        return Variant(v.toCurrency());
    case dbSingle:
        return Variant(v.toSingle());
    case dbDouble:
        return Variant(v.toDouble());
    case dbDate:
        return Variant(v.toDate());
    case dbText: {
        QString t = v.toString();
        if (t.size() > (size > 0 ? size : 255))
            fail(3163, "The field '" + column + "' is too small to accept the amount of data you attempted to add.");
        return Variant(t);
    }
    case dbMemo:
        return Variant(v.toString());
    default:
        return v;
    }
}

QString sqlLiteral(const Variant& v) {
    switch (v.varType()) {
    case vb::vbEmpty:
    case vb::vbNull:
        return "NULL";
    case vb::vbBoolean:
        return v.toBool() ? "1" : "0";
    case vb::vbInteger:
    case vb::vbLong:
        return QString::number(v.toLong());
    case vb::vbCurrency:
        return QString::number(v.toCurrency().raw());
    case vb::vbSingle:
    case vb::vbDouble:
        return QString::number(v.toDouble(), 'g', 17);
    case vb::vbDate:
        return "'" + dateToText(v.toDate()) + "'";
    default:
        return "'" + v.toString().replace('\'', "''") + "'";
    }
}

// ---------------------------------------------------------------------------
// Process-wide file locks. Each data file open in this process holds one
// descriptor with a BSD lock (shared, or exclusive for an exclusive open), which
// other processes see; the descriptor is closed only when no connection of this
// process uses the file any more (closing any descriptor of a file drops the
// process's record locks, which SQLite itself relies on).

struct FileKey {
    dev_t dev;
    ino_t ino;
    bool operator<(const FileKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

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
    locks[key] = FileLockEntry{fd, 1, exclusive};
    return key;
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
    const QString a = QString::fromUtf8(static_cast<const char*>(p1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(p2), n2);
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QByteArray passwordOf(const QString& connect) {
    for (const QString& part : connect.split(';')) {
        const QString trimmed = part.trimmed();
        if (trimmed.startsWith("pwd=", Qt::CaseInsensitive))
            return part.mid(part.indexOf('=') + 1).toUtf8();
    }
    return {};
}

// ---------------------------------------------------------------------------
// Keys. The cipher turns the password and the file's salt (its first 16
// bytes) into the file's key with PBKDF2-HMAC-SHA1, 64000 rounds, 32 bytes:
// most of the time of every opening. The key is derived here once per
// password and salt and handed to the cipher ready-made, with its salt, so
// that the file is opened again (the login's looks, the session, the
// compaction's copy, which keeps the salt) without deriving it again.

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
constexpr int kKdfRounds = 64000;

// The cipher's key for a password and salt: the derived key and the salt
// as the raw key "x'<key><salt>'". Derived once per process.
QByteArray rawKeyText(const QByteArray& password, const QByteArray& salt) {
    static std::mutex mutex;
    static std::map<QByteArray, QByteArray> derived;
    QByteArray key;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        const auto it = derived.find(password + '\0' + salt);
        if (it != derived.end())
            key = it->second;
    }
    if (key.isEmpty()) {
        key = DeriveFileKey(password, salt);
        const std::lock_guard<std::mutex> guard(mutex);
        derived[password + '\0' + salt] = key;
    }
    return "x'" + key.toHex() + salt.toHex() + "'";
}

// The salt a file's key was made with: its first 16 bytes; empty when it has none yet.
QByteArray saltOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kSaltSize);
    return salt.size() == kSaltSize ? salt : QByteArray();
}

QByteArray newSalt() {
    QByteArray salt(kSaltSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltSize / 4);
    return salt;
}

// Keys a connection's file: with the key made from the file's salt, or for a
// new file from the given salt (a new one when none is given).
int keyConnection(sqlite3* h, const QString& path, const QByteArray& password, QByteArray salt = {}) {
    if (password.isEmpty())
        return SQLITE_OK;
    if (const QByteArray own = saltOf(path); !own.isEmpty())
        salt = own;
    if (salt.isEmpty())
        salt = newSalt();
    const QByteArray rawKey = rawKeyText(password, salt);
    return sqlite3_key(h, rawKey.constData(), int(rawKey.size()));
}

// The key an ATTACH gives a file: made from its salt, or for a new file from
// the salt of the connection's own file (the copy keeps it).
QString attachKey(sqlite3* h, const QString& path, const QByteArray& password) {
    if (password.isEmpty())
        return QString();
    QByteArray salt = saltOf(path);
    if (salt.isEmpty())
        salt = saltOf(QString::fromUtf8(sqlite3_db_filename(h, "main")));
    if (salt.isEmpty())
        salt = newSalt();
    return QString::fromLatin1(rawKeyText(password, salt));
}

// Reads every page of a data file on a connection of its own, in the
// background, and gives its verdict: empty when the file is whole, else what
// the user is told. A file another process keeps locked beyond the busy
// timeout gets no verdict (empty): it was readable when opened.
class BackgroundPageCheck {
public:
    BackgroundPageCheck(const QString& path, const QByteArray& password) : m_path(path) {
        m_verdict = std::async(std::launch::async, [this, password] { return run(password); });
    }
    ~BackgroundPageCheck() { cancel(); }
    // Waits for the check when it is still running. False when the check could
    // not read the whole file (another process kept it locked, or it was
    // cancelled): no verdict either way.
    bool known() {
        verdict();
        return m_known;
    }
    // Waits for the check when it is still running.
    const QString& verdict() {
        if (!m_have) {
            m_text = m_verdict.get();
            m_have = true;
        }
        return m_text;
    }
    void cancel() {
        if (m_have || !m_verdict.valid())
            return;
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_cancelled = true;
            if (m_h)
                sqlite3_interrupt(m_h);
        }
        m_text = m_verdict.get();
        m_have = true;
    }

private:
    QString run(const QByteArray& password) {
        sqlite3* h = nullptr;
        const QByteArray native = QFile::encodeName(m_path);
        if (sqlite3_open_v2(native.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(h);
            return QString();
        }
        keyConnection(h, m_path, password);
        sqlite3_busy_timeout(h, 10000);
        sqlite3_create_collation_v2(h, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            if (m_cancelled) {
                sqlite3_close_v2(h);
                return QString();
            }
            m_h = h;
        }
        QString verdict;
        int rc = quickCheck(h, verdict);
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_h = nullptr;
        }
        sqlite3_close_v2(h);
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_INTERRUPT)
            return QString();
        m_known = true;
        if (rc == SQLITE_OK && verdict == "ok")
            return QString();
        return "The data file '" + m_path + "' is damaged." +
               (verdict.isEmpty() || verdict == "ok" ? QString() : " (" + verdict + ")");
    }

    QString m_path;
    std::future<QString> m_verdict;
    QString m_text;
    bool m_have = false;
    bool m_known = false; // written by the check before its result is taken
    std::mutex m_mutex;
    sqlite3* m_h = nullptr;
    bool m_cancelled = false;
};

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

struct Connection {
    sqlite3* h = nullptr;
    QString path;
    std::optional<FileKey> lock;
    std::shared_ptr<BackgroundPageCheck> pageCheck;
    ~Connection() { close(); }
    void close() {
        if (pageCheck) {
            pageCheck->cancel();
            pageChecks().erase(h);
            pageCheck.reset();
        }
        if (h) {
            sqlite3_close_v2(h);
            h = nullptr;
        }
        if (lock) {
            releaseFileLock(*lock);
            lock.reset();
        }
    }
};
using ConnPtr = std::shared_ptr<Connection>;

// A prepared statement that finalizes itself.
// Finalizes a prepared statement however its owner is left, a throwing
// constructor included: a statement left open keeps its data file open after
// the connection is closed.
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

class Stmt {
public:
    Stmt(sqlite3* h, const QString& sql, bool single = true) : m_h(h) {
        if (!h)
            failClosed();
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v2(h, text.constData(), text.size(), &prepared, &tail);
        m_s.reset(prepared);
        if (rc != SQLITE_OK)
            failSql(h, rc, sql);
        if (!m_s)
            fail(vb::errSql, "Empty statement.");
        if (single && tail) {
            for (const char* p = tail; *p; ++p)
                if (!isspace(static_cast<unsigned char>(*p)) && *p != ';')
                    fail(vb::errSql, "Only one statement may be run at a time: " + sql);
        }
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    void bind(const Params& params, int first = 1) {
        const int count = sqlite3_bind_parameter_count(m_s.get());
        if (first - 1 + params.size() > count)
            fail(vb::errSql, "Too many parameters for the statement.");
        for (int i = 0; i < params.size(); ++i)
            bindVariant(m_s.get(), first + i, params[i]);
    }
    bool step() {
        const int rc = sqlite3_step(m_s.get());
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        failSql(m_h, rc);
    }
    sqlite3_stmt* get() const { return m_s.get(); }
    int columns() const { return sqlite3_column_count(m_s.get()); }

private:
    sqlite3* m_h;
    StmtHandle m_s;
};

void execPlain(sqlite3* h, const QString& sql) {
    Stmt s(h, sql);
    while (s.step()) {
    }
}

enum class LockMode { Shared, Exclusive, None };

// Opens a data file; every failure leaves the file as it was.
enum class PageCheckMode { All, FirstPageOnly, BeforeFirstWrite };

// attachesNewFiles: the connection may create the files it attaches.
ConnPtr openConnection(const QString& path, bool readOnly, const QString& connect, LockMode lockMode,
                       bool create = false, PageCheckMode checkPages = PageCheckMode::All,
                       bool attachesNewFiles = false) {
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
                      (create || attachesNewFiles ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(native.constData(), &conn->h, flags, nullptr);
    if (rc != SQLITE_OK)
        failSql(conn->h, rc, "opening '" + path + "'");
    const QByteArray password = passwordOf(connect);
    rc = keyConnection(conn->h, path, password);
    if (rc != SQLITE_OK)
        failSql(conn->h, rc, "keying '" + path + "'");
    sqlite3_busy_timeout(conn->h, 10000);
    sqlite3_exec(conn->h, ("PRAGMA cache_size = -" + QByteArray::number(kPageCacheKiB)).constData(), nullptr,
                 nullptr, nullptr);
    sqlite3_extended_result_codes(conn->h, 1);
    sqlite3_create_collation_v2(conn->h, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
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

std::function<void()>& compactHook() {
    static std::function<void()> hook;
    return hook;
}

void syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// attachCreates: the connection was opened able to create the file it attaches.
void exportInto(sqlite3* h, const QString& destination, const QString& connect, bool snapshot = false,
                bool attachCreates = false) {
    if (QFileInfo::exists(destination))
        fail(3204, "Database '" + destination + "' already exists.");
    // Otherwise the copy is made keyed first: an attached file is not created
    // by a connection that may not create files.
    if (!attachCreates)
        openConnection(destination, false, connect, LockMode::None, true);
    Stmt attach(h, "ATTACH DATABASE ? AS qvcompact KEY ?");
    attach.bind({QDir::toNativeSeparators(destination), attachKey(h, destination, passwordOf(connect))});
    attach.step();
    try {
        // On a file others may write, every table is read from one snapshot.
        if (snapshot)
            execPlain(h, "BEGIN");
        {
            // The copy's growth against the source's size tells how far the export is.
            struct Watch {
                QString destination;
                qint64 expected = 0;
            } watch{destination, QFileInfo(QString::fromUtf8(sqlite3_db_filename(h, "main"))).size()};
            sqlite3_progress_handler(
                h, 20000,
                [](void* data) -> int {
                    const auto* w = static_cast<const Watch*>(data);
                    if (w->expected > 0)
                        vb::Progress::StepCurrent(int(QFileInfo(w->destination).size() * 100 / w->expected));
                    return 0;
                },
                &watch);
            struct Unwatch {
                sqlite3* h;
                ~Unwatch() { sqlite3_progress_handler(h, 0, nullptr, nullptr); }
            } unwatch{h};
            Stmt exp(h, "SELECT sqlcipher_export('qvcompact')");
            exp.step();
        }
        {
            // The export leaves the file's own version number behind: the copy keeps it.
            Stmt version(h, "PRAGMA main.user_version");
            version.step();
            execPlain(h, QStringLiteral("PRAGMA qvcompact.user_version = %1").arg(sqlite3_column_int(version.get(), 0)));
        }
        if (snapshot)
            execPlain(h, "COMMIT");
        execPlain(h, "DETACH DATABASE qvcompact");
    } catch (...) {
        if (snapshot && !sqlite3_get_autocommit(h))
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "DETACH DATABASE qvcompact", nullptr, nullptr, nullptr);
        QFile::remove(destination);
        throw;
    }
    // The copy must open with the password and be whole before it counts.
    try {
        openConnection(destination, true, connect, LockMode::Shared);
    } catch (...) {
        QFile::remove(destination);
        throw;
    }
    syncFile(destination);
}

} // namespace

// ---------------------------------------------------------------------------
// Declarations

QString ColumnDeclaration(int type, int size) {
    switch (type) {
    case dbBoolean:
        return "BOOLEAN";
    case dbByte:
        return "TINYINT";
    case dbInteger:
        return "SMALLINT";
    case dbLong:
        return "INTEGER";
    case dbCurrency:
        return "CURRENCY";
    case dbSingle:
        return "FLOAT";
    case dbDouble:
        return "DOUBLE";
    case dbDate:
        return "DATETIME";
    case dbMemo:
        return "LONGTEXT";
    case dbText:
    default:
        return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    }
}

int TypeOfDeclaration(const QString& declaration, int* size) {
    const QString d = declaration.trimmed().toUpper();
    if (size)
        *size = -1;
    static const QRegularExpression sized(QStringLiteral("^\\w+\\s*\\(\\s*(\\d+)\\s*\\)"));
    static const QRegularExpression separator(QStringLiteral("[\\s(]"));
    auto word = d.section(separator, 0, 0);
    if (word == "BOOLEAN" || word == "BIT" || word == "YESNO" || word == "LOGICAL")
        return dbBoolean;
    if (word == "TINYINT" || word == "BYTE")
        return dbByte;
    if (word == "SMALLINT" || word == "SHORT")
        return dbInteger;
    if (word == "INTEGER" || word == "INT" || word == "LONG" || word == "COUNTER" || word == "BIGINT")
        return dbLong;
    if (word == "CURRENCY" || word == "MONEY")
        return dbCurrency;
    if (word == "FLOAT" || word == "SINGLE")
        return dbSingle;
    if (word == "DOUBLE" || word == "REAL")
        return dbDouble;
    if (word == "DATETIME" || word == "DATE" || word == "TIME")
        return dbDate;
    if (word == "LONGTEXT" || word == "MEMO")
        return dbMemo;
    if (word == "VARCHAR" || word == "TEXT" || word == "CHAR" || word == "NVARCHAR") {
        if (size) {
            const auto m = sized.match(d);
            *size = m.hasMatch() ? m.captured(1).toInt() : 255;
        }
        return dbText;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Recordset

namespace {

struct ColumnInfo {
    QString name;
    int type = 0; // DataTypeEnum, 0 when computed
    int size = -1;
    QString origin; // the table column it comes from ("" when computed)
    bool noCase = false;
};

struct Row {
    qint64 rowid = 0;
    QList<Variant> values;
    bool deleted = false;
};

const QRegularExpression& notUpdatablePattern() {
    static const QRegularExpression re(
        QStringLiteral("\\b(GROUP\\s+BY|UNION|DISTINCT|JOIN|INTERSECT|EXCEPT|count\\s*\\(|sum\\s*\\(|avg\\s*\\(|"
                       "min\\s*\\(|max\\s*\\(|total\\s*\\(|group_concat\\s*\\()"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

int fixedSize(int type) {
    switch (type) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
        return 8;
    default:
        return 0;
    }
}

} // namespace

struct Recordset::Impl {
    ConnPtr conn;
    int type = dbOpenDynaset;
    QString source;
    Params params;
    QString baseSql;       // the rows, with the row id first when hasRowid
    QString order;         // appended to baseSql when reading the row set
    bool hasRowid = false; // the first column is the table's row id
    QString table;         // the table the rows come from ("" when several or none)
    QList<ColumnInfo> cols;
    std::vector<Row> rows;
    enum class Pos { Before, At, After } pos = Pos::After;
    int cur = -1;
    long live = 0;
    int generation = 0;
    int editMode = 0;
    QList<Variant> buffer;
    QVector<bool> changed;
    bool noMatch = false;
    bool open = true;
    int lastModified = -1;
    std::unique_ptr<Stmt> refreshStmt; // finalized before the connection goes
    QList<int> refreshColumns;

    sqlite3* h() const {
        if (!open || !conn || !conn->h)
            failClosed();
        return conn->h;
    }
    bool updatable() const { return hasRowid && !table.isEmpty() && (type == dbOpenDynaset || type == dbOpenTable); }
    bool refreshes() const { return updatable(); }

    int columnIndex(const QString& name) const {
        // Case folding maps each character to one: names of another length
        // never match, and those of the same spelling match at once (rows are
        // read by the thousand).
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].name.size() == name.size() &&
                (cols[i].name == name || cols[i].name.compare(name, Qt::CaseInsensitive) == 0))
                return i;
        return -1;
    }
    int requireColumn(const QString& name) const {
        const int i = columnIndex(name);
        if (i < 0)
            fail(vb::errItemNotFound, "Item not found in this collection. (" + name + ")");
        return i;
    }

    void prepareSource() {
        const QString trimmed = source.trimmed();
        static const QRegularExpression selectStart(QStringLiteral("^\\s*SELECT\\s+"),
                                                    QRegularExpression::CaseInsensitiveOption);
        const auto m = selectStart.match(trimmed);
        if (!m.hasMatch()) {
            // A table by name.
            const QString name = unquoteIdent(trimmed);
            Stmt s(h(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
            s.bind({name});
            if (!s.step())
                fail(3078, "Cannot find the table or query '" + name + "'.");
            table = columnText(s.get(), 0);
            baseSql = "SELECT rowid AS __qvrowid, * FROM " + quoteIdent(table);
            order = " ORDER BY rowid";
            hasRowid = true;
            return;
        }
        baseSql = trimmed;
        while (baseSql.endsWith(';'))
            baseSql.chop(1);
        hasRowid = false;
        if (notUpdatablePattern().match(baseSql).hasMatch())
            return;
        // A SELECT over one table: add its row id so that rows can be found again.
        const QString augmented = "SELECT rowid AS __qvrowid, " + baseSql.mid(m.capturedLength());
        const QByteArray text = augmented.toUtf8();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h(), text.constData(), text.size(), &s, nullptr) != SQLITE_OK || !s) {
            sqlite3_finalize(s);
            return;
        }
        QString found;
        bool single = true;
        for (int i = 1; i < sqlite3_column_count(s); ++i) {
            const char* t = sqlite3_column_table_name(s, i);
            if (!t)
                continue;
            // Rows of an attached file are read only.
            const char* schema = sqlite3_column_database_name(s, i);
            if (!schema || qstrcmp(schema, "main") != 0)
                single = false;
            const QString name = QString::fromUtf8(t);
            if (found.isEmpty())
                found = name;
            else if (found.compare(name, Qt::CaseInsensitive) != 0)
                single = false;
        }
        sqlite3_finalize(s);
        if (!single || found.isEmpty())
            return;
        baseSql = augmented;
        table = found;
        hasRowid = true;
    }

    void load() {
        refreshStmt.reset();
        rows.clear();
        cols.clear();
        Stmt s(h(), baseSql + order, false);
        s.bind(params);
        const int first = hasRowid ? 1 : 0;
        for (int i = first; i < s.columns(); ++i) {
            ColumnInfo c;
            c.name = QString::fromUtf8(sqlite3_column_name(s.get(), i));
            const char* decl = sqlite3_column_decltype(s.get(), i);
            if (decl)
                c.type = TypeOfDeclaration(QString::fromUtf8(decl), &c.size);
            const char* tbl = sqlite3_column_table_name(s.get(), i);
            const char* origin = sqlite3_column_origin_name(s.get(), i);
            if (tbl && origin) {
                const char* collation = nullptr;
                if (sqlite3_table_column_metadata(h(), sqlite3_column_database_name(s.get(), i), tbl, origin, nullptr,
                                                  &collation, nullptr, nullptr, nullptr) == SQLITE_OK &&
                    collation)
                    c.noCase = QString::fromUtf8(collation).compare("NOCASE", Qt::CaseInsensitive) == 0;
                if (!table.isEmpty() && table.compare(QString::fromUtf8(tbl), Qt::CaseInsensitive) == 0)
                    c.origin = QString::fromUtf8(origin);
            }
            cols.append(c);
        }
        // A table's rows are read one at a time as each becomes current (every
        // column is refreshed then), so its row set needs only the row ids:
        // the session's years of journal rows are not read whole again.
        const bool idsOnly = refreshes() && order == QLatin1String(" ORDER BY rowid") && params.isEmpty() &&
                             std::all_of(cols.begin(), cols.end(),
                                         [](const ColumnInfo& c) { return !c.origin.isEmpty(); });
        if (idsOnly) {
            Stmt ids(h(), "SELECT rowid FROM " + quoteIdent(table) + order);
            while (ids.step()) {
                Row r;
                r.rowid = sqlite3_column_int64(ids.get(), 0);
                r.values.resize(cols.size());
                rows.push_back(std::move(r));
            }
        }
        while (!idsOnly && s.step()) {
            Row r;
            if (hasRowid)
                r.rowid = sqlite3_column_int64(s.get(), 0);
            r.values.reserve(cols.size());
            for (int i = 0; i < cols.size(); ++i)
                r.values.append(readValue(s.get(), first + i, cols[i].type));
            rows.push_back(std::move(r));
        }
        live = long(rows.size());
        ++generation;
        editMode = 0;
        noMatch = false;
        lastModified = -1;
        cur = -1;
        pos = Pos::After;
        if (!rows.empty())
            arrive(0, 1);
    }

    // Reads the row's current values from its table; false when it is gone.
    bool refresh(int index) {
        if (!refreshes())
            return true;
        Row& r = rows[size_t(index)];
        if (!refreshStmt) {
            QStringList names;
            refreshColumns.clear();
            for (int i = 0; i < cols.size(); ++i)
                if (!cols[i].origin.isEmpty()) {
                    names << quoteIdent(cols[i].origin);
                    refreshColumns << i;
                }
            if (names.isEmpty())
                return true;
            // Kept prepared: a walk over the rows reads one row per move.
            refreshStmt = std::make_unique<Stmt>(h(), "SELECT " + names.join(", ") + " FROM " + quoteIdent(table) +
                                                          " WHERE rowid = ?");
        }
        Stmt& s = *refreshStmt;
        sqlite3_reset(s.get());
        s.bind({Variant(static_cast<long long>(r.rowid))});
        const bool found = s.step();
        if (found)
            for (int k = 0; k < refreshColumns.size(); ++k)
                r.values[refreshColumns[k]] = readValue(s.get(), k, cols[refreshColumns[k]].type);
        sqlite3_reset(s.get());
        if (!found && !r.deleted) {
            r.deleted = true;
            --live;
        }
        return found;
    }

    // Makes the first readable row from index on (in direction dir) current.
    void arrive(long index, int dir) {
        cancelEdit();
        while (index >= 0 && index < long(rows.size())) {
            if (!rows[size_t(index)].deleted && refresh(int(index))) {
                pos = Pos::At;
                cur = int(index);
                return;
            }
            index += dir;
        }
        pos = index < 0 ? Pos::Before : Pos::After;
        cur = -1;
    }

    void cancelEdit() {
        editMode = 0;
        buffer.clear();
        changed.clear();
    }

    void requireCurrent() const {
        if (pos != Pos::At || cur < 0)
            failNoCurrent();
        if (rows[size_t(cur)].deleted)
            fail(3167, "Record is deleted.");
    }

    void requireUpdatable() const {
        if (!updatable())
            failReadOnly();
    }

    // The row ids that meet a criteria, from the table as it is now.
    std::optional<QSet<qint64>> matchingRowids(const QString& criteria, const Params& criteriaParams) {
        if (!hasRowid)
            return std::nullopt;
        Stmt s(h(), "SELECT __qvrowid FROM (" + baseSql + ") WHERE (" + criteria + ")");
        s.bind(params);
        s.bind(criteriaParams, int(params.size()) + 1);
        QSet<qint64> ids;
        while (s.step())
            ids.insert(sqlite3_column_int64(s.get(), 0));
        return ids;
    }

    void find(const QString& criteria, const Params& criteriaParams, long start, int dir) {
        cancelEdit();
        const auto ids = matchingRowids(criteria, criteriaParams);
        std::unique_ptr<Stmt> perRow;
        if (!ids) {
            // Rows without a row id: the criteria is tried on each row's values.
            QStringList columns;
            for (int i = 0; i < cols.size(); ++i)
                columns << QStringLiteral("?%1%2 AS %3")
                               .arg(i + 1)
                               .arg(cols[i].noCase ? " COLLATE NOCASE" : "")
                               .arg(quoteIdent(cols[i].name));
            perRow = std::make_unique<Stmt>(h(), "SELECT 1 FROM (SELECT " + columns.join(", ") + ") WHERE (" +
                                                     criteria + ")");
        }
        for (long i = start; i >= 0 && i < long(rows.size()); i += dir) {
            const Row& r = rows[size_t(i)];
            if (r.deleted)
                continue;
            bool hit = false;
            if (ids) {
                hit = ids->contains(r.rowid);
            } else {
                sqlite3_reset(perRow->get());
                for (int c = 0; c < cols.size(); ++c)
                    bindVariant(perRow->get(), c + 1, r.values[c]);
                for (int p = 0; p < criteriaParams.size(); ++p)
                    bindVariant(perRow->get(), int(cols.size()) + 1 + p, criteriaParams[p]);
                hit = perRow->step();
            }
            if (hit && refresh(int(i))) {
                pos = Pos::At;
                cur = int(i);
                noMatch = false;
                return;
            }
        }
        noMatch = true;
    }

    long currentIndexOr(long whenBefore, long whenAfter) const {
        if (pos == Pos::Before)
            return whenBefore;
        if (pos == Pos::After)
            return whenAfter;
        return cur;
    }
};

Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::~Recordset() = default;

int Recordset::Type() const {
    return d->type;
}
QString Recordset::Source() const {
    return d->source;
}

bool Recordset::IsBOF() const {
    d->h();
    return d->live == 0 || d->pos == Impl::Pos::Before;
}
bool Recordset::IsEOF() const {
    d->h();
    return d->live == 0 || d->pos == Impl::Pos::After;
}
long Recordset::RecordCount() const {
    d->h();
    return d->live;
}

long Recordset::AbsolutePosition() const {
    d->h();
    if (d->pos != Impl::Pos::At || d->rows[size_t(d->cur)].deleted)
        return -1;
    long n = 0;
    for (int i = 0; i < d->cur; ++i)
        if (!d->rows[size_t(i)].deleted)
            ++n;
    return n;
}

void Recordset::SetAbsolutePosition(long position) {
    d->h();
    if (position < 0 || position >= d->live)
        fail(3001, "Invalid argument.");
    long n = 0;
    for (size_t i = 0; i < d->rows.size(); ++i) {
        if (d->rows[i].deleted)
            continue;
        if (n++ == position) {
            d->arrive(long(i), 1);
            return;
        }
    }
}

void Recordset::MoveFirst() {
    d->h();
    if (d->live == 0)
        failNoCurrent();
    d->arrive(0, 1);
}

void Recordset::MoveLast() {
    d->h();
    if (d->live == 0)
        failNoCurrent();
    d->arrive(long(d->rows.size()) - 1, -1);
}

void Recordset::MoveNext() {
    d->h();
    if (d->live == 0 || d->pos == Impl::Pos::After)
        failNoCurrent();
    d->arrive(d->currentIndexOr(0, 0) + (d->pos == Impl::Pos::Before ? 0 : 1), 1);
}

void Recordset::MovePrevious() {
    d->h();
    if (d->live == 0 || d->pos == Impl::Pos::Before)
        failNoCurrent();
    if (d->type == dbOpenForwardOnly)
        fail(3219, "Invalid operation on a forward-only recordset.");
    d->arrive(d->pos == Impl::Pos::After ? long(d->rows.size()) - 1 : d->cur - 1, -1);
}

void Recordset::Move(long count) {
    d->h();
    if (count == 0) {
        d->requireCurrent();
        d->arrive(d->cur, 1);
        return;
    }
    if (d->live == 0)
        failNoCurrent();
    const int dir = count > 0 ? 1 : -1;
    long i = d->currentIndexOr(-1, long(d->rows.size()));
    long left = count > 0 ? count : -count;
    while (left > 0) {
        i += dir;
        if (i < 0 || i >= long(d->rows.size()))
            break;
        if (!d->rows[size_t(i)].deleted)
            --left;
    }
    d->arrive(i, dir);
}

QByteArray Recordset::Bookmark() const {
    d->requireCurrent();
    return QByteArray::number(d->generation) + ':' + QByteArray::number(d->cur);
}

void Recordset::SetBookmark(const QByteArray& bookmark) {
    d->h();
    const int colon = bookmark.indexOf(':');
    bool ok1 = false, ok2 = false;
    const int generation = bookmark.left(colon).toInt(&ok1);
    const long index = bookmark.mid(colon + 1).toLong(&ok2);
    if (colon < 0 || !ok1 || !ok2 || generation != d->generation || index < 0 || index >= long(d->rows.size()) ||
        d->rows[size_t(index)].deleted)
        fail(3159, "Not a valid bookmark.");
    d->cancelEdit();
    if (!d->refresh(int(index)))
        fail(3167, "Record is deleted.");
    d->pos = Impl::Pos::At;
    d->cur = int(index);
}

QByteArray Recordset::LastModified() const {
    d->h();
    if (d->lastModified < 0)
        fail(3159, "Not a valid bookmark.");
    return QByteArray::number(d->generation) + ':' + QByteArray::number(d->lastModified);
}

void Recordset::FindFirst(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, 0, 1);
}

void Recordset::FindNext(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, d->currentIndexOr(-1, long(d->rows.size())) + 1, 1);
}

void Recordset::FindPrevious(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, d->currentIndexOr(-1, long(d->rows.size())) - 1, -1);
}

void Recordset::FindLast(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, long(d->rows.size()) - 1, -1);
}

bool Recordset::NoMatch() const {
    return d->noMatch;
}

int Recordset::FieldCount() const {
    d->h();
    return int(d->cols.size());
}

Field Recordset::Fields(int index) {
    d->h();
    if (index < 0 || index >= d->cols.size())
        fail(vb::errItemNotFound, "Item not found in this collection.");
    return Field(this, index);
}

Field Recordset::Fields(const QString& name) {
    d->h();
    return Field(this, d->requireColumn(name));
}

bool Recordset::HasField(const QString& name) const {
    d->h();
    return d->columnIndex(name) >= 0;
}

QStringList Recordset::FieldNames() const {
    d->h();
    QStringList names;
    for (const auto& c : d->cols)
        names << c.name;
    return names;
}

Variant Recordset::operator[](const QString& name) const {
    return Get(name);
}

Variant Recordset::Get(const QString& name) const {
    d->h();
    const int i = d->requireColumn(name);
    if (d->editMode != 0)
        return d->buffer[i];
    d->requireCurrent();
    return d->rows[size_t(d->cur)].values[i];
}

void Recordset::Set(const QString& name, const Variant& value) {
    d->h();
    const int i = d->requireColumn(name);
    if (d->editMode == 0)
        fail(vb::errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    const ColumnInfo& c = d->cols[i];
    if (c.origin.isEmpty())
        fail(3164, "Field '" + c.name + "' cannot be updated.");
    d->buffer[i] = convertForColumn(value, c.type, c.size, c.name);
    d->changed[i] = true;
}

void Recordset::Edit() {
    d->h();
    d->requireUpdatable();
    d->requireCurrent();
    d->cancelEdit();
    if (!d->refresh(d->cur))
        fail(3167, "Record is deleted.");
    d->buffer = d->rows[size_t(d->cur)].values;
    d->changed = QVector<bool>(d->cols.size(), false);
    d->editMode = 1;
}

void Recordset::AddNew() {
    d->h();
    d->requireUpdatable();
    d->cancelEdit();
    for (int i = 0; i < d->cols.size(); ++i)
        d->buffer.append(Variant::null());
    d->changed = QVector<bool>(d->cols.size(), false);
    d->editMode = 2;
}

void Recordset::Update() {
    sqlite3* h = d->h();
    if (d->editMode == 0)
        fail(vb::errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    QStringList names;
    Params values;
    for (int i = 0; i < d->cols.size(); ++i)
        if (d->changed[i]) {
            names << quoteIdent(d->cols[i].origin);
            values << d->buffer[i];
        }
    if (d->editMode == 1) {
        Row& r = d->rows[size_t(d->cur)];
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names)
                sets << n + " = ?";
            Stmt s(h, "UPDATE " + quoteIdent(d->table) + " SET " + sets.join(", ") + " WHERE rowid = ?");
            s.bind(values);
            s.bind({Variant(static_cast<long long>(r.rowid))}, int(values.size()) + 1);
            s.step();
            if (sqlite3_changes(h) == 0)
                fail(3167, "Record is deleted.");
        }
        d->lastModified = d->cur;
        d->cancelEdit();
        d->refresh(d->cur);
        return;
    }
    QString sql = "INSERT INTO " + quoteIdent(d->table);
    if (names.isEmpty()) {
        sql += " DEFAULT VALUES";
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << "?";
        sql += " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    }
    Stmt s(h, sql);
    s.bind(values);
    s.step();
    Row r;
    r.rowid = sqlite3_last_insert_rowid(h);
    r.values = d->buffer;
    d->rows.push_back(std::move(r));
    ++d->live;
    d->lastModified = int(d->rows.size()) - 1;
    d->cancelEdit();
    d->refresh(d->lastModified);
}

void Recordset::CancelUpdate() {
    d->h();
    if (d->editMode == 0)
        fail(vb::errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    d->cancelEdit();
}

void Recordset::Delete() {
    sqlite3* h = d->h();
    d->requireUpdatable();
    d->requireCurrent();
    d->cancelEdit();
    Row& r = d->rows[size_t(d->cur)];
    Stmt s(h, "DELETE FROM " + quoteIdent(d->table) + " WHERE rowid = ?");
    s.bind({Variant(static_cast<long long>(r.rowid))});
    s.step();
    r.deleted = true;
    --d->live;
}

int Recordset::EditMode() const {
    return d->editMode;
}

void Recordset::Requery() {
    d->h();
    d->load();
}

void Recordset::Close() {
    d->refreshStmt.reset();
    d->open = false;
    d->rows.clear();
    d->cancelEdit();
    d->conn.reset();
}

bool Recordset::IsOpen() const {
    return d->open && d->conn && d->conn->h;
}

// ---------------------------------------------------------------------------
// Field

QString Field::Name() const {
    return m_rs->d->cols[m_index].name;
}

int Field::Type() const {
    const auto& c = m_rs->d->cols[m_index];
    if (c.type != 0)
        return c.type;
    switch (Value().varType()) {
    case vb::vbBoolean:
        return dbBoolean;
    case vb::vbInteger:
        return dbInteger;
    case vb::vbLong:
        return dbLong;
    case vb::vbSingle:
        return dbSingle;
    case vb::vbDouble:
        return dbDouble;
    case vb::vbCurrency:
        return dbCurrency;
    case vb::vbDate:
        return dbDate;
    case vb::vbString:
        return dbText;
    default:
        return 0;
    }
}

Variant Field::Value() const {
    const auto& d = m_rs->d;
    d->h();
    if (d->editMode != 0)
        return d->buffer[m_index];
    d->requireCurrent();
    return d->rows[size_t(d->cur)].values[m_index];
}
void Field::SetValue(const Variant& v) {
    m_rs->Set(Name(), v);
}

int Field::Size() const {
    const auto& c = m_rs->d->cols[m_index];
    if (c.type == dbText)
        return c.size > 0 ? c.size : 255;
    return fixedSize(c.type);
}

// ---------------------------------------------------------------------------
// Database

struct Database::Impl {
    ConnPtr conn;
    QList<std::weak_ptr<Recordset>> recordsets;
    int depth = 0;
    long affected = 0;

    sqlite3* h() const {
        if (!conn || !conn->h)
            failClosed();
        return conn->h;
    }
};

Database::Database(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

Database::~Database() {
    try {
        Close();
    } catch (...) {
        vb::NoteCaught();
    }
}

QString Database::Name() const {
    return d->conn ? d->conn->path : QString();
}

RecordsetPtr Database::OpenRecordset(const QString& source, int type, const Params& params) {
    auto impl = std::make_unique<Recordset::Impl>();
    impl->conn = d->conn;
    impl->h();
    impl->type = type;
    impl->source = source;
    impl->params = params;
    impl->prepareSource();
    impl->load();
    auto rs = std::make_shared<Recordset>(std::move(impl));
    QList<std::weak_ptr<Recordset>> kept;
    for (const auto& w : d->recordsets)
        if (auto p = w.lock(); p && p->IsOpen())
            kept.append(w);
    kept.append(rs);
    d->recordsets = kept;
    return rs;
}

long Database::Execute(const QString& sql, const Params& params) {
    sqlite3* h = d->h();
    Stmt s(h, sql);
    s.bind(params);
    while (s.step()) {
    }
    d->affected = sqlite3_changes(h);
    return d->affected;
}

long Database::RecordsAffected() const {
    return d->affected;
}

Variant Database::Scalar(const QString& sql, const Params& params) {
    Stmt s(d->h(), sql);
    s.bind(params);
    if (!s.step())
        return Variant::null();
    const char* decl = sqlite3_column_decltype(s.get(), 0);
    return readValue(s.get(), 0, decl ? TypeOfDeclaration(QString::fromUtf8(decl)) : 0);
}

QList<RecordsetPtr> Database::Recordsets() const {
    QList<RecordsetPtr> list;
    for (const auto& w : d->recordsets)
        if (auto p = w.lock(); p && p->IsOpen())
            list.append(p);
    return list;
}

bool Database::HasTable(const QString& name) const {
    Stmt s(d->h(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    s.bind({unquoteIdent(name)});
    return s.step();
}

TableDef Database::TableDefs(const QString& name) {
    Stmt s(d->h(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    s.bind({unquoteIdent(name)});
    if (!s.step())
        fail(vb::errItemNotFound, "Item not found in this collection. (" + name + ")");
    return TableDef(this, columnText(s.get(), 0));
}

QStringList Database::TableNames() const {
    Stmt s(d->h(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "ORDER BY name");
    QStringList names;
    while (s.step())
        names << columnText(s.get(), 0);
    return names;
}

namespace {
QString columnDefinition(const FieldDef& f) {
    QString def = quoteIdent(f.name) + ' ';
    if (f.autoNumber)
        return def + "INTEGER PRIMARY KEY AUTOINCREMENT";
    def += ColumnDeclaration(f.type, f.size);
    if (f.noCase && (f.type == dbText || f.type == dbMemo))
        def += " COLLATE NOCASE";
    if (!f.defaultValue.isEmpty() && !f.defaultValue.isNull())
        def += " DEFAULT " + sqlLiteral(convertForColumn(f.defaultValue, f.type, -1, f.name));
    return def;
}
} // namespace

void Database::CreateTable(const QString& name, const QList<FieldDef>& fields) {
    QStringList defs;
    for (const auto& f : fields)
        defs << columnDefinition(f);
    Execute("CREATE TABLE " + quoteIdent(name) + " (" + defs.join(", ") + ")");
}

void Database::BeginTrans() {
    sqlite3* h = d->h();
    if (d->depth == 0)
        execPlain(h, "BEGIN IMMEDIATE");
    else
        execPlain(h, QStringLiteral("SAVEPOINT qvtrans%1").arg(d->depth));
    ++d->depth;
}

void Database::CommitTrans() {
    sqlite3* h = d->h();
    if (d->depth == 0)
        fail(3034, "You tried to commit or rollback a transaction without first beginning a transaction.");
    if (d->depth == 1)
        execPlain(h, "COMMIT");
    else
        execPlain(h, QStringLiteral("RELEASE qvtrans%1").arg(d->depth - 1));
    --d->depth;
}

void Database::Rollback() {
    sqlite3* h = d->h();
    if (d->depth == 0)
        fail(3034, "You tried to commit or rollback a transaction without first beginning a transaction.");
    --d->depth;
    if (d->depth == 0) {
        execPlain(h, "ROLLBACK");
    } else {
        execPlain(h, QStringLiteral("ROLLBACK TO qvtrans%1").arg(d->depth));
        execPlain(h, QStringLiteral("RELEASE qvtrans%1").arg(d->depth));
    }
}

bool Database::InTransaction() const {
    return d->depth > 0;
}

void Database::Attach(const QString& path, const QString& alias, const QString& connect) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(alias).hasMatch() || alias.compare("main", Qt::CaseInsensitive) == 0 ||
        alias.compare("temp", Qt::CaseInsensitive) == 0)
        fail(3001, "Invalid argument: '" + alias + "' cannot name an attached data file.");
    // Opened alone first, so that a missing, damaged or wrongly keyed file gets its own error.
    openConnection(path, true, connect, LockMode::Shared);
    Stmt attach(d->h(), "ATTACH DATABASE ? AS " + alias + " KEY ?");
    attach.bind({QDir::toNativeSeparators(path), attachKey(d->h(), path, passwordOf(connect))});
    attach.step();
}

void Database::ExportTo(const QString& destination, const QString& connect) {
    if (d->depth > 0)
        fail(3001, "Invalid argument: a data file cannot be copied inside its own transaction.");
    exportInto(d->h(), destination, connect, true);
}

void Database::Detach(const QString& alias) {
    execPlain(d->h(), "DETACH DATABASE " + quoteIdent(alias));
}

void Database::Close() {
    if (!d->conn)
        return;
    for (const auto& w : d->recordsets)
        if (auto p = w.lock())
            p->Close();
    d->recordsets.clear();
    d->depth = 0;
    d->conn->close(); // an open transaction is rolled back
    d->conn.reset();
}

bool Database::IsOpen() const {
    return d->conn && d->conn->h;
}

// ---------------------------------------------------------------------------
// TableDef

QString TableDef::Name() const {
    return m_name;
}

QList<FieldDef> TableDef::Fields() const {
    Stmt s(m_db->d->h(), "PRAGMA table_info(" + quoteIdent(m_name) + ")");
    QList<FieldDef> list;
    while (s.step()) {
        FieldDef f;
        f.name = columnText(s.get(), 1);
        f.type = TypeOfDeclaration(columnText(s.get(), 2), &f.size);
        f.autoNumber = sqlite3_column_int(s.get(), 5) != 0 && f.type == dbLong;
        f.ordinalPosition = sqlite3_column_int(s.get(), 0);
        if (sqlite3_column_type(s.get(), 4) != SQLITE_NULL)
            f.defaultValue = Variant(columnText(s.get(), 4));
        list.append(f);
    }
    return list;
}

bool TableDef::HasField(const QString& name) const {
    for (const auto& f : Fields())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TableDef::AppendField(const FieldDef& field) {
    if (HasField(field.name))
        fail(3191, "Cannot define field '" + field.name + "' more than once.");
    FieldDef f = field;
    f.autoNumber = false; // a key cannot be added to a table that has rows
    m_db->Execute("ALTER TABLE " + quoteIdent(m_name) + " ADD COLUMN " + columnDefinition(f));
}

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
    impl->conn =
        openConnection(path, readOnly, connect, exclusive ? LockMode::Exclusive : LockMode::Shared, false, mode);
    auto db = std::make_shared<Database>(std::move(impl));
    m_databases.removeIf([](const std::weak_ptr<Database>& w) { return w.expired(); });
    m_databases.append(db);
    return db;
}

DatabasePtr OpenDatabaseCheckedBeforeWrites(Workspace& workspace, const QString& path, const QString& connect) {
    struct Mode {
        Mode() { checkBeforeFirstWrite() = true; }
        ~Mode() { checkBeforeFirstWrite() = false; }
    } mode;
    return workspace.OpenDatabase(path, false, false, connect, Workspace::PageCheck::All);
}

DatabasePtr Workspace::CreateDatabase(const QString& path, const QString& connect) {
    if (QFileInfo::exists(path))
        fail(3204, "Database '" + path + "' already exists.");
    auto impl = std::make_unique<Database::Impl>();
    impl->conn = openConnection(path, false, connect, LockMode::Shared, true);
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

void CompactDatabase(const QString& source, const QString& destination, const QString& connect) {
    auto conn = openConnection(source, false, connect, LockMode::Exclusive);
    exportInto(conn->h, destination, connect);
}

void CompactDatabaseFile(const QString& path, const QString& temporary, const QString& connect) {
    if (!QFileInfo(path).isFile())
        fail(vb::errDataFileNotFound, "Could not find file '" + path + "'.");
    // The file is held alone from the copy to the rename, so that no write of
    // another process falls between them.
    const FileKey key = acquireFileLock(path, true);
    struct Release {
        FileKey key;
        ~Release() { releaseFileLock(key); }
    } release{key};
    {
        // Every page of the file is checked beside the copy rather than before
        // it; the copy counts only when the check finds the file whole.
        auto conn = openConnection(path, false, connect, LockMode::None, false, PageCheckMode::FirstPageOnly, true);
        BackgroundPageCheck check(path, passwordOf(connect));
        try {
            exportInto(conn->h, temporary, connect, false, true);
        } catch (const VBError&) {
            // A copy that failed on a damaged page is told as the damage.
            if (!check.verdict().isEmpty())
                fail(vb::errNotADatabase, check.verdict());
            throw;
        }
        if (!check.known() || !check.verdict().isEmpty()) {
            QFile::remove(temporary);
            if (!check.known())
                fail(3218, "Could not update; currently locked.");
            fail(vb::errNotADatabase, check.verdict());
        }
    }
    if (compactHook())
        compactHook()();
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    if (::rename(from.constData(), to.constData()) != 0)
        fail(vb::errPathFileAccess, "Could not replace '" + path +
                                        "' by its compacted copy: " + QString::fromLocal8Bit(strerror(errno)) + ".");
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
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

QByteArray Pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds, int length) {
    QByteArray key(length, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), rounds,
                               length, reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return key;
}

QByteArray DeriveFileKey(const QByteArray& password, const QByteArray& salt) {
    if (salt.size() != kSaltSize)
        return {};
    return Pbkdf2HmacSha1(password, salt, kKdfRounds, kKeySize);
}

void SetCompactAfterCopyHookForTests(std::function<void()> hook) {
    compactHook() = std::move(hook);
}

} // namespace dao
