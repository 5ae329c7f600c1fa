/*
 * Builds the four period callbacks that the date-range presets ask for, either from the session's
 * own settings or from a given list and day; no date is computed until a callback is called.
 */
#include "model/payroll/paycalendar.h"

#include "model/payroll/financial.h"

namespace modPayDates {

modUI::PayCalendar SessionPayCalendar() {
    using namespace modProbDomainFinancial;
    return modUI::PayCalendar{[] { return GetLastPayPeriodStart(); }, [] { return GetLastPayPeriodEnd(); },
                       [] { return GetThisPayPeriodStart(); }, [](const QString& d) { return GetThisPayPeriodEnd(d); }};
}

modUI::PayCalendar PayCalendarFor(const vb::Variant& payDates, vb::Date today) {
    using namespace modProbDomainFinancial;
    // Captured by value, since the callbacks outlive this call and its reference parameter.
    return modUI::PayCalendar{[=] { return LastPayPeriodStartFor(payDates, today); },
                       [=] { return LastPayPeriodEndFor(payDates, today); },
                       [=] { return ThisPayPeriodStartFor(payDates, today); },
                       [=](const QString& d) { return ThisPayPeriodEndFor(payDates, today, d); }};
}

} // namespace modPayDates
