/*
 * Computes what one extra tax takes from a pay check and what it adds as liability. Init splits
 * the definition into fields and must come before WithAndLiaString, which reads them by position,
 * stores both amounts for the accessors and returns them as text. The object can be used for check
 * after check, as the amounts start from zero each time.
 */
#include "model/payroll/adjustment.h"

#include "core/validation.h"
#include "model/payroll/financial.h"
#include "platform/vbmath.h"

using modValidation::IsBlank;
using modProbDomainFinancial::AmountText;
using modProbDomainFinancial::ReadAmount;
using vb::Currency;

namespace {

// A percentage is used as given (1.125 percent is 0.01125), never cut to four decimals.
double ReadRate(const QString& percent) {
    // Blank means no tax at all, while text that is no number throws. "5" gives 0.05.
    if (IsBlank(percent))
        return 0.0;
    const auto number = modProbDomainFinancial::ParsePercentFigure(percent);
    if (!number)
        throw vb::VBError(vb::errTypeMismatch, "Type mismatch");
    return *number / 100.0;
}

// Whole allowances; blank counts as none.
int64_t ReadAllowances(const vb::Variant& value) {
    const QString text = value.toDisplayString().trimmed();
    if (text.isEmpty())
        return 0;
    const auto number = modProbDomainFinancial::ParseNumber(text);
    if (!number)
        throw vb::VBError(vb::errTypeMismatch, "Type mismatch");
    return static_cast<int64_t>(vb::Round(*number, 0));
}

} // namespace

void clsAdjustment::Init(const QString& strWithholdingString) {
    m_fields = strWithholdingString.split('|');
    m_name = m_fields.value(0);
}

QString clsAdjustment::WithAndLiaString(Currency GrossWages, Currency GrossWagesYTD, const QString& FilingStatus,
                                        const vb::Variant& intExemptions) {
    // Nine fields each followed by "|" split into ten pieces, the last one empty; nine are enough,
    // since index 8 is the highest read.
    if (m_fields.size() < 9)
        throw vb::VBError(vb::errTypeMismatch, "Type mismatch");
    const QStringList& d = m_fields;
    m_withholding = Currency();
    m_liability = Currency();

    if (!IsBlank(d[1])) {
        // A flat amount per check, never more than the check's wages.
        const Currency flat = ReadAmount(d[1]);
        // A flat tax sets only the withholding; the liability stays zero.
        m_withholding = (GrossWages < flat ? GrossWages : flat).rounded(2);
    } else {
        Currency subject = GrossWages;
        bool aboveBase = false;
        // The yearly base limits the wages before allowances come off. With base 10000, 9800
        // earned earlier and a check of 500, only 200 is subject; two allowances of 50 leave 100,
        // and 5 percent of that withholds 5.00.
        if (!IsBlank(d[2])) {
            const Currency base = ReadAmount(d[2]);
            if (GrossWagesYTD >= base)
                aboveBase = true;
            else if (base - GrossWagesYTD < subject)
                subject = base - GrossWagesYTD;
        }
        if (!aboveBase) {
            if (!IsBlank(d[6]) || !IsBlank(d[7]) || !IsBlank(d[8])) {
                // Stays blank for any other filing status, which then gets no deduction.
                QString allowance;
                if (FilingStatus.compare("Married", Qt::CaseInsensitive) == 0)
                    allowance = d[6];
                else if (FilingStatus.compare("Single", Qt::CaseInsensitive) == 0)
                    allowance = d[7];
                else if (FilingStatus.compare("Head of Household", Qt::CaseInsensitive) == 0)
                    allowance = d[8];
                if (!IsBlank(allowance))
                    subject -= ReadAmount(allowance) * ReadAllowances(intExemptions);
            }
            // Allowances can exceed the wages, which must not produce a negative tax.
            if (subject < Currency())
                subject = Currency();
            m_withholding = (subject * ReadRate(d[3])).rounded(2);
            if (!IsBlank(d[4]))
                m_liability = (subject * ReadRate(d[4])).rounded(2);
        }
    }
    return m_name + "|" + AmountText(m_withholding) + "|" + AmountText(m_liability) + "|";
}
