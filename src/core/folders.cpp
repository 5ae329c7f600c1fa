/*
 * Holds the session's two folder paths and builds the data file's path.
 */
#include "core/folders.h"

namespace modMain {

QString gstrProgramPath;
QString gstrDataPath;

QString DataFilePath() { return gstrDataPath + "/" + kDataFileName; }

} // namespace modMain
