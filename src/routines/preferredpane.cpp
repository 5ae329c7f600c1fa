// The Assistant Preferred Routines tab: its controls and the preferred
// schedule commands (the database work is window-free in routinemanager.h).
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/ui/listhelpers.h"
#include "core/ui/validationmsg.h"
#include "core/errorlog.h"
#include "employees/employeeforms.h"
#include "model/employees/assistantrecords.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/routinemanager.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulestring.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

namespace modRoutines {

// Makes the tab's controls and wires their events; no rows are filled in here. Setting a label's
// buddy lets its & shortcut letter move the focus to that control.
void frmMDIRoutineManager::BuildPreferredPane() {
    QWidget* pane = fra[3];
    QvLabel3* assistantsLabel = AddLabel(pane, 300, QStringLiteral("&Assistants:"), QPoint(120, 120), 16300);
    QvCboList3* assistants = AddCombo(pane, 300, QRect(120, 400, 5055, 375), 16300, 50);
    assistantsLabel->setBuddy(assistants);
    SetStatusText(assistants, QStringLiteral("Active assistants"));
    QvLabel3* timesLabel = AddLabel(pane, 301, QStringLiteral("Preferred &Schedule:"), QPoint(135, 800), 16301);
    QvTextMultiline3* times = AddMemo(pane, 301, QRect(120, 1080, 5055, 1070), 16301, 51);
    timesLabel->setBuddy(times);
    SetStatusText(times, StatusForChoice(300, QStringLiteral("Preferred assistant schedule"),
                                         QStringLiteral("Preferred schedule for ")));
    // The first number is the command index: UpdateFileButtonState switches 300 to 302 by the
    // assistant list, and the double clicks below run 300.
    AddButtons(pane, {
                         {300, "&Edit...", "Edit preferred routine schedule...", {1200, 2300, 2895, 420}, 15300, 52},
                         {301, "&Open As Web Page", "Open preferred routine schedule as Web page", {1200, 2780, 2895, 420}, 15301, 53},
                         {302, "Save &As Web Page...", "Save preferred routine schedule as Web page...", {1200, 3260, 2895, 420}, 15302, 54},
                     });
    QvLabel3* routinesLabel = AddLabel(pane, 302, QStringLiteral("Preferred &Routines:"), QPoint(5295, 60), 16302);
    QvList3* routines = AddList(pane, 300, QRect(5280, 345, 3000, 2000), 16302, 55);
    routinesLabel->setBuddy(routines);
    SetStatusText(routines, StatusForChoice(300, QStringLiteral("Preferred routine schedule"),
                                            QStringLiteral("Preferred routine schedule for ")));
    connect(routines, &QvControl::DblClick, this, [this] { qvcmd_click(300); });
    // Delete opens the editor as well; it does not remove the row.
    OnKeyUp(routines, {modControls::vbKeyDelete, modControls::vbKeySpace, modControls::vbKeyReturn}, [this] { EditPreferredSchedule(); });
    QvLabel3* detailsLabel = AddLabel(pane, 303, QStringLiteral("Wha&t, Where, When, and How:"), QPoint(5295, 2400), 16303);
    QvTextMultiline3* details = AddMemo(pane, 300, QRect(5280, 2680, 3000, 1452), 16303, 56);
    detailsLabel->setBuddy(details);
    SetStatusText(details, QStringLiteral("Routine what, where, and how"));
    // The text boxes answer a double click, Space and Return with command 300; unlike the list,
    // they do not react to Delete.
    for (QvTextMultiline3* box : {details, times}) {
        connect(box, &QvControl::DblClick, this, [this] { qvcmd_click(300); });
        connect(box, &QvControl::KeyUp, this, [this](int16_t& key, int16_t&) {
            if (key == modControls::vbKeySpace || key == modControls::vbKeyReturn)
                qvcmd_click(300);
        });
    }
}

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The preferred routines of the list as a schedule string, in list order.
QString ScheduleOfItems(const QvList3& list, const QString& assistant) {
    QString schedule;
    for (int i = 0; i < list.ListCount(); ++i) {
        const QString item = list.List(i);
        // The search starts at 3 to pass over the colon inside the time. In "8:00 AM: Bathing" the
        // colon at 1 is skipped and the one at 7 found, so the time is "8:00 AM" and the routine,
        // from 9 on, is "Bathing". In "10:30 AM: Lunch" the colon at 2 is skipped and the one at 8
        // found.
        const int colon = item.indexOf(QLatin1Char(':'), 3);
        // A row without that second colon has no routine to take and is left out.
        if (colon < 0)
            continue;
        const QString time = item.left(colon);
        const QString routine = item.mid(colon + 2);
        schedule += time + QLatin1Char('|') + routine + QLatin1Char('|') +
                    modProbDomainScheduleRoutines::GetRoutineDescription(routine) + QLatin1Char('|') + assistant +
                    QLatin1Char('|');
    }
    return schedule;
}

// Requery comes before the count so that assistants added since the last read are included. A
// recordset that is missing or closed, or a failure, gives -1, which passes neither the test for 0
// nor the test for more than 0 in EditPreferredSchedule.
long AssistantCount() {
    try {
        if (modMain::grcsAssistants && modMain::grcsAssistants->IsOpen()) {
            modMain::grcsAssistants->Requery();
            return modMain::grcsAssistants->RecordCount();
        }
    } catch (...) {
        // Unknown: neither none nor some, so no new assistant is looked for.
        modFileIO::LogCaught();
    }
    return -1;
}
} // namespace

