#include "controls/tabkeys.h"

#include "controls/appfilter.h"
#include "controls/qvcontrol.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

namespace modControls {

namespace {

constexpr const char* kTabScopeProperty = "quorvTabScope";

bool OwnsTab(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kOwnsTabProperty).toBool())
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool IsTabKey(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// Takes Tab and Shift+Tab before the widget that has the focus: a widget of
// the toolkit would keep them (a notes box types them, a grid moves its cell,
// a date picker steps its parts) or hand them to a focus chain that knows
// nothing of TabIndex.
class TabKeys : public KeyPressFilter {
public:
    using KeyPressFilter::KeyPressFilter;

protected:
    bool KeyPressed(QObject* watched, QKeyEvent* key) override {
        if (!watched->isWidgetType() || !IsTabKey(key))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (QWidget* popup = QApplication::activePopupWidget())
            return (popup == widget || popup->isAncestorOf(widget)) && LeaveDropDown(popup, key);
        // The press reaches the parents too when nobody takes it: only its first receiver counts.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != widget && widget->isAncestorOf(focus))
            return false;
        if (OwnsTab(widget))
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        if (!FocusNextControl(widget, !back))
            return false;
        key->accept();
        return true;
    }

private:
    // Tab in an open drop-down takes what it highlights, as Enter would, closes
    // it and goes on from its box as Tab on the closed box does. A pop-up that
    // is no drop-down of a box (a menu) keeps the key.
    static bool LeaveDropDown(QWidget* popup, QKeyEvent* key) {
        QWidget* box = popup->parentWidget();
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            const QModelIndex at = combo->view()->currentIndex();
            combo->hidePopup();
            if (at.isValid() && (at.flags() & Qt::ItemIsEnabled)) {
                const int row = at.row();
                if (row != combo->currentIndex())
                    combo->setCurrentIndex(row);
                // The box's "picked from the list" signals, as the list's own Enter raises them.
                emit combo->activated(row);
                emit combo->textActivated(combo->itemText(row));
            }
        } else if (auto* picker = qobject_cast<QDateTimeEdit*>(box); picker && picker->calendarPopup()) {
            // The calendar's arrows moved the picker's date already; the highlighted day is it.
            const QCalendarWidget* calendar = popup->findChild<QCalendarWidget*>();
            popup->hide();
            if (calendar && calendar->selectedDate().isValid())
                picker->setDate(calendar->selectedDate());
        } else {
            return false;
        }
        if (box->isVisible() && box->isEnabled()) {
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(box, &again);
        }
        key->accept();
        return true;
    }
};

// The parts of a control that Tab stops at now.
QList<QWidget*> TabParts(QWidget* control) {
    QList<QWidget*> parts;
    if (auto* c = qobject_cast<QvControl*>(control))
        for (QWidget* p : c->TabParts())
            if (p && p->isVisible() && p->isEnabled() && (FocusTaker(p)->focusPolicy() & Qt::TabFocus))
                parts << p;
    return parts;
}

bool IsStop(QWidget* control) {
    if (!control->isVisible() || !control->isEnabled())
        return false;
    // A control of several parts is reached at them, whatever its own focus.
    if (!TabParts(control).isEmpty())
        return true;
    QWidget* taker = FocusTaker(control);
    return taker->isVisible() && taker->isEnabled() && (taker->focusPolicy() & Qt::TabFocus);
}

// The scope's own controls that carry a TabIndex, in creation order; those of a
// scope inside it are left to that scope.
QList<QWidget*> ScopeControls(QWidget* scope) {
    QList<QWidget*> controls;
    if (scope)
        for (QWidget* w : WindowControls(scope))
            if (w->parentWidget() && TabScope(w->parentWidget()) == scope && ControlTabIndex(w))
                controls << w;
    return controls;
}

// The controls Tab stops at now, by TabIndex (creation order among equal values).
QList<QWidget*> StopsAmong(const QList<QWidget*>& controls) {
    QList<QWidget*> stops;
    for (QWidget* w : controls)
        if (IsStop(w))
            stops << w;
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QWidget* a, const QWidget* b) { return *ControlTabIndex(a) < *ControlTabIndex(b); });
    return stops;
}

} // namespace

