/*
 * Lists an assistant's unpaid Work Journal visits, deletes one of them and builds the printable
 * time sheet page. One column table supplies the cell texts of the list and the headings and
 * alignment of the page, so the two stay in step. Each row read carries two identities, its number
 * behind a bar and its visit key; a delete goes by the visit key when there is one and by the
 * number otherwise. Reads and deletes go through the shared database, and a delete also refreshes
 * the shared Work Journal recordset if that is open. Database errors are logged here and reach the
 * caller as an empty optional, a false flag or a Failed result.
 */
#include "model/payroll/timesheetlist.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "documents/reportpage.h"
#include "model/payroll/financial.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"
#include "platform/format.h"
#include "platform/variant.h"

namespace modProbDomainFinancial {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A Null date shows as an empty cell, because only a value that is there goes through CDate.
QString DateText(const vb::Variant& v) { return v.isNull() ? QString() : ShortDateText(vb::CDate(v)); }
QString TimeText(const vb::Variant& v) {
    return v.isNull() ? QString() : vb::FormatDate(vb::CDate(v), QStringLiteral("h:Nn AMPM"));
}
// A Null hours field counts as no hours.
vb::Currency Hours(const vb::Variant& v) { return v.isNull() ? vb::Currency() : vb::CCur(v); }
// Unlike the dates, Null hours do not show blank: they count as zero and read "0.00".
QString HoursText(const vb::Variant& v) { return vb::FormatNumber(Hours(v).toDouble(), 2); }
bool HoursRead(const dao::Recordset& rs) {
    return !dao::IsDamaged(rs, QStringLiteral("RegHours")) && !dao::IsDamaged(rs, QStringLiteral("OTHours"));
}
// Empty when either hours field holds a value that is no number: no total leaves them out.
QString TotalHoursText(const dao::Recordset& rs) {
    if (!HoursRead(rs))
        return QString();
    // The two fields are added as Currency and turned into a double only for formatting, so 7.25
    // and 0.50 give "7.75".
    return vb::FormatNumber((Hours(rs.Get(QStringLiteral("RegHours"))) + Hours(rs.Get(QStringLiteral("OTHours")))).toDouble(), 2);
}
} // namespace

// The table is static: it is built on the first call, and the reference stays valid for later
// callers. Columns with a field get their text from that one value; Hours names no field and works
// from the whole record, since it needs both hours columns. The order here is the order of the
// texts in a row, so row HTML made elsewhere must follow it.
const modReports::Columns& TimeSheetColumns() {
    using modReports::Align;
    using modReports::SortKind;
    // Six page columns of 16 percent take 96 percent of the table. The list has its own shares,
    // which add up to 0.98.
    const QString w = QStringLiteral("width='16%'");
    // The dates, times and hours are as wide as the widest the list holds: a
    // wider least text would scroll a list whose values fit.
    static const modReports::Columns columns = {
        {.heading = "Date", .listWidth = 0.15, .pageAttributes = w, .pageAlign = Align::Centre,
         .sort = SortKind::Date, .field = "Date", .text = &DateText},
        {.heading = "Time In", .listWidth = 0.22, .pageAttributes = w, .sort = SortKind::Date,
         .field = "TimeInTime", .text = &TimeText},
        {.heading = "Time Out", .listWidth = 0.22, .pageAttributes = w, .sort = SortKind::Date,
         .field = "TimeOutTime", .text = &TimeText},
        {.heading = "Regular", .listWidth = 0.13, .pageAttributes = w, .pageAlign = Align::Right,
         .sort = SortKind::Number, .field = "RegHours", .text = &HoursText},
        {.heading = "O.T.", .listWidth = 0.13, .pageAttributes = w, .pageAlign = Align::Right,
         .sort = SortKind::Number, .field = "OTHours", .text = &HoursText, .pageHeading = "Overtime"},
        {.heading = "Hours", .listWidth = 0.13, .pageAttributes = w, .pageAlign = Align::Right,
         .sort = SortKind::Number, .pageHeading = "Total Hours", .recordText = &TotalHoursText},
    };
    return columns;
}

