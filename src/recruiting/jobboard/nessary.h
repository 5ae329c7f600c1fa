#pragma once
// The import of listings from the Nessary job-board service into the
// recruitment contacts, without windows: the request addresses, one import run
// (connectivity request, import request, the reply split into pieces, each
// piece read strictly as data and stored in its own transaction) and the
// duplicate-name lookups. The dialog supplies the parameters, shows the status
// texts and owns the IsImportedContacts flag.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace dao {
class Database;
}

namespace modNessary {

inline const QString kScreenNameMode = QStringLiteral("Screen Name");
inline const QString kSearchResultsMode = QStringLiteral("Search Results");
// Each request may take this long before it counts as unanswered.
inline constexpr int kRequestTimeoutMs = 10000;
// The largest import reply read; a larger one is an invalid response.
inline constexpr qint64 kMaxReplyBytes = 1024 * 1024;

// ---- Request addresses (base: the service's address, with or without a final "/") ----

QString PingUrl(const QString& base);
QString ScreenNameUrl(const QString& base, const QString& screenName, const QString& kindLetter);
QString SearchResultsUrl(const QString& base, const QString& kindLetter, const QString& country,
                         const QString& state, const QString& searchKey, const QString& searchText);

// ---- Reply and pieces ----

// The pieces of a reply: the text between its first "<body>" and its first
// "</body>" (any case) cut at every "|", the text after the last "|" left out.
// None when a tag is missing or "</body>" comes first.
std::optional<QStringList> SplitReply(const QString& reply);

// The contact columns a piece may set, by their names in the table.
const QStringList& ContactColumns();

// A piece read as data: the columns it names (the table's spelling) and their
// values, unescaped.
struct ContactPiece {
    QStringList columns;
    QStringList values;
    QString value(const QString& column) const;
};
// Reads one piece: INSERT INTO Contacts (first_name, last_name, mi, ...)
// VALUES ("..", "..", .., ..) with blanks around it. The table name in any case
// ([Contacts] too); contact columns only, each once, first_name, last_name and
// mi first; one double-quoted value a column, escapes only \" \' \\; nothing
// but blanks after the closing parenthesis. None for anything else.
std::optional<ContactPiece> ParseContactPiece(const QString& piece);

// ---- Contacts by name (trimmed names, compared without case, bound) ----

bool IsContactDuplicate(dao::Database& db, QString& firstName, QString& lastName, QString& mi);
// Stores the piece in one transaction: with overwrite, the contacts of its
// trimmed name are deleted first. True when the row was stored; on failure
// nothing changed.
bool StoreContactPiece(dao::Database& db, const ContactPiece& piece, bool overwrite);

// ---- One import run ----

struct RunHooks {
    std::function<void(const QString&)> setStatus; // the status label of the dialog's mode
    std::function<void(bool)> setBusy;             // hourglass on or off
};

struct RunResult {
    bool confirmed = false; // the user said Yes and the pieces were worked through
    int stored = 0;
    int unreadable = 0;
};

// Fetches ping and the import address and works through the reply. The mode
// chooses the connection-failure message. Data goes to db.
RunResult RunImport(dao::Database& db, const QString& mode, const QString& base, const QString& importUrl,
                    const RunHooks& hooks, int timeoutMs = kRequestTimeoutMs);
// The reply part of a run (frmNessaryImport.ProcessImportReply).
RunResult ProcessImportReply(dao::Database& db, const QString& reply, const RunHooks& hooks);

// The texts of a run.
QString ConnectionFailedText(const QString& mode);
QString InvalidResponseText();
QString NotFoundText();
QString ConfirmImportText(int pages);
QString DuplicateContactText(const QString& firstName, const QString& lastName, const QString& mi);
QString ImportCompleteText(int stored, int unreadable);

} // namespace modNessary
