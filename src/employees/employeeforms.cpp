/*
 * Makes the employee windows known to the shell by handing it functions that create them, under a
 * form name, as an owned dialog or as a numbered module window. No window is built while
 * registering; a creator passes the parent or owner it is given on to the new window. The last
 * step installs the add-assistants loop as a session service, so code holding only the service
 * object can start it.
 */
#include "employees/employeeforms.h"

#include "core/ui/session.h"
#include "employees/frmarchive.h"
#include "employees/frmassistantinformationeditor.h"
#include "employees/frmemergency.h"
#include "employees/frmevaluation.h"
#include "employees/frmmdiemployees.h"
#include "shell/placeholdermodule.h"
#include "shell/shellservices.h"

namespace modEmployees {

void InstallForms() {
    modShell::RegisterForm("frmAssistantInformationEditor",
                           [](QWidget* parent) -> QWidget* { return new frmAssistantInformationEditor(parent); });
    modShell::RegisterForm("frmArchive", [](QWidget* parent) -> QWidget* { return new frmArchive(parent); });
    modShell::RegisterForm("frmEvaluation", [](QWidget* parent) -> QWidget* { return new frmEvaluation(parent); });
    // The same class is also registered by name above, there as a plain widget; both creators make
    // a new window when called.
    modShell::RegisterDialog(modShell::ShellDialog::Archive,
                             [](QWidget* owner) -> QDialog* { return new frmArchive(owner); });
    modShell::RegisterForm("frmEmergency", [](QWidget* parent) -> QWidget* { return new frmEmergency(parent); });
    modShell::RegisterDialog(modShell::ShellDialog::Emergency,
                             [](QWidget* owner) -> QDialog* { return new frmEmergency(owner); });
    // The Employee Manager, the Master's module window 3.
    modShell::RegisterForm("frmMDIEmployees", [](QWidget* parent) -> QWidget* { return new frmMDIEmployees(parent); });
    modShell::RegisterModuleWindow(true, 3, [](QWidget* parent) -> modShell::QvModuleWindow* {
        return new frmMDIEmployees(parent);
    });
    modMain::Services().addAssistantsLoop = [](QWidget* caller) {
        modProbDomainEmployees::AddAssistantsLoop(caller);
    };
}

} // namespace modEmployees
