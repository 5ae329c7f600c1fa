#pragma once
// The Variant of the program's records and conversions, with VB's rules.
#include "platform/currency.h"
#include "platform/vbdate.h"
#include "platform/vberror.h"
#include <QString>
#include <variant>

namespace vb {

enum VarType : int {
    vbEmpty = 0,
    vbNull = 1,
    vbInteger = 2,
    vbLong = 3,
    vbSingle = 4,
    vbDouble = 5,
    vbCurrency = 6,
    vbDate = 7,
    vbString = 8,
    vbBoolean = 11,
};

struct Null {};

class Variant {
public:
    Variant() = default; // Empty
    Variant(Null);
    Variant(bool v);
    Variant(int16_t v);
    Variant(int v);       // Long
    Variant(long v);      // Long when it fits, else Double
    Variant(long long v); // Long when it fits, else Double
    Variant(float v);     // Single
    Variant(double v);
    Variant(Currency v);
    Variant(Date v);
    Variant(const QString& v);
    Variant(const char* v);

    static Variant null() { return Variant(Null{}); }

    VarType varType() const { return m_type; }
    bool isEmpty() const { return m_type == vbEmpty; }
    bool isNull() const { return m_type == vbNull; }
    bool isNumeric() const; // a number, or text that IsNumeric accepts

    // VB conversions; each throws VBError 13 (type mismatch) or 94 (invalid use of Null)
    // where VB does.
    QString toString() const;    // CStr; Empty -> "", Null -> throws 94
    int16_t toInteger() const;   // CInt: half to even, overflow 6
    int32_t toLong() const;      // CLng
    float toSingle() const;      // CSng
    double toDouble() const;     // CDbl
    Currency toCurrency() const; // CCur
    Date toDate() const;         // CDate
    bool toBool() const;         // CBool: numbers non-zero, "True"/"False" any case

    // Text for display: Null and Empty give "".
    QString toDisplayString() const;

    bool operator==(const Variant& o) const; // same type family and value; Null never equals

private:
    VarType m_type = vbEmpty;
    std::variant<std::monostate, bool, int32_t, float, double, Currency, Date, QString> m_value;
};

// Free functions in VB spelling for code that reads like the original.
QString CStr(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
Currency CCur(const Variant& v);
Date CDate(const Variant& v);
bool CBool(const Variant& v);
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) {
    return v.isNull();
}
inline bool IsEmpty(const Variant& v) {
    return v.isEmpty();
}
// Val: the leading number of a text ("12abc" -> 12, "&H1F" -> 31, "" -> 0), "." decimal only.
double Val(const QString& text);
// Nz-like helper the formatters use: Null/Empty as "".
QString TextOf(const Variant& v);

} // namespace vb
