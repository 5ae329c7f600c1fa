#include "model/payroll/transaction.h"

#include "model/payroll/adjustment.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "platform/dao/damaged.h"
#include "platform/dao/storeddate.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "platform/vbmath.h"
#include <optional>

using modProbDomainFinancial::SameName;
using modValidation::IsBlank;
using modProbDomainFinancial::AmountText;
using modProbDomainFinancial::ReadListEntries;
using vb::Currency;
using vb::TextOf;
using vb::Variant;

namespace {

bool HasRows(const dao::RecordsetPtr& rs) { return rs && !(rs->IsBOF() && rs->IsEOF()); }

QString Triple(const QString& name, Currency withholding, Currency liability) {
    return name + "|" + AmountText(withholding) + "|" + AmountText(liability) + "|";
}

// A record the check is computed from could not be read: the check is not computed,
// never computed without what the record holds.
QString NotComputedForFailedRead(const QString& payee, const vb::VBError& e) {
    modFileIO::LogError(QStringLiteral("Unable to compute the check of %1: a record could not be read. %2: %3")
                            .arg(payee)
                            .arg(e.number())
                            .arg(e.description()));
    return modValidation::MessageLines(
        {"Check not computed.", "", "The check's records could not be read.   ", "", "Try again.", ""});
}

// A value the check is computed from is stored as a word: said as not read, as a
// record that could not be read is, so that the check is not paid on a 0 in its place.
QString NotComputedForDamagedValue(const QString& payee, const DamagedCheckValue& e) {
    modFileIO::LogError(QStringLiteral("Unable to compute the check of %1: %2 is stored as no value of its type")
                            .arg(payee, e.description()));
    return modValidation::UnableToReadText(QStringLiteral("pay records"),
                                           {"The check was not computed: " + e.description(), "could not be read.   ",
                                            "", "Correct it and try again."});
}

void RefuseDamaged(const dao::Recordset& rs, const QString& column, const QString& what) {
    if (dao::IsDamaged(rs, column))
        throw DamagedCheckValue(what);
}

} // namespace

clsTransaction::clsTransaction() = default;

bool clsTransaction::InitTransaction(dao::DatabasePtr pdb, dao::RecordsetPtr prcsTaxSettings,
                                     dao::RecordsetPtr prcsWorkJournal, dao::RecordsetPtr prcsMaster,
                                     dao::RecordsetPtr prcsPaymentJournal, dao::RecordsetPtr prcsAssistants,
                                     PayCheckView* pqvPayCheck, const QString& strAtten, const QString& strStartDate,
                                     const QString& strEndDate, const QString& CheckNumber, bool NoTimesheet,
                                     const QString& SuppPay) {
    m_db = std::move(pdb);
    m_rcsTaxSettings = std::move(prcsTaxSettings);
    m_rcsWorkJournal = std::move(prcsWorkJournal);
    m_rcsMaster = std::move(prcsMaster);
    m_rcsPaymentJournal = std::move(prcsPaymentJournal);
    m_rcsAssistants = std::move(prcsAssistants);
    m_payCheck = pqvPayCheck;
    m_payee = strAtten;
    m_startDate = strStartDate;
    m_endDate = strEndDate;
    m_checkNumber = CheckNumber;
    m_manual = NoTimesheet;
    m_suppPay = SuppPay;
    SetUp();
    return m_computed;
}

