#pragma once
// The states a window has been in, as its state changes reach it: a test learns
// that the window system's minimise or maximise arrived even when the program
// undid it before the test looked.
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace quorvtest {

class StatesSeen : public QObject {
public:
    explicit StatesSeen(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    bool Saw(Qt::WindowState state) const { return m_seen.testFlag(state); }
    void Clear() { m_seen = {}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::WindowStateChange)
            m_seen |= m_window->windowState();
        return false;
    }

private:
    QWidget* m_window;
    Qt::WindowStates m_seen;
};

} // namespace quorvtest
