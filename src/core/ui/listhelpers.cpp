/*
 * Fills, checks and sorts the list, combo and date controls of the windows. The sorts by date or
 * number do not move rows inside the control: they copy the rows out, work out an order from one
 * comparable place per row, empty the list and add the rows again. SortListView reads the rows
 * from the control, while ListEntriesByDate gets them from its caller, and both end in ListSorted.
 * The date ranges come from a preset's name and a pay calendar, which is tested first for the
 * presets that depend on it.
 */
#include "core/ui/listhelpers.h"
#include "core/reportcolumns.h"
#include "core/ui/unreadboxes.h"
#include "core/ui/unreadmsg.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "model/payroll/paycalendar.h"

#include <QApplication>

namespace modUI {

// Stops at the first match, so later items with the same text keep their state; with no match
// nothing changes.
void CheckListItemByText(QvListCheck3& list, const QString& text, bool checked) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (SameText(list.List(i), text)) {
            list.setSelected(i, checked);
            return;
        }
}

int CountCheckedItems(const QvListCheck3& list) {
    int n = 0;
    for (int i = 0; i < list.ListCount(); ++i)
        n += list.Selected(i) ? 1 : 0;
    return n;
}

void CheckAllListItems(QvListCheck3& list, bool value) {
    // Setting the check marks can move the current item, so it is noted first and put back
    // afterwards. With -1 there was none to restore.
    const int current = list.ListIndex();
    for (int i = 0; i < list.ListCount(); ++i)
        list.setSelected(i, value);
    if (current != -1)
        list.setListIndex(current);
}

void FillDocumentTypeCombo(QvCboList3& combo, const QString& module) {
    combo.Clear();
    for (const QString& entry : DocumentTypeEntries(module))
        combo.AddItem(entry);
    combo.setListIndex(0);
}

// The index is tested because it is negative when nothing is selected; an empty text is judged
// then.
bool IsDocumentTypeSelected(const QvCboList3& combo) {
    const int index = combo.ListIndex();
    return IsDocumentTypeEntry(index >= 0 ? combo.List(index) : QString());
}

void SetDocumentListHeadings(QvLV3& lv) {
    lv.AddHeadings(QStringLiteral("Name"), 0.47,
                   {{QStringLiteral("Desc."), 0, 0.26}, {QStringLiteral("Date"), 0, 0.25}});
    // One kind per column, the first included, in the order of the headings above. A new heading
    // needs its kind here too.
    lv.setColumnKinds({modControls::ColumnKind::Word, modControls::ColumnKind::Word, modControls::ColumnKind::Date});
}

void FillDateRangeCombo(QvCboList3& combo, int16_t mode) {
    for (const QString& preset : DateRangePresets(mode))
        combo.AddItem(preset);
    combo.setListIndex(0);
}

// Each end of the range is handled by itself: a preset with just a start date moves the first
// picker and leaves the second. An unknown preset moves neither.
void SetDateRange(const QString& preset, QvDT3& from, QvDT3& to, vb::Date today, const PayCalendar& calendar) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DateRange r = DateRangeOfPreset(preset, today, calendar);
    // An empty date leaves its picker showing what it showed.
    if (r.known) {
        if (!r.from.isEmpty())
            from.setValue(vb::Variant(r.from));
        if (!r.to.isEmpty())
            to.setValue(vb::Variant(r.to));
    }
    QApplication::restoreOverrideCursor();
}

// Handles the session's own calendar and today's date. Just the three pay period presets, compared
// without case, need the calendar to be readable; other presets skip the test.
void SetDateRange(const QString& preset, QvDT3& from, QvDT3& to) {
    const bool payPeriod = preset.compare(QLatin1String("Last Pay Period"), Qt::CaseInsensitive) == 0 ||
                           preset.compare(QLatin1String("This Pay Period"), Qt::CaseInsensitive) == 0 ||
                           preset.compare(QLatin1String("Next Pay Period"), Qt::CaseInsensitive) == 0;
    if (payPeriod) {
        // The calendar's "no answer" would leave today or the dates shown before:
        // a calendar that cannot be read gives no period at all.
        try {
            // The result is dropped: the call is made to see whether it throws. If it does, both
            // pickers are shown as unread and no range is set.
            modProbDomainFinancial::GetThisPayPeriodEnd(modProbDomainFinancial::StoredDateText(vb::Today()));
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            modValidation::ShowAsUnread(&from);
            modValidation::ShowAsUnread(&to);
            modValidation::ShowUnableToRead(QStringLiteral("pay periods"),
                                            {"The pay periods could not be read   ", "from your records."});
            return;
        }
    }
    SetDateRange(preset, from, to, vb::Today(), modPayDates::SessionPayCalendar());
}

} // namespace modUI

