#include "core/ui/locindephotkeys.h"

#include "controls/menukeys.h"
#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <climits>

using namespace modControls;

namespace {

const QStringList kCaptioned = {"qvLabel3", "qvCmd3", "qvChk3", "qvOpt3", "Label", "CommandButton", "Frame"};
const QStringList kButtons = {"qvCmd3", "CommandButton", "qvOpt3", "qvChk3", "CheckBox", "OptionButton"};
const QStringList kLabels = {"qvLabel3", "Label", "Frame"};

bool Is(const QStringList& list, const QString& type) { return list.contains(type, Qt::CaseInsensitive); }

QString CaptionOf(const QWidget* w) {
    if (auto* c = qobject_cast<const QvControl*>(w))
        return c->Caption();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

QTabBar* TabBarOf(QWidget* w) {
    if (auto* t = qobject_cast<QTabWidget*>(w))
        return t->tabBar();
    return qobject_cast<QTabBar*>(w);
}

void SelectTab(QWidget* strip, int index) {
    if (auto* t = qobject_cast<QTabWidget*>(strip))
        t->setCurrentIndex(index);
    else if (auto* b = qobject_cast<QTabBar*>(strip))
        b->setCurrentIndex(index);
}

// The character after the first "&", or nothing when there is none.
std::optional<QChar> HotChar(const QString& caption) {
    const int amp = caption.indexOf('&');
    if (amp < 0 || amp + 1 >= caption.size())
        return std::nullopt;
    return caption.at(amp + 1).toUpper();
}

// Whether the widget with the focus would write a typed letter into its text.
bool TypesLetters(const QWidget* focus) {
    if (auto* e = qobject_cast<const QLineEdit*>(focus))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(focus))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(focus))
        return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(focus))
        return !s->isReadOnly();
    for (const QWidget* w = focus; w; w = w->parentWidget())
        if (auto* c = qobject_cast<const QComboBox*>(w))
            return c->isEditable();
    return false;
}

// Whether typed characters belong to the active control.
bool TakesTyping(QWidget* active) {
    if (auto* c = qobject_cast<QvControl*>(active))
        return c->TakesTyping();
    return TypesLetters(active);
}

// Visible and enabled: a control that hands its focus to an inner box (a list, a
// multi-line box) is enabled only with that box.
bool Usable(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (!w->focusProxy() || w->focusProxy()->isEnabled());
}

bool Passable(const QWidget* w) {
    return ControlTypeName(w).compare(QStringLiteral("Line"), Qt::CaseInsensitive) == 0 ||
           ControlTag(w).compare(QStringLiteral("HotKeyExclude"), Qt::CaseInsensitive) == 0 || !ControlTabIndex(w);
}

