// Planning a day and a time span from the Routine Calendar.
#include "schedule/frmmdischedule.h"

#include "controls/qvcmd3.h"
#include "controls/qvlv3.h"
#include "core/appoptions.h"
#include "core/programrun.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/daywriters.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "model/schedule/worksheetschedules.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

#include <QCalendarWidget>

namespace modSchedule {

using namespace modProbDomainScheduleRoutines;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The session's date: the one today of a planning, fixed when the session started.
QDate SessionDate() {
    // The stored session date wins over the clock, so a session that runs past midnight keeps the
    // day it started on. Today's date is used only when the stored text does not parse.
    if (const auto d = vb::ParseDate(modMain::gstrToday))
        return d->toQDate();
    return vb::Today().toQDate();
}

// The day's groups the scheduler starts from, in time order: on the session
// date only those not yet done, with the departures.
// The day's groups left to plan; nothing when the day could not be read.
std::optional<QString> PreloadFor(const QDate& day) {
    // The flag keeps two cases apart: a day with nothing left to plan gives an empty text, a day
    // that could not be read gives nullopt. Callers must not treat the second as the first.
    bool read = true;
    const QList<ScheduleGroup> groups =
        DayRoutinesForPlanning(day.toString(QStringLiteral("M/d/yyyy")), QString(), true, &read);
    if (!read)
        return std::nullopt;
    return WriteScheduleGroups(groups);
}

void RefreshMain() {
    if (auto* main = modShell::frmMDIMain::Instance())
        main->RefreshScreen();
}

void InvalidWorksheetMsg() {
    vb::MsgBox(QStringLiteral("Invalid worksheet selection.") + kCrLf + kCrLf +
                   QStringLiteral("The schedule could not be created using   ") + kCrLf +
                   QStringLiteral("the worksheet.") + kCrLf + kCrLf +
                   QStringLiteral("Select a worksheet and try again.   ") + kCrLf + kCrLf,
               vb::vbExclamation);
}

// A span is written in one transaction: a failure leaves every day as it was.
void SpanFailedMsg() {
    vb::MsgBox(QStringLiteral("The schedule for the time span could not be updated.") + kCrLf + kCrLf +
                   QStringLiteral("No day was changed.   ") + kCrLf + QStringLiteral("Try again.") + kCrLf + kCrLf,
               vb::vbCritical);
}

bool IsOk(const QString& response) { return modUI::SameText(response, QStringLiteral("OK")); }
} // namespace

// Plans the calendar's selected day: reads its open groups, lets the user edit them in the Routine
// Scheduler and writes the result back. The date travels as text in month/day/year order without
// leading zeros, so 5 March 2025 is "3/5/2025", and the same text is used to read the work
// journal. Leaving the scheduler with anything but OK writes nothing.
void frmMDISchedule::PlanForDay() {
    Searching = false;
    const QDate day = CalendarDate();
    auto* main = modShell::frmMDIMain::Instance();
    RoutineSchedulerRequest request;
    request.mode = QStringLiteral("Schedule");
    request.param1 = day.toString(QStringLiteral("M/d/yyyy"));
    const std::optional<QString> preload = PreloadFor(day);
    if (!preload) {
        // Planned from an empty day, the day's stored plan would be lost.
        modValidation::ShowUnableToRead(DayScheduleUnreadText());
        return;
    }
    const RoutineSchedulerAnswer answer = Dialogs().routineScheduler(main, request, *preload);
    RefreshMain();
    qvlv[100]->setListIndex(-1);
    if (!IsOk(answer.response))
        return;
    vb::Hourglass busy;
    QString schedule = answer.schedule;
    // On the session date the groups already done today stay in the day, each once.
    if (day == SessionDate()) {
        try {
            // The preload asked for the groups still to plan, so the scheduler's answer can lack
            // the ones already done. They are added back before the write because it replaces the
            // whole day.
            schedule = AppendMissingGroups(schedule, GetJournalRoutinesForDate(request.param1));
        } catch (...) {
            // Stored without them, the groups done today would be lost from the day.
            modFileIO::LogCaught();
            if (isVisible())
                modValidation::ShowUnableToRead(QStringLiteral("work journal"),
                                                {"The routines done today could not be read   ",
                                                 "from your records. The day was not changed."});
            return;
        }
    }
    QString error;
    // One day goes through the same writer as a span, so the callback can ignore its date. Replace
    // fits because the scheduler started from the day's own groups, and Add would store the kept
    // ones on top of themselves.
    if (!WriteDays({day}, [&schedule](const QDate&) { return schedule; }, DayWrite::Replace, EmptiedDay::Delete,
                   &error)) {
        modFileIO::LogError(QStringLiteral("Plan For Day failed in frmMDISchedule: ") + error);
        if (isVisible())
            vb::MsgBox(QStringLiteral("The schedule could not be saved.") + kCrLf + kCrLf +
                           QStringLiteral("The schedule of the day was not changed.   ") + kCrLf +
                           QStringLiteral("Try again.") + kCrLf + kCrLf,
                       vb::vbCritical);
    }
    // Runs after a failed write as well, so the calendar and the month grid are brought up to date
    // either way.
    calSchedule_AfterUpdate();
    calSchedule->setFocus();
    calSchedule->update();
    MonthChange();
}