namespace modDataOps {

namespace {

// The list's rows replaced by these in the order the insertion sort gives, in
// one fill: the columns are fitted once, to all the rows.
void ListSorted(QvLV3& lv, const QList<QvLV3::Entry>& rows, int16_t column, int16_t descending,
                SortPlace (*place)(const QString&)) {
    // The place of a row is worked out once, not at each comparison. Column 0 is the row's own
    // text and column 2 is moreTexts[1]; a row too short for the column counts as an empty text.
    QList<SortPlace> places;
    places.reserve(rows.size());
    for (const QvLV3::Entry& r : rows)
        places << place(column == 0 ? r.text : r.moreTexts.value(column - 1));
    QList<QvLV3::Entry> sorted;
    sorted.reserve(rows.size());
    for (int k : modReports::InsertionOrder(places, descending != 0))
        sorted << rows[k];
    // The list's own sorting is switched off before the rows go in, or it could undo the order
    // just worked out.
    lv.Reset();
    lv.setSorted(false);
    lv.AddEntries(sorted);
}

// Copies texts, tag and key out of the items, since the refill empties the list. Rows are numbered
// from 1, and text 0 is the first column. The selection is restored by position: if row 3 was
// selected, row 3 is again, whichever entry now stands there.
void SortListView(QvLV3& lv, int16_t column, int16_t descending, SortPlace (*place)(const QString&)) {
    const int count = lv.ListItemsCount();
    if (count == 0)
        return;
    const int16_t selected = lv.ListIndex();
    QList<QvLV3::Entry> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const QTreeWidgetItem* item = lv.ListItem(i);
        QvLV3::Entry r{item->text(0), {}, std::nullopt, QvLV3::ItemTag(item)};
        for (int k = 1; k <= QvLV3::SubItemCount(item); ++k)
            r.moreTexts << item->text(k);
        // A row without a key keeps an unset one, so that it is not added again with an empty text
        // as its key.
        if (const QString key = QvLV3::ItemKey(item); !key.isEmpty())
            r.key = key;
        rows << r;
    }
    ListSorted(lv, rows, column, descending, place);
    lv.setListIndex(selected);
}

} // namespace

void SortListViewOnColumnClick(QvLV3& lv, int column, int dateColumn) {
    // Lives until the function returns, so it spans the whole sort.
    const QvLV3::SortingRows sorting(lv);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Flipped before sorting, so that this click already uses the new order. Clicking another
    // column flips it as well, since one order serves the whole list.
    lv.setSortOrder(lv.SortOrder() == 0 ? 1 : 0);
    if (column == dateColumn) {
        // Headings count from 1 and the sorts from 0: a click on heading 3 sorts column 2. A
        // dateColumn of 0 matches no heading.
        SortListViewByDate(lv, int16_t(column - 1), int16_t(lv.SortOrder()));
    } else {
        lv.setSorted(true);
        lv.setSortKey(int16_t(column - 1));
        lv.setSorted(false);
    }
    QApplication::restoreOverrideCursor();
}

void SortListViewByDate(QvLV3& lv, int16_t column, int16_t descending) {
    SortListView(lv, column, descending, &DateTextPlace);
}

// Does not read the control or restore a selection. Empty rows leave the list empty, whereas
// SortListView returns early on an empty list.
void ListEntriesByDate(QvLV3& lv, const QList<QvLV3::Entry>& rows, int16_t column, int16_t descending) {
    ListSorted(lv, rows, column, descending, &DateTextPlace);
}

void SortListViewByNumber(QvLV3& lv, int16_t column, int16_t descending) {
    SortListView(lv, column, descending, &NumberTextPlace);
}

// Check marks are remembered by text because positions change in the refill. If one of two "8:00
// Call" items was checked, both end checked, as the inner loop does not stop at the first match.
void SortListKeepChecked(QvListCheck3& list) {
    if (list.ListCount() == 0)
        return;
    QStringList items, checked;
    for (int i = 0; i < list.ListCount(); ++i) {
        items << list.List(i);
        if (list.Selected(i))
            checked << list.List(i);
    }
    detail::InsertByLeadingTime(list, items);
    for (const QString& text : checked)
        for (int i = 0; i < list.ListCount(); ++i)
            if (modUI::SameText(list.List(i), text))
                list.setSelected(i, true);
    list.Refresh();
}

} // namespace modDataOps
