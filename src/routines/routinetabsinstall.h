#pragma once
// Puts the real worksheet and journal tabs behind the Routine Manager's tab
// interfaces (routinetabs.h).

namespace modRoutines {

// Sets the tab makers the Routine Manager uses.
void InstallRoutineTabs();

} // namespace modRoutines
