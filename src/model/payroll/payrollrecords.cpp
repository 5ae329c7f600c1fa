/*
 * Reads the payment journal into display rows, wraps journal or statement rows into complete HTML
 * pages, and decides what a time sheet change means for an unpaid check. The column table of
 * TransactionJournalColumns drives the journal throughout: it names the fields to select, turns
 * each value into cell text and supplies the page's heading and alignment rules, so the parts stay
 * in step. Both page builders put their title and table between PageHead and PageTail. The code
 * here saves no page and shows no box; it returns text, flags or a decision for the caller to act
 * on.
 */
#include "model/payroll/payrollrecords.h"

#include "core/unreadtext.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "documents/reportpage.h"
#include "model/payroll/finstmnts.h"
#include "platform/dao/damaged.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/variant.h"

#include <exception>

namespace modPayrollRecords {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Payee names, presets and the "All Assistants" entry are compared through this, so differing
// capitals never make a difference.
bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "<a href='mailto:...'>...</a>" for the name's address, "" when it has none.
QString MailLink(const QString& name) {
    const QString address = modUserMail::GetEmailForName(name);
    // Returning "" instead of an empty link lets callers leave out the line break that goes with
    // it.
    if (modValidation::IsBlank(address))
        return QString();
    // The address appears twice and needs two kinds of escaping: inside the quoted attribute, and
    // as visible text.
    return QStringLiteral("<a href='mailto:") + modHTML::EscapeHtmlAttribute(address) + QStringLiteral("'>") +
           modHTML::EscapeHtml(address) + QStringLiteral("</a>");
}

// Doctype to the body's opening and the employer header, as both pages begin.
QString PageHead(const QString& typeCode, const QString& assistant, const QString& date, const QString& title,
                 const QString& styleKind, const QString& category, const modReports::Columns& columns,
                 const QString& rulesBefore = QString()) {
    // The column definitions also set the cell alignments, so the style sheet has to be built for
    // the same columns as the table's rows. The rulesBefore text is handed on to that step; only
    // the statement page gives one.
    const QString sheet =
        modReports::WithCellAlignmentRules(modHTML::GetDocumentStyleSheet(styleKind), styleKind, columns, rulesBefore);
    // The title and styleKind go in unescaped, which suits the fixed words both builders pass. The
    // class attribute has no quotes, so styleKind must be a single word.
    return modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + kCrLf + modFileIO::GetHtmlMetaTags() +
           kCrLf + modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf + QStringLiteral("<title>") +
           title + QStringLiteral("</title>") + kCrLf + sheet + kCrLf +
           QStringLiteral("</head>") + kCrLf + QStringLiteral("<body class=") + styleKind + QStringLiteral(">") +
           kCrLf + modHTML::GetDocumentHeaderHtml(category) + kCrLf;
}

// Closes the table that each builder opens after PageHead, then puts the date line below it.
QString PageTail() {
    return QStringLiteral("</table>") + kCrLf + modHTML::GetDocumentDateLine() + kCrLf +
           QStringLiteral("</body></html>");
}

// Gives vb::TextOf a function of this file's own, whose address the column table can hold like
// those of AmountText and VoidText.
QString PlainText(const vb::Variant& v) { return vb::TextOf(v); }
QString AmountText(const vb::Variant& v) {
    // Null gives an empty cell, whereas a stored zero is formatted as an amount, so the two can be
    // told apart in the list.
    return v.isNull() || v.isEmpty() ? QString() : vb::FormatCurrency(v.toCurrency());
}
// Only void checks show a word; a Null flag counts as not void.
QString VoidText(const vb::Variant& v) { return !v.isNull() && v.toBool() ? QStringLiteral("Void") : QString(); }

// Makes one cell per column in the table's order, which is also the order of the headings.
JournalRow RowOf(const dao::Recordset& rs) {
    JournalRow row;
    for (const modReports::Column& c : TransactionJournalColumns())
        // A stored value of the wrong type shows empty, as a Null does, never as $0.00.
        row.cells << c.text(dao::ShownValue(rs, c.field));
    // The id is kept beside the cells as the row's key, with an apostrophe in front: id 42 becomes
    // '42. Code that looks up the check has to take the apostrophe off.
    row.key = QLatin1Char('\'') + vb::TextOf(rs.Get(QStringLiteral("id")));
    return row;
}

} // namespace

