#pragma once
// The program's windows brought together above the module folders: every
// module registers its windows with the shell, and the session gets the real
// main window, the Tip of the Day and the remote workstation routines in place
// of its stand-ins. The shell and the modules know nothing of this library.

namespace modProgram {

// The program calls it once before the session starts (tests that open the
// real main window or walk every registered window do the same).
void InstallSessionHooks();

} // namespace modProgram
