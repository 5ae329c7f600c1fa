// Showing a pay check on the pay-check control: the computed check of the
// transaction, or a stored Payment Journal row.
#include "documents/fileio.h"
#include "model/payroll/financial.h"
#include "model/payroll/paycheckview.h"
#include "model/payroll/transaction.h"

#include "core/validation.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

void clsTransaction::DisplayCurrentAsCheck() {
    PayCheckView* view = m_payCheck;
    if (!view)
        return;
    view->Clear();
    // A check that could not be computed stays blank: paying it is refused.
    if (!m_computed)
        return;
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
    step([&] {
        const vb::Currency net = NetPay();
        view->setNetPay(net);
        view->setNetYTD(GetNetPayYTD() + net);
    });
    view->setPaid(false);
    view->setVoid(false);
    view->setHasSuppPay(!modValidation::IsBlank(m_suppPay));
}

void clsTransaction::DisplayPaidCheck(PayCheckView* qvPayCheck, dao::Recordset& rcsPaymentJournal, int32_t rcsID) {
    if (!qvPayCheck)
        return;
    try {
        rcsPaymentJournal.FindFirst(QStringLiteral("[id] = ?"), {rcsID});
        if (rcsPaymentJournal.NoMatch()) {
            qvPayCheck->Clear();
            return;
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        qvPayCheck->Clear();
        return;
    }
    dao::Recordset& rs = rcsPaymentJournal;
    auto text = [&rs](const char* field) { return vb::TextOf(rs.Get(QString::fromLatin1(field))); };
    auto date = [&rs](const char* field) {
        const vb::Variant v = rs.Get(QString::fromLatin1(field));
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
    step([&] { qvPayCheck->setEmployeeInfo(text("employee_info")); });
    step([&] { qvPayCheck->setEmployerInfo(text("employer_info")); });
    step([&] { qvPayCheck->setCheckDate(date("Date")); });
    step([&] { qvPayCheck->setCheckNumber(text("check_number")); });
    step([&] { qvPayCheck->setPeriodStartDate(date("start_period")); });
    step([&] { qvPayCheck->setPeriodEndDate(date("end_period")); });
    step([&] { qvPayCheck->setEarnings(text("Earnings")); });
    step([&] { qvPayCheck->setDeductions(text("Deductions")); });
    step([&] { qvPayCheck->setGrossYTD(money("gross_pay_ytd")); });
    step([&] { qvPayCheck->setGrossPay(money("gross_pay")); });
    step([&] { qvPayCheck->setNetYTD(money("net_pay_ytd")); });
    step([&] { qvPayCheck->setNetPay(money("net_pay")); });
    step([&] { qvPayCheck->setPayee(text("Payee")); });
    step([&] { qvPayCheck->setVoid(vb::CBool(rs.Get(QStringLiteral("Void")))); });
    step([&] { qvPayCheck->setPaid(vb::CBool(rs.Get(QStringLiteral("Paid")))); });
}
