#pragma once
// A letter that several enabled items of an open menu carry highlights the next
// of them after the highlighted item at each press, wrapping round, and opens no
// submenu and runs nothing: Enter or Right then acts on it. A letter that one
// enabled item carries runs it, whatever greyed items carry the letter too.

namespace modControls {

// Installed once for the application.
void StepSharedMenuLetters();

} // namespace modControls