// Writes a worksheet's weekday schedules onto the days of a span and returns whether the write
// succeeded. In data, entries 0 and 1 are the start and end dates, and entries 3 and 4 go to
// WalkTimeSpan to settle which days count. The messages appear only while the window is visible,
// but the return value tells of failure in either case.
bool frmMDISchedule::ApplyWorksheetToTimeSpan(const QString& worksheet, const QString& writeMode,
                                              const QStringList& data) {
    QStringList daySchedules;
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    try {
        daySchedules = GetWorksheetDaySchedules(worksheet, &read);
    } catch (...) {
        modFileIO::LogCaught();
        // An exception is turned into an incomplete read, so it ends in the same message as a read
        // that reports failure itself. Left at Complete, the empty list would fail the count of
        // seven and the worksheet would be called invalid.
        read = modDataOps::ListRead::NotStarted;
    }
    if (read != modDataOps::ListRead::Complete) {
        // A worksheet that could not be read writes nothing, and is not called invalid.
        if (isVisible())
            modValidation::ShowUnableToRead(QStringLiteral("worksheet"), {"The worksheet could not be read   ",
                                                                          "from your records. No day was changed."});
        return false;
    }
    // One schedule is needed for each weekday, as the lookup below goes by weekday number.
    if (daySchedules.size() != 7) {
        // A worksheet gone or no longer valid writes nothing.
        if (isVisible())
            InvalidWorksheetMsg();
        return false;
    }
    // A text that is neither "Add" nor "Replace" becomes None rather than falling back to a mode
    // that would change days.
    const DayWrite mode = modUI::SameText(writeMode, QStringLiteral("Add"))       ? DayWrite::Add
                          : modUI::SameText(writeMode, QStringLiteral("Replace")) ? DayWrite::Replace
                                                                                  : DayWrite::None;
    // SetTimeSpan has already turned away dates that do not parse, so the default dates here do
    // not come into play on that path.
    const QList<QDate> days = WalkTimeSpan(vb::ParseDate(data.value(0)).value_or(vb::Date()).toQDate(),
                                           vb::ParseDate(data.value(1)).value_or(vb::Date()).toQDate(),
                                           data.value(3), data.value(4));
    QString error;
    // Qt numbers Monday 1 to Sunday 7, while the list starts with Sunday. The remainder by 7 moves
    // Sunday to 0 and leaves Monday at 1 through Saturday at 6.
    const bool ok = WriteDays(
        days, [&daySchedules](const QDate& d) { return daySchedules.value(d.dayOfWeek() % 7); }, mode,
        EmptiedDay::Delete, &error);
    if (!ok) {
        modFileIO::LogError(QStringLiteral("Plan Time Span failed in frmMDISchedule: ") + error);
        if (isVisible())
            SpanFailedMsg();
    }
    calSchedule_AfterUpdate();
    qvlv[100]->Refresh();
    return ok;
}

