#pragma once
// One pay check of one assistant for one pay period: unpaid hours priced at the
// assistant's current rates, supplemental payments, federal, state and
// user-defined taxes, the advance EIC payment, net pay and year-to-date figures.
#include "model/payroll/federaltaxes.h"
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The pay-check control a transaction fills; the window library provides it.
class PayCheckView;

// One unpaid time sheet entry a check was computed from: its Work Journal ID and hours.
struct TimeSheetHours {
    int32_t id = 0;
    vb::Currency regular;
    vb::Currency overtime;
    bool operator==(const TimeSheetHours&) const = default;
};

// A record a check is computed from (tax settings, the employer, the payee's
// withholdings and rates, the time sheet, the year's earlier checks) could not be read.
class CheckReadError : public vb::VBError {
public:
    using vb::VBError::VBError;
};

// A value a check is computed from is stored as a word (a rate, hours, a paid
// mark, a visit's day, an earlier check's amount, date or void mark): the check
// is not computed, never computed with it as 0. The description names the value.
class DamagedCheckValue : public CheckReadError {
public:
    explicit DamagedCheckValue(const QString& what) : CheckReadError(vb::errTypeMismatch, what, QString()) {}
};

// Runs a read of a check's records; a failure becomes a CheckReadError.
template <class F> auto ReadCheckRecords(F read) {
    try {
        return read();
    } catch (const CheckReadError&) {
        throw;
    } catch (const vb::VBError& e) {
        throw CheckReadError(e.number(), e.description(), e.source());
    }
}

class clsTransaction {
public:
    // Creates the transaction's federal figures, which loads the federal tax file.
    clsTransaction();

    // Sets the check up and computes it. False when the check could not be computed
    // (a state or user-defined tax that cannot be computed from its definition, a
    // record it is computed from that cannot be read): NotComputedMessage tells the
    // user why, the cause is in the error log, and the check must not be paid.
    bool InitTransaction(dao::DatabasePtr pdb, dao::RecordsetPtr prcsTaxSettings, dao::RecordsetPtr prcsWorkJournal,
                         dao::RecordsetPtr prcsMaster, dao::RecordsetPtr prcsPaymentJournal,
                         dao::RecordsetPtr prcsAssistants, PayCheckView* pqvPayCheck, const QString& strAtten,
                         const QString& strStartDate, const QString& strEndDate, const QString& CheckNumber,
                         bool NoTimesheet, const QString& SuppPay);

    void setCheckNumber(int32_t number);  // only the number; nothing is recomputed
    int32_t CheckNumber() const;          // 0 when the number text is no number
    QString CheckNumberText() const { return m_checkNumber; }

    // Appends one supplemental payment entry ("name'amount'withholdings'") and recomputes.
    void AddSuppPay(const QString& strSupp);
    QString GetWithholdingsAndLiabilities() const { return m_withholdingsAndLiabilities; }
    void SetWithholdingsAndLiabilities(const QString& strWL) { m_withholdingsAndLiabilities = strWL; }
    // Pays typed hours instead of the time sheet entries, and recomputes.
    void ComputeHoursManually(double RegHours, double OTHours);
    void UpdateManualNoTimeSheetPayPeriod(const QString& strStart, const QString& strEnd);
    // Builds the withholding and liability list of the check (not stored). Throws
    // VBError when a state or user-defined tax cannot be computed from its definition,
    // CheckReadError when what the taxes are computed from cannot be read.
    QString WithholdingsAndLiabilities();
    QString GetFederalTaxYear() const { return m_federalTaxes.FederalTaxYear; }
    bool InitFederalTaxes(const QString& strFilePath);

    // False after a set-up whose taxes could not be computed.
    bool IsComputed() const { return m_computed; }
    // What the window tells the user when the latest set-up did not compute the check;
    // empty when it did.
    QString NotComputedMessage() const { return m_notComputedMessage; }

    // --- The figures of the check ---------------------------------------------------
    QString Payee() const { return m_payee; }
    QString PeriodStart() const { return m_startDate; }
    QString PeriodEnd() const { return m_endDate; }
    bool IsManual() const { return m_manual; }
    // Whether the check's hours came from the time sheet (not typed, not a check
    // without time sheet): only such a check marks entries paid.
    bool HoursFromTimeSheet() const { return !m_manual; }
    // The entries the hours were computed from, by ID; none for typed hours.
    const std::vector<TimeSheetHours>& ComputedEntries() const { return m_entries; }
    // Reads again the payee's unpaid entries of the check's period, by ID; none when
    // the period is no dates. Throws VBError when the read fails.
    std::vector<TimeSheetHours> ReadUnpaidEntries() const;
    // The calendar year of the day the check is computed, which is the day it is paid:
    // its year to date is the payee's valid checks paid (dated) in that year.
    int TaxYear() const { return m_taxYear; }
    // The ids of the payee's valid checks of the tax year the check was computed with.
    const std::vector<int32_t>& YearToDateChecks() const { return m_yearToDateChecks; }
    // Reads them again, in id order. Throws VBError when the read fails.
    std::vector<int32_t> ReadYearToDateChecks();
    QString SupplementalPay() const { return m_suppPay; }
    PayCheckView* PayCheck() const { return m_payCheck; }
    const clsFederalTaxes& FederalTaxes() const { return m_federalTaxes; }

    vb::Currency Gross() const { return m_gross; }      // wages and supplemental payments, no EIC
    vb::Currency GrossYTD() const { return m_grossYTD; }  // gross pay of the year's earlier checks
    // Wages of the year's earlier checks (their gross pay less advance EIC): what caps wage bases.
    vb::Currency WagesYTD() const { return m_wagesYTD; }

