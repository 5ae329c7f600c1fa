#pragma once
// Window-free parts of the list helpers: the comparisons of the list sorts, the
// document-type filter's groups, and the date ranges of the named presets.
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace modDataOps {

// -1 when a comes before b, 0 when equal, 1 when after.
// As date-times to the whole minute; a text that is no date or time throws VBError 13.
int16_t CompareDateTexts(const QString& a, const QString& b);
// As amounts; a blank or non-numeric text equals every other (0).
int16_t CompareNumberTexts(const QString& a, const QString& b);
// Where a text stands in the order one of the two comparisons above gives,
// found once per text, so that a sort of many rows compares numbers rather
// than reading two texts for every comparison.
struct SortPlace {
    enum Kind : uint8_t {
        Least,     // before every other text, equal to another such
        Keyed,     // ordered by key
        Unordered  // equal to every text but a Least one
    };
    Kind kind = Unordered;
    long long key = 0;
};
// CompareDateTexts: a blank text the least, a date its whole minute; any other
// text is unordered, as the comparison's failure placed it, and not logged.
SortPlace DateTextPlace(const QString& text);
// CompareNumberTexts: an amount in ten-thousandths; a blank or other text unordered.
SortPlace NumberTextPlace(const QString& text);
// The times at the heads of two items ("1:30 PM: Bath" gives 1:30 PM); 0 when either
// item is blank or either head is no date or time.
int16_t CompareLeadingTimes(const QString& a, const QString& b);
// The head of an item: its text up to its second blank, less that blank and the
// character before it, trimmed; "" with fewer than two blanks.
QString LeadingTimeHead(const QString& item);
// Case-insensitive text order by the user's locale: -1, 0 or 1.
int16_t CompareTextsNoCase(const QString& a, const QString& b);

// The list routines below are templates over any list that offers ListCount, List,
// ListIndex, setListIndex, RemoveItem, Clear and AddItem(text[, index]): the program's
// list controls, and window-free lists in models.

// How far reading a list's items got: all of them, part of them (a read failed
// on the way), or none (the read could not start).
enum class ListRead { Complete, Partial, NotStarted };

// Fills a list as every list fill of the program does: Clear, the optional first item,
// the items in order, then the first entry selected when the list is not empty.
// A fill whose read failed stops where the read stopped: a read that could not
// start leaves the list as it was; a partial read leaves the list holding the
// items read so far, without the first item and without a selection.
template <class L>
void FillListItems(L& list, const QStringList& items, const std::optional<QString>& firstItem = std::nullopt,
                   ListRead read = ListRead::Complete) {
    if (read == ListRead::NotStarted)
        return;
    list.Clear();
    if (firstItem && read == ListRead::Complete)
        list.AddItem(*firstItem);
    for (const QString& item : items)
        list.AddItem(item);
    if (read == ListRead::Complete && list.ListCount() > 0)
        list.setListIndex(0);
}

namespace detail {
// Empties the list and adds the items back one by one, each before the first entry it
// does not compare above (so equal items end reversed).
template <class L, class Compare> void InsertSorted(L& list, const QStringList& items, Compare compare) {
    list.Clear();
    if (items.isEmpty())
        return;
    list.AddItem(items.first());
    for (int k = 1; k < items.size(); ++k) {
        const int m = list.ListCount();
        for (int i = 0; i < m; ++i) {
            if (compare(items[k], list.List(i)) <= 0) {
                list.AddItem(items[k], i);
                break;
            }
            if (i == m - 1)
                list.AddItem(items[k], m);
        }
    }
}
template <class L> void InsertByLeadingTime(L& list, const QStringList& items) {
    InsertSorted(list, items, [](const QString& a, const QString& b) { return CompareLeadingTimes(a, b); });
}
} // namespace detail

} // namespace modDataOps

namespace modUI {

// ---- Document-type filter ----
inline const QString kDocumentTypeSeparator = QStringLiteral("---------------");
struct DocumentGroup {
    QString heading;
    QStringList types;
};
// The six groups in their fixed order (Schedule, Routine, Payroll, Employee, Recruitment, Memoranda).
const QList<DocumentGroup>& DocumentGroups();
// The entries of the filter combo for a module argument ("Schedule", "Routines", "Payroll",
// "Employees", "Recruitment", "Memos", any case): "All Types", the module's group first, then the
// others; any other argument gives "All Types" alone.
QStringList DocumentTypeEntries(const QString& module);
// False for the separator line and the group headings (any case), true for everything else.
bool IsDocumentTypeEntry(const QString& entryText);

// ---- Date-range presets ----
// The presets of a mode: 0 past, 1 future, 2 both; any other mode gives none.
QStringList DateRangePresets(int16_t mode);

// The pay-period answers a preset needs (as the payroll calendar gives them; "" for none).
struct PayCalendar {
    std::function<QString()> lastStart;
    std::function<QString()> lastEnd;
    std::function<QString()> thisStart;
    std::function<QString(const QString&)> thisEnd; // may throw: the preset then stops
};
// The payroll's calendars: model/payroll/paycalendar.h.

// What a preset gives the two pickers. An empty text leaves that picker as it is.
struct DateRange {
    bool known = false; // the name is one of the presets
    QString from;
    QString to;
};
DateRange DateRangeOfPreset(const QString& name, vb::Date today, const PayCalendar& calendar);

} // namespace modUI
