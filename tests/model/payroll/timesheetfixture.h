#pragma once
// A data file with the session's recordsets in the globals, an assistant with
// rates, and time sheet entries written as the program writes them.
#include "model/payroll/payrolltestfixture.h"
#include "platform/format.h"

class TimeSheetFixture : public PayrollDataFixture {
protected:
    void SetUp() override;
    // An entry with every column, 9:00 AM to 5:30 PM of the day.
    int32_t AddEntryRow(const QString& name, const QString& day, double regular, double overtime, bool paid = false) {
        db->Execute("INSERT INTO [Work Journal] (name, [Date], Hours, RegHours, OTHours, PaidFor, PaymentDate, regrate, "
                    "otrate, Amount, TimeInDate, TimeInTime, loginTime, loginDate, TimeOutDate, TimeOutTime, "
                    "LogoutTime, LogoutDate, Routines) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {name, vb::DateValue(day), vb::Currency::fromDouble(regular + overtime),
                     vb::Currency::fromDouble(regular), vb::Currency::fromDouble(overtime), paid, vb::DateValue(day),
                     Cents(1000), Cents(1500), Cents(0), vb::DateValue(day), vb::TimeValue("9:00 AM"),
                     vb::TimeValue("9:03 AM"), vb::DateValue(day), vb::DateValue(day), vb::TimeValue("5:30 PM"),
                     vb::TimeValue("5:31 PM"), vb::DateValue(day), QString()});
        Requery();
        return db->Scalar("SELECT MAX([ID]) FROM [Work Journal]").toLong();
    }
    vb::Variant Column(int32_t id, const QString& column) {
        return db->Scalar("SELECT [" + column + "] FROM [Work Journal] WHERE [ID] = ?", {id});
    }
    QString Text(int32_t id, const QString& column, const QString& format) {
        const vb::Variant v = Column(id, column);
        return v.isNull() ? QString("Null") : vb::FormatDate(vb::CDate(v), format);
    }
};
