// Showing a pay check on the pay-check control: the computed check of the
// transaction, or a stored Payment Journal row.
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "model/payroll/paycheckview.h"
#include "model/payroll/transaction.h"

#include "core/validation.h"
#include "platform/dao/damaged.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

// Fills the control from the transaction's computed amounts. The control is cleared before the
// computed test, so a check that was not computed does not leave the previous check on display.
void clsTransaction::DisplayCurrentAsCheck() {
    PayCheckView* view = m_payCheck;
    if (!view)
        return;
    view->Clear();
    // A check that could not be computed stays blank: paying it is refused.
    if (!m_computed)
        return;
    // The lists and sums of the year's checks from one read of them.
    const YearToDateOnce yearToDate(*this);
    // Logs a failure and lets the next group run. Setters that share a step share its fate: if
    // GetEmployeeInfo throws, the employer info is not set either, but the date and the amounts
    // still are.
    auto step = [](auto f) {
        try {
            f();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    };
    step([&] {
        view->setEmployeeInfo(GetEmployeeInfo());
        view->setEmployerInfo(GetEmployerInfo());
    });
    step([&] { view->setCheckDate(modProbDomainFinancial::ShortDateText(vb::Today())); });
    step([&] { view->setCheckNumber(m_checkNumber); });
    step([&] {
        view->setPeriodStartDate(m_startDate);
        view->setPeriodEndDate(m_endDate);
    });
    step([&] { view->setPayee(m_payee); });
    step([&] {
        view->setOTHours(GetUnpaidOvertimeHours());
        view->setRegHours(GetUnpaidRegularHours());
    });
    step([&] {
        view->setGrossPay(GrossPay());
        view->setGrossYTD(GrossPayYTD());
    });
    step([&] {
        view->setEarnings(BuildEarningsList());
        view->setDeductions(BuildDeductionsList());
    });
    // The net of this check is added to GetNetPayYTD here, whereas GrossPayYTD is shown as it
    // comes. With 900.00 from GetNetPayYTD and a net of 100.00, Net YTD shows 1,000.00.
    step([&] {
        const vb::Currency net = NetPay();
        view->setNetPay(net);
        view->setNetYTD(GetNetPayYTD() + net);
    });
    // A computed check has not been posted yet, so it carries neither stamp.
    view->setPaid(false);
    view->setVoid(false);
    view->setHasSuppPay(!modValidation::IsBlank(m_suppPay));
}

// Moves the recordset to the row with this id and copies its fields to the control. The result
// names the parts left empty because their stored value is damaged. It is also empty when there is
// no control, no such row or a failed lookup, so an empty list alone does not mean that a check is
// shown. Hours and the supplemental pay flag are not set here and stay as Clear leaves them.
QStringList clsTransaction::DisplayPaidCheck(PayCheckView* qvPayCheck, dao::Recordset& rcsPaymentJournal,
                                             int32_t rcsID) {
    QStringList unread;
    if (!qvPayCheck)
        return unread;
    try {
        rcsPaymentJournal.FindFirst(QStringLiteral("[id] = ?"), {rcsID});
        if (rcsPaymentJournal.NoMatch()) {
            qvPayCheck->Clear();
            return unread;
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        qvPayCheck->Clear();
        return unread;
    }
    qvPayCheck->Clear();
    dao::Recordset& rs = rcsPaymentJournal;
    // A value stored as a word is not shown: its part stays empty, and is named.
    auto damaged = [&rs, &unread](const char* field, const char* part) {
        // Tested before the value is converted, so a damaged amount is reported instead of being
        // shown as a number.
        if (!dao::IsDamaged(rs, QString::fromLatin1(field)))
            return false;
        // The label is recorded, not the column name: a damaged net_pay adds "Net Pay".
        unread << QString::fromLatin1(part);
        return true;
    };
    auto text = [&rs](const char* field) { return vb::TextOf(rs.Get(QString::fromLatin1(field))); };
    auto date = [&rs](const char* field) {
        const vb::Variant v = rs.Get(QString::fromLatin1(field));
        // A Null date becomes an empty text and does not reach CDate.
        return v.isNull() ? QString() : modProbDomainFinancial::ShortDateText(vb::CDate(v));
    };
    auto money = [&rs](const char* field) { return vb::CCur(rs.Get(QString::fromLatin1(field))); };
    // A field that cannot be read leaves that member as it was.
    auto step = [](auto f) {
        try {
            f();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    };
    // One field per step from here on, so an unreadable field costs only itself.
    step([&] { qvPayCheck->setEmployeeInfo(text("employee_info")); });
    step([&] { qvPayCheck->setEmployerInfo(text("employer_info")); });
    step([&] {
        if (!damaged("Date", "Check Date"))
            qvPayCheck->setCheckDate(date("Date"));
    });
    step([&] {
        if (!damaged("check_number", "Check No."))
            qvPayCheck->setCheckNumber(text("check_number"));
    });
    step([&] {
        if (!damaged("start_period", "Start Date"))
            qvPayCheck->setPeriodStartDate(date("start_period"));
    });
    step([&] {
        if (!damaged("end_period", "End Date"))
            qvPayCheck->setPeriodEndDate(date("end_period"));
    });
    // The two lists go to the control in their stored form, without a damage test.
    step([&] { qvPayCheck->setEarnings(text("Earnings")); });
    step([&] { qvPayCheck->setDeductions(text("Deductions")); });
    step([&] {
        if (!damaged("gross_pay_ytd", "Gross YTD"))
            qvPayCheck->setGrossYTD(money("gross_pay_ytd"));
    });
    step([&] {
        if (!damaged("gross_pay", "Gross Pay"))
            qvPayCheck->setGrossPay(money("gross_pay"));
    });
    step([&] {
        if (!damaged("net_pay_ytd", "Net YTD"))
            qvPayCheck->setNetYTD(money("net_pay_ytd"));
    });
    step([&] {
        if (!damaged("net_pay", "Net Pay"))
            qvPayCheck->setNetPay(money("net_pay"));
    });
    step([&] { qvPayCheck->setPayee(text("Payee")); });
    // A paid check whose void mark could not be read is not shown as a valid one:
    // neither stamp.
    const bool voidRead = !damaged("Void", "Void");
    step([&] {
        if (voidRead)
            qvPayCheck->setVoid(vb::CBool(rs.Get(QStringLiteral("Void"))));
    });
    step([&] {
        // The damage test stands first so that an unreadable Paid is named in the result even when
        // Void could not be read either.
        if (!damaged("Paid", "Paid") && voidRead)
            qvPayCheck->setPaid(vb::CBool(rs.Get(QStringLiteral("Paid"))));
    });
    return unread;
}
