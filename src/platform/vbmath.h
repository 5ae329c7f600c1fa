#pragma once
// VB's rounding and Single arithmetic.
#include <cstdint>

namespace vb {

double Round(double value, int decimals = 0);  // half to even, on the decimal value as written
double Int(double value);                      // toward minus infinity
double Fix(double value);                      // toward zero
// Single (32-bit float) arithmetic where the program computes in Single.
inline float Sng(double value) { return static_cast<float>(value); }

} // namespace vb
