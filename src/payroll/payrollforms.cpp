/*
 * Hands the shell a factory for each payroll window, so that callers can open it by name or
 * through the dialog registry without including its header; InstallForms builds no window itself,
 * and each call of a factory makes a new one under the parent it is given.
 */
#include "payroll/payrollforms.h"

#include "payroll/frmallowances.h"
#include "payroll/frmbackuppayroll.h"
#include "payroll/frmfederaltaxes.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"
#include "shell/shellservices.h"

namespace modPayroll {

void InstallForms() {
    modShell::RegisterForm(QStringLiteral("frmFederalTaxes"), [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmFederalTaxes(parent);
        dialog->RestoreState();
        return dialog;
    });
    modShell::RegisterForm(QStringLiteral("frmAllowances"),
                           [](QWidget* parent) -> QWidget* { return new frmAllowances(parent); });
    modShell::RegisterForm(QStringLiteral("frmGetHours"),
                           [](QWidget* parent) -> QWidget* { return new frmGetHours(parent); });
    modShell::RegisterForm(QStringLiteral("frmSelectSupplementalWage"),
                           [](QWidget* parent) -> QWidget* { return new frmSelectSupplementalWage(parent); });
    modShell::RegisterForm(QStringLiteral("frmBackupPayroll"),
                           [](QWidget* parent) -> QWidget* { return new frmBackupPayroll(parent); });
    // A second way to the same dialog: this registry takes a factory that returns a QDialog, the
    // form registry one that returns a QWidget.
    modShell::RegisterDialog(modShell::ShellDialog::BackupPayroll,
                             [](QWidget* owner) -> QDialog* { return new frmBackupPayroll(owner); });
}

} // namespace modPayroll
