#pragma once
// A list's entries in window state files. A window comes back on the entries
// it was left on, named by their texts or keys and found again wherever the
// next filling lists them, whatever was added, removed, renamed or sorted
// since. A value is "'" followed by the names as fields of
// modUI::JoinStateFields ("'Cal'", "'Meals'Walks'"). A file written before
// holds places ("2", "-1", "0'3'"), which keep the meaning they had where the
// list reaches them: the entry that stood there then is the best the file
// knows. "-1" still means none chosen.
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/ui/listhelpers.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace modUI {

QString StateNamesValue(const QStringList& names);
// The names a value holds; nothing for a value of places.
std::optional<QStringList> StateNames(const QString& value);

// The chosen entry as a state value: its text; "-1" for none.
template <class L> QString StateChoiceValue(const L& list) {
    const int chosen = list.ListIndex();
    return chosen >= 0 && chosen < list.ListCount() ? StateNamesValue({list.List(chosen)}) : QStringLiteral("-1");
}
// Where the entry a state value chooses is in the list as now filled: the first
// entry of its text (case ignored), or in an older file the place it held (-1
// for none) where the list reaches it. Nothing where the entry is gone: the
// list keeps what it shows. Throws std::runtime_error for a value of neither kind.
template <class L> std::optional<int> StateChoiceIndex(const L& list, const QString& value) {
    if (const std::optional<QStringList> names = StateNames(value)) {
        for (int i = 0; names->size() == 1 && i < list.ListCount(); ++i)
            if (SameText(list.List(i), names->first()))
                return i;
        return std::nullopt;
    }
    bool ok = false;
    const int place = value.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error("a chosen entry of the window state file cannot be read");
    if (place < -1 || place >= list.ListCount())
        return std::nullopt;
    return place;
}
// Chooses the entry a state value names (StateChoiceIndex); a gone one leaves
// the list as it is. True when it chose.
template <class L> bool ChooseStateEntry(L& list, const QString& value) {
    const std::optional<int> place = StateChoiceIndex(list, value);
    if (place)
        list.setListIndex(*place);
    return place.has_value();
}

// The ticked entries of a check-box list as a state value: their texts.
QString StateCheckedValue(const QvListCheck3& list);
// The places of the entries a state value ticks: for each text the first
// entry of that text not yet ticked, or in an older file the places it held
// ("0'3'") that the list reaches. Throws for a place that is no number.
QList<int> StateCheckedPlaces(const QvListCheck3& list, const QString& value);

// A report list's row as another filling finds it again: its key (a
// document's file name, a record's id), or for a row without one an empty
// field, its tag and the texts of its columns. Empty for none.
QStringList StateRowName(const QTreeWidgetItem* row);
// The first row of that name (keys and texts compared without case), or for a
// row named by its texts whose figures changed, the first of its tag and first
// column; null for none.
QTreeWidgetItem* RowNamed(const QvLV3& list, const QStringList& name);
// The selected row as a state value; "-1" for none.
QString StateRowValue(const QvLV3* list);
// The row (from 1) a state value selects in the list as now filled: the row of
// that name, or in an older file the place it held (-1 none, 0 the first)
// that the list reaches. Nothing where the row is gone. Throws for a value of
// neither kind.
std::optional<int> StateRowIndex(const QvLV3& list, const QString& value);
// Selects the row a state value names; a gone one leaves the list as it is.
bool SelectStateRow(QvLV3& list, const QString& value);

} // namespace modUI
