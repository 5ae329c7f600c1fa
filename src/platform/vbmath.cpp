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

double Round(double value, int decimals) {
    checkDecimals(decimals);
    if (!std::isfinite(value))
        return value;
    Decimal d = fromDouble(value);
    roundTo(d, decimals, RoundMode::HalfEven);
    const double r = toDouble(d);
    return r == 0.0 ? 0.0 : r;
}

float Round(float value, int decimals) {
    checkDecimals(decimals);
    if (!std::isfinite(value))
        return value;
    Decimal d = fromFloat(value);
    roundTo(d, decimals, RoundMode::HalfEven);
    const float r = static_cast<float>(toDouble(d));
    return r == 0.0f ? 0.0f : r;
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
