#pragma once
// The payroll module's public header: what other module folders use of it.
// Its windows and dialogs register with the shell; the Tax Preferences Editor
// (frmAllowances) with the withholding list (FillWithholdingList) and the time
// sheet commands serve the other modules.
#include "payroll/frmallowances.h"
#include "payroll/timesheetcommands.h"

namespace modPayroll {

// Registers the payroll windows and dialogs with the shell's form registry.
void InstallForms();

} // namespace modPayroll
