#pragma once
// A data file as an older copy of the program left it.
#include "platform/dao/dao.h"

namespace quorvtest {

// The Work Journal of the layout before PaymentId, rows and indexes kept: the
// entries marked paid record no check. The caller's recordsets on the table
// must be closed first.
void DropPaymentIds(dao::Database& db);
// The layout before visit keys: no VisitKey, no list of deleted visits and no
// triggers on the Work Journal; its rows and indexes kept.
void DropVisitKeys(dao::Database& db);

} // namespace quorvtest
