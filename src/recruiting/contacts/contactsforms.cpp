/*
 * Registers the contact editor with the shell by name; an editor built that way is already
 * prepared in "New" mode.
 */
#include "recruiting/recruitforms.h"

#include "recruiting/contacts/frmcontacteditor.h"
#include "shell/shellservices.h"

namespace modRecruitContacts {

void InstallForms() {
    modShell::RegisterForm("frmContactEditor", [](QWidget* parent) -> QWidget* {
        auto* editor = new frmContactEditor(parent);
        editor->InitForm("New");
        return editor;
    });
}

} // namespace modRecruitContacts