// The character of Alt and a key without Ctrl (AltGr is Ctrl+Alt on some systems and types).
std::optional<QChar> AltCharacter(const QKeyEvent* e) {
    if ((e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != Qt::AltModifier)
        return std::nullopt;
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text.at(0);
    if ((e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) || (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9))
        return QChar(char16_t(e->key()));
    return std::nullopt;
}

// The first button of the window showing the letter in its caption: a button's
// own access key comes before the window's other captions, as it always did.
QWidget* ButtonOfLetter(QWidget* window, QChar k) {
    for (QWidget* w : WindowControls(window))
        if (Is(kButtons, ControlTypeName(w)) && Usable(w) && HotChar(CaptionOf(w)) == k)
            return w;
    return nullptr;
}

QWidget* BuddyOf(const QWidget* label) {
    if (auto* l = qobject_cast<const QvLabel3*>(label))
        return l->Buddy();
    if (auto* l = qobject_cast<const QLabel*>(label))
        return l->buddy();
    return nullptr;
}

QWidget* ControlWithTabIndex(const QList<QWidget*>& controls, int t) {
    for (QWidget* w : controls)
        if (!Passable(w) && *ControlTabIndex(w) == t)
            return w;
    return nullptr;
}

// The control a label or frame names, when it can take the focus: the one the
// window names for it, else the control after it in the tab order, passing over
// further labels and frames.
QWidget* LabelTargetControl(const QList<QWidget*>& controls, QWidget* label) {
    QWidget* target = BuddyOf(label);
    if (!target && !ControlTabIndex(label))
        return nullptr;
    if (!target) {
        int next = *ControlTabIndex(label) + 1;
        target = ControlWithTabIndex(controls, next);
        while (target && Is(kLabels, ControlTypeName(target)))
            target = ControlWithTabIndex(controls, ++next);
    }
    if (!target)
        return nullptr;
    if (ControlTypeName(target).compare(QStringLiteral("Calendar"), Qt::CaseInsensitive) == 0)
        return target->isVisible() ? target : nullptr;
    return Usable(target) ? target : nullptr;
}

// Where a letter takes the focus: a control, and for a tab strip the tab to select.
struct Place {
    QWidget* control = nullptr;
    int tab = -1;
    bool operator==(const Place&) const = default;
};

// How many visible, enabled controls of the window carry the letter now, with the
// places their letters lead to, each once (a label whose control is off leads nowhere).
int SharedPlaces(QWidget* window, QChar k, std::vector<Place>& places) {
    const QList<QWidget*> controls = WindowControls(window);
    int carriers = 0;
    for (QWidget* w : controls) {
        const QString type = ControlTypeName(w);
        if (!Usable(w) || type.compare(QStringLiteral("Line"), Qt::CaseInsensitive) == 0 ||
            ControlTag(w).compare(QStringLiteral("HotKeyExclude"), Qt::CaseInsensitive) == 0)
            continue;
        std::optional<Place> place;
        if (Is(kLabels, type)) {
            // A label names a control only by its buddy or its place in the tab order.
            if (HotChar(CaptionOf(w)) != k || (!BuddyOf(w) && !ControlTabIndex(w)))
                continue;
            if (QWidget* named = LabelTargetControl(controls, w))
                place = Place{named};
        } else if (Is(kButtons, type)) {
            if (HotChar(CaptionOf(w)) != k)
                continue;
            place = Place{w};
        } else if (type.compare(QStringLiteral("TabStrip"), Qt::CaseInsensitive) == 0) {
            QTabBar* bar = TabBarOf(w);
            int match = -1;
            for (int tab = 0; bar && tab < bar->count() && match < 0; ++tab)
                if (bar->isTabEnabled(tab) && bar->isTabVisible(tab) && HotChar(bar->tabText(tab)) == k)
                    match = tab;
            if (match < 0)
                continue;
            place = Place{w, match};
        } else {
            continue;
        }
        ++carriers;
        if (place && std::find(places.begin(), places.end(), *place) == places.end())
            places.push_back(*place);
    }
    return carriers;
}

// The first of the places after the focus in tab order, wrapping round; none when
// the focus is on the only one.
std::optional<Place> NextAfterFocus(QWidget* window, const std::vector<Place>& places) {
    const auto within = [](const QWidget* control, const QWidget* w) {
        return w == control || control->isAncestorOf(w);
    };
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != window->window())
        focus = nullptr;
    // The place the focus is at already (a tab strip only with that tab selected).
    int current = -1;
    for (size_t i = 0; focus && current < 0 && i < places.size(); ++i) {
        const QTabBar* bar = places[i].tab >= 0 ? TabBarOf(places[i].control) : nullptr;
        if (within(places[i].control, focus) && (!bar || bar->currentIndex() == places[i].tab))
            current = int(i);
    }
    // Each place's position in the window's tab order (its tab index), those without
    // one after all others; the focus's own position likewise.
    // Controls of one tab index keep the window's order.
    const qsizetype n = qsizetype(places.size()) + 1;
    const auto position = [n](std::optional<int> tabIndex, qsizetype order) {
        return qsizetype(tabIndex.value_or(SHRT_MAX + 1)) * n + order;
    };
    std::vector<qsizetype> at(places.size());
    for (size_t i = 0; i < places.size(); ++i)
        at[i] = position(ControlTabIndex(places[i].control), qsizetype(i));
    qsizetype focusAt = -1;
    if (focus && window->isAncestorOf(focus)) {
        for (size_t i = 0; focusAt < 0 && i < places.size(); ++i)
            if (within(places[i].control, focus))
                focusAt = at[i];
        if (const std::optional<int> t = ControlTabIndex(OwningControl(focus, window)); t && focusAt < 0)
            focusAt = position(t, n - 1);
    }
    // The first after the focus, else round to the first of all.
    int next = -1;
    for (size_t i = 0; i < places.size(); ++i)
        if (int(i) != current && at[i] > focusAt && (next < 0 || at[i] < at[size_t(next)]))
            next = int(i);
    for (size_t i = 0; next < 0 && i < places.size(); ++i)
        if (int(i) != current && (next < 0 || at[i] < at[size_t(next)]))
            next = int(i);
    if (next >= 0)
        return places[size_t(next)];
    return std::nullopt;
}

} // namespace

