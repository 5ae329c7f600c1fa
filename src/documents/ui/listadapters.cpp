/*
 * Forwards the window-free list interfaces to the real controls and evens out the differences in
 * row numbers, missing selections and column layout, so that callers need not know the controls.
 */
#include "documents/ui/listadapters.h"

#include "controls/qvlist3.h"
#include "controls/qvlv3.h"

namespace {

// Giving the focus to a hidden or disabled control is a step that does nothing.
void FocusIfShown(QWidget& control) {
    if (control.isVisible() && control.isEnabled())
        control.setFocus();
}

} // namespace

int QvLV3DocumentList::Count() const {
    return m_lv.ListItemsCount();
}

int QvLV3DocumentList::SelectedIndex() const {
    const int index = m_lv.ListIndex();
    // Rows count from 1, so 0 stands for no selection; a negative index from the control is turned
    // into 0 as well.
    return index > 0 ? index : 0;
}

QString QvLV3DocumentList::Key(int index) const {
    return QvLV3::ItemKey(m_lv.ListItem(index));
}

void QvLV3DocumentList::Select(int index) {
    m_lv.setListIndex(int16_t(index));
}

void QvLV3DocumentList::Remove(int index) {
    // Rows outside the list are ignored, so removing the 0 that SelectedIndex gives for no
    // selection does nothing.
    if (index >= 1 && index <= m_lv.ListItemsCount())
        m_lv.RemoveItem(index);
}

void QvLV3DocumentList::AddEntry(const QString& key, const QString& text, const QStringList& columns) {
    m_lv.AddEntry(text, std::nullopt, columns, key);
}

bool QvLV3DocumentList::IsVisible() const {
    return m_lv.isVisible();
}

void QvLV3DocumentList::SetFocus() {
    FocusIfShown(m_lv);
}

int QvListFolderList::ListIndex() const {
    return m_list.ListIndex();
}

QString QvListFolderList::List(int index) const {
    return m_list.List(index);
}

bool QvListFolderList::IsVisible() const {
    return m_list.isVisible();
}

void QvListFolderList::SetFocus() {
    FocusIfShown(m_list);
}

void QvLV3ScheduleRows::Reset() {
    m_lv.Reset();
}

void QvLV3ScheduleRows::AddRow(const QStringList& columns) {
    // The first column is the row's own text and the others follow as its further columns: four
    // columns become one text and three more. An empty list gives a row with an empty text.
    m_lv.AddEntry(columns.value(0), std::nullopt, columns.mid(1));
}

int QvLV3ScheduleRows::RowCount() const {
    return m_lv.ListItemsCount();
}

void QvLV3ScheduleRows::SelectRow(int index) {
    m_lv.setListIndex(int16_t(index));
}
