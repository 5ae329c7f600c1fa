#pragma once
// The employee module's public header: what other module folders use of it.
// Its windows and dialogs register with the shell; the assistant name lists
// (FillAssistantList), the assistant panel of the contact windows and the
// add-assistant command (AddAssistant) serve the other modules.
#include "employees/assistantpanel.h"
#include "employees/employeelists.h"

namespace modEmployees {

// Registers the Employee Editor, Delete Records and the Performance Evaluation
// Wizard, and installs the session's add-assistants loop.
void InstallForms();

} // namespace modEmployees
