/*
 * Starts programs, opens documents through xdg-open, and looks for another running instance. The
 * starting and opening calls offer a ShellCall to an installed handler first, whose answer
 * replaces the system's; PreviousInstance does likewise with its own handler. ShellOpen returns
 * once xdg-open is launched, while ShellOpenResult blocks until it exits and translates its exit
 * code.
 */
#include "platform/shell.h"
#include "platform/system.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <unistd.h>

namespace vb {

namespace {
ShellHandler& shellHandler() {
    static ShellHandler handler;
    return handler;
}
PreviousInstanceHandler& previousInstanceHandler() {
    static PreviousInstanceHandler handler;
    return handler;
}

// A web address or another URL the desktop knows ("mailto:", "https://"), as
// opposed to a file path. One-letter schemes do not occur on Linux paths.
bool isAddress(const QString& text) {
    // Needs two or more characters before the colon, so "mailto:x" is an address and "a:b" a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}
} // namespace

qint64 StartProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
    const ShellCall call{ShellCall::Start, program, arguments, workingDirectory};
    // Comes before the check for an empty program, so a recorder sees such calls too.
    if (const ShellHandler& handler = shellHandler())
        return handler(call);
    if (program.isEmpty())
        return 0;
    qint64 pid = 0;
    // Success here means the program was launched; how it later fares is not reported.
    if (!QProcess::startDetached(program, arguments, workingDirectory, &pid))
        return 0;
    return pid;
}

StartProblem ProgramStartProblem(const QString& program) {
    const QFileInfo file(program);
    // A link whose target is gone also counts as not found, because exists() follows links.
    if (program.isEmpty() || !file.exists())
        return {53, QStringLiteral("File not found")};
    // A folder lands here even though its execute bit is usually set, hence the separate isFile
    // test.
    if (!file.isFile() || !file.isExecutable())
        return {70, QStringLiteral("Permission denied")};
    return {};
}

bool ShellOpen(const QString& pathOrAddress) {
    const ShellCall call{ShellCall::Open, pathOrAddress, {}, {}};
    if (const ShellHandler& handler = shellHandler())
        return handler(call) != 0;
    if (pathOrAddress.isEmpty())
        return false;
    QString target = pathOrAddress;
    if (!isAddress(pathOrAddress)) {
        // xdg-open reports a missing file only later, on its own; say so now.
        const QFileInfo file(pathOrAddress);
        if (!file.exists())
            return false;
        // Made absolute so that the path no longer depends on the working directory.
        target = file.absoluteFilePath();
    }
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

long ShellOpenResult(const QString& pathOrAddress) {
    constexpr long kSuccess = 42;
    const ShellCall call{ShellCall::Open, pathOrAddress, {}, {}};
    if (const ShellHandler& handler = shellHandler()) {
        const qint64 result = handler(call);
        // A recorder's plain 1 would read as a failure on this scale, where success lies above 32;
        // other answers pass through unchanged.
        return result == 1 ? kSuccess : long(result);
    }
    QString target = pathOrAddress;
    if (!isAddress(pathOrAddress)) {
        const QFileInfo file(pathOrAddress);
        // Tells a missing file from a missing folder: for "/tmp/none.txt" the folder /tmp exists,
        // giving 2, while a path inside a folder that does not exist gives 3.
        if (!file.exists())
            return file.dir().exists() ? 2 : 3;
        if (!file.isReadable())
            return 5;
        target = file.absoluteFilePath();
    }
    // xdg-open: 0 done, 2 file missing, 3 no program for it; the rest is unexplained.
    switch (QProcess::execute(QStringLiteral("xdg-open"), {target})) {
    case 0:
        return kSuccess;
    case 2:
        return 2;
    case 3:
    // QProcess::execute returns -2 when the process cannot be started, and -1 when it crashes,
    // which falls to the default below.
    case -2: // xdg-open itself is missing
        return 31;
    default:
        return 4; // a failure without an explanation
    }
}

ShellHandler SetShellHandler(ShellHandler handler) {
    return std::exchange(shellHandler(), std::move(handler));
}

namespace {
// Another process of this user that runs the main program of this program
// folder, or that holds the data file open.
bool otherProcessHoldsProgram() {
    // Canonical paths have their links resolved, as the targets under /proc do, so plain string
    // comparison works. A file that does not exist gives an empty string.
    const QString program = QFileInfo(ProgramFolder() + QStringLiteral("/Quorv")).canonicalFilePath();
    const QString dataFile = QFileInfo(DataFolder() + QStringLiteral("/Quorv.dat")).canonicalFilePath();
    const QString self = QString::number(::getpid());
    const uint uid = ::getuid();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        // Skips entries of /proc that are not processes, such as "sys", and this process, which
        // would otherwise find itself.
        if (!numeric || pid == self)
            continue;
        const QString dir = QStringLiteral("/proc/") + pid;
        if (QFileInfo(dir).ownerId() != uid)
            continue;
        // An exe link that cannot be read gives an empty target; the test for an empty program
        // keeps two empty strings from matching.
        if (!program.isEmpty() && QFile::symLinkTarget(dir + QStringLiteral("/exe")) == program)
            return true;
        // Without a data file there is nothing to look for among the descriptors, and an
        // unreadable link would equal the empty path.
        if (dataFile.isEmpty())
            continue;
        const QString fdDir = dir + QStringLiteral("/fd");
        const QStringList fds = QDir(fdDir).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : fds) {
            // Each entry in fd is a link to what the descriptor has open, so a match means the
            // process holds the data file at this moment.
            if (QFile::symLinkTarget(fdDir + '/' + fd) == dataFile)
                return true;
        }
    }
    return false;
}
} // namespace

bool PreviousInstance() {
    if (const PreviousInstanceHandler& handler = previousInstanceHandler())
        return handler();
    return otherProcessHoldsProgram();
}

PreviousInstanceHandler SetPreviousInstanceHandler(PreviousInstanceHandler handler) {
    return std::exchange(previousInstanceHandler(), std::move(handler));
}

} // namespace vb
