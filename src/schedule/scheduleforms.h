#pragma once
// The schedule module's windows and dialogs, registered with the shell.

namespace modSchedule {

// Registers every window and dialog of the folder with the shell's form registry.
void InstallForms();

} // namespace modSchedule
