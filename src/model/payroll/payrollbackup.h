#pragma once
// Payroll Backup: the posted checks of a period as one single-line HTML page,
// stored in the data folder's "Financial\PayrollBackup.htm", either replacing
// the previous backups or after them; the dialog's messages and its state line.
#include "platform/vbdate.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace dao {
class Database;
}

namespace modPayrollBackup {

inline const QString kBackupFileName = QStringLiteral("PayrollBackup.htm");
inline const QString kStateFileName = QStringLiteral("QuorvPayrollBackup.tmp");
// The data folder's Financial\PayrollBackup.htm.
QString BackupFilePath();

// The Supp. Pay and Withholdings cells: "name $amount, " per entry of three
// fields (the third left out), the final ", " cut; "" for an empty list.
// Throws VBError 13 when an amount is no number.
QString SupplementalPayText(const QString& supplementalPayList);
QString WithholdingsText(const QString& withholdingLiabilityList);

// The page for the checks dated from start to end, both whole days, newest
// first, void checks included; printed is the print date shown in the heading.
// Throws when the journal cannot be read.
QString BuildPayrollBackupPage(dao::Database& db, vb::Date start, vb::Date end, vb::Date printed);

// Stores a complete page: a new file holding the page alone, or (append) the
// previous backups followed by the page. The file is replaced in one step, so
// a failure leaves the previous backup as it was. Empty on success, else the
// reason, worded for the user. A write the file system refuses has shown the
// access-denied box already: *deniedShown tells the caller, so that it adds no second one.
QString StorePayrollBackup(const QString& page, bool append, bool* deniedShown = nullptr);

// ---- Messages, exactly ----
QString InvalidPeriodOnChangeMessage();
QString InvalidPeriodOnRunMessage();
QString ConfirmBackupMessage(vb::Date start, vb::Date end, bool append);
QString BackupCompleteMessage();
QString BackupFailedMessage(const QString& reason);
QString BackupMissingMessage();
QString CopyCompleteMessage();
QString CopyFailedMessage();

// ---- State file: focus position, period index, start, end, append ----
struct BackupState {
    int focusPosition = 3; // 3: the label "&Start Period:", written when none is remembered
    int periodIndex = 6;   // "Last Pay Period"
    vb::Date start;
    vb::Date end;
    bool append = true;
};
// "8|6|1/1/2026|1/15/2026|True|": dates as m/d/yyyy.
QString BackupStateLine(const BackupState& state);

struct BackupStateRead {
    enum Kind { NoState, Damaged, Restored } kind = NoState;
    BackupState state;
};
// The values modUI::ReadStateFile gave. Fewer than five values restore nothing;
// five of which one does not convert are Damaged (the file is to go).
BackupStateRead ReadBackupState(const QStringList& values);

} // namespace modPayrollBackup
