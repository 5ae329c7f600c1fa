#pragma once
// The Payroll Manager's record tabs without their widgets: the transaction
// journal's listing and page, the financial statement page, the rule by which
// a time sheet change refreshes the unpaid check, and the names proposed when
// a payroll page is filed as a document.
#include "core/reportcolumns.h"
#include "platform/vbdate.h"

#include <QList>
#include <QString>
#include <optional>

namespace dao {
class Database;
}

namespace modPayrollRecords {

// ---- Transaction journal ----

// The payee, start and end of a listing, each trimmed and followed by "|".
QString JournalSearchParamsOf(const QString& payee, const QString& start, const QString& end);

// The Transaction Journal's columns: Date, Check No., Amount, Payee, Void. The
// list's headings and rows, the page and the sorting are all made from it.
const modReports::Columns& TransactionJournalColumns();

// One journal row: a text per column of TransactionJournalColumns() and the key "'" + id.
using JournalRow = modReports::Row;
struct JournalListing {
    QList<JournalRow> rows;
    bool complete = true; // false when a record could not be read: the rows before it
    bool opened = true;   // false when the data file refused the query: no rows
};

// The checks of the journal, newest first. The payee is given when it is
// neither blank nor "All Assistants" (any case) and is compared without case;
// the dates apply when both are given, as whole days. Texts are trimmed first.
// Nothing when a date text is no date; a listing not `opened` when the data
// file refuses the query.
std::optional<JournalListing> ReadTransactionJournal(dao::Database& db, const QString& payee, const QString& start,
                                                     const QString& end);

// The journal heading's payee line from the payee chooser: none selected (-1)
// gives "", item 0 its text, an assistant the escaped name and, with an
// e-mail address, "<br>" and its mail link.
QString JournalPayeeLine(int selectedIndex, const QString& selectedText);

struct JournalPage {
    QString typeCode; // "tj"
    QString assistant;
    QString date;
    QString payeeLine; // JournalPayeeLine
    vb::Date start, end; // the journal's date pickers
    QList<JournalRow> rows; // in the list's order
};
QString BuildTransactionJournalHtml(const JournalPage& page);

// ---- Financial statement ----

// The heading's payee lines: none for "All Assistants" (any case) or nothing
// chosen, else the
// escaped name and "<br>", and the mail link and "<br>" when it has an address.
QString StatementPayeeLines(const QString& payeeText);
// The rows text less its first count rows: cut each time just after the first
// "</tr>" left (any case); fewer rows leave nothing.
QString DropLeadingTableRows(QString rowsHtml, int count);

struct StatementPage {
    QString typeCode; // "fs"
    QString assistant;
    QString date;
    QString statementType; // the type chooser's text
    QString payeeLines;    // StatementPayeeLines
    QString startText, endText; // the date pickers' short dates
    QString rowsHtml;      // every row of the statement list; its own three heading rows are left out here
};
QString BuildStatementHtml(const StatementPage& page);

// ---- Time sheet tab ----

enum class CheckRefresh { Leave, Refresh, AskFirst };
struct UnpaidCheckState {
    QString payee;  // the check's Payee
    QString preset; // the period preset chooser's text
    bool paid = false;
    bool hasSuppPay = false;
};
// Whether an edit or a deletion of a time sheet entry brings the unpaid check
// up to date: only when an entry really changed, the entry's assistant is the
// check's payee (without case), the preset is neither "Manual" nor "None" and
// the check is unpaid; a check with supplemental pay only after asking.
CheckRefresh CheckRefreshAfterTimeSheetChange(bool entryChanged, const QString& assistant,
                                              const UnpaidCheckState& check);
// "Confirm update pay check." and its lines.
QString ConfirmUpdatePayCheckMessage();

// ---- Filing pages as documents ----

// A date for a file name: "m/d/yy" with blanks for the slashes ("12 10 26").
QString FileNameDate(vb::Date d);
// subject + " " + label + " " + date; without a subject label + " " + date.
QString ProposedDocumentName(const QString& subject, const QString& label, vb::Date d);
// "Unable to file pay check." and its lines.
QString UnpaidCheckFilingMessage();

// ---- Other messages ----

// A page that could not be built: nothing is written, shown or filed.
QString PageNotBuiltMessage();
// The selected journal row's check is no longer in the journal.
QString TransactionNotFoundMessage();
// The journal's checks could not all be read: the list is not complete.
QString JournalNotReadMessage();
// The journal's query could not be run: nothing was listed.
QString JournalNotListedMessage();
// A statement or tax-form worksheet whose figures could not all be read.
QString StatementNotReadMessage();
// "Unable to read statement types.": the statement chooser's entries could not be read.
QString StatementTypesNotReadMessage();

} // namespace modPayrollRecords
