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
//  - no valid check of its payee dated d, but a void one covering it: unpaid
//    again, to be offered anew;
//  - else it stays paid as it is.
// Writes the decisions in the caller's transaction and returns one line for
// the error log for each entry changed or left undecided. Throws when a read or
// a write fails.
QStringList RepairPaymentIds(dao::Database& db);

} // namespace modPaymentRepair
