#pragma once
// The fixed lists the address editors and the payroll and scheduling dialogs
// offer: United States states (with the federal district, the armed-forces
// postal regions and the territories), countries, and weekday names.
#include "core/programrun.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace modUI {

// A name-to-code table: names compare exactly (case included) and keys and
// items come back in the order they were added.
class NameCodeDictionary {
public:
    // Adds a name; a name already present is refused (returns false).
    bool Add(const QString& key, const QString& item);
    bool Exists(const QString& key) const;
    QString Item(const QString& key) const; // "" for an unknown name
    int Count() const { return static_cast<int>(m_entries.size()); }
    QStringList Keys() const;
    QStringList Items() const;

private:
    QList<QPair<QString, QString>> m_entries;
};

// Built anew on every call; 62 states, 237 countries, in table order.
NameCodeDictionary GetStateDictionary();
NameCodeDictionary GetCountryDictionary();

namespace detail {
template <class List> void SetListIndex(List& list, int index) {
    if constexpr (requires { list.SetListIndex(index); })
        list.SetListIndex(index);
    else
        list.setListIndex(index);
}
} // namespace detail

// The fills append after what the combo holds; they neither clear it nor select.
template <class Combo> void FillStateCodeCombo(Combo& cbo) {
    for (const QString& code : GetStateDictionary().Items())
        cbo.AddItem(code);
}

template <class Combo> void FillStateNameCombo(Combo& cbo) {
    for (const QString& name : GetStateDictionary().Keys())
        cbo.AddItem(name);
}

template <class Combo> void FillCountryCombo(Combo& cbo) {
    for (const QString& name : GetCountryDictionary().Keys())
        cbo.AddItem(name);
}

// Appends "Sunday" to "Saturday" and selects the first.
template <class List> void FillWeekdayCombo(List& list) {
    for (const QString& day : modMain::gastrDayNames)
        list.AddItem(day);
    detail::SetListIndex(list, 0);
}

} // namespace modUI
