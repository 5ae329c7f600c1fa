#pragma once
// What must hold between an assistant's time sheet and the pay checks after any
// sequence of computing, paying and voiding checks, whatever the window did:
//  - every time sheet entry is either paid by exactly one valid (not void) check,
//    or unpaid and listed on the assistant's unpaid time sheet;
//  - a check whose hours came from the time sheet pays the hours of exactly the
//    entries it paid;
//  - per assistant, the hours of the valid checks computed from the time sheet
//    plus the unpaid hours equal the time sheet's hours.
// Checks with typed hours, checks without time sheet ("None") and supplemental
// payments are left out of the sum: the caller names the checks whose hours
// came from the time sheet.
//
//   EXPECT_EQ(quorvtest::payroll::TimeSheetPaymentFaults({101, 103}), QStringList());
#include <QMap>
#include <cstdint>
#include <QSet>
#include <QStringList>

namespace quorvtest::payroll {

// The faults found on the session's open data file (modMain::gdbMain), one line
// each, naming the entry, check or assistant; empty when everything holds.
// timeSheetChecks are the numbers of the checks computed from the time sheet
// (void ones may be named too: they count for nothing). A paid entry without a
// recorded check (from a file older than the recording) counts as paid by the
// one valid check of its assistant posted on its payment day whose period covers
// it; with none or several, that is a fault.
// The routine journal lets the user delete or edit any time sheet entry, paid
// or not. Such hand changes are taken out of the sums: a check is expected to
// pay the hours its entries had when it paid them, less what a hand change took
// from them, plus what one gave them; an entry marked paid by hand, with no
// check, is counted nowhere.
struct EntryState {
    bool paid = false;
    int32_t check = 0;  // the id of the check recorded as paying it; 0 for none
    int64_t hundredths = 0;
};
using EntryStates = QMap<int32_t, EntryState>;
struct HandChanges {
    QMap<int32_t, int64_t> checkHundredths;  // check id -> hours its entries gained by hand (lost if below 0)
    QSet<int32_t> paidByHand;                // entries marked paid with no check
};
// Every entry of the open data file, by id.
EntryStates ReadEntryStates();
// What changed from `before` to the file now, taken as the user's hand changes.
void AddHandChanges(const EntryStates& before, HandChanges& hand);

QStringList TimeSheetPaymentFaults(const QSet<int>& timeSheetChecks, const HandChanges& hand = {});

// The money of the valid checks against the tax-form worksheets, on the session's
// open data file: the Soc. Sec. (withheld and owed) and FUTA of each check are the
// rates times the wages the worksheets count as taxable for it (a payee's checks of
// one day together, each check rounded to the cent), and each payee's Soc. Sec. and
// FUTA of a calendar year stay within what the year's wage bases allow. Posted checks
// are never computed again: a check whose recorded year to date (gross_pay_ytd) held a
// check of its year voided since is left out of the first comparison. One line a
// fault, naming the payee and day; empty when everything holds.
QStringList WageBaseFaults();

// The Soc. Sec. and FUTA of a payee's ("All Assistants" for all) valid checks paid
// from start through end, as the checks carry them and as the Detailed statement,
// Schedule H and Form 941 show them, each as currency text:
//   "checks Soc. Sec.", "checks FUTA"       withheld and owed together, and owed
//   "Detailed Soc. Sec.", "Detailed FUTA"   the statement's withholding and liability lines
//   "Schedule H Soc. Sec.", "Schedule H FUTA", "941 Soc. Sec."   the forms' tax lines
// and the wages the forms count: "Schedule H Soc. Sec. wages", "Schedule H FUTA wages",
// "941 Soc. Sec. wages".
QMap<QString, QString> TaxFigures(const QString& payee, const QString& start, const QString& end);

} // namespace quorvtest::payroll
