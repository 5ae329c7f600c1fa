/*
 * Creates the assistants' folders from the names in the Assistants table and lists the document
 * folders for a window to choose from. Listing first creates what is missing, so a new assistant's
 * folder can show up at once.
 */
#include "core/datafile.h"
#include "core/validation.h"
#include "documents/docinternal.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"

#include <QDir>

namespace modFileIO {

void CreateAssistantFolders() {
    QStringList names;
    try {
        if (!modMain::gdbMain)
            return;
        dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT * FROM [Assistants] ORDER BY [name] ASC"), dao::dbOpenForwardOnly);
        while (!rs->IsEOF()) {
            names << rs->Get(QStringLiteral("name")).toDisplayString();
            rs->MoveNext();
        }
        rs->Close();
    } catch (...) {
        modFileIO::LogCaught();
        return; // an unreadable table creates nothing
    }
    // Reached only after the whole table was read, so a failure half way creates no folders for
    // the names already collected.
    CreateAssistantFolders(names);
}

QStringList DocumentFolderEntries(const QString& firstEntry) {
    if (!modValidation::IsBlank(firstEntry)) // a blank name would become a folder of blanks
        EnsureDataFolder(firstEntry);
    CreateAssistantFolders();
    QStringList entries = QDir(docstore_detail::DataPath(QStringLiteral("Employee Documents")))
                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(entries.begin(), entries.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Added after the sort, so that it stays at index 0 whatever its spelling.
    if (!modValidation::IsBlank(firstEntry))
        entries.prepend(firstEntry);
    return entries;
}

} // namespace modFileIO
