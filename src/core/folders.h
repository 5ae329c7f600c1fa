#pragma once
// The folders of the session: the program's and the data's, and the data
// file's place in the data folder. Start-up sets them.
#include <QString>

namespace modMain {

extern QString gstrProgramPath;   // program folder, no trailing "/"
extern QString gstrDataPath;      // data folder, no trailing "/"

// The data file's name inside the data folder.
inline const QString kDataFileName = QStringLiteral("Quorv.dat");
QString DataFilePath();  // gstrDataPath + "/Quorv.dat"

} // namespace modMain
