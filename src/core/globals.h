#pragma once
// The session globals every part of the program reads. They live for the whole
// process; start-up and the session start set them.
#include "core/appoptions.h"  // gudtOptions, gAppOptions
#include "platform/dao/dao.h"
#include <QString>
#include <array>

namespace modMain {

extern bool gbErrorTrap;
extern QString gstrProgramPath;   // program folder, no trailing "/"
extern QString gstrDataPath;      // data folder, no trailing "/"
extern QString gstrOSVersion;     // "major.minor"
extern QString gstrVersion;       // program version "major.minor-first-digit"
extern QString gstrCurrentUser;   // "Master", an assistant's friendly name, or "" while logging in
extern bool gbEmulating;
extern bool gbFirstRun;
extern bool gbMainLoading;
extern QString gstrToday;         // "m/d/yy", fixed at session start
extern int16_t gintDay, gintMonth, gintYear;
extern QString gstrSessionStart;  // "m/d/yyyy h:Nn AMPM"
extern QString gstrInceptionDate; // "m/d/yy"
extern const std::array<QString, 7> gastrDayNames;  // "Sunday".."Saturday"
extern QString gstrRegisteredOwner;
extern float gsngFontSize, gsngNormalFontSize, gsngLargeFontSize;
extern int16_t gintColorScheme;   // 10 Sporty, 20 Standard, 30 Domestic
extern long glngPopupForeColor, glngPopupBackColor;
extern QString gstrHelpFile;      // the session's help file ("Quorv.chm", "QuorvAtten.chm", "QuorvPwd.chm")
extern QString gstrCommandLine;   // the program's argument (" 0".." 4" or "")

// The data file's connection and the fourteen session recordsets.
extern std::shared_ptr<dao::Workspace> gwsMain;
extern dao::DatabasePtr gdbMain;
extern dao::RecordsetPtr grcsMaster, grcsPaymentJournal, grcsAssistants, grcsDefaultRoutines, grcsRoutineSchedule,
    grcsRoutines, grcsRoutineCategories, grcsDefaultCategories, grcsWorkJournal, grcsTaxSettings, grcsWorksheets,
    grcsInterviews, grcsTraining, grcsEvaluations;

// The data file's name inside the data folder.
inline const QString kDataFileName = QStringLiteral("Quorv.dat");
QString DataFilePath();  // gstrDataPath + "/Quorv.dat"

} // namespace modMain
