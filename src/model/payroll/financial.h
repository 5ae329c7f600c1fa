#pragma once
// Payroll arithmetic shared by the tax engine: pay periods, the federal tax
// file's fallback to its template, the payroll calendar and the text form of
// the amounts stored in the payroll lists.
#include "platform/currency.h"
#include "platform/vbdate.h"
#include "platform/variant.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainFinancial {

// File names of the federal tax figures: the data copy and the shipped template.
inline const QString kFederalTaxFileName = QStringLiteral("FedTaxes.dat");
inline const QString kFederalTaxTemplateName = QStringLiteral("usrfttempl.dll");
// Where a damaged federal tax file is kept when it is replaced.
inline const QString kDamagedFederalTaxFileName = QStringLiteral("FedTaxes.damaged");
QString FederalTaxFilePath();      // in the data folder
QString FederalTaxTemplatePath();  // in the program folder

// Number of pay periods a year for a pay period name (any case); 0 for an unknown name.
int PeriodsPerYear(const QString& payrollPeriod);
// The annual amount for one pay period, divided in Single and rounded half to even;
// 0 for an unknown pay period name.
float AnnualToPeriodAmount(float annualAmount, const QString& payrollPeriod, int16_t decimals);

// Replaces the federal tax file with the shipped template after a warning and
// returns the template's text. A missing or empty template replaces nothing: the
// damaged file is kept aside, the user is told once and "" is returned.
QString RevertFederalTaxFile();

// Names of taxes, assistants and pay periods compare whole, without case and surrounding blanks.
bool SameName(const QString& a, const QString& b);

// --- Amount texts --------------------------------------------------------------
// Reads a number as stored or typed (modValidation::ReadNumberText: "$1,234.50" is
// 1234.5, "6.2%" is 0.062, "12,5" is none); nothing for blank text or no number.
std::optional<vb::Currency> ParseAmount(const QString& text);
// A plain number (a rate, allowances) with the same rule, in double precision.
std::optional<double> ParseNumber(const QString& text);
// A figure that is itself a percentage (10 for ten percent; "10%" reads as 10 too).
std::optional<double> ParsePercentFigure(const QString& text);
// As ParseAmount; throws VBError 13 when the text is no number.
vb::Currency ReadAmount(const QString& text);
// Plain text of an amount: "." decimal, no grouping, no trailing zeros, "0" for zero.
QString AmountText(vb::Currency amount);
// Plain text of hours or another Single, as AmountText of its four-decimal value.
QString SingleText(float value);

// Reads a "|"-, "'"- or "`"-terminated list in entries of n fields; a remainder shorter
// than one entry is ignored, and a missing final separator still yields the last entry.
QList<QStringList> ReadListEntries(const QString& list, QChar separator, int fieldsPerEntry);

// --- Payroll calendar ------------------------------------------------------------
// Quarters of today's date, short date text.
QString GetLastQuarterStart();
QString GetLastQuarterEnd();
QString GetThisQuarterStart();
QString GetThisQuarterEnd();
// Pay periods from the pay date list of Tax Settings ("" when the calendar has no answer).
QString GetLastPayPeriodStart();
QString GetLastPayPeriodEnd();
QString GetThisPayPeriodStart();
QString GetThisPayPeriodEnd(const QString& referenceDate);

// The same answers from a given pay date list (Null: no list) and today, so that
// the calendar can be asked without the data file.
QString LastPayPeriodStartFor(const vb::Variant& payDates, vb::Date today);
QString LastPayPeriodEndFor(const vb::Variant& payDates, vb::Date today);
QString ThisPayPeriodStartFor(const vb::Variant& payDates, vb::Date today);
QString ThisPayPeriodEndFor(const vb::Variant& payDates, vb::Date today, const QString& referenceDate);

// "m/d/yyyy" and the short date text of a date.
QString StoredDateText(vb::Date d);
QString ShortDateText(vb::Date d);

} // namespace modProbDomainFinancial
