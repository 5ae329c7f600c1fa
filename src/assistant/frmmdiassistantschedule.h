#pragma once
// The assistant's own Schedule Manager: module window 1 of an assistant. Three
// panes, one shown at a time: the month grid of the user (or, when the Master
// allows it, of any or all assistants), the routine calendar with the day's
// routines, and the routine search. Reads the schedule only.
#include "platform/variant.h"
#include "shell/assistantwindow.h"

class QCalendarWidget;
class QvCboList3;
class QvDT3;
class QvLabel3;
class QvLV3;
class aoSchedule;

class frmMDIAssistantSchedule : public modShell::QvAssistantWindow {
    Q_OBJECT
public:
    explicit frmMDIAssistantSchedule(QWidget* parent = nullptr);

    void RestoreState() override;
    QString StatusTextOf(QWidget* control) const override;
    // The command dispatcher: 0-2 panes, 3 help, 4 options, 100-102 calendar,
    // 200/201/203/204 month, 300/302/303 search; other indexes do nothing.
    void qvcmd_click(int index) override;
    void mnuSchedule_Click(int index);
    int VisiblePane() const { return ShownPane(); } // 0, 1, 2; 3 when none
    void calSchedule_AfterUpdate();
    void ShowMonth();
    void OpenMonthlyScheduleAsWebPage();
    void OpenResultInCalendar();
    QDate CalendarDate() const;
    void SetCalendarDate(const QDate& date); // runs the after-update handler, as a user's pick does

    bool AdvancedSearch = false;
    QString LastAdvancedSearch;
    QString SearchReportSubtitle;

    std::map<int, QWidget*> pane;   // fra(0) monthly, fra(1) calendar, fra(2) search (the frame's panes)
    QWidget* fraAdvanced = nullptr; // fra(300)
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvLV3*> qvlv;
    QCalendarWidget* calSchedule = nullptr;
    aoSchedule* qvSchedule = nullptr;
    modShell::MenuArray mnuSchedule, mnuMonthlyPopup, mnuCalendarPopup, mnuHistoryPopup;
    QMenu* mnuScheduleMenu = nullptr; // "&Scheduling", also popped up by the title button
    // The pop-up menus of the monthly, calendar and search panes.
    QMenu* mnuMonthlyPopupMenu = nullptr;
    QMenu* mnuCalendarPopupMenu = nullptr;
    QMenu* mnuHistoryPopupMenu = nullptr;
    void ShowWhatsThisOfControl() override;

protected:
    QStringList OwnStateValues() const override;
    void ApplyOwnState(const QStringList& fields) override;
    void LayoutContent(int w, int h) override;

private:
    QvCmd3* AddButton(QWidget* parent, int index, const QString& caption, const QString& tip, const QRect& twips);
    QvLabel3* AddLabel(QWidget* parent, int index, const QString& caption, int left, int top);
    void GoToToday();
    void ShowArrivalDepartureTimes();
    void StepMonth(int months);
    // Puts a date into the month box and shows that month once.
    void SetMonth(const vb::Variant& day);
    bool m_settingMonth = false;
    // False when the search was refused and the rows shown stay.
    bool Go();
    void ClearSearch();
    void ToggleAdvanced();
    void SetDayPlaceholder(const QString& text);
};
