#pragma once
// The lists of rows a window shows (no drop-down's, calendar's or grid's), and
// of each the rows drawn highlighted beside the row its control's commands act
// on, for the walks that work every list of every window.
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "recruiting/sheetcontrols.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QListView>
#include <QTreeView>
#include <algorithm>

namespace registrywalk {

// A list of rows as the user sees it, and the row its control's commands act on.
struct ListRows {
    QWidget* control;
    QAbstractItemView* view;
    QModelIndex At(int row) const { return view->model()->index(row, 0, view->rootIndex()); }
    int Count() const { return view->model()->rowCount(view->rootIndex()); }
    // The view's current row (where the arrow keys go from).
    int ViewCurrent() const { return view->currentIndex().isValid() ? view->currentIndex().row() : -1; }
    // The row the control's commands act on, as the control keeps it.
    int Current() const {
        if (auto* sheet = qobject_cast<QvSheetControl*>(control))
            return sheet->Model().Selected() - 1;
        if (auto* list = qobject_cast<QvListBase*>(control))
            return list->ListIndex();
        if (auto* lv = qobject_cast<QvLV3*>(control)) {
            const int index = lv->ListIndex();
            return index > 0 ? index - 1 : -1;
        }
        return ViewCurrent();
    }
    QPoint Point(int row) const {
        view->scrollTo(At(row));
        return view->visualRect(At(row)).center();
    }
    // The rows drawn highlighted: the selected ones; a list that selects none
    // (a check list) draws its current row.
    QList<int> Highlighted() const {
        if (view->selectionMode() == QAbstractItemView::NoSelection || !view->selectionModel())
            return ViewCurrent() >= 0 ? QList<int>{ViewCurrent()} : QList<int>{};
        QList<int> rows;
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            if (!rows.contains(i.row()))
                rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// The lists of rows shown in the window (no drop-down's, calendar's or grid's).
inline QList<QAbstractItemView*> RowLists(QWidget* window) {
    QList<QAbstractItemView*> lists;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!qobject_cast<QListView*>(view) && !qobject_cast<QTreeView*>(view))
            continue;
        bool inside = false;
        for (QWidget* w = view->parentWidget(); w && !inside; w = w->parentWidget())
            inside = qobject_cast<QComboBox*>(w) || qobject_cast<QCalendarWidget*>(w);
        if (!inside && view->isVisible() && view->window() == window->window())
            lists << view;
    }
    return lists;
}

} // namespace registrywalk
