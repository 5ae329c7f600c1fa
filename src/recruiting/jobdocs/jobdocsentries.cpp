// The Recruitment Manager's job-document commands: the window's entry points
// (recruiting/window/jobdocstab.h) run the job-document tab of this folder
// over the window's controls and its members for the mode and the memory.
#include "recruiting/jobdocs/jobdocstab.h"
#include "recruiting/window/frmmdirecruit.h"
#include "recruiting/window/jobdocstab.h"

namespace modRecruiting {

namespace {
// Collects what the tab code works with: the window's controls, callbacks into the window and the
// addresses of its members. The controls are looked up with at(), so a missing index fails here
// instead of adding an empty entry. The window must therefore have built them before the first
// command.
modJobDocs::JobDocsTabControls ControlsOf(frmMDIRecruit& w, RecruitJobDocumentsTab* tab) {
    modJobDocs::JobDocsTabControls c;
    c.window = &w;
    c.fra4 = w.fra.at(4);
    c.qvlstchk500 = w.qvlstchk.at(500);
    c.qvtxtm500 = w.qvtxtm.at(500);
    c.qvlbl500 = w.qvlbl.at(500);
    c.fra500 = w.fra.at(500);
    c.qvlv500 = w.qvlv.at(500);
    c.qvchk = w.qvchk;
    c.qvcmd500 = w.qvcmd.at(500);
    c.qvcmd501 = w.qvcmd.at(501);
    c.updateFileButtonState = [&w] { w.UpdateFileButtonState(); };
    // The recordset is tested when the callback runs, not when it is made, so it may be opened or
    // closed in between. The same holds for the application's recordset below.
    c.requeryJobDescription = [&w] {
        if (w.rcsJobDescription)
            w.rcsJobDescription->Requery();
    };
    c.requeryJobApplication = [&w] {
        if (w.rcsJobApplication)
            w.rcsJobApplication->Requery();
    };
    // Leads back to the entry object that started the command, so a list click raised by the tab
    // takes the window's usual path.
    c.listClick = [tab] { tab->ItemClick(); };
    // From here on addresses are passed, not copies. The tab object lasts for one command, so the
    // mode, the checked items and the list positions have to live in the window to reach the next
    // one.
    c.mode = &w.JobDocumentMode;
    c.checkedDescriptions = &w.JobDescriptionCheckedItems;
    c.checkedApplications = &w.JobApplicationCheckedItems;
    c.descriptionListIndex = &w.mintDescriptionListIndex;
    c.descriptionFiledIndex = &w.mintDescriptionFiledIndex;
    c.applicationListIndex = &w.mintApplicationListIndex;
    c.applicationFiledIndex = &w.mintApplicationFiledIndex;
    c.listMode = &w.JobDocumentListMode;
    c.seeding = &w.SeedingOnActivate;
    return c;
}

// The tab over the window, made in place for one command.
modJobDocs::JobDocsTab TabOf(frmMDIRecruit& w, RecruitJobDocumentsTab* tab) {
    return modJobDocs::JobDocsTab(ControlsOf(w, tab));
}
} // namespace


// As in the methods below, the temporary tab is gone at the end of the statement; a new command
// must not count on anything kept in the tab itself.
void RecruitJobDocumentsTab::SetJobDocumentMode(int mode) {
    TabOf(w, this).SetJobDocumentMode(mode);
}

void RecruitJobDocumentsTab::SaveCheckedItems(int mode) {
    TabOf(w, this).SaveCheckedItems(mode);
}

void RecruitJobDocumentsTab::RestoreCheckedItems(int mode) {
    TabOf(w, this).RestoreCheckedItems(mode);
}

void RecruitJobDocumentsTab::MoveItemUp() {
    TabOf(w, this).MoveItemUp();
}

void RecruitJobDocumentsTab::MoveItemDown() {
    TabOf(w, this).MoveItemDown();
}

void RecruitJobDocumentsTab::NewJobDescriptionSection() {
    TabOf(w, this).NewJobDescriptionSection();
}

void RecruitJobDocumentsTab::NewJobApplicationQuestion() {
    TabOf(w, this).NewJobApplicationQuestion();
}

void RecruitJobDocumentsTab::EditJobDescriptionSection() {
    TabOf(w, this).EditJobDescriptionSection();
}

void RecruitJobDocumentsTab::EditJobApplicationQuestion() {
    TabOf(w, this).EditJobApplicationQuestion();
}

void RecruitJobDocumentsTab::DeleteJobDescriptionSection() {
    TabOf(w, this).DeleteJobDescriptionSection();
}

void RecruitJobDocumentsTab::DeleteJobApplicationQuestion() {
    TabOf(w, this).DeleteJobApplicationQuestion();
}

// The list passed in is not used; the tab reaches its list through ControlsOf. The same goes for
// the job application below.
void RecruitJobDocumentsTab::RestoreDefaultJobDescription(QvListCheck3&) {
    TabOf(w, this).RestoreDefaultJobDescription();
}

void RecruitJobDocumentsTab::RestoreDefaultJobApplication(QvListCheck3&) {
    TabOf(w, this).RestoreDefaultJobApplication();
}

void RecruitJobDocumentsTab::OpenJobDescriptionAsWebPage(bool flyer) {
    TabOf(w, this).OpenJobDescriptionAsWebPage(flyer);
}

void RecruitJobDocumentsTab::OpenJobApplicationAsWebPage() {
    TabOf(w, this).OpenJobApplicationAsWebPage();
}

// "job application" in any case gives 0 and every other text, even an empty one, gives 1, so a
// misspelt kind is answered for 1.
bool RecruitJobDocumentsTab::HasCheckedItems(const QString& kind) {
    return TabOf(w, this).HasCheckedItems(kind.compare(QStringLiteral("job application"), Qt::CaseInsensitive) == 0 ? 0 : 1);
}

// The text is returned by value, so it outlives the temporary tab that built it.
QString RecruitJobDocumentsTab::BuildJobDescriptionHtml(const QString& typeCode, const QString& assistant,
                                                        const QString& date, const QString& title, bool flyer) {
    return TabOf(w, this).BuildJobDescriptionHtml(typeCode, assistant, date, title, flyer);
}

QString RecruitJobDocumentsTab::BuildJobApplicationHtml(const QString& typeCode, const QString& assistant,
                                                        const QString& date, const QString& title) {
    return TabOf(w, this).BuildJobApplicationHtml(typeCode, assistant, date, title);
}

} // namespace modRecruiting
