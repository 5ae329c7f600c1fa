#include "core/ui/responsedialog.h"

#include <QCloseEvent>
#include <QShowEvent>

void QvResponseDialog::Finish(const QString& response) {
    Response = response;
    done(response == QLatin1String("OK") ? QDialog::Accepted : QDialog::Rejected);
}

void QvResponseDialog::showEvent(QShowEvent* event) {
    Response.clear();
    QDialog::showEvent(event);
}

void QvResponseDialog::closeEvent(QCloseEvent* event) {
    Response = m_closeBoxResponse;
    QDialog::closeEvent(event);
}
