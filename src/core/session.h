#pragma once
// The session routines the windows call: log off, Emulating an assistant, and
// opening a web page. Window-free; the windows they act on are passed as
// QObject pointers.
#include <QString>
#include <cstdint>
#include <optional>

class QObject;

namespace modMain {

// Ends the session. saveState: save the main window's state first (only the
// close box passes True); logOffCommand: True for Log Off (restart for the next
// log-in), False for Exit or Shut Down, left out by the close box. Returns 1
// when the user cancelled at one of its questions; otherwise the program ends.
int16_t LogOff(bool saveState, std::optional<bool> logOffCommand = std::nullopt);

// Lets the Master choose an assistant and restarts the session as that assistant.
void StartEmulating(QObject* caller);
// Returns from Emulating to the Master's own session.
void EndEmulating();

// Opens an address in the user's web browser.
void OpenWebPage(const QString& address);

} // namespace modMain
