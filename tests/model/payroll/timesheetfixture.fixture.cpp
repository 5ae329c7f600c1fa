/*
 * Runs the base set-up before copying the inherited database, recordsets and data folder into the
 * modMain globals, so code reading those globals works on this fixture's data.
 */
#include "model/payroll/timesheetfixture.h"

#include "core/datafile.h"
#include "core/folders.h"

void TimeSheetFixture::SetUp() {
    PayrollDataFixture::SetUp();
    modMain::gdbMain = db;
    modMain::grcsWorkJournal = workJournal;
    modMain::grcsAssistants = assistants;
    modMain::grcsMaster = master;
    modMain::grcsTaxSettings = taxSettings;
    modMain::grcsPaymentJournal = paymentJournal;
    modMain::gstrDataPath = dataFolder();
    AddAssistant("Zazi Vev", Cents(1250), Cents(1875), kFederalList);
}
