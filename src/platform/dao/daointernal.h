#pragma once
// What the files of the data layer share: the errors, the stored forms of
// values, connections and their statements, the file locks, the keys and the
// whole-file page check. Not for use outside src/platform/dao.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/changestamp.h"
#include "platform/dao/dao.h"
#include "platform/vberror.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <sqlite3.h>
#include <sys/types.h>

namespace dao {
namespace detail {

using vb::VBError;

// Errors (dao.cpp)
[[noreturn]] void fail(int number, const QString& description);
[[noreturn]] void failSql(sqlite3* h, int rc, const QString& what = QString());
[[noreturn]] void failNoCurrent();
[[noreturn]] void failClosed();
[[noreturn]] void failReadOnly();
QString quoteIdent(QString name);
QString unquoteIdent(QString name);

// Stored forms of VB values (dao.cpp)
void bindVariant(sqlite3_stmt* s, int index, const Variant& v);
QString columnText(sqlite3_stmt* s, int col);
// With `damaged`, also tells whether the stored value is not of the column's type.
Variant readValue(sqlite3_stmt* s, int col, int type, bool* damaged = nullptr);
Variant convertForColumn(const Variant& v, int type, int size, const QString& column);
QString sqlLiteral(const Variant& v);

// File locks (connection.cpp)
struct FileKey {
    dev_t dev;
    ino_t ino;
    bool operator<(const FileKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

FileKey acquireFileLock(const QString& path, bool exclusive);
void releaseFileLock(const FileKey& key);

// Connections (connection.cpp)
int compareNoCase(void*, int n1, const void* p1, int n2, const void* p2);
QByteArray passwordOf(const QString& connect);

// Keys (filekey.cpp)
int keyConnection(sqlite3* h, const QString& path, const QByteArray& password, QByteArray salt = {});
QString attachKey(sqlite3* h, const QString& path, const QByteArray& password);

// The whole-file page check (pagecheck.cpp)
int quickCheck(sqlite3* h, QString& verdict);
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

bool& checkBeforeFirstWrite();
std::map<sqlite3*, std::shared_ptr<BackgroundPageCheck>>& pageChecks();
int gateWrites(void* data, int action, const char*, const char*, const char* database, const char*);

// Connections and statements (connection.cpp)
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

void execPlain(sqlite3* h, const QString& sql);

enum class LockMode { Shared, Exclusive, None };

enum class PageCheckMode { All, FirstPageOnly, BeforeFirstWrite };

// How a connection opens its file; callers name only what differs, e.g.
// openConnection(path, connect, {.readOnly = true, .passing = true}).
struct OpenOptions {
    bool readOnly = false;
    // The process-wide lock the connection holds on its file.
    LockMode lock = LockMode::Shared;
    // The file is made new (keyed, empty).
    bool create = false;
    PageCheckMode checkPages = PageCheckMode::All;
    // The connection may create the files it attaches.
    bool attachesNewFiles = false;
    // The connection reads the file once and is closed (a check or a copy):
    // it gets a small page cache.
    bool passing = false;
};

// Opens a data file; every failure leaves the file as it was.
ConnPtr openConnection(const QString& path, const QString& connect, const OpenOptions& options = {});

// Copies and compaction (compaction.cpp)
std::function<void()>& compactHook();
// attachCreates: the connection was opened able to create the file it attaches.
void exportInto(sqlite3* h, const QString& destination, const QString& connect, bool snapshot = false,
                bool attachCreates = false);

} // namespace detail

// The files of the data layer use the shared pieces by their plain names.
using namespace detail;

struct Database::Impl {
    ConnPtr conn;
    QList<std::weak_ptr<Recordset>> recordsets;
    int depth = 0;
    // The locks of the attached files, by alias: held until the file is detached
    // (or the connection closed), so that no compaction replaces a file while
    // statements of this connection read and write it.
    std::map<QString, FileKey> attachedLocks;
    // What the scans for damaged values found (damaged.h), kept while the file
    // stays as it was when they looked: the stamp is the connection's count of
    // changed rows, the file's data version (commits by other connections) and
    // its schema version.
    struct DamageAnswers {
        ChangeStamp stamp;
        QHash<QString, QString> found; // by the scan's key: the first damaged column, "" for none
        // The two version questions, prepared once: the stamp is asked at every
        // look-up. Finalized before the connection closes (Close).
        StmtHandle dataVersionAsked, schemaVersionAsked;
    } damage;

    sqlite3* h() const {
        if (!conn || !conn->h)
            failClosed();
        return conn->h;
    }
};

} // namespace dao
