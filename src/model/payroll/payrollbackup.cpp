/*
 * Turns the journal's checks for a period into an HTML table, stores it as a backup file, and
 * converts the dialog's settings to and from one line of text. BuildPayrollBackupPage assembles
 * the whole page in memory from a heading, one row per check and the closing tags, and
 * StorePayrollBackup takes that finished string, so a reading error comes up before the file is
 * touched. Failures travel in three ways: building throws, storing returns a sentence for the
 * user, and reading the settings returns a kind. The message functions only compose text and show
 * nothing.
 */
#include "model/payroll/payrollbackup.h"

#include "core/folders.h"
#include "core/statefiles.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "model/payroll/financial.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/variant.h"

#include <QFile>
#include <QFileInfo>

namespace modPayrollBackup {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Older browsers draw no border around an empty table cell, so blank values get a non-breaking
// space.
const QString kBlankCell = QStringLiteral("&nbsp;");

// A fixed pattern instead of the locale's short date, because ReadBackupState has to parse this
// text again.
QString ShortDate(vb::Date d) { return vb::FormatDate(d, QStringLiteral("m/d/yyyy")); }

// The blank filler is markup and must bypass the escaping, or the entity itself would appear as
// text.
QString Cell(const QString& text) { return modValidation::IsBlank(text) ? kBlankCell : modHTML::EscapeHtml(text); }

QString Text(const dao::Recordset& rs, const char* field) { return vb::TextOf(rs.Get(QLatin1String(field))); }

// A Null amount (an older row) is blank; any other value is an amount.
QString CurrencyCell(const dao::Recordset& rs, const char* field) {
    const vb::Variant v = rs.Get(QLatin1String(field));
    return v.isNull() || v.isEmpty() ? kBlankCell : vb::FormatCurrency(v.toCurrency());
}

QString NumberCell(const dao::Recordset& rs, const char* field) {
    // Like CurrencyCell but without the currency sign: 1234.5 shows as 1,234.50 and a stored zero
    // as 0.00, while Null stays blank.
    const vb::Variant v = rs.Get(QLatin1String(field));
    return v.isNull() || v.isEmpty() ? kBlankCell : vb::Format(vb::Variant(v.toCurrency()), QStringLiteral("#,##0.00"));
}

// "name $amount, " for each entry of three fields, the final ", " cut.
QString NamedAmounts(const QString& list, QChar separator) {
    // The split keeps empty pieces. "Bonus'100'x'" gives four parts, so the loop runs for i = 0
    // and stops before i = 3, which drops the piece after the last separator. An empty list gives
    // one part and a limit of -2, so the index must stay signed.
    const QStringList parts = list.split(separator);
    QString text;
    for (qsizetype i = 0; i <= parts.size() - 3; i += 3) {
        const std::optional<vb::Currency> amount = modProbDomainFinancial::ParseAmount(parts[i + 1]);
        // One unreadable amount ends the whole backup, as neither RowPiece nor
        // BuildPayrollBackupPage catches this; a page with an amount missing would pass for a
        // complete one.
        if (!amount)
            throw vb::VBError(vb::errTypeMismatch, "Type mismatch");
        text += parts[i] + QLatin1Char(' ') + vb::FormatCurrency(*amount) + QStringLiteral(", ");
    }
    if (text.size() > 2)
        text.chop(2);
    return text;
}

// Opens the document and the table; BuildPayrollBackupPage closes both. The captions have to match
// the cells of RowPiece in number and order, since only their position links them.
QString HeadingPiece(vb::Date start, vb::Date end, vb::Date printed) {
    static const QStringList headings = {"Date",      "Check No.", "Amount",         "Payee",         "Pay Period",
                                         "Gross Regular", "Gross Overtime", "Gross Current", "Gross YTD",
                                         "Net",       "Net YTD",   "Supp. Pay",      "Withholdings",  "EIC",
                                         "Void"};
    return QStringLiteral("<html><head><title>Payroll Backup</title>") +
           QStringLiteral("<style>P,TD{font:normal normal normal xx-small verdana;}</style></head><body>") +
           QStringLiteral("<p>") + vb::kProgramTitle + QStringLiteral(" Payroll ") +
           vb::FormatDate(start, QStringLiteral("m/d/yy")) + QLatin1Char('-') +
           vb::FormatDate(end, QStringLiteral("m/d/yy")) + QStringLiteral(" Backup<br>Print date:  ") +
           vb::FormatDateTime(printed) + QStringLiteral("</p>") + QStringLiteral("<table border=1><tr><td>") +
           headings.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>");
}

QString RowPiece(const dao::Recordset& rs) {
    QStringList cells;
    // The cells follow the captions of HeadingPiece. The net_pay field appears twice, under
    // "Amount" and again under "Net".
    cells << Cell(Text(rs, "Date")) << Cell(Text(rs, "check_number")) << CurrencyCell(rs, "net_pay")
          << Cell(Text(rs, "Payee"))
          << Cell(Text(rs, "start_period")) + QLatin1Char('-') + Cell(Text(rs, "end_period"))
          << NumberCell(rs, "gross_regular") << NumberCell(rs, "gross_overtime") << CurrencyCell(rs, "gross_pay")
          << CurrencyCell(rs, "gross_pay_ytd") << CurrencyCell(rs, "net_pay") << CurrencyCell(rs, "net_pay_ytd")
          << Cell(SupplementalPayText(Text(rs, "supplemental_pay_data")))
          << Cell(WithholdingsText(Text(rs, "withholding_liability_data"))) << CurrencyCell(rs, "eic_pay");
    // A Null flag counts as not void, so the column always reads Yes or No.
    const vb::Variant isVoid = rs.Get(QStringLiteral("Void"));
    cells << (!isVoid.isNull() && isVoid.toBool() ? QStringLiteral("Yes") : QStringLiteral("No"));
    return QStringLiteral("<tr><td>") + cells.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>");
}

// Accepts only what fits a signed 16-bit integer: " 6 " gives 6, while "40000", "1.5" and "" give
// nothing. ReadBackupState treats nothing as damage.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767)
        return std::nullopt;
    return n;
}

} // namespace

