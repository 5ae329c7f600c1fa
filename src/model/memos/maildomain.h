#pragma once
// Memos between the users of the program: the users' inbox folders, the count
// of documents in them behind the new-mail notice, and the memo documents
// themselves (their text, file names and delivery). Window-free: the Memo
// Editor (memos/frmwritememo.h) gathers the inputs and shows the answers.
#include "platform/vbdate.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace modProbDomainMail {

// ---- Inbox folders and the new-mail count ----

// Makes sure the user's inbox folder exists and returns the number of files
// directly in it, fixed document names not counted (0 when unreadable).
int16_t CountInboxDocuments(const QString& userName);

// Stores the current user's count in `message_count` of the Master row or of
// the user's `Assistants` row (nothing for an assistant without a row). A
// failed write is thrown to the caller, the log-off.
void SaveMessageCount();

// The notice for k new documents ("New mail notification." ...).
QString NewMailText(int newCount);
// The number of documents that arrived since the last log-off: the current
// count less the stored one; 0 when the count did not grow or the assistant
// has no row. The stored value is left as it is.
int NewMailCount();
// Shows the new-mail notice when NewMailCount is above 0.
void NotifyNewMail();

// ---- Memo documents ----

inline const QString kMemoTypeCode = QStringLiteral("mt");
// Also read as a memo by the inbox lists; nothing writes it.
inline const QString kMemoFileTypeCode = QStringLiteral("mf");
inline const QString kPreviewFileName = QStringLiteral("Memo.htm");

// One name of the To list and whose inbox it stands for: the Master row's or
// an assistant's, whatever the names look like.
struct MemoRecipient {
    QString name;
    bool master = false;
};

// The Master row's friendly name ("" when there is none).
QString MasterName(bool* read = nullptr);
// The sender of a memo written by the current user: the Master's friendly
// name for the Master user, else the user's own name.
QString SenderName();
// The To list for the current user: the active assistants in name order
// (without the user's own name for an assistant), and the Master's name when
// not blank, last for the Master user and first for an assistant. When the
// assistants or the Master's name could not be read, read is set false and the
// list is empty.
QList<MemoRecipient> MemoRecipients(bool* read = nullptr);
// The inbox folder of a recipient: the Master's for the Master row, else the
// assistant's (empty for a name that cannot be a folder).
QString RecipientFolder(const MemoRecipient& recipient);

struct Memo {
    MemoRecipient recipient;
    QString sender;
    vb::Date memoDate;
    QString subject;
    QString message;
};

// The whole memo page, everything typed escaped; the meta block carries the
// sender and today, the "Sent" line the current time.
QString BuildMemoHtml(const Memo& memo);

// "From " + the sender without file-name marks + " " + the memo's short date
// with every "/" a blank.
QString MemoBaseName(const QString& sender, vb::Date memoDate);
// The first free file name base + ("" or "-i") + ".htm" in the folder under
// the data folder, trying i from `counter` on; counter is left at the number
// used (unchanged when base + ".htm" itself is free).
QString FreeMemoFileName(const QString& folder, const QString& baseName, int& counter);

struct MemoDelivery {
    bool placed = false;      // the recipient's file was written
    bool copyFailed = false;  // a copy was asked for and could not be written
    QString placedPath;       // full paths of what was written
    QString copyPath;
};
// Writes the memo into the recipient's inbox and, when asked, a copy into the
// current user's own inbox, its number continuing from the recipient's.
// Nothing is written for a recipient whose folder cannot be made or named.
MemoDelivery DeliverMemo(const Memo& memo, bool saveCopy);

} // namespace modProbDomainMail
