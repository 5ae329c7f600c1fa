/*
 * Keeps three things in step: the worksheet grid, the list of stored worksheet names and the
 * worksheet store. Opening reads seven day strings from the store into the grid; saving collects
 * them from the grid and writes them back. CurrentWorksheetName says which stored worksheet the
 * grid belongs to, and a blank one turns Save into Save As. The grid's changed flag decides
 * whether an offer to save is made, so it is cleared only after a load, a reset or a successful
 * write. While m_quietList is set, moving the list's selection opens nothing. The host is told of
 * changes through optional callbacks, each tested before it is called.
 */
#include "routines/worksheetstab.h"

#include "controls/qvcombo.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/programrun.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "model/employees/assistantrecords.h"
#include "model/routines/worksheetgrid.h"
#include "model/routines/worksheetstore.h"
#include "model/schedule/routinelibrary.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "routines/frmgetroutine.h"
#include "routines/routinespages.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "schedule/scheduleforms.h"

#include <optional>

using namespace modWorksheets;

namespace {

void RefreshMain() {
    if (const auto& refresh = modMain::Services().refreshScreen)
        refresh();
}

QString TodayName() { return ProposedName(vb::FormatDate(vb::Today(), QStringLiteral("m/d/yy"))); }

// Rows of Assistants, active or not; nothing when the table cannot be read.
std::optional<long> AssistantCount() {
    try {
        return vb::CLng(modMain::gdbMain->Scalar(QStringLiteral("SELECT Count(*) FROM [Assistants]")));
    } catch (...) {
        // The failure is logged and becomes an empty value, so that the caller can tell an
        // unreadable table from a count of 0.
        modFileIO::LogCaught();
        return std::nullopt;
    }
}

} // namespace

// With routeList false the host must route the list's clicks and Delete key itself; connecting
// them in both places would run each action twice. The grid's signals are connected in either
// case.
WorksheetsTab::WorksheetsTab(QWidget* window, aoWrkSht* grid, QvCboList3* list, bool routeList, QObject* parent)
    : QObject(parent), m_window(window), m_grid(grid), m_list(list) {
    if (routeList) {
        connect(m_list, &QvControl::Click, this, &WorksheetsTab::ListClick);
        connect(m_list, &QvControl::KeyUp, this, [this](int16_t& keyCode, int16_t&) {
            if (keyCode == modControls::vbKeyDelete) {
                DeleteWorksheet();
                m_list->setFocus();
            }
        });
    }
    connect(m_grid, &aoWrkSht::Save, this, &WorksheetsTab::SaveWorksheet);
    connect(m_grid, &aoWrkSht::SaveAs, this, &WorksheetsTab::SaveWorksheetAs);
    connect(m_grid, &aoWrkSht::PrintSend, this, &WorksheetsTab::OpenWorksheetAsWebPage);
    connect(m_grid, &aoWrkSht::AttendantClick, this,
            [this](int16_t& d, int16_t& i) { AttendantClick(d, i); });
    connect(m_grid, &aoWrkSht::RoutineClick, this, [this](int16_t& d, int16_t& i) { RoutineClick(d, i); });
}

bool WorksheetsTab::Visible() const { return m_window && m_window->isVisible(); }

QWidget* WorksheetsTab::Owner() const { return modSchedule::MainWindowOr(m_window); }

// The name is stored before the callback runs, so a listener that reads CurrentWorksheetName
// already sees the new one.
void WorksheetsTab::SetCurrentWorksheetName(const QString& name) {
    CurrentWorksheetName = name;
    if (currentNameChanged)
        currentNameChanged(name);
}

bool WorksheetsTab::FillGridChoices() {
    // The first result is kept in a variable so that the routines are filled even when the
    // assistants fail; a direct && with the calls in this order would skip them.
    const bool assistants = modRoutines::FillGridAssistants(*m_grid);
    return modRoutines::FillGridRoutines(*m_grid) && assistants;
}

bool WorksheetsTab::FillWorksheetList() {
    const std::optional<QStringList> names = WorksheetNames();
    // An unreadable store leaves the list as it was instead of emptying it.
    if (!names)
        return false;
    modDataOps::FillListItems(*m_list, *names);
    return true;
}