// A failed read gives nothing, while an assistant with no unpaid entries gives a sheet with no
// rows, so callers can tell the two apart.
std::optional<UnpaidTimeSheet> ReadUnpaidTimeSheet(const QString& assistant) {
    try {
        // The columns the list shows and sums and what identifies the visit, not the rest of each row.
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            "SELECT [ID], [Date], [TimeInDate], [TimeInTime], [TimeOutTime], [RegHours], [OTHours], [VisitKey] "
            "FROM [Work Journal] "
            "WHERE [name] = ? COLLATE NOCASE AND " + modDataSchema::kUnpaidCondition +
                " ORDER BY [TimeInDate] DESC, [TimeInTime] DESC",
            dao::dbOpenForwardOnly, {assistant});
        UnpaidTimeSheet sheet;
        // Summed in single precision, entry by entry, as clsTransaction::SumUnpaidHours adds the
        // hours of a check.
        float regular = 0.0f, overtime = 0.0f;
        // Hours stored as a word show empty, and no sum is shown that leaves them out.
        bool summed = true;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // The bar before the ID is what TimeSheetEntryId takes off again. Trimming turns a
            // visit key of blanks into an empty one, which the lookups below treat as no key.
            sheet.rows.append({modReports::CellTexts(TimeSheetColumns(), *rs),
                               QStringLiteral("|") + vb::TextOf(rs->Get(QStringLiteral("ID"))),
                               vb::TextOf(rs->Get(QStringLiteral("VisitKey"))).trimmed()});
            // One unreadable entry turns the summary off for the whole sheet, but the loop goes on
            // so that every row is still listed.
            const bool read = HoursRead(*rs);
            regular += float(Hours(dao::ShownValue(*rs, QStringLiteral("RegHours"))).toDouble());
            overtime += float(Hours(dao::ShownValue(*rs, QStringLiteral("OTHours"))).toDouble());
            summed = summed && read;
        }
        // An entry whose paid mark is a word may be unpaid: no sum leaves it out.
        // The scan is kept until the file changes, so the payee's whole history is
        // not read again each time the list shows.
        summed = summed && !dao::AnyDamaged(*modMain::gdbMain, QStringLiteral("Work Journal"), QStringLiteral("PaidFor"),
                                            QStringLiteral("[name] = ? COLLATE NOCASE"), {assistant});
        // With 40 regular and 2.5 overtime hours this reads "Reg.: 40.00  O.T.: 2.50  Total:
        // 42.50". Otherwise the summary stays empty, which is distinct from the zeros of a sheet
        // without entries.
        if (summed)
            sheet.summary = QStringLiteral("Reg.: ") + vb::FormatNumber(regular, 2) + QStringLiteral("  O.T.: ") +
                            vb::FormatNumber(overtime, 2) + QStringLiteral("  Total: ") +
                            vb::FormatNumber(regular + overtime, 2);
        return sheet;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

