/*
 * Turns the text of figure boxes and tax tables into numbers, display text and stored text, and
 * tests figures for implausible values. Box texts and table cells are read through BoxNumber, and
 * its callers here count text that is no number as 0. TableRows splits a table into rows of three
 * cells and TableFromRows joins them again. No state is kept between calls.
 */
#include "model/payroll/fedtaxfigures.h"
#include "core/validation.h"
#include "model/payroll/financial.h"
#include "platform/format.h"
#include "platform/vbnumtext.h"

namespace modFedTaxFigures {

bool IsPercentBox(int index) {
    if (index >= 3000)
        return true;
    // Within this range the last digit decides: 102, 112 and so on up to 192 are percent boxes.
    if (index >= 100 && index <= 192)
        return index % 10 == 2;
    switch (index) {
    case 201:
    case 202:
    case 212:
    case 222:
    case 232:
    case 242:
    case 252:
        return true;
    default:
        return false;
    }
}

QString CurrencyText(double amount) { return vb::FormatCurrency(amount, 2); }

QString PercentText(double fraction) { return vb::FormatPercent(fraction, 4); }

std::optional<double> BoxNumber(const QString& text) {
    // The "%" must go before ParseNumber sees it, which would read "6.2%" as 0.062; here it gives
    // 6.2.
    const QString plain = modValidation::StripNumberFormatting(text).trimmed();
    if (plain.isEmpty())
        return std::nullopt;
    return modProbDomainFinancial::ParseNumber(plain);
}

QString FormattedBoxText(const QString& text, bool percent) {
    const double v = modValidation::IsBlank(text) ? 0.0 : BoxNumber(text).value_or(0.0);
    // PercentText expects a fraction, so a typed 6.2 is passed on as 0.062.
    return percent ? PercentText(v / 100.0) : CurrencyText(v);
}

QList<std::array<QString, 3>> TableRows(const QString& table, int maxRows) {
    const QString text = modValidation::IsBlank(table) ? ZeroTable(maxRows) : table;
    const QStringList parts = text.split('|');
    QList<std::array<QString, 3>> rows;
    // Takes complete triples only. "0|0|0|" splits into four parts, the last one empty: k = 0
    // passes (2 <= 3), k = 3 stops (5 <= 3).
    for (int k = 0; k + 2 <= parts.size() - 1 && rows.size() < maxRows; k += 3)
        rows.append({parts[k], parts[k + 1], parts[k + 2]});
    return rows;
}

QString ZeroTable(int rows) { return QString("0|").repeated(rows * 3); }

QString TableFromRows(const QList<std::array<QString, 3>>& rows) {
    QString out;
    for (const auto& row : rows)
        for (const QString& cell : row)
            out += cell + "|";
    return out;
}

std::vector<int> IrregularRows(const std::vector<std::optional<double>>& column, int firstTested) {
    std::vector<int> rows;
    // r counts from 1, so the row above is at r - 2; the minimum of 2 keeps that index from going
    // negative.
    for (int r = int(column.size()); r >= std::max(firstTested, 2); --r) {
        const double value = column[size_t(r - 1)].value_or(0.0);
        const double above = column[size_t(r - 2)].value_or(0.0);
        if (value < above && value != 0.0)
            rows.push_back(r);
    }
    return rows;
}

QString IrregularQuestion(const QString& middle, const QString& last, bool narrowBlanks) {
    const QString crlf = "\r\n";
    const QString opening =
        narrowBlanks ? "The program detected a probable error  " : "The program detected a probable error   ";
    return "Irregular value detected." + crlf + crlf + opening + crlf + middle + crlf + crlf + last + crlf + crlf;
}

bool IsRateAboveLimit(const QString& text, float limit) {
    return BoxNumber(QString(text).remove('%')).value_or(0.0) > double(limit);
}

bool IsAmountBelowFloor(const QString& text, bool zeroAllowed) {
    const double v = BoxNumber(text).value_or(0.0);
    // Text that is no number also arrives here as 0, so it passes when zero is allowed.
    if (zeroAllowed && v == 0.0)
        return false;
    return v < 1000.0;
}

QString FractionText(double value) { return vb::numtext::generalText(value, 15); }

QString PlainTableText(const QString& table, int rows) {
    auto cells = TableRows(table, rows);
    for (auto& row : cells)
        for (QString& cell : row)
            cell = FractionText(BoxNumber(cell).value_or(0.0));
    return TableFromRows(cells);
}

} // namespace modFedTaxFigures
