#pragma once
// The payroll calendar's answers for the date-range presets (core/dataops.h).
#include "core/dataops.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

namespace modPayDates {

// The calendar of the session's Tax Settings row.
modUI::PayCalendar SessionPayCalendar();
// The calendar of a given pay date list (Null: no list) on a given today.
modUI::PayCalendar PayCalendarFor(const vb::Variant& payDates, vb::Date today);

} // namespace modPayDates
