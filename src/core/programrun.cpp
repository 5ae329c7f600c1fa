/*
 * Defines the run-wide values, which start empty, zero or false until set.
 */
#include "core/programrun.h"

namespace modMain {

bool gbErrorTrap = false;
QString gstrOSVersion;
QString gstrVersion;
QString gstrCommandLine;
bool gbFirstRun = false;
bool gbMainLoading = false;
QString gstrToday;
int16_t gintDay = 0, gintMonth = 0, gintYear = 0;
QString gstrSessionStart;
QString gstrInceptionDate;
// Sunday has index 0, the entry FillWeekdayCombo selects.
const std::array<QString, 7> gastrDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

} // namespace modMain