void clsTransaction::SetUp() {
    // Wage bases apply to the wages paid in a calendar year, and a check is paid the day
    // it is posted: the year of today decides the checks of its year to date.
    m_taxYear = vb::Year(vb::Today());
    m_withholdingsAndLiabilities.clear();
    m_notComputedMessage.clear();
    m_computed = false;
    m_gross = m_grossYTD = m_wagesYTD = m_eicYTD = Currency();
    // The entries the hours come from and the year's checks are read once: paying marks
    // exactly these entries, and pays only while the year's checks are still these.
    m_entries.clear();
    m_yearToDateChecks.clear();
    try {
        // The year's checks, and every sum of them the check uses, in one read.
        const YearToDateOnce yearToDate(*this);
        ReadCheckRecords([this] {
            if (!m_manual)
                m_entries = ReadUnpaidEntries();
            m_yearToDateChecks = ReadYearToDateChecks();
        });
        m_gross = ComputeGrossPay();
        m_grossYTD = GetGrossPayYTD();
        m_eicYTD = GetEICYTD();
        // The check shows and posts these too: one that cannot be read is said now.
        GetRegularGrossYTD();
        GetOvertimeGrossYTD();
        GetNetPayYTD();
        m_wagesYTD = m_grossYTD - m_eicYTD;
        m_withholdingsAndLiabilities = WithholdingsAndLiabilities();
        ComputeEICPayment();  // what the EIC payment reads must be readable too
        m_computed = true;
    } catch (const DamagedCheckValue& e) {
        m_gross = m_grossYTD = m_wagesYTD = m_eicYTD = Currency();
        m_withholdingsAndLiabilities.clear();
        m_entries.clear();
        m_notComputedMessage = NotComputedForDamagedValue(m_payee, e);
    } catch (const CheckReadError& e) {
        m_gross = m_grossYTD = m_wagesYTD = m_eicYTD = Currency();
        m_withholdingsAndLiabilities.clear();
        m_notComputedMessage = NotComputedForFailedRead(m_payee, e);
    } catch (const vb::VBError& e) {
        m_withholdingsAndLiabilities.clear();
        modFileIO::LogCaught(e);
        m_notComputedMessage = "Check not computed.\r\n\r\n"
                               "The tax \"" +
                               e.source() +
                               "\" cannot be computed from its   \r\n"
                               "definition.\r\n\r\n"
                               "Correct the tax in Tax Settings and try again.\r\n\r\n";
    }
}

void clsTransaction::setCheckNumber(int32_t number) { m_checkNumber = QString::number(number); }

int32_t clsTransaction::CheckNumber() const {
    const auto number = modProbDomainFinancial::ParseNumber(m_checkNumber);
    if (!number)
        return 0;
    const double rounded = vb::Round(*number, 0);
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return 0;
    return static_cast<int32_t>(rounded);
}

void clsTransaction::AddSuppPay(const QString& strSupp) {
    m_suppPay += strSupp;
    SetUp();
}

void clsTransaction::ComputeHoursManually(double RegHours, double OTHours) {
    m_manualRegularHours = static_cast<float>(RegHours);
    m_manualOvertimeHours = static_cast<float>(OTHours);
    m_manual = true;
    SetUp();
}

void clsTransaction::UpdateManualNoTimeSheetPayPeriod(const QString& strStart, const QString& strEnd) {
    m_manual = true;
    m_startDate = strStart;
    m_endDate = strEnd;
    SetUp();
}

bool clsTransaction::InitFederalTaxes(const QString& strFilePath) {
    return m_federalTaxes.InitFedTaxesFromFile(strFilePath);
}

// --- Hours, rates and gross ------------------------------------------------------------

std::vector<TimeSheetHours> clsTransaction::ReadUnpaidEntries() const {
    std::vector<TimeSheetHours> entries;
    if (!m_db)
        return entries;
    const auto first = vb::ParseDate(m_startDate.trimmed());
    const auto last = vb::ParseDate(m_endDate.trimmed());
    if (!first || !last)
        return entries;  // periods that are no dates count no hours
    // The visit's first day decides its pay period, whatever its time of day.
    const dao::RecordsetPtr rs =
        m_db->OpenRecordset("SELECT [ID], [RegHours], [OTHours] FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE "
                            "AND IFNULL([PaidFor], 0) = 0 AND [TimeInDate] >= ? AND [TimeInDate] < ? ORDER BY [ID]",
                            dao::dbOpenForwardOnly, {m_payee, first->datePart(), last->datePart() + 1});
    const auto hours = [](const Variant& value) {
        return value.isNull() || value.isEmpty() ? Currency() : value.toCurrency();
    };
    for (; !rs->IsEOF(); rs->MoveNext()) {
        RefuseDamaged(*rs, "RegHours", "the regular hours of a time sheet entry");
        RefuseDamaged(*rs, "OTHours", "the overtime hours of a time sheet entry");
        entries.push_back({vb::CLng(rs->Get("ID")), hours(rs->Get("RegHours")), hours(rs->Get("OTHours"))});
    }
    // An entry whose paid mark, or unpaid entry whose day, is a word may be one of
    // this period's: the hours are not summed without it. The payee's entries are
    // gone through one by one only when a scan (kept until the file changes) finds
    // such a mark or day among them.
    const QString ofPayee = QStringLiteral("[name] = ? COLLATE NOCASE");
    // Two scans: the paid marks' is the one the unpaid time sheet list keeps, and the
    // days' reads the payee's index alone.
    if (!dao::AnyDamaged(*m_db, QStringLiteral("Work Journal"), QStringLiteral("PaidFor"), ofPayee, {m_payee}) &&
        !dao::AnyDamaged(*m_db, QStringLiteral("Work Journal"), QStringLiteral("TimeInDate"), ofPayee, {m_payee}))
        return entries;
    const dao::RecordsetPtr marks = m_db->OpenRecordset(
        "SELECT [PaidFor], [TimeInDate] FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE", dao::dbOpenForwardOnly,
        {m_payee});
    for (; !marks->IsEOF(); marks->MoveNext()) {
        RefuseDamaged(*marks, "PaidFor", "the paid mark of a time sheet entry");
        if (const Variant paid = marks->Get("PaidFor"); !paid.isNull() && paid.toBool())
            continue;
        RefuseDamaged(*marks, "TimeInDate", "the day of an unpaid time sheet entry");
    }
    return entries;
}

