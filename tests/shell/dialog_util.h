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

// Where a window of a fixed border can still be resized or does not hold what it
// shows: its least and greatest size differ from its size (the hints a window
// manager reads), a resize as a window manager makes it changes its size, or a
// visible control reaches past its edge. Empty when it holds its one size.
inline QString ResizableOrCut(QWidget* window) {
    const QSize size = window->size();
    if (window->minimumSize() != size || window->maximumSize() != size)
        return QStringLiteral("%1 x %2 may be sized from %3 x %4 to %5 x %6")
            .arg(size.width()).arg(size.height())
            .arg(window->minimumWidth()).arg(window->minimumHeight())
            .arg(window->maximumWidth()).arg(window->maximumHeight());
    window->resize(size + QSize(120, 90));
    QApplication::processEvents();
    if (window->size() != size)
        return QStringLiteral("a resize took it from %1 x %2 to %3 x %4")
            .arg(size.width()).arg(size.height()).arg(window->width()).arg(window->height());
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(window) && !window->rect().contains(w->geometry()))
            return w->objectName() + QStringLiteral(" reaches past the window's edge");
    return QString();
}

} // namespace shelltest
