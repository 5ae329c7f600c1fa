#pragma once
// The Contacts tab of the Recruitment Manager: the contacts list by last name
// (each item's string data the contact's ID), the selected contact's card,
// adding, editing and deleting through the Recruitment Contact Editor, a
// contact turned into a new assistant, the card and directory pages, and the
// job-board import. The window hands over the controls it owns; the rows are
// read by the selected ID, never through where a shared recordset stands.
#include "platform/dao/dao.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QvList3;
class QvTextMultiline3;
class frmContactEditor;

namespace modRecruitContacts {

struct ContactsTabControls {
    QWidget* window = nullptr;            // frmMDIRecruit
    QvList3* qvlstnochk100 = nullptr;     // the contacts list
    QvTextMultiline3* qvtxtm101 = nullptr; // the card text ("Info:")
    QvTextMultiline3* qvtxtm100 = nullptr; // the notes
    // frmMDIRecruit.UpdateFileButtonState.
    std::function<void()> updateFileButtonState;
    // The window's Contacts dynaset, when it keeps one: requeried after every change.
    dao::RecordsetPtr* rcsContacts = nullptr;
};

// The card text of a contact row: name, address, day and night phone and
// e-mail lines, no line break after the last.
QString FormatContactCardText(const dao::Recordset& row);
// The contact's lines of a page, "<br>" between them, the notes last.
QString BuildContactHtmlBlock(const dao::Recordset& row, bool fullName);
// The card page of a contact; "" when no row has the ID.
QString BuildContactCardHtml(const QString& typeCode, const QString& assistant, const QString& date, long contactID);
// The numbered directory of all contacts.
QString BuildContactsDirectoryHtml();

class ContactsTab {
public:
    explicit ContactsTab(ContactsTabControls controls);

    void FillContactList();
    // The Click handling of qvlstnochk(100): the selected contact's card.
    void ListClick();
    // The ID of the selected contact; none without a selection.
    std::optional<long> SelectedContactID() const;

    void NewContact();
    void EditContact();
    void DeleteContact();
    void OpenContactCardAsWebPage();
    void OpenContactsDirectoryAsWebPage();
    void AddContactAsAssistant();
    // Opens the job-board import in "Screen Name" or "Search Results" mode and
    // refreshes the list when contacts were imported.
    void ImportNessaryPage(const QString& strCmd);

    const ContactsTabControls& Controls() const { return m_c; }

private:
    // Runs the Recruitment Contact Editor prepared by init; the contact's list
    // text when the user pressed OK, none otherwise.
    std::optional<QString> RunContactEditor(const std::function<bool(frmContactEditor&)>& init);
    // The contacts listed again on the item of the list text (and the buttons enabled anew when asked).
    void RelistOn(const QString& listText, bool updateButtons);
    void Requery();
    void UpdateButtons();
    bool WindowVisible() const;
    ContactsTabControls m_c;
};

} // namespace modRecruitContacts
