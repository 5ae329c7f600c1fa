#pragma once
// The login window: the Master or an active assistant gives a user name and a
// passcode; a match starts the session. Cancel restarts the program; closing
// the window ends it.
#include <QDialog>
#include <map>

class QGroupBox;
class QvCbo3;
class QvCmd3;
class QvLabel3;
class QvText3;
class clsLocIndepHotKeys;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;
    // Runs the load steps; false when the program ended during them.
    bool Load();
    Q_INVOKABLE void UpdateFont() {}
    clsLocIndepHotKeys* LocIndepHK = nullptr;

    std::map<int, QvLabel3*> lbl;
    QvCbo3* cbo = nullptr;
    QvText3* txt = nullptr;
    std::map<int, QvCmd3*> cmd; // 0 OK, 1 Cancel, 2 Help
    QGroupBox* fra = nullptr;

    void cmd_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OK();
    void Cancel();
    void Fatal(int number, const QString& description, const QString& where);
    bool m_programUnload = false;
};

namespace modMain {
// Loads and shows the login window, without waiting for it.
void ShowLoginWindow();
// The login window while it is loaded (tests), nullptr otherwise.
frmLogin* LoginWindow();
} // namespace modMain
