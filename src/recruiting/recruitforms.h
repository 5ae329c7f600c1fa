#pragma once
// The recruiting module's public header: its windows and dialogs, each part
// registered with the shell by its own install function.

namespace modRecruiting {
// The Recruitment Manager (frmMDIRecruit, also the Master's module window 4)
// and the Telephone Interviewer.
void InstallForms();
} // namespace modRecruiting

namespace modRecruitContacts {
// The Recruitment Contact Editor of the contacts tab.
void InstallForms();
} // namespace modRecruitContacts

namespace modNessaryForms {
// The job-board import dialog (frmNessaryImport, shown as for search results,
// its larger mode).
void InstallForms();
} // namespace modNessaryForms
