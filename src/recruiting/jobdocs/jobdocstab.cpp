/*
 * Drives one check list that shows either job description headings or job application items,
 * backed by two database tables that this code reads and writes directly. A mode switch saves the
 * marks and selections of the mode being left, refills the list and the filed documents from the
 * new mode's data, then puts that mode's memory back. Edits change the list on screen first or the
 * table first, depending on the operation, and end in SaveItemOrder, which writes list positions
 * back to the `Index` column by matching titles. The page builders combine the marks and order on
 * screen with the texts stored in the table. Mode and memory are reached through pointers, so the
 * window and the tab can share one copy of them.
 */
#include "recruiting/jobdocs/jobdocstab.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/ui/session.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "documents/ui/docsearchui.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/vbdate.h"
#include "platform/vberror.h"
#include "recruiting/recruitshared.h"
#include "schedule/scheduleforms.h"

#include <QGroupBox>
#include <functional>
#include <memory>

namespace modJobDocs {

using modRecruiting::DataFile;
using modRecruiting::RefreshScreen;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A mode other than 0 counts as job applications, here and in KeyOf, so the table and its title
// column always match.
QString TableOf(int mode) {
    return mode == 0 ? QStringLiteral("Job Description") : QStringLiteral("Job Application");
}
// The title column, which serves as the key of a row: rows are found, renumbered and deleted by
// this text, not by an id.
QString KeyOf(int mode) {
    return mode == 0 ? QStringLiteral("Heading") : QStringLiteral("Item");
}

void LogFailure(const QString& routine, const std::exception& e) {
    modFileIO::LogError("Error in frmMDIRecruit " + routine + ". " + QString::fromUtf8(e.what()));
}

void ReportFailure(const QString& what) {
    vb::MsgBox("Unable to " + what + "." + kCrLf + kCrLf + "An error occurred while writing the data file.   " +
                   kCrLf + "Nothing was changed." + kCrLf + kCrLf,
               vb::vbCritical);
}

} // namespace

// Each pointer goes to the window's variable when one was handed over, else to the tab's own
// member. The pointers may therefore point into this very object, and a copied tab would go on
// using the memory of the one it was copied from.
JobDocsTab::JobDocsTab(JobDocsTabControls controls)
    : m_c(std::move(controls)), m_mode(m_c.mode ? m_c.mode : &m_ownMode),
      m_listMode(m_c.listMode ? m_c.listMode : &m_ownListMode),
      m_checkedDescriptions(m_c.checkedDescriptions ? m_c.checkedDescriptions : &m_ownDescriptions),
      m_checkedApplications(m_c.checkedApplications ? m_c.checkedApplications : &m_ownApplications),
      m_descriptionListIndex(m_c.descriptionListIndex ? m_c.descriptionListIndex : &m_ownPositions[0]),
      m_descriptionFiledIndex(m_c.descriptionFiledIndex ? m_c.descriptionFiledIndex : &m_ownPositions[1]),
      m_applicationListIndex(m_c.applicationListIndex ? m_c.applicationListIndex : &m_ownPositions[2]),
      m_applicationFiledIndex(m_c.applicationFiledIndex ? m_c.applicationFiledIndex : &m_ownPositions[3]) {}

// Guards the message boxes: with no visible window the loaders, the delete and the certification
// move go ahead as if the answer were Yes, while a refused action ends silently.
bool JobDocsTab::WindowVisible() const {
    return m_c.window && m_c.window->isVisible();
}

// Refreshes the window's recordset for the current mode. A failure is logged and goes no further,
// because the callers have already changed the table and must still bring the list into line.
void JobDocsTab::Requery() {
    const auto& requery = *m_mode == 0 ? m_c.requeryJobDescription : m_c.requeryJobApplication;
    try {
        if (requery)
            requery();
    } catch (...) {
        modFileIO::LogCaught();
    }
}

void JobDocsTab::UpdateButtons() {
    if (m_c.updateFileButtonState)
        m_c.updateFileButtonState();
}

