/*
 * Converts between binary numbers, scaled integers and text through a Decimal, whose value is
 * 0.DIGITS times ten to the power pointPos. Readers build the digits and normalise them, roundTo
 * cuts them to length, and the writers turn them back into a double, an integer or a string.
 * Working on digits keeps a tie a tie, which binary fractions often can't. The rounding and
 * writing steps count on normalised input, with no zeros at either end.
 */
#include "platform/vbnumtext.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vb::numtext {

// Leading zeros move the point, trailing ones don't, since pointPos counts from the left: "00120"
// with pointPos 5 becomes "12" with pointPos 3, still 120. Empty or all-zero digits become a plain
// positive "0", so there is no negative zero.
void Decimal::normalise() {
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits = "0";
        pointPos = 1;
        negative = false;
        return;
    }
    digits.erase(0, first);
    pointPos -= int(first);
    size_t last = digits.find_last_not_of('0');
    digits.erase(last + 1);
}

namespace {

// Reads "d.ddde+xx" as written by to_chars in scientific form.
Decimal fromScientific(const char* begin, const char* end) {
    Decimal d;
    const char* p = begin;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    std::string digits;
    int intDigits = 0;
    bool seenPoint = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        digits.push_back(*p);
        if (!seenPoint)
            ++intDigits;
    }
    int exponent = 0;
    if (p < end)
        exponent = std::atoi(std::string(p + 1, end).c_str());
    d.digits = digits;
    // "1.25e+02" gives digits "125", one integer digit and exponent 2, so pointPos 3: 0.125 times
    // 1000 is 125.
    d.pointPos = intDigits + exponent;
    d.normalise();
    return d;
}

} // namespace

template <typename F> Decimal shortestDigits(F value) {
    if (!std::isfinite(value))
        return Decimal{};
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same F, so a
    // float must arrive here as a float.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return fromScientific(buf, res.ptr);
}

Decimal fromDouble(double value) {
    return shortestDigits(value);
}

Decimal fromFloat(float value) {
    return shortestDigits(value);
}

Decimal fromInt(int64_t value, int scale) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude has no int64_t
    // form.
    uint64_t mag = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    d.digits = std::to_string(mag);
    // The scale counts implied decimals: 12345 with scale 4 gets pointPos 1, which is 1.2345.
    d.pointPos = int(d.digits.size()) - scale;
    d.normalise();
    return d;
}

void roundTo(Decimal& d, int decimals, RoundMode mode) {
    if (d.isZero())
        return;
    // Number of leading digits that survive. Decimals may be negative: 1234 at -2 keeps two digits
    // and gives 1200.
    const int keep = d.pointPos + decimals;
    if (keep >= int(d.digits.size()))
        return;
    // The value is below a tenth of the last kept place, so it can't round up to it. At keep 0 it
    // still can: 0.7 becomes 1.
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const char roundDigit = d.digits[size_t(keep)];
    // Any nonzero digit further on means more than a half, so the tie rule no longer applies: 2.51
    // goes to 3, while 2.5 under HalfEven stays at 2.
    const bool restNonZero = d.digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
    std::string kept = d.digits.substr(0, size_t(keep));
    bool up;
    if (roundDigit > '5')
        up = true;
    else if (roundDigit < '5')
        up = false;
    else if (restNonZero || mode == RoundMode::HalfAway)
        up = true;
    else
        up = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    if (up) {
        // Carries through trailing nines. 9.99 to one decimal keeps "99", which turns to "00"; a 1
        // goes in front and pointPos moves from 1 to 2, giving 10.
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') {
            kept[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            kept[size_t(i)]++;
        } else {
            kept.insert(kept.begin(), '1');
            d.pointPos++;
        }
    }
    if (kept.empty()) {
        d = Decimal{};
        return;
    }
    d.digits = kept;
    d.normalise();
}

double toDouble(const Decimal& d) {
    // Far outside the range of a double either way, so the answer is known without building the
    // text.
    if (d.isZero() || d.pointPos < -400)
        return 0.0;
    if (d.pointPos > 400)
        return d.negative ? -HUGE_VAL : HUGE_VAL;
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.pointPos);
    double v = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // On this error from_chars leaves v untouched and doesn't say which way it failed; the sign of
    // pointPos tells overflow from underflow.
    if (res.ec == std::errc::result_out_of_range)
        return d.pointPos > 0 ? (d.negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    return v;
}

