/*
 * Moves named text rows between a database table, a combo list and a sheet control; the caller
 * names the table and the text column. Lists are filled through a recordset of their own, while
 * finding and storing use one the caller keeps, so that one is requeried after rows are deleted or
 * reloaded by SQL. Deleting and reloading catch, log and report their database errors, but
 * StoreNamedRow and InsertBlankRow let them through. The save and delete questions appear only
 * while the window shows boxes.
 */
#include "recruiting/window/tabkit.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frmmdirecruit.h"

namespace modRecruiting {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

Hourglass::Hourglass(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }

// This drops the widget's own cursor instead of putting an earlier one back, so an inner Hourglass
// on the same widget also ends the outer one's wait pointer.
Hourglass::~Hourglass() { m_w->unsetCursor(); }

QStringList Items(const QvCboList3& list) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.List(i);
    return items;
}

void FillNames(QvCboList3& list, const QString& table) {
    list.Clear();
    try {
        // Throwing here sends a missing database down the same path as a failed read: logged, list
        // emptied, message shown.
        if (!modMain::gdbMain)
            throw std::runtime_error("no data file");
        // A table name cannot be bound as a parameter, so it is put into the text in brackets.
        // Forward-only is enough for one pass.
        auto rs = modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY [Name] ASC").arg(table),
                                                  dao::dbOpenForwardOnly);
        while (!rs->IsEOF()) {
            list.AddItem(vb::TextOf(rs->Get(QStringLiteral("name"))));
            rs->MoveNext();
        }
        rs->Close();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // Never a short list: an empty one, and said.
        list.Clear();
        const QString what = table.toLower();
        modValidation::ShowUnableToRead(what, {"The " + what + " could not be read   ", "from your records."});
        return;
    }
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

bool FindName(dao::RecordsetPtr& rs, const QString& name) {
    if (!rs)
        return false;
    // The name is bound to the "?", so a quote in it does not disturb the criteria. A miss shows
    // in NoMatch.
    rs->FindFirst(QStringLiteral("[name] = ?"), {vb::Variant(name)});
    return !rs->NoMatch();
}

void CancelPending(dao::RecordsetPtr& rs) {
    try {
        // EditMode is nonzero while an Edit or AddNew is open. An error in cancelling is only
        // logged, because this is cleanup after a write that has already failed.
        if (rs && rs->EditMode() != 0)
            rs->CancelUpdate();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

void StoreNamedRow(dao::RecordsetPtr& rs, bool addNew, const QString& name, const QString& column,
                   const QString& text, const QString& missingLog) {
    if (addNew) {
        rs->AddNew();
    } else if (FindName(rs, name)) {
        // Edit works on the current row, so it relies on FindName having just moved rs there.
        rs->Edit();
    } else {
        rs->AddNew();
        if (!missingLog.isEmpty())
            modFileIO::LogError(missingLog);
    }
    // Fields can be set only between AddNew or Edit and Update. A throw in between leaves the edit
    // pending, which is what CancelPending clears.
    rs->Set(QStringLiteral("name"), vb::Variant(name));
    rs->Set(column, vb::Variant(text));
    rs->Update();
}

void InsertBlankRow(const QString& table, const QString& column, const QString& name) {
    // gdbMain must be open: it is used here without a check.
    modMain::gdbMain->Execute(QStringLiteral("INSERT INTO [%1] ([name], [%2]) VALUES (?, '')").arg(table, column),
                              {vb::Variant(name)});
}

void Reselect(frmMDIRecruit& w, QvCboList3& list, const QString& shown, Qt::CaseSensitivity cs) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).compare(shown, cs) == 0) {
            // The flag is up only around the index change, so the click this causes can be told
            // from the user's own. If no item matches, the selection stays where it was.
            w.Reselecting = true;
            list.setListIndex(i);
            w.Reselecting = false;
            break;
        }
}

bool ChoseToSaveChanges(const frmMDIRecruit& w, const QvSheetControl& sheet, const QString& question) {
    if (!(sheet.EditMode() && sheet.Modified()))
        return false;
    if (!w.ShowsBoxes())
        return false;
    return vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
}

void ToggleSheetEdit(frmMDIRecruit& w, QvCmd3& button, QvSheetControl& sheet, const SheetEditSteps& steps) {
    // The caption is the state of the button: it decides which half runs, so it has to change
    // together with the sheet's edit mode.
    if (modUI::SameText(button.Caption(), QStringLiteral("&Edit..."))) {
        button.setCaption(QStringLiteral("&Update"));
        sheet.setEditMode(true);
        if (steps.clearUndoOnEdit)
            sheet.ClearUndoBuffer();
        // Cleared after edit mode is on, so that only changes made from here on lead to the save
        // question.
        sheet.setModified(false);
        sheet.setFocus();
        sheet.ShowMenu();
        return;
    }
    // Without boxes the question cannot be asked, so nothing changes: the sheet stays in edit mode
    // and the button stays "&Update".
    if (!w.ShowsBoxes())
        return;
    if (sheet.EditMode() && sheet.Modified()) {
        if (vb::MsgBox(steps.saveQuestion, vb::vbYesNo | vb::vbQuestion) == vb::vbYes) {
            // A save that failed leaves the sheet in edit mode with its changes.
            if (!steps.save() && sheet.Modified())
                return;
        } else {
            steps.restore();
        }
    }
    sheet.setEditMode(false);
    button.setCaption(QStringLiteral("&Edit..."));
}

