/*
 * Counts the files in a user's inbox folder, stores that count at log-off and reports growth since
 * then as new mail; it also builds memo pages and writes them into inbox folders.
 * CountInboxDocuments feeds both SaveMessageCount and NewMailCount, so the stored and current
 * figures follow the same counting rule. A memo runs from MemoRecipients and SenderName through
 * DeliverMemo, which picks the folder, finds a free name and writes the page. The current user and
 * the open database come from modMain's globals, and the database may be null.
 */
#include "model/memos/maildomain.h"

#include "core/datafile.h"
#include "core/datastore.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "core/documentnames.h"
#include "documents/html.h"
#include "model/employees/assistantrecords.h"
#include "platform/format.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace modProbDomainMail {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsMasterUser(const QString& userName) {
    return userName.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0;
}

QString DataPath(const QString& folder) {
    return modMain::gstrDataPath + QLatin1Char('/') + folder;
}

// The stored count of the current user; none for an assistant without a row.
std::optional<int> StoredMessageCount() {
    if (!modMain::gdbMain)
        return std::nullopt;
    // IFNULL turns an empty count into 0, so a null result can only mean that no row matched. The
    // two cases differ for NewMailCount: 0 makes every document new, no row announces nothing.
    const vb::Variant stored =
        IsMasterUser(modMain::gstrCurrentUser)
            ? modMain::gdbMain->Scalar(QStringLiteral("SELECT IFNULL([message_count], 0) FROM [Master] LIMIT 1"))
            : modMain::gdbMain->Scalar(
                  QStringLiteral("SELECT IFNULL([message_count], 0) FROM [Assistants] WHERE [name] = ? COLLATE NOCASE LIMIT 1"),
                  {vb::Variant(modMain::gstrCurrentUser)});
    if (stored.isNull())
        return std::nullopt; // no row
    return stored.toLong();
}

} // namespace

// A user name without a usable folder counts as 0. The folder is made before it is listed, so a
// first-time user gets an empty inbox.
int16_t CountInboxDocuments(const QString& userName) {
    const QString folder = modUserMail::InboxFolder(userName);
    if (folder.isEmpty())
        return 0;
    modFileIO::EnsureDataFolder(folder);
    const QDir dir(DataPath(folder));
    int count = 0;
    // Hidden and system files must be asked for by name, since QDir::Files alone leaves them out.
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!modFileIO::IsReservedDocumentName(file))
            ++count;
    // The count is held at the top of int16_t, so 40000 files give 32767 instead of wrapping to a
    // negative number.
    return int16_t(qMin(count, 32767));
}

namespace {
// The data file's upgrade that adds message_count stores each user's count.
[[maybe_unused]] const bool kInboxCounterSet = (modMain::SetInboxCounter(&CountInboxDocuments), true);
} // namespace

// Recounts the inbox, asks the database whether the stored figure differs, and updates only then.
// Without a database it does nothing.
void SaveMessageCount() {
    if (!modMain::gdbMain)
        return;
    const int16_t count = CountInboxDocuments(modMain::gstrCurrentUser);
    // Written only where it differs: most log-offs find the count as stored and
    // then make no write, which would wait for the whole-file check of the
    // log-in and commit to the disk while the user waits for the login window.
    const vb::Variant user(modMain::gstrCurrentUser);
    if (IsMasterUser(modMain::gstrCurrentUser)) {
        // IS NOT also treats a NULL count as different. With <> the comparison would yield NULL,
        // and a count never stored would stay unstored.
        if (modMain::gdbMain->Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM [Master] WHERE [message_count] IS NOT ?)"),
                                     {vb::Variant(count)})
                .toLong() != 0)
            modMain::gdbMain->Execute(QStringLiteral("UPDATE [Master] SET [message_count] = ?"), {vb::Variant(count)});
    } else if (modMain::gdbMain
                   ->Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM [Assistants] WHERE [name] = ? COLLATE NOCASE "
                                           "AND [message_count] IS NOT ?)"),
                            {user, vb::Variant(count)})
                   .toLong() != 0) {
        // The name is compared without case here as in the check above and in StoredMessageCount,
        // so all three reach the same row.
        modMain::gdbMain->Execute(
            QStringLiteral("UPDATE [Assistants] SET [message_count] = ? WHERE [name] = ? COLLATE NOCASE"),
            {vb::Variant(count), user});
    }
}

QString NewMailText(int newCount) {
    return QStringLiteral("New mail notification.\r\n\r\nYou have ") + QString::number(newCount) +
           QStringLiteral(" new ") + (newCount == 1 ? QStringLiteral("message") : QStringLiteral("messages")) +
           QStringLiteral(" in your Inbox.    \r\n\r\n");
}

