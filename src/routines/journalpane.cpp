// The Routine Journal tab: the window's controls; the journal's work is the
// journal tab object's (routinetabs.h).
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"

#include <QGroupBox>

namespace modRoutines {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::TwipsRect;

// The frame fra[0] has to exist before this runs, since each control on the tab is made inside it.
// Controls are filed in the window's maps under the same numbers as their object names, and the
// tab order runs from 10 (the assistant) to 19 (the list).
void frmMDIRoutineManager::BuildJournalPane() {
    QWidget* pane = fra[0];
    QvLabel3* forLabel = AddLabel(pane, 600, QStringLiteral("Fo&r:"), QPoint(120, 150), 11044);
    QvCboList3* who = AddCombo(pane, 600, QRect(720, 90, 3720, 375), 11044, 10);
    // The buddy gives the label's Alt+R a target: the keystroke moves the focus to the combo.
    forLabel->setBuddy(who);
    SetStatusText(who, QStringLiteral("All Assistants"));

    auto* periods = new QGroupBox(QStringLiteral("Time Periods"), pane);
    periods->setObjectName(QStringLiteral("fra(601)"));
    periods->setGeometry(TwipsRect(120, 600, 4320, 1815));
    fra[601] = periods;
    SetHelpId(periods, 11045);
    periods->installEventFilter(this);  // its right click opens the journal's pop-up
    QvCboList3* preset = AddCombo(periods, 601, QRect(120, 300, 4080, 375), 11045, 11);
    SetStatusText(preset, QStringLiteral("Journal time periods"));
    QvLabel3* orLabel = AddLabel(periods, 601, QStringLiteral("&OR"), QPoint(2000, 780), 11046);
    // Builds one date picker inside the frame. The handlers copy the index and the pointer,
    // because they run long after this lambda's own arguments are gone. Positions count from the
    // frame's corner: the first picker spans 120 to 2100 and the second 2220 to 4200, level with
    // the right edge of the period combo (120 + 4080).
    const auto picker = [this, periods](int index, const QString& tip, QRect place, int tab) {
        auto* dt = new QvDT3(periods);
        dt->setObjectName(QStringLiteral("qvdt(%1)").arg(index));
        dt->setGeometry(TwipsRect(place));
        dt->setToolTipText(tip);
        dt->setWhatsThisHelpId(index == 600 ? 11046 : 11047);
        dt->setTabIndex(tab);
        SetStatusText(dt, tip);
        connect(dt, &QvControl::KeyDown, this, [this, index](int16_t&, int16_t&) { qvdt_KeyDown(index); });
        connect(dt, &QvControl::Change, this, [this, index] { qvdt_Change(index); });
        // The journal's menu, which offers What's This for the control, is the only one.
        dt->setShowWhatsThisMenu(false);
        connect(dt, &QvControl::MouseUp, this, [this, dt](int16_t& b, int16_t&, float& x, float& y) {
            ControlMouseUp(dt, b, x, y);
        });
        qvdt[index] = dt;
    };
    picker(600, QStringLiteral("Journal start date"), QRect(120, 1140, 1980, 375), 12);
    picker(601, QStringLiteral("Journal end date"), QRect(2220, 1140, 1980, 375), 13);
    // Set here and not beside the label, because the picker doesn't exist until the calls above
    // have run.
    orLabel->setBuddy(qvdt[600]);

    AddButtons(pane, {
                         {602, "Detail&s", "Show entry details", {120, 2600, 2100, 420}, 11048, 14},
                         {603, "Ed&it...", "Edit entry...", {2340, 2600, 2100, 420}, 11049, 15},
                         {604, "Dele&te", "Delete entry", {120, 3080, 2100, 420}, 11050, 16},
                         {600, "&Open As Web Page", "Open Routine Journal as Web page", {120, 3700, 4320, 420}, 11051, 17},
                         {601, "Save &As Web Page...", "Save Routine Journal as Web page...", {120, 4180, 4320, 420}, 11052, 18},
                     });
    QvLabel3* journalLabel =
        AddLabel(pane, 602, QStringLiteral("Routine Jour&nal (Click for details):"), QPoint(4695, 60), 11053);
    auto* list = new QvLV3(pane);
    journalLabel->setBuddy(list);
    list->setObjectName(QStringLiteral("qvlv(600)"));
    list->setWhatsThisHelpId(11053);
    list->setTabIndex(19);
    SetStatusText(list, QStringLiteral("Routine journal"));
    list->setShowWhatsThisMenu(false);
    connect(list, &QvControl::MouseUp, this, [this, list](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(list, b, x, y);
    });
    // JournalTab() is evaluated when the key is released, not while the pane is being built, so
    // the journal object need not be ready at this point.
    OnKeyUp(list, {modControls::vbKeyDelete}, [this, list] { JournalTab().DeleteJournalEntry(*list); });
    qvlv[600] = list;
}

} // namespace modRoutines
