#pragma once
// The payroll module's public header: what other module folders use of it.
// Its windows and dialogs register with the shell; the Tax Preferences Editor
// (AskAllowances) with the withholding list (FillWithholdingList) and the time
// sheet commands serve the other modules.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QvLV3;
class QvLabel3;
class QvListCheck3;

namespace modPayroll {

// Registers the payroll windows and dialogs with the shell's form registry.
void InstallForms();

// The Tax Preferences Editor for one withholding, built under the busy
// pointer and shown modally over the owner: its answer ("OK", or "Cancel"
// also for the close box), the filing status and the number of allowances.
struct AllowancesAnswer {
    QString response;
    QString filingStatus;
    QString allowances;
};
AllowancesAnswer AskAllowances(QWidget* owner);

} // namespace modPayroll

namespace modProbDomainFinancial {
// Refills a check list with the withholdings that can be chosen; selects the first.
void FillWithholdingList(QvListCheck3* list);
} // namespace modProbDomainFinancial

// ---- Time sheet commands ----
// The time sheet commands of the payroll and time sheet windows over a report
// list view: listing an assistant's unpaid entries, showing one in the Time
// Sheet Viewer or Editor, deleting one, and the Time Sheet page.

namespace modProbDomainFinancial {

// How an entry is opened: the assistant module installs its Viewer ("View") and
// Editor ("Edit"). The answer is the dialog's Response ("OK" when an edit was
// stored); until the dialogs are installed the answer is "Cancel".
struct TimeSheetEntryHook {
    std::function<QString(QWidget* owner, const QString& mode, const QString& entryId)> showEntry;
};
TimeSheetEntryHook& TimeSheetEntryHooks();

// Gives a list of filed documents its columns (Name, Desc., Date).
void SetFiledDocumentListHeadings(QvLV3& list);

// Fills the list with the assistant's unpaid entries, newest first, and the
// label with the hour totals; false when they could not be read, which is said.
bool FillUnpaidTimeSheet(QWidget* window, QvLV3* list, const QString& assistant, QvLabel3* hoursLabel);
// Opens the selected entry ("View" or "Edit"), the visit listed wherever the
// file numbers it now; true when viewed or when the edit was stored. A missing
// selection or key, or a visit gone since it was listed, is reported.
bool ShowTimeSheetEntry(QWidget* window, const QString& mode, QvLV3* list);
// Deletes the selected entry (the visit listed, wherever the file numbers it
// now) after the confirmation and removes its row; true when the entry was
// deleted. A visit gone since it was listed is said to be gone.
bool DeleteTimeSheetEntry(QWidget* window, QvLV3* list);
// The listed rows as the Time Sheet page, for the assistant.
QString TimeSheetPage(const QString& typeCode, const QString& assistant, QvLV3* list);
// Writes the page to the data folder's Financial\TimeSheet.htm and shows it.
void OpenTimeSheetDocument(const QString& assistant, QvLV3* list);

} // namespace modProbDomainFinancial
