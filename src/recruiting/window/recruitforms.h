#pragma once
// The Recruitment Manager's windows, registered with the shell: frmMDIRecruit
// (also the Master's module window 4) and the Telephone Interviewer.
namespace modRecruiting {

void InstallForms();

} // namespace modRecruiting
