#pragma once
// Helpers shared by the statement builder's source files: row texts, amount
// and date readings of journal fields and of the federal figures.
#include "core/validation.h"
#include "model/payroll/federaltaxes.h"
#include "model/payroll/financial.h"
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"
#include "platform/format.h"
#include "platform/vbdate.h"
#include <QStringList>
#include <optional>

namespace modFinStmnts::detail {

// Tips are the supplemental payments named exactly Tip or Tips (a "Cash Tip" is wages).
inline const QStringList kTipNames = {QStringLiteral("Tip"), QStringLiteral("Tips")};

// A statement line: a text per column of StatementColumns().
inline QStringList Row(const QString& description, const QString& amount = QStringLiteral(" ")) {
    return {description, amount};
}
inline QStringList Spacer() {
    return Row(QStringLiteral(" "));
}
inline QString Money(vb::Currency amount) {
    return vb::FormatCurrency(amount);
}
inline QString Money(double amount) {
    return vb::FormatCurrency(amount);
}
// An amount to the cent exactly as Money shows it (half away from zero), read back:
// the worksheets add up the lines a person sees, as on the paper form.
inline vb::Currency AsShown(vb::Currency amount) {
    return vb::Currency::parse(Money(amount)).value_or(amount);
}
// A tax line of a form: the wages shown times the rate, the exact product rounded once
// to the cent, a half cent away from zero, as the paper form computes it (never first
// to four places, which turns a product just under a half cent up).
inline vb::Currency TaxLine(vb::Currency wages, vb::Currency rate) {
    // Both count ten-thousandths, so the product counts 10^-8 and a cent is 10^6 of them.
    constexpr __int128 perCent = __int128(vb::Currency::Scale) * vb::Currency::Scale / 100;
    const __int128 product = __int128(wages.raw()) * __int128(rate.raw());
    const __int128 magnitude = product < 0 ? -product : product;
    __int128 cents = magnitude / perCent;
    if (magnitude % perCent * 2 >= perCent)
        ++cents;
    // Past the range of cents a Currency holds, fromCents raises the overflow error.
    const int64_t whole = cents > __int128(INT64_MAX) ? INT64_MAX : int64_t(cents);
    return vb::Currency::fromCents(product < 0 ? -whole : whole);
}
inline QString Rate(double fraction) {
    return vb::FormatPercent(fraction);
}

// A text read as a date, its time of day dropped; nothing when it is no date.
inline std::optional<vb::Date> DayOf(const QString& text) {
    if (modValidation::IsBlank(text))
        return std::nullopt;
    const std::optional<vb::Date> d = vb::ParseDate(text.trimmed());
    if (!d)
        return std::nullopt;
    return d->datePart();
}
// A range split at each January 1 into the parts of its calendar years, the outer
// bounds kept as given; a range inside one year (or with a bound that is no date) is
// its own one part. Wage bases are a calendar year's.
inline QList<std::pair<QString, QString>> YearParts(const QString& start, const QString& end) {
    const std::optional<vb::Date> first = DayOf(start);
    const std::optional<vb::Date> last = DayOf(end);
    if (!first || !last || vb::Year(*last) <= vb::Year(*first))
        return {{start, end}};
    QList<std::pair<QString, QString>> parts;
    for (int year = vb::Year(*first); year <= vb::Year(*last); ++year) {
        const QString from =
            year == vb::Year(*first) ? start : modProbDomainFinancial::ShortDateText(vb::DateSerial(year, 1, 1));
        const QString to =
            year == vb::Year(*last) ? end : modProbDomainFinancial::ShortDateText(vb::DateSerial(year, 12, 31));
        parts.append({from, to});
    }
    return parts;
}
// A date text in the short date form; a text that is no date stays as it is.
inline QString ShortDateOrText(const QString& text) {
    const std::optional<vb::Date> d = DayOf(text);
    return d ? modProbDomainFinancial::ShortDateText(*d) : text;
}

// The federal figures, loaded afresh from the federal tax file.
inline TaxRateDictionary FederalFigures() {
    const clsFederalTaxes federal;
    return federal.GetDictionaryOfTaxRates();
}

// A federal figure as a four-decimal amount (an absent key is 0).
inline vb::Currency Figure(const TaxRateDictionary& rates, const QString& key) {
    if (!rates.Exists(key))
        return vb::Currency();
    return vb::Currency::fromDouble(rates.Item(key).toDouble());
}

// A money field of a journal row; nothing when it holds no value.
// An amount stored as a word is not read: no total counts it as 0.
inline std::optional<vb::Currency> MoneyField(const dao::Recordset& row, const QString& field) {
    // One lookup of the field for the many rows whose value is whole.
    const vb::Variant v = dao::ShownValue(row, field);
    if (v.isNull() && dao::IsDamaged(row, field))
        throw vb::VBError(vb::errTypeMismatch, QStringLiteral("A check's %1 is stored as a word").arg(field));
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return v.toCurrency();
}
inline vb::Currency MoneyOrZero(const dao::Recordset& row, const QString& field) {
    return MoneyField(row, field).value_or(vb::Currency());
}
// gross_pay less eic_pay; nothing when either holds no value.
inline std::optional<vb::Currency> PaymentsOf(const dao::Recordset& row) {
    const auto gross = MoneyField(row, QStringLiteral("gross_pay"));
    const auto eic = MoneyField(row, QStringLiteral("eic_pay"));
    if (!gross || !eic)
        return std::nullopt;
    return *gross - *eic;
}
inline QString TextField(const dao::Recordset& row, const QString& field) {
    return vb::TextOf(row.Get(field));
}

// Entries of the withholding and liability list (name, withheld, liability) and of
// the supplemental pay list (name, amount, withholding list).
inline QList<QStringList> TaxEntries(const dao::Recordset& row) {
    return modProbDomainFinancial::ReadListEntries(TextField(row, QStringLiteral("withholding_liability_data")),
                                                   QLatin1Char('|'), 3);
}
inline QList<QStringList> SupplementalEntries(const dao::Recordset& row) {
    return modProbDomainFinancial::ReadListEntries(TextField(row, QStringLiteral("supplemental_pay_data")),
                                                   QLatin1Char('\''), 3);
}
// A check is subject to a tax when one of its entries has exactly that name, any case.
inline bool IsSubjectTo(const QList<QStringList>& taxEntries, const QString& tax) {
    for (const QStringList& entry : taxEntries)
        if (modProbDomainFinancial::SameName(entry.value(0), tax))
            return true;
    return false;
}
inline bool NameIn(const QString& name, const QStringList& names) {
    for (const QString& n : names)
        if (modProbDomainFinancial::SameName(name, n))
            return true;
    return false;
}
// An amount text of a list; nothing when it is blank or no number.
inline std::optional<vb::Currency> ListAmount(const QString& text) {
    if (modValidation::IsBlank(text))
        return std::nullopt;
    return modProbDomainFinancial::ParseAmount(text);
}

} // namespace modFinStmnts::detail