clsLocIndepHotKeys::clsLocIndepHotKeys(QObject* parent)
    : QObject(parent), m_keys(26, 0), m_tabs(26, 0), m_owners(26) {}

void clsLocIndepHotKeys::GrowTables() {
    m_keys.resize(m_keys.size() + 25, 0);
    m_tabs.resize(m_tabs.size() + 25, 0);
    m_owners.resize(m_owners.size() + 25);
}

void clsLocIndepHotKeys::Store(QChar c, int tabIndex, QWidget* owner) {
    if (m_count == UpperBound() - 1)
        GrowTables();
    m_keys[size_t(m_count)] = int16_t(c.unicode());
    m_tabs[size_t(m_count)] = int16_t(tabIndex);
    m_owners[size_t(m_count)] = owner;
    ++m_count;
}

// The tab index of the entry's control as it is now: a window that numbers its
// controls after the styler recorded them keeps its letters with their controls.
int clsLocIndepHotKeys::TabIndexOfEntry(int i) const {
    if (const QWidget* owner = m_owners[size_t(i)])
        if (const std::optional<int> t = ControlTabIndex(owner))
            return *t;
    return m_tabs[size_t(i)];
}

void clsLocIndepHotKeys::AddEntries(QWidget* control, bool chRule) {
    if (!control)
        return;
    const QString type = ControlTypeName(control);
    const std::optional<int> tabIndex = ControlTabIndex(control);
    if (Is(kCaptioned, type)) {
        if (!tabIndex)
            return;
        const QString caption = CaptionOf(control);
        if (caption.contains('&')) {
            // A caption ending in its only "&" offers no character and records nothing.
            if (const auto c = HotChar(caption))
                Store(*c, *tabIndex, control);
        } else if (chRule && ControlTag(control).compare(QStringLiteral("ch"), Qt::CaseInsensitive) == 0) {
            Store(QChar('H'), *tabIndex, control);
        }
    } else if (type.compare(QStringLiteral("TabStrip"), Qt::CaseInsensitive) == 0) {
        QTabBar* bar = TabBarOf(control);
        if (!bar || !tabIndex)
            return;
        for (int i = 0; i < bar->count(); ++i)
            if (const auto c = HotChar(bar->tabText(i)))
                Store(*c, *tabIndex, control);
    }
}

void clsLocIndepHotKeys::AddHotKey(QWidget* control) { AddEntries(control, true); }

void clsLocIndepHotKeys::InitLocIndepHK(QWidget* window) {
    for (QWidget* w : WindowControls(window))
        AddEntries(w, false);
}

std::optional<clsLocIndepHotKeys::Target> clsLocIndepHotKeys::LabelTarget(const QList<QWidget*>& controls,
                                                                         QWidget* label) {
    if (QWidget* target = LabelTargetControl(controls, label))
        return Target{target};
    return std::nullopt;
}

// The first entry of the character whose control can take the focus decides.
std::optional<clsLocIndepHotKeys::Target> clsLocIndepHotKeys::Find(QWidget* window, int16_t k) const {
    const QList<QWidget*> controls = WindowControls(window);
    for (int i = 0; i < m_count; ++i) {
        if (m_keys[size_t(i)] != k)
            continue;
        // The control that recorded the entry answers for it: controls that share a
        // tab index (labels keep 0 unless the window numbers them) never stand in for it.
        QWidget* owner = m_owners[size_t(i)];
        const int t = TabIndexOfEntry(i);
        for (QWidget* w : controls) {
            if (owner ? w != owner || Passable(w) : Passable(w) || *ControlTabIndex(w) != t)
                continue;
            const QString type = ControlTypeName(w);
            if (Is(kButtons, type)) {
                if (Usable(w))
                    return Target{w};
                break;  // next entry
            }
            if (Is(kLabels, type)) {
                if (const std::optional<Target> target = LabelTarget(controls, w))
                    return target;
                break;  // next entry
            }
            if (type.compare(QStringLiteral("TabStrip"), Qt::CaseInsensitive) == 0) {
                QTabBar* bar = TabBarOf(w);
                int match = -1;
                for (int tab = 0; bar && tab < bar->count() && match < 0; ++tab)
                    if (HotChar(bar->tabText(tab)) == QChar(char16_t(k)))
                        match = tab;
                if (match < 0)
                    continue;  // the walk of the controls goes on
                if (Usable(w))
                    return Target{w, match};
                break;
            }
        }
    }
    return std::nullopt;
}

