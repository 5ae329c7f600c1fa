#pragma once
// The schedule and routine operations on a window's own controls, built once
// for every window that calls them: the routine and category choices, the
// Routine Editor for a new or an existing routine, the schedule searches of
// the Schedule Manager and of the assistant's schedule window, the month
// grid, the day's routines for planning, and the Day Instructions and Monthly
// Schedule pages. The window-free work is in src/model/schedule.
//
// The dialogs of other modules are reached through ScheduleRoutineDialogs;
// until a module installs its dialog the stand-in answers "Cancel".
#include "core/dataops.h"
#include "core/ui/session.h"
#include "model/schedule/monthgrid.h"
#include "platform/variant.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QvCboList3;
class QvDT3;
class QvLabel3;
class QvLV3;
class QvListBase;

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
// Moves the pickers' range to fit the newly chosen option.
void AdjustSearchDateRange(QvCboList3& option, QvDT3& start, QvDT3& end);
QString BuildSearchReportSubtitle(QvCboList3& routine, QvCboList3& option, QvCboList3& assistant, QvDT3& start,
                                  QvDT3& end, bool advanced);

// ---- Listings ----
// The visits of the date's month into the grid, showing the busy pointer;
// says so when the schedule could not be read.
void FillMonthSchedule(QWidget* form, MonthScheduleSink& grid, const QString& assistant, const QString& date);
// The assistants scheduled on the date, alphabetically.
void FillScheduledAssistantList(QvListBase& list, const QString& date);
void FillScheduledAssistantList(QvCboList3& list, const QString& date);
// Adds the day's routines for planning (rows Time, Routine, Assistant, or
// items "9:00 AM:  Bath") in time order and selects the first.
void FillDayRoutineList(QvLV3& list, const QString& date, const QString& assistant, bool includeDeparture);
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
