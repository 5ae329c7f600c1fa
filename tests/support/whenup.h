#pragma once
// Acts on a window as soon as it is up (a modal dialog, a pop-up menu), while
// the real, blocking loop that shows it runs.
#include <QObject>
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
