// The Master Routines List tab: its controls and the operations on the
// routine library (the database work is window-free in routinemanager.h).
#include "routines/frmmdiroutinemanager.h"
#include "routines/frmroutineeditor.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/routinemanager.h"
#include "model/schedule/schedulestring.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

namespace modRoutines {

// Builds the tab inside fra[1], which must exist already. The list and the two boxes below it form
// a set: choosing a routine in the list fills the boxes through qvlst_Click, and the buttons work
// on the routine chosen there.
void frmMDIRoutineManager::BuildMasterListPane() {
    QWidget* pane = fra[1];
    AddButtons(pane, {
                         {100, "&New...", "New routine...", {600, 345, 2100, 420}, 15100, 20},
                         {101, "&Edit...", "Edit routine...", {2760, 345, 2100, 420}, 15101, 21},
                         {102, "Dele&te", "Delete routine from master list", {600, 825, 2100, 420}, 15102, 22},
                         {108, "Def&aults", "Reload master list default routines", {2760, 825, 2100, 420}, 15108, 23},
                         {103, "&Open As Web Page", "Open master list as Web page", {600, 1545, 4260, 420}, 15103, 24},
                         {104, "Save &As Web Page...", "Save master list as Web page...", {600, 2025, 4260, 420}, 15104, 25},
                     });
    QvLabel3* routinesLabel = AddLabel(pane, 100, QStringLiteral("&Routines:"), QPoint(5295, 60), 16100);
    QvList3* routines = AddList(pane, 100, QRect(5280, 345, 3000, 2000), 16100, 26);
    routinesLabel->setBuddy(routines);
    SetStatusText(routines, QStringLiteral("Routines list"));
    // A double click and the Space key go through the Edit button's own command, so the three ways
    // of opening the editor can't drift apart.
    connect(routines, &QvControl::DblClick, this, [this] { qvcmd_click(101); });
    connect(routines, &QvControl::KeyUp, this, [this, routines](int16_t& key, int16_t&) {
        if (key == modControls::vbKeySpace) {
            qvcmd_click(101);
        } else if (key == modControls::vbKeyDelete) {
            DeleteRoutine();
            // The delete brings up questions and messages that take the focus; it is handed back
            // only if the list can still accept it.
            if (routines->isVisible() && routines->isEnabled())
                routines->setFocus();
        }
    });
    QvLabel3* categoriesLabel = AddLabel(pane, 101, QStringLiteral("Cate&gories:"), QPoint(5295, 2400), 16101);
    auto* categories = new QvText3(pane);
    categoriesLabel->setBuddy(categories);
    categories->setObjectName(QStringLiteral("qvtxt(101)"));
    categories->setGeometry(modShell::TwipsRect(5280, 2680, 3000, 375));
    categories->setWhatsThisHelpId(16101);
    categories->setTabIndex(27);
    // Display only: the categories are written here by qvlst_Click and changed in the routine
    // editor.
    categories->setLocked(true);
    SetStatusText(categories, QStringLiteral("Routine categories"));
    qvtxt[101] = categories;
    QvLabel3* detailsLabel = AddLabel(pane, 102, QStringLiteral("What, Where, When, and H&ow:"), QPoint(5295, 3100), 16102);
    QvTextMultiline3* details = AddMemo(pane, 100, QRect(5280, 3380, 3000, 1452), 16102, 28);
    detailsLabel->setBuddy(details);
    SetStatusText(details, QStringLiteral("Routine what, where, and how"));
}

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The routine of a preferred-schedule item "8:00 AM: Bath": the text after the
// first ":" from the fourth character on (the time's own colon lies before).
QString RoutineOfItem(const QString& item) {
    // In "8:00 AM: Bath" the time's colon is at index 1 and the search from 3 finds the one at 7;
    // in "10:30 PM: Walk" they are at 2 and 8. Later colons stay in the name, so "8:00 AM: Bath:
    // feet" gives "Bath: feet". An item without a second colon gives an empty name, which the
    // caller treats as no routine.
    const int colon = item.indexOf(QLatin1Char(':'), 3);
    return colon < 0 ? QString() : modProbDomainScheduleRoutines::TrimBlanks(item.mid(colon + 1));
}

// Dialogs belong to the main window when there is one, and otherwise to the window passed in.
QWidget* DialogOwner(QWidget* window) {
    if (auto* main = modShell::frmMDIMain::Instance())
        return main;
    return window;
}
} // namespace

// ---- Selection handler of the lists ----

