// The Routine Categories tab: its controls and the category commands (the
// database work is window-free in routinemanager.h).
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/dataops.h"
#include "core/ui/listhelpers.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/routinemanager.h"
#include "model/schedule/schedulestring.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "routines/frmgetroutine.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

#include <memory>

namespace modRoutines {

// Lays out the commands on the left and the chosen category's routines with their details on the
// right. The number 200 is used for the combo, the list, the memo and a button alike; the arrays
// qvcbol, qvlst and qvtxtm keep them apart. The button pairs line up with the wide controls: 600 +
// 2100 leaves a gap of 60 before 2760, and 2760 + 2100 ends at 4860, just as 600 + 4260 does.
void frmMDIRoutineManager::BuildCategoriesPane() {
    QWidget* pane = fra[2];
    QvLabel3* categoriesLabel = AddLabel(pane, 204, QStringLiteral("Cate&gories:"), QPoint(600, 120), 16200);
    QvCboList3* categories = AddCombo(pane, 200, QRect(600, 400, 4260, 375), 16200, 30);
    // The buddy link makes the label's underlined letter move the focus to the combo.
    categoriesLabel->setBuddy(categories);
    SetStatusText(categories, QStringLiteral("Routine categories"));
    // The Delete key starts the full command, with its checks and its question, not a bare removal
    // from the combo.
    OnKeyUp(categories, {modControls::vbKeyDelete}, [this] { DeleteSelectedCategory(); });
    AddButtons(pane, {
                         {200, "&New...", "New category...", {600, 900, 2100, 420}, 15200, 31},
                         {201, "D&elete", "Delete category", {2760, 900, 2100, 420}, 15201, 32},
                         {202, "Rena&me...", "Rename category...", {600, 1380, 2100, 420}, 15202, 33},
                         {203, "Defaul&ts", "Load default categories and routines", {2760, 1380, 2100, 420}, 15203, 34},
                         {204, "&Add Routine...", "Add routine to category...", {600, 2040, 4260, 420}, 15204, 35},
                         {205, "Remo&ve Routine", "Remove routine from category", {600, 2520, 4260, 420}, 15205, 36},
                         {206, "Restore Default&s", "Reload default routines for category", {600, 3000, 4260, 420}, 15206, 37},
                         {207, "&Open As Web Page", "Open routine list as Web page", {600, 3660, 4260, 420}, 15207, 38},
                         {208, "Save &As Web Page...", "Save routine list as Web page...", {600, 4140, 4260, 420}, 15208, 39},
                     });
    QvLabel3* routinesLabel = AddLabel(pane, 202, QStringLiteral("R&outines:"), QPoint(5295, 60), 16201);
    QvList3* routines = AddList(pane, 200, QRect(5280, 345, 3000, 2000), 16201, 40);
    routinesLabel->setBuddy(routines);
    SetStatusText(routines,
                  StatusForChoice(200, QStringLiteral("Routines list"), QStringLiteral("Routines list for ")));
    // Here too the key runs the whole command: the routine leaves the category only after the
    // question is answered.
    OnKeyUp(routines, {modControls::vbKeyDelete}, [this] { RemoveRoutineFromCategory(); });
    QvLabel3* detailsLabel = AddLabel(pane, 203, QStringLiteral("What, Whe&re, When, and How:"), QPoint(5295, 2400), 16202);
    QvTextMultiline3* details = AddMemo(pane, 200, QRect(5280, 2680, 3000, 1452), 16202, 41);
    detailsLabel->setBuddy(details);
    SetStatusText(details, QStringLiteral("Routine what, where, and how"));
}

namespace {
const QString kCrLf = QStringLiteral("\r\n");
using modProbDomainScheduleRoutines::SameText;

// Dialogs belong to the main window when there is one; the given window is only the fallback.
QWidget* Owner(QWidget* window) {
    if (auto* main = modShell::frmMDIMain::Instance())
        return main;
    return window;
}

// Does nothing when there is no main window.
void RefreshScreen() {
    if (auto* main = modShell::frmMDIMain::Instance())
        main->RefreshScreen();
}

// The one-field name dialog for a category: its answer and the name typed.
std::pair<QString, QString> AskCategoryName(QWidget* window, const QString& mode, const QString& caption,
                                            const QString& label, const std::optional<QString>& initial) {
    const modSchedule::NameAnswer answer = modSchedule::AskName(Owner(window), mode, caption, label, initial);
    // The repaint comes before the answer is looked at, so it also happens after a cancelled
    // dialog.
    RefreshScreen();
    return {answer.response, answer.name};
}

// The Master List is a built-in entry that the delete, rename and add commands refuse, so each of
// them asks this before it touches any data.
bool IsMasterList(const QString& name) { return SameText(name, modProbDomainScheduleRoutines::kMasterList); }
} // namespace

void frmMDIRoutineManager::NewCategory() {
    // The empty optional opens the dialog without a proposed name; RenameCategory passes the old
    // name in the same place.
    const auto [response, name] =
        AskCategoryName(this, QStringLiteral("New"), QStringLiteral("New Category"), QStringLiteral("&Name: "), std::nullopt);
    if (!SameText(response, QStringLiteral("OK")))
        return;
    if (!modProbDomainScheduleRoutines::AddCategoryRow(name)) {
        // The failure is logged in any case, but the box appears only while the window is visible.
        // The other commands on this tab follow the same rule.
        modFileIO::LogError("Error in NewCategory in frmMDIRoutineManager. The category could not be added.");
        if (isVisible())
            vb::MsgBox("Unable to add category." + kCrLf + kCrLf + "An error occurred while adding the   " + kCrLf +
                           "category. Nothing was changed." + kCrLf + kCrLf,
                       vb::vbCritical);
        return;
    }
    // The flag marks the refill as loading, so that selections changed by it can be told from a
    // choice by the user. It must be down again before the new category is selected.
    IsLoading = true;
    modProbDomainScheduleRoutines::FillCategoryList(*qvcbol[200]);
    IsLoading = false;
    modUI::SelectListItemByText(*qvcbol[200], name);
    // Called directly so that the routine list follows the new category.
    qvcbol_Click(200);
}

// The row goes from the database first and from the combo only after that succeeded, so a failure
// leaves the two in agreement.
void frmMDIRoutineManager::DeleteSelectedCategory() {
    if (!HasChoice(qvcbol[200], QStringLiteral("Category")))
        return;
    // The position is kept for RemoveItem further down, so nothing in between may reorder or
    // refill the combo.
    const int position = qvcbol[200]->ListIndex();
    const QString name = SelectedText(qvcbol[200]);
    if (IsMasterList(name)) {
        if (isVisible())
            vb::MsgBox("Invalid category selection." + kCrLf + kCrLf + "The 'Master List' category cannot  " + kCrLf +
                           "be deleted." + kCrLf + kCrLf,
                       vb::vbCritical);
        if (qvcbol[200]->isVisible())
            qvcbol[200]->setFocus();
        return;
    }
    if (!Ask("Confirm category delete." + kCrLf + kCrLf + "Are you sure you want to delete the   " + kCrLf +
             "routine category" + kCrLf + "'" + name + "'?" + kCrLf + kCrLf +
             "Note: If you want to restore the category,   " + kCrLf + "you will have to manually add it" + kCrLf +
             "to each routine." + kCrLf + kCrLf))
        return;
    bool ok = false;
    {
        // The inner block ends the hourglass before a message box can appear; the other commands
        // use the same block for their database work.
        vb::Hourglass busy;
        ok = modProbDomainScheduleRoutines::DeleteCategory(name);
    }
    if (!ok) {
        modFileIO::LogError("Error in DeleteSelectedCategory in frmMDIRoutineManager. The category could not be deleted.");
        if (isVisible())
            vb::MsgBox("Unable to delete category." + kCrLf + kCrLf + "An error occurred while deleting the   " +
                           kCrLf + "category. Nothing was changed." + kCrLf + kCrLf,
                       vb::vbCritical);
        return;
    }
    qvcbol[200]->RemoveItem(position);
    // With the last category gone there is nothing to load routines from, so the list and the
    // details are emptied by hand.
    if (qvcbol[200]->ListCount() == 0) {
        qvlst[200]->Clear();
        qvtxtm[200]->setText(QString());
    }
    RefreshMasterListTab();
    UpdateFileButtonState();
}

// Writes nothing to the database itself: once the dialog answers "OK", it only relabels the combo
// and refreshes the other two tabs.
void frmMDIRoutineManager::RenameCategory() {
    if (!HasChoice(qvcbol[200], QStringLiteral("Category")))
        return;
    const QString oldName = SelectedText(qvcbol[200]);
    if (IsMasterList(oldName)) {
        if (isVisible())
            vb::MsgBox("Invalid category selection." + kCrLf + kCrLf + "The 'Master List' category cannot  " + kCrLf +
                           "be edited." + kCrLf + kCrLf,
                       vb::vbCritical);
        if (qvcbol[200]->isVisible())
            qvcbol[200]->setFocus();
        return;
    }
    const auto [response, name] =
        AskCategoryName(this, QStringLiteral("Edit"), QStringLiteral("Rename Category"), QStringLiteral("&Name:"), oldName);
    if (!SameText(response, QStringLiteral("OK")))
        return;
    // The item is relabelled in place and the combo is not sorted again. A category at index 2
    // stays at index 2, even if its new name belongs elsewhere in the order.
    for (int i = 0; i < qvcbol[200]->ListCount(); ++i)
        if (SameText(qvcbol[200]->List(i), oldName))
            qvcbol[200]->setList(i, name);
    RefreshMasterListTab();
    RefreshPreferredRoutinesTab();
}

// The question is kept apart from the work, so RestoreDefaultCategories can also run without
// asking.
void frmMDIRoutineManager::RestoreDefaultCategoriesAsked() {
    if (!Ask("Confirm restore default categories   " + kCrLf + "and routines?" + kCrLf + kCrLf +
             "Are you sure you want to restore the   " + kCrLf + "default categories and the default" + kCrLf +
             "routines for each category?" + kCrLf + kCrLf + "Note: You will lose any changes" + kCrLf +
             "you made to the default" + kCrLf + "categories." + kCrLf + kCrLf))
        return;
    RestoreDefaultCategories();
}

// Returns true only when the defaults were stored and the lists filled again. It asks nothing, so
// a caller acting for the user has to confirm first.
bool frmMDIRoutineManager::RestoreDefaultCategories() {
    bool ok = false;
    {
        vb::Hourglass busy;
        ok = modProbDomainScheduleRoutines::RestoreDefaultCategories();
    }
    if (!ok) {
        // While the window is being activated a failure stays quiet, with no log entry and no box
        // here; the caller learns of it from the result.
        if (IsActivating)
            return false;
        modFileIO::LogError("Error in RestoreDefaultCategories in frmMDIRoutineManager. The defaults could not be "
                            "restored.");
        if (isVisible())
            vb::MsgBox("Unable to restore the defaults." + kCrLf + kCrLf + "An error occurred while restoring the   " +
                           kCrLf + "default categories and routines." + kCrLf + "Nothing was changed." + kCrLf + kCrLf,
                       vb::vbCritical);
        return false;
    }
    // The first hourglass ended with its block, so a second one covers the refilling.
    vb::Hourglass busy;
    modProbDomainScheduleRoutines::FillCategoryList(*qvcbol[200]);
    RefillMasterList();
    RefreshPreferredRoutinesTab();
    UpdateFileButtonState();
    return true;
}

// Fills the master list again and keeps the user's selection across the refill.
void frmMDIRoutineManager::RefillMasterList() {
    // Read before the fill, which replaces the items and with them the selection.
    const QString kept = SelectedText(qvlst[100]);
    modProbDomainScheduleRoutines::FillRoutineList(*qvlst[100]);
    // Nothing was selected before, so the first routine is taken. An empty list gets neither a
    // selection nor a click.
    if (modValidation::IsBlank(kept)) {
        if (qvlst[100]->ListCount() > 0) {
            qvlst[100]->setListIndex(0);
            qvlst_Click(100);
        }
    } else {
        modUI::SelectListItemByText(*qvlst[100], kept);
        // The handler is called directly so that whatever depends on the selection is brought up
        // to date after the refill.
        qvlst_Click(100);
    }
}

// Passes through a series of checks before it writes: a category is chosen, it is not the Master
// List, the dialog was answered "OK", the routine is not there yet, and the user agrees.
void frmMDIRoutineManager::AddRoutineToCategory() {
    if (!HasChoice(qvcbol[200], QStringLiteral("Category")))
        return;
    const QString category = SelectedText(qvcbol[200]);
    if (IsMasterList(category)) {
        if (isVisible())
            vb::MsgBox("Invalid category selection." + kCrLf + kCrLf + "To add to your Master List you must   " +
                           kCrLf + "use the Master Routines List dialog." + kCrLf + kCrLf,
                       vb::vbExclamation);
        if (qvcbol[200]->isVisible())
            qvcbol[200]->setFocus();
        return;
    }
    const RoutineChoice choice = GetRoutine(QStringLiteral("Select"), category, Owner(this));
    RefreshScreen();
    if (!SameText(choice.response, QStringLiteral("OK")))
        return;
    const QString routine = choice.routine;
    // The duplicate check reads the list on the screen, not the database, so it relies on that
    // list showing the routines of the selected category.
    if (modUI::CountListItemsByText(*qvlst[200], routine) > 0) {
        if (isVisible())
            vb::MsgBox("Invalid routine selection." + kCrLf + kCrLf + "The routine you selected is already   " + kCrLf +
                           "in this category." + kCrLf + kCrLf,
                       vb::vbInformation);
        return;
    }
    if (!Ask("Confirm add routine to category." + kCrLf + kCrLf + "Are you sure you want to add the routine   " +
             kCrLf + "'" + routine + "' to the category " + kCrLf + "'" + category + "'?" + kCrLf + kCrLf))
        return;
    using modProbDomainScheduleRoutines::Membership;
    // Starts as Failed, so success has to be reported by the call itself.
    Membership result = Membership::Failed;
    {
        vb::Hourglass busy;
        result = modProbDomainScheduleRoutines::AddRoutineToCategory(routine, category);
    }
    // A missing routine gets its own message as a warning; a failed write below is shown as
    // critical and says that nothing was changed.
    if (result == Membership::NotFound) {
        if (isVisible())
            vb::MsgBox("Unable to add routine to" + kCrLf + "category." + kCrLf + kCrLf +
                           "An unexpected error occurred while adding   " + kCrLf + "a routine to the category." +
                           kCrLf + kCrLf + "The routine was not found." + kCrLf + kCrLf,
                       vb::vbExclamation);
        modFileIO::LogError("Routine not found in AddRoutineToCategory in frmMDIRoutineManager.");
        return;
    }
    if (result == Membership::Failed) {
        modFileIO::LogError("Error in AddRoutineToCategory in frmMDIRoutineManager. The routine could not be added.");
        if (isVisible())
            vb::MsgBox("Unable to add routine to" + kCrLf + "category." + kCrLf + kCrLf +
                           "An error occurred while adding the   " + kCrLf + "routine. Nothing was changed." + kCrLf +
                           kCrLf,
                       vb::vbCritical);
        return;
    }
    // The routine list has to be loaded again first, because the new routine can be selected only
    // once it is in the list.
    qvcbol_Click(200);
    modUI::SelectListItemByText(*qvlst[200], routine);
    RefreshMasterListTab();
    RefreshPreferredRoutinesTab();
    UpdateFileButtonState();
}

// Needs both a selected routine and a selected category, since together they name the membership
// to remove. The routine itself is not what gets deleted.
void frmMDIRoutineManager::RemoveRoutineFromCategory() {
    if (!HasChoice(qvlst[200], QStringLiteral("Routine")))
        return;
    // Taken before the question and used again after the delete, so the list must not change in
    // between.
    const int position = qvlst[200]->ListIndex();
    const QString routine = SelectedText(qvlst[200]);
    if (!HasChoice(qvcbol[200], QStringLiteral("Category")))
        return;
    const QString category = SelectedText(qvcbol[200]);
    if (!Ask("Confirm delete routine from   " + kCrLf + "category." + kCrLf + kCrLf + "Delete the routine" + kCrLf +
             "'" + routine + "'" + kCrLf + "from the category" + kCrLf + "'" + category + "'?" + kCrLf + kCrLf))
        return;
    using modProbDomainScheduleRoutines::Membership;
    Membership result = Membership::Failed;
    {
        vb::Hourglass busy;
        result = modProbDomainScheduleRoutines::RemoveRoutineFromCategory(routine, category);
    }
    // Both outcomes share one box that differs in a single line: "Data not found." or "Nothing was
    // changed." Only Failed is logged.
    if (result == Membership::NotFound || result == Membership::Failed) {
        if (result == Membership::Failed)
            modFileIO::LogError("Error in RemoveRoutineFromCategory in frmMDIRoutineManager. The routine could not be "
                                "removed.");
        if (isVisible())
            vb::MsgBox("The routine was not deleted.   " + kCrLf + kCrLf + "An unexpected error occurred." + kCrLf +
                           (result == Membership::NotFound ? QString("Data not found.") : QString("Nothing was changed.")) +
                           kCrLf + kCrLf,
                       vb::vbCritical);
        return;
    }
    // Only this item is taken out, so the rest of the list keeps its order and needs no reload.
    qvlst[200]->RemoveItem(position);
    // When the last routine is gone the handler is run by hand, so that the details do not stay on
    // the removed routine.
    if (qvlst[200]->ListCount() == 0)
        qvlst_Click(200);
    RefreshMasterListTab();
    RefreshPreferredRoutinesTab();
    UpdateFileButtonState();
}

void frmMDIRoutineManager::RestoreCategoryDefaults() {
    if (!HasChoice(qvcbol[200], QStringLiteral("Category")))
        return;
    const QString category = SelectedText(qvcbol[200]);
    // Checked before the question, so the user is not asked to confirm a restore for which there
    // are no default routines.
    if (!modProbDomainScheduleRoutines::HasDefaultCategory(category)) {
        if (isVisible())
            vb::MsgBox("The category could not be" + kCrLf + "restored." + kCrLf + kCrLf +
                           "Default routines are unavailable for   " + kCrLf + "the category '" + category + "'." +
                           kCrLf + kCrLf,
                       vb::vbCritical);
        return;
    }
    if (!Ask("Confirm restore default routines" + kCrLf + "for category." + kCrLf + kCrLf +
             "Restore default routines for category   " + kCrLf + "'" + category + "'?" + kCrLf + kCrLf +
             "Note: You will lose any changes" + kCrLf + "you made to the category." + kCrLf + kCrLf))
        return;
    bool ok = false;
    {
        vb::Hourglass busy;
        ok = modProbDomainScheduleRoutines::RestoreCategoryDefaults(category);
    }
    if (!ok) {
        modFileIO::LogError("Error in RestoreCategoryDefaults in frmMDIRoutineManager. The category could not be "
                            "restored.");
        if (isVisible())
            vb::MsgBox("The category could not be" + kCrLf + "restored." + kCrLf + kCrLf +
                           "An error occurred. Nothing was changed.   " + kCrLf + kCrLf,
                       vb::vbCritical);
        return;
    }
    // The restore may have changed many routines at once, so the list is filled again as a whole
    // instead of being patched as after a single removal.
    modProbDomainScheduleRoutines::FillCategoryRoutineList(*qvlst[200], category);
    qvlst_Click(200);
    // The master list is filled again here, with its selection kept, where adding or removing a
    // single routine only refreshes that tab.
    RefillMasterList();
    RefreshPreferredRoutinesTab();
    UpdateFileButtonState();
}

} // namespace modRoutines
