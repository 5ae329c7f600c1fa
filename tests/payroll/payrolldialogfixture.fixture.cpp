/*
 * Points the session globals at the base fixture's rows, then installs the tax template.
 */
#include "payroll/payrolldialogfixture.h"

#include "core/datafile.h"

void PayrollDialogFixture::SetUp() {
    PayrollDataFixture::SetUp();
    modMain::grcsAssistants = assistants;
    modMain::grcsTaxSettings = taxSettings;
    modMain::grcsMaster = master;
    InstallTemplate();
}
