/*
 * Runs the contacts tab over controls the window lends it, and builds the card and directory pages
 * from the Contacts table. The list pairs each item with the contact's ID as string data, and
 * commands on one contact start from that ID and read or delete the row by it. After a change the
 * window's dynaset is requeried first, then the list is brought up to date, then the buttons where
 * their state may differ. Database errors are caught here and logged; the page builders answer
 * them with an empty string, the list and the card with blank texts and a message.
 */
#include "recruiting/contacts/contactstab.h"

#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/formatters.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "employees/employeeforms.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/vbdate.h"
#include "platform/vberror.h"
#include "recruiting/contacts/frmcontacteditor.h"
#include "recruiting/jobboard/ui/frmnessaryimport.h"
#include "recruiting/recruitshared.h"
#include "schedule/scheduleforms.h"

#include <memory>

namespace modRecruitContacts {

using modRecruiting::DataFile;
using modRecruiting::RefreshScreen;
using modRecruiting::ContactsUnreadText;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString Escaped(const QString& text) {
    return modHTML::EscapeHtml(text);
}

// The row of a contact, forward-only; null when none.
dao::RecordsetPtr ContactRow(long id) {
    dao::RecordsetPtr rs = DataFile().OpenRecordset("SELECT * FROM [Contacts] WHERE [ID] = ?",
                                                           dao::dbOpenForwardOnly, {vb::Variant(int32_t(id))});
    // The empty recordset is closed here because the caller gets null and would have nothing to
    // close; a row that is found is closed by the caller.
    if (rs->IsEOF()) {
        rs->Close();
        return nullptr;
    }
    return rs;
}

// The inner call must stay qualified: a plain Now() in this namespace would name this function
// itself.
QString Now() {
    return vb::FormatDateTime(vb::Now());
}

} // namespace

// ---- Texts and pages ----

QString FormatContactCardText(const dao::Recordset& row) {
    QString text = modDataOps::FormatFullName(row, true) + modDataOps::FormatAddress(row, true) +
                   modDataOps::FormatDayPhoneLine(row, true) + modDataOps::FormatNightPhoneLine(row, true) +
                   modDataOps::FormatEmailLine(row, true);
    // Only one line break is dropped, two characters for CR and LF: "Ann Lee\r\n" becomes "Ann
    // Lee". An empty text is left as it is.
    if (text.endsWith(kCrLf))
        text.chop(2);
    return text;
}

// fullName picks the form of the name: the card page passes true, the directory false, so that its
// entries read by last name as they are sorted.
QString BuildContactHtmlBlock(const dao::Recordset& row, bool fullName) {
    // Escaping comes before the line breaks are turned into "<br>"; the other way round the tags
    // themselves would be escaped and show up as text on the page.
    auto lines = [](QString text) { return Escaped(text).replace(kCrLf, QStringLiteral("<br>")); };
    QString html = Escaped(fullName ? modDataOps::FormatFullName(row, false) : modDataOps::FormatLastFirstName(row, false)) +
                   QStringLiteral("<br>");
    html += lines(modDataOps::FormatAddress(row, true));
    html += lines(modDataOps::FormatDayPhoneLine(row, true));
    html += lines(modDataOps::FormatNightPhoneLine(row, true));
    html += modHTML::TextToHtml(modDataOps::FormatEmailLine(row, false)) + QStringLiteral("<br>");
    html += QStringLiteral("<br>Notes: ") + modHTML::TextToHtml(vb::TextOf(row.Get("notes")));
    return html;
}

