#include "schedule/scheduleforms.h"

#include "schedule/frmcategory.h"
#include "schedule/frmgetassistantandtime.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmtimespan.h"
#include "schedule/frmtrainingtopic.h"
#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "core/globals.h"
#include "platform/format.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/schedulehooks.h"
#include "shell/shellservices.h"

namespace modSchedule {

namespace {
// The Time Span Editor as the Schedule Manager's planning asks it: the first
// pass starts from its saved inputs when asked and it has them, else from
// tomorrow to a month after the session date, every day of every week; a pass
// after "Back" shows the inputs of the pass before.
TimeSpanAnswer AskTimeSpan(QWidget* owner, const std::optional<QStringList>& previous, bool restoreSaved) {
    frmTimeSpan dialog(owner);
    if (previous) {
        dialog.RestoreState();
        dialog.SetData(*previous);
    } else if (!(restoreSaved && dialog.RestoreState())) {
        const vb::Date today = vb::ParseDate(modMain::gstrToday).value_or(vb::Today());
        dialog.InitForm(vb::Format(vb::Variant(today + 1), QStringLiteral("m/d/yy")),
                        vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), 1, today)), QStringLiteral("m/d/yy")),
                        QStringLiteral("All"), QStringLiteral("every"),
                        QStringLiteral("Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|"));
        dialog.qvcbol_Click(1);
    }
    vb::ShowModal(&dialog, owner);
    TimeSpanAnswer answer;
    answer.response = dialog.Response.isEmpty() ? QStringLiteral("Cancel") : dialog.Response;
    answer.data = dialog.GetData();
    answer.fromWorksheet = dialog.qvchk && dialog.qvchk->Value();
    if (QvCboList3* list = dialog.qvcbol.count(0) ? dialog.qvcbol.at(0) : nullptr; list && list->ListIndex() >= 0)
        answer.worksheet = list->List(list->ListIndex());
    answer.replace = dialog.opt.count(4) && dialog.opt.at(4)->Value();
    return answer;
}
} // namespace

void InstallForms() {
    Dialogs().timeSpanEditor = &AskTimeSpan;
    modShell::RegisterForm("frmGetAssistantAndTime",
                           [](QWidget* parent) -> QWidget* { return new frmGetAssistantAndTime(parent); });
    modShell::RegisterForm("frmCategory", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmCategory(parent);
        dialog->InitForm("New", "New Category", "&Name: ");
        return dialog;
    });
    modShell::RegisterForm("frmTimeSpan", [](QWidget* parent) -> QWidget* { return new frmTimeSpan(parent); });
    // The Schedule Manager, also the Master's module window 0.
    modShell::RegisterForm("frmMDISchedule", [](QWidget* parent) -> QWidget* { return new frmMDISchedule(parent); });
    auto& services = modShell::Services();
    services.CreateModuleWindow = [previous = services.CreateModuleWindow](bool master, int index,
                                                                          QWidget* parent) -> modShell::QvModuleWindow* {
        if (master && index == 0)
            return new frmMDISchedule(parent);
        return previous ? previous(master, index, parent) : nullptr;
    };
    modShell::RegisterForm("frmTrainingTopic", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmTrainingTopic(parent);
        dialog->InitForm("New Job Application", "", 0);
        return dialog;
    });
}

} // namespace modSchedule
