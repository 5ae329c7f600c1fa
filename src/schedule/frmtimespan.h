#pragma once
// Time Span Editor: a span of days to plan at once, which weekdays of it count,
// every or every other one, and optionally a worksheet to build the schedule
// from. It hands its choice back as a time-span value and remembers its inputs
// in its state file.
#include "model/schedule/timespan.h"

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
class QvList3;
class QvOpt3;
class clsLocIndepHotKeys;

class frmTimeSpan : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmTimeSpan(QWidget* parent = nullptr);

    void InitForm(const QString& StartDate, const QString& EndDate, const QString& allorsome,
                  const QString& everyorother, const QString& daysbardelim);
    void qvcbol_Click(int Index);
    // The six texts of the time-span value as the controls stand.
    QStringList GetData() const;
    modProbDomainScheduleRoutines::TimeSpanValue Value() const;
    void SetData(const QStringList& data);
    bool RestoreState();

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> dt;
    std::map<int, QvOpt3*> opt;
    std::map<int, QvList3*> lst;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QPushButton*> cmd;
    std::map<int, QGroupBox*> fra;
    QvChk3* qvchk = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OptClick(int index);
    void Choose(int index); // selects an option and clears its pair
    void EnableWeekdayGroup(bool enabled);
    void UpdateDayButtons();
    void MoveDays(int index);
    // The check box: the worksheet choices follow it; turned on, a worksheet
    // list that could not be read is read again.
    void WorksheetClick();
    // Fills the worksheet list from a whole read only. A read that fails
    // leaves the list as it stood and says "Unable to read worksheets."
    // when `say`; false then.
    bool ReadWorksheets(bool say);
    // The worksheet the state file named, chosen where the list has it.
    void ChooseSavedWorksheet();
    void OK() override;
    // Cancel keeps the inputs as they stand for the next time.
    void Cancel() override;
    void SaveDialogState() const;
    vb::Date DateOf(int index) const;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    bool m_worksheetsRead = false;
    QString m_savedWorksheet = QStringLiteral("-1"); // the state file's worksheet, kept while the list is unread
};
