#pragma once
// VB's rounding and Single arithmetic.
#include "platform/currency.h"
#include <concepts>
#include <cstdint>

namespace vb {

// Half to even, on the decimal value as written: Round(2.5) = 2, Round(3.5) = 4,
// Round(2.675, 2) = 2.68. Negative decimals raise error 5.
double Round(double value, int decimals = 0);
// The Single form rounds the Single's own shortest digits (Round(2.675f, 2) = 2.68f).
float Round(float value, int decimals = 0);
template <std::integral T> double Round(T value, int decimals = 0) {
    return Round(double(value), decimals);
}
Currency Round(Currency value, int decimals = 0); // decimals 0..4
double Int(double value);                         // toward minus infinity
double Fix(double value);                         // toward zero
// Single (32-bit float) arithmetic where the program computes in Single.
inline float Sng(double value) {
    return static_cast<float>(value);
}

} // namespace vb
