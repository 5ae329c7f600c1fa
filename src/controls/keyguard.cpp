// The keyboard as the program takes it, before any window: where each key went
// down, what its repeats may do, and the keys a menu, pop-up or drop-down used.
//
// A key acts in the window it was pressed in, once per press. Its repeats go on
// only in that window, and there only for keys that move or type (the arrows,
// the Page keys, Home and End, Tab, Backspace, characters where they type or
// search a list, Space and Delete in a box that takes typing, Enter in a notes
// box). A command's key (Enter, Esc, a function key, the menu key, Space on a
// button, a letter with Ctrl or Alt) acts at its press alone: a window or box
// that opened while it was down takes none of its repeats and not its release.
//
// What the program is told is not always what the keyboard did. The display
// marks a repeat, but under load it gives one as a release and a press at the
// same time without the mark; and Qt drops a key given to a window that a modal
// window blocks, so a release may never come. A press of a key that is still
// down is a repeat only while the focus stays in the window that had it when the
// key went down: once the focus window changed, its release went where the
// program never saw it, and the press is a new one.
#include "controls/qvcontrol.h"

#include "controls/buttonkeys.h"
#include "controls/menuletters.h"
#include "controls/tabkeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QWindow>
#include <array>

namespace modControls {

namespace {

bool IsAncestor(const QObject* ancestor, const QObject* of) {
    for (const QObject* o = of->parent(); o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// The box the widget is, or whose inner part it is (a spin box's field, a notes box's page).
template <class Box> const Box* BoxOf(const QWidget* w) {
    for (int up = 0; w && up < 3; ++up, w = w->parentWidget()) {
        if (auto* box = qobject_cast<const Box*>(w))
            return box;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Whether Enter starts a new line in the widget: a notes box that takes typing.
bool TakesLines(const QWidget* w) {
    if (const auto* text = BoxOf<QTextEdit>(w))
        return !text->isReadOnly();
    if (const auto* notes = BoxOf<QPlainTextEdit>(w))
        return !notes->isReadOnly();
    return false;
}

// Whether the widget with the focus takes typing: an editable text, notes, combo, spin or date box.
bool TakesTyping(const QWidget* w) {
    if (TakesLines(w))
        return true;
    if (const auto* line = BoxOf<QLineEdit>(w))
        return !line->isReadOnly();
    if (const auto* combo = BoxOf<QComboBox>(w))
        return combo->isEditable();
    if (const auto* spin = BoxOf<QAbstractSpinBox>(w))
        return !spin->isReadOnly();
    return false;
}

// Whether a character goes somewhere it types or searches: a box that takes
// typing, or a list or drop-down, which moves to the item it starts.
bool TakesCharacters(const QWidget* w) {
    return TakesTyping(w) || BoxOf<QAbstractItemView>(w) || BoxOf<QComboBox>(w);
}

// Whether the key's repeats go on in the widget, as they move the caret or the
// selection or type there; a command's key acts once per press.
bool RepeatsIn(const QKeyEvent* key, const QWidget* w) {
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool command = held & (Qt::AltModifier | Qt::MetaModifier);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !command;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return held == Qt::NoModifier;
    case Qt::Key_Backspace:
        return !command;
    case Qt::Key_Delete:
        return !command && TakesTyping(w);
    case Qt::Key_Space:
        return held == Qt::NoModifier && TakesTyping(w);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return held == Qt::NoModifier && TakesLines(w);
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return true; // a modifier held down does nothing by itself
    default:
        break;
    }
    const QString text = key->text();
    return held == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace() &&
           TakesCharacters(w);
}

// Remembers where each key went down and what its last press was, and the keys
// pressed while a menu, pop-up or drop-down is open. A drop-down list closes on
// Esc already at the key's shortcut check, so its press then reaches the window
// as if nothing had been open: the press that follows a check made while a
// pop-up was open belongs to that pop-up, and so does the release of a key whose
// press it had.
class PopupKeyGuard : public QObject {
public:
    explicit PopupKeyGuard(QObject* parent) : QObject(parent) {
        // A window that took the focus since a key went down had its keys from
        // the display: the key's release may have gone where the program never saw it.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
            for (Key& key : m_keys)
                key.focusLeft = true;
        });
    }

    QSet<int> used;
    // The widget the last press of each key reached first.
    QHash<int, QPointer<QObject>> pressedIn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        // A key given to a window goes on to the widget with its focus: that is where it is judged.
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool display = FromDisplay(key);
        bool stop = false;
        if (const Pass* pass = Continuing(widget, key)) {
            stop = pass->stop;
        } else {
            m_judgedBefore = false;
            if (display)
                stop = type == QEvent::KeyRelease ? Released(widget, key) : Pressed(widget, key);
            NewPass(widget, key, stop);
        }
        if (stop) {
            event->accept();
            return true;
        }
        if (key->isAutoRepeat() || (display && type != QEvent::KeyRelease && m_keys.value(key->key()).repeating))
            return false; // a repeat that moves or types where the key went down
        return PopupKeys(widget, key);
    }

private:
    struct Key {
        bool down = false;        // its last press seen and no release since
        bool known = false;       // a press of it was seen at all
        QPointer<QWidget> window; // the window its last new press went to
        bool focusLeft = false;   // the focus window changed since then
        bool repeating = false;   // its last press was a repeat
        bool upGone = false;      // a release of that press went on to the windows
        quint64 pressedAt = 0;    // the display's time of its last press
        quint64 releasedAt = 0;   // and of its last release
        bool stop = false;        // what was made of its last press
        bool judged = false;      // its last press was judged, and no release came since
    };

    // A key of the display's keyboard (its scan code tells it from a key the
    // program or a test makes), or the shortcut check the toolkit makes again
    // for such a press sent on. The program's own keys go as they are sent.
    bool FromDisplay(const QKeyEvent* key) const {
        if (key->nativeScanCode() != 0)
            return true;
        const auto at = m_keys.constFind(key->key());
        return key->type() != QEvent::KeyRelease && at != m_keys.cend() && at->judged &&
               at->pressedAt == key->timestamp();
    }

    // A press is new, or a repeat of the key held down; a repeat goes on only
    // where the key went down, and there only when it moves or types. True to stop it.
    bool Pressed(QWidget* widget, const QKeyEvent* press) {
        Key& key = m_keys[press->key()];
        // The press already judged: at its shortcut check, then as the press
        // itself, and at the check the toolkit makes again for a press sent on.
        m_judgedBefore = key.judged && key.pressedAt == press->timestamp();
        if (m_judgedBefore)
            return key.stop;
        const bool repeat = press->isAutoRepeat() || (key.known && !key.down && key.releasedAt == press->timestamp()) ||
                            (key.down && !key.focusLeft);
        if (!repeat) {
            key = Key{true, true, widget->window(), false, false, false, press->timestamp(), key.releasedAt};
            key.judged = true;
            return false;
        }
        key.pressedAt = press->timestamp();
        key.judged = true;
        key.down = true;
        key.repeating = true;
        if (!key.known) {
            key.known = true;
            key.window = widget->window();
        }
        key.stop = key.window != widget->window() || !RepeatsIn(press, widget);
        return key.stop;
    }

    // A release ends the key's press; it goes on only in the window the key went
    // down in, once per press. True to stop it.
    bool Released(QWidget* widget, const QKeyEvent* release) {
        Key& key = m_keys[release->key()];
        const bool elsewhere = key.known && key.window != widget->window();
        key.judged = false;
        if (release->isAutoRepeat())
            return elsewhere; // a repeat's release: the key stays down
        key.down = false;
        key.releasedAt = release->timestamp();
        // The display's release of a repeat, without its mark: the press of its
        // repeat, at the same time, follows.
        const bool again = key.upGone;
        key.upGone = true;
        if (!key.known || !(elsewhere || again))
            return false;
        m_checked.remove(release->key());
        used.remove(release->key());
        return true;
    }

    // What a new press or the release of a press the guard let go does with the pop-ups. True to stop it.
    bool PopupKeys(QWidget* widget, const QKeyEvent* event) {
        const int key = event->key();
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // A new press is under way: a shortcut that takes it leaves it pressed nowhere.
            // The check goes on to the parents after the drop-down has closed, and may be
            // made again for the press: the first one counts.
            if (m_passes[m_at].first && !m_passes[m_at].again) {
                m_checked.remove(key);
                pressedIn.remove(key);
            }
            if (QApplication::activePopupWidget())
                m_checked.insert(key);
            return false;
        case QEvent::KeyPress:
            if (m_passes[m_at].first)
                pressedIn.insert(key, widget);
            // Seen again as it goes on to the parents; the check holds until the release.
            if (QApplication::activePopupWidget() || m_checked.contains(key))
                used.insert(key);
            else
                used.remove(key);
            return false;
        default:
            m_checked.remove(key);
            // The pop-up still open has the release as it had the press.
            return used.remove(key) && !QApplication::activePopupWidget();
        }
    }

