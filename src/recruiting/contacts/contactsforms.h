#pragma once
// The contacts tab's dialogs, registered with the shell.
namespace modRecruitContacts {

// Registers the Recruitment Contact Editor with the shell's form registry.
void InstallForms();

} // namespace modRecruitContacts
