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
