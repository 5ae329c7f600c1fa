#pragma once
// The job-document tab (fra(4)) of the Recruitment Manager, shared by the Job
// Description Wizard (mode 0) and the Job Application Wizard (mode 1): its
// controls, named as the window's other parts find them, and the members the
// window's dispatcher, state file and filing call. The window calls exactly
// these members; the wizards' own work (tables, item editor, pages) belongs
// to the job-documents side, which may move the bodies into its own folder
// and keep these entry points.
#include <QString>

class QvListCheck3;

namespace modRecruiting {

class frmMDIRecruit;

class RecruitJobDocumentsTab {
public:
    // Builds the tab's controls in fra(4): qvlbl(500), qvcmd(511), qvcmd(512),
    // the check list qvlstchk(500), the button frame fra(502) with 506, 507,
    // 500, 501, 502 to 505 and the check box qvchk, qvlbl(501), the text box
    // qvtxtm(500) and the frame fra(500) with qvlv(500), 508, 510 and 509.
    explicit RecruitJobDocumentsTab(frmMDIRecruit& window);
    virtual ~RecruitJobDocumentsTab();

    // The window's load: the filed list's column headings.
    virtual void Load();

    // The mode switch of tabs 4 (0) and 5 (1): keeps the checked items of the
    // mode left, refills the check list and the filed list, puts back the
    // checked items of the new mode, the flyer box and the captions.
    virtual void SetJobDocumentMode(int mode);
    // Remembers the check marks and selections of a mode in the window's members.
    virtual void SaveCheckedItems(int mode);
    virtual void RestoreCheckedItems(int mode);
    // Lists the filed documents of the current mode in qvlv(500) (not remembered).
    virtual void ListFiledDocuments();
    // The check list's Click handling: the item's text, the move and edit buttons.
    virtual void ItemClick();

    // ---- Commands (dispatcher indices; the first of a pair in mode 0) ----
    virtual void MoveItemUp();   // 500
    virtual void MoveItemDown(); // 501
    virtual void NewJobDescriptionSection();    // 502
    virtual void NewJobApplicationQuestion();
    virtual void EditJobDescriptionSection();   // 503
    virtual void EditJobApplicationQuestion();
    virtual void DeleteJobDescriptionSection(); // 504, Delete in the check list
    virtual void DeleteJobApplicationQuestion();
    // 505, and the activation while the table is empty (no question while seeding).
    virtual void RestoreDefaultJobDescription(QvListCheck3& list);
    virtual void RestoreDefaultJobApplication(QvListCheck3& list);
    virtual void OpenJobDescriptionAsWebPage(bool flyer); // 506
    virtual void OpenJobApplicationAsWebPage();

    // ---- What the window's filing (507) uses ----
    // True when an item is checked; else warns about the kind ("job description").
    virtual bool HasCheckedItems(const QString& kind);
    virtual QString BuildJobDescriptionHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                            const QString& title, bool flyer);
    virtual QString BuildJobApplicationHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                            const QString& title);

    // Enables the tab's buttons from its lists (steps 3 and 4 of UpdateFileButtonState).
    virtual void UpdateButtons();

protected:
    frmMDIRecruit& w;
};

} // namespace modRecruiting
