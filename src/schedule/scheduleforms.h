#pragma once
// The schedule module's windows and dialogs, registered with the shell.

namespace modSchedule {

// Registers every window and dialog of the folder with the shell's form
// registry, and the Schedule Manager as the Master's module window 0.
void InstallForms();

} // namespace modSchedule
