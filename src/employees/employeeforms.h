#pragma once
// The employee module's windows and dialogs, registered with the shell.
namespace modEmployees {

// Registers the Employee Editor, Delete Records and the Performance Evaluation
// Wizard, and installs the session's add-assistants loop.
void InstallForms();

} // namespace modEmployees
