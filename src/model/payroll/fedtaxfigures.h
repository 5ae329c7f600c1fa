#pragma once
// Window-free share of the federal tax editor: the display forms of its figure
// boxes, the reading of a box back as a number, the plausibility checks of the
// figures and tables, and the tables as the grids show them.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace modFedTaxFigures {

inline constexpr int kFITRows = 10;
inline constexpr int kEICRows = 6;

// Box classes by control index: percent boxes show a fraction as a percent text.
bool IsPercentBox(int index);

// Display forms: locale currency with two decimals; a fraction as percent with four decimals.
QString CurrencyText(double amount);
QString PercentText(double fraction);
// The box's text with every "$", "," and "%" removed, read as a number; nothing when it is none.
std::optional<double> BoxNumber(const QString& text);
// What a box shows after the focus leaves it: blank becomes 0; no number becomes 0.
QString FormattedBoxText(const QString& text, bool percent);

// One table string as grid rows: triples of parts, at most maxRows (extra rows are dropped).
// A blank table is maxRows rows of zeros.
QList<std::array<QString, 3>> TableRows(const QString& table, int maxRows);
// A blank table in stored form: "0|" three times per row.
QString ZeroTable(int rows);
// Grid rows back to a table string, each text followed by "|".
QString TableFromRows(const QList<std::array<QString, 3>>& rows);

// Rows (1-based) of one column that are below the row directly above and not 0, in the
// order they are asked about: from the last row up to firstTested. A value that is no
// number counts as 0.
std::vector<int> IrregularRows(const std::vector<std::optional<double>>& column, int firstTested);

// The question of every check: "Irregular value detected." with the middle lines and
// the last line; narrowBlanks gives the FUTA rate check's opening line (two blanks).
QString IrregularQuestion(const QString& middle, const QString& last, bool narrowBlanks = false);

// Rate (percent figure, 6.2 for 6.2%) read for a check: above the limit is irregular.
bool IsRateAboveLimit(const QString& text, float limit);
// Amounts below 1000 are irregular; zeroAllowed spares 0 (the EIC figures).
bool IsAmountBelowFloor(const QString& text, bool zeroAllowed);

// A figure as the file stores it, a plain number whatever the locale: the standard
// number text of the double, at most 15 significant digits, trailing zeros dropped,
// "E-05" style below 0.0001 (0.062 - 0.054 is written 0.00799999999999999; $4,200.00
// is written 4200).
QString FractionText(double value);
// A table as the file stores it: rows rows of plain numbers, each followed by "|";
// a percent cell holds its percentage (10.0000% is written 10). A cell that is no
// number is written 0.
QString PlainTableText(const QString& table, int rows);

} // namespace modFedTaxFigures
