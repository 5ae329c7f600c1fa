/*
 * Runs the work journal list: fills it from a query, and shows, edits or deletes the selected
 * entry. Those three actions first turn the selected row into its key and entry id, and stop with
 * a message when either is missing. The id drives the database calls, while the key opens the
 * dialogs and finds the row again after a delete. After a change the list is patched row by row
 * instead of being queried again, so the sort order and position stay as the user left them. The
 * web page is built from the same assistant and period filters, not from the rows on screen.
 */
#include "routines/journaltab.h"

#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlv3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/reportlist.h"
#include "core/ui/session.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "model/routines/routinejournal.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "routines/frmroutinejournalentrydetails.h"
#include "routines/frmroutinejournalentryedit.h"
#include "routines/routinespages.h"
#include "schedule/scheduleforms.h"

#include <QTreeWidgetItem>

using namespace modRoutineJournal;

namespace {

// The main window supplies this callback; while none is set, the refresh is skipped.
void RefreshMain() {
    if (const auto& refresh = modMain::Services().refreshScreen)
        refresh();
}

// Gives the date as short date text, or an empty string when the picker is Null, Empty or holds
// something that can't be converted, so callers need no error handling of their own.
QString PickerText(const QvDT3* picker) {
    const vb::Variant v = picker->Value();
    if (v.isNull() || v.isEmpty())
        return QString();
    try {
        return vb::FormatDateTime(vb::CDate(v), vb::vbShortDate);
    } catch (...) {
        // A picker holding no date reads as none.
        modFileIO::LogCaught();
        return QString();
    }
}

} // namespace

RoutineJournalTab::RoutineJournalTab(QWidget* window, QvLV3* list, QvCboList3* assistant, QvDT3* start, QvDT3* end,
                                     bool routeDeleteKey, QObject* parent)
    : QObject(parent), m_window(window), m_list(list), m_assistant(assistant), m_start(start), m_end(end) {
    connect(m_list, &QvControl::DblClick, this, &RoutineJournalTab::ShowJournalEntryDetails);
    connect(m_list, &QvControl::KeyPress, this, [this](int16_t& keyAscii) {
        if (keyAscii == modControls::vbKeySpace || keyAscii == modControls::vbKeyReturn)
            ShowJournalEntryDetails();
    });
    // Turned off when the window handles Delete itself; otherwise one key press would reach
    // DeleteJournalEntry twice.
    if (routeDeleteKey)
        connect(m_list, &QvControl::KeyUp, this, [this](int16_t& keyCode, int16_t&) {
            if (keyCode == modControls::vbKeyDelete) {
                DeleteJournalEntry();
                m_list->setFocus();
            }
        });
    connect(m_list, &QvLV3::ColumnClick, this, &RoutineJournalTab::ColumnClick);
}

// The window is held by a QPointer, which becomes null when the window is destroyed, so this then
// answers false.
bool RoutineJournalTab::Visible() const { return m_window && m_window->isVisible(); }

QWidget* RoutineJournalTab::Owner() const { return modSchedule::MainWindowOr(m_window); }

QString RoutineJournalTab::SelectedAssistant() const {
    const int i = m_assistant->ListIndex();
    return i >= 0 ? m_assistant->List(i) : QString();
}

QString RoutineJournalTab::StartText() const { return PickerText(m_start); }
QString RoutineJournalTab::EndText() const { return PickerText(m_end); }

void RoutineJournalTab::AddHeadings() {
    modUI::SetReportHeadings(*m_list, RoutineJournalColumns());
    m_list->setFullRowSelect(true);
    m_list->setGridLines(true);
    m_list->setHideSelection(false);
}

// Replaces the whole list with the entries that match the filters.
void RoutineJournalTab::FillJournalList(const QString& assistant, const QString& start, const QString& end) {
    {
        vb::Hourglass busy;
        const auto entries = QueryJournal(assistant, start, end);
        // The old rows go even when the query failed, so a failed read can't leave another
        // assistant's or period's entries on screen. The loop below then runs over an empty list.
        m_list->Reset();
        if (!entries)
            modValidation::ShowUnableToRead(JournalUnreadText());
        QList<QvLV3::Entry> rows;
        for (const JournalEntry& e : entries.value_or(QList<JournalEntry>())) {
            const JournalRow row = MakeJournalRow(e);
            // The first column is the item's own text and the rest are its further columns; the
            // key travels with the row so that later actions can find the entry.
            rows.append({row.columns[0], row.columns.mid(1), row.key});
        }
        m_list->AddEntries(rows);
        if (m_list->ListItemsCount() > 0)
            m_list->setListIndex(1);
    }
    if (updateFileButtonState)
        updateFileButtonState();
}

// Two kinds of "nothing" come back: nullopt means no row is selected and the user has been told,
// while an empty string means a row without a usable key, which the caller must report.
std::optional<QString> RoutineJournalTab::SelectedKey() {
    if (m_list->ListIndex() == -1) {
        modValidation::ShowInvalidSelectionMsg(m_window, QStringLiteral("Journal Entry"), m_list);
        return std::nullopt;
    }
    const QTreeWidgetItem* item = m_list->ListItem(m_list->ListIndex());
    return item ? QvLV3::ItemKey(item) : QString();
}

std::optional<RoutineJournalTab::SelectedEntry>
RoutineJournalTab::SelectedEntryOrWarn(const QString& notFound, const QString& invalidData, bool dropAlways) {
    const auto key = SelectedKey();
    if (!key)
        return std::nullopt;
    if (modValidation::IsBlank(*key)) {
        Warn(notFound);
        return std::nullopt;
    }
    const auto id = EntryIdOfKey(*key, dropAlways);
    if (!id) {
        Warn(invalidData);
        return std::nullopt;
    }
    return SelectedEntry{*key, *id};
}

