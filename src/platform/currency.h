#pragma once
// Exact money: a signed 64-bit count of ten-thousandths of a unit, as the
// Currency type of the data file. Never converted through double when stored.
#include "platform/vberror.h"
#include <QString>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace vb {

class Currency {
public:
    static constexpr int64_t Scale = 10000;
    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    // Overflow raises error 6, as everywhere in this type.
    static constexpr Currency fromCents(int64_t cents) { return fromRaw(checkedMul(cents, 100)); }
    static constexpr Currency fromUnits(int64_t units) { return fromRaw(checkedMul(units, Scale)); }
    // Rounds half to even at the fourth decimal, as a conversion to Currency does.
    static Currency fromDouble(double value);
    // Parses "1234.5", "-12", "$1,234.56", "(12.00)" (invariant "." decimal, tolerant
    // of "$", "," and blanks). Returns nothing when the text is not a number.
    static std::optional<Currency> parse(const QString& text);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Plain invariant text with up to four decimals and no trailing zeros ("12.5", "-3", "0.0125").
    QString toPlainString() const;
    // Plain invariant text with exactly two decimals ("12.50"), rounded half to even.
    QString toFixed2() const;

    // Half-to-even rounding to a number of decimals (0..4).
    Currency rounded(int decimals = 2) const;

    Currency operator-() const { return fromRaw(checkedSub(0, m_raw)); }
    Currency operator+(Currency o) const { return fromRaw(checkedAdd(m_raw, o.m_raw)); }
    Currency operator-(Currency o) const { return fromRaw(checkedSub(m_raw, o.m_raw)); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Exact product with a whole number (overflow raises error 6).
    template <std::integral T> Currency operator*(T n) const { return timesWhole(int64_t(n)); }
    // Product with a rate or hours, rounded half to even at the fourth decimal. The
    // factor counts as the decimal a person would write for it (0.062, not its binary
    // neighbour) and the product is exact at any amount; overflow raises error 6.
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const; // division by zero raises error 11
    Currency& operator*=(double factor) { return *this = *this * factor; }
    // Ratio of two amounts.
    double operator/(Currency o) const {
        if (o.m_raw == 0)
            throw VBError(errDivisionByZero, "Division by zero");
        return double(m_raw) / double(o.m_raw);
    }

    auto operator<=>(const Currency&) const = default;
    bool operator==(const Currency&) const = default;
    bool isZero() const { return m_raw == 0; }

private:
    Currency timesWhole(int64_t n) const;
    static constexpr int64_t checkedAdd(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            throw VBError(errOverflow, "Overflow");
        return r;
    }
    static constexpr int64_t checkedSub(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            throw VBError(errOverflow, "Overflow");
        return r;
    }
    static constexpr int64_t checkedMul(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            throw VBError(errOverflow, "Overflow");
        return r;
    }
    int64_t m_raw = 0;
};

inline Currency operator*(double factor, Currency c) {
    return c * factor;
}
template <std::integral T> Currency operator*(T n, Currency c) {
    return c * n;
}

} // namespace vb
