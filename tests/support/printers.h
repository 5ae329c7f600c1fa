/*
 * gtest picks these overloads by argument-dependent lookup, so each one stands in its type's own
 * namespace: the Qt ones global, the others in vb.
 */
#pragma once
// Readable failure messages for Qt and VB values in test assertions.
#include "platform/variant.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QDateTime& d, std::ostream* os) {
    *os << d.toString(Qt::ISODate).toStdString();
}

namespace vb {
inline void PrintTo(const Currency& c, std::ostream* os) {
    *os << c.toPlainString().toStdString();
}
inline void PrintTo(const Date& d, std::ostream* os) {
    *os << d.serial() << " (" << d.toQDateTime().toString(Qt::ISODate).toStdString() << ")";
}
// The type number tells apart variants that show the same text, such as a number 5 and a string
// "5".
inline void PrintTo(const Variant& v, std::ostream* os) {
    *os << "Variant(type " << int(v.varType()) << ", \"" << v.toDisplayString().toStdString() << "\")";
}
} // namespace vb