void SetTabScope(QWidget* widget) {
    if (widget)
        widget->setProperty(kTabScopeProperty, true);
}

QWidget* TabScope(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow() || w->property(kTabScopeProperty).toBool())
            return w;
    return nullptr;
}

QWidget* FocusTaker(QWidget* control) {
    QWidget* w = control;
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

QList<QWidget*> TabStops(QWidget* scope) { return StopsAmong(ScopeControls(scope)); }

QWidget* ControlHolding(const QList<QWidget*>& controls, const QWidget* widget) {
    for (QWidget* c : controls)
        if (c == widget || c->isAncestorOf(widget))
            return c;
    return nullptr;
}

bool FocusNextControl(QWidget* from, bool next) {
    QWidget* scope = TabScope(from);
    if (!scope)
        return false;
    const QList<QWidget*> all = ScopeControls(scope);
    const QList<QWidget*> stops = StopsAmong(all);
    // A window whose controls carry no order of their own keeps the toolkit's.
    if (stops.size() < 2)
        return false;
    qsizetype at = stops.indexOf(ControlHolding(stops, from));
    if (at < 0) {
        // A control Tab does not stop at (clicked, or out of the order) still has
        // its place: Tab goes on from its TabIndex.
        QWidget* holder = ControlHolding(all, from);
        if (!holder)
            return false;
        const int index = *ControlTabIndex(holder);
        const qsizetype creation = all.indexOf(holder);
        // The stops before the control, by TabIndex and then by creation among equal ones.
        qsizetype before = 0;
        for (QWidget* s : stops) {
            const int si = *ControlTabIndex(s);
            if (si < index || (si == index && all.indexOf(s) < creation))
                ++before;
        }
        at = next ? before - 1 : before;
    }
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (at >= 0) {
        // Within a control of several parts, Tab goes on to its next part first.
        const QList<QWidget*> parts = TabParts(stops[at]);
        const qsizetype part = parts.indexOf(ControlHolding(parts, from));
        if (part >= 0 && part + (next ? 1 : -1) >= 0 && part + (next ? 1 : -1) < parts.size()) {
            parts[part + (next ? 1 : -1)]->setFocus(reason);
            return true;
        }
    }
    const qsizetype n = stops.size();
    QWidget* target = stops[((at + (next ? 1 : -1)) % n + n) % n];
    const QList<QWidget*> parts = TabParts(target);
    // A control of several parts is entered at its first, or by Shift+Tab at its last.
    (parts.isEmpty() ? target : next ? parts.first() : parts.last())->setFocus(reason);
    return true;
}

void ShowOnlyPage(const QList<QWidget*>& pages, QWidget* shown) {
    QWidget* focus = QApplication::focusWidget();
    const bool focusHides = focus && std::any_of(pages.begin(), pages.end(), [&](const QWidget* page) {
                                return page != shown && page->isAncestorOf(focus);
                            });
    if (shown)
        shown->setVisible(true);
    // Moved before the page hides: hiding a focused control hands the focus on itself.
    if (focusHides && shown)
        for (QWidget* stop : TabStops(TabScope(shown)))
            if (shown->isAncestorOf(stop)) {
                const QList<QWidget*> parts = TabParts(stop);
                (parts.isEmpty() ? stop : parts.first())->setFocus(Qt::OtherFocusReason);
                break;
            }
    for (QWidget* page : pages)
        if (page != shown)
            page->setVisible(false);
}

void FocusStripOnTabClick(QTabBar* strip) { strip->setFocusPolicy(Qt::StrongFocus); }

void OrderTabKeys() { InstallApplicationFilterOnce<TabKeys>(); }

} // namespace modControls
