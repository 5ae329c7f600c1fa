/*
 * Plays a keyboard for tests: key events wait in a queue of the program's own and are handed one
 * at a time to Qt's window system interface, as if a display had sent them. DisplayKey's methods
 * and the two Queue...Key functions only add to that queue; nothing is delivered until an event
 * loop runs, which TakeKeys and TakeKeysWhile see to. The time stamps are made up, so a key held
 * for seconds costs no real waiting. The last stamp used is shared by all sequences, and
 * NextKeyTime builds on it so that a new sequence starts later than the ones before.
 */
#include "displaykeys.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <qpa/qwindowsysteminterface.h>

namespace quorvtest {

namespace {
quint64 g_lastTime = 1000000;

// A key event on its way: the display sends them one after the other, and the
// program takes each in whatever event loop runs then (a box's own among them).
struct Sent {
    DisplayKey key;
    QEvent::Type type;
    quint64 time;
    bool repeat;
    // Set when no window was given. It is kept apart from the pointer below, which also turns null
    // when a given window is destroyed; that key must be dropped, not sent to the focus window.
    bool toFocus;
    QPointer<QWindow> to;
};
std::deque<Sent>& Waiting() {
    static std::deque<Sent> waiting;
    return waiting;
}

// A window manager gives the focus to a window again when the one that had it
// closes (the offscreen platform leaves none): the modal one, else the main window.
void FocusAsAWindowManagerDoes() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<QMainWindow*>(w)) {
                window = w;
                break;
            }
    if (window)
        window->activateWindow();
}

QTimer* Sender() {
    // The timer belongs to qApp and dies with it; the guarded pointer then turns null, and the
    // next call makes a new timer.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (Waiting().empty())
                return;
            // Copied and removed before it is sent, so whatever runs during the sending finds a
            // queue without it.
            const Sent sent = Waiting().front();
            Waiting().pop_front();
            if (sent.toFocus && !QGuiApplication::focusWindow())
                FocusAsAWindowManagerDoes();
            // Given to a window since closed, the key goes nowhere.
            if (sent.toFocus || sent.to)
                QWindowSystemInterface::handleExtendedKeyEvent(
                    sent.toFocus ? nullptr : sent.to.data(), ulong(sent.time), sent.type, sent.key.key,
                    sent.key.modifiers, sent.key.scanCode, 0, 0, sent.key.text, sent.repeat);
            // Queue starts the timer only when it adds an event, so the rest of the queue would
            // stall without this restart.
            if (!Waiting().empty())
                Sender()->start();
        });
    }
    return timer;
}

void Queue(const DisplayKey& k, QEvent::Type type, quint64 time, bool repeat, QWindow* to) {
    g_lastTime = std::max(g_lastTime, time);
    Waiting().push_back({k, type, time, repeat, to == nullptr, to});
    if (!Sender()->isActive())
        Sender()->start();
}
} // namespace

void DisplayKey::Press(quint64 time, bool repeat, QWindow* to) const {
    Queue(*this, QEvent::KeyPress, time, repeat, to);
}

void DisplayKey::Release(quint64 time, bool repeat, QWindow* to) const {
    Queue(*this, QEvent::KeyRelease, time, repeat, to);
}

// One repeat is a release and a press with the same stamp; `marked` tells whether both carry the
// auto-repeat flag.
void DisplayKey::Repeat(quint64 time, bool marked, QWindow* to) const {
    Release(time, marked, to);
    Press(time, marked, to);
}

DisplayKey KeyOf(Qt::Key key) {
    // The scan codes of a PC keyboard as the X display numbers them.
    switch (key) {
    case Qt::Key_Escape:
        return {key, 9, QStringLiteral("\x1b")};
    case Qt::Key_Return:
        return {key, 36, QStringLiteral("\r")};
    case Qt::Key_Enter:
        return {key, 104, QStringLiteral("\r"), Qt::KeypadModifier};
    case Qt::Key_Space:
        return {key, 65, QStringLiteral(" ")};
    case Qt::Key_Delete:
        return {key, 119, QStringLiteral("\x7f")};
    case Qt::Key_Backspace:
        return {key, 22, QStringLiteral("\b")};
    case Qt::Key_Tab:
        return {key, 23, QStringLiteral("\t")};
    case Qt::Key_Menu:
        return {key, 135, {}};
    case Qt::Key_Up:
        return {key, 111, {}};
    case Qt::Key_Down:
        return {key, 116, {}};
    case Qt::Key_Left:
        return {key, 113, {}};
    case Qt::Key_Right:
        return {key, 114, {}};
    case Qt::Key_F11:
        return {key, 95, {}};
    case Qt::Key_F12:
        return {key, 96, {}};
    default:
        break;
    }
    // F1 to F10 run on from 67, so F5 gives 71; F11 and F12 lie outside that run and have their
    // own cases above.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F10)
        return {key, quint32(67 + (key - Qt::Key_F1)), {}};
    // The letters by their places on the keyboard's rows.
    static const QString rows[] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                   QStringLiteral("zxcvbnm")};
    // The code of each row's first letter: S is at index 1 of the second row, so 38 + 1 = 39.
    static const quint32 firsts[] = {24, 38, 52};
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter = QChar(char16_t('a' + (key - Qt::Key_A)));
        for (int row = 0; row < 3; ++row)
            if (const qsizetype at = rows[row].indexOf(letter); at >= 0)
                return {key, quint32(firsts[row] + at), QString(letter)};
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return {key, quint32(10 + (key - Qt::Key_1)), QString(QChar(char16_t(key)))};
    if (key == Qt::Key_0)
        return {key, 19, QStringLiteral("0")};
    return {key, 1, {}};
}

quint64 NextKeyTime(quint64 step) {
    return g_lastTime + step;
}

// The marked repeats come first, then the unmarked ones. With 2 and 1 after a last stamp of
// 1000000, the press is at 1001000, the repeats at 1001500, 1001533 and 1001566, and the release
// at 1001599. Without `release` the key stays down.
void QueueHeldKey(const DisplayKey& key, int marked, int unmarked, bool release, QWindow* releaseTo) {
    quint64 time = NextKeyTime(1000);
    key.Press(time);
    time += 500;
    for (int i = 0; i < marked + unmarked; ++i, time += 33)
        key.Repeat(time, i < marked);
    if (release)
        key.Release(time, false, releaseTo);
}

void QueueTappedKey(const DisplayKey& key) {
    const quint64 time = NextKeyTime(1000);
    key.Press(time);
    key.Release(time + 80);
}

bool KeysWaiting() {
    // An event handed over has left the first queue but may still sit in Qt's own, so both must be
    // empty.
    return !Waiting().empty() || QWindowSystemInterface::windowSystemEventsQueued() > 0;
}

bool TakeKeys(int timeoutMs) {
    return TakeKeysWhile([] { return true; }, timeoutMs);
}

// Returns false only when time runs out with keys still waiting; when `going` ends the loop the
// result is true, though keys may be left. The deadline is checked between passes, so a box that a
// key opens can hold a pass beyond it.
bool TakeKeysWhile(const std::function<bool()>& going, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (KeysWaiting() && going()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents();
    }
    // What the keys posted runs too.
    QApplication::processEvents();
    return true;
}

} // namespace quorvtest
