/*
 * Gives the shell factories that build the Recruitment Manager and the interview dialog on
 * request, by form name or as a module window.
 */
#include "recruiting/recruitforms.h"

#include "recruiting/window/frminterview.h"
#include "recruiting/window/frmmdirecruit.h"
#include "shell/placeholdermodule.h"
#include "shell/shellservices.h"

namespace modRecruiting {

void InstallForms() {
    modShell::RegisterForm("frmMDIRecruit", [](QWidget* parent) -> QWidget* { return new frmMDIRecruit(parent); });
    modShell::RegisterForm("frmInterview", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmInterview(parent);
        // The dialog leaves the factory already filled with a placeholder name, so it is never
        // handed over blank.
        dialog->SetInterview(QString(), QStringLiteral("Interviewee Name"));
        return dialog;
    });
    modShell::RegisterModuleWindow(true, 4, [](QWidget* parent) -> modShell::QvModuleWindow* {
        return new frmMDIRecruit(parent);
    });
}

} // namespace modRecruiting
