/*
 * Keeps named employer preference worksheets in the Preferences table and shows one at a time in a
 * sheet control that can be viewed or edited. Picking a name in the list finds its row in the
 * window's shared recordset and loads it into the sheet; saving writes the sheet back under its
 * name and requeries. Recordset, list selection and the sheet's name, edit mode and modified flag
 * must agree, so most methods end by bringing them into line. Choosing another worksheet, making a
 * new one and reloading the samples first offer to save changes, and stop when that returns false.
 * The web page is built from the sheet itself.
 */
#include "recruiting/window/preferencestab.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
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
#include "recruiting/window/frmmdirecruit.h"
#include "recruiting/window/tabkit.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

#include <QApplication>

namespace modRecruiting {

using modShell::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Recognises the two supplied worksheets by name. SavePreferencesWorksheet uses this to ask for
// another name instead of writing over a sample.
bool IsSample(const QString& name) {
    return modUI::SameText(name, QStringLiteral("Sample")) || modUI::SameText(name, QStringLiteral("Sample Live In"));
}
} // namespace

// Appends today's date with spaces for slashes: "My Prefs " on 5 March 2024 becomes "My Prefs 3 5
// 24". The replace applies to the formatted date alone, so a slash in the text passed in would
// stay.
QString DatedName(const QString& text) {
    return text + vb::Format(vb::Variant(vb::Today()), QStringLiteral("m/d/yy")).replace(QLatin1Char('/'), QLatin1Char(' '));
}

QString DefaultSheetName(const QString& text, const QStringList& items) {
    return modFileIO::GetUniqueListText(items, DatedName(text));
}

// Asks for a name and returns nothing unless the dialog was answered with OK, so callers can tell
// a cancel from a typed name. The name comes back as entered, without a check here.
std::optional<QString> AskSheetName(QWidget* window, const QString& mode, const QString& caption,
                                    const QString& label, const std::optional<QString>& initial, const QString& table) {
    QWidget* owner = modSchedule::MainWindowOr(window);
    // A caller may already show the hourglass, as SavePreferencesWorksheet does, and the user
    // needs a normal pointer to answer the dialog.
    window->unsetCursor();
    const modSchedule::NameAnswer answer = modSchedule::AskName(owner, mode, caption, label, initial, table);
    if (auto* main = modShell::frmMDIMain::Instance())
        main->RefreshScreen();
    if (!modUI::SameText(answer.response, QStringLiteral("OK")))
        return std::nullopt;
    return answer.name;
}

RecruitPreferencesTab::RecruitPreferencesTab(frmMDIRecruit& window) : w(window) {
    QWidget* pane = w.fra.at(1);
    w.AddButtons(pane, {
                           {203, "&Edit...", "Edit worksheet...", {1320, 360, 3195, 420}, 14020, 21},
                           {201, "&Open As Web Page", "Open worksheet as Web page", {1800, 840, 2715, 420}, 14021, 22},
                           {200, "Save &As Web Page...", "Save worksheet as Web page...", {2205, 1320, 2310, 420},
                            14022, 23},
                       });
    QvLabel3* listLabel = w.AddLabel(pane, 201, QStringLiteral("Preferences &Worksheets:"), {90, 1800, 2160, 240}, 14016);
    auto* list = PlaceControl(new QvCboList3(pane), QStringLiteral("qvcbol(200)"), {120, 2100, 3255, 375}, 14016, 25);
    listLabel->setBuddy(list);
    w.qvcbol[200] = list;
    w.SetStatusText(list, QStringLiteral("Preferences worksheets"));
    w.RouteMouseUp(list);
    // The pane is repainted at once, before the load, because the load may open a question or keep
    // the database busy while the closed list would still leave its traces.
    QObject::connect(list, &QvControl::Click, list, [this] {
        w.fra.at(1)->repaint();
        ShowSelectedPreferencesWorksheet();
    });
    // Focus goes back to the list however the deletion ends, also when the user declines it, so
    // the keyboard can go on from there.
    QObject::connect(list, &QvControl::KeyUp, list, [this, list](int16_t& key, int16_t&) {
        if (key == modControls::vbKeyDelete) {
            DeletePreferencesWorksheet();
            list->setFocus();
        }
    });
    w.AddButtons(pane, {
                           {202, "&New...", "New worksheet...", {120, 2520, 2715, 420}, 14017, 26},
                           {204, "De&lete", "Delete worksheet", {120, 3000, 2115, 420}, 14018, 27},
                           {206, "Sa&mples", "Load sample worksheets", {120, 3480, 1515, 420}, 14019, 28},
                       });
    QvLabel3* sheetLabel =
        w.AddLabel(pane, 200, QStringLiteral("Employer Preferences Wor&ksheet:"), {4650, 60, 2895, 240}, 14023);
    w.qvPreferences = new aoPreferences(pane);
    w.qvPreferences->setObjectName(QStringLiteral("qvPreferences"));
    w.qvPreferences->setGeometry(TwipsRect(4680, 360, 3495, 3855));
    w.qvPreferences->setTabIndex(30);
    sheetLabel->setBuddy(w.qvPreferences);
    // Worked out on demand from two states: without a selection the text is neutral, otherwise the
    // sheet's edit mode decides between editing and viewing.
    w.SetStatusText(w.qvPreferences, [this] {
        if (w.qvcbol.at(200)->ListIndex() < 0)
            return QStringLiteral("Preferences worksheet");
        return w.qvPreferences->EditMode() ? QStringLiteral("Edit worksheet...") : QStringLiteral("View worksheet");
    });
    QObject::connect(w.qvPreferences, &QvControl::MouseMove, w.qvPreferences,
                     [this](int16_t&, int16_t&, float&, float&) { w.FraUpdate(w.qvPreferences); });
}

