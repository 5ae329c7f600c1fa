// The Needs Assessment Worksheets tab: the window's controls around the grid;
// the worksheet work is the worksheet tab object's (routinetabs.h).
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"

namespace modRoutines {

void frmMDIRoutineManager::BuildWorksheetPane() {
    QWidget* pane = fra[4];
    SetHelpId(pane, 11015); // the frame around the grid answers for the worksheet
    AddLabel(pane, 401, QStringLiteral("Sav&ed Worksheets:"), QPoint(600, 180), 11007);
    QvCboList3* worksheets = AddCombo(pane, 400, QRect(2400, 120, 3600, 375), 11007, 60);
    SetStatusText(worksheets, QStringLiteral("Needs assessment worksheets"));
    OnKeyUp(worksheets, {46}, [this] { WorksheetTab().DeleteWorksheet(); });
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

} // namespace modRoutines
