#include "core/ui/locindephotkeys.h"

#include "controls/menukeys.h"
#include "controls/qvcontrol.h"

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

// Whether typed characters belong to the active control.
bool TakesTyping(QWidget* active) {
    if (auto* c = qobject_cast<QvControl*>(active))
        return c->TakesTyping();
    if (auto* e = qobject_cast<QLineEdit*>(active))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(active))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(active))
        return !e->isReadOnly();
    if (auto* c = qobject_cast<QComboBox*>(active))
        return c->isEditable();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(active))
        return !s->isReadOnly();
    return false;
}

bool Passable(const QWidget* w) {
    return ControlTypeName(w).compare(QStringLiteral("Line"), Qt::CaseInsensitive) == 0 ||
           ControlTag(w).compare(QStringLiteral("HotKeyExclude"), Qt::CaseInsensitive) == 0 || !ControlTabIndex(w);
}

QWidget* ControlWithTabIndex(const QList<QWidget*>& controls, int t) {
    for (QWidget* w : controls)
        if (!Passable(w) && *ControlTabIndex(w) == t)
            return w;
    return nullptr;
}

} // namespace

clsLocIndepHotKeys::clsLocIndepHotKeys(QObject* parent) : QObject(parent), m_keys(26, 0), m_tabs(26, 0) {}

void clsLocIndepHotKeys::GrowTables() {
    m_keys.resize(m_keys.size() + 25, 0);
    m_tabs.resize(m_tabs.size() + 25, 0);
}

void clsLocIndepHotKeys::Store(QChar c, int tabIndex) {
    if (m_count == UpperBound() - 1)
        GrowTables();
    m_keys[size_t(m_count)] = int16_t(c.unicode());
    m_tabs[size_t(m_count)] = int16_t(tabIndex);
    ++m_count;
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
                Store(*c, *tabIndex);
        } else if (chRule && ControlTag(control).compare(QStringLiteral("ch"), Qt::CaseInsensitive) == 0) {
            Store(QChar('H'), *tabIndex);
        }
    } else if (type.compare(QStringLiteral("TabStrip"), Qt::CaseInsensitive) == 0) {
        QTabBar* bar = TabBarOf(control);
        if (!bar || !tabIndex)
            return;
        for (int i = 0; i < bar->count(); ++i)
            if (const auto c = HotChar(bar->tabText(i)))
                Store(*c, *tabIndex);
    }
}

void clsLocIndepHotKeys::AddHotKey(QWidget* control) { AddEntries(control, true); }

void clsLocIndepHotKeys::InitLocIndepHK(QWidget* window) {
    for (QWidget* w : WindowControls(window))
        AddEntries(w, false);
}

void clsLocIndepHotKeys::HandleLocIndepKeyPress(QWidget* window, int16_t& keyAscii) {
    if (!window)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && window->isAncestorOf(focus) && TakesTyping(OwningControl(focus, window)))
        return;
    keyAscii = int16_t(QChar(char16_t(keyAscii)).toUpper().unicode());
    const int16_t k = keyAscii;
    const QList<QWidget*> controls = WindowControls(window);
    for (int i = 0; i < m_count; ++i) {
        if (m_keys[size_t(i)] != k)
            continue;
        const int t = m_tabs[size_t(i)];
        for (QWidget* w : controls) {
            if (Passable(w) || *ControlTabIndex(w) != t)
                continue;
            const QString type = ControlTypeName(w);
            if (Is(kButtons, type)) {
                if (w->isVisible() && w->isEnabled()) {
                    w->setFocus(Qt::ShortcutFocusReason);
                    return;
                }
                break;  // next entry
            }
            if (Is(kLabels, type)) {
                // The control after the label in the tab order, passing over further labels and frames.
                int next = t + 1;
                QWidget* target = ControlWithTabIndex(controls, next);
                while (target && Is(kLabels, ControlTypeName(target)))
                    target = ControlWithTabIndex(controls, ++next);
                if (!target)
                    break;
                if (ControlTypeName(target).compare(QStringLiteral("Calendar"), Qt::CaseInsensitive) == 0) {
                    if (target->isVisible()) {
                        target->setFocus(Qt::ShortcutFocusReason);
                        return;
                    }
                    break;
                }
                if (target->isVisible() && target->isEnabled()) {
                    target->setFocus(Qt::ShortcutFocusReason);
                    return;
                }
                break;
            }
            if (type.compare(QStringLiteral("TabStrip"), Qt::CaseInsensitive) == 0) {
                QTabBar* bar = TabBarOf(w);
                int match = -1;
                for (int tab = 0; bar && tab < bar->count() && match < 0; ++tab)
                    if (HotChar(bar->tabText(tab)) == QChar(char16_t(k)))
                        match = tab;
                if (match < 0)
                    continue;  // the walk of the controls goes on
                if (w->isVisible() && w->isEnabled()) {
                    w->setFocus(Qt::ShortcutFocusReason);
                    SelectTab(w, match);
                    return;
                }
                break;
            }
        }
    }
}

void clsLocIndepHotKeys::Attach(QWidget* window) {
    if (m_window == nullptr)
        qApp->installEventFilter(this);
    m_window = window;
}

bool clsLocIndepHotKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_window)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != m_window && !m_window->isAncestorOf(w)))
        return false;
    // Seen once, at its first receiver: the focus widget, or the window itself.
    QWidget* first = QApplication::focusWidget();
    if (w != (first && (first == m_window || m_window->isAncestorOf(first)) ? first : m_window))
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // Alt and a menu's access key open the menu (the main window sees to it).
    if (modControls::MenuOfAccessKey(m_window->window(), ke))
        return false;
    // Ctrl+A and the like are the control's own commands, never an access key.
    if (ke->modifiers() & Qt::ControlModifier)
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