// A failure while reading or building is logged and gives "" as well, so a caller can't tell it
// from a missing contact. Half a page is never returned, since html leaves only after its last
// line was added.
QString BuildContactCardHtml(const QString& typeCode, const QString& assistant, const QString& date, long contactID) {
    try {
        const dao::RecordsetPtr row = ContactRow(contactID);
        if (!row)
            return QString();
        QString html = modFileIO::GetHtmlDoctype() + "<html><head>" + kCrLf;
        html += modFileIO::GetHtmlMetaTags() + kCrLf;
        html += modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf;
        html += "<title>Assistant Recruitment Contact</title>" + kCrLf;
        html += modHTML::GetDocumentStyleSheet("contact") + kCrLf;
        html += "</head>" + kCrLf + "<body class=contact>" + kCrLf;
        html += modHTML::GetDocumentHeaderHtml("ContactCards") + kCrLf;
        html += "<h1>PERSONAL ASSISTANT RECRUITMENT CONTACT</h1>" + kCrLf;
        html += "<table class=contact cellspacing=0>" + kCrLf;
        html += "<tr><th>" + Escaped(modDataOps::FormatFullName(*row, false)) + "</th></tr>" + kCrLf;
        html += "<tr><td>" + kCrLf;
        // The block reads the fields of the open row, so the recordset may be closed only after
        // this.
        html += BuildContactHtmlBlock(*row, true) + kCrLf;
        html += "</td></tr></table>" + kCrLf;
        html += modHTML::GetDocumentDateLine() + kCrLf;
        html += "</body></html>";
        row->Close();
        return html;
    } catch (const std::exception& e) {
        modFileIO::LogError("Error in frmMDIRecruit BuildContactCardHtml. " + QString::fromUtf8(e.what()));
        return QString();
    }
}

// A row that fails midway drops the whole page and returns "", which
// OpenContactsDirectoryAsWebPage takes as the sign to show nothing. With no contacts the page
// still comes out, its table holding just the heading.
QString BuildContactsDirectoryHtml() {
    try {
        QString html = modFileIO::GetHtmlDoctype() + "<html><head>" + kCrLf;
        html += modFileIO::GetHtmlMetaTags() + kCrLf;
        html += modFileIO::GetDocumentMetaTags("cc", "All Assistants", Now()) + kCrLf;
        html += "<title>Assistant Recruitment Contact</title>" + kCrLf;
        html += modHTML::GetDocumentStyleSheet("contactdirectory") + kCrLf;
        html += "</head>" + kCrLf + "<body class=contactdirectory>" + kCrLf;
        html += modHTML::GetDocumentHeaderHtml("ContactDirectories") + kCrLf;
        html += "<h1>DIRECTORY OF PERSONAL ASSISTANT<BR>RECRUITMENT CONTACTS</h1>" + kCrLf;
        html += "<table class=contactdirectory cellspacing=0>" + kCrLf;
        html += "<tr><th colspan=\"2\">Name And Contact Information</th></tr>" + kCrLf;
        const dao::RecordsetPtr rs = DataFile().OpenRecordset(
            "SELECT * FROM [Contacts] ORDER BY [last_name] ASC, [first_name] ASC", dao::dbOpenForwardOnly);
        int number = 0;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            ++number;
            // Numbering starts at 1 and the even rows carry the class "e" for the style sheet:
            // contact 1 gives "<tr>", contact 2 gives "<tr class="e">".
            html += "<tr" + QString(number % 2 == 0 ? " class=\"e\"" : "") + "><td width=\"1%\">" +
                    vb::FormatNumber(number, 0) + ".</td><td>" + BuildContactHtmlBlock(*rs, false) + "</td></tr>" +
                    kCrLf;
        }
        rs->Close();
        html += "</table>" + kCrLf;
        html += modHTML::GetDocumentDateLine() + kCrLf;
        html += "</body></html>";
        return html;
    } catch (const std::exception& e) {
        modFileIO::LogError("Error in frmMDIRecruit BuildContactsDirectoryHtml. " + QString::fromUtf8(e.what()));
        return QString();
    }
}

// ---- The tab ----

ContactsTab::ContactsTab(ContactsTabControls controls) : m_c(std::move(controls)) {}