// Put together at each call, so it follows a change of the data path while the program runs.
QString BackupFilePath() {
    return modMain::gstrDataPath + QStringLiteral("/Financial/") + kBackupFileName;
}

// The apostrophe here and the "|" in WithholdingsText are the separators clsTransaction uses for
// the same two journal fields.
QString SupplementalPayText(const QString& supplementalPayList) {
    return NamedAmounts(supplementalPayList, QLatin1Char('\''));
}

QString WithholdingsText(const QString& withholdingLiabilityList) {
    return NamedAmounts(withholdingLiabilityList, QLatin1Char('|'));
}

// Adding one day to the end makes the upper bound exclusive: 1/1 to 1/15 asks for dates before
// 1/16, so a check of 1/15 at 17:00 is included. Checks of one day are ordered by id, the highest
// first. A period without checks still gives a valid page with only its heading row.
QString BuildPayrollBackupPage(dao::Database& db, vb::Date start, vb::Date end, vb::Date printed) {
    QString page = HeadingPiece(start, end, printed);
    // Whole days: a check dated on the end day at any hour is inside.
    const dao::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Payment Journal] WHERE [Date] >= ? AND [Date] < ? ORDER BY [Date] DESC, [id] DESC"),
        dao::dbOpenForwardOnly, {start.datePart(), end.datePart() + 1});
    while (!rs->IsEOF()) {
        page += RowPiece(*rs);
        rs->MoveNext();
    }
    rs->Close();
    return page + QStringLiteral("</table></body></html>");
}

QString StorePayrollBackup(const QString& page, bool append, bool* deniedShown) {
    // Cleared first, so the returns before the write report that no access-denied box was shown.
    if (deniedShown)
        *deniedShown = false;
    modFileIO::EnsureDataFolder(QStringLiteral("Financial"));
    // This test decides, not the outcome of the call above; it also catches a plain file that
    // bears the folder's name.
    if (!QFileInfo(modMain::gstrDataPath + QStringLiteral("/Financial")).isDir())
        return QStringLiteral("The Financial folder could not be created.");
    const QString path = BackupFilePath();
    QString text = page;
    // Appending rewrites the file whole with the page after it, so that a
    // failed write can never leave half a page behind.
    if (append && QFileInfo::exists(path)) {
        QFile file(path);
        // Giving up here, before the write, keeps the earlier backups; going on would replace them
        // with the new page alone. The isFile test rejects a folder of that name.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return QStringLiteral("The previous backup file could not be read.");
        const QByteArray previous = file.readAll();
        // readAll returns what it got without signalling an error, so a read that broke off shows
        // only here. Unnoticed, it would cut older backups from the rewritten file.
        if (file.error() != QFileDevice::NoError)
            return QStringLiteral("The previous backup file could not be read.");
        // The old bytes are decoded first so that old and new text are written in one encoding.
        // The result is several complete HTML documents, one after another.
        text = modFileIO::DecodeTextFromFile(previous, path) + page;
    }
    bool denied = false;
    if (!modFileIO::WriteTextFile(text, path, denied)) {
        if (deniedShown)
            *deniedShown = denied;
        return QStringLiteral("The backup file could not be written.");
    }
    return QString();
}

