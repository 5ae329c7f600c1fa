// The Routine Manager's operations that are still to come.
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvchoice.h"
#include "controls/qvtext3.h"
#include "core/dataops.h"
#include "core/globals.h"
#include "employees/employeelists.h"
#include "model/schedule/routinelibrary.h"
#include "platform/dao/dao.h"
#include "schedule/scheduleroutinesui.h"

namespace modRoutines {

void frmMDIRoutineManager::EditPreferredSchedule() {}
void frmMDIRoutineManager::ShowPreferredTimes() {}
// Gives the worksheet grid its choice of assistants, the active ones alone. The old choices are
// cleared first, since a second fill would otherwise add the same names again.
void frmMDIRoutineManager::FillGridAssistants() {
    IWorksheetTab& grid = WorksheetTab();
    grid.ClearAttendants();
    for (const QString& name : modProbDomainEmployees::AssistantNames(QStringLiteral("Active")))
        grid.AddAttendant(name);
}
// The routine choices are replaced in the same way: clear, then add in the order FillRoutineList
// returns them. An empty result leaves the grid with no routines to choose from.
void frmMDIRoutineManager::FillGridRoutines() {
    IWorksheetTab& grid = WorksheetTab();
    grid.ClearRoutines();
    for (const QString& name : modProbDomainScheduleRoutines::FillRoutineList())
        grid.AddRoutine(name);
}
void frmMDIRoutineManager::OpenMasterListAsWebPage() {}
void frmMDIRoutineManager::SaveMasterListAsWebPage() {}
void frmMDIRoutineManager::OpenCategoryListAsWebPage() {}
void frmMDIRoutineManager::SaveCategoryListAsWebPage() {}
void frmMDIRoutineManager::OpenPreferredScheduleAsWebPage() {}
void frmMDIRoutineManager::SavePreferredScheduleAsWebPage() {}
void frmMDIRoutineManager::SaveWorksheetAsWebPage() {}
void frmMDIRoutineManager::SaveJournalAsWebPage(const QString&, const QString&, const QString&) {}
QString frmMDIRoutineManager::BuildMasterListHtml(const QString&, const QString&, const QString&) const { return {}; }
QString frmMDIRoutineManager::BuildCategoryListHtml(const QString&, const QString&, const QString&) const { return {}; }
QString frmMDIRoutineManager::BuildPreferredScheduleHtml(const QString&, const QString&, const QString&) const {
    return {};
}
void frmMDIRoutineManager::UpdateFileButtonState() {
    // documents may be null, so it is tested first; when there is one, it brings its own buttons
    // up to date.
    if (documents)
        documents->UpdateFileButtonState();
}

} // namespace modRoutines
