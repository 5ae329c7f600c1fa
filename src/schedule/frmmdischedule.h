#pragma once
// frmMDISchedule, the Schedule Manager: the Master's module window 0 with four
// panes, the Routine Calendar (calendarpane.cpp, planning in planning.cpp),
// the Schedule Search (searchpane.cpp), the Monthly Schedules
// (monthlypane.cpp) and the Schedule Documents (documentspane.cpp). The frame,
// menus, keys, status texts and state file are here and in the manager base.
#include "documents/ui/documentspane.h"
#include "shell/managerwindow.h"

#include <QDate>
#include <map>

class QCalendarWidget;
class QvLV3;
class QvCboList3;
class QvDT3;
class QvOpt3;
class QvText3;
class QvList3;
class QvLabel3;
class QListWidget;
class aoSchedule;

namespace modSchedule {

class frmMDISchedule : public modShell::QvManagerWindow,
                       public modShell::IDocumentSearchWindow,
                       public modShell::IFileButtonStateWindow,
                       public modShell::INewAssistantView,
                       public modShell::IScheduleCalendarWindow {
    Q_OBJECT
public:
    explicit frmMDISchedule(QWidget* parent = nullptr);
    ~frmMDISchedule() override;

    // ---- The module-window contract ----
    void RestoreState() override;
    void UpdateFont() override;
    void DoPreviousDocumentSearch() override;
    void UpdateFileButtonState() override;
    void UpdateViewForNewAssistantAdded() override;
    void calSchedule_AfterUpdate() override;
    QStringList StateValues() const override;
    QString StateFileName() const override { return QStringLiteral("QuorvZarvell.tmp"); }

    // ---- Controls, named as the main window finds them ----
    QCalendarWidget* calSchedule = nullptr;
    std::map<int, QvLV3*> qvlv;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvText3*> qvtxt;
    QvList3* qvlst = nullptr;
    aoSchedule* qvSchedule = nullptr;
    QListWidget* lstSort = nullptr;
    QMenu* mnuCalendar = nullptr;
    QMenu* mnuS = nullptr;
    QMenu* mnuMonthlySchedule = nullptr;
    QMenu* mnuDocuments = nullptr;
    modShell::MenuArray mnuCal, mnuSearch, mnuMonthly, mnuDocs;
    QvDocumentsPane* documents = nullptr;

    // ---- Window state ----
    bool Searching = false;
    QString SearchingMonth, SearchAssistant;
    bool AdvancedSearch = false;
    QString SearchState, SearchReportTitle;

    // ---- Routine Calendar ----
    QDate CalendarDate() const;
    // Sets the calendar's date as code does: no after-update.
    void SetCalendarDate(const QDate& date);
    QString GetDayScheduleHTML(const QString& strType, const QString& strAssist, const QString& strdate) const;
    void OpenDayScheduleAsWebPage();
    void SearchForAssistant();
    void GoToToday();
    void PlanForDay();
    void SetTimeSpan();
    // Writes the span's days from a worksheet; false when nothing could be written.
    bool ApplyWorksheetToTimeSpan(const QString& worksheet, const QString& writeMode, const QStringList& data);

    // ---- Schedule Search ----
    void ToggleAdvancedSearch();
    void ClearSearch();
    // Go: false when the search was refused and the rows shown stay.
    bool RunSearch();
    void GoToResultDay();
    QString GetSearchResultsHTML(const QString& code, const QString& assistant, const QString& date) const;
    void OpenSearchResultsAsWebPage();
    void SaveSearchResultsAsWebPage();
    // The result count label's status text.
    QString SearchResultsStatus() const;

    // ---- Monthly Schedules ----
    void MonthChange();
    void MoveMonth(int months);
    QString MonthlyScheduleHtml() const;
    void OpenMonthlyScheduleAsWebPage();
    void SaveMonthlyScheduleAsWebPage();

protected:
    void LayoutPanes(int W, int H) override;
    const QWidget* MouseMoveSpare() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A command button of a pane, routed to the dispatcher; place in twips.
    // A label of a pane with the labels' Click and right-button handling.
    // Writes a page of fixed name into the "Schedule" folder and shows it.
    void ShowSchedulePage(QString page, const QString& fileName);
    // Saves a page under a name the user confirms; the documents pane lists it.
    void SaveSchedulePage(QString page, const QString& proposedName);
    void Load();
    void BuildCalendarPane();
    void BuildSearchPane();
    void BuildMonthlyPane();
    void BuildDocumentsPane();
    void BuildMenus();
    void BuildCommands();
    void SetDayListPlaceholder(const QString& routineText);
};

} // namespace modSchedule