// Returns the value times ten to the power scale, rounded to an integer, or nothing if it doesn't
// fit: 1.5 at scale 4 has digits "15" and three zeros to add, giving 15000. The Decimal is taken
// by value, so rounding leaves the caller's copy alone.
std::optional<int64_t> toScaledInt(Decimal d, int scale, RoundMode mode) {
    roundTo(d, scale, mode);
    if (d.isZero())
        return int64_t(0);
    const int zeros = d.pointPos + scale - int(d.digits.size());
    // Nineteen digits always fit in uint64_t, so the digit loop below can't wrap; the int64_t
    // limit is checked afterwards.
    if (int(d.digits.size()) + zeros > 19)
        return std::nullopt;
    uint64_t mag = 0;
    for (char c : d.digits)
        mag = mag * 10 + uint64_t(c - '0');
    for (int i = 0; i < zeros; ++i) {
        if (__builtin_mul_overflow(mag, uint64_t(10), &mag))
            return std::nullopt;
    }
    if (d.negative) {
        // The negative side reaches one further than the positive, so INT64_MIN is accepted.
        if (mag > uint64_t(INT64_MAX) + 1)
            return std::nullopt;
        return int64_t(uint64_t(0) - mag);
    }
    if (mag > uint64_t(INT64_MAX))
        return std::nullopt;
    return int64_t(mag);
}

// Writes plain digits without the sign, which the caller adds. Surplus decimals are cut, not
// rounded, so call roundTo first. Digits "5" with pointPos -1 at three decimals give "0.050".
std::string fixedDigits(const Decimal& d, int decimals) {
    std::string intPart;
    std::string fracPart;
    const int n = int(d.digits.size());
    if (d.isZero()) {
        intPart = "0";
    } else if (d.pointPos <= 0) {
        intPart = "0";
        fracPart = std::string(size_t(-d.pointPos), '0') + d.digits;
    } else if (d.pointPos >= n) {
        intPart = d.digits + std::string(size_t(d.pointPos - n), '0');
    } else {
        intPart = d.digits.substr(0, size_t(d.pointPos));
        fracPart = d.digits.substr(size_t(d.pointPos));
    }
    if (int(fracPart.size()) > decimals)
        fracPart.resize(size_t(decimals));
    else
        fracPart.append(size_t(decimals - int(fracPart.size())), '0');
    return decimals > 0 ? intPart + "." + fracPart : intPart;
}

