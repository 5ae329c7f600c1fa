#pragma once
// Evaluation factors kept in `Evaluations` (options have f2 Null and stand last),
// and the evaluation page built from the wizard's entries.
#include <QString>
#include <QStringList>
#include <optional>

namespace modEvaluations {

// The three options the evaluation page knows by name.
bool IsEvaluationOption(const QString& name);
// The factor names of `Evaluations` in `Index` order; none, and *read (when
// given) false, when the data file refuses them.
QStringList EvaluationFactorNames(bool* read = nullptr);
// The guidelines of a row: nothing when no row has the name or its f2 is Null (an
// option), or when the row cannot be read (then *read, when given, is false).
std::optional<QString> FactorGuidelines(const QString& name, bool* read = nullptr);
// "Unable to read evaluation factor.": the factor's guidelines could not be read.
QString FactorUnreadText(const QString& name);
// Replaces every row with the rows of `Default Evaluations` in one transaction and
// requeries the session's recordset. False, with nothing changed, on a failure.
bool RestoreDefaultEvaluationFactors();
// Deletes the row of the name (case ignored). False when the statement fails.
bool DeleteEvaluationFactor(const QString& name);

// Where a new factor goes in a list of count items whose current item is at current
// (-1 for none): never below the fourth item from the end, so the options stay last.
int NewFactorPosition(int current, int count);
// The questions asked before deleting a factor and before restoring the defaults.
QString DeleteFactorQuestion();
QString RestoreFactorsQuestion();

// What the evaluation page is built from.
struct EvaluationEntries {
    QStringList steps;   // the factors and options between the first and last wizard steps
    QStringList ratings; // per step, as typed
    QStringList written; // per step
    QString assistant;   // "" when none is selected
    QString email;       // the assistant's address, "" for none
    QString start, end;  // the period as short dates
    QString typeCode = QStringLiteral("ev");
    QString metaAssistant, metaDate;
};
// The page: heading, contents, rating scale and one section per step. Every name
// and text is escaped; anchors match their links.
QString BuildEvaluationHtml(const EvaluationEntries& e);

} // namespace modEvaluations
