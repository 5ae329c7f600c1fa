/*
 * Rounds on the decimal digits a value is written with, not on its binary fraction: double and
 * float go to digits, are rounded half to even there and are converted back, while Currency does
 * its own rounding.
 */
#include "platform/vbmath.h"

#include "platform/vberror.h"
#include "platform/vbnumtext.h"

#include <cmath>

namespace vb {

using namespace numtext;

namespace {

void checkDecimals(int decimals) {
    if (decimals < 0)
        throw VBError(errInvalidProcedureCall, "Invalid procedure call or argument");
}

} // namespace

namespace {

template <typename F> F roundWritten(F value, int decimals) {
    // Runs before the finite check, so negative decimals raise error 5 even for NaN or infinity.
    checkDecimals(decimals);
    if (!std::isfinite(value))
        return value;
    // Widening a float to double first would expose its binary tail: 2.675f would become
    // 2.67499995...
    Decimal d = std::is_same_v<F, float> ? fromFloat(float(value)) : fromDouble(double(value));
    roundTo(d, decimals, RoundMode::HalfEven);
    const F r = static_cast<F>(toDouble(d));
    return r == F(0) ? F(0) : r; // no negative zero
}

} // namespace

double Round(double value, int decimals) {
    return roundWritten(value, decimals);
}

float Round(float value, int decimals) {
    return roundWritten(value, decimals);
}

Currency Round(Currency value, int decimals) {
    return value.rounded(std::min(decimals, 4));
}

double Int(double value) {
    return std::floor(value);
}

double Fix(double value) {
    return std::trunc(value);
}

} // namespace vb
