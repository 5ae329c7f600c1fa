#pragma once
// The Master passcode dialog of the first run: the Master's user name in
// txt(0), the passcode in txt(1). OK sets Response to "OK" once both are
// filled; Cancel, confirmed, sets "Cancel". Closed by its close box it leaves
// Response empty.
#include <QDialog>
#include <QString>
#include <map>

class QLineEdit;
class QPushButton;

class frmSelectMasterPasscode : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectMasterPasscode(QWidget* parent = nullptr);
    std::map<int, QLineEdit*> txt;
    std::map<int, QPushButton*> cmd; // 0 OK, 1 Cancel
    QString Response;

private:
    void OnOK();
    void OnCancel();
};
