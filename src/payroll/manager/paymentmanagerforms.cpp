/*
 * Tells the shell how to make the payroll windows, by form name and as a numbered module window.
 */
#include "payroll/manager/frmmdipaymentmanager.h"

#include "payroll/frmtransdetails.h"
#include "shell/shellservices.h"

namespace modPaymentManager {

void InstallForms() {
    modShell::RegisterForm(QStringLiteral("frmMDIPaymentManager"),
                           [](QWidget* parent) -> QWidget* { return new frmMDIPaymentManager(parent); });
    modShell::RegisterForm(QStringLiteral("frmTransDetails"), [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmTransDetails(parent);
        // Initialised here, so whoever asks for the form by name gets it ready.
        dialog->InitForm(0);
        return dialog;
    });
    // The Master's module window 2.
    auto& services = modShell::Services();
    // The earlier maker is captured before it is replaced, and other requests fall through to it;
    // with none, the answer is null.
    services.CreateModuleWindow =
        [previous = services.CreateModuleWindow](bool master, int index, QWidget* parent) -> modShell::QvModuleWindow* {
        if (master && index == 2)
            return new frmMDIPaymentManager(parent);
        return previous ? previous(master, index, parent) : nullptr;
    };
}

} // namespace modPaymentManager
