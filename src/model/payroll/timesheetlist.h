#pragma once
// The unpaid time sheet entries of an assistant as the payroll and time sheet
// windows list them, their hours summary, deleting one, and the Time Sheet page.
#include "core/reportcolumns.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainFinancial {

// The time sheet's columns: Date, Time In, Time Out, Regular, O.T. and Hours.
// The lists' headings and rows, the page and the sorting are made from it.
const modReports::Columns& TimeSheetColumns();

struct TimeSheetRow {
    QStringList columns; // a text per column of TimeSheetColumns()
    QString key;         // "|" and the entry's ID
    QString visitKey;    // the visit's own key, the same in every copy of the file
};
struct UnpaidTimeSheet {
    QList<TimeSheetRow> rows; // latest first
    QString summary;          // "Reg.: 0.00  O.T.: 0.00  Total: 0.00"
};
// The assistant's unpaid Work Journal entries; a Null hours field reads as 0.
// Nothing when the lookup fails.
std::optional<UnpaidTimeSheet> ReadUnpaidTimeSheet(const QString& assistant);

// The ID a row key stands for; nothing for a blank or non-numeric key.
std::optional<int32_t> TimeSheetEntryId(const QString& key);
// Deletes the Work Journal entry; false when the write failed (nothing is deleted).
bool DeleteWorkJournalEntry(int32_t id);

// A listed entry as the data file numbers it now, while it is unpaid. A push from the Master's
// workstation numbers the remote copy's visits afresh under a list shown there,
// so a row listed with its visit's key stands for that visit wherever it is
// numbered; a row without one stands for its number. Nothing when the visit is
// gone, or could not be looked up: then `read`, when given, is false (and the
// failure is logged).
std::optional<int32_t> ListedEntryId(int32_t listedId, const QString& visitKey, bool* read = nullptr);
// Deletes the listed entry (as ListedEntryId finds it, an unpaid one) in one statement.
enum class ListedDelete { Deleted, Gone, Failed };
ListedDelete DeleteListedEntry(int32_t listedId, const QString& visitKey);

// The Time Sheet page: the assistant's name and address and this pay period in the
// heading, and the listed rows (as HTML table rows with column classes).
QString BuildTimeSheetHtml(const QString& typeCode, const QString& metaAssistant, const QString& metaDate,
                           const QString& assistant, const QString& rowsHtml);

// The messages of the time sheet commands, exactly.
QString DeleteTimeSheetQuestion();
QString TimeSheetNotFoundMessage();      // showing an entry without a key
QString DeleteNotFoundMessage();         // deleting an entry without a key
QString DeleteInvalidDataMessage();      // deleting an entry whose key is no number
QString DeleteFailedMessage();           // the delete did not reach the data file

} // namespace modProbDomainFinancial
