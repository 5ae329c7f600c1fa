/*
 * Builds paths below the data folder, creates the assistants' folders there, maps a folder list
 * entry back to its relative path and makes a text unique within a list.
 */
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "core/folders.h"
#include "core/validation.h"
#include "documents/docinternal.h"

namespace docstore_detail {

QString DataPath(const QString& relative) {
    return modMain::gstrDataPath + QLatin1Char('/') + relative;
}

} // namespace docstore_detail

namespace modFileIO {

namespace {

const QString kEmployeeDocuments = QStringLiteral("Employee Documents");

} // namespace

// ---- Folders ----

void CreateAssistantFolders(const QStringList& assistantNames) {
    // This branch returns before "My Inbox" is ensured.
    if (assistantNames.isEmpty()) {
        EnsureDataFolder(kEmployeeDocuments);
        return;
    }
    for (const QString& name : assistantNames) {
        if (!modValidation::IsValidFileName(name)) // no path characters: one folder level
            continue;
        EnsureDataFolder(kEmployeeDocuments + QLatin1Char('/') + name + QLatin1String(" Inbox"));
        EnsureDataFolder(kEmployeeDocuments + QLatin1String("/Private ") + name);
    }
    EnsureDataFolder(QStringLiteral("My Inbox"));
}

QString RelativeFolderOfEntry(const QString& entryText, int listIndex) {
    if (listIndex < 0)
        return QString();
    if (listIndex == 0)
        return entryText;
    return kEmployeeDocuments + QLatin1Char('/') + entryText;
}

QString GetUniqueListText(const QStringList& items, const QString& text) {
    QString base = text;
    const qsizetype dash = base.lastIndexOf(QLatin1Char('-'));
    // "Letter-12" becomes "Letter", while "Letter-123" keeps its ending. The two characters need
    // not be digits: "Smith-Jo" becomes "Smith".
    if (dash >= 0 && base.size() - dash - 1 <= 2)
        base.truncate(dash);
    QString candidate = base;
    // With "Letter" and "letter-1" in the list, "Letter-1" is cut to "Letter" and ends as
    // "Letter-2".
    for (qint64 n = 1; items.contains(candidate, Qt::CaseInsensitive); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

} // namespace modFileIO
