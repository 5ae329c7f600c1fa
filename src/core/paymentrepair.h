#pragma once
// Which check paid each Work Journal entry that is marked paid without one
// (PaymentId Null), as files older than that record left them.
#include "platform/dao/dao.h"

#include <QStringList>

namespace modPaymentRepair {

// Decides, for every entry marked paid on a day d with no PaymentId:
//  - the one valid check of its payee dated d whose period covers it: its id;
//  - several such checks: the check that the one division of those entries
//    matching the regular and overtime hours of every check's Earnings gives
//    it (with no such division, or more than one, it is left undecided);
//  - no valid check of its payee dated d covering it, but a void one: unpaid
//    again, to be offered anew;
//  - else it stays paid as it is, and is listed in kUnrecordedPayments.
// Entries listed there with the payment date they still have are not looked at
// again. Writes the decisions in the caller's transaction and returns one line
// for the error log for each entry changed or left undecided. Throws when a read
// or a write fails.
QStringList RepairPaymentIds(dao::Database& db);

// The entries the repair looked at and left paid with no check ([ID]), each with
// the payment date it had then ([PaymentDate]): while an entry keeps both its
// mark and that date, later opens neither look at it again nor log it.
inline const QString kUnrecordedPayments = QStringLiteral("Unrecorded Payments");
// The file holds entries for RepairPaymentIds: marked paid without a check and
// not listed as looked at, or listed but changed since. Needs the PaymentId column.
bool HasEntriesToRepair(dao::Database& db);

// Writes every check date stored in another form that the data layer reads as a
// date ("1/5/2024 9:00 AM", "1/5/24", a day number) as a posting writes it (the
// day), so that the year to date and the statements, which compare stored dates,
// count the check in its year. A stored text that reads as no date is left as it
// is. All in one transaction; one line for the error log each. Throws, with
// nothing changed, when a read or a write fails.
QStringList StoreCheckDates(dao::Database& db);

} // namespace modPaymentRepair