void WorksheetsTab::ListClick() {
    if (m_quietList)
        return;
    // repaint() draws at once, so the window is up to date before the reading starts.
    if (m_window)
        m_window->repaint();
    OpenWorksheet();
}

// Returns a name only for an OK, compared without regard to case; any other way out of the dialog
// gives nullopt, which callers take as a cancel. The main screen is refreshed in both cases.
std::optional<QString> WorksheetsTab::AskName(const QString& mode, const QString& caption, const QString& label,
                                              const QString& proposed) {
    const modSchedule::NameAnswer answer = modSchedule::AskName(Owner(), mode, caption, label, proposed);
    RefreshMain();
    if (answer.response.compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return answer.name;
}

// Asks only when the grid has changes and the window is visible; otherwise it returns at once and
// the caller goes on. With withCancel the user can also stop the caller's action, which is passed
// back through cancelled. That pointer may be null when no Cancel button is shown.
void WorksheetsTab::OfferSave(bool withCancel, bool* cancelled) {
    if (cancelled)
        *cancelled = false;
    if (!m_grid->HasChanged() || !Visible())
        return;
    const int answer = vb::MsgBox(SaveChangesQuestion(CurrentWorksheetName),
                                  (withCancel ? vb::vbYesNoCancel : vb::vbYesNo) | vb::vbQuestion);
    if (answer == vb::vbCancel) {
        if (cancelled)
            *cancelled = true;
        return;
    }
    if (answer != vb::vbYes)
        return;
    if (modValidation::IsBlank(CurrentWorksheetName))
        SaveWorksheetAs();
    else
        SaveWorksheet();
}

// Collects the seven days in the order of gastrDayNames and stores them under the name together
// with the grid's validity. WriteWorksheet returns a failure text, or nothing on success. A
// failure is shown here, so callers only need to stop on false; the changed flag and the current
// name are left to them.
bool WorksheetsTab::Write(const QString& name) {
    WeekStrings days;
    for (int d = 0; d < 7; ++d)
        days[size_t(d)] = m_grid->OutputBarDelimitedString(modMain::gastrDayNames[size_t(d)]);
    std::optional<QString> failure;
    {
        // The inner block ends the hourglass before a failure message can appear.
        vb::Hourglass busy;
        failure = WriteWorksheet(name, days, m_grid->IsWorksheetValid());
    }
    if (failure) {
        vb::MsgBox(SaveFailedMessage(*failure), vb::vbOKOnly | vb::vbCritical);
        return false;
    }
    return true;
}

// Runs in an order that loses nothing on the way: offer to save the old worksheet, ask for a name,
// store an empty week, and only then reset the grid and add the name to the list. A cancel or a
// failed write returns false before the grid is reset.
bool WorksheetsTab::NewWorksheet() {
    bool cancelled = false;
    OfferSave(true, &cancelled);
    if (cancelled)
        return false;
    const QString proposed = modFileIO::GetUniqueListText(*m_list, TodayName());
    const auto name = AskName(QStringLiteral("New Worksheet"), QStringLiteral("New Worksheet Name"),
                              QStringLiteral("Worksheet &Name:"), proposed);
    if (!name)
        return false;
    // The empty worksheet is stored first, so that a failed write leaves the grid alone.
    const modWorksheetGrid::WorksheetGridModel empty;
    WeekStrings days;
    for (int d = 0; d < 7; ++d)
        days[size_t(d)] = empty.DayString(d);
    std::optional<QString> failure;
    {
        vb::Hourglass busy;
        // An empty week is stored as valid without being checked.
        failure = WriteWorksheet(*name, days, true);
    }
    if (failure) {
        vb::MsgBox(SaveFailedMessage(*failure), vb::vbOKOnly | vb::vbCritical);
        return false;
    }
    SetCurrentWorksheetName(*name);
    m_grid->NewWorkSheet();
    // Cleared before the list's selection moves, so that an OpenWorksheet started by that
    // selection finds no changes to offer for saving.
    m_grid->SetChanged(false);
    {
        vb::Hourglass busy;
        m_list->AddItem(*name);
    }
    modUI::SelectListItemByText(*m_list, *name);
    if (m_list->isVisible())
        m_list->setFocus();
    if (updateFileButtonState)
        updateFileButtonState();
    return true;
}

// Writes over the current worksheet. An invalid one needs the user's consent, but with the window
// hidden nobody can be asked and it is saved as it is. The changed flag is cleared only after a
// successful write, so after a failure the work still counts as unsaved.
void WorksheetsTab::SaveWorksheet() {
    if (modValidation::IsBlank(CurrentWorksheetName)) {
        SaveWorksheetAs();
        return;
    }
    if (!m_grid->IsWorksheetValid() && Visible() &&
        vb::MsgBox(SaveInvalidQuestion(), vb::vbYesNo | vb::vbInformation) != vb::vbYes)
        return;
    if (!Write(CurrentWorksheetName))
        return;
    m_grid->SetChanged(false);
    if (updateFileButtonState)
        updateFileButtonState();
}

void WorksheetsTab::SaveWorksheetAs() {
    const int selected = m_list->ListIndex();
    // The selected worksheet's name is proposed, or a name made from today's date when none is
    // selected.
    const QString proposed = selected >= 0 ? m_list->List(selected) : TodayName();
    const auto name = AskName(QStringLiteral("Worksheet"), QStringLiteral("Save Worksheet As:"),
                              QStringLiteral("Save &As: "), proposed);
    if (!name)
        return;
    if (!m_grid->IsWorksheetValid() && Visible() &&
        vb::MsgBox(SaveAsInvalidQuestion(), vb::vbYesNo | vb::vbInformation) != vb::vbYes)
        return;
    if (!Write(*name))
        return;
    // The copy becomes the current worksheet, so later plain saves go to the new name and leave
    // the old worksheet alone.
    SetCurrentWorksheetName(*name);
    m_grid->SetChanged(false);
    m_list->AddItem(*name);
    modUI::SelectListItemByText(*m_list, *name);
    if (updateFileButtonState)
        updateFileButtonState();
    // Cleared once more at the end, so the grid counts as unchanged whatever the new selection or
    // the callback did to it.
    m_grid->SetChanged(false);
}

void WorksheetsTab::DeleteWorksheet() {
    if (m_list->ListCount() == 0) {
        if (Visible())
            vb::MsgBox(NothingToDeleteMessage(), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    const int selected = m_list->ListIndex();
    if (selected < 0) {
        modValidation::ShowInvalidSelectionMsg(m_window, QStringLiteral("Worksheet"), m_list);
        return;
    }
    const QString name = m_list->List(selected);
    if (Visible() && vb::MsgBox(ConfirmDeleteQuestion(name), vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    std::optional<QString> failure;
    {
        vb::Hourglass busy;
        // The qualification is needed: inside the class the bare name would find this member
        // function and not the store's.
        failure = modWorksheets::DeleteWorksheet(name);
    }
    if (failure) {
        vb::MsgBox(SaveFailedMessage(*failure), vb::vbOKOnly | vb::vbCritical);
        return;
    }
    // The selection is read again after the question and the deletion, and the item is removed
    // only if it still bears the deleted name.
    const int now = m_list->ListIndex();
    if (now >= 0 && m_list->List(now).compare(name, Qt::CaseInsensitive) == 0)
        m_list->RemoveItem(now);
    // With nothing left to open, the grid is emptied and its name cleared, so the next save asks
    // for a name.
    if (m_list->ListCount() == 0) {
        m_grid->NewWorkSheet();
        m_grid->SetChanged(false);
        SetCurrentWorksheetName(QString());
    }
    if (updateFileButtonState)
        updateFileButtonState();
}

// Reads the selected worksheet twice. The first read proves that it can be opened before the user
// is asked about unsaved changes. The second follows the offer, because a Yes may have just
// rewritten this same worksheet: with A changed in the grid and A chosen again, only the second
// read holds the saved edits.
void WorksheetsTab::OpenWorksheet() {
    // The list is being put back on the worksheet this Open loads.
    if (m_quietList || m_list->ListCount() == 0)
        return;
    const int selected = m_list->ListIndex();
    if (selected < 0 || modValidation::IsBlank(m_list->List(selected))) {
        modValidation::ShowInvalidSelectionMsg(m_window, QStringLiteral("Worksheet"), m_list);
        return;
    }
    const QString name = m_list->List(selected);
    std::optional<WeekStrings> days;
    bool read = true;
    {
        vb::Hourglass busy;
        days = ReadWorksheet(name, &read);
    }
    if (!read) {
        ShowWorksheetUnread(name);
        return;
    }
    // The read itself worked but yielded no worksheet, which is reported differently from a store
    // that cannot be read.
    if (!days) {
        if (Visible())
            vb::MsgBox(OpenFailedMessage(), vb::vbOKOnly | vb::vbCritical);
        return;
    }
    // There is no Cancel here: after a No the opening goes on and replaces the changes.
    OfferSave(false, nullptr);
    // A Save As in the offer selected the copy it stored; the list names the one opened here again.
    const int after = m_list->ListIndex();
    // For example, B is clicked while the grid holds an unnamed week, and Save As stores that as C
    // and selects C. The list is then put back on B, quietly, so that the move does not start
    // another opening.
    if (after < 0 || m_list->List(after).compare(name, Qt::CaseInsensitive) != 0) {
        m_quietList = true;
        modUI::SelectListItemByText(*m_list, name);
        m_quietList = false;
    }
    {
        vb::Hourglass busy;
        days = ReadWorksheet(name, &read);
    }
    if (!read) {
        ShowWorksheetUnread(name);
        return;
    }
    {
        vb::Hourglass busy;
        if (!days)
            return;
        for (int d = 0; d < 7; ++d)
            m_grid->InitializeWithBarDelimitedString(modMain::gastrDayNames[size_t(d)], (*days)[size_t(d)]);
    }
    // Filling the grid is not an edit by the user, so the flag is cleared after all seven days are
    // in.
    m_grid->SetChanged(false);
    SetCurrentWorksheetName(name);
    if (m_list->isVisible())
        m_list->setFocus();
}

// Brings the list, the grid and the current name back into agreement after a failed read, then
// tells the user. Whether the grid has unsaved changes decides which side gives way. Each
// selection change is made under m_quietList, since a click raised by it would start another
// opening.
void WorksheetsTab::ShowWorksheetUnread(const QString& name) {
    if (m_grid->HasChanged()) {
        // Unsaved work stays, and the list names it again.
        m_quietList = true;
        // The selection is dropped first, so the worksheet that failed does not stay selected
        // while the current name is looked up.
        m_list->setListIndex(-1);
        modUI::SelectListItemByText(*m_list, CurrentWorksheetName);
        m_quietList = false;
    } else {
        // No worksheet shown before passes for this one, and none is saved over it.
        for (int d = 0; d < 7; ++d)
            m_grid->InitializeWithBarDelimitedString(modMain::gastrDayNames[size_t(d)], QString());
        m_grid->SetChanged(false);
        // A blank name sends the next SaveWorksheet to Save As, which keeps the emptied grid from
        // overwriting a stored worksheet.
        SetCurrentWorksheetName(QString());
        m_quietList = true;
        m_list->setListIndex(-1);
        m_quietList = false;
    }
    modValidation::ShowUnableToRead(WorksheetUnreadText(name));
}

void WorksheetsTab::ValidateCurrentWorksheet() {
    // Only success is announced here, and only in a visible window.
    if (m_grid->ValidateWorksheet() && Visible())
        vb::MsgBox(WorksheetValidMessage(), vb::vbOKOnly | vb::vbInformation);
}

QString WorksheetsTab::BuildWorksheetHtml(const QString& typeCode, const QString& assistant,
                                          const QString& date) const {
    // Uses the grid's present rows and not the stored worksheet, so unsaved changes appear on the
    // page. The qualification selects the store's function, which the member of the same name
    // would otherwise hide.
    return modWorksheets::BuildWorksheetHtml(typeCode, assistant, date, CurrentWorksheetName,
                                             m_grid->OutputHTMLTableRows());
}

void WorksheetsTab::OpenWorksheetAsWebPage() {
    const QString page =
        BuildWorksheetHtml(QStringLiteral("ws"), QStringLiteral("All Assistants"), vb::FormatDateTime(vb::Now()));
    if (modRoutines::RoutinesPageBuilt(page, "Unable to open worksheet.", "worksheet"))
        modRoutines::ShowRoutinesPage(page, QStringLiteral("Worksheet.htm"));
}

void WorksheetsTab::SaveWorksheetAsWebPage() {
    QString page = BuildWorksheetHtml(QStringLiteral("ws"), QStringLiteral("All Assistants"),
                                      vb::FormatDateTime(vb::Now()));
    // Nothing is asked and no folder is prepared unless the page was built.
    if (!modRoutines::RoutinesPageBuilt(page, "Unable to save worksheet.", "worksheet"))
        return;
    const int selected = m_list->ListIndex();
    QString today = vb::FormatDate(vb::Today(), QStringLiteral("m/d/yy"));
    // The date's slashes would be path separators in a file name, so they become spaces: 5/9/24
    // gives "Assessment Wrksht 5 9 24". A selected worksheet lends its own name unaltered.
    const QString fileName = selected < 0 ? QStringLiteral("Assessment Wrksht ") + today.replace('/', ' ')
                                          : m_list->List(selected);
    modFileIO::EnsureDataFolder(QStringLiteral("Routines"));
    modFileIO::SaveDocumentAsPrompt(fileName, QStringLiteral("Routines"), page);
}

// Lets the user pick an assistant for one grid cell, given by its day and item index. With no
// assistants on record the user is first led to add some, and the choice follows only if that
// worked. The cell is written only after an OK with a name that is not blank.
void WorksheetsTab::AttendantClick(int16_t dayIndex, int16_t itemIndex) {
    QWidget* main = Owner();
    // A table that cannot be read is no empty one: nobody is asked to add an attendant.
    const std::optional<long> count = AssistantCount();
    if (!count) {
        modValidation::ShowUnableToRead(modProbDomainEmployees::AssistantsUnreadText());
        return;
    }
    if (*count == 0) {
        vb::MsgBox(NoAssistantsMessage(), vb::vbOKOnly | vb::vbInformation);
        if (const auto& loop = modMain::Services().addAssistantsLoop)
            loop(main);
        // Counted again after the adding; a count that cannot be read is treated here like none
        // and ends the action.
        if (AssistantCount().value_or(0) == 0)
            return;
        // The host's callback takes over the refresh when one is set; otherwise only this grid's
        // choices are filled again.
        if (updateViewForNewAssistantAdded)
            updateViewForNewAssistantAdded();
        else
            FillGridChoices();
    }
    const modSchedule::AssistantSelection choice = modSchedule::SelectAssistant(QStringLiteral("Worksheet"), QString(), main);
    if (!choice.autoSelect)
        RefreshMain();
    const QString response = choice.response, assistant = choice.assistant;
    if (response.compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0 || modValidation::IsBlank(assistant))
        return;
    m_grid->SetAttendant(dayIndex, itemIndex, assistant);
    if (m_grid->isVisible())
        m_grid->setFocus();
}

// Puts a chosen routine into one grid cell. The dialog can answer "New", in which case a routine
// is created first and its name goes into the cell; a blank name means that none was created and
// the cell stays as it was.
void WorksheetsTab::RoutineClick(int16_t dayIndex, int16_t itemIndex) {
    const modRoutines::RoutineChoice choice = modRoutines::GetRoutine(QStringLiteral("Worksheet"), std::nullopt, m_window);
    if (choice.response.compare(QStringLiteral("New"), Qt::CaseInsensitive) == 0) {
        const QString name = modProbDomainScheduleRoutines::NewRoutine(Owner());
        if (modValidation::IsBlank(name))
            return;
        m_grid->SetRoutine(dayIndex, itemIndex, name);
        if (m_grid->isVisible())
            m_grid->setFocus();
        // The host hears of the new routine only after the cell holds its name, and the file
        // buttons are updated last.
        if (routinesAdded)
            routinesAdded();
        if (updateFileButtonState)
            updateFileButtonState();
        return;
    }
    // Only an OK with a routine writes; a dialog closed any other way changes nothing.
    if (choice.response.compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0 ||
        modValidation::IsBlank(choice.routine))
        return;
    m_grid->SetRoutine(dayIndex, itemIndex, choice.routine);
    if (m_grid->isVisible())
        m_grid->setFocus();
}

