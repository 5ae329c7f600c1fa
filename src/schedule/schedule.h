#pragma once
// The schedule module's public entry: it registers its windows with the shell.
namespace modSchedule {

// Registers the Schedule Manager (frmMDISchedule) as the Master's module
// window 0 and with the form registry.
void InstallForms();

} // namespace modSchedule
