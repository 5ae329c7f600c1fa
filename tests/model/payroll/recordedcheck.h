/*
 * Stands in for the pay-check view in tests: what the code under test sets through the interface
 * lands in public members, which a test reads directly or through the getters. Text, hours, money
 * and flags are replaced by the latest value, while earnings and deductions grow with each call
 * until a Clear. There is no formatting, parsing or range check on the way, so a value comes back
 * as it was given.
 */
#pragma once
// A pay-check control for tests: keeps what it is given.
#include "model/payroll/paycheckview.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>

class RecordedCheck : public PayCheckView {
public:
    // Holds "Clear" once a Clear has run; the setters leave no trace here, so their order can't be
    // read from it.
    QStringList calls;
    QString employee, employer, number, date, start, end, payee, earnings, deductions;
    float reg = 0, ot = 0;
    vb::Currency gross, grossYTD, net, netYTD;
    bool paid = false, isVoid = false, supp = false;

    // Assigning a fresh object resets every member, the call list included, so the entry must be
    // added after the assignment. Two Clears in a row therefore leave one "Clear" in the list, not
    // two.
    void Clear() override {
        *this = RecordedCheck{};
        calls << "Clear";
    }
    void setEmployeeInfo(const QString& t) override { employee = t; }
    void setEmployerInfo(const QString& t) override { employer = t; }
    void setCheckNumber(const QString& t) override { number = t; }
    void setCheckDate(const QString& t) override { date = t; }
    void setPeriodStartDate(const QString& t) override { start = t; }
    void setPeriodEndDate(const QString& t) override { end = t; }
    void setPayee(const QString& t) override { payee = t; }
    void setRegHours(float h) override { reg = h; }
    void setOTHours(float h) override { ot = h; }
    void setGrossPay(vb::Currency a) override { gross = a; }
    void setGrossYTD(vb::Currency a) override { grossYTD = a; }
    void setNetPay(vb::Currency a) override { net = a; }
    void setNetYTD(vb::Currency a) override { netYTD = a; }
    // Appends, so lines sent one at a time add up in order. Filling the view twice without a Clear
    // between leaves both sets of lines.
    void setEarnings(const QString& l) override { earnings += l; }
    void setDeductions(const QString& l) override { deductions += l; }
    void setPaid(bool on) override { paid = on; }
    void setVoid(bool on) override { isVoid = on; }
    void setHasSuppPay(bool on) override { supp = on; }
    bool Paid() const override { return paid; }
    bool Void() const override { return isVoid; }
    QString Payee() const override { return payee; }
    QString CheckNumber() const override { return number; }
    QString CheckDate() const override { return date; }
    QString PeriodStartDate() const override { return start; }
    QString PeriodEndDate() const override { return end; }
    vb::Currency GrossPay() const override { return gross; }
    vb::Currency NetPay() const override { return net; }
    float RegHours() const override { return reg; }
    float OTHours() const override { return ot; }
    bool HasSuppPay() const override { return supp; }
    QString OutputHTMLTable() const override { return "<table>check " + number + "</table>"; }
};