// Returns the rows in stored order. A failure is logged and not passed on, so the caller may get
// an empty list or the rows read up to that point.
QList<JobRow> JobDocsTab::ReadRows(int mode) {
    QList<JobRow> rows;
    try {
        const dao::RecordsetPtr rs = DataFile().OpenRecordset(
            "SELECT * FROM [" + TableOf(mode) + "] ORDER BY [Index] ASC", dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            rows.append({vb::TextOf(rs->Get(KeyOf(mode))), vb::TextOf(rs->Get("Text")), vb::TextOf(rs->Get("Type"))});
        rs->Close();
    } catch (const std::exception& e) {
        LogFailure("ReadRows", e);
    }
    return rows;
}

// A snapshot in screen order. Later changes to the list do not reach it, so it has to be taken
// after any reordering.
QList<JobItem> JobDocsTab::Items() const {
    QList<JobItem> items;
    const QvListCheck3& list = *m_c.qvlstchk500;
    for (int i = 0; i < list.ListCount(); ++i)
        items.append({list.List(i), list.Selected(i)});
    return items;
}

// ---- Modes and memory ----

void JobDocsTab::SetJobDocumentMode(int mode) {
    // Must come before the mode changes: it still needs the old mode, and the fill below throws
    // away the marks in the list.
    SaveCheckedItems(*m_mode);
    *m_mode = mode == 0 ? 0 : 1;
    // The help id is 5003 for job descriptions and 5004 for job applications.
    if (m_c.fra4)
        m_c.fra4->setProperty("WhatsThisHelpID", qlonglong(5003 + *m_mode));
    QString label, frame;
    if (*m_mode == 0) {
        label = "Secti&on Headings:";
        if (m_c.qvchk)
            m_c.qvchk->setVisible(true);
        frame = "Filed &Job Descriptions";
        FillJobDescriptionList();
        // FillJobDescriptionList does not refresh the text box and move buttons itself, whereas
        // FillJobApplicationList ends with its own ListClick.
        ListClick();
    } else {
        label = "Secti&ons/Questions:";
        frame = "Filed &Job Applications";
        FillJobApplicationList();
    }
    // The filed documents are listed before the memory is restored, because restoring selects a
    // row among them.
    if (m_c.qvlv500)
        modFileIO::SearchDocuments(m_c.window, *m_c.qvlv500, "Recruitment", "",
                                   *m_mode == 0 ? "Job Descriptions" : "Job Applications", "", "", m_c.qvlbl400, false);
    RestoreCheckedItems(*m_mode);
    if (*m_mode == 1 && m_c.qvchk)
        m_c.qvchk->setVisible(false);
    if (m_c.qvlbl500)
        m_c.qvlbl500->setCaption(label);
    if (auto* box = qobject_cast<QGroupBox*>(m_c.fra500))
        box->setTitle(frame);
    UpdateButtons();
}

// Stores three things for the mode: the checked items, the selected filed document and the
// selected list item. With nothing checked the first becomes "-1", the same value used when
// nothing is remembered.
void JobDocsTab::SaveCheckedItems(int mode) {
    // Taken from a list that shows another mode's items, or none yet, the
    // marks restored from the state file would be lost.
    if (*m_listMode != mode)
        return;
    const QvListCheck3& list = *m_c.qvlstchk500;
    CheckedItems(mode) = modUI::CountCheckedItems(list) > 0 ? modUI::StateCheckedValue(list) : QStringLiteral("-1");
    FiledIndexMemory(mode) = m_c.qvlv500 ? modUI::StateRowValue(m_c.qvlv500) : QStringLiteral("-1");
    ListIndexMemory(mode) = modUI::StateChoiceValue(list);
}

// Expects the list and the filed documents to show this mode already, since the remembered values
// are looked up among the entries present.
void JobDocsTab::RestoreCheckedItems(int mode) {
    // A value that cannot be read restores nothing of its own.
    const auto read = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    };
    QvListCheck3& list = *m_c.qvlstchk500;
    QList<int> checked;
    // Each value is read in its own guarded step, so a failure with the check marks still leaves
    // the filed document to be restored.
    read([&] { checked = modUI::StateCheckedPlaces(list, CheckedItems(mode)); });
    // The remembered list selection is applied only when at least one check mark was found again;
    // otherwise the selection stays where the fill left it, on the first row.
    if (!checked.isEmpty()) {
        for (const int i : checked)
            list.setSelected(i, true);
        read([&] { modUI::ChooseStateEntry(list, ListIndexMemory(mode)); });
    }
    // A filed document gone since: the first, as a memory of nothing.
    if (FiledIndexMemory(mode) != QLatin1String("-1") && m_c.qvlv500)
        read([&] {
            if (!modUI::SelectStateRow(*m_c.qvlv500, FiledIndexMemory(mode)))
                m_c.qvlv500->setListIndex(0);
        });
}

