#pragma once
// The routines module's public header: its windows and dialogs, registered
// with the shell.

namespace modRoutines {

// Registers every window and dialog of the folder with the shell's form registry.
void InstallForms();

} // namespace modRoutines
