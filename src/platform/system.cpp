/*
 * Answers questions about the account, locale, folders and kernel, asking the system afresh at
 * each call. For the data and program folders a non-empty environment variable comes first. Folder
 * results pass through one helper that strips trailing separators, so callers can append "/name"
 * directly.
 */
#include "platform/system.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vb {

namespace {
QString withoutTrailingSeparator(QString path) {
    // Stops at one character so that the root "/" stays a path instead of becoming empty.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}
} // namespace

QString DataFolder() {
    const QString fromEnvironment = qEnvironmentVariable("QUORV_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return withoutTrailingSeparator(QDir::cleanPath(fromEnvironment));
    // The generic location carries no application name, so the folder does not change with the
    // name a program gives itself.
    return withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
           QStringLiteral("/Quorvane");
}

QString ProgramFolder() {
    const QString fromEnvironment = qEnvironmentVariable("QUORV_PROGRAM_DIR");
    if (!fromEnvironment.isEmpty())
        return withoutTrailingSeparator(QDir::cleanPath(fromEnvironment));
    // applicationDirPath needs an application object; before one exists, the link /proc/self/exe
    // leads to the same folder.
    if (QCoreApplication::instance())
        return withoutTrailingSeparator(QCoreApplication::applicationDirPath());
    return withoutTrailingSeparator(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString RegisteredOwner() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, and a fixed size serves then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account also returns 0, but with found null, so both are tested. The strings in
    // the entry point into buffer, which must outlive their use.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The full name is the first comma-separated field of the comment.
        const QString fullName = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "").section(',', 0, 0);
        if (!fullName.trimmed().isEmpty())
            return fullName.trimmed();
        if (found->pw_name && *found->pw_name)
            return QString::fromLocal8Bit(found->pw_name);
    }
    return qEnvironmentVariable("USER");
}

QString UserLocaleName() {
    return QLocale::system().name();
}

QString UserDecimalSeparator() {
    return QLocale::system().decimalPoint();
}

QString TempFolder() {
    return withoutTrailingSeparator(QDir::tempPath());
}

QString OSVersion() {
    // "6.1.0-18-amd64" -> "6.1"
    const QStringList parts = QSysInfo::kernelVersion().split('.');
    // With no dot in the version, the text is returned whole.
    if (parts.size() < 2)
        return parts.value(0);
    QString minor;
    // Keeps the leading digits only: "1-rc2" gives "1", and a part that starts with a letter gives
    // "0".
    for (const QChar c : parts[1]) {
        if (!c.isDigit())
            break;
        minor += c;
    }
    return parts[0] + '.' + (minor.isEmpty() ? QStringLiteral("0") : minor);
}

} // namespace vb