// Compares two totals rather than individual files: 10 stored and 13 now gives 3, while 10 stored
// and 7 now gives 0.
int NewMailCount() {
    try {
        // The row is read first, so an assistant without one returns before the folder is made or
        // listed.
        const std::optional<int> stored = StoredMessageCount();
        if (!stored)
            return 0;
        const int count = CountInboxDocuments(modMain::gstrCurrentUser);
        return count > *stored ? count - *stored : 0;
    } catch (...) {
        modFileIO::LogCaught();
        return 0; // an unreadable row announces nothing
    }
}

void NotifyNewMail() {
    const int k = NewMailCount();
    if (k > 0)
        vb::MsgBox(NewMailText(k), vb::vbInformation | vb::vbOKOnly);
}

// An empty name has two meanings, which read tells apart: true with "" means there is no name to
// show, false means the query failed and was logged.
QString MasterName(bool* read) {
    if (read)
        *read = true;
    if (!modMain::gdbMain)
        return QString();
    try {
        return vb::TextOf(modMain::gdbMain->Scalar(QStringLiteral("SELECT [name] FROM [Master] LIMIT 1")));
    } catch (...) {
        modFileIO::LogCaught();
        if (read)
            *read = false;
        return QString();
    }
}

// No read flag is passed, so for the Master user a failed query also yields an empty sender.
QString SenderName() {
    return IsMasterUser(modMain::gstrCurrentUser) ? MasterName() : modMain::gstrCurrentUser;
}

// Both reads must succeed before anything is returned, so a caller never gets a partial To list.
// An empty list with read true means that there is nobody to write to.
QList<MemoRecipient> MemoRecipients(bool* read) {
    const bool master = IsMasterUser(modMain::gstrCurrentUser);
    QList<MemoRecipient> list;
    bool namesRead = true;
    const QStringList names = modProbDomainEmployees::AssistantNames(QStringLiteral("Active"), &namesRead);
    if (read)
        *read = namesRead;
    if (!namesRead)
        return list;
    // An assistant's own name is dropped whatever its case. The Master user keeps all the
    // assistants, because his own entry is the one added below.
    for (const QString& name : names)
        if (master || name.compare(modMain::gstrCurrentUser, Qt::CaseInsensitive) != 0)
            list << MemoRecipient{name, false};
    // The caller may pass no flag, so a local one decides whether to give up the list.
    bool masterRead = true;
    const QString masterName = MasterName(&masterRead);
    if (!masterRead) {
        if (read)
            *read = false;
        return {};
    }
    // With assistants A and B, the Master user sees A, B, Master's name, while assistant B sees
    // Master's name, A.
    if (!modValidation::IsBlank(masterName)) {
        if (master)
            list.append(MemoRecipient{masterName, true});
        else
            list.prepend(MemoRecipient{masterName, true});
    }
    return list;
}

// The flag decides, not the name: the friendly name of the Master row is free text, and its folder
// is found under the fixed user name "Master".
QString RecipientFolder(const MemoRecipient& recipient) {
    return recipient.master ? modUserMail::InboxFolder(QStringLiteral("Master")) : modUserMail::InboxFolder(recipient.name);
}