// ---- Transaction journal ----

const modReports::Columns& TransactionJournalColumns() {
    using modReports::Align;
    using modReports::SortKind;
    // The list's widest dates and amounts show whole however narrow the list: a date of
    // two-digit month and day, a five-figure amount.
    static const modReports::Columns columns = {
        {.heading = "Date", .listWidth = 0.15, .pageAttributes = "width='13%'", .pageAlign = Align::Centre,
         .sort = SortKind::Date, .field = "Date", .text = &PlainText, .listLeastText = "12/28/2026"},
        {.heading = "Check No.", .listWidth = 0.15, .listAlign = Align::Right, .pageAttributes = "width='13%'",
         .pageAlign = Align::Right, .sort = SortKind::Number, .field = "check_number", .text = &PlainText},
        {.heading = "Amount", .listWidth = 0.15, .listAlign = Align::Right, .pageAttributes = "width='13%'",
         .pageAlign = Align::Right, .sort = SortKind::Number, .field = "net_pay", .text = &AmountText,
         .listLeastText = "$55,555.55"},
        {.heading = "Payee", .listWidth = 0.385, .listAlign = Align::Right, .field = "Payee", .text = &PlainText},
        {.heading = "Void", .listWidth = 0.15, .listAlign = Align::Centre, .pageAttributes = "width='12%'",
         .pageAlign = Align::Centre, .field = "Void", .text = &VoidText},
    };
    // The static table is built once, so the reference stays valid and pointers to its columns can
    // be kept.
    return columns;
}

// Blank parts keep their place, so three empty inputs give "|||". Trimming matches what
// ReadTransactionJournal does to the same inputs, so stray blanks do not make two equal searches
// look different.
QString JournalSearchParamsOf(const QString& payee, const QString& start, const QString& end) {
    return payee.trimmed() + QLatin1Char('|') + start.trimmed() + QLatin1Char('|') + end.trimmed() +
           QLatin1Char('|');
}

// Has four outcomes: nothing when a date does not parse; a listing with opened false when the
// query is refused; one with complete false and the rows read so far when reading breaks off; and
// a complete one. A caller must check the flags before taking an empty list to mean that there are
// no checks.
std::optional<JournalListing> ReadTransactionJournal(dao::Database& db, const QString& payee, const QString& start,
                                                     const QString& end) {
    const QString name = payee.trimmed();
    const QString from = start.trimmed(), to = end.trimmed();
    QStringList where;
    dao::Params params;
    // The period counts only when both ends are given; with one end blank, checks of all dates are
    // listed.
    if (!from.isEmpty() && !to.isEmpty()) {
        const std::optional<vb::Date> first = vb::ParseDate(from), last = vb::ParseDate(to);
        if (!first || !last)
            return std::nullopt;
        // Whole days: a check of the end day is inside whatever its hour.
        where << QStringLiteral("[Date] >= ?") << QStringLiteral("[Date] < ?");
        // Parameters are bound by position, so each is added in the same order as its condition.
        // An end of 1/31 is bound as 2/1 and compared with "<".
        params << first->datePart() << last->datePart() + 1;
    }
    // A blank name and "All Assistants" both mean no payee condition.
    if (!name.isEmpty() && !Same(name, QStringLiteral("All Assistants"))) {
        where << QStringLiteral("[Payee] = ?");
        // Passed as a parameter, so a name with an apostrophe cannot break the SQL text.
        params << name;
    }
    // Only the columns a row shows: a check has some thirty.
    const QString sql = QStringLiteral("SELECT [id], ") + modReports::FieldList(TransactionJournalColumns()) +
                        QStringLiteral(" FROM [Payment Journal]") +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                        QStringLiteral(" ORDER BY [Date] DESC, [id] DESC");
    dao::RecordsetPtr rs;
    try {
        rs = db.OpenRecordset(sql, dao::dbOpenForwardOnly, params);
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
        JournalListing refused;
        // Both flags are cleared so that a refused query differs from a listing that opened and
        // then broke off.
        refused.complete = refused.opened = false;
        return refused;
    }
    JournalListing listing;
    try {
        // Stands inside the try block, so a failing count also ends in an incomplete listing and
        // not in an exception for the caller.
        listing.rows.reserve(rs->RecordCount());
        while (!rs->IsEOF()) {
            listing.rows << RowOf(*rs);
            rs->MoveNext();
        }
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
        // The rows read before the failure stay in the listing; the flag tells the caller that
        // more may exist.
        listing.complete = false;
    }
    try {
        // A failing close is only logged: the rows are already in memory, so it does not make the
        // listing incomplete.
        rs->Close();
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
    }
    return listing;
}

