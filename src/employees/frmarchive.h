#pragma once
// Delete Records: deletes for good the schedule, work journal and payment rows of a
// span of days that ended more than a year ago.
#include "shell/shellservices.h"

#include <QDialog>
#include <map>

class QPushButton;
class QvDT3;
class QvLabel3;
class clsLocIndepHotKeys;

class frmArchive : public QDialog, public modShell::IShellDialog {
    Q_OBJECT
public:
    explicit frmArchive(QWidget* parent = nullptr);

    // "OK" after a completed delete, "Cancel" after Cancel, "" while open.
    QString Response() const override { return m_response; }
    // True when the span is valid and the user confirmed the delete.
    bool ValidateDeleteSpan();
    // 0 OK, 1 Cancel, 2 Help.
    void cmd_Click(int index);
    // After the main window restyled it: the size it opens with at the new font.
    Q_INVOKABLE void UpdateFont();

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QPushButton*> cmd;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PickerChanged(int index);
    QString m_response;
    bool m_settingPicker = false;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