float clsTransaction::SumUnpaidHours(bool overtime) const {
    float hours = 0.0f;
    for (const TimeSheetHours& entry : m_entries)
        hours += static_cast<float>((overtime ? entry.overtime : entry.regular).toDouble());
    return hours;
}

float clsTransaction::GetUnpaidRegularHours() {
    return m_manual ? m_manualRegularHours : SumUnpaidHours(false);
}

float clsTransaction::GetUnpaidOvertimeHours() {
    return m_manual ? m_manualOvertimeHours : SumUnpaidHours(true);
}

bool clsTransaction::FindPayee() {
    if (!HasRows(m_rcsAssistants))
        return false;
    m_rcsAssistants->MoveFirst();
    m_rcsAssistants->FindFirst("[name] = ? COLLATE NOCASE", {m_payee});
    return !m_rcsAssistants->NoMatch();
}

Currency clsTransaction::RateOf(const QString& column) {
    const Variant rate = ReadCheckRecords([&] {
        if (!FindPayee())
            return Variant();
        RefuseDamaged(*m_rcsAssistants, column,
                      column.startsWith("overtime") ? QStringLiteral("the overtime rate of ") + m_payee
                                                    : QStringLiteral("the regular rate of ") + m_payee);
        return m_rcsAssistants->Get(column);
    });
    try {
        if (!rate.isNull() && !rate.isEmpty())
            return rate.toCurrency();
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);  // a rate that is no amount counts nothing
    }
    return Currency();
}

Currency clsTransaction::GetRegularRate() { return RateOf("regular_hourly_rate"); }

Currency clsTransaction::GetOvertimeRate() { return RateOf("overtime_hourly_rate"); }

QString clsTransaction::GetPayeeWithholdings() {
    return ReadCheckRecords([this] { return FindPayee() ? TextOf(m_rcsAssistants->Get("Withholdings")) : QString(); });
}

Currency clsTransaction::Price(Currency rate, float hours) const {
    // A check never pays fractions of a cent.
    return (rate * static_cast<double>(hours)).rounded(2);
}

Currency clsTransaction::GetRegularGross() { return Price(GetRegularRate(), GetUnpaidRegularHours()); }

Currency clsTransaction::GetOvertimeGross() { return Price(GetOvertimeRate(), GetUnpaidOvertimeHours()); }

Currency clsTransaction::GetSupplementalPayTotal() const {
    Currency total;
    for (const QStringList& entry : ReadListEntries(m_suppPay, '\'', 3))
        if (const auto amount = modProbDomainFinancial::ParseAmount(entry[1]))
            total += *amount;
    return total;
}

Currency clsTransaction::ComputeGrossPay() { return GetRegularGross() + GetOvertimeGross() + GetSupplementalPayTotal(); }

QString clsTransaction::GetPayrollPeriodName() {
    static const char* const names[] = {"Weekly",    "Biweekly",     "Semimonthly", "Monthly",
                                        "Quarterly", "Semiannually", "Annually",    "Daily"};
    const Variant value = ReadCheckRecords([this] {
        if (!HasRows(m_rcsTaxSettings))
            return Variant();
        m_rcsTaxSettings->MoveFirst();
        return m_rcsTaxSettings->Get("PayrollPeriod");
    });
    try {
        if (IsBlank(TextOf(value)))
            return QString();
        const int32_t code = value.toLong();
        if (code >= 0 && code <= 7)
            return names[code];
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
    }
    return QString();
}

// --- Year to date ---------------------------------------------------------------------------

