#pragma once
// One state or user-defined tax of one pay check, from its nine-field definition:
// a flat amount, or a percentage of the wages up to a yearly base less allowances.
#include "platform/currency.h"
#include "platform/variant.h"
#include <QString>
#include <QStringList>

class clsAdjustment {
public:
    // Takes one definition: nine fields, each followed by "|". Nothing is computed.
    void Init(const QString& strWithholdingString);
    // "name|withholding|liability|" for this check's wages and the year's earlier wages;
    // the amounts are rounded to cents. Throws VBError 13 when the definition is
    // incomplete or one of its numbers is no number.
    QString WithAndLiaString(vb::Currency GrossWages, vb::Currency GrossWagesYTD, const QString& FilingStatus,
                             const vb::Variant& intExemptions);

    vb::Currency Withholding() const { return m_withholding; }
    vb::Currency Liability() const { return m_liability; }

private:
    QStringList m_fields;
    QString m_name;
    vb::Currency m_withholding, m_liability;
};
