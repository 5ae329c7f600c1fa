#pragma once
// A session's new data file in a test's data folder, with the sample sheets,
// interviews and forms a first visit of the Recruitment Manager finds, and the
// folder its documents go to.
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/seedrows.h"

#include <QDir>
#include <QString>

inline void OpenRecruitingFile(const QString& dataFolder) {
    const QString path = dataFolder + "/Quorv.dat";
    modDataSchema::CreateDataFile(path);
    modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
    for (const char* seed : {"Sample Preferences", "Default Interview", "Sample Forms"})
        modDataSchema::InsertSeedRows(*modMain::gdbMain, seed);
    modMain::gAppOptions.Init("RecallDialogState`True`");
    QDir().mkpath(dataFolder + "/Recruitment");
}
