/*
 * Fetches contact records from a web service and stores them as rows of Contacts. RunImport checks
 * the connection, downloads the reply and hands its body to ProcessImportReply, which cuts it into
 * pieces, asks once whether to go on, and then parses, looks up and stores piece by piece. The
 * pieces arrive as SQL INSERT text, but that text is not executed: ParseContactPiece reads columns
 * and values out of it, and StoreContactPiece builds its own statement with bound values. The
 * duplicate lookup and the overwriting delete share one name criterion, so what is deleted is what
 * the user was asked about.
 */
#include "recruiting/jobboard/nessary.h"

#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "platform/dao/dao.h"
#include "platform/http.h"
#include "platform/msgbox.h"
#include "platform/vberror.h"

#include <QRegularExpression>

namespace modNessary {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString Enc(QString text) {
    return modHTML::UrlEncode(text);
}

// Strips every trailing slash before adding one, so "base", "base/" and "base//" all give
// "base/cgi-bin/ping.pl" for the ping path.
QString Join(const QString& base, const QString& path) {
    QString head = base;
    while (head.endsWith(QLatin1Char('/')))
        head.chop(1);
    return head + QLatin1Char('/') + path;
}

// The hook may be left unset; the run then goes on without status texts.
void Status(const RunHooks& hooks, const QString& text) {
    if (hooks.setStatus)
        hooks.setStatus(text);
}

// The run switches busy off before each message box and on again only if work follows the answer.
void Busy(const RunHooks& hooks, bool on) {
    if (hooks.setBusy)
        hooks.setBusy(on);
}

// The trimmed name of a piece.
struct Name {
    QString first, last, mi;
};
// Works on trimmed copies for lookup, question and delete. The piece keeps its values as received,
// and those are what gets inserted.
Name NameOf(const ContactPiece& piece) {
    Name n{piece.value("first_name"), piece.value("last_name"), piece.value("mi")};
    modValidation::TrimWhiteSpace(n.first);
    modValidation::TrimWhiteSpace(n.last);
    modValidation::TrimWhiteSpace(n.mi);
    return n;
}

// Stored names may carry blanks or be Null; compare them trimmed, without case.
const QString kNameCriteria = QStringLiteral(
    "trim(ifnull([first_name], '')) = ? COLLATE NOCASE AND trim(ifnull([last_name], '')) = ? COLLATE NOCASE "
    "AND trim(ifnull([mi], '')) = ? COLLATE NOCASE");

// Returns text.size() when only blanks remain, so a caller must check the bound before reading the
// character at the result.
qsizetype SkipBlanks(const QString& text, qsizetype i) {
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}
} // namespace

// ---- Request addresses ----

QString PingUrl(const QString& base) {
    return Join(base, QStringLiteral("cgi-bin/ping.pl"));
}

// Only screenName is encoded; kindLetter goes in as given and must already be fit for a query
// string.
QString ScreenNameUrl(const QString& base, const QString& screenName, const QString& kindLetter) {
    return Join(base, QStringLiteral("cgi-bin/import_into_quorvane.pl?ScreenName=")) + Enc(screenName) +
           QStringLiteral("&database=") + kindLetter;
}

// searchKey becomes the name of the last parameter and searchText its value: "City" and "Rome" end
// the address with "&City=Rome".
QString SearchResultsUrl(const QString& base, const QString& kindLetter, const QString& country, const QString& state,
                         const QString& searchKey, const QString& searchText) {
    return Join(base, QStringLiteral("cgi-bin/import_into_quorvane.pl?database=")) + kindLetter +
           QStringLiteral("&Country=") + Enc(country) + QStringLiteral("&State=") + Enc(state) + QLatin1Char('&') +
           Enc(searchKey) + QLatin1Char('=') + Enc(searchText);
}

// ---- Reply and pieces ----

std::optional<QStringList> SplitReply(const QString& reply) {
    // No result means the body tags are missing or out of order; an empty list means a well-formed
    // reply without pieces. The caller shows a different message for each. "<body>A|B|</body>" has
    // open 0 and close 10, so the 4 characters "A|B|" are taken and give the pieces A and B.
    const qsizetype open = reply.indexOf(QLatin1String("<body>"), 0, Qt::CaseInsensitive);
    const qsizetype close = reply.indexOf(QLatin1String("</body>"), 0, Qt::CaseInsensitive);
    // 6 is the length of "<body>". The last test keeps the length passed to mid from going
    // negative, which mid could take as "up to the end".
    if (open < 0 || close < 0 || close < open + 6)
        return std::nullopt;
    const QString body = reply.mid(open + 6, close - open - 6);
    // split returns at least one element even for an empty body, so removeLast always has
    // something to remove. A body without "|" therefore ends as an empty list.
    QStringList pieces = body.split(QLatin1Char('|'));
    pieces.removeLast(); // the text after the last "|" is no piece
    return pieces;
}

