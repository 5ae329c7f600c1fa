#pragma once
// What a person does in a dialog: mouse moves over its controls, a file picked
// in a file chooser.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace shelltest {

// A move with no button held at the middle of the widget, given to the child
// found there (or to the widget itself when onChild is false).
inline void MoveOver(QWidget* widget, bool onChild = true) {
    QWidget* w = widget;
    const QPoint middle(widget->width() / 2, widget->height() / 2);
    if (QWidget* child = onChild ? widget->childAt(middle) : nullptr)
        w = child;
    const QPointF local = w->mapFrom(widget, QPointF(middle));
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Picks a file in a file chooser shown modally: its folder is opened and its
// full path typed into the name box (which holds the focus, so that selectFile
// alone would leave the box as it was). Returns Accepted for the handler.
inline int PickFile(QDialog* dialog, const QString& path) {
    auto* chooser = qobject_cast<QFileDialog*>(dialog);
    if (!chooser)
        return QDialog::Rejected;
    chooser->selectFile(path);
    if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    return QDialog::Accepted;
}

} // namespace shelltest
