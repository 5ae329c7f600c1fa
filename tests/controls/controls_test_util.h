/*
 * Mouse and key events are built on the stack and handed to QApplication::sendEvent, so the widget
 * has handled each one before the helper returns. A test makes a host, gives it controls as
 * children and only then shows it. An EventLog connected to a control turns its signals into
 * strings in the order they arrive, which the test compares after sending input.
 */
#pragma once
// Helpers for driving real widgets offscreen: mouse and key events delivered
// straight to a widget, a shown and active host window, and event recorders.
#include "controls/qvcontrol.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace ctltest {

inline void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos,
                      Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Qt counts the button being pressed among those held during a press, but not during its
    // release: a left press reports LeftButton held, the release after it none.
    if (type == QEvent::MouseButtonPress)
        held |= button;
    // The position is in the widget's own coordinates and the global one is derived from it, so
    // the two agree. A move names no button of its own; a drag shows only in the held ones.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, mods);
    QApplication::sendEvent(w, &e);
}

inline void Press(QWidget* w, Qt::MouseButton b, QPoint pos) { SendMouse(w, QEvent::MouseButtonPress, b, pos); }
inline void Release(QWidget* w, Qt::MouseButton b, QPoint pos) { SendMouse(w, QEvent::MouseButtonRelease, b, pos); }
// No button state is kept between calls, so a drag must pass the held button with each move, even
// after Press.
inline void Move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
    SendMouse(w, QEvent::MouseMove, Qt::NoButton, pos, held);
}
inline void ClickAt(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    Press(w, b, pos);
    Release(w, b, pos);
}

// The text is not derived from the key: a test of typed characters must pass both.
inline void KeyDown(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(w, &e);
}
inline void KeyUp(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(w, &e);
}
inline void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
    KeyDown(w, key, text, m);
    KeyUp(w, key, text, m);
}

// A top-level host window, shown and active so that focus moves are real.
inline std::unique_ptr<QWidget> MakeHost(QSize size = QSize(400, 300), QPoint pos = QPoint(100, 100)) {
    auto host = std::make_unique<QWidget>();
    host->resize(size);
    host->move(pos);
    // Still hidden, so that children added before ShowActive appear together with it.
    return host;
}
inline void ShowActive(QWidget* host) {
    host->show();
    host->activateWindow();
    // activateWindow only asks the window system; this sets Qt's own active window at once.
    QApplication::setActiveWindow(host);
    QApplication::processEvents();
}

// Records the skeleton's events of one control.
struct EventLog {
    QStringList events;
    QList<QPointF> whatsThisPoints;
    // The handlers hold this log's address and stay connected until the control dies, so the log
    // must not be copied or moved, and must outlive the control's last signal.
    explicit EventLog(QvControl* c) {
        QObject::connect(c, &QvControl::Click, c, [this] { events << "Click"; });
        QObject::connect(c, &QvControl::DblClick, c, [this] { events << "DblClick"; });
        QObject::connect(c, &QvControl::Change, c, [this] { events << "Change"; });
        QObject::connect(c, &QvControl::DropDown, c, [this] { events << "DropDown"; });
        QObject::connect(c, &QvControl::WhatsThis, c, [this](float& x, float& y) {
            events << "WhatsThis";
            whatsThisPoints << QPointF(x, y);
        });
        QObject::connect(c, &QvControl::KeyDown, c,
                         [this](int16_t& k, int16_t&) { events << QString("KeyDown %1").arg(k); });
        QObject::connect(c, &QvControl::KeyPress, c, [this](int16_t& k) { events << QString("KeyPress %1").arg(k); });
        QObject::connect(c, &QvControl::KeyUp, c, [this](int16_t& k, int16_t&) { events << QString("KeyUp %1").arg(k); });
        // Button 1 at 30, 45.5 is logged as "MouseDown 1 30 45.5"; the second argument is left
        // out.
        QObject::connect(c, &QvControl::MouseDown, c, [this](int16_t& b, int16_t&, float& x, float& y) {
            events << QString("MouseDown %1 %2 %3").arg(b).arg(x).arg(y);
        });
        QObject::connect(c, &QvControl::MouseUp, c, [this](int16_t& b, int16_t&, float& x, float& y) {
            events << QString("MouseUp %1 %2 %3").arg(b).arg(x).arg(y);
        });
        QObject::connect(c, &QvControl::MouseMove, c, [this](int16_t& b, int16_t&, float& x, float& y) {
            events << QString("MouseMove %1 %2 %3").arg(b).arg(x).arg(y);
        });
    }
    // Matches whole entries: "KeyDown" does not count "KeyDown 65".
    int count(const QString& e) const { return int(events.count(e)); }
    void clear() {
        events.clear();
        whatsThisPoints.clear();
    }
};

inline void CloseMenu(QvControl* c) {
    c->WhatsThisMenu()->hide();
    QApplication::processEvents();
}

} // namespace ctltest
