#include "core/statefiles.h"
#include "core/appoptions.h"
#include "core/globals.h"
#include "documents/fileio.h"
#include <QFile>

namespace modUI {

namespace {

QString StatePath(const QString& fileName) {
    return modMain::gstrDataPath + "/" + fileName;
}

bool IsTimeSpanFile(const QString& fileName) {
    return fileName.compare(kTimeSpanStateFile, Qt::CaseInsensitive) == 0;
}

} // namespace

QString GetUserStateFileName(const QString& base) {
    if (modMain::gstrCurrentUser.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0)
        return base + ".tmp";
    if (modMain::gbEmulating)
        return base + "e.tmp";
    QString user = modMain::gstrCurrentUser;
    user.remove(QLatin1Char(' '));
    // The name becomes part of a file name: path separators would lead out of
    // the data folder.
    user.remove(QLatin1Char('/'));
    user.remove(QLatin1Char('\\'));
    user.remove(QChar(0));
    return user + base + ".tmp";
}

QStringList ReadStateFile(const QString& fileName) {
    try {
        const QString path = StatePath(fileName);
        const bool exists = modFileIO::FileExists(path);
        const bool recall = modMain::gAppOptions.IsTrue(QStringLiteral("RecallDialogState"));
        const bool timeSpan = IsTimeSpanFile(fileName);
        if (!exists || (!timeSpan && !recall))
            return {QString(), QStringLiteral("-1")};
        // An unreadable file reads as empty: nothing to apply.
        const QString text = modFileIO::ReadTextFile(path);
        if (text.isEmpty())
            return {};
        return text.split(timeSpan ? QLatin1Char('`') : QLatin1Char('|'));
    } catch (...) {
        return {QStringLiteral("-1"), QString()};
    }
}

void DeleteStateFile(const QString& fileName) {
    const QString path = StatePath(fileName);
    if (modFileIO::FileExists(path))
        QFile::remove(path);
}

QString MakeStateLine(const QStringList& values, QChar terminator) {
    QString line;
    for (QString value : values) {
        value.remove(terminator);
        line += value + terminator;
    }
    return line;
}

} // namespace modUI
