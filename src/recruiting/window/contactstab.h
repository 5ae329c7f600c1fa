#pragma once
// The Recruitment Contacts tab (fra(0)) of the Recruitment Manager: its
// controls, named as the window's other parts find them, and the contact
// commands the window's dispatcher runs. The window calls exactly these
// members; how they do their work (the contact editor, the job-board import,
// the pages) belongs to the contacts side, which may move the bodies into its
// own folder and keep these entry points.
#include <QString>

class QvList3;

namespace modRecruiting {

class frmMDIRecruit;

class RecruitContactsTab {
public:
    // Builds the tab's controls in fra(0): the job-board buttons 109 to 113,
    // the contact list qvlstnochk(100) with its label qvlbl(101), the button
    // frame fra(102) with 100, 101, 102, 114, 103, 104 and 108, and the card
    // frame fra(100) with qvlbl(100), qvtxtm(101), qvlbl(112), qvtxtm(100).
    explicit RecruitContactsTab(frmMDIRecruit& window);
    virtual ~RecruitContactsTab();

    // The window's load: fills the contact list (its first contact selected).
    virtual void Load();
    // Fills the list from Contacts ordered by last name, the ID as string item data.
    virtual void FillContactList(QvList3& list);
    // The contact list's selection handling: the card of the selected contact.
    virtual void ShowSelectedContact();

    // ---- Commands (dispatcher indices) ----
    virtual void NewContact();                     // 100
    virtual void EditContact();                    // 101, double click in the list
    virtual void DeleteContact();                  // 102, Delete in the list
    virtual void OpenContactCardAsWebPage();       // 103
    virtual void OpenContactsDirectoryAsWebPage(); // 108
    virtual void AddContactAsAssistant();          // 114
    virtual void ImportNessaryPage(const QString& mode); // 112 "Screen Name", 113 "Search Results"

    // The page of a contact for filing (the window's SaveContactCardAsWebPage names and files it).
    virtual QString BuildContactCardHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                         long contactId);
    // Enables the tab's buttons from the contact list (the first step of UpdateFileButtonState).
    virtual void UpdateButtons();

protected:
    frmMDIRecruit& w;
};

} // namespace modRecruiting
