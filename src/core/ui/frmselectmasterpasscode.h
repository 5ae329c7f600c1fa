#pragma once
// The Master passcode dialog of the first run: the Master's user name in
// txt(0), the passcode in txt(1). OK sets Response to "OK" once both hold 4 to
// 14 letters or digits (surrounding blanks aside); Cancel, confirmed, sets
// "Cancel". The close box asks like Cancel, so the dialog never ends without
// either a usable login or the user's choice to quit.
#include <QDialog>
#include <QString>
#include <map>

class QLineEdit;
class QvCmd3;
class QvLabel3;
class clsLocIndepHotKeys;

class frmSelectMasterPasscode : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectMasterPasscode(QWidget* parent = nullptr);
    std::map<int, QLineEdit*> txt;
    std::map<int, QvCmd3*> cmd; // 0 OK, 1 Cancel
    std::map<int, QvLabel3*> lbl;
    QString Response;
    void UpdateFont() {}
    void OnOK();
    void OnCancel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
