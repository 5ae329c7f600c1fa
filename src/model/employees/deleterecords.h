#pragma once
// Deleting the scheduling and payroll history of a span of days that ended more
// than a year ago: the rows of Routine Schedule, Work Journal and Payment Journal.
#include "platform/vbdate.h"

#include <QString>

namespace modArchive {

enum class SpanRefusal { None, Order, Start, End };

// Why a span may not be deleted on the given day: the end not after the start, the
// start or the end not more than 365 days back. Days only; times are ignored.
SpanRefusal CheckDeleteSpan(vb::Date start, vb::Date end, vb::Date today);
// The warning of a refusal ("" for None).
QString SpanRefusalText(SpanRefusal refusal);
// The confirmation question of a span.
QString ConfirmDeleteText(vb::Date start, vb::Date end);
// The warning when a picker is moved so that the end lies before the start.
QString InvalidPeriodText();

// Deletes the rows dated from the start day to the end day, both whole days, from the
// three tables in one transaction, then requeries the session's recordsets on them.
// False, with nothing deleted, when a statement fails.
bool DeleteOldRecords(vb::Date start, vb::Date end);

} // namespace modArchive
