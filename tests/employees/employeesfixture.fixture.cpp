/*
 * Prepares each employee test by running the base setup, naming the session user, then inserting
 * Master and tax rows.
 */
#include "employees/employeesfixture.h"

#include "core/programrun.h"
#include "core/sessionuser.h"

void EmployeesFixture::SetUp() {
    EmployeesDb::SetUp();
    modMain::gstrCurrentUser = "Master";
    modMain::gstrInceptionDate = "1/5/26";
    db().Execute("INSERT INTO [Master] ([name], [email], [country], [Login], [Password]) VALUES (?, ?, ?, ?, ?)",
                 {"Pat", "pat@example.org", "United States", "patlogin", "patpass"});
    db().Execute("INSERT INTO [Tax Settings] ([PayrollPeriod]) VALUES (0)");
    // Rows inserted directly reach the session recordsets only through this, so it comes last.
    Requery();
}
