#pragma once

namespace modShell {

// Hands the session the real main window, the Tip of the Day and the remote
// workstation routines in place of its stand-ins. The program calls it once before the session starts.
void InstallSessionHooks();

} // namespace modShell
