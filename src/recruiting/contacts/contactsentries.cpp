// The Recruitment Manager's contact commands: the window's entry points
// (recruiting/window/contactstab.h) run the contacts tab of this folder over
// the window's controls.
#include "recruiting/contacts/contactstab.h"
#include "recruiting/window/contactstab.h"
#include "recruiting/window/frmmdirecruit.h"

namespace modRecruiting {

namespace {
// The tab gets borrowed pointers and a callback that refers to the window, so the struct must not
// outlive it. The entry points below build a ContactsTab afresh for each command, so nothing is
// kept between two commands but what the window holds. rcsContacts goes over as the address of the
// window's own pointer, so the tab requeries whatever dynaset the window holds at that moment.
modRecruitContacts::ContactsTabControls ControlsOf(frmMDIRecruit& w) {
    modRecruitContacts::ContactsTabControls c;
    c.window = &w;
    c.qvlstnochk100 = w.qvlstnochk.at(100);
    c.qvtxtm101 = w.qvtxtm.at(101);
    c.qvtxtm100 = w.qvtxtm.at(100);
    c.updateFileButtonState = [&w] { w.UpdateFileButtonState(); };
    c.rcsContacts = &w.rcsContacts;
    return c;
}
} // namespace

// The list passed in is not used: the one filled is qvlstnochk(100), which ControlsOf looks up.
void RecruitContactsTab::FillContactList(QvList3&) {
    modRecruitContacts::ContactsTab(ControlsOf(w)).FillContactList();
}

void RecruitContactsTab::ShowSelectedContact() {
    modRecruitContacts::ContactsTab(ControlsOf(w)).ListClick();
}

void RecruitContactsTab::NewContact() {
    modRecruitContacts::ContactsTab(ControlsOf(w)).NewContact();
}

void RecruitContactsTab::EditContact() {
    modRecruitContacts::ContactsTab(ControlsOf(w)).EditContact();
}

void RecruitContactsTab::DeleteContact() {
    modRecruitContacts::ContactsTab(ControlsOf(w)).DeleteContact();
}

void RecruitContactsTab::OpenContactCardAsWebPage() {
    modRecruitContacts::ContactsTab(ControlsOf(w)).OpenContactCardAsWebPage();
}

void RecruitContactsTab::OpenContactsDirectoryAsWebPage() {
    modRecruitContacts::ContactsTab(ControlsOf(w)).OpenContactsDirectoryAsWebPage();
}

void RecruitContactsTab::AddContactAsAssistant() {
    modRecruitContacts::ContactsTab(ControlsOf(w)).AddContactAsAssistant();
}

void RecruitContactsTab::ImportNessaryPage(const QString& mode) {
    modRecruitContacts::ContactsTab(ControlsOf(w)).ImportNessaryPage(mode);
}

// Needs no controls, so the page is built straight from the ID without a ContactsTab; it comes
// back empty when the row is not there or could not be read.
QString RecruitContactsTab::BuildContactCardHtml(const QString& typeCode, const QString& assistant,
                                                 const QString& date, long contactId) {
    return modRecruitContacts::BuildContactCardHtml(typeCode, assistant, date, contactId);
}

} // namespace modRecruiting
