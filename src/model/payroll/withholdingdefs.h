#pragma once
// The user taxes as stored in Tax Settings.OtherWithholdings: definitions of
// nine "|"-terminated fields one after another, the newest first. Names are the
// keys and compare without case; the first definition of a name wins.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modWithholdings {

inline constexpr int kDefinitionFields = 9;

// One definition's nine fields by position (1 name ... 9 head of household).
struct WithholdingDefinition {
    QString name, flatAmount, wageBase, rate, employerRate, employeeRate, married, single, household;

    static WithholdingDefinition FromFields(const QStringList& fields);
    QStringList Fields() const;
    // The stored text: every field followed by "|".
    QString Text() const;
    bool UsesExemptions() const; // any of positions 7 to 9 filled
};

// The whole definitions of a list: one per nine separators from its start; the
// rest, if any, is ignored. Empty for an empty list.
QList<WithholdingDefinition> ReadDefinitions(const QString& list);
QStringList DefinitionNames(const QString& list);
// The first definition of the name (without case), if any.
std::optional<WithholdingDefinition> FindDefinition(const QString& list, const QString& name);
bool HasDefinition(const QString& list, const QString& name);

// A new definition goes in front of the list.
QString AddDefinition(const QString& list, const WithholdingDefinition& definition);
// Every definition of definition.name is overwritten in place; the rest of the
// text, whole definitions or not, is kept as it was.
QString ReplaceDefinition(const QString& list, const WithholdingDefinition& definition);
// The list without the definitions of the name, in their order; an unfinished
// remainder is dropped with them.
QString RemoveDefinition(const QString& list, const QString& name);

// Names no user tax may take (compared without case).
const QStringList& ReservedNames();
bool IsReservedName(const QString& name);

// The User Taxes tab's description of a definition: the name, an empty line,
// then one line per filled figure, amounts in the currency format and rates as
// "1.50%". A figure that is no number is shown as typed.
QString DescribeDefinition(const WithholdingDefinition& definition);

} // namespace modWithholdings
