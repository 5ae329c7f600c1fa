#pragma once
// Urgent Contacts And Instructions: the Master's six urgent contacts and
// medical condition on one tab, the special instructions (situation and what
// to do) on the other. Read-only; the main window opens it for assistants.
#include "model/employees/training.h"
#include "shell/shellservices.h"

#include <QDialog>
#include <map>

class QPushButton;
class QTabBar;
class QvLabel3;
class QvList3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmEmergency : public QDialog, public modShell::IShellDialog {
    Q_OBJECT
public:
    explicit frmEmergency(QWidget* parent = nullptr);

    QString Response() const override { return QStringLiteral("OK"); }
    void UpdateFont() {}
    // 0 OK, 1 Help.
    void cmd_Click(int index);
    void qvlst_Click();
    void ts_Click();

    QTabBar* ts = nullptr;
    std::map<int, QWidget*> fra;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvTextMultiline3*> qvtxtm;
    QvList3* qvlst = nullptr;
    std::map<int, QPushButton*> cmd;

private:
    QList<modTraining::InstructionRow> m_rows;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
