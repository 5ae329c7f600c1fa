#pragma once

namespace modShell {

// Registers the shell's windows (main window, User Settings, Tip of the Day,
// About) and the windows of the folders below the shell, which cannot reach the
// registry themselves: the login and passcode windows, the file name dialog and
// the help window.
void InstallForms();

} // namespace modShell
