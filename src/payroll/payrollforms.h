#pragma once

namespace modPayroll {

// Registers the payroll windows and dialogs with the shell's form registry.
void InstallForms();

} // namespace modPayroll