// The times are worked out from the rows now in list 300, so that list must be filled first.
void frmMDIRoutineManager::ShowPreferredTimes() {
    const QString assistant = SelectedText(qvcbol[300]);
    qvtxtm[301]->setText(
        modProbDomainScheduleRoutines::PreferredTimesText(ScheduleOfItems(*qvlst[300], assistant), assistant));
}

void frmMDIRoutineManager::EditPreferredSchedule() {
    if (!HasChoice(qvcbol[300], QStringLiteral("Assistant")))
        return;
    const QString assistant = SelectedText(qvcbol[300]);
    // The Scheduler starts from the stored schedule: one that cannot be read
    // is not edited, so that an empty start is never stored over it.
    try {
        // The result is not used: the call is made for the exception it throws when reading fails.
        modProbDomainScheduleRoutines::ReadPreferredSchedule(assistant);
    } catch (...) {
        modFileIO::LogCaught();
        ShowPreferredUnread(assistant);
        return;
    }
    // Counted before the dialog opens, as the first assistant may be added while it is open; a
    // second count follows once it closes.
    const bool noAssistants = AssistantCount() == 0;
    QWidget* owner = modShell::frmMDIMain::Instance() ? static_cast<QWidget*>(modShell::frmMDIMain::Instance()) : this;
    modSchedule::RoutineSchedulerRequest request;
    request.mode = QStringLiteral("Defaults");
    request.assistant = assistant;
    // Without an installed scheduler the answer is Cancel, so the command ends below without
    // storing anything.
    const modSchedule::RoutineSchedulerAnswer answer =
        modSchedule::Dialogs().routineScheduler
            ? modSchedule::Dialogs().routineScheduler(owner, request, ScheduleOfItems(*qvlst[300], assistant))
            : modSchedule::RoutineSchedulerAnswer{QStringLiteral("Cancel"), QString(), -1};
    if (auto* main = modShell::frmMDIMain::Instance())
        main->RefreshScreen();
    // Comes before the test of the answer, so a first assistant added during a dialog that was
    // then cancelled still reaches the lists.
    if (noAssistants && AssistantCount() > 0)
        UpdateViewForNewAssistantAdded();
    if (!modProbDomainScheduleRoutines::SameText(answer.response, QStringLiteral("OK")))
        return;
    bool ok = false;
    {
        // The block ends the hourglass before a message box can open.
        vb::Hourglass busy;
        ok = modProbDomainScheduleRoutines::StorePreferredSchedule(assistant, answer.schedule);
    }
    if (!ok) {
        modFileIO::LogError("Error in EditPreferredSchedule in frmMDIRoutineManager. The preferred schedule could not "
                            "be saved.");
        if (isVisible())
            vb::MsgBox("Unable to save the preferred schedule." + kCrLf + kCrLf +
                           "An error occurred while saving the   " + kCrLf + "preferred routine schedule." + kCrLf +
                           kCrLf,
                       vb::vbCritical);
    }
    qvcbol_Click(300);
}

void frmMDIRoutineManager::UpdateViewForNewAssistantAdded() {
    // Cleared before FillWorksheetLists runs, so that the grid's assistants no longer count as
    // read at that point.
    m_gridAssistantsRead = false;
    FillWorksheetLists();
    const auto refill = [this](int index, const QString& filter, const std::optional<QString>& first) {
        QvCboList3* list = qvcbol[index];
        // Clearing the list loses the selection, so its text is kept and looked up again; an index
        // could point at another name once one has been added.
        const QString kept = SelectedText(list);
        // The flag's earlier value is put back, not false, so a caller that is itself loading
        // stays so. It is restored before the reselection and the Click.
        const bool loading = IsLoading;
        IsLoading = true;
        list->Clear();
        modProbDomainEmployees::FillAssistantList(*list, filter, first);
        IsLoading = loading;
        modUI::SelectListItemByText(*list, kept);
        qvcbol_Click(index);
    };
    refill(300, QStringLiteral("Active"), std::nullopt);
    refill(600, QStringLiteral("All"), QStringLiteral("All Assistants"));
}

} // namespace modRoutines
