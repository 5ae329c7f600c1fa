#pragma once
// The employee records' data file with a Master row in the United States, logged on
// as the Master.
#include "model/employees/employeesdb.h"

class EmployeesFixture : public EmployeesDb {
protected:
    void SetUp() override {
        EmployeesDb::SetUp();
        modMain::gstrCurrentUser = "Master";
        modMain::gstrInceptionDate = "1/5/26";
        db().Execute("INSERT INTO [Master] ([name], [email], [country], [Login], [Password]) VALUES (?, ?, ?, ?, ?)",
                     {"Pat", "pat@example.org", "United States", "patlogin", "patpass"});
        db().Execute("INSERT INTO [Tax Settings] ([PayrollPeriod]) VALUES (0)");
        Requery();
    }
    void TearDown() override {
        modMain::gstrCurrentUser.clear();
        EmployeesDb::TearDown();
    }
};