    // A key event goes on from the widget with the focus to its parents: the
    // passes after the first are the same press or release. The last few are
    // kept, as a window may send keys of its own while it handles one.
    struct Pass {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        QPointer<QWidget> at;
        bool stop = false;
        bool first = false;
        bool again = false; // a press judged before
    };
    const Pass* Continuing(QWidget* widget, const QKeyEvent* key) {
        for (size_t i = 0; i < m_passes.size(); ++i) {
            Pass& pass = m_passes[i];
            if (pass.event == key && pass.type == key->type() && pass.key == key->key() && pass.at &&
                pass.at != widget && widget->isAncestorOf(pass.at)) {
                pass.at = widget;
                pass.first = false;
                m_at = i;
                return &pass;
            }
        }
        return nullptr;
    }
    void NewPass(QWidget* widget, const QKeyEvent* key, bool stop) {
        m_at = (m_at + 1) % m_passes.size();
        m_passes[m_at] = Pass{key, key->type(), key->key(), widget, stop, true, m_judgedBefore};
    }

    QHash<int, Key> m_keys;
    bool m_judgedBefore = false; // the press last judged had been judged before
    std::array<Pass, 4> m_passes;
    size_t m_at = 0;
    QSet<int> m_checked; // keys checked for shortcuts while a pop-up was open, until their release
};

QPointer<PopupKeyGuard>& Guard() {
    static QPointer<PopupKeyGuard> guard;
    return guard;
}

} // namespace

void GuardPopupKeys() {
    if (Guard() || !qApp)
        return;
    // Installed first, the guard sees every key before it.
    StepSharedMenuLetters();
    OrderTabKeys();
    PressFocusedButtonsOnEnter();
    Guard() = new PopupKeyGuard(qApp);
    qApp->installEventFilter(Guard());
}

void KeepPopupKeyGuardFirst() {
    if (!Guard() || !qApp)
        return;
    // The filter installed last sees an event first: reinstalled, the guard is that one again.
    qApp->removeEventFilter(Guard());
    qApp->installEventFilter(Guard());
}

bool PopupOpen() {
    return QApplication::activePopupWidget() != nullptr;
}

bool KeyUsedByPopup(const QKeyEvent* event) {
    if (PopupOpen())
        return true;
    // The guard has seen the event first (an application filter) and knows whether its key is the pop-up's.
    return (event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress) && Guard() &&
           !event->isAutoRepeat() && Guard()->used.contains(event->key());
}

bool PressedIn(const QKeyEvent* release, const QWidget* control) {
    if (!Guard() || !control)
        return true;
    const QObject* at = Guard()->pressedIn.value(release->key());
    return at && (at == control || IsAncestor(control, at));
}

} // namespace modControls
