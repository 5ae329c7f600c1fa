#pragma once
// A mouse move delivered straight to a widget, at a point just inside it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace coreuitest {
inline void MoveOver(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
} // namespace coreuitest
