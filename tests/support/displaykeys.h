#pragma once
// Keys as a display gives them to the program: through the window system, with
// the key's scan code and the display's time in milliseconds, to the window with
// the keyboard focus when the program takes them (or to the window named), each
// press checked for shortcuts first. Qt drops a key given to a window that a
// modal window blocks before any filter sees it, as it drops a real display's.
#include <QString>
#include <Qt>
#include <functional>

class QWindow;

namespace quorvtest {

struct DisplayKey {
    Qt::Key key;
    quint32 scanCode;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    // Queued: the program takes them as its event loop runs (TakeKeys).
    void Press(quint64 time, bool repeat = false, QWindow* to = nullptr) const;
    void Release(quint64 time, bool repeat = false, QWindow* to = nullptr) const;
    // One automatic repeat: the release and the press at the same time, marked as
    // repeats, or (as the display gives them under load) not.
    void Repeat(quint64 time, bool marked, QWindow* to = nullptr) const;
};

// The key as the display's keyboard gives it: its scan code and its character.
DisplayKey KeyOf(Qt::Key key);

// A time of the display's clock after every key queued so far, a step past them.
quint64 NextKeyTime(quint64 step = 100);

// A key held down, all of it queued at once as the display sends it: the press,
// `marked` repeats the display marks and `unmarked` repeat pairs it gives without
// the mark, then, unless `release` is false, the release (to the window named,
// else the one with the focus then). The first repeat comes half a second after
// the press, the others 33 ms apart.
void QueueHeldKey(const DisplayKey& key, int marked = 3, int unmarked = 3, bool release = true,
                  QWindow* releaseTo = nullptr);
// A key tapped: the press, and its release 80 ms later.
void QueueTappedKey(const DisplayKey& key);

// Runs the event loop until the program has taken every key queued; false when
// some are still waiting after the deadline.
bool TakeKeys(int timeoutMs = 5000);
// The same while `going` holds (a window is still up); false after the deadline only.
bool TakeKeysWhile(const std::function<bool()>& going, int timeoutMs = 5000);
// Whether keys are queued that the program has not taken yet.
bool KeysWaiting();

} // namespace quorvtest
