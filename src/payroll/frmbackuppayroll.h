#pragma once
// Payroll Backup: writes the posted checks of a chosen period as one page of
// the backup file (replacing the previous backups or after them), opens that
// file in the browser and copies it elsewhere. Remembers its period, dates,
// append choice and last focused control in its state file.
#include "platform/ui/scopedconnection.h"
#include "platform/vbdate.h"
#include "shell/shellservices.h"

#include <QDialog>
#include <QString>
#include <map>

class QGroupBox;
class QPushButton;
class QvCboList3;
class QvChk3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class clsLocIndepHotKeys;

class frmBackupPayroll : public QDialog, public modShell::IShellDialog {
    Q_OBJECT
public:
    explicit frmBackupPayroll(QWidget* parent = nullptr);
    // After the main window restyled it: the size it opens with at the new font.
    Q_INVOKABLE void UpdateFont();
    ~frmBackupPayroll() override;

    // Applies the state file; called by the dialog's own loading.
    void RestoreState() override;
    QString Response() const override { return m_response; }

    // Checks the period and asks; true when the backup is to run.
    bool ConfirmBackup();
    // Builds the page for the period and stores it; reports a failure. True when stored.
    bool WriteBackupPage(vb::Date start, vb::Date end);
    // True when the backup file exists; tells the Master otherwise.
    bool BackupExists();
    void OpenBackup();
    void SaveBackupCopyAs();
    // Ends the rollover look of every other program control.
    void FraUpdate(QWidget* control);

    // Run Backup (0), Open (1), Copy As (2).
    void qvcmd_Click(int index);
    // Done (0), Help (1).
    void cmd_Click(int index);
    // The tab position the dialog remembers (0: none).
    int RememberedFocusPosition() const { return m_focusPosition; }

    std::map<int, QGroupBox*> fra;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QPushButton*> cmd;
    QvCboList3* qvcbol = nullptr;
    QvChk3* qvchk = nullptr;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void PeriodClick();
    void DateChange(int index);
    void ApplyRememberedFocus();
    void WriteState();

    QString m_response;
    int m_focusPosition = 0;
    bool m_settingDates = false;
    bool m_stateWritten = false;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    // Ends before the widgets are torn down (declared last: destroyed first).
    vb::ScopedConnection m_focusWatch;
};
