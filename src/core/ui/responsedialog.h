#pragma once
// The answer protocol of the small modal dialogs: Response is emptied each
// time the dialog is shown, a button sets it and hides the dialog (accepted
// only for "OK"), and the close box leaves the dialog's close-box answer. The
// caller reads Response after the modal showing returns, then drops the dialog.
#include <QDialog>
#include <QString>

class QvResponseDialog : public QDialog {
    Q_OBJECT
public:
    explicit QvResponseDialog(QWidget* parent = nullptr) : QDialog(parent) {}

    QString Response;

protected:
    void Finish(const QString& response);
    // "Cancel" unless the dialog sets another (empty: no answer).
    void setCloseBoxResponse(const QString& response) { m_closeBoxResponse = response; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_closeBoxResponse = QStringLiteral("Cancel");
};
