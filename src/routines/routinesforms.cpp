#include "routines/routinesforms.h"

#include "routines/frmgetroutine.h"
#include "routines/frmroutinejournalentrydetails.h"
#include "routines/frmroutinejournalentryedit.h"
#include "shell/shellservices.h"

namespace modRoutines {

void InstallForms() {
    modShell::RegisterForm("frmGetRoutine", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmGetRoutine(parent);
        dialog->InitForm("Worksheet");
        return dialog;
    });
    modShell::RegisterForm("frmRoutineJournalEntryDetails",
                           [](QWidget* parent) -> QWidget* { return new frmRoutineJournalEntryDetails(parent); });
    modShell::RegisterForm("frmRoutineJournalEntryEdit",
                           [](QWidget* parent) -> QWidget* { return new frmRoutineJournalEntryEdit(parent); });
}

} // namespace modRoutines
