#pragma once
// Readable failures for Qt texts and lists: gtest would print a QString as its
// characters ("2-byte object <6E-00>..."). A text prints in quotes, a list as
// its items, and a list of lists (the rows of a list or a statement) one row a line.
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <type_traits>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

template <class T> struct IsQList : std::false_type {};
template <class T> struct IsQList<QList<T>> : std::true_type {};

template <class T> void PrintTo(const QList<T>& items, std::ostream* os) {
    const char* between = IsQList<T>::value ? "\n  " : ", ";
    *os << '{' << (IsQList<T>::value && !items.isEmpty() ? between : "");
    for (qsizetype i = 0; i < items.size(); ++i)
        *os << (i > 0 ? between : "") << ::testing::PrintToString(items[i]);
    *os << '}';
}
