/*
 * Defines the session's shared workspace, database and recordset handles, one of each for the
 * whole program; nothing is opened here.
 */
#include "core/datafile.h"

namespace modMain {

std::shared_ptr<dao::Workspace> gwsMain;
dao::DatabasePtr gdbMain;
dao::RecordsetPtr grcsMaster, grcsPaymentJournal, grcsAssistants, grcsDefaultRoutines, grcsRoutineSchedule,
    grcsRoutines, grcsRoutineCategories, grcsDefaultCategories, grcsWorkJournal, grcsTaxSettings, grcsWorksheets,
    grcsInterviews, grcsTraining, grcsEvaluations;

} // namespace modMain
