#include "platform/ui/modal.h"
#include "platform/ui/handlerscope.h"
#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace vb {

namespace {
ModalHandler& modalHandler() {
    static ModalHandler handler;
    return handler;
}
} // namespace

int ShowModal(QDialog* dialog, QWidget* owner) {
    if (!dialog)
        return QDialog::Rejected;
    const ReturnToOpener back(owner);
    // A window closed while the dialog is open is deleted only once the code
    // that opened the dialog has returned to the event loop.
    const HandlerScope handling;
    if (owner && dialog->parentWidget() != owner)
        dialog->setParent(owner, dialog->windowFlags() | Qt::Dialog);
    if (const ModalHandler handler = modalHandler()) {
        QPointer<QDialog> guard(dialog);
        dialog->setResult(QDialog::Rejected);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        // What exec would run before the user acts: deferred set-up, layout.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!guard)
            return QDialog::Rejected;
        const int answer = handler(dialog);
        if (!guard)
            return answer;
        if (dialog->isVisible())
            dialog->done(answer);
        return dialog->result();
    }
    return dialog->exec();
}

namespace {
bool TakesKeys(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}
} // namespace

ReturnToOpener::ReturnToOpener(QWidget* owner) {
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = owner ? owner->window() : nullptr;
    m_window = window;
    if (!window)
        return;
    QWidget* focus = QApplication::focusWidget();
    m_focus = focus && focus->window() == window ? focus : window->focusWidget();
}

ReturnToOpener::~ReturnToOpener() {
    QWidget* window = m_window;
    if (!window || !window->isVisible() || window->isMinimized())
        return;
    QWidget* active = QApplication::activeWindow();
    if (active && active != window && active->isVisible())
        return;
    if (active != window) {
        window->raise();
        window->activateWindow();
    }
    // The control that had the focus, unless the dialog's command put it on another.
    if (!TakesKeys(window->focusWidget()) && TakesKeys(m_focus) && m_focus->window() == window)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(modalHandler(), std::move(handler));
}

Hourglass::Hourglass() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::~Hourglass() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

} // namespace vb
