#include "schedule/scheduleforms.h"

namespace modSchedule {

namespace {
SchedulingDialogs StandIns() {
    SchedulingDialogs d;
    d.routineScheduler = [](QWidget*, const RoutineSchedulerRequest&, const QString&) {
        return RoutineSchedulerAnswer{QStringLiteral("Cancel"), QString(), -1};
    };
    // An empty function body is still callable, whereas an unset std::function would throw when
    // called.
    d.endPlanning = [](int) {};
    d.timeSpanEditor = [](QWidget*, const std::optional<QStringList>&, bool) {
        TimeSpanAnswer a;
        a.response = QStringLiteral("Cancel");
        return a;
    };
    d.dayScheduleForDate = [](QWidget*, const QString&, const QDate&) {};
    d.selectAssistant = [](QWidget*, const QString&, const QDate&) {
        return AssistantChoice{QStringLiteral("Cancel"), QString(), false};
    };
    return d;
}
} // namespace

SchedulingDialogs& Dialogs() {
    // Built on the first call, so the table is ready even for callers that run during static
    // initialisation.
    static SchedulingDialogs dialogs = StandIns();
    return dialogs;
}

void ResetDialogs() { Dialogs() = StandIns(); }

} // namespace modSchedule