// Expects pos just after the "&"; with neither H nor O the digits are octal. Stops at the first
// character that isn't a digit of the base and reports that place in end, which stays unset when
// the value exceeds 32 bits.
std::optional<int64_t> readRadix(const QString& s, int pos, int* end) {
    int base = 8;
    if (pos < s.size() && (s[pos] == 'H' || s[pos] == 'h')) {
        base = 16;
        ++pos;
    } else if (pos < s.size() && (s[pos] == 'O' || s[pos] == 'o')) {
        ++pos;
    }
    const int start = pos;
    uint64_t v = 0;
    for (; pos < s.size(); ++pos) {
        int digit = -1;
        const QChar c = s[pos];
        if (c >= '0' && c <= '9')
            digit = c.unicode() - '0';
        else if (base == 16 && c.toLower() >= 'a' && c.toLower() <= 'f')
            digit = c.toLower().unicode() - 'a' + 10;
        if (digit < 0 || digit >= base)
            break;
        v = v * uint64_t(base) + uint64_t(digit);
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (end)
        *end = pos;
    if (pos == start)
        return int64_t(0);
    // Up to 16 bits reads as an Integer, up to 32 as a Long (so &HFFFF is -1).
    if (v <= 0xFFFF)
        return int64_t(int16_t(uint16_t(v)));
    return int64_t(int32_t(uint32_t(v)));
}

namespace {

bool isBlank(QChar c) {
    return c == ' ' || c == '\t';
}

} // namespace

// Accepts the whole text or nothing: signs, currency and brackets are taken from the front, then
// digits and exponent, then the closing marks, and anything left over refuses the text.
std::optional<ParsedNumber> parseNumber(const QString& text) {
    QString s = text;
    // Trim blanks, tabs and line ends around.
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    bool paren = false;
    int pos = 0;
    auto skipBlanks = [&] {
        while (pos < s.size() && isBlank(s[pos]))
            ++pos;
    };
    bool seenCurrency = false;
    bool seenSign = false;
    // Leading sign, "(" and "$" in any order, each once.
    for (;;) {
        skipBlanks();
        if (pos >= s.size())
            return std::nullopt;
        const QChar c = s[pos];
        // A sign and a bracket exclude each other: "($5)" is -5, but "(-5)" and "-(5)" are
        // refused.
        if ((c == '-' || c == '+') && !seenSign && !paren) {
            negative = c == '-';
            seenSign = true;
            ++pos;
        } else if (c == '(' && !paren && !seenSign) {
            paren = true;
            negative = true;
            ++pos;
        } else if (c == '$' && !seenCurrency) {
            seenCurrency = true;
            ++pos;
        } else {
            break;
        }
    }
    if (s[pos] == '&') {
        if (paren || seenCurrency)
            return std::nullopt;
        int digitsStart = pos + 1;
        if (digitsStart < s.size() && (s[digitsStart].toLower() == 'h' || s[digitsStart].toLower() == 'o'))
            ++digitsStart;
        int end = 0;
        auto v = readRadix(s, pos + 1, &end);
        // readRadix returns 0 when it finds no digits, so only the end position tells a bare "&H"
        // from "&H0".
        const bool noDigits = end == digitsStart;
        if (!v || noDigits || end != s.size())
            return std::nullopt;
        ParsedNumber out;
        out.value = fromInt(negative ? -*v : *v);
        out.hex = true;
        return out;
    }
    std::string digits;
    int intDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    for (; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c >= '0' && c <= '9') {
            digits.push_back(char(c.unicode()));
            anyDigit = true;
            if (!seenPoint)
                ++intDigits;
        } else if (c == ',' && !seenPoint && anyDigit) {
            // Grouping isn't checked, so "1,23" reads as 123. A comma before the first digit or
            // after the point ends the scan, and the text is refused.
            continue; // thousands separator, as VB accepts it
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E' || s[pos] == 'd' || s[pos] == 'D')) {
        int p = pos + 1;
        bool expNegative = false;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
            expNegative = s[p] == '-';
            ++p;
        }
        const int expStart = p;
        long e = 0;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
            e = e * 10 + (s[p].unicode() - '0');
            // Stops a long run of exponent digits before it can overflow e or the int it is stored
            // in.
            if (e > 100000)
                return std::nullopt;
            ++p;
        }
        if (p == expStart)
            return std::nullopt;
        exponent = int(expNegative ? -e : e);
        pos = p;
    }
    // Trailing "$" and the closing parenthesis, blanks around.
    skipBlanks();
    // The trailing "$" goes inside the bracket, and only if none came before: "(5$)" is read,
    // "(5)$" and "$5$" are not.
    if (pos < s.size() && s[pos] == '$' && !seenCurrency) {
        ++pos;
        skipBlanks();
    }
    if (paren) {
        if (pos >= s.size() || s[pos] != ')')
            return std::nullopt;
        ++pos;
        skipBlanks();
    }
    if (pos != s.size())
        return std::nullopt;
    ParsedNumber out;
    out.value.negative = negative;
    out.value.digits = digits;
    // "007.50" has three integer digits and "00750", which normalise to "75" with pointPos 1, so
    // 7.5.
    out.value.pointPos = intDigits + exponent;
    out.value.normalise();
    return out;
}

QString generalText(double value, int significant) {
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    Decimal d = fromDouble(value);
    // Subtracting pointPos turns significant digits into decimals: 1234.5678 at six significant
    // has pointPos 4, so it rounds to two decimals, 1234.57.
    roundTo(d, significant - d.pointPos, RoundMode::HalfEven);
    if (d.isZero())
        return QStringLiteral("0");
    // Must be read after rounding, as a carry can lengthen the number: 999999.5 at six significant
    // becomes 1000000, exponent 6, and is written "1E+06".
    const int exp10 = d.pointPos - 1; // exponent of the first digit
    std::string out = d.negative ? "-" : "";
    if (exp10 >= significant || exp10 < -4) {
        // Scientific: "1.5E+15", "1E-20".
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        out += buf;
    } else {
        // Exactly the decimals the digits hold, so fixedDigits neither cuts nor pads.
        const int decimals = std::max(0, int(d.digits.size()) - d.pointPos);
        out += fixedDigits(d, decimals);
    }
    return QString::fromStdString(out);
}

} // namespace vb::numtext
