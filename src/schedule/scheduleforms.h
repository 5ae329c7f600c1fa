#pragma once
// The schedule module's public header: what other module folders use of it.
// Its windows and dialogs register with the shell; the dialogs other modules
// open are reached through the functions here, the routine scheduling
// dialogs through their hooks, and the schedule and routine operations on a
// window's own controls are built once for every window that calls them.
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class QWidget;
class QvCboList3;
class QPushButton;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvLV3;
class QvListBase;
namespace vb {
class Variant;
}
namespace modDataOps {
enum class ListRead;
}
namespace modMain {
struct AssistantChoice;
}
namespace modProbDomainScheduleRoutines {
class MonthScheduleSink;
struct SavedSearch;
}

namespace modSchedule {

// Registers every window and dialog of the folder with the shell's form
// registry, the Schedule Manager as the Master's module window 0, and the
// dialogs other parts reach through their hooks.
void InstallForms();

// The main window when it is loaded, else the given window: the owner of the
// dialogs' help pages and modal showing.
QWidget* MainWindowOr(QWidget* fallback);

// A dialog's "&OK", "&Cancel" and "&Help" command buttons cmd(0) to cmd(2) (each
// pressed by its access key), grey, each at place(i) (twips), their Click
// running ok, cancel and help.
void AddOkCancelHelp(QWidget* dialog, std::map<int, QPushButton*>& cmd, const std::function<QRect(int)>& place,
                     std::function<void()> ok, std::function<void()> cancel, std::function<void()> help);

// ---- Dialogs other modules open ----
// Each is built under the busy pointer, shown modally over the owner, read and
// dropped; the caller refreshes what it shows afterwards.

// The one-field name dialog (a category, a worksheet, an interview sheet, a
// saved time sheet), checked as the mode says; nameTable, when given, is the
// table whose names the typed name may not repeat. Its answer and the name typed.
struct NameAnswer {
    QString response;
    QString name;
};
NameAnswer AskName(QWidget* owner, const QString& mode, const QString& caption, const QString& label,
                   const std::optional<QString>& initial, const QString& nameTable = QString());

// The titled-text item editor (a training topic or special instruction, an
// evaluation factor, a job description section or an application question)
// for the item at position. Its answer and the title typed, untrimmed.
struct TitledItemAnswer {
    QString response;
    QString title;
};
TitledItemAnswer EditTitledItem(QWidget* owner, const QString& mode, const QString& kind, int position,
                                const std::optional<QString>& title = std::nullopt,
                                const std::optional<QString>& text = std::nullopt);

// The Routine Scheduler for the assistant's own day, listing the day's
// routines and departure ("Assistant"), or for a journal entry's routines
// ("Journal Edit"). Its answer and the routine string composed (read only
// after "OK" for the day; always for the journal entry).
struct RoutinesAnswer {
    QString response;
    QString routines;
};
RoutinesAnswer ScheduleOwnDay(QWidget* owner, const QString& assistant, const QString& date);
RoutinesAnswer EditJournalRoutines(QWidget* owner, const QString& assistant, const QString& date,
                                   const QString& routines);

// Select Assistant: InitForMode, shown modally over the owner only when the
// choice was not made automatically, then read and dropped. The owner is
// repainted after the dialog closes.
struct AssistantSelection {
    QString response;
    QString assistant;
    bool autoSelect = false;
    int listCount = 0; // entries the mode listed
};
AssistantSelection SelectAssistant(const QString& mode, const QString& attn, QWidget* owner);

// The Day Schedule pop-up for a date, shown modally over the main window (the
// owner while none is loaded); the owner is repainted afterwards. Nothing is
// shown when the day could not be read, which is said.
void ShowScheduleForDate(QWidget* owner, const QString& assistant, const QString& date);

} // namespace modSchedule

// ---- The routine scheduling dialogs as the Schedule Manager reaches them ----
// The Routine Scheduler, the Day Schedule pop-up, the Select Assistant dialog
// and the Time Span Editor. The module that builds them installs its own
// entries; until then each stand-in answers "Cancel" and shows nothing.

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

// ---- The schedule and routine operations on a window's own controls ----
// The routine and category choices, the Routine Editor for a new or an
// existing routine, the schedule searches of the Schedule Manager and of the
// assistant's schedule window, the month grid, the day's routines for
// planning, and the Day Instructions and Monthly Schedule pages. The
// window-free work is in src/model/schedule.
//
// The dialogs of other modules are reached through ScheduleRoutineDialogs;
// until a module installs its dialog the stand-in answers "Cancel".

