#pragma once
// Space in a single-selection list, as the platform's lists take it: Space
// with Ctrl held selects the row with the focus as Space alone does, where the
// toolkit's Ctrl+Space would take the selection off; a report list selects
// that row before the window hears of the key (a window's Space command acts
// on that row).
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace modControls {

inline bool SingleSelectionSpace(const QAbstractItemView* view, const QEvent* event) {
    return event && event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space &&
           view->selectionMode() == QAbstractItemView::SingleSelection;
}

// Selects the row with the focus on a Space press, before the key goes on to
// the window (a report list); anything else is left alone.
inline void SelectCurrentRowOnSpace(QAbstractItemView* view, const QEvent* event) {
    if (!SingleSelectionSpace(view, event) || !view->selectionModel())
        return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !(current.flags() & Qt::ItemIsEnabled) || view->selectionModel()->isSelected(current))
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    view->selectionModel()->select(current, flags);
}

// A view whose Space, with Ctrl or without, selects the row with the focus.
template <class View>
class SpaceSelects : public View {
public:
    using View::View;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        if (SingleSelectionSpace(this, event)) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier, key->text(),
                                  key->isAutoRepeat());
            return View::selectionCommand(index, &plain);
        }
        return View::selectionCommand(index, event);
    }
};

} // namespace modControls
