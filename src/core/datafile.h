#pragma once
// The data file of the session: its connection and the fourteen session
// recordsets, open from the session start to its end.
#include "platform/dao/dao.h"

#include <memory>

namespace modMain {

extern std::shared_ptr<dao::Workspace> gwsMain;
extern dao::DatabasePtr gdbMain;
extern dao::RecordsetPtr grcsMaster, grcsPaymentJournal, grcsAssistants, grcsDefaultRoutines, grcsRoutineSchedule,
    grcsRoutines, grcsRoutineCategories, grcsDefaultCategories, grcsWorkJournal, grcsTaxSettings, grcsWorksheets,
    grcsInterviews, grcsTraining, grcsEvaluations;

} // namespace modMain