dao::RecordsetPtr clsTransaction::OpenYearToDate(const QString& columns) const {
    if (!m_db)
        throw vb::VBError(vb::errObjectNotSet, "Object variable not set");
    // The statements and tax forms count a check in the year of the day it was paid.
    return m_db->OpenRecordset("SELECT " + columns +
                                   " FROM [Payment Journal] WHERE [Payee] = ? COLLATE NOCASE "
                                   "AND IFNULL([Paid], 0) <> 0 AND IFNULL([Void], 0) = 0 "
                                   "AND [Date] >= ? AND [Date] < ? AND " + dao::IsStoredDate("[Date]") +
                                   " ORDER BY [id]",
                               dao::dbOpenForwardOnly,
                               {m_payee, vb::DateSerial(m_taxYear, 1, 1), vb::DateSerial(m_taxYear + 1, 1, 1)});
}

std::vector<int32_t> clsTransaction::ReadYearToDateChecks() {
    std::vector<int32_t> ids;
    if (!m_db)
        return ids;
    if (const YearToDateRows* rows = YearToDateOnceRows())
        ids = rows->ids;
    else
        for (auto rs = OpenYearToDate("[id]"); !rs->IsEOF(); rs->MoveNext())
            ids.push_back(vb::CLng(rs->Get("id")));
    // A check of the payee whose date is a word may be of this year, and one of this
    // year whose paid or void mark is a word may count: the year is not summed without it.
    const QString where =
        "[Payee] = ? COLLATE NOCASE AND (NOT " + dao::IsStoredDate("[Date]") + " OR ([Date] >= ? AND [Date] < ?))";
    const dao::Params params = {m_payee, vb::DateSerial(m_taxYear, 1, 1), vb::DateSerial(m_taxYear + 1, 1, 1)};
    const QString damaged = dao::FirstDamaged(*m_db, QStringLiteral("Payment Journal"),
                                              {QStringLiteral("Date"), QStringLiteral("Paid"), QStringLiteral("Void")},
                                              where, params);
    if (damaged == QLatin1String("Date"))
        throw DamagedCheckValue(QStringLiteral("the date of an earlier check"));
    if (damaged == QLatin1String("Paid"))
        throw DamagedCheckValue(QStringLiteral("the paid mark of an earlier check"));
    if (damaged == QLatin1String("Void"))
        throw DamagedCheckValue(QStringLiteral("the void mark of an earlier check"));
    return ids;
}

clsTransaction::YearToDateOnce::YearToDateOnce(clsTransaction& transaction)
    : m_transaction(transaction), m_outer(!transaction.m_yearToDateOnce) {
    transaction.m_yearToDateOnce = true;
}

clsTransaction::YearToDateOnce::~YearToDateOnce() {
    if (!m_outer)
        return;
    // What was read serves this command only: the next one reads again.
    m_transaction.m_yearToDateOnce = false;
    m_transaction.m_yearToDateRows.reset();
}

const clsTransaction::YearToDateRows* clsTransaction::YearToDateOnceRows() {
    if (!m_yearToDateOnce)
        return nullptr;
    if (!m_yearToDateRows) {
        YearToDateRows read;
        read.columns = QStringList{"gross_pay", "gross_regular", "gross_overtime", "eic_pay", "net_pay",
                                   "withholding_liability_data", "supplemental_pay_data"};
        QStringList quoted{"[id]"};
        for (const QString& column : read.columns)
            quoted << "[" + column + "]";
        for (auto rs = OpenYearToDate(quoted.join(", ")); !rs->IsEOF(); rs->MoveNext()) {
            read.ids.push_back(vb::CLng(rs->Fields(0).Value()));
            std::vector<vb::Variant> values;
            std::vector<bool> damaged;
            // The amounts by their place, after the id.
            for (int i = 0; i < read.columns.size(); ++i) {
                values.push_back(rs->Fields(i + 1).Value());
                damaged.push_back(dao::IsDamaged(*rs, i + 1));
            }
            read.values.push_back(std::move(values));
            read.damaged.push_back(std::move(damaged));
        }
        m_yearToDateRows = std::move(read);
    }
    return &*m_yearToDateRows;
}

// A sum that cannot be read is no smaller sum: the check is not computed from it.
Currency clsTransaction::SumPaymentJournal(const QString& field) {
    return ReadCheckRecords([&] {
        Currency sum;
        if (const YearToDateRows* rows = YearToDateOnceRows(); rows && rows->columns.contains(field)) {
            const int k = int(rows->columns.indexOf(field));
            for (size_t r = 0; r < rows->values.size(); ++r) {
                if (rows->damaged[r][size_t(k)])
                    throw DamagedCheckValue(QStringLiteral("an amount of an earlier check"));
                const Variant& value = rows->values[r][size_t(k)];
                if (!value.isNull() && !value.isEmpty())
                    sum += value.toCurrency();
            }
            return sum;
        }
        for (auto rs = OpenYearToDate("[" + field + "]"); !rs->IsEOF(); rs->MoveNext()) {
            RefuseDamaged(*rs, field, "an amount of an earlier check");
            const Variant value = rs->Get(field);
            if (!value.isNull() && !value.isEmpty())
                sum += value.toCurrency();
        }
        return sum;
    });
}

