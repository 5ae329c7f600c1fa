#include "schedule/scheduleforms.h"

#include "core/ui/session.h"
#include "platform/format.h"
#include "platform/vbdate.h"
#include "schedule/frmassistantselector.h"
#include "schedule/frmcategory.h"
#include "schedule/frmgetassistantandtime.h"
#include "schedule/frmscheduleforday.h"
#include "schedule/frmselector.h"
#include "schedule/frmtimespan.h"
#include "schedule/frmtrainingtopic.h"
#include "schedule/scheduleroutinesui.h"
#include "shell/shellservices.h"

namespace modSchedule {

QWidget* MainWindowOr(QWidget* fallback) {
    const modMain::SessionServices& s = modMain::Services();
    if (s.mainWindowLoaded && s.mainWindowLoaded() && s.mainWindow)
        return s.mainWindow();
    return fallback;
}

namespace {
modMain::AssistantChoice AsChoice(const AssistantSelection& selection) {
    return {selection.autoSelect, selection.assistant, selection.response};
}
} // namespace

void InstallForms() {
    modShell::RegisterForm("frmGetAssistantAndTime",
                           [](QWidget* parent) -> QWidget* { return new frmGetAssistantAndTime(parent); });
    modShell::RegisterForm("frmCategory", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmCategory(parent);
        dialog->InitForm("New", "New Category", "&Name: ");
        return dialog;
    });
    modShell::RegisterForm("frmTimeSpan", [](QWidget* parent) -> QWidget* { return new frmTimeSpan(parent); });
    modShell::RegisterForm("frmTrainingTopic", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmTrainingTopic(parent);
        dialog->InitForm("New Job Application", "", 0);
        return dialog;
    });
    modShell::RegisterForm("frmAssistantSelector", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmAssistantSelector(parent);
        dialog->InitForMode("Worksheet", "");
        return dialog;
    });

    modShell::RegisterForm("frmSelector", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmSelector(parent);
        dialog->initializeForm("Schedule", "", vb::FormatDate(vb::Now(), "m/d/yy"));
        return dialog;
    });
    modShell::RegisterForm("frmScheduleForDay", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmScheduleForDay(parent);
        dialog->DisplayPreview("");
        return dialog;
    });

    // Select Assistant where its callers reach it: the day instructions and
    // the start of Emulating.
    modProbDomainScheduleRoutines::ScheduleDialogs().selectInstructionsAssistant = [](const QString& date,
                                                                                      QWidget* caller) {
        return AsChoice(SelectAssistant(QStringLiteral("Instructions"), date, MainWindowOr(caller)));
    };
    modMain::Services().selectAssistant = [] {
        return AsChoice(SelectAssistant(QStringLiteral("Checklist"), QString(), MainWindowOr(nullptr)));
    };
}

} // namespace modSchedule
