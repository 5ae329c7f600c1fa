#pragma once
// Enter on a focused platform push button presses it, as Space does and as the
// program's own buttons do, also where its dialog keeps it from being the
// default button (its windows set their buttons so that Enter in a box presses
// none of them).

namespace modControls {

// Installed once for the application.
void PressFocusedButtonsOnEnter();

} // namespace modControls
