#pragma once
// Test helpers for VB values: readable failure messages for Qt and VB values, and the
// error number a call raises.
#include "platform/variant.h"
#include "qtprint.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <ostream>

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
inline void PrintTo(const Variant& v, std::ostream* os) {
    *os << "Variant(type " << int(v.varType()) << ", \"" << v.toDisplayString().toStdString() << "\")";
}
} // namespace vb

// The number of the VBError the call raises, 0 when it raises none.
inline int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VBError& e) {
        return e.number();
    }
    return 0;
}