QString InvalidPeriodOnChangeMessage() {
    return modValidation::MessageLines({"Invalid time period.", "", "The start date is after the end date.  ", "",
                                        "Select a valid time period and try again.   ", ""});
}

QString InvalidPeriodOnRunMessage() {
    return modValidation::MessageLines({"Invalid time period selection.", "",
                                        "The start time is after the end time.   ", "",
                                        "Select an appropriate time period and try again.   ", ""});
}

// With append the text says the last backup will not be overwritten; without it the "not" is left
// out. The value must be the one later given to StorePayrollBackup, or the user confirms something
// else.
QString ConfirmBackupMessage(vb::Date start, vb::Date end, bool append) {
    return QStringLiteral("Confirm payroll backup.") + kCrLf + kCrLf +
           QStringLiteral("You are about to backup your payroll   ") + kCrLf +
           QStringLiteral("transactions for the following time") + kCrLf + QStringLiteral("period:") + kCrLf + kCrLf +
           vb::FormatDate(start, QStringLiteral("m/d/yy")) + QStringLiteral(" to ") +
           vb::FormatDate(end, QStringLiteral("m/d/yy")) + kCrLf + kCrLf + QStringLiteral("The last backup will ") +
           (append ? QStringLiteral("not ") : QString()) + QStringLiteral(" be") + kCrLf + QStringLiteral("overwritten.") +
           kCrLf + kCrLf + QStringLiteral("Do you want to continue with the   ") + kCrLf + QStringLiteral("backup?") +
           kCrLf + kCrLf;
}

QString BackupCompleteMessage() { return modValidation::MessageLines({"Payroll backup complete.", ""}); }

// The reason gets a line of its own and should be a whole sentence, like those StorePayrollBackup
// returns.
QString BackupFailedMessage(const QString& reason) {
    return modValidation::MessageLines(
        {"Unable to complete payroll backup.", "", reason, "The previous backup was kept as it was.   ", ""});
}

QString BackupMissingMessage() {
    return modValidation::MessageLines({"Payroll backup has not yet   ", "been performed.", "",
                                        "The payroll backup file was not  ", "found.", ""});
}

QString CopyCompleteMessage() { return modValidation::MessageLines({"Save copy of backup file is complete.", ""}); }

QString CopyFailedMessage() {
    return modValidation::MessageLines({"Unable to save copy of backup file.", "",
                                        "The backup file could not be copied   ", "to the chosen file.", ""});
}

// ReadBackupState takes these values by position, so the order here and its indexes must change
// together. "True" and "False" are spelled out because they are converted back from text.
QString BackupStateLine(const BackupState& state) {
    return modUI::MakeStateLine({QString::number(state.focusPosition), QString::number(state.periodIndex),
                                 ShortDate(state.start), ShortDate(state.end),
                                 state.append ? QStringLiteral("True") : QStringLiteral("False")});
}

// Values past the fifth are ignored. The state is worth reading only when the kind is Restored; in
// the other two cases it holds the defaults of BackupState.
BackupStateRead ReadBackupState(const QStringList& values) {
    BackupStateRead read;
    // Five values and the empty piece after the last "|"; a shorter answer
    // (no file, recall off, a failed read) restores nothing.
    if (values.size() < 5)
        return read;
    // Set in advance so that each early return below reports damage; only the last step changes it
    // to Restored.
    read.kind = BackupStateRead::Damaged;
    const std::optional<int> focus = WholeNumber(values[0]);
    const std::optional<int> period = WholeNumber(values[1]);
    const std::optional<vb::Date> start = vb::ParseDate(values[2].trimmed());
    const std::optional<vb::Date> end = vb::ParseDate(values[3].trimmed());
    if (!focus || !period || !start || !end)
        return read;
    try {
        // The one conversion here that throws instead of giving nothing. It runs before the other
        // fields are filled, so a failure leaves the state at its defaults.
        read.state.append = vb::Variant(values[4].trimmed()).toBool();
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return read;
    }
    read.state.focusPosition = *focus;
    read.state.periodIndex = *period;
    read.state.start = start->datePart();
    read.state.end = end->datePart();
    read.kind = BackupStateRead::Restored;
    return read;
}

} // namespace modPayrollBackup
