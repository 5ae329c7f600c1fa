#include "routines/routinesforms.h"

#include "routines/frmgetroutine.h"
#include "shell/shellservices.h"

namespace modRoutines {

void InstallForms() {
    modShell::RegisterForm("frmGetRoutine", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmGetRoutine(parent);
        dialog->InitForm("Worksheet");
        return dialog;
    });
}

} // namespace modRoutines
