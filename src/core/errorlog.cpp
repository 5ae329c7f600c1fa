#include "core/errorlog.h"
#include "core/folders.h"
#include "core/textfiles.h"
#include "platform/caught.h"
#include "platform/vberror.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>

namespace modFileIO {

namespace {

// The remote-workstation pull keeps its copy of the other data file under this
// name from one pull to the next; it is no window state.
const QString kRemoteDataCopy = QStringLiteral("QuorvDat.tmp");

QString ErrorLogPath() {
    return modMain::gstrDataPath + QStringLiteral("/err.log");
}

bool DeleteTmpFiles(bool keepRemoteCopy) {
    const QDir dir(modMain::gstrDataPath);
    if (modMain::gstrDataPath.isEmpty() || !dir.exists())
        return true;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (GetFileExtension(file.fileName()) != QLatin1String("TMP"))
            continue;
        if (keepRemoteCopy && file.fileName().compare(kRemoteDataCopy, Qt::CaseInsensitive) == 0)
            continue;
        if (!QFile::remove(file.absoluteFilePath()))
            return false; // later files stay
    }
    return true;
}

} // namespace

namespace {

void WriteCaught(const std::source_location& where, const QString& cause) {
    QString file = QString::fromUtf8(where.file_name());
    const qsizetype src = file.lastIndexOf(QStringLiteral("/src/"));
    if (src >= 0)
        file = file.mid(src + 5);
    QString line = QStringLiteral("Caught at %1:%2 (%3): %4")
                       .arg(file)
                       .arg(where.line())
                       .arg(QString::fromUtf8(where.function_name()), cause);
    if (modMain::gstrDataPath.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
        return;
    }
    line += QStringLiteral("\r\n");
    AppendTextFile(line, ErrorLogPath());
}

// What the data layer gets over (a destructor's failed close or rollback) is
// written here too, from the program's start.
[[maybe_unused]] const bool kCaughtSinkInstalled = (vb::SetCaughtSink(&WriteCaught), true);

} // namespace

void LogCaught(const std::exception& e, std::source_location where) {
    WriteCaught(where, vb::CauseOf(e));
}

void LogCaught(std::source_location where) {
    // Called inside a catch of anything: the exception in flight still names its cause.
    WriteCaught(where, vb::CauseInFlight());
}

void LogError(const QString& message) {
    QString line = message + QStringLiteral("\r\n");
    AppendTextFile(line, ErrorLogPath());
    DeleteStateFiles();
}

bool DeleteTempFiles() {
    return DeleteTmpFiles(false);
}

bool DeleteStateFiles() {
    return DeleteTmpFiles(true);
}

} // namespace modFileIO
