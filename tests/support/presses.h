#pragma once
// Waits for the presses under way to end: a button pressed by its access key
// shows itself down first and clicks as it comes up, a moment later (longer on
// a busy machine). What the keys posted runs first, and what the clicks posted
// after. False when a button is still down after the deadline.

namespace quorvtest {

bool PressesEnded(int timeoutMs = 5000);

} // namespace quorvtest