std::optional<int32_t> TimeSheetEntryId(const QString& key) {
    if (modValidation::IsBlank(key))
        return std::nullopt;
    bool ok = false;
    // The first character is dropped without a look at what it is, so the key must come with its
    // bar: "|42" gives 42, but a bare "42" would give 2. A bar alone, other text or a number too
    // large for an int gives nothing.
    const int32_t id = key.mid(1).trimmed().toInt(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

// True means only that the statement ran. An entry that is missing or already paid is left as it
// is and gives true as well.
bool DeleteWorkJournalEntry(int32_t id) { return DeleteListedEntry(id, QString()) != ListedDelete::Failed; }

namespace {
// The entry a listed row stands for while it is on the unpaid time sheet: a list
// shown before a payment (made here, or pushed from the Master's workstation)
// never changes a paid entry behind its check.
QString ListedRowQuery(const QString& visitKey) {
    // Both forms have exactly one placeholder, which ListedRowParam fills by the same test on the
    // visit key; change the two together. Should several unpaid rows share a key, the lowest ID is
    // taken.
    return QStringLiteral("SELECT [ID] FROM [Work Journal] WHERE ") +
           (visitKey.isEmpty() ? QStringLiteral("[ID] = ?") : QStringLiteral("[VisitKey] = ?")) + " AND " +
           modDataSchema::kUnpaidCondition + " ORDER BY [ID] LIMIT 1";
}
vb::Variant ListedRowParam(int32_t listedId, const QString& visitKey) {
    return visitKey.isEmpty() ? vb::Variant(listedId) : vb::Variant(visitKey);
}
} // namespace

// Without a visit key the listed number comes back as it is, with no lookup, so the caller does
// not learn from it whether the entry still exists or is unpaid.
std::optional<int32_t> ListedEntryId(int32_t listedId, const QString& visitKey, bool* read) {
    if (read)
        *read = true;
    if (visitKey.isEmpty())
        return listedId;
    try {
        const vb::Variant id =
            modMain::gdbMain->Scalar(ListedRowQuery(visitKey), {ListedRowParam(listedId, visitKey)});
        // No unpaid row has this key: the visit is gone or has been paid. The read flag stays
        // true, as the lookup itself worked.
        if (id.isNull())
            return std::nullopt;
        return int32_t(id.toLong());
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        return std::nullopt;
    }
}

ListedDelete DeleteListedEntry(int32_t listedId, const QString& visitKey) {
    long deleted = 0;
    try {
        // Finding the unpaid row and deleting it is one statement, so no payment can slip in
        // between a check and the delete. When the inner query finds no row its value is Null,
        // which equals no ID, and nothing is deleted.
        deleted = modMain::gdbMain->Execute("DELETE FROM [Work Journal] WHERE [ID] = (" + ListedRowQuery(visitKey) + ")",
                                            {ListedRowParam(listedId, visitKey)});
    } catch (const std::exception& e) {
        // The log names the number the list showed, which may not be the row's present number when
        // it was found by its key.
        modFileIO::LogError(QStringLiteral("Unable to delete time sheet entry %1: %2")
                                .arg(listedId)
                                .arg(QString::fromUtf8(e.what())));
        return ListedDelete::Failed;
    }
    // Gone also covers an entry that still exists but has been paid since it was listed.
    if (deleted == 0)
        return ListedDelete::Gone;
    // The row is already deleted at this point, so a refresh that fails is only logged and the
    // result remains Deleted.
    try {
        if (modMain::grcsWorkJournal && modMain::grcsWorkJournal->IsOpen())
            modMain::grcsWorkJournal->Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    return ListedDelete::Deleted;
}

// The assistant's name and address are escaped here, but rowsHtml goes into the table unchanged,
// so its cell texts must already be escaped. An exception while building gives an empty text,
// never half a page.
QString BuildTimeSheetHtml(const QString& typeCode, const QString& metaAssistant, const QString& metaDate,
                           const QString& assistant, const QString& rowsHtml) {
    try {
        // The alignment rules come from the same columns as the heading row further down. They are
        // tied to the class name timesheet, which the body and the table carry too.
        QString page = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() +
                       kCrLf + modFileIO::GetDocumentMetaTags(typeCode, metaAssistant, metaDate) + kCrLf +
                       QStringLiteral("<title>Time Sheet</title>") + kCrLf +
                       modReports::WithCellAlignmentRules(modHTML::GetDocumentStyleSheet(QStringLiteral("timesheet")),
                                                          QStringLiteral("timesheet"), TimeSheetColumns()) +
                       kCrLf + QStringLiteral("</head>") +
                       kCrLf + QStringLiteral("<body class=timesheet>") + kCrLf +
                       modHTML::GetDocumentHeaderHtml(QStringLiteral("TimeSheets")) + kCrLf;
        page += QStringLiteral("<h1>TIME SHEET<br><span class=subtext>") + modHTML::EscapeHtml(assistant) +
                QStringLiteral("<br>");
        const QString address = modUserMail::GetEmailForName(assistant);
        if (!modValidation::IsBlank(address)) {
            page += QStringLiteral("<a href='mailto:") + modHTML::EscapeHtmlAttribute(address) + QStringLiteral("'>") +
                    modHTML::EscapeHtml(address) + QStringLiteral("</a><br>");
        }
        // The period is the one current when the page is made, not one taken from the listed rows.
        // It is left out unless both its ends are known.
        const QString start = GetThisPayPeriodStart();
        const QString end = GetThisPayPeriodEnd(vb::FormatDateTime(vb::Now()));
        if (!modValidation::IsBlank(start) && !modValidation::IsBlank(end))
            page += start + QStringLiteral(" - ") + end;
        // Closes the span and heading opened before the address and the period, whether or not
        // either was added.
        page += QStringLiteral("</span></h1>") + kCrLf;
        page += QStringLiteral("<table class=timesheet cellspacing=0>") + kCrLf +
                modReports::HeadingRowHtml(TimeSheetColumns()) + kCrLf + rowsHtml + QStringLiteral("</table>") + kCrLf;
        page += QStringLiteral("<p class=printdate>Generated ") + ShortDateText(vb::Today()) +
                modHTML::GetDocumentFooter() + QStringLiteral("</p>") + kCrLf + QStringLiteral("</body></html>");
        return page;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// In these messages the blanks at the ends of lines and the empty lines are part of the text, so
// keep them when editing.
QString DeleteTimeSheetQuestion() {
    return modValidation::MessageLines({"Confirm delete time sheet entry.", "",
                                        "Are you sure you want to delete this   ", "time sheet entry?", "",
                                        "Note: The delete cannot be undone.", ""});
}

QString TimeSheetNotFoundMessage() {
    return modValidation::MessageLines({"Invalid time sheet entry", "identifier.", "",
                                        "The time sheet entry could not be   ", "displayed because it was not found.",
                                        "", "The time sheet entry may have been", "deleted.", ""});
}

// This and the next two messages open with the same line and differ in the reason given: no such
// entry, a key that is no number, or a failed write.
QString DeleteNotFoundMessage() {
    return modValidation::MessageLines({"Unable to delete entry.", "", "The time sheet entry could not be   ",
                                        "deleted because it was not found.", ""});
}

QString DeleteInvalidDataMessage() {
    return modValidation::MessageLines({"Unable to delete entry.", "", "The time sheet entry could not be",
                                        "deleted because of invalid data.   ", ""});
}

QString DeleteFailedMessage() {
    return modValidation::MessageLines(
        {"Unable to delete entry.", "", "The time sheet entry could not be   ", "deleted from your records.", ""});
}

} // namespace modProbDomainFinancial