// A negative index means nothing is selected and gives "". The first entry is shown without
// looking up a mail address; later ones get a link below the name when an address is found.
QString JournalPayeeLine(int selectedIndex, const QString& selectedText) {
    if (selectedIndex < 0)
        return QString();
    if (selectedIndex == 0)
        return modHTML::EscapeHtml(selectedText);
    const QString link = MailLink(selectedText);
    return modHTML::EscapeHtml(selectedText) + (link.isEmpty() ? QString() : QStringLiteral("<br>") + link);
}

// The payee line goes in as markup, in the form JournalPayeeLine returns it; escaping it again
// would show its tags as text. The rows must have their cells in the order of
// TransactionJournalColumns, because the headings come from there.
QString BuildTransactionJournalHtml(const JournalPage& page) {
    const QString format = QStringLiteral("m/d/yy");
    const modReports::Columns& columns = TransactionJournalColumns();
    const QString kind = QStringLiteral("paymentjournal");
    return PageHead(page.typeCode, page.assistant, page.date, QStringLiteral("Transaction Journal"), kind,
                    QStringLiteral("TransactionJournals"), columns) +
           QStringLiteral("<h1>TRANSACTION JOURNAL<br><span class=subtext>") + page.payeeLine +
           QStringLiteral("<br>") + vb::FormatDate(page.start, format) + QStringLiteral(" to ") +
           vb::FormatDate(page.end, format) + QStringLiteral("</span></h1>") + kCrLf +
           QStringLiteral("<table class=paymentjournal cellspacing=0>") + kCrLf +
           modReports::HeadingRowHtml(columns) + kCrLf + modReports::BodyRowsHtml(page.rows) + PageTail();
}

// ---- Financial statement ----

QString StatementPayeeLines(const QString& payeeText) {
    // For all assistants the statement names nobody and the period follows directly. Otherwise
    // each line carries its own closing break, unlike in JournalPayeeLine, because the period is
    // appended right behind it.
    if (modValidation::IsBlank(payeeText) || Same(payeeText, QStringLiteral("All Assistants")))
        return QString();
    const QString link = MailLink(payeeText);
    return modHTML::EscapeHtml(payeeText) + QStringLiteral("<br>") +
           (link.isEmpty() ? QString() : link + QStringLiteral("<br>"));
}

// Cuts up to and including the given number of closing row tags: "<tr>A</tr><tr>B</tr>" with a
// count of 1 leaves "<tr>B</tr>". With fewer rows than asked for, the result is empty.
QString DropLeadingTableRows(QString rowsHtml, int count) {
    for (int i = 0; i < count; ++i) {
        const qsizetype end = rowsHtml.indexOf(QStringLiteral("</tr>"), 0, Qt::CaseInsensitive);
        if (end < 0)
            return QString();
        // The 5 is the length of "</tr>", so the closing tag goes along with its row.
        rowsHtml.remove(0, end + 5);
    }
    return rowsHtml;
}