// Stays silent while the window is hidden, so the caller's action then ends without a message.
void RoutineJournalTab::Warn(const QString& text) {
    if (!Visible())
        return;
    vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation);
    m_list->setFocus();
}

// Deletes the stored entry first and then its row. When the database reports a failure the row
// stays, so the list keeps matching the journal.
void RoutineJournalTab::DeleteJournalEntry() {
    const auto entry = SelectedEntryOrWarn(DeleteNotFoundMessage(), DeleteInvalidDataMessage(), true);
    if (!entry)
        return;
    if (Visible() && vb::MsgBox(DeleteQuestion(), vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    std::optional<QString> failure;
    {
        // The inner block ends the hourglass before a message box can open.
        vb::Hourglass busy;
        failure = DeleteEntry(entry->id);
    }
    if (failure) {
        vb::MsgBox(DeleteFailedMessage(), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    // The row leaves the list only once the entry is gone.
    if (QTreeWidgetItem* item = m_list->ItemByKey(entry->key))
        m_list->RemoveItem(QvLV3::ItemIndex(item));
    if (updateFileButtonState)
        updateFileButtonState();
}

void RoutineJournalTab::ShowJournalEntryDetails() {
    const auto entry = SelectedEntryOrWarn(DetailsNotFoundMessage(), DetailsInvalidDataMessage(), true);
    if (!entry)
        return;
    QWidget* main = Owner();
    frmRoutineJournalEntryDetails viewer(main);
    bool found = false;
    {
        vb::Hourglass busy;
        found = viewer.InitForm(entry->key);
    }
    if (!found) {
        // After a failed read the viewer has already told the user, so a second message is shown
        // only when the entry wasn't found.
        if (!viewer.ReadFailed())
            Warn(DetailsInvalidDataMessage());
        return;
    }
    vb::ShowModal(&viewer, main);
    RefreshMain();
}

void RoutineJournalTab::EditJournalEntry() {
    const auto selected = SelectedEntryOrWarn(DetailsNotFoundMessage(), DetailsInvalidDataMessage(), false);
    if (!selected)
        return;
    // Taken before the dialog opens, so the corrected row can go back to the place it came from.
    const int position = m_list->ListIndex();
    QWidget* main = Owner();
    QString response;
    {
        frmRoutineJournalEntryEdit editor(main);
        bool found = false;
        {
            vb::Hourglass busy;
            found = editor.InitForm(selected->key);
        }
        if (!found) {
            if (!editor.ReadFailed())
                Warn(DetailsInvalidDataMessage());
            return;
        }
        vb::ShowModal(&editor, main);
        RefreshMain();
        // Copied out because the editor is destroyed at the end of this block.
        response = editor.Response;
    }
    if (response.compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0)
        return;
    // The old row goes before the entry is read again. If the entry no longer exists, the row
    // stays away; if it does, a row with fresh values is inserted at the same position.
    m_list->RemoveItem(position);
    bool read = true;
    const auto entry = ReadEntry(selected->id, &read);
    if (!read) {
        // The entry as corrected cannot be shown; no list without it passes for the journal.
        m_list->Reset();
        modValidation::ShowUnableToRead(JournalUnreadText());
        if (updateFileButtonState)
            updateFileButtonState();
        return;
    }
    if (!entry)
        return;
    const JournalRow row = MakeJournalRow(*entry);
    m_list->AddEntry(row.columns[0], position, row.columns.mid(1), row.key);
}

// Each header click flips the order between 0 and 1, whichever column is clicked, so moving to
// another column also reverses the direction.
void RoutineJournalTab::ColumnClick(int column) {
    const QvLV3::SortingRows sorting(*m_list);
    vb::Hourglass busy;
    m_list->setSortOrder(m_list->SortOrder() == 0 ? 1 : 0);
    modUI::SortReportList(*m_list, RoutineJournalColumns(), column, int16_t(m_list->SortOrder()));
}

QString RoutineJournalTab::BuildRoutineJournalHtml(const QString& typeCode, const QString& date,
                                                   const QString& assistant, const QString& start,
                                                   const QString& end) const {
    // The qualification is needed: without it the name would find this member and call itself
    // forever.
    return modRoutineJournal::BuildRoutineJournalHtml(typeCode, date, assistant, start, end);
}

void RoutineJournalTab::OpenJournalAsWebPage(const QString& assistant, const QString& start, const QString& end) {
    const QString page =
        BuildRoutineJournalHtml(QStringLiteral("rj"), vb::FormatDateTime(vb::Now()), assistant, start, end);
    if (modRoutines::RoutinesPageBuilt(page, "Unable to open journal.", "routine journal"))
        modRoutines::ShowRoutinesPage(page, QStringLiteral("RoutineJournal.htm"));
}

// Takes its filters from the controls, unlike OpenJournalAsWebPage, whose caller passes them in.
void RoutineJournalTab::SaveJournalAsWebPage() {
    QString page = BuildRoutineJournalHtml(QStringLiteral("rj"), vb::FormatDateTime(vb::Now()), SelectedAssistant(),
                                           StartText(), EndText());
    if (!modRoutines::RoutinesPageBuilt(page, "Unable to save journal.", "routine journal"))
        return;
    modFileIO::EnsureDataFolder(QStringLiteral("Routines"));
    modFileIO::SaveDocumentAsPrompt(QStringLiteral("Routine Journal"), QStringLiteral("Routines"), page);
}