namespace modProbDomainScheduleRoutines {

// What the Routine Editor answers: its Response and the routine's name as saved.
struct RoutineEditorAnswer {
    QString response;
    QString name;
};

struct ScheduleRoutineDialogs {
    // frmRoutineEditor, shown modally over the caller: mode "New" (name empty)
    // or "Edit" (the routine's name).
    std::function<RoutineEditorAnswer(const QString& mode, const QString& name, QWidget* caller)> routineEditor;
    // frmAssistantSelector in mode "Instructions", shown modally over the main
    // window, for a date with two or more scheduled assistants.
    std::function<modMain::AssistantChoice(const QString& date, QWidget* caller)> selectInstructionsAssistant;
};
// The dialogs in use; they start as the stand-ins.
ScheduleRoutineDialogs& ScheduleDialogs();
// Puts the stand-ins back (tests).
void ResetScheduleDialogs();

// ---- Routine library choices ----
// `read`, when given, tells how far the read of the items got. A choice list
// filled without it says a failed read ("Unable to read routine lists.") and is
// left empty.
void FillCategoryList(QvCboList3& list, const std::optional<QString>& firstItem = std::nullopt,
                      modDataOps::ListRead* read = nullptr);
// A blank category leaves the list as it is; `read` as for FillCategoryList.
void FillCategoryRoutineList(QvCboList3& list, const QString& category);
void FillCategoryRoutineList(QvListBase& list, const QString& category, modDataOps::ListRead* read = nullptr);
void FillRoutineList(QvCboList3& list, const std::optional<QString>& firstItem = std::nullopt);
void FillRoutineList(QvListBase& list, const std::optional<QString>& firstItem = std::nullopt,
                     modDataOps::ListRead* read = nullptr);

// The Routine Editor for a new routine / an existing one; the routine's name
// as saved, or "" when the editor was cancelled. The caller is refreshed
// afterwards (the main window through its RefreshScreen).
QString NewRoutine(QWidget* caller);
QString EditRoutine(QWidget* caller, const QString& routine);

// ---- Schedule search ----
// The quick search (a fixed range around today, written into the pickers) and
// the advanced search (the pickers' range, an assistant). Both return the
// search state, or "" when a choice or a date was refused; a refused search
// leaves the list, the caption and the pickers as they were.
QString RunScheduleSearch(QWidget* window, QvLV3& results, QvCboList3& routine, QvCboList3& option,
                          QvCboList3& assistant, QvDT3& start, QvDT3& end, QvLabel3& caption);
QString RunAdvancedScheduleSearch(QWidget* window, QvLV3& results, QvCboList3& routine, QvCboList3& option,
                                  QvCboList3& assistant, QvDT3& start, QvDT3& end, QvLabel3& caption);
// Go of a search pane: the advanced or the quick search. The state the search
// returned ("" when it was refused) and, only when it ran, the report
// subtitle, so that a kept heading always describes the rows listed.
struct PaneSearchResult {
    QString state;
    std::optional<QString> subtitle;
};
PaneSearchResult RunPaneSearch(QWidget* window, bool advanced, QvLV3& results, QvCboList3& routine, QvCboList3& option,
                               QvCboList3& assistant, QvDT3& start, QvDT3& end, QvLabel3& caption);
// Chooses a saved search's routine, option and assistant again, the routine
// and the assistant by name where the search kept them; false when one of them
// is no longer listed (it is left on the list's first entry), and the search
// is then not run again: a kept heading would not describe its rows.
bool ChooseSavedSearch(const SavedSearch& saved, QvCboList3& routine, QvCboList3& option, QvCboList3& assistant);
// Moves the pickers' range to fit the newly chosen option.
void AdjustSearchDateRange(QvCboList3& option, QvDT3& start, QvDT3& end);
QString BuildSearchReportSubtitle(QvCboList3& routine, QvCboList3& option, QvCboList3& assistant, QvDT3& start,
                                  QvDT3& end, bool advanced);

// ---- Listings ----
// The visits of the date's month into the grid, showing the busy pointer;
// says so when the schedule could not be read.
void FillMonthSchedule(QWidget* form, MonthScheduleSink& grid, const QString& assistant, const QString& date);
// The assistants scheduled on the date, alphabetically. When the day's plan could
// not be read: says so, adds nothing and gives false.
bool FillScheduledAssistantList(QvListBase& list, const QString& date);
bool FillScheduledAssistantList(QvCboList3& list, const QString& date);
// Adds the day's routines for planning (rows Time, Routine, Assistant, or
// items "9:00 AM:  Bath") in time order and selects the first. The rows form
// gives false, and no row, when the day could not be read.
bool FillDayRoutineList(QvLV3& list, const QString& date, const QString& assistant, bool includeDeparture);
void FillDayRoutineList(QvListBase& list, const QString& date, const QString& assistant, bool includeDeparture);

// ---- Documents ----
// The Instructions command: decides whose page it is (the user's own without
// option_1, else the only scheduled assistant, "All Assistants" when nobody
// is scheduled, or the Select Assistant dialog's choice) and writes it.
void ShowDayInstructions(QWidget* form, const vb::Variant& date);
void ShowDayInstructions(QWidget* form, QvDT3& date);
// The Monthly Schedule page of the window's grid, assistant choice and month.
QString BuildMonthlyScheduleHtml(const QString& code, const QString& assistantText, const QString& date,
                                 const MonthScheduleSink& grid, const QvCboList3& assistant, const QvDT3& month);

} // namespace modProbDomainScheduleRoutines
