/*
 * Turns a user name into an inbox folder and counts the documents in it; a refused name yields an
 * empty folder and so a count of 0.
 */
#include "memos/maildomain.h"
#include "core/globals.h"
#include "documents/fileio.h"

#include <QDir>

namespace modProbDomainMail {

QString InboxFolder(const QString& userName) {
    if (userName.compare("Master", Qt::CaseInsensitive) == 0)
        return "My Inbox";
    if (userName.contains('/') || userName.contains('\\') || userName.contains(QChar(0)) || userName == "." ||
        userName == "..")
        return QString();
    return "Employee Documents/" + userName + " Inbox";
}

int16_t CountInboxDocuments(const QString& userName) {
    const QString folder = InboxFolder(userName);
    // Leaving here keeps EnsureDataFolder from being handed an empty path.
    if (folder.isEmpty())
        return 0;
    modFileIO::EnsureDataFolder(folder);
    const QDir dir(modMain::gstrDataPath + "/" + folder);
    int count = 0;
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!modFileIO::IsReservedDocumentName(file))
            ++count;
    // Capped to fit int16_t: 40000 files return 32767.
    return int16_t(qMin(count, 32767));
}

} // namespace modProbDomainMail
