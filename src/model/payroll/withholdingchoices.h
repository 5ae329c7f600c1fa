#pragma once
// Which withholdings can be chosen in this household and what each needs: a
// filing status and allowances, read back out of an assistant's withholding list.
#include <QString>
#include <QStringList>
#include <utility>

namespace modProbDomainFinancial {

// The withholdings offered: the federal and available state ones when the Master lives in
// the United States, then the user-defined taxes in stored order. Read from the session's
// Master and Tax Settings recordsets. When the data file refuses them, none (never a
// short list) and *read (when given) false.
QStringList WithholdingChoices(bool* read = nullptr);
// "Unable to read withholdings.": the withholdings offered could not be read.
QString WithholdingsUnreadText();
// True when the withholding takes a filing status and allowances. When the data file
// refuses the tax settings this depends on: false and *read (when given) false.
bool NeedsFilingStatus(const QString& name, bool* read = nullptr);
// (filing status, allowances) of a withholding in a withholding list; both empty when the
// withholding takes neither or is not in the list, or (with *read false) when the tax
// settings could not be read.
std::pair<QString, QString> GetFilingStatusAndAllowances(const QString& withholdings, const QString& name,
                                                         bool* read = nullptr);

} // namespace modProbDomainFinancial