void frmMDIRoutineManager::qvlst_Click(int index) {
    // Selections made by code while the window loads must not set off database reads.
    if (IsLoading)
        return;
    using modProbDomainScheduleRoutines::ReadRoutine;
    // Returns nullopt for an empty name, an unknown routine or a failed read. Only the failed read
    // is logged and reported, so the cases below can simply blank their boxes for all three.
    const auto lookup = [](const QString& name) -> std::optional<modProbDomainScheduleRoutines::RoutineRecord> {
        if (name.isEmpty())
            return std::nullopt;
        try {
            return ReadRoutine(name);
        } catch (...) {
            // Blank boxes are said not to be the routine's.
            modFileIO::LogCaught();
            modRoutines::UnreadRoutineMsg(name);
            return std::nullopt;
        }
    };
    switch (index) {
    case 100: {
        const auto routine = lookup(SelectedText(qvlst[100]));
        // A Null description or category list reads as empty: the boxes never keep another routine's text.
        qvtxtm[100]->setText(routine ? routine->description : QString());
        qvtxt[101]->setText(routine ? routine->categories.join(QStringLiteral(", ")) : QString());
        break;
    }
    case 200: {
        const auto routine = lookup(SelectedText(qvlst[200]));
        qvtxtm[200]->setText(routine ? routine->description : QString());
        break;
    }
    case 300: {
        // Items in this list carry a time before the name, so the name has to be cut out before
        // the lookup.
        const auto routine = lookup(RoutineOfItem(SelectedText(qvlst[300])));
        qvtxtm[300]->setText(routine ? routine->description : QString());
        break;
    }
    default:
        break;  // 500: the documents pane applies the folder itself
    }
}

// ---- Master Routines List ----

void frmMDIRoutineManager::AddNewRoutine() {
    // A blank name from the dialog means there is no new routine, and nothing is refreshed.
    const QString name = modProbDomainScheduleRoutines::NewRoutine(DialogOwner(this));
    if (modValidation::IsBlank(name))
        return;
    modProbDomainScheduleRoutines::FillRoutineList(*qvlst[100]);
    // The refill replaces the items, so the new routine is found by its text and not by a
    // position. The handler is then called directly to load its description and categories.
    modUI::SelectListItemByText(*qvlst[100], name);
    qvlst_Click(100);
    RefreshCategoryTab();
    UpdateFileButtonState();
}

void frmMDIRoutineManager::EditRoutine() {
    if (!HasChoice(qvlst[100], QStringLiteral("Routine")))
        return;
    const QString oldName = SelectedText(qvlst[100]);
    const QString name = modProbDomainScheduleRoutines::EditRoutine(DialogOwner(this), oldName);
    if (modValidation::IsBlank(name))
        return;
    vb::Hourglass busy;
    // The list shows names only, so it is rebuilt just for a rename; a changed description or
    // category list is picked up by the qvlst_Click below.
    if (!modProbDomainScheduleRoutines::SameText(name, oldName))
        modProbDomainScheduleRoutines::FillRoutineList(*qvlst[100]);
    modUI::SelectListItemByText(*qvlst[100], name);
    qvlst_Click(100);
    RefreshCategoryTab();
    RefreshPreferredRoutinesTab();
}

// Works in two stages, each with its own question: first the master list, then the future
// schedule. Answering No to the second leaves the first in force.
void frmMDIRoutineManager::DeleteRoutine() {
    if (!HasChoice(qvlst[100], QStringLiteral("Routine")))
        return;
    // Position and name are both read now, because the row is removed before the second question,
    // which still quotes the name.
    const int position = qvlst[100]->ListIndex();
    const QString name = SelectedText(qvlst[100]);
    if (!Ask("Confirm delete routine." + kCrLf + kCrLf + "Permenantly delete the routine   " + kCrLf + "'" + name +
             "'?" + kCrLf + kCrLf))
        return;
    // Writes to the error log in every case, but shows the box only while the window is visible.
    // The argument completes the log sentence, as in "could not be deleted from the master list."
    const auto failed = [this](const QString& where) {
        modFileIO::LogError("Error in DeleteRoutine in frmMDIRoutineManager. The routine could not be deleted " +
                            where + ".");
        if (isVisible())
            vb::MsgBox("Unable to delete routine." + kCrLf + kCrLf + "An error occurred while deleting the   " +
                           kCrLf + "routine. Nothing was changed." + kCrLf + kCrLf,
                       vb::vbCritical);
    };
    {
        vb::Hourglass busy;
        if (!modProbDomainScheduleRoutines::DeleteRoutineFromLibrary(name)) {
            failed(QStringLiteral("from the master list"));
            return;
        }
        // The row goes only after the library has confirmed the delete. With the last row gone
        // there is nothing left to select, so the handler is called here to bring the boxes up to
        // date.
        qvlst[100]->RemoveItem(position);
        if (qvlst[100]->ListCount() == 0)
            qvlst_Click(100);
        RefreshCategoryTab();
        RefreshPreferredRoutinesTab();
        UpdateFileButtonState();
    }
    if (!Ask("Delete from future schedule?" + kCrLf + kCrLf + "Do you want to delete the routine   " + kCrLf + "'" +
             name + "' from your future routine schedule?" + kCrLf + kCrLf + "Note: If not, the routine will be" +
             kCrLf + "added to the Master List again when" + kCrLf + "next referenced on the schedule." + kCrLf +
             kCrLf + "Delete the routine from your future   " + kCrLf + "schedule?" + kCrLf + kCrLf))
        return;
    // The current moment is passed as the point from which the schedule counts as future.
    vb::Hourglass busy;
    if (!modProbDomainScheduleRoutines::DeleteRoutineFromFutureSchedule(name, vb::Now().toQDateTime()))
        failed(QStringLiteral("from the future schedule"));
}

