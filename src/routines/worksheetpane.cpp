// The Needs Assessment Worksheets tab: the window's controls around the grid;
// the worksheet work is the worksheet tab object's (routinetabs.h).
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "core/dataops.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"
#include "model/routines/worksheetstore.h"
#include "platform/msgbox.h"
#include "routines/worksheetstab.h"

namespace modRoutines {

void frmMDIRoutineManager::BuildWorksheetPane() {
    QWidget* pane = fra[4];
    SetHelpId(pane, 11015); // the frame around the grid answers for the worksheet
    QvLabel3* worksheetsLabel = AddLabel(pane, 401, QStringLiteral("Sav&ed Worksheets:"), QPoint(600, 180), 11007);
    QvCboList3* worksheets = AddCombo(pane, 400, QRect(2400, 120, 3600, 375), 11007, 60);
    worksheetsLabel->setBuddy(worksheets);
    SetStatusText(worksheets, QStringLiteral("Needs assessment worksheets"));
    OnKeyUp(worksheets, {modControls::vbKeyDelete}, [this] { WorksheetTab().DeleteWorksheet(); });
    AddButtons(pane, {
                         {400, "&New...", "New worksheet...", {6100, 97, 1200, 420}, 11008, 61},
                         {401, "&Save", "Save in database", {0, 570, 1100, 420}, 11009, 62},
                         {402, "Save &As...", "Save in database as...", {0, 570, 1300, 420}, 11010, 63},
                         {403, "Dele&te", "Delete from database", {0, 570, 1100, 420}, 11011, 64},
                         {404, "&Validate", "Validate for Schedule Manager", {0, 570, 1200, 420}, 11012, 65},
                         {405, "&Open As Web Page", "Open worksheet as Web page", {0, 570, 1900, 420}, 11013, 66},
                         {406, "Save &As Web Page...", "Save worksheet as Web page...", {0, 570, 2100, 420}, 11014, 67},
                     });
}

bool frmMDIRoutineManager::FillAllWorksheetNames(QvCboList3& combo) {
    const std::optional<QStringList> names = modWorksheets::WorksheetNames();
    if (!names)
        return false;
    modDataOps::FillListItems(combo, *names);
    return true;
}

void frmMDIRoutineManager::FillWorksheetLists() {
    const bool namesWereRead = m_worksheetNamesRead;
    const bool loading = IsLoading;
    IsLoading = true; // the list's new selection opens nothing yet
    if (!m_worksheetNamesRead)
        m_worksheetNamesRead = FillAllWorksheetNames(*qvcbol[400]);
    IsLoading = loading;
    if (!m_gridAssistantsRead)
        m_gridAssistantsRead = FillGridAssistants(WorksheetTab());
    if (!m_gridRoutinesRead)
        m_gridRoutinesRead = FillGridRoutines(WorksheetTab());
    if (WorksheetListsUnread()) {
        modValidation::ShowUnableToRead(QStringLiteral("worksheet lists"),
                                        {"The worksheets, assistants or routines   ",
                                         "could not be read from your records."});
        return;
    }
    if (loading)
        return;
    // Names read only now: the first worksheet opens, as at loading.
    if (!namesWereRead && qvcbol[400]->ListIndex() >= 0)
        qvcbol_Click(400);
    UpdateFileButtonState();
}

void frmMDIRoutineManager::qvcmd_click(int index) {
    QvManagerWindow::qvcmd_click(index);
    // Not the tab restored at opening, whose loading has just said what it could not read.
    if (index == 4 && isVisible() && WorksheetListsUnread())
        FillWorksheetLists();
}

} // namespace modRoutines
