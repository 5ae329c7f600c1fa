#pragma once
// Helpers over the program's list and combo controls: find, check, select, count
// and remove items by text (case ignored, no trimming), check every item, the
// document-type filter, the date-range presets, and the list sorts that re-add
// the rows in order. The list routines are templates over any control that
// offers ListCount, List, ListIndex, setListIndex, RemoveItem, Clear and AddItem
// (qvList3, qvListCheck3, qvCboList3, and PlainList around a platform list box).
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/dataops.h"
#include "core/errorlog.h"

#include <QListWidget>

namespace modUI {

// A platform list box seen through the members of the program's lists.
class PlainList {
public:
    explicit PlainList(QListWidget* list) : m_list(list) {}
    int ListCount() const { return m_list->count(); }
    QString List(int i) const { return m_list->item(i) ? m_list->item(i)->text() : QString(); }
    int ListIndex() const { return m_list->currentRow(); }
    void setListIndex(int i) { m_list->setCurrentRow(i); }
    void RemoveItem(int i) { delete m_list->takeItem(i); }
    void Clear() { m_list->clear(); }
    void AddItem(const QString& text, std::optional<int> index = std::nullopt) {
        if (index)
            m_list->insertItem(*index, text);
        else
            m_list->addItem(text);
    }

private:
    QListWidget* m_list;
};

inline bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The place (0-based) the selected entry of a list will have when the list is
// filled again with `listedAgain` (entries compared without case, the n-th of
// equal entries for the n-th): a window remembers that place, not the one a
// rename, a filter or an entry added at the end gave it. Its place now when the
// entries could not be read or no longer hold it; -1 for none selected.
template <class L> int PlaceWhenListedAgain(const L& list, const std::optional<QStringList>& listedAgain) {
    const int selected = list.ListIndex();
    if (selected < 0 || selected >= list.ListCount() || !listedAgain)
        return selected;
    const QString text = list.List(selected);
    int nth = 0;
    for (int i = 0; i < selected; ++i)
        nth += SameText(list.List(i), text) ? 1 : 0;
    for (qsizetype i = 0; i < listedAgain->size(); ++i)
        if (SameText(listedAgain->at(i), text) && nth-- == 0)
            return int(i);
    return selected;
}

// Selects the first entry of the text; false, the selection unchanged, when none has it.
template <class L> bool SelectListItemByText(L& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (SameText(list.List(i), text)) {
            list.setListIndex(i);
            return true;
        }
    return false;
}

// The chosen entry's text, as a state file names it; empty for none.
template <class L> QString ChosenEntryText(const L& list) {
    const int chosen = list.ListIndex();
    return chosen >= 0 && chosen < list.ListCount() ? list.List(chosen) : QString();
}

// Chooses again the entry a state file kept. By its name, wherever entries
// were added, removed or renamed around it; where no entry has the name any
// more, the entry at `fallback`, the list's default. A file written before
// names were kept holds the place alone (no name), and an entry never chosen
// is kept as the place -1 with an empty name: the place is chosen then, as it
// always was, and one outside the list changes nothing. True when the kept
// entry is the one chosen.
template <class L> bool ChooseKeptEntry(L& list, const std::optional<QString>& name, int place, int fallback) {
    if (name && !name->isEmpty()) {
        if (SelectListItemByText(list, *name))
            return true;
        list.setListIndex(fallback);
        return false;
    }
    if (place < -1 || place >= list.ListCount())
        return false;
    list.setListIndex(place);
    return place >= 0;
}

template <class L> void RemoveListItemByText(L& list, const QString& text) {
    try {
        for (int i = 0; i < list.ListCount(); ++i)
            if (SameText(list.List(i), text)) {
                list.RemoveItem(i);
                return;
            }
    } catch (...) {
        modFileIO::LogCaught();
    }
}

template <class L> int CountListItemsByText(const L& list, const QString& text) {
    int n = 0;
    for (int i = 0; i < list.ListCount(); ++i)
        n += SameText(list.List(i), text) ? 1 : 0;
    return n;
}

template <class L> bool ListContainsText(const L& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (SameText(list.List(i), text))
            return true;
    return false;
}

void CheckListItemByText(QvListCheck3& list, const QString& text, bool checked);
int CountCheckedItems(const QvListCheck3& list);
// Checks or unchecks every item and keeps the current item.
void CheckAllListItems(QvListCheck3& list, bool value);

// Refills the filter combo for the module argument and selects "All Types".
void FillDocumentTypeCombo(QvCboList3& combo, const QString& module);
bool IsDocumentTypeSelected(const QvCboList3& combo);
// "Name" 0.47, "Desc." 0.26, "Date" 0.25.
void SetDocumentListHeadings(QvLV3& lv);

// Appends the presets of the mode and selects the first entry.
void FillDateRangeCombo(QvCboList3& combo, int16_t mode);
// Sets the two pickers to the range of the named preset (from the session's pay calendar).
void SetDateRange(const QString& preset, QvDT3& from, QvDT3& to);
void SetDateRange(const QString& preset, QvDT3& from, QvDT3& to, vb::Date today, const PayCalendar& calendar);

} // namespace modUI

namespace modDataOps {

// Re-adds the rows of a list view in the order of a column (0 = the first) read as dates or
// times, or as amounts; descending when the flag is not 0. The selection stays at its position.
void SortListViewByDate(QvLV3& lv, int16_t column, int16_t descending);
// A click on a column heading (1-based): the list's sort order flips; the date
// column (1-based, 0 for none) sorts by its dates and times, any other column by
// its text, after which the list stops sorting itself. Shows the busy pointer.
void SortListViewOnColumnClick(QvLV3& lv, int column, int dateColumn);
void SortListViewByNumber(QvLV3& lv, int16_t column, int16_t descending);
// The list's rows replaced by these, in the order SortListViewByDate leaves
// them in once they are added: one fill, without the rows added twice.
void ListEntriesByDate(QvLV3& lv, const QList<QvLV3::Entry>& rows, int16_t column, int16_t descending);


// Ascending by text, case ignored; equal texts end reversed.
template <class L> void SortListAlphabetically(L& list) {
    const int count = list.ListCount();
    if (count == 0)
        return;
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << list.List(i);
    detail::InsertSorted(list, items, [](const QString& a, const QString& b) { return CompareTextsNoCase(a, b); });
}

// Ascending by the time at the head of each item; a check-box list keeps its check marks
// (every item with the text of a checked item ends checked).
template <class L> void SortListKeepChecked(L& list) {
    if (list.ListCount() == 0)
        return;
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.List(i);
    detail::InsertByLeadingTime(list, items);
}
void SortListKeepChecked(QvListCheck3& list);

} // namespace modDataOps
