// The Assistant Preferred Routines tab: its controls and the preferred
// schedule commands (the database work is window-free in routinemanager.h).
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"

namespace modRoutines {

void frmMDIRoutineManager::BuildPreferredPane() {
    QWidget* pane = fra[3];
    AddLabel(pane, 300, QStringLiteral("&Assistants:"), QPoint(120, 120), 16300);
    QvCboList3* assistants = AddCombo(pane, 300, QRect(120, 400, 5055, 375), 16300, 50);
    SetStatusText(assistants, QStringLiteral("Active assistants"));
    AddLabel(pane, 301, QStringLiteral("Preferred &Schedule:"), QPoint(135, 800), 16301);
    QvTextMultiline3* times = AddMemo(pane, 301, QRect(120, 1080, 5055, 1070), 16301, 51);
    SetStatusText(times, [this]() -> QString {
        const QString who = SelectedText(qvcbol[300]);
        return who.isEmpty() ? QStringLiteral("Preferred assistant schedule")
                             : QStringLiteral("Preferred schedule for ") + who;
    });
    AddButtons(pane, {
                         {300, "&Edit...", "Edit preferred routine schedule...", {1200, 2300, 2895, 420}, 15300, 52},
                         {301, "&Open As Web Page", "Open preferred routine schedule as Web page", {1200, 2780, 2895, 420}, 15301, 53},
                         {302, "Save &As Web Page...", "Save preferred routine schedule as Web page...", {1200, 3260, 2895, 420}, 15302, 54},
                     });
    AddLabel(pane, 302, QStringLiteral("Preferred &Routines:"), QPoint(5295, 60), 16302);
    QvList3* routines = AddList(pane, 300, QRect(5280, 345, 3000, 2000), 16302, 55);
    SetStatusText(routines, [this]() -> QString {
        const QString who = SelectedText(qvcbol[300]);
        return who.isEmpty() ? QStringLiteral("Preferred routine schedule")
                             : QStringLiteral("Preferred routine schedule for ") + who;
    });
    connect(routines, &QvControl::DblClick, this, [this] { qvcmd_click(300); });
    connect(routines, &QvControl::KeyUp, this, [this, routines](int16_t& key, int16_t&) {
        if (key != 46 && key != 32 && key != 13)
            return;
        EditPreferredSchedule();
        if (routines->isVisible() && routines->isEnabled())
            routines->setFocus();
    });
    AddLabel(pane, 303, QStringLiteral("Wha&t, Where, When, and How:"), QPoint(5295, 2400), 16303);
    QvTextMultiline3* details = AddMemo(pane, 300, QRect(5280, 2680, 3000, 1452), 16303, 56);
    SetStatusText(details, QStringLiteral("Routine what, where, and how"));
    for (QvTextMultiline3* box : {details, times}) {
        connect(box, &QvControl::DblClick, this, [this] { qvcmd_click(300); });
        connect(box, &QvControl::KeyUp, this, [this](int16_t& key, int16_t&) {
            if (key == 32 || key == 13)
                qvcmd_click(300);
        });
    }
}

} // namespace modRoutines
