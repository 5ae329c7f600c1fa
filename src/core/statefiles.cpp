/*
 * Names, reads, deletes and composes the small per-window state files in the data folder. Values
 * pass through two layers: JoinStateFields packs several fields into one value and MakeStateLine
 * packs values into a line; on the way back ReadStateFile splits the line and SplitStateFields
 * such a value. The file names and the reading depend on the shared data path, current user,
 * emulating flag and options of modMain, so these must be set first.
 */
#include "core/statefiles.h"
#include "core/appoptions.h"
#include "core/errorlog.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/textfiles.h"
#include <QFile>

namespace modUI {

namespace {

QString StatePath(const QString& fileName) {
    return modMain::gstrDataPath + "/" + fileName;
}

bool IsTimeSpanFile(const QString& fileName) {
    return fileName.compare(kTimeSpanStateFile, Qt::CaseInsensitive) == 0;
}

// Works in one pass over the source characters, so a percent sign written as part of a code is not
// encoded again: "50%|a" becomes "50%25%7Ca".
QString EncodeField(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        switch (c.unicode()) {
        case '%':
            out += QLatin1String("%25");
            break;
        case '\'':
            out += QLatin1String("%27");
            break;
        case '`':
            out += QLatin1String("%60");
            break;
        case '|':
            out += QLatin1String("%7C");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString DecodeField(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A code needs two characters after the percent sign; a cut-off or unknown one is copied
        // through unchanged. Stepping over the whole code keeps "%2527" at "%27" instead of
        // decoding it a second time to a quote.
        if (field[i] == QLatin1Char('%') && i + 2 < field.size()) {
            const QStringView code = QStringView(field).mid(i + 1, 2);
            const char* decoded = code.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0   ? "%"
                                  : code.compare(QLatin1String("27"), Qt::CaseInsensitive) == 0 ? "'"
                                  : code.compare(QLatin1String("60"), Qt::CaseInsensitive) == 0 ? "`"
                                  : code.compare(QLatin1String("7C"), Qt::CaseInsensitive) == 0 ? "|"
                                                                                                : nullptr;
            if (decoded) {
                out += QLatin1String(decoded);
                i += 2;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

} // namespace

QString GetUserStateFileName(const QString& base) {
    // Tested before the emulating flag, so the Master keeps the plain name even while that flag is
    // set.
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
        // Splitting an empty text would give a list with one empty piece, so the empty list is
        // returned explicitly.
        if (text.isEmpty())
            return {};
        return text.split(timeSpan ? QLatin1Char('`') : QLatin1Char('|'));
    } catch (...) {
        modFileIO::LogCaught();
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

QString JoinStateFields(const QStringList& fields) {
    QString value;
    for (const QString& field : fields)
        value += EncodeField(field) + QLatin1Char('\'');
    return value;
}

QStringList SplitStateFields(const QString& value) {
    QStringList fields = value.split(QLatin1Char('\''));
    // The split gives at least one piece even for an empty value, so there is a last one to
    // remove: "a'b'" splits into "a", "b" and "", leaving two fields.
    fields.removeLast();
    for (QString& field : fields)
        field = DecodeField(field);
    return fields;
}

} // namespace modUI