QString BuildMemoHtml(const Memo& memo) {
    using modHTML::EscapeHtml;
    using modHTML::TextToHtml;
    // Taken once, so the meta date and the "Sent" line cannot fall on different days. The "Date:"
    // row shows memoDate instead, which may be another day.
    const vb::Date now = vb::Now();
    // TrimWhiteSpace changes its argument in place, and memo is const, so it works on a copy.
    QString message = memo.message;
    modValidation::TrimWhiteSpace(message);
    const QString row = QStringLiteral("<tr><td>");
    const QString rowEnd = QStringLiteral("</td></tr>") + kCrLf;
    const QString blankRow = QStringLiteral("<tr><td>&nbsp;</td></tr>");
    return modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + kCrLf + modFileIO::GetHtmlMetaTags() +
           kCrLf +
           modFileIO::GetDocumentMetaTags(kMemoTypeCode, memo.sender, vb::FormatDate(now, QStringLiteral("Short Date"))) +
           kCrLf + QStringLiteral("<title>Internal Memorandum</title>") + kCrLf +
           modHTML::GetDocumentStyleSheet(QStringLiteral("memo")) + kCrLf + QStringLiteral("</head>") + kCrLf +
           QStringLiteral("<body class=memo>") + modHTML::GetDocumentHeaderHtml(QStringLiteral("Memos")) + kCrLf +
           QStringLiteral("<h1>MEMO</h1>") + kCrLf + QStringLiteral("<table class=memo cellspacing=0>") + kCrLf +
           row + QStringLiteral("<span class=lead>To:</span>&nbsp;&nbsp;") + EscapeHtml(memo.recipient.name) + rowEnd +
           row + QStringLiteral("<span class=lead>From:</span>&nbsp;&nbsp;") + EscapeHtml(memo.sender) + rowEnd + row +
           QStringLiteral("<span class=lead>Date:</span>&nbsp;&nbsp;") +
           vb::FormatDate(memo.memoDate, QStringLiteral("Long Date")) + rowEnd + blankRow + kCrLf + row +
           QStringLiteral("<span class=lead>Re:</span>&nbsp;&nbsp;") + TextToHtml(memo.subject) + rowEnd + blankRow +
           QStringLiteral("<tr><td align=center><div align=center class=\"divider\"></div></td></tr>") + blankRow +
           QStringLiteral("<tr><td><span class=lead>Message:</span></td></tr>") + kCrLf + blankRow +
           QStringLiteral("<tr><td class=message>") + TextToHtml(message) + rowEnd + QStringLiteral("</table>") + kCrLf +
           QStringLiteral("<p class=printdate>Sent ") + vb::FormatDate(now, QStringLiteral("m/d/yy h:Nn AMPM")) +
           modHTML::GetDocumentFooter() + QStringLiteral("</p>") + kCrLf + QStringLiteral("</body></html>");
}

QString MemoBaseName(const QString& sender, vb::Date memoDate) {
    // The "/" of a date would act as a folder separator in a path. Sender "Front Desk" and short
    // date 3/5/24 give "From Front Desk 3 5 24".
    return QStringLiteral("From ") + modValidation::StripFileNameChars(sender) + QLatin1Char(' ') +
           vb::FormatDate(memoDate, QStringLiteral("Short Date")).replace(QLatin1Char('/'), QLatin1Char(' '));
}

// The plain name is tried first whatever counter holds. If base.htm and base-1.htm exist and
// counter is 0, the result is base-2.htm and counter becomes 2. The name is not reserved, so the
// file must be written before the next search in that folder.
QString FreeMemoFileName(const QString& folder, const QString& baseName, int& counter) {
    QString name = baseName + QStringLiteral(".htm");
    while (QFileInfo::exists(DataPath(folder) + QLatin1Char('/') + name)) {
        ++counter;
        name = baseName + QLatin1Char('-') + QString::number(counter) + QStringLiteral(".htm");
    }
    return name;
}

// The recipient's file comes first, and no copy is attempted unless it was written. Each early
// return hands back the result as far as it got, so placed stays false until the write succeeds.
MemoDelivery DeliverMemo(const Memo& memo, bool saveCopy) {
    MemoDelivery result;
    const QString recipientFolder = RecipientFolder(memo.recipient);
    const QString senderFolder = modUserMail::InboxFolder(modMain::gstrCurrentUser);
    if (recipientFolder.isEmpty())
        return result;
    modFileIO::EnsureDataFolder(QStringLiteral("Employee Documents"));
    modFileIO::EnsureDataFolder(QStringLiteral("My Inbox"));
    const QString baseName = MemoBaseName(memo.sender, memo.memoDate);
    modFileIO::EnsureDataFolder(recipientFolder);
    // Checked on the disk, because EnsureDataFolder's outcome is not looked at here.
    if (!QFileInfo(DataPath(recipientFolder)).isDir())
        return result;
    int counter = 0;
    const QString path = DataPath(recipientFolder) + QLatin1Char('/') + FreeMemoFileName(recipientFolder, baseName, counter);
    if (!modFileIO::WriteTextFile(BuildMemoHtml(memo), path))
        return result;
    result.placed = true;
    result.placedPath = path;
    if (!saveCopy)
        return result;
    // Assumed failed until the copy is written, so every return below reports it correctly.
    result.copyFailed = true;
    if (senderFolder.isEmpty())
        return result;
    modFileIO::EnsureDataFolder(senderFolder);
    // The counter carries on from the recipient's file. For a memo to oneself in an empty inbox,
    // the first file is base.htm and the copy base-1.htm.
    const QString copyPath = DataPath(senderFolder) + QLatin1Char('/') + FreeMemoFileName(senderFolder, baseName, counter);
    if (modFileIO::WriteTextFile(BuildMemoHtml(memo), copyPath)) {
        result.copyFailed = false;
        result.copyPath = copyPath;
    }
    return result;
}

} // namespace modProbDomainMail