// The statement type is put in capitals before it is escaped, since capitals would spoil entities
// such as "&quot;". The payee lines, both period texts and the rows go in as given, so they must
// already be valid HTML. The heading row is made here from the columns, and the first three rows
// of rowsHtml are dropped.
QString BuildStatementHtml(const StatementPage& page) {
    const modReports::Columns& columns = modFinStmnts::StatementColumns();
    // The rows stay unshaded by the page's own last rule, after the cells' alignments.
    return PageHead(page.typeCode, page.assistant, page.date, QStringLiteral("Financial Statement"),
                    QStringLiteral("financialstatement"), QStringLiteral("FinancialStatements"), columns,
                    QStringLiteral("table.financialstatement tr.e td{")) +
           QStringLiteral("<h1>") + modHTML::EscapeHtml(page.statementType.toUpper()) +
           QStringLiteral(" STATEMENT<span class=subtext>") + QStringLiteral("<br>") + page.payeeLines +
           page.startText + QStringLiteral(" TO ") + page.endText + QStringLiteral("</span>") +
           QStringLiteral("</h1>") + kCrLf + QStringLiteral("<table class=financialstatement cellspacing=0>") + kCrLf +
           modReports::HeadingRowHtml(columns) + kCrLf +
           DropLeadingTableRows(page.rowsHtml, 3) + PageTail();
}

// ---- Time sheet tab ----

CheckRefresh CheckRefreshAfterTimeSheetChange(bool entryChanged, const QString& assistant,
                                              const UnpaidCheckState& check) {
    // The check is left alone when no entry changed, when it belongs to another payee, when its
    // preset is Manual or None, or when it is already paid. The blank test is needed because a
    // blank assistant would otherwise match a blank payee.
    if (!entryChanged || modValidation::IsBlank(assistant) || !Same(assistant, check.payee) || Same(check.preset, QStringLiteral("Manual")) ||
        Same(check.preset, QStringLiteral("None")) || check.paid)
        return CheckRefresh::Leave;
    // Refreshing discards supplemental pay the user has entered, so its presence calls for a
    // question first.
    return check.hasSuppPay ? CheckRefresh::AskFirst : CheckRefresh::Refresh;
}

// Goes with CheckRefresh::AskFirst, as it asks for consent to lose the supplemental pay.
QString ConfirmUpdatePayCheckMessage() {
    return modValidation::MessageLines({"Confirm update pay check.", "", "The time sheet changes may effect the   ",
                                        "the current check stub.", "", "Do you want to update the check stub and   ",
                                        "discard the supplemental pay?", ""});
}

// ---- Filing pages as documents ----

QString FileNameDate(vb::Date d) {
    // Windows allows no slash in a file name, so 1/5/26 becomes "1 5 26".
    return vb::FormatDate(d, QStringLiteral("m/d/yy")).replace(QLatin1Char('/'), QLatin1Char(' '));
}

// An empty subject takes its blank with it, so the name never starts with a space: the label
// "Journal" alone gives "Journal 1 5 26".
QString ProposedDocumentName(const QString& subject, const QString& label, vb::Date d) {
    return (subject.isEmpty() ? QString() : subject + QLatin1Char(' ')) + label + QLatin1Char(' ') + FileNameDate(d);
}

QString UnpaidCheckFilingMessage() {
    return modValidation::MessageLines({"Unable to file pay check.", "", "Only paid checks can be filed.",
                                        "To file this check, pay it and  ", "try again.", ""});
}

// ---- Other messages ----

QString PageNotBuiltMessage() {
    return modValidation::MessageLines({"Unable to create web page.", "", "The page could not be built.   ",
                                        "Nothing was written or saved.", ""});
}

QString TransactionNotFoundMessage() {
    return modValidation::MessageLines({"Unable to display check.", "", "The transaction was not found.", ""});
}

// Suits a listing that opened but is not complete, where the rows already read can still be shown.
// JournalNotListedMessage is worded for the case where no checks could be read.
QString JournalNotReadMessage() {
    return modValidation::UnableToReadText(QStringLiteral("transaction journal"),
                                           {"Not every check could be read from   ",
                                            "your records; the list is not complete."});
}

QString StatementNotReadMessage() {
    return modValidation::UnableToReadText(QStringLiteral("statement"),
                                           {"The figures of the statement could not   ", "be read from your records."});
}

QString StatementTypesNotReadMessage() {
    return modValidation::UnableToReadText(QStringLiteral("statement types"),
                                           {"The statement types could not be read   ", "from your records."});
}

QString JournalNotListedMessage() {
    return modValidation::UnableToReadText(QStringLiteral("transaction journal"),
                                           {"The checks could not be read from   ", "your records."});
}

} // namespace modPayrollRecords
