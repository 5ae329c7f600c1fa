#pragma once
// Decimal texts behind the value types: numbers are rounded on their decimal
// digits (the shortest text that reads back as the same double), so 2.675
// rounds like the 2.675 a person wrote, not like its binary neighbour.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace vb::numtext {

// value = (negative ? -1 : 1) * 0.<digits> * 10^pointPos; digits has no leading zeros ("0" for zero).
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int pointPos = 1;

    bool isZero() const { return digits == "0"; }
    void normalise();
};

enum class RoundMode { HalfEven, HalfAway };

Decimal fromDouble(double value);              // shortest round-trip digits
Decimal fromFloat(float value);                // shortest digits of the Single
Decimal fromInt(int64_t value, int scale = 0); // value / 10^scale
void roundTo(Decimal& d, int decimals, RoundMode mode);
double toDouble(const Decimal& d);
// The value scaled by 10^scale as a whole number (after rounding to `scale` decimals); nothing on overflow.
std::optional<int64_t> toScaledInt(Decimal d, int scale, RoundMode mode = RoundMode::HalfEven);
// Plain text: integer digits (at least "0"), then exactly `decimals` decimals, no sign.
std::string fixedDigits(const Decimal& d, int decimals);

// A number as VB reads it from text in a conversion (CDbl, CCur, IsNumeric): blanks around,
// sign, "$", thousands commas, parentheses for negative, "." decimal, exponent E or D, "&H"/"&O".
struct ParsedNumber {
    Decimal value;
    bool hex = false; // came from "&H"/"&O": value already whole
};
std::optional<ParsedNumber> parseNumber(const QString& text);
// The digits of "&H1F" / "&O17" / "&17" from just after the "&": stops at the first other
// character (its index goes to *end); 16 bits read as an Integer, 32 as a Long; nothing past 32 bits.
std::optional<int64_t> readRadix(const QString& s, int pos, int* end = nullptr);

// VB's text for a number: up to `significant` digits, trailing zeros dropped, "E+15" beyond.
QString generalText(double value, int significant);

} // namespace vb::numtext