// ---- The list ----

void JobDocsTab::ListClick() {
    // A handler supplied by the window replaces the whole of the code below, including the button
    // states and the text.
    if (m_c.listClick) {
        m_c.listClick();
        return;
    }
    QvListCheck3& list = *m_c.qvlstchk500;
    const int i = list.ListIndex();
    // Up needs a row above and down a row below. With 5 items, row 0 enables only down, row 4 only
    // up (4 + 1 equals the count), and no selection (-1) disables both.
    if (m_c.qvcmd500)
        m_c.qvcmd500->setEnabledState(i > 0);
    if (m_c.qvcmd501)
        m_c.qvcmd501->setEnabledState(i >= 0 && i + 1 != list.ListCount());
    if (!m_c.qvtxtm500)
        return;
    QString text;
    if (i >= 0) {
        // The text is read afresh from the table at each click, so an edit just stored shows at
        // once. The row found points into this local list and its text is copied out before the
        // list goes away.
        const QList<JobRow> rows = ReadRows(*m_mode);
        if (const JobRow* row = FindJobRow(rows, list.List(i)))
            text = row->text;
        // The hint goes into the text box and never into the table, which is why the edit routines
        // read the stored row instead of the box.
        if (modValidation::IsBlank(text))
            text = *m_mode == 0 ? QStringLiteral("Click 'Edit' to type the body of this heading.")
                               : QStringLiteral("Click 'Edit' to type the item.");
    }
    m_c.qvtxtm500->setText(text);
}

