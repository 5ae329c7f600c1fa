/*
 * Runs the pane for blank interview forms, qvcbol(300), and completed interviews, qvcbol(301),
 * which share the one sheet control w.qvInterview. A pick in either list leads to Show, which
 * settles unsaved changes through InterviewSheetCleanUP and then loads the row found by name. The
 * sheet's Completed flag and its name tell the save and restore code which recordset and row it
 * works on, so both have to be set together with the text. StartInterview copies the form shown
 * into a dialog and adds the answers as a new completed row. Focus matters as well: entering a
 * list selects or reloads its item, and UpdateButtons looks at the focused control.
 */
#include "recruiting/window/interviewstab.h"

#include <QApplication>

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frminterview.h"
#include "recruiting/window/frmmdirecruit.h"
#include "recruiting/window/preferencestab.h"
#include "recruiting/window/tabkit.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

namespace modRecruiting {

using modShell::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A match makes SaveInterviewSheet ask for a new name, so an edited sample is stored as a row of
// its own and the sample keeps its text.
bool IsSampleSheet(const QString& name) {
    for (const char* s : {"Sample Telephone Screening", "Sample Reference Check", "Sample Employer Reference Check"})
        if (modUI::SameText(name, QString::fromLatin1(s)))
            return true;
    return false;
}

// The name made unique among the items by "-1", "-2" and so on; the name itself is kept whole.
QString UniqueWhole(const QStringList& items, const QString& name) {
    // Case is ignored, so "ann lee" counts as taken when the list holds "Ann Lee".
    const auto taken = [&items](const QString& text) {
        for (const QString& item : items)
            if (item.compare(text, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!taken(name))
        return name;
    // The number is put on the original name, not on the last candidate: with "Ann" and "Ann-1" in
    // the list, n = 1 gives "Ann-1", which is taken, and n = 2 gives "Ann-2", which is returned.
    // The loop ends because the list is finite.
    for (int n = 1;; ++n)
        if (const QString candidate = name + QLatin1Char('-') + QString::number(n); !taken(candidate))
            return candidate;
}
} // namespace

// Enters the controls in the window's maps under their indexes. The other methods fetch them with
// at(), which throws on a missing index, so everything here has to be built before any of them
// runs; fra(2) must already exist for the same reason.
RecruitInterviewsTab::RecruitInterviewsTab(frmMDIRecruit& window) : w(window) {
    QWidget* pane = w.fra.at(2);
    // Builds one combo box, enters it in w.qvcbol and gives it the pane's right-click menu and a
    // status function. That function captures status and list by value because it runs long after
    // this constructor has returned.
    const auto combo = [this, pane](int index, QRect place, long help, int tab, const QString& status) {
        auto* list = PlaceControl(new QvCboList3(pane), QStringLiteral("qvcbol(%1)").arg(index), place, help, tab);
        w.qvcbol[index] = list;
        w.RouteMouseUp(list);
        // The focus text, then the list's first item or its Click again, then the buttons.
        // An empty completed list shows nothing of its own: the sheet shown stays the
        // blank form, and so do the buttons that act on it ("&Open As Web Page" among
        // them, which would otherwise leave Alt+O no way out of the list).
        const bool completedList = index == 301;
        w.SetStatusText(list, [this, list, status, completedList] {
            if (list->ListCount() > 0) {
                // Both lists feed one sheet, so on focus the sheet may be showing the other list's
                // item. Emitting Click by hand brings this list's selection back even though its
                // index has not changed.
                if (list->ListIndex() < 0)
                    list->setListIndex(0);
                else
                    emit list->Click();
            } else if (completedList) {
                return status;
            }
            w.UpdateFileButtonState();
            return status;
        });
        return list;
    };
    QvLabel3* completedLabel =
        w.AddLabel(pane, 301, QStringLiteral("C&ompleted Screenings && Interviews:"), {90, 180, 3075, 240}, 14038);
    QvCboList3* completed = combo(301, {120, 480, 4095, 420}, 14038, 41, QStringLiteral("Completed interviews"));
    // The buddy makes the label's Alt letter move the focus to the list, which in turn runs the
    // status function above and so loads an item.
    completedLabel->setBuddy(completed);
    w.AddButtons(pane, {{304, "&Delete", "Delete completed interview", {120, 915, 3735, 420}, 14039, 42}});
    QvLabel3* sheetsLabel =
        w.AddLabel(pane, 300, QStringLiteral("Blan&k Screening && Interview Forms:"), {90, 1395, 3015, 240}, 14040);
    QvCboList3* sheets = combo(300, {120, 1695, 3855, 420}, 14040, 44, QStringLiteral("Interview sheets"));
    sheetsLabel->setBuddy(sheets);
    // Each row gives the command index, caption, status text, rectangle in twips, help number and
    // tab position. Tab positions run on from the lists' own (41 and 44), so a new button needs a
    // number that fits between its neighbours.
    w.AddButtons(pane, {
                           {303, "S&tart Interview...", "Start interview...", {120, 2115, 2955, 420}, 14041, 45},
                           {305, "&Edit...", "Edit screening/interview sheet...", {3240, 2295, 1635, 420}, 14045, 46},
                           {300, "Ne&w...", "New interview sheet...", {120, 2575, 2355, 420}, 14042, 47},
                           {308, "&Open As Web Page", "Open worksheet as Web page", {2760, 2835, 2115, 420}, 14046, 48},
                           {301, "De&lete", "Delete interview sheet", {120, 3035, 1995, 420}, 14043, 49},
                           {312, "Save &As Web Page...", "Save worksheet as Web page...", {2400, 3375, 2475, 420},
                            14047, 50},
                           {302, "Sa&mples", "Reload sample interview sheets", {120, 3495, 1515, 420}, 14044, 51},
                       });
    QvLabel3* sheetLabel = w.AddLabel(pane, 302, QStringLiteral("Inter&view/Screening Form:"), {4890, 60, 2250, 240}, 14048);
    w.qvInterview = new aoInterview(pane);
    w.qvInterview->setObjectName(QStringLiteral("qvInterview"));
    w.qvInterview->setGeometry(TwipsRect(4920, 360, 3255, 3855));
    w.qvInterview->setTabIndex(53);
    sheetLabel->setBuddy(w.qvInterview);
    // A function and not a fixed text, because the sheet changes between viewing and editing, and
    // between form and completed interview, while the window is open.
    w.SetStatusText(w.qvInterview, [this] {
        const bool edit = w.qvInterview->EditMode();
        if (w.qvInterview->Completed())
            return edit ? QStringLiteral("Edit completed interview...") : QStringLiteral("View completed interview");
        return edit ? QStringLiteral("Edit interview sheet...") : QStringLiteral("View the interview sheet");
    });
    // The sheet passes itself as the exception, so moving over it ends the rollovers of the other
    // controls but not its own.
    QObject::connect(w.qvInterview, &QvControl::MouseMove, w.qvInterview,
                     [this](int16_t&, int16_t&, float&, float&) { w.FraUpdate(w.qvInterview); });
    // A right click on the sheet while it is read-only reaches the pane, whose menu
    // opens once; while it is edited, the sheet's own menu opens.
    QObject::connect(sheets, &QvControl::Click, sheets, [this] {
        // repaint() paints at once instead of queuing, so the pane is up to date before Show reads
        // the table or opens a question box.
        w.fra.at(2)->repaint();
        UpdateInterviewSheet();
    });
    QObject::connect(completed, &QvControl::Click, completed, [this] {
        w.fra.at(2)->repaint();
        UpdateCompletedInterviewSheet();
    });
    // The Delete key does the work of the delete button when it is released. The focus is set back
    // whether or not a row was deleted, so the keyboard stays with the list.
    QObject::connect(sheets, &QvControl::KeyUp, sheets, [this, sheets](int16_t& key, int16_t&) {
        if (key == modControls::vbKeyDelete) {
            DeleteInterviewSheet();
            sheets->setFocus();
        }
    });
    QObject::connect(completed, &QvControl::KeyUp, completed, [this, completed](int16_t& key, int16_t&) {
        if (key == modControls::vbKeyDelete) {
            DeleteCompletedInterview();
            completed->setFocus();
        }
    });
}

void RecruitInterviewsTab::FillInterviewSheetList(QvCboList3& list) { FillNames(list, QStringLiteral("Interview Sheets")); }

void RecruitInterviewsTab::FillCompletedInterviewList(QvCboList3& list) { FillNames(list, QStringLiteral("Interviews")); }

// Looks the name up in the recordset of the chosen kind. Callers read the current row of that same
// recordset afterwards, so on false they must not use it.
bool RecruitInterviewsTab::Find(bool completed, const QString& name) {
    return FindName(completed ? w.rcsInterviews : w.rcsInterviewSheets, name);
}

void RecruitInterviewsTab::UpdateInterviewSheet() { Show(false); }

void RecruitInterviewsTab::UpdateCompletedInterviewSheet() { Show(true); }

// Loads the item selected in one of the lists into the shared sheet. The order matters: the
// selection is checked, unsaved changes are settled, the row is found, and only then is the old
// content replaced, so a refused clean-up or a missing row leaves the old text on the sheet.
void RecruitInterviewsTab::Show(bool completed) {
    // While this is set, a Click caused by code moving the selection is not taken for a choice of
    // the user, which would start another load and another save question.
    if (w.Reselecting)
        return;
    QvCboList3* list = w.qvcbol.at(completed ? 301 : 300);
    aoInterview* sheet = w.qvInterview;
    if (list->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(&w, completed ? QStringLiteral("Interview") : QStringLiteral("Interview Sheet"),
                                               list);
        return;
    }
    // Copied before the clean-up, because saving there may add an item to a list, and an index
    // read afterwards could then point at a different entry.
    const QString name = list->List(list->ListIndex());
    if (modValidation::IsBlank(name))
        return;
    Hourglass wait(&w);
    if (InterviewSheetCleanUP()) {
        w.qvcmd.at(305)->setCaption(QStringLiteral("&Edit..."));
        dao::RecordsetPtr& rs = completed ? w.rcsInterviews : w.rcsInterviewSheets;
        try {
            if (!rs || rs->RecordCount() == 0)
                return;
            if (!Find(completed, name)) {
                if (w.ShowsBoxes())
                    vb::MsgBox("Unable to display interview." + kCrLf + kCrLf + "An unexpected error occurred. Data   " +
                                   kCrLf + "not found." + kCrLf + kCrLf,
                               vb::vbExclamation);
                modFileIO::LogError(completed ? QStringLiteral("Interview not found after retrieval in control.  "
                                                               "frmMDIRecruit UpdateCompletedInterviewSheet.")
                                              : QStringLiteral("Interview not found after retrieval in control.  "
                                                               "frmMDIRecruit UpdateInterviewSheet."));
                return;
            }
            LoadShown(*rs, completed);
            // LoadShown leaves the edit mode and the name alone, so both are set here. Later saves
            // and restores look the row up by this name.
            sheet->setEditMode(false);
            sheet->setInterviewSheetName(name);
            // These three act on the sheet shown, so they are turned on once a row has been
            // loaded; ListEmptied turns the same three off.
            for (int i : {305, 308, 312})
                w.qvcmd.at(i)->setEnabled(true);
            // The Alt letter changes with the caption: Alt+R for a completed interview, Alt+V for
            // a blank form.
            w.qvlbl.at(302)->setCaption(completed ? QStringLiteral("Completed Interview/Sc&reening Form:")
                                                  : QStringLiteral("Blank Inter&view/Screening Form:"));
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
        return;
    }
    // The clean-up did not go through, so the old sheet stays with its changes. The list is sent
    // back by that sheet's name instead of being left on an item that was not loaded.
    Reselect(w, *list, sheet->InterviewSheetName(), Qt::CaseInsensitive);
}

namespace {
// The text promises that the changes are still on the sheet, so a caller must not clear or reload
// it on this path.
void ShowInterviewSaveFailure() {
    vb::MsgBox("Unable to save the interview sheet." + kCrLf + kCrLf + "The changes could not be stored.   " + kCrLf +
                   "They are still shown; try again." + kCrLf + kCrLf,
               vb::vbExclamation);
}
} // namespace

// Settles unsaved changes before something else takes the sheet's place. True means the caller may
// replace the content: no save was called for, or the save succeeded. False means the name
// question was cancelled or the store failed, and the caller has to leave the sheet as it is.
bool RecruitInterviewsTab::InterviewSheetCleanUP() {
    aoInterview* sheet = w.qvInterview;
    if (!ChoseToSaveChanges(w, *sheet,
                            "Confirm save changes." + kCrLf + kCrLf + "Do you want to save changes to this interview   " +
                                kCrLf + "sheet?" + kCrLf + kCrLf))
        return true;
    const bool completed = sheet->Completed();
    QString name = sheet->InterviewSheetName();
    // A blank name means there is no row to update yet. The flag is passed on to StoreNamedRow and
    // later decides whether a list gets a new item.
    const bool asked = modValidation::IsBlank(name);
    if (asked) {
        const auto typed = AskSheetName(&w, QStringLiteral("Save Interview"), QStringLiteral("Save Interview As..."),
                                        QStringLiteral("Save &As: "),
                                        DefaultSheetName(QStringLiteral("My Interview Sheet "), Items(*w.qvcbol.at(300))),
                                        completed ? QStringLiteral("Interviews") : QString());
        if (!typed)
            return false;
        name = *typed;
    }
    dao::RecordsetPtr& rs = completed ? w.rcsInterviews : w.rcsInterviewSheets;
    try {
        // Throwing sends a missing recordset down the same path as a failed write: logged,
        // reported to the user and answered with false.
        if (!rs)
            throw std::runtime_error("no recordset");
        StoreNamedRow(rs, asked, name, QStringLiteral("Interview"), sheet->GetInterviewSheet(),
                      completed ? QStringLiteral("Interview not found in database when stated in "
                                                 "qvInterview.  frmMDIRecruit InterviewSheetCleanUP.")
                                : QStringLiteral("Interview sheet name not found in database when stated in "
                                                 "qvInterview.  frmMDIRecruit InterviewSheetCleanUP."));
        // Runs the query again so that later lookups by name see the stored row. It stands inside
        // the try, so a failure here is also reported as a failed save.
        rs->Requery();
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        // The user's Yes is not dropped in silence: the sheet stays in edit mode with its changes.
        CancelPending(rs);
        ShowInterviewSaveFailure();
        return false;
    }
    if (asked) {
        // An asked name goes to the list of its own table.
        w.qvcbol.at(completed ? 301 : 300)->AddItem(name);
        sheet->setInterviewSheetName(name);
    }
    // Reached only after a successful store. The failure paths return earlier, so a sheet that was
    // not stored still counts as changed and is asked about again.
    sheet->setModified(false);
    return true;
}

// Asks for a name, stores an empty row under it and only then opens the sheet for editing, so that
// the later save has a row to find. Cancelling the name leaves the sheet as it was after the
// clean-up.
void RecruitInterviewsTab::NewInterviewSheet() {
    if (!InterviewSheetCleanUP())
        return;
    QvCboList3* list = w.qvcbol.at(300);
    const QString proposal = DefaultSheetName(QStringLiteral("My Interview Sheet "), Items(*list));
    const auto typed = AskSheetName(&w, QStringLiteral("New Interview"), QStringLiteral("New Interview"),
                                    QStringLiteral("Interview &Name: "), proposal);
    if (typed) {
        Hourglass wait(&w);
        const QString name = *typed;
        aoInterview* sheet = w.qvInterview;
        sheet->ClearInterviewSheet();
        sheet->setEditMode(true);
        sheet->setInterviewSheetName(name);
        sheet->setCompleted(false);
        sheet->ClearUndoBuffer();
        // Comes after the clearing and naming, so the empty sheet does not count as changed;
        // otherwise selecting the new item would ask to save it.
        sheet->setModified(false);
        bool stored = false;
        try {
            // The row is added by table name and not through w.rcsInterviewSheets, so that
            // recordset has to be requeried before Show can find the new name.
            InsertBlankRow(QStringLiteral("Interview Sheets"), QStringLiteral("Interview"), name);
            // Set before the requery, so an error in the requery alone is logged but the sheet
            // still counts as created.
            stored = true;
            if (w.rcsInterviewSheets)
                w.rcsInterviewSheets->Requery();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
        if (stored) {
            FillInterviewSheetList(*list);
            modUI::SelectListItemByText(*list, name);
            w.UpdateFileButtonState();
            // Command 305 toggles editing, so it has to follow the selection of the new item:
            // Show, run by the list's Click, leaves the edit mode off and the toggle then turns it
            // on.
            w.qvcmd_click(305);
            return;
        }
        // Without a stored row there is nothing to save into, so the edit mode set above is taken
        // back.
        sheet->setEditMode(false);
        vb::MsgBox("Unable to create the interview sheet." + kCrLf + kCrLf + "The new sheet could not be stored.   " +
                       kCrLf + kCrLf,
                   vb::vbExclamation);
    }
    w.UpdateFileButtonState();
}

// Hands ToggleSheetEdit the save question and its two outcomes: save, which reports success, and
// restore, which brings the stored text back. A sheet without a name is left alone, since no row
// could be looked up for it.
void RecruitInterviewsTab::ToggleInterviewSheetEdit() {
    aoInterview* sheet = w.qvInterview;
    QvCmd3* button = w.qvcmd.at(305);
    if (modValidation::IsBlank(sheet->InterviewSheetName()))
        return;
    SheetEditSteps steps;
    steps.clearUndoOnEdit = true;
    steps.saveQuestion = "Confirm save changes." + kCrLf + kCrLf + "Do you want to save changes made to the interview  " +
                         kCrLf + "sheet?" + kCrLf + kCrLf;
    steps.save = [this] { return SaveInterviewSheet(); };
    steps.restore = [this] {
        Hourglass wait(&w);
        RestoreInterviewSheet();
    };
    ToggleSheetEdit(w, *button, *sheet, steps);
}

// Discards what is on the sheet by loading its stored row again. The table follows from the
// sheet's own Completed flag and not from a list, and the edit mode is not touched. If the row is
// not found, that is logged and the sheet keeps its present text.
void RecruitInterviewsTab::RestoreInterviewSheet() {
    aoInterview* sheet = w.qvInterview;
    const bool completed = sheet->Completed();
    dao::RecordsetPtr& rs = completed ? w.rcsInterviews : w.rcsInterviewSheets;
    try {
        if (!rs || rs->RecordCount() == 0)
            return;
        if (!Find(completed, sheet->InterviewSheetName())) {
            modFileIO::LogError(completed ? QStringLiteral("Interview not found after restoring old copy when user "
                                                           "cancels save.  frmMDIRecruit EditInterviewSheet.")
                                          : QStringLiteral("Interview not found when attempting to restore after user "
                                                           "cancels save.  frmMDIRecruit EditInterviewSheet."));
            return;
        }
        LoadShown(*rs, completed);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

// Expects the recordset to stand on the wanted row already, so a successful Find has to come
// first.
void RecruitInterviewsTab::LoadShown(dao::Recordset& row, bool completed) {
    aoInterview* sheet = w.qvInterview;
    sheet->ClearInterviewSheet();
    sheet->SetInterviewSheet(vb::TextOf(row.Get(QStringLiteral("Interview"))));
    // The undo buffer and the changed flag are reset after the text is in, so that loading is not
    // itself something to undo or to save.
    sheet->ClearUndoBuffer();
    sheet->setCompleted(completed);
    sheet->setModified(false);
}

void RecruitInterviewsTab::DeleteInterviewSheet() {
    QvCboList3* list = w.qvcbol.at(300);
    DeleteRowTexts texts;
    texts.invalidSelection = QStringLiteral("Interview");
    texts.confirm = "Confirm delete interview" + kCrLf + "sheet." + kCrLf + kCrLf + "Are you sure you want to delete" +
                    kCrLf + "this interview sheet?" + kCrLf + kCrLf + "Note:  The delete cannot be undone.   " + kCrLf +
                    kCrLf;
    texts.failure = "Unable to delete the interview sheet." + kCrLf + kCrLf + "Nothing was deleted.   " + kCrLf + kCrLf;
    DeleteSelectedRow(w, *list, QStringLiteral("Interview Sheets"), w.rcsInterviewSheets, texts, [this, list](int index) {
        // Clearing comes first because it resets the changed flag. Focusing the list runs its
        // status function, which loads the next item through Show, and Show should find no
        // leftover changes to ask about.
        ClearShownAfterDelete(false);
        list->RemoveItem(index);
        list->setFocus();
        ListEmptied(*list);
    });
}

void RecruitInterviewsTab::DeleteCompletedInterview() {
    QvCboList3* list = w.qvcbol.at(301);
    DeleteRowTexts texts;
    texts.invalidSelection = QStringLiteral("Interview");
    texts.confirm = "Confirm delete interview." + kCrLf + kCrLf + "Are you sure you want to delete   " + kCrLf +
                    "this interview?" + kCrLf + kCrLf + "Note:  The delete cannot be undone." + kCrLf + kCrLf;
    texts.failure = "Unable to delete the interview." + kCrLf + kCrLf + "Nothing was deleted.   " + kCrLf + kCrLf;
    DeleteSelectedRow(w, *list, QStringLiteral("Interviews"), w.rcsInterviews, texts, [this, list](int index) {
        // Differs from the blank forms in that the sheet's name is dropped as well.
        ClearShownAfterDelete(true);
        list->RemoveItem(index);
        // The focus is moved only when the list can be seen, so a delete while the pane is hidden
        // does not try to take the keyboard.
        if (list->isVisible())
            list->setFocus();
        ListEmptied(*list);
    });
}

// Leaves an empty, read-only, unchanged sheet. With forgetName the name goes too, after which
// ToggleInterviewSheetEdit and OpenInterviewSheetAsWebPage stop at their blank-name checks.
void RecruitInterviewsTab::ClearShownAfterDelete(bool forgetName) {
    aoInterview* sheet = w.qvInterview;
    sheet->setEditMode(false);
    sheet->ClearInterviewSheet();
    sheet->ClearUndoBuffer();
    if (forgetName)
        sheet->setInterviewSheetName(QString());
    sheet->setModified(false);
    w.qvcmd.at(305)->setCaption(QStringLiteral("&Edit..."));
}

// Has to be called after RemoveItem, because it goes by the new count: removing the only item
// gives 0 and turns the three sheet buttons off, while removing one of three gives 2 and leaves
// them alone. The other button states are refreshed in both cases.
void RecruitInterviewsTab::ListEmptied(const QvCboList3& list) {
    if (list.ListCount() == 0)
        for (int i : {305, 308, 312})
            w.qvcmd.at(i)->setEnabled(false);
    w.UpdateFileButtonState();
}

// Settles the sheet's changes first, because the reload works on the table the sheet may have come
// from; a refused clean-up ends it before anything is touched.
void RecruitInterviewsTab::ReloadSampleInterviewSheets() {
    if (!InterviewSheetCleanUP())
        return;
    // The question is skipped while the window is hidden or the tables are being seeded on
    // activation, and the reload then goes ahead without an answer.
    if (w.ShowsBoxes() && !w.SeedingOnActivate &&
        vb::MsgBox("Confirm reload sample interview    " + kCrLf + "sheets." + kCrLf + kCrLf +
                       "Are you sure you want to reload" + kCrLf + "the sample interview sheets?" + kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    SampleRows rows;
    rows.seed = QStringLiteral("Default Interview");
    rows.table = QStringLiteral("Interview Sheets");
    rows.column = QStringLiteral("Interview");
    rows.failure = "Unable to reload the sample interview sheets." + kCrLf + kCrLf + "Nothing was changed.   " + kCrLf +
                   kCrLf;
    ReloadSampleRows(w, rows, w.rcsInterviewSheets, *w.qvcbol.at(300));
}

// Holds an interview on the selected blank form and stores the answers under the interviewee's
// name. Nothing is added to the completed interviews until the dialog has been closed with OK.
void RecruitInterviewsTab::StartInterview() {
    QvCboList3* sheets = w.qvcbol.at(300);
    aoInterview* sheet = w.qvInterview;
    if (sheets->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(&w, QStringLiteral("Form"), sheets);
        return;
    }
    // The sheet may show a completed interview although the forms list still has a selection. Such
    // a sheet is refused as a starting point; focusing the forms list then loads its selected
    // form.
    if (sheet->Completed()) {
        if (w.ShowsBoxes()) {
            vb::MsgBox("Invalid form selection." + kCrLf + kCrLf + "Select to display a form before starting   " +
                           kCrLf + "a new interview." + kCrLf + kCrLf,
                       vb::vbExclamation);
            sheets->setFocus();
        }
        return;
    }
    UpdateInterviewSheet();
    const QString typed = vb::InputBox(QStringLiteral("Type the name of the person being interviewed.") + kCrLf + kCrLf +
                                           QStringLiteral("Note: The name cannot be changed later."),
                                       QStringLiteral("Input Name"), QStringLiteral("Interviewee Name"));
    if (modValidation::IsBlank(typed))
        return;
    // The name is stored and found as given: a bar or a double quote would break its row.
    if (!modValidation::ValidateNoBarOrQuote(typed, true, &w, QStringLiteral("Name")))
        return;
    QWidget* owner = modSchedule::MainWindowOr(&w);
    QString response, result;
    {
        Hourglass wait(&w);
        frmInterview dialog(owner);
        dialog.SetInterview(sheet->GetInterviewSheet(), typed);
        dialog.RestoreState();
        // The dialog waits for the user, so the busy cursor is taken off the window while it is
        // open, although wait lives on to the end of the block.
        w.unsetCursor();
        vb::ShowModal(&dialog, owner);
        if (auto* main = modShell::frmMDIMain::Instance())
            main->RefreshScreen();
        // Both values are copied out here because the dialog is destroyed at the closing brace.
        response = dialog.Response;
        result = dialog.GetInterview();
    }
    if (!modUI::SameText(response, QStringLiteral("OK")))
        return;
    Hourglass wait(&w);
    QvCboList3* completed = w.qvcbol.at(301);
    // Worked out after the dialog, against the list as it is then: a second interview with "Ann
    // Lee" is stored as "Ann Lee-1", so the two rows can be told apart when looked up by name.
    const QString stored = UniqueWhole(Items(*completed), typed);
    try {
        if (!w.rcsInterviews)
            throw std::runtime_error("no recordset");
        // AddNew only starts a row, which reaches the table at Update. An error in between leaves
        // it pending, which is why the handler calls CancelPending.
        w.rcsInterviews->AddNew();
        w.rcsInterviews->Set(QStringLiteral("name"), vb::Variant(stored));
        w.rcsInterviews->Set(QStringLiteral("Interview"), vb::Variant(result));
        w.rcsInterviews->Update();
        w.rcsInterviews->Requery();
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        CancelPending(w.rcsInterviews);
        vb::MsgBox("Unable to store the interview." + kCrLf + kCrLf + "The interview could not be saved.   " + kCrLf +
                       kCrLf,
                   vb::vbExclamation);
        return;
    }
    // The list is refilled from the table first, so that the stored name is there to be selected.
    FillCompletedInterviewList(*completed);
    modUI::SelectListItemByText(*completed, stored);
    if (completed->isEnabled() && completed->isVisible())
        completed->setFocus();
    w.UpdateFileButtonState();
}

void RecruitInterviewsTab::OpenInterviewSheetAsWebPage() {
    aoInterview* sheet = w.qvInterview;
    if (modValidation::IsBlank(sheet->InterviewSheetName())) {
        modValidation::ShowInvalidSelectionMsg(&w, QStringLiteral("Interview Sheet"), sheet);
        return;
    }
    QString page = BuildInterviewSheetHtml(sheet->Completed() ? QStringLiteral("ci") : QStringLiteral("is"),
                                           QStringLiteral("All Assistants"), vb::TextOf(vb::Variant(vb::Now())));
    ShowSheetPage(page, QStringLiteral("Interview.htm"));
}

// Takes the name and the rows from the sheet control and not from the recordset, so edits that are
// not yet stored appear on the page too.
QString RecruitInterviewsTab::BuildInterviewSheetHtml(const QString& typeCode, const QString& assistant,
                                                      const QString& date) const {
    SheetPage kind;
    kind.title = QStringLiteral("Interview");
    kind.styleClass = QStringLiteral("interview");
    kind.header = QStringLiteral("InterviewSheets");
    kind.heading = QStringLiteral("INTERVIEW SHEET");
    // The rows below this heading come from the sheet's OutputHTMLTableRows, so its cells and
    // these four columns have to agree in number and order.
    kind.headRow = QStringLiteral("<tr><th width='75%'>Question</th><th width='8%'>Yes</th><th width='8%'>No</th>"
                                  "<th width='8%'>Notes</th></tr>") +
                   kCrLf;
    return BuildSheetPage(kind, typeCode, assistant, date, w.qvInterview->InterviewSheetName(),
                          w.qvInterview->OutputHTMLTableRows());
}

// Stores the sheet when an edit ends; true means the row was written. A completed interview or an
// ordinary form goes back under its own name, while a sample or an unnamed sheet needs a new one:
// after editing "Sample Reference Check" the user is asked what to file it as.
bool RecruitInterviewsTab::SaveInterviewSheet() {
    aoInterview* sheet = w.qvInterview;
    const bool completed = sheet->Completed();
    QString name;
    bool newName = false;
    if (!completed) {
        QvCboList3* list = w.qvcbol.at(300);
        if (list->ListIndex() < 0)
            return false;
        name = list->List(list->ListIndex());
        newName = IsSampleSheet(name) || modValidation::IsBlank(name);
    } else {
        name = sheet->InterviewSheetName();
        newName = modValidation::IsBlank(name);
    }
    Hourglass wait(&w);
    if (newName) {
        // A completed interview's name is checked against, and goes to, the interviews.
        QvCboList3* target = w.qvcbol.at(completed ? 301 : 300);
        const auto typed = AskSheetName(&w, QStringLiteral("Save Interview"), QStringLiteral("File Interview As..."),
                                        QStringLiteral("File &As: "), modFileIO::GetUniqueListText(Items(*target), name),
                                        completed ? QStringLiteral("Interviews") : QString());
        // Cancelling the name drops the edits by reloading the stored text, whereas a failed store
        // further down leaves them on the sheet.
        if (!typed) {
            RestoreInterviewSheet();
            return false;
        }
        name = *typed;
    } else {
        // The row is looked up by the name the sheet was given when it was loaded, not by the
        // list's text.
        name = sheet->InterviewSheetName();
    }
    dao::RecordsetPtr& rs = completed ? w.rcsInterviews : w.rcsInterviewSheets;
    try {
        if (!rs)
            throw std::runtime_error("no recordset");
        StoreNamedRow(rs, newName, name, QStringLiteral("Interview"), sheet->GetInterviewSheet(),
                      completed ? QStringLiteral("Interview not found in database after first check in "
                                                 "SaveInterviewSheet.  frmMDIRecruit SaveInterviewSheet.")
                                : QStringLiteral("Interview sheet name not found in database after first "
                                                 "check in SaveInterviewSheet.  frmMDIRecruit SaveInterviewSheet."));
        rs->Requery();
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        CancelPending(rs);
        ShowInterviewSaveFailure();
        return false;
    }
    // Cleared before the new item is selected below: the Click of that selection runs Show, whose
    // clean-up would otherwise ask to save what has just been stored.
    sheet->setModified(false);
    if (newName) {
        sheet->setInterviewSheetName(name);
        QvCboList3* target = w.qvcbol.at(completed ? 301 : 300);
        if (completed)
            FillCompletedInterviewList(*target);
        else
            FillInterviewSheetList(*target);
        modUI::SelectListItemByText(*target, name);
    }
    return true;
}

// Delete and start follow the counts of their own lists, whatever has the focus. The edit and web
// page buttons serve both lists, so for them the focus decides which count applies.
void RecruitInterviewsTab::UpdateButtons() {
    const auto set = [this](int i, bool v) {
        // A button is touched only when its state really changes, so frequent calls cause no
        // needless updates.
        if (w.qvcmd.at(i)->isEnabled() != v)
            w.qvcmd.at(i)->setEnabled(v);
    };
    const bool completed = w.qvcbol.at(301)->ListCount() > 0;
    const bool sheets = w.qvcbol.at(300)->ListCount() > 0;
    set(304, completed);
    set(303, sheets);
    set(301, sheets);
    QWidget* focus = QApplication::focusWidget();
    // With the focus outside this window, or nowhere, the three shared buttons keep their state.
    if (focus && w.isAncestorOf(focus)) {
        QvCboList3* c301 = w.qvcbol.at(301);
        // The focus may sit on a child widget inside the combo box, so descendants count as the
        // list too. With no completed interviews and three forms, focus on the completed list
        // turns the three buttons off, and focus anywhere else in the window turns them on.
        const bool on301 = focus == c301 || c301->isAncestorOf(focus);
        const bool v = on301 ? completed : sheets;
        for (int i : {305, 308, 312})
            set(i, v);
    }
}

} // namespace modRecruiting