// DeleteContact asks for confirmation only when this is true; with the window hidden or not given
// it deletes without a question.
bool ContactsTab::WindowVisible() const {
    return m_c.window && m_c.window->isVisible();
}

// Both levels may be null: no pointer was handed over, or the window has no dynaset open. An error
// is logged and goes no further, so the callers still refill the list, which FillContactList reads
// with a query of its own.
void ContactsTab::Requery() {
    try {
        if (m_c.rcsContacts && *m_c.rcsContacts)
            (*m_c.rcsContacts)->Requery();
    } catch (...) {
        modFileIO::LogCaught();
    }
}

// The callback is optional, and calling an empty std::function would throw.
void ContactsTab::UpdateButtons() {
    if (m_c.updateFileButtonState)
        m_c.updateFileButtonState();
}

// ListIndex is negative without a selection. String data that is not a whole number also counts as
// no contact, so no command runs on a made-up ID.
std::optional<long> ContactsTab::SelectedContactID() const {
    const int index = m_c.qvlstnochk100->ListIndex();
    if (index < 0)
        return std::nullopt;
    bool ok = false;
    const long id = m_c.qvlstnochk100->GetStrItemData(index).toLong(&ok);
    return ok ? std::optional<long>(id) : std::nullopt;
}

// Text and string data are added in pairs, so index n of one belongs to index n of the other;
// SelectedContactID relies on that. Both are cleared together for the same reason.
void ContactsTab::FillContactList() {
    QvList3& list = *m_c.qvlstnochk100;
    list.Clear();
    list.ClearStrItemData();
    try {
        const dao::RecordsetPtr rs =
            DataFile().OpenRecordset("SELECT * FROM [Contacts] ORDER BY [last_name] ASC", dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            list.AddItem(modDataOps::FormatLastFirstName(*rs, false));
            list.AddStrItemData(QString::number(rs->Get("ID").toLong()));
        }
        rs->Close();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // Never a short list, nor an empty one that passes for no contacts.
        list.Clear();
        // The card and the notes go too, because the contact they show is no longer in the list.
        list.ClearStrItemData();
        m_c.qvtxtm101->setText(QString());
        m_c.qvtxtm100->setText(QString());
        modValidation::ShowUnableToRead(ContactsUnreadText());
        return;
    }
    // The first contact is chosen unless a caller selects another afterwards. With no contacts the
    // card texts are not touched here; ImportNessaryPage runs ListClick after the fill, which
    // blanks them.
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

void ContactsTab::ListClick() {
    const std::optional<long> id = SelectedContactID();
    if (!id) {
        m_c.qvtxtm101->setText(QString());
        m_c.qvtxtm100->setText(QString());
        return;
    }
    try {
        const dao::RecordsetPtr row = ContactRow(*id);
        // The list can be older than the table: a contact deleted since the last fill still has
        // its item but no row.
        if (!row) {
            m_c.qvtxtm101->setText("No data found.");
            m_c.qvtxtm100->setText(QString());
            return;
        }
        // Both texts are set before the dynaset is moved. If FindFirst throws, the catch below
        // blanks them again, so the card never shows a contact the dynaset could not be placed on.
        m_c.qvtxtm101->setText(FormatContactCardText(*row));
        m_c.qvtxtm100->setText(vb::TextOf(row->Get("notes")));
        row->Close();
        // The window's dynaset stands on the selected contact.
        if (m_c.rcsContacts && *m_c.rcsContacts)
            (*m_c.rcsContacts)->FindFirst("[ID] = ?", {vb::Variant(int32_t(*id))});
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // Never the card of the contact chosen before.
        m_c.qvtxtm101->setText(QString());
        m_c.qvtxtm100->setText(QString());
        modValidation::ShowUnableToRead(ContactsUnreadText());
    }
}

// The editor lives only inside the outer block: it is prepared by init, shown, asked for its
// answer and then destroyed. When init returns false the user has already been told, so this
// returns none without opening the dialog.
std::optional<QString> ContactsTab::RunContactEditor(const std::function<bool(frmContactEditor&)>& init) {
    QString response, listText;
    {
        std::unique_ptr<frmContactEditor> editor;
        {
            // The inner block ends the busy cursor before the dialog opens; otherwise the
            // hourglass would last as long as the user is typing.
            vb::Hourglass busy;
            editor = std::make_unique<frmContactEditor>(modSchedule::MainWindowOr(m_c.window));
            // A contact that could not be read was said; no editor stands for it.
            if (!init(*editor))
                return std::nullopt;
        }
        vb::ShowModal(editor.get(), modSchedule::MainWindowOr(m_c.window));
        RefreshScreen();
        // Both answers are copied out while the editor still exists.
        response = editor->Response;
        listText = editor->GetNameAsListItem();
    }
    // Any other response counts as cancelled, also that of an editor that ended with "Cancel"
    // because its contact was gone.
    if (response.compare("OK", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return listText;
}

// The contact is found again by its text, not its ID, so GetNameAsListItem of the editor has to
// give the same text as the FormatLastFirstName items in the list. The selection must follow the
// fill, which empties the list and chooses the first item.
void ContactsTab::RelistOn(const QString& listText, bool updateButtons) {
    vb::Hourglass busy;
    Requery();
    FillContactList();
    modUI::SelectListItemByText(*m_c.qvlstnochk100, listText);
    if (updateButtons)
        UpdateButtons();
}

// The buttons are brought up to date here because the first contact can turn an empty list into a
// filled one.
void ContactsTab::NewContact() {
    const auto listText = RunContactEditor([](frmContactEditor& editor) { return editor.InitForm("New"); });
    if (listText)
        RelistOn(*listText, true);
}

void ContactsTab::EditContact() {
    const std::optional<long> id = SelectedContactID();
    if (!id) {
        modValidation::ShowInvalidSelectionMsg(m_c.window, "Recruitment Contact", m_c.qvlstnochk100);
        return;
    }
    const auto listText = RunContactEditor([id](frmContactEditor& editor) { return editor.InitForm("Edit", *id); });
    // An edit leaves the number of contacts as it was, so the buttons are not asked to change.
    if (listText)
        RelistOn(*listText, false);
}

void ContactsTab::DeleteContact() {
    const std::optional<long> id = SelectedContactID();
    if (!id) {
        modValidation::ShowInvalidSelectionMsg(m_c.window, "Recruitment Contact", m_c.qvlstnochk100);
        return;
    }
    // The position is taken before the question and used after the delete to remove that very
    // item.
    const int index = m_c.qvlstnochk100->ListIndex();
    if (WindowVisible() &&
        vb::MsgBox("Confirm delete contact." + kCrLf + kCrLf + "Are you sure you want to delete" + kCrLf +
                       "this contact?" + kCrLf + kCrLf + "Note:  The delete cannot be undone.   " + kCrLf + kCrLf,
                   vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return;
    vb::Hourglass busy;
    try {
        // The row goes first and the list item after it: if the delete fails, the list still shows
        // the contact that is still stored.
        DataFile().Execute("DELETE FROM [Contacts] WHERE [ID] = ?", {vb::Variant(int32_t(*id))});
    } catch (const std::exception& e) {
        modFileIO::LogError("Error in frmMDIRecruit DeleteContact. " + QString::fromUtf8(e.what()));
        vb::MsgBox("Unable to delete the contact." + kCrLf + kCrLf + "An error occurred while deleting the   " +
                       kCrLf + "contact. Nothing was changed." + kCrLf + kCrLf,
                   vb::vbCritical);
        return;
    }
    Requery();
    m_c.qvlstnochk100->RemoveItem(index);
    // Removing the last contact leaves nothing selected, and ListClick then blanks the card and
    // the notes.
    if (m_c.qvlstnochk100->ListCount() == 0)
        ListClick();
    UpdateButtons();
}

void ContactsTab::OpenContactCardAsWebPage() {
    const std::optional<long> id = SelectedContactID();
    if (!id) {
        modValidation::ShowInvalidSelectionMsg(m_c.window, "Contact", m_c.qvlstnochk100);
        return;
    }
    // The card is built from the stored row of the ID, not from the texts shown on the tab.
    QString html = BuildContactCardHtml("cc", "All Assistants", Now(), *id);
    modFileIO::WriteAndShowDocument("", "Recruitment", html, modMain::gstrDataPath + "/Recruitment/RecruitmentContact.htm",
                                    "RecruitmentContact.htm");
}

void ContactsTab::OpenContactsDirectoryAsWebPage() {
    QString html = BuildContactsDirectoryHtml();
    // Empty means the build failed and was logged; no document is written over it.
    if (html.isEmpty())
        return;
    modFileIO::WriteAndShowDocument("", "Recruitment", html, modMain::gstrDataPath + "/Recruitment/ContactsDirectory.htm",
                                    "ContactsDirectory.htm");
}

void ContactsTab::AddContactAsAssistant() {
    const std::optional<long> id = SelectedContactID();
    if (!id) {
        modValidation::ShowInvalidSelectionMsg(m_c.window, "Recruitment Contact", m_c.qvlstnochk100);
        return;
    }
    // The selected contact's row, by value.
    ContactValues contact;
    try {
        const dao::RecordsetPtr row = ContactRow(*id);
        if (row) {
            // The fields are copied one by one by name, so the row can be closed before
            // AddAssistant is called and nothing stays open meanwhile.
            for (const QString& name : row->FieldNames())
                contact.insert(name, row->Get(name));
            row->Close();
        }
    } catch (const std::exception& e) {
        modFileIO::LogError("Error in frmMDIRecruit AddContactAsAssistant. " + QString::fromUtf8(e.what()));
    }
    const QString name = modProbDomainEmployees::AddAssistant(modSchedule::MainWindowOr(m_c.window), true, contact);
    // An empty name means no assistant was added, so there is nothing to announce.
    if (!name.isEmpty())
        vb::MsgBox("The recruitment contact has been added to the   " + kCrLf +
                       "program and is now available for scheduling.  " + kCrLf + kCrLf,
                   vb::vbInformation | vb::vbOKOnly);
}

// strCmd is passed on to the dialog as its mode. The list is read again only when the dialog
// reports imported contacts, and that flag is copied out before the dialog is destroyed at the end
// of the block.
void ContactsTab::ImportNessaryPage(const QString& strCmd) {
    bool imported = false;
    {
        std::unique_ptr<frmNessaryImport> dialog;
        {
            vb::Hourglass busy;
            dialog = std::make_unique<frmNessaryImport>(modSchedule::MainWindowOr(m_c.window));
            dialog->InitForm(strCmd);
            dialog->RestoreState();
        }
        vb::ShowModal(dialog.get(), modSchedule::MainWindowOr(m_c.window));
        RefreshScreen();
        imported = dialog->IsImportedContacts;
    } // the dialog writes its state file as it goes
    if (!imported)
        return;
    vb::Hourglass busy;
    Requery();
    QvList3& list = *m_c.qvlstnochk100;
    // The selected text has to be taken before FillContactList clears the list. If it was empty,
    // the first contact chosen by the fill stays selected.
    const QString selected = list.ListIndex() >= 0 ? list.List(list.ListIndex()) : QString();
    FillContactList();
    if (!selected.isEmpty())
        modUI::SelectListItemByText(list, selected);
    // Called outright so that the card matches the new list in every case, blank when it is empty.
    ListClick();
    // The contact buttons follow the list as after any other fill.
    UpdateButtons();
}

} // namespace modRecruitContacts
