#pragma once
// The Master passcode dialog of the first run: the Master's user name in
// txt(0), the passcode in txt(1). OK sets Response to "OK" once both hold 4 to
// 14 letters or digits (surrounding blanks aside, which the caller drops);
// Cancel, confirmed, sets "Cancel". The close box asks like Cancel, so the
// dialog never ends without either a usable login or the user's choice to quit.
#include <QDialog>
#include <QString>
#include <map>

class QGroupBox;
class QvCmd3;
class QvLabel3;
class QvText3;
class clsLocIndepHotKeys;

class frmSelectMasterPasscode : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectMasterPasscode(QWidget* parent = nullptr);
    ~frmSelectMasterPasscode() override;

    std::map<int, QvText3*> txt; // 0 user name, 1 passcode
    std::map<int, QvLabel3*> lbl;
    std::map<int, QvCmd3*> cmd; // 0 OK, 1 Cancel
    QGroupBox* fra = nullptr;
    QString Response;
    clsLocIndepHotKeys* LocIndepHK = nullptr;
    Q_INVOKABLE void UpdateFont() {}

    void cmd_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OK();
    void Cancel();
};
