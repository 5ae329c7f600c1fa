/*
 * Runs a dialog whose answer is a text: Finish stores it and ends the modal run, with Accepted for
 * exactly "OK" and Rejected for anything else. Showing the dialog clears the previous answer.
 */
#include "core/ui/responsedialog.h"
#include "platform/ui/fixedborder.h"

#include <QCloseEvent>
#include <QKeyEvent>

QvResponseDialog::QvResponseDialog(QWidget* parent, bool enterRunsOK, bool closeBoxAnswersCancel)
    : QDialog(parent), m_enterRunsOK(enterRunsOK), m_closeBoxAnswersCancel(closeBoxAnswersCancel) {
    vb::SetFixedBorder(this);
}

void QvResponseDialog::Finish(const QString& response) {
    Response = response;
    done(response == QLatin1String("OK") ? QDialog::Accepted : QDialog::Rejected);
}

void QvResponseDialog::showEvent(QShowEvent* event) {
    Response.clear();
    QDialog::showEvent(event);
}

void QvResponseDialog::closeEvent(QCloseEvent* event) {
    if (m_closeBoxAnswersCancel)
        Response = QStringLiteral("Cancel");
    QDialog::closeEvent(event);
}

void QvResponseDialog::keyPressEvent(QKeyEvent* event) {
    if (m_enterRunsOK && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OK();
        return;
    }
    // QDialog's own Escape handling would reject the dialog without setting Response, so the key
    // goes through Cancel instead.
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
