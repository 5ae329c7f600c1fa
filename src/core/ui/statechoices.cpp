#include "core/ui/statechoices.h"

#include "core/statefiles.h"

#include <QTreeWidgetItem>
#include <algorithm>

namespace modUI {

QString StateNamesValue(const QStringList& names) {
    return QLatin1Char('\'') + JoinStateFields(names);
}

std::optional<QStringList> StateNames(const QString& value) {
    if (!value.startsWith(QLatin1Char('\'')))
        return std::nullopt;
    return SplitStateFields(value).mid(1);
}

QString StateCheckedValue(const QvListCheck3& list) {
    QStringList names;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i))
            names << list.List(i);
    return StateNamesValue(names);
}

QList<int> StateCheckedPlaces(const QvListCheck3& list, const QString& value) {
    QList<int> places;
    if (const std::optional<QStringList> names = StateNames(value)) {
        for (const QString& name : *names)
            for (int i = 0; i < list.ListCount(); ++i)
                if (SameText(list.List(i), name) && !places.contains(i)) {
                    places << i;
                    break;
                }
        return places;
    }
    QStringList pieces = value.split(QLatin1Char('\''));
    pieces.removeLast();
    for (const QString& piece : pieces) {
        bool ok = false;
        const int place = piece.toInt(&ok);
        if (!ok)
            throw std::runtime_error("a ticked entry of the window state file cannot be read");
        if (place >= 0 && place < list.ListCount())
            places << place;
    }
    return places;
}

QStringList StateRowName(const QTreeWidgetItem* row) {
    if (!row)
        return {};
    if (const QString key = QvLV3::ItemKey(row); !key.isEmpty())
        return {key};
    QStringList name{QString(), QvLV3::ItemTag(row)};
    for (int c = 0; c < row->columnCount(); ++c)
        name << row->text(c);
    return name;
}

QTreeWidgetItem* RowNamed(const QvLV3& list, const QStringList& name) {
    if (name.isEmpty())
        return nullptr;
    if (!name.first().isEmpty())
        return list.ItemByKey(name.first());
    const auto same = [](const QString& a, const QString& b) { return SameText(a, b); };
    // The row of those texts; else the first of that tag and first column: a
    // statement's line or a report's topic whose figures changed since.
    QTreeWidgetItem* labelled = nullptr;
    for (int i = 1; i <= list.ListItemsCount(); ++i) {
        QTreeWidgetItem* row = list.ListItem(i);
        const QStringList texts = StateRowName(row);
        if (texts.size() == name.size() && std::equal(texts.begin(), texts.end(), name.begin(), same))
            return row;
        if (!labelled && texts.size() > 2 && name.size() > 2 && texts[0].isEmpty() && same(texts[1], name[1]) &&
            same(texts[2], name[2]))
            labelled = row;
    }
    return labelled;
}

QString StateRowValue(const QvLV3* list) {
    const QTreeWidgetItem* row = list ? list->SelectedItem() : nullptr;
    return row ? StateNamesValue(StateRowName(row)) : QStringLiteral("-1");
}

std::optional<int> StateRowIndex(const QvLV3& list, const QString& value) {
    if (const std::optional<QStringList> name = StateNames(value)) {
        const QTreeWidgetItem* row = RowNamed(list, *name);
        return row ? std::optional<int>(QvLV3::ItemIndex(row)) : std::nullopt;
    }
    bool ok = false;
    const int place = value.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error("a selected row of the window state file cannot be read");
    if (place < -1 || place > list.ListItemsCount())
        return std::nullopt;
    return place;
}

bool SelectStateRow(QvLV3& list, const QString& value) {
    const std::optional<int> row = StateRowIndex(list, value);
    if (row)
        list.setListIndex(int16_t(*row));
    return row.has_value();
}

} // namespace modUI
