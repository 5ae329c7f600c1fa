#pragma once
// The pay-check control as the payroll model sees it: a transaction fills it,
// the commands read its state back, and the Wage Statement takes its table.
// The Payroll Manager's check control implements it; tests use a recording one.
#include "platform/currency.h"

#include <QString>

class PayCheckView {
public:
    virtual ~PayCheckView() = default;

    // Empties the earnings and deductions lines and every caption; comes first, as
    // Earnings and Deductions append.
    virtual void Clear() = 0;
    virtual void setEmployeeInfo(const QString& text) = 0;
    virtual void setEmployerInfo(const QString& text) = 0;
    virtual void setCheckNumber(const QString& text) = 0;
    virtual void setCheckDate(const QString& text) = 0;
    virtual void setPeriodStartDate(const QString& text) = 0;
    virtual void setPeriodEndDate(const QString& text) = 0;
    virtual void setPayee(const QString& text) = 0;
    virtual void setRegHours(float hours) = 0;
    virtual void setOTHours(float hours) = 0;
    virtual void setGrossPay(vb::Currency amount) = 0;
    virtual void setGrossYTD(vb::Currency amount) = 0;
    virtual void setNetPay(vb::Currency amount) = 0;
    virtual void setNetYTD(vb::Currency amount) = 0;
    // Lists in their stored forms; each appends its lines.
    virtual void setEarnings(const QString& list) = 0;
    virtual void setDeductions(const QString& list) = 0;
    virtual void setPaid(bool on) = 0;
    virtual void setVoid(bool on) = 0;
    virtual void setHasSuppPay(bool on) = 0;

    virtual bool Paid() const = 0;
    virtual bool Void() const = 0;
    virtual QString Payee() const = 0;
    virtual QString CheckNumber() const = 0;
    virtual QString CheckDate() const = 0;
    virtual QString PeriodStartDate() const = 0;
    virtual QString PeriodEndDate() const = 0;
    virtual vb::Currency GrossPay() const = 0;
    virtual vb::Currency NetPay() const = 0;
    virtual float RegHours() const = 0;
    virtual float OTHours() const = 0;
    virtual bool HasSuppPay() const = 0;

    // The check as shown, as an HTML table (texts escaped).
    virtual QString OutputHTMLTable() const = 0;
};
