#include "platform/currency.h"

#include "platform/vbnumtext.h"

#include <cmath>

namespace vb {

using namespace numtext;

namespace {

Currency fromDecimal(const Decimal& d) {
    auto raw = toScaledInt(d, 4, RoundMode::HalfEven);
    if (!raw)
        throw VBError(errOverflow, "Overflow");
    return Currency::fromRaw(*raw);
}

} // namespace

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value))
        throw VBError(errOverflow, "Overflow");
    return fromDecimal(numtext::fromDouble(value));
}

std::optional<Currency> Currency::parse(const QString& text) {
    auto parsed = parseNumber(text);
    if (!parsed)
        return std::nullopt;
    auto raw = toScaledInt(parsed->value, 4, RoundMode::HalfEven);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

QString Currency::toPlainString() const {
    Decimal d = fromInt(m_raw, 4);
    const int decimals = std::max(0, int(d.digits.size()) - d.pointPos);
    return QString::fromStdString((d.negative ? "-" : "") + fixedDigits(d, decimals));
}

QString Currency::toFixed2() const {
    Decimal d = fromInt(m_raw, 4);
    roundTo(d, 2, RoundMode::HalfEven);
    return QString::fromStdString((d.negative ? "-" : "") + fixedDigits(d, 2));
}

Currency Currency::rounded(int decimals) const {
    if (decimals < 0 || decimals > 4)
        throw VBError(errInvalidProcedureCall, "Invalid procedure call or argument");
    Decimal d = fromInt(m_raw, 4);
    roundTo(d, decimals, RoundMode::HalfEven);
    return fromDecimal(d);
}

Currency Currency::timesWhole(int64_t n) const {
    int64_t r;
    if (__builtin_mul_overflow(m_raw, n, &r))
        throw VBError(errOverflow, "Overflow");
    return fromRaw(r);
}

Currency Currency::operator*(double factor) const {
    return fromDouble(toDouble() * factor);
}

Currency Currency::operator/(double divisor) const {
    if (divisor == 0.0)
        throw VBError(errDivisionByZero, "Division by zero");
    return fromDouble(toDouble() / divisor);
}

} // namespace vb
