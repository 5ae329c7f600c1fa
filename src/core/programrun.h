#pragma once
// This run of the program: its version and argument, the start-up flags, and
// the session's dates, fixed when the session starts.
#include <QString>
#include <array>
#include <cstdint>

namespace modMain {

extern bool gbErrorTrap;
extern QString gstrOSVersion;     // "major.minor"
extern QString gstrVersion;       // program version "major.minor-first-digit"
extern QString gstrCommandLine;   // the program's argument (" 0".." 4" or "")
extern bool gbFirstRun;
extern bool gbMainLoading;
extern QString gstrToday;         // "m/d/yyyy", fixed at session start
extern int16_t gintDay, gintMonth, gintYear;
extern QString gstrSessionStart;  // "m/d/yyyy h:Nn AMPM"
extern QString gstrInceptionDate; // "m/d/yyyy" (older settings "m/d/yy")
extern const std::array<QString, 7> gastrDayNames;  // "Sunday".."Saturday"

} // namespace modMain
