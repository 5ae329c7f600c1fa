#pragma once
// The schedule module's windows and dialogs, registered with the shell.
class QWidget;

namespace modSchedule {

// Registers every window and dialog of the folder with the shell's form
// registry, the Schedule Manager as the Master's module window 0, and the
// dialogs other parts reach through their hooks.
void InstallForms();

// The main window when it is loaded, else the given window: the owner of the
// dialogs' help pages and modal showing.
QWidget* MainWindowOr(QWidget* fallback);

} // namespace modSchedule
