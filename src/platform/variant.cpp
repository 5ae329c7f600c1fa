#include "platform/variant.h"

#include "platform/format.h"
#include "platform/vbnumtext.h"

#include <cmath>

namespace vb {

using namespace numtext;

namespace {

[[noreturn]] void typeMismatch() {
    throw VBError(errTypeMismatch, "Type mismatch");
}
[[noreturn]] void invalidNull() {
    throw VBError(errInvalidUseOfNull, "Invalid use of Null");
}
[[noreturn]] void overflow() {
    throw VBError(errOverflow, "Overflow");
}

bool isTrueText(const QString& s) {
    return s.trimmed().compare("True", Qt::CaseInsensitive) == 0;
}
bool isFalseText(const QString& s) {
    return s.trimmed().compare("False", Qt::CaseInsensitive) == 0;
}

// A whole number from a double, rounded half to even, within [lo, hi].
int64_t roundToWhole(double v, int64_t lo, int64_t hi) {
    if (!std::isfinite(v))
        overflow();
    // The range is tested after rounding. For an Integer 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows; -32768.5 becomes -32768 and fits.
    const double r = std::nearbyint(v); // default rounding mode: half to even
    if (r < double(lo) || r > double(hi))
        overflow();
    return int64_t(r);
}

// Tries a number first, then the two Boolean words, then a date, which gives its serial:
// "1/1/1900" is 2. Text that is none of these is a type mismatch. toDate tries date and number in
// the opposite order.
double textToDouble(const QString& s) {
    if (auto n = parseNumber(s)) {
        const double v = numtext::toDouble(n->value);
        if (std::isinf(v))
            overflow();
        return v;
    }
    // VB's coercion also reads "True"/"False" and dates given as text.
    if (isTrueText(s))
        return -1.0;
    if (isFalseText(s))
        return 0.0;
    if (auto d = ParseDate(s))
        return d->serial();
    typeMismatch();
}

} // namespace

// Null stores no value, just as Empty does; the tag alone tells them apart, so test the tag before
// reading the value.
Variant::Variant(Null) : m_type(vbNull) {}
Variant::Variant(bool v) : m_type(vbBoolean), m_value(v) {}
// An Integer is stored as int32_t, the same alternative as a Long. Code that reads m_value must
// ask for int32_t under both tags, since std::get<int16_t> would not compile.
Variant::Variant(int16_t v) : m_type(vbInteger), m_value(int32_t(v)) {}
Variant::Variant(int v) : m_type(vbLong), m_value(int32_t(v)) {}
// A long has 32 or 64 bits depending on the platform; going through long long gives both the same
// rule.
Variant::Variant(long v) : Variant(static_cast<long long>(v)) {}
// 2147483647 stays a Long and 2147483648 becomes a Double. Beyond 2^53 a Double no longer holds
// every whole number, so large values may lose their last digits.
Variant::Variant(long long v) {
    if (v >= INT32_MIN && v <= INT32_MAX) {
        m_type = vbLong;
        m_value = int32_t(v);
    } else {
        m_type = vbDouble;
        m_value = double(v);
    }
}
Variant::Variant(float v) : m_type(vbSingle), m_value(v) {}
Variant::Variant(double v) : m_type(vbDouble), m_value(v) {}
Variant::Variant(Currency v) : m_type(vbCurrency), m_value(v) {}
Variant::Variant(Date v) : m_type(vbDate), m_value(v) {}
Variant::Variant(const QString& v) : m_type(vbString), m_value(v) {}
Variant::Variant(const char* v) : m_type(vbString), m_value(QString::fromUtf8(v)) {}

bool Variant::isNumeric() const {
    switch (m_type) {
    case vbEmpty:
    case vbBoolean:
    case vbInteger:
    case vbLong:
    case vbSingle:
    case vbDouble:
    case vbCurrency:
        return true;
    case vbString:
        return parseNumber(std::get<QString>(m_value)).has_value();
    default:
        return false;
    }
}

QString Variant::toString() const {
    switch (m_type) {
    case vbEmpty:
        return QString();
    case vbNull:
        // invalidNull never returns, so control does not fall into the Boolean case; the same
        // holds in the other conversions.
        invalidNull();
    case vbBoolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case vbInteger:
    case vbLong:
        return QString::number(std::get<int32_t>(m_value));
    case vbSingle:
        // Widening a Single to double shows digits it never had (0.1 becomes 0.10000000149), hence
        // the lower digit count than for a Double.
        return generalText(double(std::get<float>(m_value)), 7);
    case vbDouble:
        return generalText(std::get<double>(m_value), 15);
    case vbCurrency:
        return std::get<Currency>(m_value).toPlainString();
    case vbDate:
        return FormatDateTime(std::get<Date>(m_value), vbGeneralDate);
    case vbString:
        return std::get<QString>(m_value);
    }
    return QString();
}

double Variant::toDouble() const {
    switch (m_type) {
    case vbEmpty:
        return 0.0;
    case vbNull:
        invalidNull();
    // True is -1 in VB, not 1, and the Integer, Long and Currency conversions of a Boolean take
    // the value from here.
    case vbBoolean:
        return std::get<bool>(m_value) ? -1.0 : 0.0;
    case vbInteger:
    case vbLong:
        return std::get<int32_t>(m_value);
    case vbSingle:
        return std::get<float>(m_value);
    case vbDouble:
        return std::get<double>(m_value);
    case vbCurrency:
        return std::get<Currency>(m_value).toDouble();
    case vbDate:
        return std::get<Date>(m_value).serial();
    case vbString:
        return textToDouble(std::get<QString>(m_value));
    }
    return 0.0;
}

int16_t Variant::toInteger() const {
    if (m_type == vbCurrency) {
        const int64_t whole = std::get<Currency>(m_value).rounded(0).raw() / Currency::Scale;
        if (whole < INT16_MIN || whole > INT16_MAX)
            overflow();
        return int16_t(whole);
    }
    return int16_t(roundToWhole(toDouble(), INT16_MIN, INT16_MAX));
}

int32_t Variant::toLong() const {
    if (m_type == vbCurrency) {
        const int64_t whole = std::get<Currency>(m_value).rounded(0).raw() / Currency::Scale;
        if (whole < INT32_MIN || whole > INT32_MAX)
            overflow();
        return int32_t(whole);
    }
    return int32_t(roundToWhole(toDouble(), INT32_MIN, INT32_MAX));
}

float Variant::toSingle() const {
    const double d = toDouble();
    // A finite double beyond the float range, such as 1E39, must be refused before the cast, whose
    // result would be undefined in C++. An infinity or NaN passes through unchanged.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
        overflow();
    return float(d);
}

Currency Variant::toCurrency() const {
    switch (m_type) {
    case vbCurrency:
        return std::get<Currency>(m_value);
    case vbInteger:
    case vbLong:
        return Currency::fromUnits(std::get<int32_t>(m_value));
    case vbSingle: {
        // A Single converts on its own digits: 0.062 stays 0.062, not 0.0619999989.
        auto raw = toScaledInt(fromFloat(std::get<float>(m_value)), 4);
        if (!raw)
            overflow();
        return Currency::fromRaw(*raw);
    }
    case vbString: {
        const QString& s = std::get<QString>(m_value);
        if (auto n = parseNumber(s)) {
            auto raw = toScaledInt(n->value, 4);
            if (!raw)
                overflow();
            return Currency::fromRaw(*raw);
        }
        // Reached by text that is not a number: "True" gives -1 and a date its serial.
        return Currency::fromDouble(textToDouble(s));
    }
    default:
        return Currency::fromDouble(toDouble());
    }
}

Date Variant::toDate() const {
    switch (m_type) {
    case vbNull:
        invalidNull();
    case vbDate:
        return std::get<Date>(m_value);
    case vbString: {
        const QString& s = std::get<QString>(m_value);
        // The date reading comes first. "1.5.26" is 5 January 2026, but "1.5" is refused as a date
        // and becomes serial 1.5, noon on 31 December 1899.
        if (auto d = ParseDate(s))
            return *d;
        if (auto n = parseNumber(s))
            return Date(numtext::toDouble(n->value));
        typeMismatch();
    }
    default:
        // A number is taken as a serial: Empty gives day 0, 30 December 1899, and True gives the
        // day before it.
        return Date(toDouble());
    }
}

bool Variant::toBool() const {
    switch (m_type) {
    case vbEmpty:
        return false;
    case vbNull:
        invalidNull();
    case vbBoolean:
        return std::get<bool>(m_value);
    case vbString: {
        const QString& s = std::get<QString>(m_value);
        if (isTrueText(s))
            return true;
        if (isFalseText(s))
            return false;
        if (auto n = parseNumber(s))
            return !n->value.isZero();
        typeMismatch();
    }
    case vbCurrency:
        return !std::get<Currency>(m_value).isZero();
    default:
        return toDouble() != 0.0;
    }
}

QString Variant::toDisplayString() const {
    if (m_type == vbNull || m_type == vbEmpty)
        return QString();
    return toString();
}

// The order of the tests matters. Null goes first because it equals nothing, not even another
// Null; Empty must be settled before the rule that text never equals a number. What is left is
// compared as doubles, so True equals -1 and a Date equals its serial.
bool Variant::operator==(const Variant& o) const {
    if (m_type == vbNull || o.m_type == vbNull)
        return false;
    if (m_type == vbEmpty && o.m_type == vbEmpty)
        return true;
    // Texts must match exactly, case included.
    if (m_type == vbString && o.m_type == vbString)
        return std::get<QString>(m_value) == std::get<QString>(o.m_value);
    // Empty equals "" and 0, as in VB.
    if (m_type == vbEmpty || o.m_type == vbEmpty) {
        const Variant& other = m_type == vbEmpty ? o : *this;
        if (other.m_type == vbString)
            return std::get<QString>(other.m_value).isEmpty();
        // Empty also equals False, but not a Date, even one with serial 0.
        return other.m_type != vbDate && other.toDouble() == 0.0;
    }
    // No conversion is tried here: "5" does not equal 5.
    if (m_type == vbString || o.m_type == vbString)
        return false;
    // Two Currency values are compared as they are stored, since large ones could look equal once
    // turned into doubles.
    if (m_type == vbCurrency && o.m_type == vbCurrency)
        return std::get<Currency>(m_value) == std::get<Currency>(o.m_value);
    return toDouble() == o.toDouble();
}

QString CStr(const Variant& v) {
    return v.toString();
}
int16_t CInt(const Variant& v) {
    return v.toInteger();
}
int32_t CLng(const Variant& v) {
    return v.toLong();
}
float CSng(const Variant& v) {
    return v.toSingle();
}
double CDbl(const Variant& v) {
    return v.toDouble();
}
Currency CCur(const Variant& v) {
    return v.toCurrency();
}
Date CDate(const Variant& v) {
    return v.toDate();
}
bool CBool(const Variant& v) {
    return v.toBool();
}
bool IsNumeric(const Variant& v) {
    return v.isNumeric();
}

// Numbers are not dates here although CDate accepts them as serials.
bool IsDate(const Variant& v) {
    switch (v.varType()) {
    case vbDate:
        return true;
    case vbString:
        // CStr yields a QString, which selects the overload that parses text; passing v on would
        // call this function again without end.
        return IsDate(CStr(v));
    default:
        return false;
    }
}

// Works in two steps: it copies the longest beginning that looks like a number into plain ASCII,
// then lets parseNumber read that. Since blanks are dropped first, "1 2 3x" gives 123.
double Val(const QString& text) {
    // Blanks, tabs and line feeds are skipped anywhere; reading stops at the first other character.
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s.append(c);
    }
    if (s.startsWith('&')) {
        auto v = readRadix(s, 1);
        if (!v)
            overflow();
        return double(*v);
    }
    int i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-')
            number.push_back('-');
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        // QChar::isDigit also accepts digits of other scripts, which could not be narrowed to a
        // char; the limit of 128 keeps ASCII digits alone.
        if (c.isDigit() && c.unicode() < 128) {
            number.push_back(char(c.unicode()));
            digits = true;
        } else if (c == '.' && !point) {
            // A second point ends the number: "1.2.3" gives 1.2.
            number.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    // A sign or point without a digit gives 0, not an error.
    if (!digits)
        return 0.0;
    // The exponent is read ahead with j and added only if it has digits. "1D3" becomes "1e3",
    // which is 1000, while "12e" and "12e+" stay 12.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        int j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            exp.push_back(char(s[j++].unicode()));
        const int start = j;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128)
            exp.push_back(char(s[j++].unicode()));
        if (j > start)
            number += exp;
    }
    auto parsed = parseNumber(QString::fromStdString(number));
    if (!parsed)
        return 0.0;
    const double v = numtext::toDouble(parsed->value);
    if (std::isinf(v))
        overflow();
    return v;
}

QString TextOf(const Variant& v) {
    return v.toDisplayString();
}

} // namespace vb