// Returns false when the user declines or when the restore reports failure. While the window is
// activating, the question is skipped and the restore goes straight ahead.
bool frmMDIRoutineManager::ReloadDefaultRoutines() {
    if (!IsActivating &&
        !Ask("Confirm restore default routines?" + kCrLf + kCrLf + "Are you sure you want to restore the default   " +
             kCrLf + "routines and their categories?" + kCrLf + kCrLf + "Note: You will lose all of your changes" +
             kCrLf + "made to a routine on the default" + kCrLf + "list." + kCrLf + kCrLf))
        return false;
    const bool restored = RestoreDefaultCategories();
    // The lists are refreshed whether or not the restore succeeded, so they show what the library
    // holds now.
    modProbDomainScheduleRoutines::FillRoutineList(*qvlst[100]);
    if (qvlst[100]->ListCount() > 0)
        qvlst_Click(100);
    RefreshCategoryTab();
    RefreshPreferredRoutinesTab();
    UpdateFileButtonState();
    return restored;
}

// Returns false only when the schedule could not be read. An assistant without a stored schedule
// gets an empty list and true, so the caller can tell "none" from "unknown".
bool frmMDIRoutineManager::FillPreferredRoutineList(QvList3& list, const QString& assistant) {
    std::optional<QString> schedule;
    try {
        schedule = modProbDomainScheduleRoutines::ReadPreferredSchedule(assistant);
    } catch (...) {
        modFileIO::LogCaught();
        // Cleared before the message, so another assistant's routines don't stay under this one's
        // name.
        list.Clear();
        ShowPreferredUnread(assistant);
        return false;
    }
    if (!schedule) {
        list.Clear();
        return true;
    }
    vb::Hourglass busy;
    list.Clear();
    // Items take the form "time: routine", which RoutineOfItem later takes apart; a change to the
    // separator has to be made in both places.
    for (const auto& g : modProbDomainScheduleRoutines::ReadScheduleGroups(*schedule))
        list.AddItem(g.Time + QStringLiteral(": ") + g.Routine);
    // The delete question promised it: a routine the schedule still names comes back.
    modProbDomainScheduleRoutines::RestoreRoutinesNamedIn(*schedule);
    modDataOps::SortListKeepChecked(list);
    // Selected after the sort, so index 0 is the item that ends up at the top.
    if (list.ListCount() > 0)
        list.setListIndex(0);
    return true;
}

void frmMDIRoutineManager::ShowPreferredUnread(const QString& assistant) {
    modValidation::ShowUnableToRead(QStringLiteral("preferred routine schedule"),
                                    {"The preferred routine schedule for " + assistant + "   ",
                                     "could not be read from your records."});
}

namespace {
// A list shown again: its first item chosen when none is. False for an empty
// list, which is left as it is.
template <class List>
bool ChooseFirstIfNone(List* list) {
    // A choice the user has already made is kept; an index below 0 means none.
    if (list->ListIndex() >= 0)
        return true;
    if (list->ListCount() == 0)
        return false;
    list->setListIndex(0);
    return true;
}
} // namespace

// The click handler runs even when the choice is unchanged, because the routines behind it may
// have changed. With an empty combo nothing happens.
void frmMDIRoutineManager::RefreshCategoryTab() {
    if (ChooseFirstIfNone(qvcbol[200]))
        qvcbol_Click(200);
}

void frmMDIRoutineManager::RefreshPreferredRoutinesTab() {
    if (ChooseFirstIfNone(qvcbol[300]))
        qvcbol_Click(300);
}

// Reloads the description and categories of the chosen routine without refilling the list itself.
void frmMDIRoutineManager::RefreshMasterListTab() {
    if (ChooseFirstIfNone(qvlst[100]))
        qvlst_Click(100);
}

} // namespace modRoutines
