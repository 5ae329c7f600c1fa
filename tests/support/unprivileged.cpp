/*
 * Forks a child that drops root if it has it, confirms that the access is denied, and only then
 * runs the body, whose result returns as the exit status. One entry point opens folder modes
 * beforehand; the other changes ownership before and after the run. The child has its own copy of
 * memory, so variables the body sets stay unchanged in the parent.
 */
#include "unprivileged.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kUnprivileged = 65534;

int RunChild(const QString& denied, int accessMode, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The group goes first: once the user is changed, the process may no longer change its
        // group.
        if (::getuid() == 0 && (::setgid(kUnprivileged) != 0 || ::setuid(kUnprivileged) != 0))
            ::_exit(110);
        if (::access(QFile::encodeName(denied).constData(), accessMode) == 0)
            ::_exit(kCannotTest);
        ::_exit(body());
    }
    int status = 0;
    // A child ended by a signal also gives -1. Only the low 8 bits of the body's code survive, so
    // 256 reads as 0.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool HandOver(const QString& folder, uid_t user, gid_t group) {
    bool ok = ::lchown(QFile::encodeName(folder).constData(), user, group) == 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The call stands before "&& ok" so that one failure does not stop the remaining entries.
    while (it.hasNext())
        ok = ::lchown(QFile::encodeName(it.next()).constData(), user, group) == 0 && ok;
    return ok;
}

} // namespace

int RunUnprivileged(const QString& dataFolder, const QString& deniedFolder, const std::function<int()>& body) {
    for (const QString& folder : {QFileInfo(dataFolder).absolutePath(), dataFolder})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    return RunChild(deniedFolder, W_OK, body);
}

int RunUnprivilegedOwning(const QStringList& folders, const QString& denied, int accessMode,
                          const std::function<int()>& body) {
    if (::getuid() != 0)
        return RunChild(denied, accessMode, body);
    for (const QString& folder : folders) {
        if (!HandOver(folder, kUnprivileged, kUnprivileged))
            return -1;
    }
    const int code = RunChild(denied, accessMode, body);
    for (const QString& folder : folders)
        HandOver(folder, ::getuid(), ::getgid());
    return code;
}