// Moves the shared recordset to the named worksheet. LoadShown reads whatever row is current, so
// it may run only after this has returned true.
bool RecruitPreferencesTab::Search(const QString& name) { return FindName(w.rcsPreferences, name); }

void RecruitPreferencesTab::FillPreferencesWorksheetList(QvCboList3& list) {
    FillNames(list, QStringLiteral("Preferences"));
}

// Loads the worksheet selected in the list, after offering to save the one on the sheet. If that
// save is cancelled or fails, the sheet keeps its content and the list is set back to match it.
void RecruitPreferencesTab::ShowSelectedPreferencesWorksheet() {
    // Putting the old selection back at the end could raise another Click; without this guard the
    // save question could come up a second time.
    if (w.Reselecting)
        return;
    QvCboList3* list = w.qvcbol.at(200);
    aoPreferences* sheet = w.qvPreferences;
    // No selection is worth a message only when there is something to select; with an empty list
    // the method ends quietly.
    if (list->ListIndex() < 0) {
        if (list->ListCount() > 0)
            modValidation::ShowInvalidSelectionMsg(&w, QStringLiteral("Worksheet"), list);
        return;
    }
    const QString name = list->List(list->ListIndex());
    if (modValidation::IsBlank(name))
        return;
    Hourglass wait(&w);
    // True means the sheet may be replaced, whether the changes were saved or given up.
    if (PromptSavePreferencesWorksheet()) {
        w.qvcmd.at(203)->setCaption(QStringLiteral("&Edit..."));
        try {
            if (!w.rcsPreferences || w.rcsPreferences->RecordCount() == 0)
                return;
            if (!Search(name))
                return;
            // The modified flag is cleared last, after the load, the mode and the name, so that
            // none of these steps is later taken for a change by the user.
            LoadShown();
            sheet->setEditMode(false);
            sheet->setWorksheetName(name);
            sheet->setModified(false);
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
        return;
    }
    // The sheet still shows the earlier worksheet with its unsaved changes, so its own name, and
    // not the one just clicked, has to be selected.
    Reselect(w, *list, sheet->WorksheetName(), Qt::CaseSensitive);
}

namespace {
// Shared by both save paths. The message promises that the changes are still shown, so a caller
// must not clear or reload the sheet on failure.
void ShowWorksheetSaveFailure() {
    vb::MsgBox("Unable to save the worksheet." + kCrLf + kCrLf + "The changes could not be stored.   " + kCrLf +
                   "They are still shown; try again." + kCrLf + kCrLf,
               vb::vbExclamation);
}
} // namespace

// Returns true when the caller may replace the sheet: there was nothing to save, the user
// declined, or the save succeeded. It returns false when the name dialog was cancelled or the
// write failed, and the caller must then stop.
bool RecruitPreferencesTab::PromptSavePreferencesWorksheet() {
    aoPreferences* sheet = w.qvPreferences;
    if (!ChoseToSaveChanges(w, *sheet,
                            "Confirm save any changes?" + kCrLf + kCrLf +
                                "Do you want to save any changes to the preferences   " + kCrLf + "worksheet?" + kCrLf +
                                kCrLf))
        return true;
    QString name = sheet->WorksheetName();
    // A sheet without a name needs one before it can be stored. The flag is kept because it also
    // tells StoreNamedRow that the name is new and decides whether the list gets another entry.
    const bool asked = modValidation::IsBlank(name);
    if (asked) {
        const auto typed = AskSheetName(&w, QStringLiteral("Preferences"), QStringLiteral("File Preferences Worksheet &As..."),
                                        QStringLiteral("File As:"), std::nullopt);
        if (!typed)
            return false;
        name = *typed;
    }
    try {
        dao::RecordsetPtr& rs = w.rcsPreferences;
        // Thrown so that a recordset that was not opened ends in the same handler as a failed
        // write, with the log entry and the message.
        if (!rs)
            throw std::runtime_error("no recordset");
        StoreNamedRow(rs, asked, name, QStringLiteral("Preferences"), sheet->GetPreferenceSheet(), QString());
        if (asked)
            w.qvcbol.at(200)->AddItem(name);
        rs->Requery();
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        // The user's Yes is not dropped in silence: the sheet stays in edit mode with its changes.
        CancelPending(w.rcsPreferences);
        ShowWorksheetSaveFailure();
        return false;
    }
    sheet->setModified(false);
    return true;
}

// Creates the row first and opens it for editing afterwards, so a later save finds a record under
// the new name. Cancelling the save question or the name dialog leaves list and table untouched.
void RecruitPreferencesTab::NewPreferencesWorksheet() {
    if (!PromptSavePreferencesWorksheet())
        return;
    QvCboList3* list = w.qvcbol.at(200);
    // The proposal carries today's date and is made unique against the names now in the list, so a
    // second worksheet on the same day gets a different default.
    const QString proposal = DefaultSheetName(QStringLiteral("My Prefs "), Items(*list));
    const auto typed = AskSheetName(&w, QStringLiteral("New Preference"), QStringLiteral("New Preferences Worksheet"),
                                    QStringLiteral("&Name:"), proposal);
    if (!typed)
        return;
    const QString name = *typed;
    {
        Hourglass wait(&w);
        aoPreferences* sheet = w.qvPreferences;
        sheet->ClearPreferencesSheet();
        sheet->setEditMode(true);
        sheet->setWorksheetName(name);
        sheet->setModified(false);
        try {
            InsertBlankRow(QStringLiteral("Preferences"), QStringLiteral("Preferences"), name);
            if (w.rcsPreferences)
                w.rcsPreferences->Requery();
        } catch (const std::exception&) {
            modFileIO::LogCaught();
            vb::MsgBox("Unable to create the worksheet." + kCrLf + kCrLf + "The new worksheet could not be stored.   " +
                           kCrLf + kCrLf,
                       vb::vbExclamation);
            // Without a stored row there is nothing to edit, so edit mode is taken back and the
            // method ends before the name reaches the list.
            sheet->setEditMode(false);
            w.UpdateFileButtonState();
            return;
        }
        // The list is refilled from the table after the insert, and only then can the new name be
        // selected in it.
        FillPreferencesWorksheetList(*list);
        modUI::SelectListItemByText(*list, name);
        w.UpdateFileButtonState();
    }
    w.qvcmd_click(203);
}

// Supplies only what is particular to preferences: the question, the save and the way back to the
// stored version. ToggleSheetEdit runs the cycle shared with other sheets and works on button 203.
void RecruitPreferencesTab::TogglePreferencesWorksheetEdit() {
    SheetEditSteps steps;
    steps.saveQuestion = "Confirm save any changes." + kCrLf + kCrLf + "Do you want to save any changes made to the   " +
                         kCrLf + "current employer preferences worksheet?" + kCrLf + kCrLf;
    steps.save = [this] { return SavePreferencesWorksheet(); };
    steps.restore = [this] { RestorePreferencesWorksheet(); };
    ToggleSheetEdit(w, *w.qvcmd.at(203), *w.qvPreferences, steps);
}

// Stores the sheet and returns true only when the row was written. The two failures differ: a
// cancelled name dialog puts the stored version back, while a failed write leaves the changes on
// the sheet for another try.
bool RecruitPreferencesTab::SavePreferencesWorksheet() {
    aoPreferences* sheet = w.qvPreferences;
    QvCboList3* list = w.qvcbol.at(200);
    QString name = sheet->WorksheetName();
    const QString proposal = DefaultSheetName(QStringLiteral("My Prefs "), Items(*list));
    // A new name is required for an unnamed sheet and for a sample. Saving "Sample Live In"
    // therefore opens the dialog with a dated proposal, and the edited content goes under the name
    // typed there.
    const bool asked = modValidation::IsBlank(name) || IsSample(name);
    Hourglass wait(&w);
    if (asked) {
        const auto typed = AskSheetName(&w, QStringLiteral("Preferences"),
                                        IsSample(name) ? QStringLiteral("Save As (Sample Not Editable)...")
                                                       : QStringLiteral("Save As..."),
                                        QStringLiteral("Name: "), proposal);
        if (!typed) {
            RestorePreferencesWorksheet();
            // Cleared here because RestorePreferencesWorksheet leaves the flag alone, and may
            // return early without finding a row.
            sheet->setModified(false);
            return false;
        }
        name = *typed;
    }
    try {
        dao::RecordsetPtr& rs = w.rcsPreferences;
        if (!rs)
            throw std::runtime_error("no recordset");
        StoreNamedRow(rs, asked, name, QStringLiteral("Preferences"), sheet->GetPreferenceSheet(),
                      QStringLiteral("Worksheet name not found in database after first check in "
                                     "SavePreferencesWorksheet.  frmMDIRecruit SavePreferencesWorksheet."));
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        CancelPending(w.rcsPreferences);
        ShowWorksheetSaveFailure();
        return false;
    }
    sheet->setModified(false);
    // Only a new name changes the list. The modified flag is already off at this point, so a Click
    // raised by the selection has no changes to ask about.
    if (asked) {
        sheet->setWorksheetName(name);
        FillPreferencesWorksheetList(*list);
        modUI::SelectListItemByText(*list, name);
    }
    // The row is already stored, so a failing refresh has its own handler: it is logged and the
    // save still counts as successful.
    try {
        w.rcsPreferences->Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    return true;
}

// Reloads the stored version by the name on the sheet, not by the list's selection. If there is no
// such row the sheet stays as it is. The modified flag is left to the caller.
void RecruitPreferencesTab::RestorePreferencesWorksheet() {
    aoPreferences* sheet = w.qvPreferences;
    try {
        if (!w.rcsPreferences || w.rcsPreferences->RecordCount() == 0)
            return;
        if (!Search(sheet->WorksheetName()))
            return;
        LoadShown();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

// Copies the current row into the sheet; the caller must have positioned the recordset and must
// catch database errors. The undo buffer is emptied last, otherwise undo could bring content of
// the previous worksheet into this one.
void RecruitPreferencesTab::LoadShown() {
    aoPreferences* sheet = w.qvPreferences;
    sheet->ClearPreferencesSheet();
    sheet->SetPreferenceSheet(vb::TextOf(w.rcsPreferences->Get(QStringLiteral("Preferences"))));
    sheet->ClearUndoBuffer();
}

void RecruitPreferencesTab::DeletePreferencesWorksheet() {
    QvCboList3* list = w.qvcbol.at(200);
    DeleteRowTexts texts;
    texts.invalidSelection = QStringLiteral("Worksheet");
    texts.confirm = "Confirm delete preferences" + kCrLf + "worksheet." + kCrLf + kCrLf +
                    "Are you sure you want to delete   " + kCrLf + "this preferences worksheet?" + kCrLf + kCrLf +
                    "Note:  The delete cannot be undone.   " + kCrLf + kCrLf;
    texts.failure = "Unable to delete the worksheet." + kCrLf + kCrLf + "Nothing was deleted.   " + kCrLf + kCrLf;
    // DeleteSelectedRow does the checking, asking and deleting; this function holds the follow-up
    // on the tab, with index as the list position to remove. The sheet is emptied before its
    // modified flag is cleared, so the clearing does not later lead to a save question.
    DeleteSelectedRow(w, *list, QStringLiteral("Preferences"), w.rcsPreferences, texts, [this, list](int index) {
        aoPreferences* sheet = w.qvPreferences;
        sheet->setEditMode(false);
        sheet->ClearPreferencesSheet();
        sheet->ClearUndoBuffer();
        sheet->setModified(false);
        w.qvcmd.at(203)->setCaption(QStringLiteral("&Edit..."));
        list->RemoveItem(index);
        // Focus is given only to a visible list, since the user may be on another tab.
        if (list->isVisible())
            list->setFocus();
        w.UpdateFileButtonState();
    });
}

// Replaces the samples from their seed table, after unsaved changes on the sheet have been dealt
// with.
void RecruitPreferencesTab::ReloadSamplePreferencesWorksheets() {
    if (!PromptSavePreferencesWorksheet())
        return;
    // The tests run from left to right, so the question appears only when the window may show
    // boxes and is not seeding. With SeedingOnActivate set, the message box is skipped and the
    // reload goes ahead.
    if (w.ShowsBoxes() && !w.SeedingOnActivate &&
        vb::MsgBox("Confirm reload sample preferences" + kCrLf + "worksheets." + kCrLf + kCrLf +
                       "Are you sure you want to reload" + kCrLf + "the sample employee preference worksheets?   " +
                       kCrLf + kCrLf + "Note: Any changes made to the original samples   " + kCrLf + "will be lost." +
                       kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    // Rows are taken from Sample Preferences and go into the Preferences table; the failure text
    // is shown by the shared reload when it cannot finish.
    SampleRows rows;
    rows.seed = QStringLiteral("Sample Preferences");
    rows.table = QStringLiteral("Preferences");
    rows.column = QStringLiteral("Preferences");
    rows.failure = "Unable to reload the sample worksheets." + kCrLf + kCrLf + "Nothing was changed.   " + kCrLf + kCrLf;
    ReloadSampleRows(w, rows, w.rcsPreferences, *w.qvcbol.at(200));
}

// Needs a named worksheet; a sheet without a name gets the selection message and no page is built.
void RecruitPreferencesTab::OpenPreferencesWorksheetAsWebPage() {
    if (modValidation::IsBlank(w.qvPreferences->WorksheetName())) {
        modValidation::ShowInvalidSelectionMsg(&w, QStringLiteral("Worksheet"), w.qvPreferences);
        return;
    }
    QString page = BuildPreferencesWorksheetHtml(QStringLiteral("pw"), QStringLiteral("All Assistants"),
                                                 vb::TextOf(vb::Variant(vb::Now())));
    ShowSheetPage(page, QStringLiteral("PreferencesWorksheet.htm"));
}

// Builds the page from the sheet control rather than from the table, so edits not yet saved appear
// in it as well.
QString RecruitPreferencesTab::BuildPreferencesWorksheetHtml(const QString& typeCode, const QString& assistant,
                                                             const QString& date) const {
    SheetPage kind;
    kind.title = QStringLiteral("Employer Preferences Worksheet");
    kind.styleClass = QStringLiteral("preferenceworksheet");
    kind.header = QStringLiteral("PreferencesWorksheets");
    kind.heading = QStringLiteral("EMPLOYER PREFERENCES WORKSHEET");
    return BuildSheetPage(kind, typeCode, assistant, date, w.qvPreferences->WorksheetName(),
                          w.qvPreferences->OutputHTMLTableRows());
}

// Edit mode is switched on and focus given before the menu opens, so the menu comes up on a sheet
// that accepts changes.
void RecruitPreferencesTab::EditWithMenu() {
    w.qvPreferences->setEditMode(true);
    w.qvPreferences->setFocus();
    w.qvPreferences->ShowMenu();
}

// These four buttons act on an existing worksheet, so they follow whether the list has entries.
// New (202) and Samples (206) are left out because they are the way to fill an empty list.
void RecruitPreferencesTab::UpdateButtons() {
    const bool v = w.qvcbol.at(200)->ListCount() > 0;
    for (int i : {204, 200, 201, 203})
        if (w.qvcmd.at(i)->isEnabled() != v)
            w.qvcmd.at(i)->setEnabled(v);
}

} // namespace modRecruiting
