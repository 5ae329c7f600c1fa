/*
 * Defines the session's shared variables with the values they hold until start-up sets them. The
 * strings without a value here begin empty and the database pointers begin null, so code that runs
 * before the data file is opened finds no recordset to use.
 */
#include "core/globals.h"

namespace modMain {

bool gbErrorTrap = false;
QString gstrProgramPath;
QString gstrDataPath;
QString gstrOSVersion;
QString gstrVersion;
QString gstrCurrentUser;
bool gbEmulating = false;
bool gbFirstRun = false;
bool gbMainLoading = false;
QString gstrToday;
int16_t gintDay = 0, gintMonth = 0, gintYear = 0;
QString gstrSessionStart;
QString gstrInceptionDate;
const std::array<QString, 7> gastrDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
QString gstrRegisteredOwner;
float gsngFontSize = 7.0f, gsngNormalFontSize = 7.0f, gsngLargeFontSize = 8.5f;
int16_t gintColorScheme = 20;
long glngPopupForeColor = 0, glngPopupBackColor = 0;
QString gstrHelpFile;
QString gstrCommandLine;

std::shared_ptr<dao::Workspace> gwsMain;
dao::DatabasePtr gdbMain;
dao::RecordsetPtr grcsMaster, grcsPaymentJournal, grcsAssistants, grcsDefaultRoutines, grcsRoutineSchedule,
    grcsRoutines, grcsRoutineCategories, grcsDefaultCategories, grcsWorkJournal, grcsTaxSettings, grcsWorksheets,
    grcsInterviews, grcsTraining, grcsEvaluations;

// Joined anew at each call, so the path follows a later change of gstrDataPath.
QString DataFilePath() { return gstrDataPath + "/" + kDataFileName; }

} // namespace modMain
