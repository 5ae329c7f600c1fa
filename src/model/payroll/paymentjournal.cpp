// The Payment Journal record of a pay check: the employer and employee texts, the
// earnings and deductions lists with their year-to-date columns, and posting.
#include "core/formatters.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "model/payroll/transaction.h"

using modProbDomainFinancial::SameName;
using modValidation::IsBlank;
using modProbDomainFinancial::AmountText;
using modProbDomainFinancial::ParseAmount;
using modProbDomainFinancial::ReadListEntries;
using modProbDomainFinancial::SingleText;
using vb::Currency;
using vb::Variant;

namespace {

// Closes every field with "|", the last one too, so one record can be appended straight after
// another: {"EIC", "0"} gives "EIC|0|". Nothing is escaped, so a field must not contain "|"
// itself, or the fields after it shift by one.
QString Fields(const QStringList& fields) {
    QString text;
    for (const QString& field : fields)
        text += field + "|";
    return text;
}

// Name line and address block of a person row, each ending with its line end.
QString NameAndAddress(const dao::Recordset& rcs) {
    return modDataOps::FormatLastFirstName(rcs, true) + modDataOps::FormatAddress(rcs, true);
}

} // namespace

// Reads the first master row. A missing or empty recordset gives "", and so does a database error,
// which is logged; ExecutePayment then stores an empty employer text and goes on.
QString clsTransaction::GetEmployerInfo() {
    try {
        // BOF and EOF together mean the recordset has no rows, and MoveFirst would raise an error
        // on it.
        if (!m_rcsMaster || (m_rcsMaster->IsBOF() && m_rcsMaster->IsEOF()))
            return QString();
        m_rcsMaster->MoveFirst();
        QString text = NameAndAddress(*m_rcsMaster);
        const QString id = vb::TextOf(m_rcsMaster->Get("federal_employer_id"));
        // A United States employer gets an ID line even without a number, reading "Pending"; for
        // other countries a blank number leaves the line out.
        if (SameName(vb::TextOf(m_rcsMaster->Get("country")), "United States"))
            text += "Employer ID: " + (IsBlank(id) ? QStringLiteral("Pending") : id);
        else if (!IsBlank(id))
            text += "ID: " + id;
        return text;
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// FindPayee has to succeed before m_rcsAssistants is read here. A payee not found and a logged
// database error both give "".
QString clsTransaction::GetEmployeeInfo() {
    try {
        if (!FindPayee())
            return QString();
        QString text = NameAndAddress(*m_rcsAssistants);
        const QString number = vb::TextOf(m_rcsAssistants->Get("social_security_number"));
        // A United States number stands without a caption, any other is marked "ID: ", and a blank
        // one adds nothing.
        if (!IsBlank(number))
            text += SameName(vb::TextOf(m_rcsAssistants->Get("country")), "United States") ? number : "ID: " + number;
        return text;
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// Adds up the amounts stored under one name in a list field of the year-to-date checks. Entries
// have three fields: the name is compared, the amount added and the third ignored. A name that
// occurs twice in one list counts twice, and an amount that does not parse is passed over.
Currency clsTransaction::SumListYTD(const QString& listField, QChar separator, const QString& name) {
    return ReadCheckRecords([&] {
        Currency sum;
        const auto add = [&](const Variant& list) {
            if (list.isNull())
                return;
            for (const QStringList& entry : ReadListEntries(list.toDisplayString(), separator, 3))
                if (SameName(entry[0], name))
                    if (const auto amount = ParseAmount(entry[1]))
                        sum += *amount;
        };
        // Rows already held for the running payment are used first. The field's position in
        // columns is also its position in each row, so the two must stay in the same order.
        // Without held rows, or when they lack this field, the query below runs instead.
        if (const YearToDateRows* rows = YearToDateOnceRows(); rows && rows->columns.contains(listField)) {
            const int k = int(rows->columns.indexOf(listField));
            for (const std::vector<Variant>& row : rows->values)
                add(row[size_t(k)]);
            return sum;
        }
        for (auto rs = OpenYearToDate("[" + listField + "]"); !rs->IsEOF(); rs->MoveNext())
            add(rs->Get(listField));
        return sum;
    });
}

// The separator is part of the stored format: supplemental pay uses an apostrophe, withholdings
// use "|". BuildEarningsList and BuildDeductionsList split the current check's lists the same way,
// so a change has to reach all of them.
Currency clsTransaction::GetSupplementalPayYTD(const QString& name) {
    return SumListYTD("supplemental_pay_data", '\'', name);
}

Currency clsTransaction::GetWithholdingYTD(const QString& name) {
    return SumListYTD("withholding_liability_data", '|', name);
}

// Writes five fields per line: name, hours, rate, current amount and year to date. The last is the
// recorded total plus this check, so 1,000.00 on record and 200.00 now give 1,200.00. The list
// therefore has to be built before the check is posted, or its amount would count twice.
QString clsTransaction::BuildEarningsList() {
    const Currency regularGross = GetRegularGross();
    const Currency overtimeGross = GetOvertimeGross();
    QString list = Fields({"Regular", SingleText(GetUnpaidRegularHours()), AmountText(GetRegularRate()),
                           AmountText(regularGross), AmountText(GetRegularGrossYTD() + regularGross)});
    list += Fields({"Overtime", SingleText(GetUnpaidOvertimeHours()), AmountText(GetOvertimeRate()),
                    AmountText(overtimeGross), AmountText(GetOvertimeGrossYTD() + overtimeGross)});

    // The EIC line stays while the year has EIC payments, even after EIC was taken off.
    const auto withholdings = ReadListEntries(GetPayeeWithholdings(), '|', 3);
    // Read once, since it both decides whether the line appears and enters its year-to-date
    // column. An empty withholdings list suppresses the line even when this sum is not zero.
    const Currency eicYTD = GetEICYTD();
    bool eicLine = !withholdings.isEmpty() && !eicYTD.isZero();
    for (const QStringList& entry : withholdings)
        eicLine = eicLine || SameName(entry[0], "EIC");
    if (eicLine) {
        const Currency eic = ComputeEICPayment();
        list += Fields({"EIC", "0", "0", AmountText(eic), AmountText(eicYTD + eic)});
    }

    // An amount that does not parse is still shown as typed, but leaves the year-to-date figure at
    // the recorded sum.
    for (const QStringList& entry : ReadListEntries(m_suppPay, '\'', 3)) {
        Currency ytd = GetSupplementalPayYTD(entry[0]);
        if (const auto amount = ParseAmount(entry[1]))
            ytd += *amount;
        list += Fields({entry[0], "0", "0", entry[1], AmountText(ytd)});
    }
    return list;
}

QString clsTransaction::BuildDeductionsList() {
    QString list;
    for (const QStringList& entry : ReadListEntries(m_withholdingsAndLiabilities, '|', 3)) {
        // FUTA is a tax on the employer, so it does not belong among the employee's deductions. It
        // stays in the raw list that ExecutePayment stores.
        if (SameName(entry[0], "FUTA"))
            continue;
        Currency ytd = GetWithholdingYTD(entry[0]);
        if (const auto withholding = ParseAmount(entry[1]))
            ytd += *withholding;
        list += Fields({entry[0], entry[1], AmountText(ytd)});
    }
    return list;
}

bool clsTransaction::ExecutePayment() { return ExecutePayment(nullptr, nullptr); }

// Works out every text and figure first and only then adds the journal row, so a failed
// calculation leaves no row begun. The year-to-date figures also need this order, because they add
// the current check to what is already recorded.
bool clsTransaction::ExecutePayment(int32_t* newId, vb::Date* postedOn) {
    // A check whose taxes could not be computed is never paid.
    if (!m_computed || !m_rcsPaymentJournal)
        return false;
    const auto start = vb::ParseDate(m_startDate.trimmed());
    const auto end = vb::ParseDate(m_endDate.trimmed());
    if (!start || !end)
        return false;
    try {
        // Must live through the whole block: SumListYTD looks for the rows held for it, which
        // spares a query for each name in the lists.
        const YearToDateOnce yearToDate(*this);
        const QString employerInfo = GetEmployerInfo();
        const QString employeeInfo = GetEmployeeInfo();
        const QString earnings = BuildEarningsList();
        const QString deductions = BuildDeductionsList();
        const Currency overtimeGross = GetOvertimeGross();
        const Currency regularGross = GetRegularGross();
        const Currency eic = ComputeEICPayment();
        // EIC is paid on top of the wages, so it raises gross and net alike: gross 1,000.00, net
        // 800.00 and EIC 20.00 are stored as 1,020.00 and 820.00.
        const Currency grossPay = m_gross + eic;
        const Currency grossPayYTD = m_grossYTD + m_gross + eic;
        const Currency netBeforeEIC = GetNetBeforeEIC();
        const Currency netPay = netBeforeEIC + eic;
        const Currency netPayYTD = GetNetPayYTD() + netBeforeEIC + eic;

        dao::Recordset& rs = *m_rcsPaymentJournal;
        // Taken once, so the stored date and *postedOn agree even when midnight passes in between.
        const vb::Date today = vb::Today().datePart();
        rs.AddNew();
        try {
            rs.Set("Date", today);
            rs.Set("Payee", m_payee);
            rs.Set("employer_info", employerInfo);
            rs.Set("employee_info", employeeInfo);
            rs.Set("check_number", CheckNumber());
            rs.Set("start_period", start->datePart());
            rs.Set("end_period", end->datePart());
            rs.Set("Earnings", earnings);
            rs.Set("Deductions", deductions);
            rs.Set("gross_overtime", overtimeGross);
            rs.Set("gross_regular", regularGross);
            rs.Set("gross_pay", grossPay);
            rs.Set("gross_pay_ytd", grossPayYTD);
            rs.Set("net_pay", netPay);
            rs.Set("net_pay_ytd", netPayYTD);
            // The raw lists are stored beside the formatted texts because SumListYTD reads these
            // two fields for later checks.
            rs.Set("withholding_liability_data", m_withholdingsAndLiabilities);
            rs.Set("supplemental_pay_data", m_suppPay);
            rs.Set("eic_pay", eic);
            rs.Set("Paid", true);
            rs.Set("Void", false);
            rs.Update();
        } catch (const vb::VBError&) {
            // Drops the half-filled new row so the recordset does not stay in its adding state;
            // the outer handler then logs the error and returns false.
            rs.CancelUpdate();
            throw;
        }
        // last_insert_rowid() reports the connection's latest insert, so it has to be asked before
        // anything else is inserted. Without m_db, *newId keeps the caller's value.
        if (newId && m_db) {
            const dao::RecordsetPtr last =
                m_db->OpenRecordset(QStringLiteral("SELECT last_insert_rowid() AS [n]"), dao::dbOpenForwardOnly);
            *newId = vb::CLng(last->Get(QStringLiteral("n")));
        }
        if (postedOn)
            *postedOn = today;
        // Leaves the shared recordset on its first row; the test avoids the error MoveFirst raises
        // when there are no rows.
        if (!(rs.IsBOF() && rs.IsEOF()))
            rs.MoveFirst();
        return true;
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return false;
    }
}
