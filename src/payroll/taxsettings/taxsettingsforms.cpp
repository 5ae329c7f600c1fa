/*
 * Gives the shell functions that build the Tax Settings dialog and the Tax Editor, making a new
 * window at each call.
 */
#include "payroll/taxsettings/taxsettingsforms.h"

#include "payroll/taxsettings/frmtaxsettings.h"
#include "payroll/taxsettings/frmwithholding.h"
#include "shell/shellservices.h"

#include <memory>

namespace modTaxSettingsForms {

void InstallForms() {
    modShell::RegisterDialog(modShell::ShellDialog::TaxSettings, [](QWidget* owner) -> QDialog* {
        auto dialog = std::make_unique<frmTaxSettings>(owner);
        // If the row could not be read, the unique_ptr deletes the dialog and the shell gets null;
        // otherwise release hands it over.
        if (!dialog->Loaded())
            return nullptr;
        dialog->RestoreState();
        return dialog.release();
    });
    modShell::RegisterForm("frmTaxSettings", [](QWidget* parent) -> QWidget* {
        auto dialog = std::make_unique<frmTaxSettings>(parent);
        return dialog->Loaded() ? dialog.release() : nullptr;
    });
    modShell::RegisterForm("frmWithholding", [](QWidget* parent) -> QWidget* { return new frmWithholding(parent); });
}

} // namespace modTaxSettingsForms
