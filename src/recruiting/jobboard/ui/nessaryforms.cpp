/*
 * Gives the shell a function that creates the dialog and sets its mode at once, so the lists are
 * filled before it is shown.
 */
#include "recruiting/recruitforms.h"

#include "recruiting/jobboard/nessary.h"
#include "recruiting/jobboard/ui/frmnessaryimport.h"
#include "shell/shellservices.h"

namespace modNessaryForms {

void InstallForms() {
    modShell::RegisterForm("frmNessaryImport", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmNessaryImport(parent);
        dialog->InitForm(modNessary::kSearchResultsMode);
        return dialog;
    });
}

} // namespace modNessaryForms
