#pragma once
// Select Assistant & Time: the assistant and clock time of a routine the
// Routine Scheduler adds or edits. The time comes from the 96 quarter hours of
// a day or, with "Exact time" ticked, from a time picker.
#include "core/ui/responsedialog.h"

#include <QString>
#include <map>

class QPushButton;
class QGroupBox;
class QvCboList3;
class QvChk3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class clsLocIndepHotKeys;

class frmGetAssistantAndTime : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmGetAssistantAndTime(QWidget* parent = nullptr);

    QString GetAssistant() const;
    void SetAssistant(const QString& strAssist, bool Editable);
    QString GetTime() const;
    void LoadTimes();
    // The 96 quarter hours of a day, "12:00 AM" to "11:45 PM".
    static QStringList QuarterHours();

    std::map<int, QvCboList3*> cbo;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QPushButton*> cmd;
    QvChk3* chk = nullptr;
    QvDT3* dt = nullptr;
    QGroupBox* fra = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExactTimeClick();
    void OK() override;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