// This list decides which columns a reply may fill, and its spellings go into the SQL of
// StoreContactPiece. A name added here must exist in Contacts.
const QStringList& ContactColumns() {
    static const QStringList columns = {"title",         "first_name",    "mi",           "last_name",
                                        "address1",      "address2",      "city",         "state",
                                        "zip",           "country",       "email",        "day_phone_a",
                                        "day_phone_b",   "day_phone_c",   "night_phone_a", "night_phone_b",
                                        "night_phone_c", "notes"};
    return columns;
}

// columns and values run in parallel, so the index of the name is the index of its value. A column
// the piece lacks gives a null string, the same to callers as an empty one.
QString ContactPiece::value(const QString& column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return values.value(i);
    return QString();
}

// Accepts one INSERT of a fixed shape and refuses the whole piece on any departure from it; there
// is no partial result. INSERT INTO Contacts (first_name, last_name, mi) VALUES ("A", "O\'B", "")
// gives the values A, O'B and an empty text.
std::optional<ContactPiece> ParseContactPiece(const QString& piece) {
    // The match ends just behind the opening bracket of VALUES, which is where the value scan
    // below starts.
    static const QRegularExpression head(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+(?:Contacts|\\[Contacts\\])\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(piece);
    if (!match.hasMatch())
        return std::nullopt;

    ContactPiece parsed;
    for (QString name : match.captured(1).split(QLatin1Char(','))) {
        name = name.trimmed();
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        qsizetype known = -1;
        for (qsizetype k = 0; k < ContactColumns().size() && known < 0; ++k)
            if (ContactColumns().at(k).compare(name, Qt::CaseInsensitive) == 0)
                known = k;
        // Only the contact columns, never ID, each once.
        if (known < 0)
            return std::nullopt;
        // Takes the list's own spelling, so "FIRST_NAME" becomes "first_name". The case-sensitive
        // duplicate and order checks below rely on this.
        const QString column = ContactColumns().at(known);
        if (parsed.columns.contains(column))
            return std::nullopt;
        parsed.columns << column;
    }
    // The three name columns must come first and in this order, so NameOf finds all of them in a
    // parsed piece. The size is tested first because at() needs a valid index.
    if (parsed.columns.size() < 3 || parsed.columns.at(0) != "first_name" || parsed.columns.at(1) != "last_name" ||
        parsed.columns.at(2) != "mi")
        return std::nullopt;

    // The values: one double-quoted text a column, separated by commas.
    qsizetype i = match.capturedEnd(0);
    // Each pass reads one value and what follows it: a comma asks for another value, a closing
    // bracket ends the list. A comma directly before the bracket is refused, since the next pass
    // finds no quote.
    while (true) {
        i = SkipBlanks(piece, i);
        if (i >= piece.size() || piece.at(i) != QLatin1Char('"'))
            return std::nullopt;
        ++i;
        QString value;
        bool closed = false;
        while (i < piece.size()) {
            const QChar c = piece.at(i);
            // A bare quote always ends the value. Doubling is no escape: "a""b" ends after a, and
            // the next quote is neither comma nor bracket, so the piece is refused.
            if (c == QLatin1Char('"')) {
                closed = true;
                ++i;
                break;
            }
            if (c == QLatin1Char('\\')) {
                if (i + 1 >= piece.size())
                    return std::nullopt;
                const QChar next = piece.at(i + 1);
                if (next != QLatin1Char('"') && next != QLatin1Char('\'') && next != QLatin1Char('\\'))
                    return std::nullopt;
                value += next;
                i += 2;
                continue;
            }
            value += c;
            ++i;
        }
        if (!closed)
            return std::nullopt;
        parsed.values << value;
        i = SkipBlanks(piece, i);
        if (i >= piece.size())
            return std::nullopt;
        if (piece.at(i) == QLatin1Char(',')) {
            ++i;
            continue;
        }
        if (piece.at(i) != QLatin1Char(')'))
            return std::nullopt;
        ++i;
        break;
    }
    // Keeps the two lists equally long, which the pairing by index in value() and
    // StoreContactPiece depends on.
    if (parsed.values.size() != parsed.columns.size())
        return std::nullopt;
    // Only blanks may follow the closing bracket; a semicolon or a second statement refuses the
    // piece.
    if (SkipBlanks(piece, i) != piece.size())
        return std::nullopt;
    return parsed;
}

// ---- Contacts by name ----

bool IsContactDuplicate(dao::Database& db, QString& firstName, QString& lastName, QString& mi) {
    // Trims the caller's own strings in place. This is needed because kNameCriteria trims only the
    // stored side of the comparison. An exception from the query passes to the caller.
    modValidation::TrimWhiteSpace(firstName);
    modValidation::TrimWhiteSpace(lastName);
    modValidation::TrimWhiteSpace(mi);
    const vb::Variant found =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM [Contacts] WHERE ") + kNameCriteria, {firstName, lastName, mi});
    return found.toLong() > 0;
}

// Delete and insert share one transaction, so the old contact and its replacement are committed
// together. Any failure is logged or simply reported as false, not thrown on as a database error.
bool StoreContactPiece(dao::Database& db, const ContactPiece& piece, bool overwrite) {
    try {
        dao::Transaction transaction(db);
        if (overwrite) {
            const Name n = NameOf(piece);
            // Removes every row with this name, not just one. Columns the piece does not bring are
            // not carried over from the deleted rows.
            db.Execute(QStringLiteral("DELETE FROM [Contacts] WHERE ") + kNameCriteria, {n.first, n.last, n.mi});
        }
        // The three lists grow in step, so each mark meets the value of its column: three columns
        // give "?, ?, ?" and three values.
        QStringList columns, marks;
        dao::Params values;
        for (int i = 0; i < piece.columns.size(); ++i) {
            // The names come from ContactColumns, never from the reply.
            columns << "[" + piece.columns.at(i) + "]";
            marks << "?";
            values << vb::Variant(piece.values.at(i));
        }
        const long added = db.Execute(QStringLiteral("INSERT INTO [Contacts] (") + columns.join(", ") +
                                          QStringLiteral(") VALUES (") + marks.join(", ") + ")",
                                      values);
        // Leaves before Commit unless exactly one row was added.
        if (added != 1)
            return false;
        transaction.Commit();
        return true;
    } catch (const vb::VBError& e) {
        modFileIO::LogError("Error in modNessary StoreContactPiece. Error.number: " + QString::number(e.number()) +
                            ". " + e.description());
        return false;
    } catch (const std::exception& e) {
        modFileIO::LogError("Error in modNessary StoreContactPiece. " + QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// ---- Texts ----

QString ConnectionFailedText(const QString& mode) {
    // Serves both a failed ping and a missing reply. Any mode other than kScreenNameMode gets the
    // wording for search results.
    const bool screenName = mode.compare(kScreenNameMode, Qt::CaseInsensitive) == 0;
    return modValidation::MessageLines(
        {screenName ? "Import Nessary Page failed." : "Import Nessary Pages failed.", "",
         "The program was unable to establish a connection   ",
         screenName ? "to download the Nessary Page." : "to download the search results.", "",
         "Check your Internet connection and   ", "try again.", ""});
}

QString InvalidResponseText() {
    return modValidation::MessageLines({"Request failed.", "", "The request returned an invalid response.",
                                        "The service may be temporarily unavailable.   ", "Try again later.", ""});
}

QString NotFoundText() {
    return modValidation::MessageLines({"Nessary Page not found.", "",
                                        "Your request did not return any results. Check your   ",
                                        "spelling and try again or visit Nessary", "for more search options.", ""});
}

QString ConfirmImportText(int pages) {
    if (pages == 1)
        return modValidation::MessageLines({"Confirm import Nessary Page.", "",
                                            "Continue to import the Nessary Page into   ", "the contacts database?", ""});
    return modValidation::MessageLines({"Confirm import Nessary Pages.", "",
                                        "Continue to import " + QString::number(pages) + " Nessary Pages into the   ",
                                        "contacts database?    ", ""});
}

QString DuplicateContactText(const QString& firstName, const QString& lastName, const QString& mi) {
    return modValidation::MessageLines({"Duplicate contact name found.", "",
                                        "The following contact is already in the contacts   ", "database: ", "",
                                        "First name: \t" + firstName, "Last name: \t" + lastName,
                                        "Middle initial: \t" + mi, "", "Continue to overwrite the contact?   ", ""});
}

namespace {
// Starts with a blank so that it can follow a number directly; 0 takes the plural.
QString StoredPhrase(int count) {
    return count == 1 ? QStringLiteral(" Nessary Page was") : QStringLiteral(" Nessary Pages were");
}
} // namespace

// With 2 stored and 1 unreadable the text says that 2 pages were imported and 1 was skipped; with
// 0 unreadable the second sentence is left out.
QString ImportCompleteText(int stored, int unreadable) {
    QString text = QStringLiteral("Import complete.") + kCrLf + kCrLf + QString::number(stored) + StoredPhrase(stored) +
                   QStringLiteral(" imported.   ") + kCrLf;
    if (unreadable == 1)
        text += QStringLiteral("1 Nessary Page could not be read and was skipped.") + kCrLf;
    else if (unreadable > 1)
        text += QString::number(unreadable) + QStringLiteral(" Nessary Pages could not be read and were skipped.") + kCrLf;
    return text + kCrLf;
}

// ---- The run ----

RunResult ProcessImportReply(dao::Database& db, const QString& reply, const RunHooks& hooks) {
    // Expects busy to be on when called from RunImport, and switches it off on every path before a
    // message appears. The early returns hand back the result with confirmed not set here.
    RunResult result;
    const std::optional<QStringList> pieces = SplitReply(reply);
    if (!pieces) {
        Status(hooks, "Status: Invalid response to data request...");
        Busy(hooks, false);
        vb::MsgBox(InvalidResponseText(), vb::vbExclamation);
        return result;
    }
    // Counts pieces before they are parsed, so the number in the confirmation can be higher than
    // the number stored in the end.
    const int n = int(pieces->size());
    if (n == 0) {
        Status(hooks, "Status: Request returned 0 results...");
        Busy(hooks, false);
        vb::MsgBox(NotFoundText(), vb::vbExclamation);
        return result;
    }
    Status(hooks, n == 1 ? QStringLiteral("Status: Request returned 1 Nessary Page...")
                         : "Status: Request returned " + QString::number(n) + " Nessary Pages...");
    Busy(hooks, false);
    if (vb::MsgBox(ConfirmImportText(n), vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return result;

    Busy(hooks, true);
    // Each piece stands alone: one that fails does not stop the rest or undo those already stored.
    // Of 3 pieces, one stored, one unparsable and one declined give stored 1 and unreadable 1; the
    // declined one is counted nowhere.
    for (const QString& text : *pieces) {
        const std::optional<ContactPiece> piece = ParseContactPiece(text);
        if (!piece) {
            ++result.unreadable;
            continue;
        }
        // Inside the loop n is the contact's name and hides the piece count n above.
        Name n = NameOf(*piece);
        bool overwrite = false;
        bool duplicate = false;
        try {
            // Earlier pieces are already committed at this point, so a second piece with the same
            // name in one reply also leads to the overwrite question.
            duplicate = IsContactDuplicate(db, n.first, n.last, n.mi);
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            // A lookup that failed cannot tell: store the piece beside any namesake.
        }
        if (duplicate) {
            Busy(hooks, false);
            const int answer = vb::MsgBox(DuplicateContactText(n.first, n.last, n.mi), vb::vbQuestion | vb::vbYesNo);
            Busy(hooks, true);
            if (answer != vb::vbYes)
                continue;
            overwrite = true;
        }
        // A piece that was parsed but could not be stored is counted as unreadable too.
        if (StoreContactPiece(db, *piece, overwrite))
            ++result.stored;
        else
            ++result.unreadable;
    }
    // Set once the loop is through, even if every piece was declined or failed.
    result.confirmed = true;
    Status(hooks, "Status: " + QString::number(result.stored) + " " + StoredPhrase(result.stored) + " imported.");
    Busy(hooks, false);
    vb::MsgBox(ImportCompleteText(result.stored, result.unreadable), vb::vbInformation);
    return result;
}

// Pings first, so a dead connection is reported before the real request is made. timeoutMs and the
// size limit apply to each of the two requests separately.
RunResult RunImport(dao::Database& db, const QString& mode, const QString& base, const QString& importUrl,
                    const RunHooks& hooks, int timeoutMs) {
    Busy(hooks, true);
    Status(hooks, "Status: Opening connection...");
    const vb::HttpResult ping = vb::HttpGet(PingUrl(base), timeoutMs, kMaxReplyBytes);
    // A blank ping body counts as no connection even when the request itself succeeded.
    if (!ping.ok || modValidation::IsBlank(ping.body)) {
        Status(hooks, "Internet connection failed.");
        Busy(hooks, false);
        vb::MsgBox(ConnectionFailedText(mode), vb::vbExclamation);
        return {};
    }
    Status(hooks, "Status: Receiving data... Please wait...");
    const vb::HttpResult reply = vb::HttpGet(importUrl, timeoutMs, kMaxReplyBytes);
    // Tested before ok, so an oversized reply is reported as an invalid response and not as a
    // failed connection.
    if (reply.tooLarge) {
        Status(hooks, "Status: Invalid response to data request...");
        Busy(hooks, false);
        vb::MsgBox(InvalidResponseText(), vb::vbExclamation);
        return {};
    }
    if (!reply.ok || modValidation::IsBlank(reply.body)) {
        Status(hooks, "Status: No response to data request...");
        Busy(hooks, false);
        vb::MsgBox(ConnectionFailedText(mode), vb::vbExclamation);
        return {};
    }
    // Busy is still on here; ProcessImportReply takes over switching it off.
    return ProcessImportReply(db, reply.body, hooks);
}

} // namespace modNessary