Currency clsTransaction::GetGrossPayYTD() { return SumPaymentJournal("gross_pay"); }
Currency clsTransaction::GetRegularGrossYTD() { return SumPaymentJournal("gross_regular"); }
Currency clsTransaction::GetOvertimeGrossYTD() { return SumPaymentJournal("gross_overtime"); }
Currency clsTransaction::GetEICYTD() { return SumPaymentJournal("eic_pay"); }
Currency clsTransaction::GetNetPayYTD() { return SumPaymentJournal("net_pay"); }

// --- Taxes ---------------------------------------------------------------------------------

bool clsTransaction::EmployerInUnitedStates() {
    if (!HasRows(m_rcsMaster))
        return false;
    m_rcsMaster->MoveFirst();
    return SameName(TextOf(m_rcsMaster->Get("country")), "United States");
}

QString clsTransaction::GetTaxDefinitions() {
    if (!HasRows(m_rcsTaxSettings))
        return QString();
    m_rcsTaxSettings->MoveFirst();
    auto column = [this](const char* name) { return TextOf(m_rcsTaxSettings->Get(name)); };
    QString list = column("OtherWithholdings");
    // Keep every definition on a multiple of nine fields.
    if (!list.isEmpty() && !list.endsWith('|'))
        list += '|';
    auto append = [&list](const QStringList& fields) {
        for (const QString& field : fields)
            list += field + "|";
    };
    const QString sitRate = column("SITRate");
    if (!IsBlank(sitRate))
        append(QStringList{"SIT", "", "", sitRate, "", sitRate, column("SITMarried"), column("SITSingle"), column("SITHousehold")});
    for (const QString& prefix : QStringList{"SDI", "SUI"}) {
        const QString employee = TextOf(m_rcsTaxSettings->Get(prefix + "EmployeeRate"));
        const QString employer = TextOf(m_rcsTaxSettings->Get(prefix + "EmployerRate"));
        if (IsBlank(employee) && IsBlank(employer))
            continue;
        append(QStringList{prefix, "", TextOf(m_rcsTaxSettings->Get(prefix + "Base")), employee, employer, employee,
                TextOf(m_rcsTaxSettings->Get(prefix + "Married")), TextOf(m_rcsTaxSettings->Get(prefix + "Single")),
                TextOf(m_rcsTaxSettings->Get(prefix + "Household"))});
    }
    return list;
}

namespace {

bool IsFederalTaxName(const QString& name) {
    return SameName(name, "FIT") || SameName(name, "Medicare") || SameName(name, "Soc. Sec.") ||
           SameName(name, "FUTA");
}

// The triple of one federal tax on the check.
QString FederalTriple(const clsFederalTaxes& fed, const QString& name, const QString& status,
                      const QString& allowances, const Currency& gross, const Currency& wagesYTD,
                      const QString& period) {
    if (SameName(name, "FIT")) {
        int16_t count = 0;
        if (!IsBlank(allowances))
            count = Variant(allowances.trimmed()).toInteger();
        return Triple("FIT", fed.GetFITWithholding(gross, status, count, period).rounded(2), Currency());
    }
    if (SameName(name, "Medicare"))
        return Triple("Medicare", fed.GetMedicareWithholding(gross, wagesYTD).rounded(2),
                      fed.GetMedicareLiability(gross, wagesYTD).rounded(2));
    if (SameName(name, "Soc. Sec."))
        return Triple("Soc. Sec.", fed.GetSocialSecurityWithholding(gross, wagesYTD).rounded(2),
                      fed.GetSocialSecurityLiability(gross, wagesYTD).rounded(2));
    return Triple("FUTA", Currency(), fed.GetFUTALiability(gross, wagesYTD).rounded(2));
}

} // namespace

