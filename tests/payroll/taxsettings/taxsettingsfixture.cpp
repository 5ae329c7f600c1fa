/*
 * Prepares each test with the session pointed at its own data file, one known Tax Settings row and
 * a clock fixed at 9:00 on 10 May 2026.
 */
#include "payroll/taxsettings/taxsettingsfixture.h"

#include "core/appoptions.h"
#include "core/datafile.h"

#include <QDateTime>

void TaxSettingsFixture::SetUp() {
    PayrollDialogFixture::SetUp();
    modMain::gdbMain = db;
    modMain::gAppOptions.Init("RecallDialogState`True`");
    // The row as the first run leaves it.
    db->Execute("DELETE FROM [Tax Settings]");
    db->Execute("INSERT INTO [Tax Settings] (PayrollPeriod, PayrollBiweeklyDay, EICReduce) VALUES (1, 5, 1)");
    Requery();
    vb::SetClockForTests(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
}
