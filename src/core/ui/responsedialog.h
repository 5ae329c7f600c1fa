#pragma once
// A modal dialog that answers its caller through Response: "OK" or "Cancel",
// empty while it is shown. Enter runs OK (unless the dialog takes Enter itself)
// and Escape runs Cancel; the close box answers "Cancel" or leaves Response
// empty, as the dialog says.
#include <QDialog>
#include <QString>

class QvResponseDialog : public QDialog {
    Q_OBJECT
public:
    QString Response;

protected:
    QvResponseDialog(QWidget* parent, bool enterRunsOK, bool closeBoxAnswersCancel);
    virtual void OK() = 0;
    virtual void Cancel() { Finish(QStringLiteral("Cancel")); }
    // Sets Response and closes the modal run.
    void Finish(const QString& response);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_enterRunsOK;
    bool m_closeBoxAnswersCancel;
};
