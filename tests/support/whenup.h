#pragma once
// Acts on a window as soon as it is up (a modal dialog, a pop-up menu), while
// the real, blocking loop that shows it runs.
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void WhenUp(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
        QWidget* up = find();
        if (!up || !up->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(up);
    });
    timer->start();
}

// While it lives, every message box that shows is closed by Esc pressed on it
// as a person presses it (its release is the test's to send where the keyboard
// sends it once the box has gone); the boxes' texts in order.
class BoxesClosedByEsc {
public:
    BoxesClosedByEsc() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_last)
                return;
            m_last = box;
            asked << box->text();
            QTest::keyPress(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        });
        m_timer.start();
    }
    QStringList asked;

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};
