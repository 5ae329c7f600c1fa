/*
 * Converts amounts to and from text and double, and rounds and multiplies them. Most of this
 * passes through Decimal, a row of digits with a point position, so that rounding works on decimal
 * digits and not on binary fractions. Results return to the raw count of ten-thousandths with a
 * range check.
 */
#include "platform/currency.h"

#include "platform/vbnumtext.h"

#include <cmath>
#include <string>

namespace vb {

using namespace numtext;

namespace {

// A tie goes to the even neighbour: 1.23445 becomes raw 12344, and 1.23455 becomes raw 12346.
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
    // A number too large for the type gives nothing here, where fromDouble raises an overflow.
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

QString Currency::toPlainString() const {
    Decimal d = fromInt(m_raw, 4);
    // For 12.5 the digits are "125" with the point after 2, so one decimal. The floor of 0 serves
    // whole amounts whose point lies beyond their digits.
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
    if (!std::isfinite(factor))
        throw VBError(errOverflow, "Overflow");
    // amount x factor = raw x 10^-4 x digits x 10^(pointPos - digit count): the
    // whole-number product of at most 19 and 17 digits fits 128 bits exactly.
    const Decimal f = numtext::fromDouble(factor);
    if (f.isZero() || m_raw == 0)
        return Currency();
    // Eighteen digits always fit the 64-bit integer that stoll returns.
    if (f.digits.size() > 18)
        throw VBError(errOverflow, "Overflow");
    const __int128 product = __int128(m_raw) * __int128(std::stoll(f.digits));
    unsigned __int128 magnitude = product < 0 ? -static_cast<unsigned __int128>(product) : product;
    std::string digits;
    for (; magnitude > 0; magnitude /= 10)
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
    Decimal d;
    // The factor's digits carry no sign, so its sign is joined to that of the product here.
    d.negative = (product < 0) != f.negative;
    // 12.50 x 0.062: raw 125000 x 62 = 7750000, seven digits, and the factor's point is at -1, so
    // 7 - 1 - 2 - 4 = 0 gives 0.775.
    d.pointPos = int(digits.size()) + f.pointPos - int(f.digits.size()) - 4;
    d.digits = std::move(digits);
    d.normalise();
    return fromDecimal(d);
}

Currency Currency::operator/(double divisor) const {
    if (divisor == 0.0)
        throw VBError(errDivisionByZero, "Division by zero");
    // A divisor that is not a number passes the zero test and ends as an overflow in fromDouble.
    return fromDouble(toDouble() / divisor);
}

} // namespace vb
