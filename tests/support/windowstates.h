#pragma once
// The states a window has been in, as its state changes reach it: a test learns
// that the window system's minimise or maximise arrived even when the program
// undid it before the test looked.
#include <QEvent>
#include <QObject>
#include <QResizeEvent>
#include <QSize>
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

// Whether the window was given another size than one, as its resizes reach it: a
// test learns that the window system's size arrived though the window took its
// own back before the test looked.
class OtherSizeSeen : public QObject {
public:
    OtherSizeSeen(QWidget* window, QSize size) : m_window(window), m_size(size) { window->installEventFilter(this); }
    bool Saw() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Resize &&
            static_cast<QResizeEvent*>(event)->size() != m_size)
            m_seen = true;
        return false;
    }

private:
    QWidget* m_window;
    QSize m_size;
    bool m_seen = false;
};

} // namespace quorvtest