void DeleteSelectedRow(frmMDIRecruit& w, QvCboList3& list, const QString& table, dao::RecordsetPtr& rs,
                       const DeleteRowTexts& texts, const std::function<void(int index)>& deleted) {
    const int index = list.ListIndex();
    if (index < 0) {
        modValidation::ShowInvalidSelectionMsg(&w, texts.invalidSelection, &list);
        return;
    }
    const QString name = list.List(index);
    if (modValidation::IsBlank(name))
        return;
    // While the window shows no boxes, the delete goes ahead without a question.
    if (w.ShowsBoxes() && vb::MsgBox(texts.confirm, vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    Hourglass wait(&w);
    try {
        modMain::gdbMain->Execute(QStringLiteral("DELETE FROM [%1] WHERE [name] = ?").arg(table), {vb::Variant(name)});
        if (rs)
            rs->Requery();
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        vb::MsgBox(texts.failure, vb::vbExclamation);
        return;
    }
    // The list still holds the deleted name at this index; taking it out and choosing what to show
    // next is left to the callback.
    deleted(index);
}

void ReloadSampleRows(frmMDIRecruit& w, const SampleRows& rows, dao::RecordsetPtr& rs, QvCboList3& list) {
    Hourglass wait(&w);
    QString first;
    try {
        {
            auto seed = modMain::gdbMain->OpenRecordset(rows.seed, dao::dbOpenDynaset);
            // With no samples there is nothing to put back, so the table is left as it is and no
            // message appears.
            if (seed->IsEOF())
                return;
            seed->MoveFirst();
            first = vb::TextOf(seed->Get(QStringLiteral("name")));
            seed->Close();
        }
        // The samples' rows are replaced together or not at all.
        dao::Transaction t(*modMain::gdbMain);
        // Only rows that share a name with a sample go; the others stay. With A, B and Mine in the
        // table and samples A, B and C, the result is Mine, A, B and C.
        modMain::gdbMain->Execute(QStringLiteral("DELETE FROM [%1] WHERE [name] IN (SELECT [name] FROM [%2])")
                                      .arg(rows.table, rows.seed));
        modMain::gdbMain->Execute(QStringLiteral("INSERT INTO [%1] ([name], [%2]) SELECT [name], [%2] FROM [%3]")
                                      .arg(rows.table, rows.column, rows.seed));
        t.Commit();
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        // The name is still empty when the samples themselves could not be read, and that is only
        // logged. A failure while replacing rows is also shown.
        if (!first.isEmpty())
            vb::MsgBox(rows.failure, vb::vbExclamation);
        return;
    }
    // The new rows are already committed, so a failed requery is only logged and the list is
    // filled all the same.
    try {
        if (rs)
            rs->Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    FillNames(list, rows.table);
    modUI::SelectListItemByText(list, first);
    // The samples a first visit loads leave the focus alone: it goes straight to
    // the contacts list once they are all in, through no tab shown on the way.
    if (list.isVisible() && !w.SeedingOnActivate)
        list.setFocus();
    w.UpdateFileButtonState();
}

// Only the sheet name is escaped here. The title, heading, heading row and rows go in as they
// stand, so callers must pass them as finished HTML.
QString BuildSheetPage(const SheetPage& kind, const QString& typeCode, const QString& assistant, const QString& date,
                       const QString& sheetName, const QString& rows) {
    QString page = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + kCrLf;
    page += modFileIO::GetHtmlMetaTags() + kCrLf;
    page += modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf;
    page += QStringLiteral("<title>") + kind.title + QStringLiteral("</title>") + kCrLf;
    page += modHTML::GetDocumentStyleSheet(kind.styleClass) + kCrLf;
    page += QStringLiteral("</head>") + kCrLf;
    page += QStringLiteral("<body class=") + kind.styleClass + QStringLiteral(">") + kCrLf;
    page += modHTML::GetDocumentHeaderHtml(kind.header) + kCrLf;
    page += QStringLiteral("<h1>") + kind.heading + QStringLiteral("<br><span class=subtext>") +
            modHTML::EscapeHtml(sheetName) + QStringLiteral("</span></h1>") + kCrLf;
    page += QStringLiteral("<table class=") + kind.styleClass + QStringLiteral(" cellspacing=0>") + kCrLf;
    page += kind.headRow;
    page += rows + QStringLiteral("</table>") + kCrLf;
    page += QStringLiteral("<p class=printdate>Generated ") +
            vb::Format(vb::Variant(vb::Today()), QStringLiteral("Short Date")) + modHTML::GetDocumentFooter() +
            QStringLiteral("</p>") + kCrLf;
    page += QStringLiteral("</body></html>");
    return page;
}

void ShowSheetPage(QString page, const QString& fileName) {
    // The folder has to exist before the page is written into it.
    modFileIO::EnsureDataFolder(QStringLiteral("Recruitment"));
    modFileIO::WriteAndShowDocument(QStringLiteral("Recruitment"), QStringLiteral("Recruitment"), page,
                                    modMain::gstrDataPath + QStringLiteral("/Recruitment/") + fileName, fileName);
}

} // namespace modRecruiting
