// The Needs Assessment Worksheets tab: the window's controls around the grid;
// the worksheet work is the worksheet tab object's (routinetabs.h).
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"

namespace modRoutines {

void frmMDIRoutineManager::BuildWorksheetPane() {
    QWidget* pane = fra[4];
    AddLabel(pane, 401, QStringLiteral("Sav&ed Worksheets:"), QPoint(600, 180), 16400);
    QvCboList3* worksheets = AddCombo(pane, 400, QRect(2400, 120, 3600, 375), 16400, 60);
    SetStatusText(worksheets, QStringLiteral("Needs assessment worksheets"));
    connect(worksheets, &QvControl::KeyUp, this, [this, worksheets](int16_t& key, int16_t&) {
        if (key != 46)
            return;
        WorksheetTab().DeleteWorksheet();
        if (worksheets->isVisible() && worksheets->isEnabled())
            worksheets->setFocus();
    });
    AddButtons(pane, {
                         {400, "&New...", "New worksheet...", {6100, 97, 1200, 420}, 15400, 61},
                         {401, "&Save", "Save in database", {0, 570, 1100, 420}, 15401, 62},
                         {402, "Save &As...", "Save in database as...", {0, 570, 1300, 420}, 15402, 63},
                         {403, "Dele&te", "Delete from database", {0, 570, 1100, 420}, 15403, 64},
                         {404, "&Validate", "Validate for Schedule Manager", {0, 570, 1200, 420}, 15404, 65},
                         {405, "&Open As Web Page", "Open worksheet as Web page", {0, 570, 1900, 420}, 15405, 66},
                         {406, "Save &As Web Page...", "Save worksheet as Web page...", {0, 570, 2100, 420}, 15406, 67},
                     });
}

} // namespace modRoutines
