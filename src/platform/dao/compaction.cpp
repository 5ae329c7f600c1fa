// Copies of a data file (export, compaction) through an attached, keyed copy.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/daointernal.h"
#include "platform/progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace dao {

namespace detail {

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
void exportInto(sqlite3* h, const QString& destination, const QString& connect, bool snapshot,
                bool attachCreates) {
    if (QFileInfo::exists(destination))
        fail(3204, "Database '" + destination + "' already exists.");
    // Otherwise the copy is made keyed first: an attached file is not created
    // by a connection that may not create files.
    if (!attachCreates)
        openConnection(destination, connect, {.lock = LockMode::None, .create = true});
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
        openConnection(destination, connect, {.readOnly = true, .passing = true});
    } catch (...) {
        QFile::remove(destination);
        throw;
    }
    syncFile(destination);
}

} // namespace detail

void CompactDatabase(const QString& source, const QString& destination, const QString& connect) {
    auto conn = openConnection(source, connect, {.lock = LockMode::Exclusive, .passing = true});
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
        auto conn = openConnection(path, connect,
                                   {.lock = LockMode::None,
                                    .checkPages = PageCheckMode::FirstPageOnly,
                                    .attachesNewFiles = true,
                                    .passing = true});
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

void CopyDatabaseFile(const QString& source, const QString& destination, const QString& connect) {
    // Writable, so that a write cut off there is rolled back before the copy
    // rather than copied half-done; nothing is written through it.
    auto conn = openConnection(source, connect, {.checkPages = PageCheckMode::FirstPageOnly, .passing = true});
    execPlain(conn->h, "BEGIN");
    try {
        // The read takes the read lock, which no commit passes until the end.
        execPlain(conn->h, "SELECT count(*) FROM sqlite_master");
        vb::CopyFileStepping(source, destination);
    } catch (...) {
        sqlite3_exec(conn->h, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    execPlain(conn->h, "COMMIT");
}

void SetCompactAfterCopyHookForTests(std::function<void()> hook) {
    compactHook() = std::move(hook);
}

} // namespace dao
