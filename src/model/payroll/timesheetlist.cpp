#include "model/payroll/timesheetlist.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "model/employees/assistantrecords.h"
#include "model/payroll/financial.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"
#include "platform/format.h"
#include "platform/variant.h"

namespace modProbDomainFinancial {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString TimeText(const vb::Variant& v) {
    return v.isNull() ? QString() : vb::FormatDate(vb::CDate(v), QStringLiteral("h:Nn AMPM"));
}
} // namespace

std::optional<UnpaidTimeSheet> ReadUnpaidTimeSheet(const QString& assistant) {
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            "SELECT * FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE AND " + modDataSchema::kUnpaidCondition +
                " ORDER BY [TimeInDate] DESC, [TimeInTime] DESC",
            dao::dbOpenForwardOnly, {assistant});
        UnpaidTimeSheet sheet;
        float regular = 0.0f, overtime = 0.0f;
        // Hours stored as a word show empty, and no sum is shown that leaves them out.
        bool summed = true;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const vb::Variant date = rs->Get(QStringLiteral("Date"));
            const vb::Variant reg = rs->Get(QStringLiteral("RegHours"));
            const vb::Variant ot = rs->Get(QStringLiteral("OTHours"));
            const bool regRead = !dao::IsDamaged(*rs, QStringLiteral("RegHours"));
            const bool otRead = !dao::IsDamaged(*rs, QStringLiteral("OTHours"));
            // A Null hours field counts as no hours.
            const vb::Currency regHours = reg.isNull() || !regRead ? vb::Currency() : vb::CCur(reg);
            const vb::Currency otHours = ot.isNull() || !otRead ? vb::Currency() : vb::CCur(ot);
            const auto hours = [](bool read, vb::Currency h) { return read ? vb::FormatNumber(h.toDouble(), 2) : QString(); };
            sheet.rows.append(
                {{date.isNull() ? QString() : ShortDateText(vb::CDate(date)),
                  TimeText(rs->Get(QStringLiteral("TimeInTime"))), TimeText(rs->Get(QStringLiteral("TimeOutTime"))),
                  hours(regRead, regHours), hours(otRead, otHours), hours(regRead && otRead, regHours + otHours)},
                 QStringLiteral("|") + vb::TextOf(rs->Get(QStringLiteral("ID")))});
            regular += float(regHours.toDouble());
            overtime += float(otHours.toDouble());
            summed = summed && regRead && otRead;
        }
        // An entry whose paid mark is a word may be unpaid: no sum leaves it out.
        const dao::RecordsetPtr marks = modMain::gdbMain->OpenRecordset(
            "SELECT [PaidFor] FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE", dao::dbOpenForwardOnly, {assistant});
        for (; summed && !marks->IsEOF(); marks->MoveNext())
            summed = !dao::IsDamaged(*marks, QStringLiteral("PaidFor"));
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
    const int32_t id = key.mid(1).trimmed().toInt(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

bool DeleteWorkJournalEntry(int32_t id) {
    try {
        modMain::gdbMain->Execute(QStringLiteral("DELETE FROM [Work Journal] WHERE [ID] = ?"), {id});
    } catch (const std::exception& e) {
        modFileIO::LogError(
            QStringLiteral("Unable to delete time sheet entry %1: %2").arg(id).arg(QString::fromUtf8(e.what())));
        return false;
    }
    try {
        if (modMain::grcsWorkJournal && modMain::grcsWorkJournal->IsOpen())
            modMain::grcsWorkJournal->Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    return true;
}

QString BuildTimeSheetHtml(const QString& typeCode, const QString& metaAssistant, const QString& metaDate,
                           const QString& assistant, const QString& rowsHtml) {
    try {
        QString page = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() +
                       kCrLf + modFileIO::GetDocumentMetaTags(typeCode, metaAssistant, metaDate) + kCrLf +
                       QStringLiteral("<title>Time Sheet</title>") + kCrLf +
                       modHTML::GetDocumentStyleSheet(QStringLiteral("timesheet")) + kCrLf + QStringLiteral("</head>") +
                       kCrLf + QStringLiteral("<body class=timesheet>") + kCrLf +
                       modHTML::GetDocumentHeaderHtml(QStringLiteral("TimeSheets")) + kCrLf;
        page += QStringLiteral("<h1>TIME SHEET<br><span class=subtext>") + modHTML::EscapeHtml(assistant) +
                QStringLiteral("<br>");
        const QString address = modProbDomainEmployees::GetEmailForName(assistant);
        if (!modValidation::IsBlank(address)) {
            page += QStringLiteral("<a href='mailto:") + modHTML::EscapeHtmlAttribute(address) + QStringLiteral("'>") +
                    modHTML::EscapeHtml(address) + QStringLiteral("</a><br>");
        }
        const QString start = GetThisPayPeriodStart();
        const QString end = GetThisPayPeriodEnd(vb::FormatDateTime(vb::Now()));
        if (!modValidation::IsBlank(start) && !modValidation::IsBlank(end))
            page += start + QStringLiteral(" - ") + end;
        page += QStringLiteral("</span></h1>") + kCrLf;
        page += QStringLiteral("<table class=timesheet cellspacing=0>") + kCrLf +
                QStringLiteral("<tr><th width='16%'>Date</th><th width='16%'>Time In</th><th width='16%'>Time Out</th>"
                               "<th width='16%'>Regular</th><th width='16%'>Overtime</th>"
                               "<th width='16%'>Total Hours</th></tr>") +
                kCrLf + rowsHtml + QStringLiteral("</table>") + kCrLf;
        page += QStringLiteral("<p class=printdate>Generated ") + ShortDateText(vb::Today()) +
                modHTML::GetDocumentFooter() + QStringLiteral("</p>") + kCrLf + QStringLiteral("</body></html>");
        return page;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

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
