/*
 * Parses, edits and describes user taxes kept in one text of "|"-closed fields, nine to a
 * definition. ReadDefinitions cuts the text into WithholdingDefinition values, and the name
 * lookups and RemoveDefinition work from its result, so they see whole definitions only.
 * AddDefinition, ReplaceDefinition and RemoveDefinition return a new text and store nothing, so
 * the caller must keep what they return. DescribeDefinition turns one definition into display
 * text.
 */
#include "model/payroll/withholdingdefs.h"

#include "core/validation.h"
#include "model/payroll/financial.h"
#include "platform/format.h"

namespace modWithholdings {

namespace {

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Number of whole definitions: each needs its nine separators.
qsizetype WholeDefinitions(const QString& list) {
    // Integer division drops an unfinished tail: 20 separators give 2 definitions, and fewer than
    // 9 give none.
    return list.count(QLatin1Char('|')) / kDefinitionFields;
}

QString Amount(const QString& text) {
    const auto amount = modProbDomainFinancial::ParseAmount(text);
    return amount ? vb::FormatCurrency(*amount) : text;
}

// A rate is a percentage, "%" written or not.
QString Rate(const QString& text) {
    const auto figure = modProbDomainFinancial::ParsePercentFigure(text);
    // The percent sign is escaped so that it prints as a plain character: 1.5 shows as "1.50%" and
    // is not multiplied by 100.
    return figure ? vb::Format(vb::Variant(vb::Currency::fromDouble(*figure)), QStringLiteral("#####0.00\\%")) : text;
}

} // namespace

WithholdingDefinition WithholdingDefinition::FromFields(const QStringList& f) {
    WithholdingDefinition d;
    // The order of these pointers must match Fields(), since position alone says what a stored
    // field means. A short list leaves the remaining members empty, and extra entries are ignored.
    QString* parts[] = {&d.name,         &d.flatAmount, &d.wageBase, &d.rate,     &d.employerRate,
                        &d.employeeRate, &d.married,    &d.single,   &d.household};
    for (int i = 0; i < kDefinitionFields && i < f.size(); ++i)
        *parts[i] = f[i];
    return d;
}

QStringList WithholdingDefinition::Fields() const {
    return {name, flatAmount, wageBase, rate, employerRate, employeeRate, married, single, household};
}

QString WithholdingDefinition::Text() const {
    return Fields().join(QLatin1Char('|')) + QLatin1Char('|');
}

bool WithholdingDefinition::UsesExemptions() const {
    return !modValidation::IsBlank(married) || !modValidation::IsBlank(single) || !modValidation::IsBlank(household);
}

QList<WithholdingDefinition> ReadDefinitions(const QString& list) {
    QList<QStringList> entries = modProbDomainFinancial::ReadListEntries(list, QLatin1Char('|'), kDefinitionFields);
    // Cuts the entries down to the whole definitions, so that an unfinished tail does not reach
    // the callers as a definition.
    entries = entries.mid(0, WholeDefinitions(list));
    QList<WithholdingDefinition> out;
    for (const QStringList& e : entries)
        out.append(WithholdingDefinition::FromFields(e));
    return out;
}

QStringList DefinitionNames(const QString& list) {
    QStringList names;
    for (const auto& d : ReadDefinitions(list))
        names << d.name;
    return names;
}

std::optional<WithholdingDefinition> FindDefinition(const QString& list, const QString& name) {
    for (const auto& d : ReadDefinitions(list))
        if (Same(d.name, name))
            return d;
    return std::nullopt;
}

bool HasDefinition(const QString& list, const QString& name) {
    return FindDefinition(list, name).has_value();
}

QString AddDefinition(const QString& list, const WithholdingDefinition& definition) {
    return definition.Text() + list;
}

QString ReplaceDefinition(const QString& list, const WithholdingDefinition& definition) {
    // Splitting gives one piece more than there are separators, so the nine indexes from each
    // start exist, and joining puts the untouched tail back as it was. With 20 separators there
    // are 21 pieces: definitions start at 0 and 9, and pieces 18 to 20 are kept.
    QStringList pieces = list.split(QLatin1Char('|'));
    const QStringList fields = definition.Fields();
    for (qsizetype k = 0; k < WholeDefinitions(list); ++k) {
        const qsizetype start = k * kDefinitionFields;
        if (!Same(pieces[start], definition.name))
            continue;
        for (int i = 0; i < kDefinitionFields; ++i)
            pieces[start + i] = fields[i];
    }
    return pieces.join(QLatin1Char('|'));
}

QString RemoveDefinition(const QString& list, const QString& name) {
    QString out;
    for (const auto& d : ReadDefinitions(list))
        if (!Same(d.name, name))
            out += d.Text();
    return out;
}

const QStringList& ReservedNames() {
    static const QStringList names{"Federal Taxes", "Other Taxes", "Supplemental Payments", "SIT", "SDI",
                                   "SUI",           "User Taxes"};
    return names;
}

bool IsReservedName(const QString& name) {
    for (const QString& r : ReservedNames())
        if (Same(r, name))
            return true;
    return false;
}

QString DescribeDefinition(const WithholdingDefinition& d) {
    const QString nl = QStringLiteral("\r\n");
    auto filled = [](const QString& s) { return !modValidation::IsBlank(s); };
    QString text = d.name + nl + nl;
    if (filled(d.flatAmount))
        text += "Flat Withholding of " + Amount(d.flatAmount) + nl;
    if (filled(d.wageBase))
        text += "Apply To Income Up To: " + Amount(d.wageBase) + nl;
    if (filled(d.rate))
        text += "Withhold At Rate Of: " + Rate(d.rate) + nl;
    if (filled(d.employerRate))
        text += "Employer Liability Rate: " + Rate(d.employerRate) + nl;
    if (filled(d.employeeRate))
        text += "Employee Liability Rate: " + Rate(d.employeeRate) + nl;
    if (d.UsesExemptions()) {
        // One filled exemption is enough to show all three lines, blank ones included. The last of
        // them ends without a line break, unlike the lines before it.
        text += nl + "Use Exemptions:" + nl + nl;
        text += "Married Exemption: " + Amount(d.married) + nl;
        text += "Single Exemption: " + Amount(d.single) + nl;
        text += "Head of Household Exemption: " + Amount(d.household);
    }
    return text;
}

} // namespace modWithholdings