// Rebuilds the list from the table, which drops the check marks; callers that need them save them
// beforehand or set them again.
void JobDocsTab::FillList(const QString& table, const QString& key) {
    QvListCheck3& list = *m_c.qvlstchk500;
    list.Clear();
    try {
        const dao::RecordsetPtr rs =
            DataFile().OpenRecordset("SELECT * FROM [" + table + "] ORDER BY [Index] ASC", dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const vb::Variant index = rs->Get("Index");
            // An `Index` that fits is used as the insert position, while a missing one or one past
            // the end puts the row last. Duplicates push earlier rows down: A and B at 0 and C at
            // 1, read in that order, give A, then B A, then B C A. SaveItemOrder turns the result
            // into consecutive numbers.
            const int at = index.isNull() || index.isEmpty() ? list.ListCount() : index.toLong();
            list.AddItem(vb::TextOf(rs->Get(key)), at >= 0 && at <= list.ListCount() ? std::optional<int>(at)
                                                                                      : std::nullopt);
        }
        rs->Close();
    } catch (const std::exception& e) {
        // The routine name is built from the table name, so "Job Description" is logged as
        // FillJobDescriptionList.
        LogFailure("Fill" + table.simplified().remove(' ') + "List", e);
    }
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

// Records whose items the list now holds. SaveCheckedItems compares this with the mode it is asked
// to save and does nothing when they differ.
void JobDocsTab::FillJobDescriptionList() {
    FillList("Job Description", "Heading");
    *m_listMode = 0;
}

void JobDocsTab::FillJobApplicationList() {
    FillList("Job Application", "Item");
    *m_listMode = 1;
    ListClick();
}

// Writes each entry's position to the row with the same title, ignoring case. For A, B, a,
// position 2 goes to both the A and a rows, 1 to B, then 0 to both A and a again, so the earlier
// entry wins. The table comes from the current mode, so the list must hold that mode's items.
void JobDocsTab::SaveItemOrder() {
    const QvListCheck3& list = *m_c.qvlstchk500;
    try {
        // One transaction covers the whole renumbering, so that a failure halfway does not leave a
        // mixture of old and new positions.
        dao::Transaction transaction(DataFile());
        // From the last position to the first, so that the first equal item decides.
        for (int p = list.ListCount() - 1; p >= 0; --p)
            DataFile().Execute("UPDATE [" + TableOf(*m_mode) + "] SET [Index] = ? WHERE [" + KeyOf(*m_mode) +
                                          "] = ? COLLATE NOCASE",
                                      {vb::Variant(int16_t(p)), vb::Variant(list.List(p))});
        transaction.Commit();
    } catch (const std::exception& e) {
        LogFailure("SaveItemOrder", e);
        ReportFailure("store the order of the list");
    }
    Requery();
}

// True tells the caller to stop. After the message the first item is selected, if there is one, so
// a second try has something to work on.
bool JobDocsTab::NoSelection(const QString& itemName) {
    if (m_c.qvlstchk500->ListIndex() >= 0)
        return false;
    modValidation::ShowInvalidSelectionMsg(m_c.window, itemName, m_c.qvlstchk500);
    if (m_c.qvlstchk500->ListCount() > 0)
        m_c.qvlstchk500->setListIndex(0);
    return true;
}

// The entry is taken out and added again one place higher. Its check mark belongs to the old
// entry, so it is read before the removal and set on the new one. On the first row nothing moves,
// but the order is still stored.
void JobDocsTab::MoveItemUp() {
    if (NoSelection("Heading"))
        return;
    QvListCheck3& list = *m_c.qvlstchk500;
    const int i = list.ListIndex();
    if (i >= 1) {
        const QString t = list.List(i);
        const bool c = list.Selected(i);
        list.RemoveItem(i);
        list.AddItem(t, i - 1);
        list.setListIndex(i - 1);
        list.setSelected(i - 1, c);
    }
    SaveItemOrder();
    UpdateButtons();
}

// The insert position counts after the removal: moving B down in A B C leaves A C, and inserting
// at 1 + 1 = 2 gives A C B.
void JobDocsTab::MoveItemDown() {
    if (NoSelection("Heading"))
        return;
    QvListCheck3& list = *m_c.qvlstchk500;
    const int i = list.ListIndex();
    if (i + 1 <= list.ListCount() - 1) {
        const QString t = list.List(i);
        const bool c = list.Selected(i);
        list.RemoveItem(i);
        list.AddItem(t, i + 1);
        list.setListIndex(i + 1);
        list.setSelected(i + 1, c);
    }
    SaveItemOrder();
    UpdateButtons();
}

std::pair<QString, QString> JobDocsTab::RunItemEditor(const QString& mode, int position,
                                                      const std::optional<QString>& title,
                                                      const std::optional<QString>& text) {
    // The callers here do not write the new title or text to the table themselves; after OK they
    // requery, update the list and store the order. Leaving out title and text is how a new item
    // is asked for.
    const modSchedule::TitledItemAnswer answer =
        modSchedule::EditTitledItem(modSchedule::MainWindowOr(m_c.window), mode, QString(), position, title, text);
    RefreshScreen();
    return {answer.response, answer.title};
}

// ---- Job descriptions ----

bool JobDocsTab::LoadDefaults(const QString& table, const QString& seed, const QString& key) {
    // Rows whose title also occurs among the defaults are deleted and the defaults inserted, so
    // the user's own items stay while edited defaults return to their initial text. Delete and
    // insert share a transaction, so the old rows are not lost if the insert fails. SELECT * needs
    // both tables to have matching columns in the same order.
    try {
        dao::Transaction transaction(DataFile());
        DataFile().Execute("DELETE FROM [" + table + "] WHERE [" + key + "] COLLATE NOCASE IN (SELECT [" + key +
                                  "] FROM [" + seed + "])");
        DataFile().Execute("INSERT INTO [" + table + "] SELECT * FROM [" + seed + "]");
        // The default Contact section gets the employer's current contact details. LIMIT 1
        // confines the change to a single row even if several headings equal Contact apart from
        // case.
        if (table == "Job Description")
            DataFile().Execute("UPDATE [Job Description] SET [Text] = ? WHERE rowid = (SELECT rowid FROM "
                                      "[Job Description] WHERE [Heading] = 'Contact' COLLATE NOCASE LIMIT 1)",
                                      {vb::Variant(GetEmployerContactText())});
        transaction.Commit();
        return true;
    } catch (const std::exception& e) {
        LogFailure("RestoreDefault" + table.simplified().remove(' '), e);
        ReportFailure("load the defaults");
        return false;
    }
}

void JobDocsTab::RestoreDefaultJobDescription() {
    // Asks only when the window is visible and the tables are not being seeded; otherwise the
    // defaults load at once.
    if (WindowVisible() && !Seeding() &&
        vb::MsgBox("Confirm load default job description" + kCrLf + "headings and text." + kCrLf + kCrLf +
                       "The default headings and text will be incorporated   " + kCrLf +
                       "into the current list without deleting items you" + kCrLf +
                       "created.  All items will be unchecked." + kCrLf + kCrLf +
                       "Continue to load the default information?   " + kCrLf + kCrLf,
                   vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return;
    vb::Hourglass busy;
    m_c.qvlstchk500->Clear();
    // The result is not needed: LoadDefaults reports its own failure, and the refill below then
    // shows whatever the table holds.
    LoadDefaults("Job Description", "Default Job Description", "Heading");
    Requery();
    FillJobDescriptionList();
    // Loaded defaults and kept items can share an `Index`. The refill settles one order for them,
    // and this stores it as consecutive positions.
    SaveItemOrder();
    ListClick();
    UpdateButtons();
}

QString JobDocsTab::GetEmployerContactText() const {
    return EmployerContactText(modHTML::ReadMasterContactTexts());
}

void JobDocsTab::NewJobDescriptionSection() { NewItem("New Job Description"); }

void JobDocsTab::NewItem(const QString& editorMode) {
    // With nothing selected the position is 0 instead of -1.
    const int p = qMax(0, m_c.qvlstchk500->ListIndex());
    const auto [response, title] = RunItemEditor(editorMode, p, std::nullopt, std::nullopt);
    if (!modUI::SameText(response, "OK"))
        return;
    vb::Hourglass busy;
    Requery();
    QvListCheck3& list = *m_c.qvlstchk500;
    // The new item takes the selected place and pushes the rest down: with row 2 selected it
    // becomes row 2 and the old one row 3. Without a selection it goes to the end.
    if (list.ListIndex() >= 0)
        list.AddItem(title, list.ListIndex());
    else
        list.AddItem(title);
    ListClick();
    SaveItemOrder();
    UpdateButtons();
}

void JobDocsTab::EditJobDescriptionSection() {
    if (NoSelection("Heading"))
        return;
    QvListCheck3& list = *m_c.qvlstchk500;
    const int i = list.ListIndex();
    // Title and check mark are taken before the editor opens, because the title finds the stored
    // row and the mark has to be put back after the rename.
    const QString h0 = list.List(i);
    const bool c = list.Selected(i);
    ListClick();
    // The stored text, blank included: the on-screen hint is no section text.
    const JobRow* row = nullptr;
    const QList<JobRow> rows = ReadRows(0);
    // Points into the local rows, or is null when no row has this title; the editor then starts
    // with an empty text.
    row = FindJobRow(rows, h0);
    const QString t = row ? row->text : QString();
    const auto [response, heading] = RunItemEditor("Edit Job Description", i, h0, t);
    if (modUI::SameText(response, "OK"))
        ReplaceEditedItem(i, heading, c);
}

// The new title must be in the list before SaveItemOrder, which finds rows by the titles on
// screen; ListClick comes last to show the text now stored under that title.
void JobDocsTab::ReplaceEditedItem(int index, const QString& title, bool checked) {
    QvListCheck3& list = *m_c.qvlstchk500;
    vb::Hourglass busy;
    Requery();
    // Renamed in its place: taken out and put back, the row below would be
    // current for a moment, and a built-in one greys Edit..., whose focus
    // would move on to the next button.
    list.setList(index, title);
    list.setListIndex(index);
    list.setSelected(index, checked);
    SaveItemOrder();
    ListClick();
}

void JobDocsTab::DeleteJobDescriptionSection() {
    DeleteItem(0, "Heading",
               "Confirm delete job description section." + kCrLf + kCrLf +
                   "Continue to delete this section from the list of sections   " + kCrLf +
                   "available to include in a job description?   " + kCrLf + kCrLf + "Note: The delete cannot be undone." +
                   kCrLf + kCrLf,
               "DeleteJobDescriptionSection", "delete the section");
}

void JobDocsTab::DeleteItem(int mode, const QString& itemName, const QString& confirm, const QString& routine,
                            const QString& what) {
    // The mode given here picks the table to delete from, while Requery and SaveItemOrder use the
    // current mode, so the two have to agree.
    if (NoSelection(itemName))
        return;
    QvListCheck3& list = *m_c.qvlstchk500;
    const int i = list.ListIndex();
    const QString title = list.List(i);
    if (WindowVisible() && vb::MsgBox(confirm, vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return;
    vb::Hourglass busy;
    // The table is changed first and the list only after success, so a failed delete leaves the
    // item on screen.
    try {
        DataFile().Execute("DELETE FROM [" + TableOf(mode) + "] WHERE [" + KeyOf(mode) + "] = ? COLLATE NOCASE",
                           {title});
    } catch (const std::exception& e) {
        LogFailure(routine, e);
        ReportFailure(what);
        return;
    }
    Requery();
    list.RemoveItem(i);
    // Closes the gap: after row 1 of four is deleted, the stored positions 0, 2, 3 become 0, 1, 2.
    SaveItemOrder();
    UpdateButtons();
}

// The kind is numbered the other way round from the modes, where 0 means job descriptions. It
// affects only the wording of the message; the check itself looks at whatever the list holds.
bool JobDocsTab::HasCheckedItems(int kind) {
    if (modUI::CountCheckedItems(*m_c.qvlstchk500) > 0)
        return true;
    if (WindowVisible()) {
        vb::MsgBox("Invalid items selection." + kCrLf + kCrLf + "Select the items to include   " + kCrLf +
                       (kind == 0 ? "in the job application" : "in the job description") + kCrLf + "and try again." +
                       kCrLf + kCrLf,
                   vb::vbExclamation | vb::vbOKOnly);
        m_c.qvlstchk500->setFocus();
    }
    return false;
}

// Marks and order come from the list, texts from the job description table, so the list has to
// show job descriptions when this is called.
QString JobDocsTab::BuildJobDescriptionHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                            const QString& title, bool flyer) const {
    return modJobDocs::BuildJobDescriptionHtml(typeCode, assistant, date, title, flyer, Items(), ReadRows(0));
}

void JobDocsTab::OpenJobDescriptionAsWebPage(bool flyer) {
    if (!HasCheckedItems(1))
        return;
    const QString title = vb::InputBox("Type a title for your job description or" + kCrLf +
                                           "flyer, e.g. Personal Assistant Help Wanted" + kCrLf +
                                           "or Personal Assistant Job Description." + kCrLf + kCrLf,
                                       "Job Description Title?", "PERSONAL ASSISTANT JOB AVAILABLE");
    // A blank title ends the action without a message and before a page is built or written.
    if (modValidation::IsBlank(title))
        return;
    QString html = BuildJobDescriptionHtml("jd", "All Assistants", vb::FormatDateTime(vb::Now()), title, flyer);
    if (modValidation::IsBlank(html))
        return;
    modFileIO::WriteAndShowDocument("", "Recruitment", html, modMain::gstrDataPath + "/Recruitment/JobDescription.htm",
                                    "JobDescription.htm");
}

// ---- Job applications ----

namespace {
// Moves the "Certification" item (the signature line) to the end; false when the list has none.
bool MoveCertificationLast(QvListCheck3& list) {
    // The entry is added again without its check mark, so a caller that needs the mark must set
    // it. Returning straight after the move also keeps the loop from running on over a changed
    // list.
    for (int i = 0; i < list.ListCount(); ++i)
        if (modUI::SameText(list.List(i), "Certification")) {
            const QString t = list.List(i);
            list.RemoveItem(i);
            list.AddItem(t);
            return true;
        }
    return false;
}
} // namespace

void JobDocsTab::RestoreDefaultJobApplication() {
    if (WindowVisible() && !Seeding() &&
        vb::MsgBox("Confirm load default job application" + kCrLf + "questions." + kCrLf + kCrLf +
                       "The default questions will be incorporated into the   " + kCrLf +
                       "current list without deleting questions you created." + kCrLf +
                       "All questions will be unchecked." + kCrLf + kCrLf +
                       "Continue to load the default questions?   " + kCrLf + kCrLf,
                   vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return;
    vb::Hourglass busy;
    QvListCheck3& list = *m_c.qvlstchk500;
    list.Clear();
    LoadDefaults("Job Application", "Default Job Application", "Item");
    Requery();
    FillJobApplicationList();
    // Items the user added may have landed after the signature line in the refill, so it is moved
    // to the end before the order is stored.
    MoveCertificationLast(list);
    SaveItemOrder();
    // Taking an entry out and adding it again can disturb the selection, so the first row is
    // selected once more.
    if (list.ListCount() > 0)
        list.setListIndex(0);
    UpdateButtons();
}

void JobDocsTab::NewJobApplicationQuestion() { NewItem("New Job Application"); }

void JobDocsTab::EditJobApplicationQuestion() {
    QvListCheck3& list = *m_c.qvlstchk500;
    if (NoSelection("Application Item"))
        return;
    const int i = list.ListIndex();
    const QString label = list.List(i);
    const bool mark = list.Selected(i);
    const QList<JobRow> rows = ReadRows(1);
    const JobRow* row = FindJobRow(rows, label);
    // Items of type Option are built in and do not open the editor. An item without a stored row
    // passes this test and is edited with an empty text.
    if (row && modUI::SameText(row->type, "Option")) {
        if (WindowVisible()) {
            vb::MsgBox("Invalid selection." + kCrLf + kCrLf + "The application item you selected is   " + kCrLf +
                           "a built in option and cannot be" + kCrLf + "edited." + kCrLf + kCrLf,
                       vb::vbExclamation | vb::vbOKOnly);
            list.setFocus();
        }
        return;
    }
    ListClick();
    const QString text = row ? row->text : QString();
    const auto [response, newLabel] = RunItemEditor("Edit Job Application", i, label, text);
    if (modUI::SameText(response, "OK"))
        ReplaceEditedItem(i, newLabel, mark);
}

void JobDocsTab::DeleteJobApplicationQuestion() {
    DeleteItem(1, "Application Item",
               "Confirm delete job application question." + kCrLf + kCrLf +
                   "Continue to delete this item from the list of questions   " + kCrLf +
                   "available to include in a job application?" + kCrLf + kCrLf + "Note: The delete cannot be undone." +
                   kCrLf + kCrLf,
               "DeleteJobApplicationQuestion", "delete the question");
}

QString JobDocsTab::BuildJobApplicationHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                            const QString& title) {
    QvListCheck3& list = *m_c.qvlstchk500;
    if (CertificationOutOfPlace(Items())) {
        // Without a visible window there is nobody to ask, so the certification is moved. On No
        // the page is built in the order shown.
        const bool move = !WindowVisible() ||
                          vb::MsgBox("Signature line out of place." + kCrLf + kCrLf +
                                         "The signature line is not at the end of the  " + kCrLf + "application." +
                                         kCrLf + kCrLf + "Do you want to move the certification   " + kCrLf +
                                         "to the end of the application." + kCrLf + kCrLf,
                                     vb::vbQuestion | vb::vbYesNo) == vb::vbYes;
        // The moved entry is now the last one and has lost its mark; without setting it again the
        // signature line would count as not selected for the page.
        if (move && MoveCertificationLast(list))
            list.setSelected(list.ListCount() - 1, true);
    }
    // The items are read from the list a second time here, so that a move made above reaches the
    // page.
    return modJobDocs::BuildJobApplicationHtml(typeCode, assistant, date, title, Items(), ReadRows(1),
                                               modHTML::ReadMasterContactTexts());
}

void JobDocsTab::OpenJobApplicationAsWebPage() {
    if (!HasCheckedItems(0))
        return;
    const QString title = vb::InputBox("Type a title for your job application, e.g.:" + kCrLf +
                                           "Personal Assistant Job Application" + kCrLf + kCrLf,
                                       "Job Application Title?", "APPLICATION FOR EMPLOYMENT: PERSONAL ASSISTANT");
    if (modValidation::IsBlank(title))
        return;
    QString html = BuildJobApplicationHtml("ja", "All Assistants", vb::FormatDateTime(vb::Now()), title);
    // An empty page is neither written nor shown, which leaves an earlier JobApplication.htm as it
    // was.
    if (modValidation::IsBlank(html))
        return;
    modFileIO::WriteAndShowDocument("", "Recruitment", html, modMain::gstrDataPath + "/Recruitment/JobApplication.htm",
                                    "JobApplication.htm");
}

} // namespace modJobDocs