QString clsTransaction::WithholdingsAndLiabilities() {
    // What the taxes are computed from must be read; a failed read is no "no taxes".
    const QList<QStringList> definitions = ReadListEntries(ReadCheckRecords([this] { return GetTaxDefinitions(); }), '|', 9);
    const bool unitedStates = ReadCheckRecords([this] { return EmployerInUnitedStates(); });
    const QString payeeWithholdings = GetPayeeWithholdings();
    const QString period = GetPayrollPeriodName();
    const Currency gross = m_gross;
    // Wage bases are capped by the year's wages, without earlier advance EIC payments.
    const Currency wagesYTD = m_wagesYTD;

    QString result;
    std::optional<clsAdjustment> adjustment;
    for (const QStringList& entry : ReadListEntries(payeeWithholdings, '|', 3)) {
        const QString name = entry[0].trimmed();
        const QString status = entry[1];
        const QString allowances = entry[2];
        if (SameName(name, "EIC"))
            continue;  // paid as earnings, never withheld
        if (!unitedStates && (SameName(name, "SIT") || SameName(name, "SDI") || SameName(name, "SUI")))
            continue;
        // A federal step that fails (a malformed allowance count, say) only skips that tax.
        if (unitedStates && IsFederalTaxName(name)) {
            try {
                result += FederalTriple(m_federalTaxes, name, status, allowances, gross, wagesYTD, period);
            } catch (const vb::VBError& caught) {
                modFileIO::LogCaught(caught);
            }
            continue;
        }
        const QStringList* definition = nullptr;
        for (const QStringList& d : definitions)
            if (SameName(d[0], name)) {
                definition = &d;
                break;
            }
        if (!definition)
            continue;  // a tax no longer defined adds nothing
        // A user tax that cannot be computed refuses the whole check (caller's message).
        try {
            if (!adjustment)
                adjustment.emplace();
            adjustment->Init(definition->join('|') + "|");
            result += adjustment->WithAndLiaString(gross, wagesYTD, status, Variant(allowances));
        } catch (const vb::VBError& e) {
            throw vb::VBError(e.number(), e.description(), name);
        }
    }
    return result;
}

Currency clsTransaction::GetEICLimit() const {
    Currency limit;
    for (const QStringList& entry : ReadListEntries(m_withholdingsAndLiabilities, '|', 3)) {
        const QString& name = entry[0];
        auto add = [&limit](const QString& amount) {
            if (const auto value = modProbDomainFinancial::ParseAmount(amount))
                limit += *value;
        };
        if (SameName(name, "FIT")) {
            add(entry[1]);
        } else if (SameName(name, "Medicare") || SameName(name, "Soc. Sec.")) {
            add(entry[1]);
            add(entry[2]);
        }
    }
    return limit;
}

Currency clsTransaction::ComputeEICPayment() {
    try {
        const std::optional<Variant> reduceValue = ReadCheckRecords([this]() -> std::optional<Variant> {
            if (!HasRows(m_rcsTaxSettings))
                return std::nullopt;
            m_rcsTaxSettings->MoveFirst();
            return m_rcsTaxSettings->Get("EICReduce");
        });
        if (!reduceValue)
            return Currency();
        const bool reduce = !reduceValue->isNull() && !reduceValue->isEmpty() && reduceValue->toBool();
        for (const QStringList& entry : ReadListEntries(GetPayeeWithholdings(), '|', 3)) {
            if (!SameName(entry[0], "EIC"))
                continue;
            const QString code = entry[2].trimmed();
            if (code.isEmpty())
                return Currency();
            const int32_t spouseFiling = Variant(code).toLong();
            if (spouseFiling < 0 || spouseFiling > 255)
                return Currency();
            Currency payment = m_federalTaxes.GetEICPayment(m_gross, m_grossYTD, m_eicYTD, GetPayrollPeriodName(),
                                                            static_cast<uint8_t>(spouseFiling));
            if (reduce) {
                const Currency limit = GetEICLimit();
                if (payment > limit)
                    payment = limit;
            }
            return payment.rounded(2);
        }
    } catch (const CheckReadError&) {
        throw;  // an EIC payment from records that could not be read is none
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
    }
    return Currency();
}

Currency clsTransaction::GetNetBeforeEIC() const {
    Currency net = m_gross;
    for (const QStringList& entry : ReadListEntries(m_withholdingsAndLiabilities, '|', 3))
        if (const auto withholding = modProbDomainFinancial::ParseAmount(entry[1]))
            net -= *withholding;
    return net;
}

namespace modProbDomainFinancial {

bool ReloadFederalTaxes(clsTransaction* current) {
    return !current || current->InitFederalTaxes(FederalTaxFilePath());
}

} // namespace modProbDomainFinancial