    float GetUnpaidRegularHours();
    float GetUnpaidOvertimeHours();
    vb::Currency GetRegularRate();
    vb::Currency GetOvertimeRate();
    // The payee's withholding list ("" when the payee is not found); throws
    // CheckReadError when it cannot be read.
    QString GetPayeeWithholdings();
    // Computes the check again from the records, keeping its period, hours choice
    // and supplemental payments.
    void Recompute() { SetUp(); }
    vb::Currency GetRegularGross();
    vb::Currency GetOvertimeGross();
    QString GetPayrollPeriodName();
    vb::Currency GetSupplementalPayTotal() const;
    vb::Currency GetGrossPayYTD();
    vb::Currency GetRegularGrossYTD();
    vb::Currency GetOvertimeGrossYTD();
    vb::Currency GetEICYTD();
    vb::Currency GetNetPayYTD();
    vb::Currency ComputeGrossPay();
    vb::Currency ComputeEICPayment();
    vb::Currency GetEICLimit() const;
    vb::Currency GetNetBeforeEIC() const;
    // The user-defined, SIT, SDI and SUI definitions, nine fields each.
    QString GetTaxDefinitions();

    // --- The Payment Journal record of the check ---------------------------------------
    // Appends the check's Payment Journal row. False, with nothing written, when the
    // check was not computed or the row could not be saved.
    bool ExecutePayment();
    // The same, giving the new row's id and posting date.
    bool ExecutePayment(int32_t* newId, vb::Date* postedOn);
    // Shows the computed, unpaid check on the transaction's pay-check control; a check
    // that is not computed only clears it.
    void DisplayCurrentAsCheck();
    // Shows the stored check whose id is rcsID on the given control, nothing of the
    // check shown before; clears it when no row has that id. A value stored as a
    // word (an amount, a date, the void or paid mark) leaves its part empty (no
    // stamp), never $0.00 or a valid check: the names of those parts, as the check
    // shows them, are the result.
    QStringList DisplayPaidCheck(PayCheckView* qvPayCheck, dao::Recordset& rcsPaymentJournal, int32_t rcsID);
    QString GetEmployerInfo();
    QString GetEmployeeInfo();
    QString BuildEarningsList();
    QString BuildDeductionsList();
    // The year's earlier supplemental payments of that name, and withholdings of that tax.
    vb::Currency GetSupplementalPayYTD(const QString& name);
    vb::Currency GetWithholdingYTD(const QString& name);

    // Derived figures, from the stored withholding and liability list.
    vb::Currency GrossPay() { return m_gross + ComputeEICPayment(); }
    vb::Currency GrossPayYTD() { return m_grossYTD + m_gross + ComputeEICPayment(); }
    vb::Currency NetPay() { return GetNetBeforeEIC() + ComputeEICPayment(); }
    vb::Currency NetPayYTD() { return GetNetPayYTD() + GetNetBeforeEIC() + ComputeEICPayment(); }

private:
    // While one lives, the year-to-date sums come from one read of the year's checks
    // (made at the first sum asked): showing or paying the check sums several of
    // their amounts and lists.
    class YearToDateOnce {
    public:
        explicit YearToDateOnce(clsTransaction& transaction);
        ~YearToDateOnce();
        YearToDateOnce(const YearToDateOnce&) = delete;
        YearToDateOnce& operator=(const YearToDateOnce&) = delete;

    private:
        clsTransaction& m_transaction;
        bool m_outer;
    };
    struct YearToDateRows {
        QStringList columns;
        std::vector<int32_t> ids;
        std::vector<std::vector<vb::Variant>> values; // by row, then by column
        std::vector<std::vector<bool>> damaged;       // the same places: a value stored as a word
    };
    // The rows read once; null when no YearToDateOnce lives. Throws as the read does.
    const YearToDateRows* YearToDateOnceRows();

    void SetUp();
    bool FindPayee();
    vb::Currency SumPaymentJournal(const QString& field);
    // Sums the second field of the list entries of that name in the year's earlier checks.
    vb::Currency SumListYTD(const QString& listField, QChar separator, const QString& name);
    // Rows of the payee's paid, not void checks of the tax year, with the given columns.
    dao::RecordsetPtr OpenYearToDate(const QString& columns) const;
    // A rate column of the payee's row; 0 without the row or a rate.
    vb::Currency RateOf(const QString& column);
    float SumUnpaidHours(bool overtime) const;
    vb::Currency Price(vb::Currency rate, float hours) const;
    bool EmployerInUnitedStates();

    dao::DatabasePtr m_db;
    dao::RecordsetPtr m_rcsTaxSettings, m_rcsWorkJournal, m_rcsMaster, m_rcsPaymentJournal, m_rcsAssistants;
    PayCheckView* m_payCheck = nullptr;
    QString m_payee, m_startDate, m_endDate, m_checkNumber, m_suppPay;
    bool m_manual = false;
    int m_taxYear = 0;
    vb::Currency m_gross, m_grossYTD, m_wagesYTD, m_eicYTD;
    QString m_withholdingsAndLiabilities, m_notComputedMessage;
    float m_manualRegularHours = 0.0f, m_manualOvertimeHours = 0.0f;
    bool m_computed = false;
    std::vector<TimeSheetHours> m_entries;
    std::vector<int32_t> m_yearToDateChecks;
    bool m_yearToDateOnce = false;
    std::optional<YearToDateRows> m_yearToDateRows;
    clsFederalTaxes m_federalTaxes;
};

namespace modProbDomainFinancial {
// Reloads the data folder's federal tax file into the Payroll Manager's current
// transaction after the federal figures were edited; false when they do not load.
// With no current transaction there is nothing to reload: the next one reads the
// file when it is created.
bool ReloadFederalTaxes(clsTransaction* current);
} // namespace modProbDomainFinancial
