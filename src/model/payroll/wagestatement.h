#pragma once
// The Wage Statement: the check stub page built around the shown pay check.
#include <QString>

class PayCheckView;

namespace modProbDomainFinancial {

// The page: the document lines (kind code, assistant, date), the employer header,
// the check as its control shows it, and the generated line.
QString BuildWageStatementHtml(const QString& kindCode, const QString& assistant, const QString& date,
                               const PayCheckView& check);

} // namespace modProbDomainFinancial
