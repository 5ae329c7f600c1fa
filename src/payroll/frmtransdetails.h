#pragma once
// The Transaction Viewer: one posted pay check of the Payment Journal as its
// stub, with the employer's liabilities of that payment and their total. It
// changes nothing.
#include <QDialog>
#include <QString>
#include <map>

class QGroupBox;
class QPushButton;
class QvLV3;
class QvLabel3;
class aoPayCheck;
class clsLocIndepHotKeys;

class frmTransDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmTransDetails(QWidget* parent = nullptr);
    ~frmTransDetails() override;

    // Fills the viewer for the Payment Journal row of that id; false when there
    // is none, or when it could not be read (said here; then ReadFailed()).
    bool InitForm(long rcsID);
    bool ReadFailed() const { return m_unread; }

    QString Response;  // "OK" after Done
    QGroupBox* fra = nullptr;
    aoPayCheck* qvPayCheck = nullptr;
    QvLV3* qvlv = nullptr;
    QvLabel3* qvlbl = nullptr;
    std::map<int, QPushButton*> cmd;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void FitToRows();
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    bool m_fitted = false;
    bool m_unread = false;
};
