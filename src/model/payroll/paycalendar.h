#pragma once
// The payroll calendar's answers for the date-range presets (core/dataops.h).
#include "core/dataops.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

namespace modUI {

// The calendar of the session's Tax Settings row.
PayCalendar SessionPayCalendar();
// The calendar of a given pay date list (Null: no list) on a given today.
PayCalendar PayCalendarFor(const vb::Variant& payDates, vb::Date today);

} // namespace modUI
