#pragma once
// The routine scheduling dialogs as the Schedule Manager reaches them: the
// Routine Scheduler, the Day Schedule pop-up, the Select Assistant dialog and
// the Time Span Editor. The module that builds them installs its own entries;
// until then each stand-in answers "Cancel" and shows nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace modSchedule {

// frmSelector: initializeForm(mode, assistant, param1..3), shown modally over the owner.
struct RoutineSchedulerRequest {
    QString mode;        // "Schedule" or "Time Span"
    QString assistant;   // "" for all
    QString param1;      // the date (Schedule) or the start date (Time Span)
    QString param2;      // the end date (Time Span)
    QString param3;      // the span's display text (Time Span)
    // The Time Span planning this pass belongs to (SetTimeSpan); 0 for every
    // other caller, which always gets a fresh Scheduler with its own rows.
    int planning = 0;
};
struct RoutineSchedulerAnswer {
    QString response;    // "OK", "Cancel" or "Back"
    QString schedule;    // GetRoutineStringFromSelector
    int timeSpanOption = -1;  // Time Span: 0 Add, 1 Replace, 2 Delete, -1 none
};

// frmTimeSpan after it has closed.
struct TimeSpanAnswer {
    QString response;    // "OK" or "Cancel"
    QStringList data;    // GetData: start, end, "All"/"some", "every"/"other", days, display text
    bool fromWorksheet = false;  // qvchk ticked
    std::optional<QString> worksheet;  // qvcbol(0)'s selection; none when nothing is selected
    bool replace = false;        // opt(4) "&Replace Current Schedule"
};

// frmAssistantSelector.
struct AssistantChoice {
    QString response;    // "OK" or "Cancel"
    QString assistant;
    bool autoSelected = false;  // AutoSelect: answered without being shown
};

struct SchedulingDialogs {
    // The Routine Scheduler, preloaded with the caller's groups. A Scheduler
    // answered "Back" within a planning is kept for that planning's next pass,
    // which shows the schedule composed before; any other request gets a fresh one.
    std::function<RoutineSchedulerAnswer(QWidget* owner, const RoutineSchedulerRequest& request,
                                         const QString& preloadSchedule)>
        routineScheduler;
    // The planning has ended, however it ended: the Scheduler kept for it goes.
    std::function<void(int planning)> endPlanning;
    // The Time Span Editor: previous is the data of the last pass (after "Back"),
    // none on the first pass; restoreSaved asks it to start from its saved inputs.
    std::function<TimeSpanAnswer(QWidget* owner, const std::optional<QStringList>& previous, bool restoreSaved)>
        timeSpanEditor;
    // The Day Schedule pop-up (frmScheduleForDay.DisplayScheduleForDate).
    std::function<void(QWidget* owner, const QString& assistant, const QDate& date)> dayScheduleForDate;
    // The Select Assistant dialog in a mode ("Search", "Instructions") for a date.
    std::function<AssistantChoice(QWidget* owner, const QString& mode, const QDate& date)> selectAssistant;
};

// The dialogs in use; they start as the stand-ins.
SchedulingDialogs& Dialogs();
// Puts the stand-ins back (tests).
void ResetDialogs();

} // namespace modSchedule
