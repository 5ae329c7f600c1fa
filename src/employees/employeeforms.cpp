#include "employees/employeeforms.h"

#include "core/ui/session.h"
#include "employees/assistantpanel.h"
#include "employees/frmarchive.h"
#include "employees/frmassistantinformationeditor.h"
#include "employees/frmevaluation.h"
#include "shell/shellservices.h"

namespace modEmployees {

void InstallForms() {
    modShell::RegisterForm("frmAssistantInformationEditor",
                           [](QWidget* parent) -> QWidget* { return new frmAssistantInformationEditor(parent); });
    modShell::RegisterForm("frmArchive", [](QWidget* parent) -> QWidget* { return new frmArchive(parent); });
    modShell::RegisterForm("frmEvaluation", [](QWidget* parent) -> QWidget* { return new frmEvaluation(parent); });
    modShell::RegisterDialog(modShell::ShellDialog::Archive,
                             [](QWidget* owner) -> QDialog* { return new frmArchive(owner); });
    modMain::Services().addAssistantsLoop = [](QWidget* caller) {
        modProbDomainEmployees::AddAssistantsLoop(caller);
    };
}

} // namespace modEmployees
