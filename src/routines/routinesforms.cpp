#include "routines/routinesforms.h"

#include "routines/frmgetroutine.h"
#include "routines/frmmdiroutinemanager.h"
#include "routines/frmroutineeditor.h"
#include "routines/frmroutinejournalentrydetails.h"
#include "routines/frmroutinejournalentryedit.h"
#include "routines/routinetabsinstall.h"
#include "schedule/scheduleforms.h"
#include "shell/shellservices.h"

namespace modRoutines {

void InstallForms() {
    modShell::RegisterForm("frmGetRoutine", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmGetRoutine(parent);
        // The dialog is set up before it is handed over; on this route its mode is fixed to
        // Worksheet.
        dialog->InitForm("Worksheet");
        return dialog;
    });
    modShell::RegisterForm("frmRoutineJournalEntryDetails",
                           [](QWidget* parent) -> QWidget* { return new frmRoutineJournalEntryDetails(parent); });
    modShell::RegisterForm("frmRoutineJournalEntryEdit",
                           [](QWidget* parent) -> QWidget* { return new frmRoutineJournalEntryEdit(parent); });
    // The worksheet and journal tabs of the Routine Manager.
    InstallRoutineTabs();
    modShell::RegisterForm("frmRoutineEditor", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmRoutineEditor(parent);
        dialog->InitForm("New");
        return dialog;
    });
    // The one place a routine is created or edited, for every window that opens one.
    modProbDomainScheduleRoutines::ScheduleDialogs().routineEditor = [](const QString& mode, const QString& name,
                                                                        QWidget* caller) {
        const RoutineEditorResult r = RunRoutineEditor(mode, name, caller);
        return modProbDomainScheduleRoutines::RoutineEditorAnswer{r.response, r.name};
    };
    // The Routine Manager, also the Master's module window 1.
    modShell::RegisterForm("frmMDIRoutineManager",
                           [](QWidget* parent) -> QWidget* { return new frmMDIRoutineManager(parent); });
    auto& services = modShell::Services();
    // The old maker is captured before the assignment replaces it, so requests for other windows
    // pass down the chain; with no old maker they get null.
    services.CreateModuleWindow =
        [previous = services.CreateModuleWindow](bool master, int index, QWidget* parent) -> modShell::QvModuleWindow* {
        if (master && index == 1)
            return new frmMDIRoutineManager(parent);
        return previous ? previous(master, index, parent) : nullptr;
    };
}

} // namespace modRoutines
