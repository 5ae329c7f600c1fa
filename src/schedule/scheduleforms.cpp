#include "schedule/scheduleforms.h"

#include "schedule/frmcategory.h"
#include "schedule/frmgetassistantandtime.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmtimespan.h"
#include "schedule/frmtrainingtopic.h"
#include "shell/shellservices.h"

namespace modSchedule {

void InstallForms() {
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