// Runs the Time Span Editor and then either applies the chosen worksheet or opens the Routine
// Scheduler for one schedule that goes on every chosen day. "Back" in the scheduler returns to the
// editor with the earlier answers; other outcomes leave the loop.
void frmMDISchedule::SetTimeSpan() {
    // A Routine Scheduler kept after "Back" belongs to this planning alone:
    // every way out of it, an error included, lets it go.
    static int plannings = 0;
    // Each call gets its own number, which goes out with the scheduler request and comes back in
    // endPlanning, so that ending one planning names exactly that one.
    const int planning = ++plannings;
    struct EndOfPlanning {
        int planning;
        ~EndOfPlanning() {
            // endPlanning may be unset, and calling it then would throw out of a destructor and
            // end the program.
            if (Dialogs().endPlanning)
                Dialogs().endPlanning(planning);
        }
    } endOfPlanning{planning};
    auto* main = modShell::frmMDIMain::Instance();
    std::optional<QStringList> data;
    QString lastAnswer;
    RoutineSchedulerAnswer scheduler;
    QString worksheet, writeMode;
    bool written = false;
    do {
        // The option decides about recall only on the first pass. After "Back" data is filled, so
        // the editor is given those answers and recall is true whatever the option says.
        const bool recall = modUI::SameText(vb::TextOf(modMain::gAppOptions.GetProperty(QStringLiteral("RecallDialogState"))),
                                            QStringLiteral("True"));
        const TimeSpanAnswer span = Dialogs().timeSpanEditor(main, data, data ? true : recall);
        RefreshMain();
        if (modUI::SameText(span.response, QStringLiteral("Cancel")))
            return;
        data = span.data;
        if (span.fromWorksheet) {
            // A worksheet was asked for but none came back, which ends the planning. Going on
            // would leave the name blank and open the scheduler instead.
            if (!span.worksheet) {
                if (isVisible())
                    InvalidWorksheetMsg();
                return;
            }
            worksheet = *span.worksheet;
            writeMode = span.replace ? QStringLiteral("Replace") : QStringLiteral("Add");
        }
        // Both dates are checked before the paths part, so the worksheet write and the scheduler's
        // write can rely on them.
        const auto start = vb::ParseDate(data->value(0)), end = vb::ParseDate(data->value(1));
        if (!start || !end) {
            modFileIO::LogError(QStringLiteral("Invalid date in SetTimeSpan in frmMDISchedule."));
            if (isVisible())
                vb::MsgBox(QStringLiteral("Error, invalid data.") + kCrLf + kCrLf +
                               QStringLiteral("The requested operation could not be performed.   ") + kCrLf +
                               QStringLiteral("Time span date data is invalid.") + kCrLf + kCrLf +
                               QStringLiteral("Try again.") + kCrLf + kCrLf,
                           vb::vbCritical);
            qvlv[100]->Refresh();
            return;
        }
        // The name is filled only when the editor chose a worksheet, and this branch always leaves
        // the loop, so no name is carried into a later pass.
        if (!modValidation::IsBlank(worksheet)) {
            written = ApplyWorksheetToTimeSpan(worksheet, writeMode, *data);
            lastAnswer = QStringLiteral("OK");
            break;
        }
        RoutineSchedulerRequest request;
        request.mode = QStringLiteral("Time Span");
        request.param1 = data->value(0);
        request.param2 = data->value(1);
        // Entry 5 of the editor's answer is used only here; the walk over the days takes entries 3
        // and 4.
        request.param3 = data->value(5);
        request.planning = planning;
        scheduler = Dialogs().routineScheduler(main, request, QString());
        RefreshMain();
        qvlv[100]->setListIndex(-1);
        lastAnswer = scheduler.response;
        // Nothing has been written at this point, so going back costs the user nothing in the
        // stored days.
        if (modUI::SameText(lastAnswer, QStringLiteral("Back")))
            continue;
        if (!IsOk(lastAnswer))
            return;
        vb::Hourglass busy;
        // Options 0, 1 and 2 mean add, replace and remove; another number gives None, so an
        // unexpected answer does not pass for one of them.
        const DayWrite mode = scheduler.timeSpanOption == 0   ? DayWrite::Add
                              : scheduler.timeSpanOption == 1 ? DayWrite::Replace
                              : scheduler.timeSpanOption == 2 ? DayWrite::Remove
                                                              : DayWrite::None;
        const QList<QDate> days = WalkTimeSpan(start->toQDate(), end->toQDate(), data->value(3), data->value(4));
        QString error;
        const QString schedule = scheduler.schedule;
        // The same schedule goes to each day of the walk, unlike the worksheet path, where it
        // depends on the weekday.
        written = WriteDays(days, [&schedule](const QDate&) { return schedule; }, mode, EmptiedDay::Delete, &error);
        if (!written) {
            modFileIO::LogError(QStringLiteral("Plan Time Span failed in frmMDISchedule: ") + error);
            if (isVisible())
                SpanFailedMsg();
        }
        calSchedule_AfterUpdate();
        qvlv[100]->Refresh();
        MonthChange();
        break;
    } while (true);
    RefreshMain();
    // The success message waits until the screen is refreshed. After a failed write it is left
    // out, as the failure was logged and, with the window visible, reported where it happened.
    if (written)
        vb::MsgBox(QStringLiteral("The schedule for the time span is   ") + kCrLf + QStringLiteral("updated.   ") + kCrLf +
                       kCrLf,
                   vb::vbInformation);
}

} // namespace modSchedule