void clsLocIndepHotKeys::Go(const Target& target) {
    target.control->setFocus(Qt::ShortcutFocusReason);
    if (target.tab >= 0)
        SelectTab(target.control, target.tab);
}

void clsLocIndepHotKeys::HandleLocIndepKeyPress(QWidget* window, int16_t& keyAscii) {
    if (!window)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && window->isAncestorOf(focus) && TakesTyping(OwningControl(focus, window)))
        return;
    keyAscii = int16_t(QChar(char16_t(keyAscii)).toUpper().unicode());
    if (const std::optional<Target> target = Find(window, keyAscii))
        Go(*target);
}

bool clsLocIndepHotKeys::AccessKey(QWidget* window, QKeyEvent* event) {
    const std::optional<QChar> c = AltCharacter(event);
    if (!window || !c || modControls::MenuOfAccessKey(window->window(), event))
        return false;
    const int16_t k = int16_t(c->toUpper().unicode());
    std::vector<Place> shared;
    if (SharedPlaces(window, QChar(char16_t(k)), shared) > 1) {
        // A letter several controls carry only moves among them: pressed, a button
        // of that letter (Cancel) would drop what the user meant for another control.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        if (const std::optional<Place> next = NextAfterFocus(window, shared))
            Go(Target{next->control, next->tab});
        return true;
    }
    QWidget* button = ButtonOfLetter(window, QChar(char16_t(k)));
    // A platform button's own access key presses it, as its caption promises.
    const bool pressedByItsOwnKey = qobject_cast<QAbstractButton*>(button) != nullptr;
    std::optional<Target> target;
    if (button && !pressedByItsOwnKey)
        target = Target{button};
    else if (!button)
        target = Find(window, k);
    // A label whose caption the window changed since (a count before "Doc&uments:")
    // answers the letter it shows.
    if (!button && !target) {
        const QList<QWidget*> controls = WindowControls(window);
        for (QWidget* w : controls)
            if (!target && Is(kLabels, ControlTypeName(w)) && w->isVisible() && ControlTabIndex(w) &&
                HotChar(CaptionOf(w)) == QChar(char16_t(k)))
                target = LabelTarget(controls, w);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here, the key is kept from the shortcuts of the windows around it.
        if (!target)
            return false;
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    QWidget* focus = QApplication::focusWidget();
    QWidget* focused = focus && window->isAncestorOf(focus) ? OwningControl(focus, window) : nullptr;
    if (target && (target->control != focused || target->tab >= 0)) {
        Go(*target);
        return true;
    }
    // Where the focus stays, a box would write the letter; other controls see the key.
    return focus && TypesLetters(focus);
}

void clsLocIndepHotKeys::Attach(QWidget* window) {
    if (m_window == nullptr) {
        qApp->installEventFilter(this);
        // The guard learns of each key before an access key claims it.
        modControls::KeepPopupKeyGuardFirst();
    }
    m_window = window;
}

bool clsLocIndepHotKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !m_window)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != m_window && !m_window->isAncestorOf(w)))
        return false;
    // Seen once, at its first receiver: the focus widget, or the window itself.
    QWidget* first = QApplication::focusWidget();
    if (w != (first && (first == m_window || m_window->isAncestorOf(first)) ? first : m_window))
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // A key an open menu or drop-down uses is the pop-up's alone.
    if (modControls::KeyUsedByPopup(ke))
        return false;
    if (AltCharacter(ke))
        return AccessKey(m_window, ke);
    // Ctrl+A and the like are the control's own commands, never an access key.
    if (type != QEvent::KeyPress || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QChar c;
    const QString text = ke->text();
    if (text.size() == 1 && text.at(0).isPrint())
        c = text.at(0);
    else if (ke->key() >= Qt::Key_A && ke->key() <= Qt::Key_Z)
        c = QChar(char16_t(ke->key()));
    else
        return false;
    int16_t k = int16_t(c.unicode());
    HandleLocIndepKeyPress(m_window, k);
    return false;
}
