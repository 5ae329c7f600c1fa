/*
 * Loads the federal tax figures from a backtick-separated file and computes withholding, employer
 * liability, earned income credit payments and FUTA wages from them. The constructor loads the
 * figures, falling back to a template's when the file is unusable, and the const methods then only
 * read them. Income tax and credit payments go through short-lived table objects that take their
 * text from the loaded fields, while the other taxes share TaxWithinBase. Yearly table figures are
 * converted to the payroll period at lookup, so the stored text stays annual.
 */
#include "model/payroll/federaltaxes.h"

#include "core/validation.h"
#include "core/errorlog.h"
#include "platform/dao/storeddate.h"
#include "model/payroll/financial.h"
#include "platform/msgbox.h"
#include "platform/vbmath.h"
#include <QFile>

using modProbDomainFinancial::SameName;
using modProbDomainFinancial::AnnualToPeriodAmount;
using modProbDomainFinancial::ReadAmount;
using vb::Currency;
using vb::Variant;

namespace {

// Fields of the federal tax file: 23, each followed by a backtick.
constexpr int kFederalTaxPieces = 24;

// One closing bar is dropped first, or the split would add an empty last cell and shift the rows
// that Lookup counts from the end. Empty data gives no cells rather than one empty cell.
QStringList SplitTable(QString data) {
    if (data.endsWith('|'))
        data.chop(1);
    if (data.isEmpty())
        return {};
    return data.split('|');
}

float ReadSingle(const QString& text) { return static_cast<float>(ReadAmount(text).toDouble()); }

// The percent column of a table holds percentages ("10" or "10.0000%" for ten percent).
float ReadPercentColumn(const QString& text) {
    const auto figure = modProbDomainFinancial::ParsePercentFigure(text);
    if (!figure)
        throw vb::VBError(vb::errTypeMismatch, "Type mismatch");
    return static_cast<float>(Currency::fromDouble(*figure).toDouble());
}

float RoundSingle(float value, int decimals) {
    return static_cast<float>(vb::Round(static_cast<double>(value), decimals));
}

Currency CurrencyOf(float value) { return Currency::fromDouble(static_cast<double>(value)); }

} // namespace

// --- clsStandardTable --------------------------------------------------------------

clsStandardTable::~clsStandardTable() {
    m_data.clear();
    TableName.clear();
}

// Too few cells only bring up a warning; the data is kept either way. Lookup returns 0 when there
// are fewer than three cells.
void clsStandardTable::setTableData(const QString& strData) {
    m_data = SplitTable(strData);
    if (m_data.size() < 5)
        vb::MsgBox("Warning! Data validation failure.\r\nConfirm your tax table and try again.   \r\n\r\n",
                   vb::vbExclamation);
}

QString clsStandardTable::TableData() const { return m_data.join('|'); }

// Cells come in threes: yearly threshold, yearly base amount, percent. The search goes from the
// last row to the first and stops at the first threshold the payment reaches, so thresholds must
// rise down the table. If the period threshold is 200, the base amount 15 and the rate 10 percent,
// a payment of 300 gives 15 + 100 * 0.10 = 25.
float clsStandardTable::Lookup(float Payment, const QString& strPayrollPeriod, bool IncludeRangeMinimum,
                               int16_t SignificantDigitsForTableCol1, int16_t SignificantDigitsForTableCol2) const {
    if (Payment < 0.0f)
        return 0.0f;
    // Rows are read from the end, so an incomplete group can only stand at the front.
    for (qsizetype start = m_data.size() - 3; start >= 0; start -= 3) {
        // With 7 cells the rows start at 4 and 1, so the first row is the one starting below 3,
        // not necessarily at 0.
        const bool firstRow = start < 3;
        const Currency threshold = ReadAmount(m_data[start]);
        // A zero threshold further down marks an unfilled row. Without this skip it would match
        // every positive payment before the real rows were tried.
        if (threshold.isZero() && !firstRow)
            continue;
        const float periodThreshold = AnnualToPeriodAmount(static_cast<float>(threshold.toDouble()), strPayrollPeriod,
                                                           SignificantDigitsForTableCol1);
        // Decides who owns the boundary: a payment equal to the threshold belongs to this row only
        // when IncludeRangeMinimum is set.
        const bool applies = IncludeRangeMinimum ? Payment >= periodThreshold : Payment > periodThreshold;
        if (!applies)
            continue;
        const float periodBase =
            AnnualToPeriodAmount(ReadSingle(m_data[start + 1]), strPayrollPeriod, SignificantDigitsForTableCol2);
        const float rate = ReadPercentColumn(m_data[start + 2]) / 100.0f;
        const float excess = Payment - periodThreshold;
        const float tax = excess * rate;
        const float result = tax + periodBase;
        return RoundSingle(result, 2);
    }
    return 0.0f;
}

// --- clsEICTable --------------------------------------------------------------------

clsEICTable::~clsEICTable() {
    m_data.clear();
    TableName.clear();
}

void clsEICTable::setTableData(const QString& strData) {
    m_data = SplitTable(strData);
    // Six rows of three cells. The old data is cleared before the throw, so a rejected table
    // cannot be used for a later Lookup.
    if (m_data.size() != 18) {
        m_data.clear();
        throw vb::VBError(vb::errInvalidPatternString, "Invalid pattern string");
    }
}

QString clsEICTable::TableData() const { return m_data.join('|'); }

// Rows 5 down to 1 describe the phase-out, and row 0 supplies only its middle cell, the credit
// percentage for lower wages. An object that was never given a table returns 0.
float clsEICTable::Lookup(float Payment, const QString& strPayrollPeriod) const {
    if (m_data.size() < 18)
        return 0.0f;
    for (int row = 5; row >= 1; --row) {
        const Currency threshold = ReadAmount(m_data[row * 3]);
        // Unfilled rows hold zero and must not match, as any positive payment would be above them.
        if (threshold.isZero())
            continue;
        const float periodThreshold =
            AnnualToPeriodAmount(static_cast<float>(threshold.toDouble()), strPayrollPeriod, 0);
        if (!(Payment > periodThreshold))
            continue;
        const float periodBase = AnnualToPeriodAmount(ReadSingle(m_data[row * 3 + 1]), strPayrollPeriod, 0);
        const float rate = ReadPercentColumn(m_data[row * 3 + 2]) / 100.0f;
        // The credit shrinks above the threshold: with a period threshold of 300, a base of 30 and
        // 10 percent, wages of 400 give 30 - 10 = 20.
        const float reduction = (Payment - periodThreshold) * rate;
        const float payment = RoundSingle(periodBase - reduction, 2);
        // High wages can reduce the credit past zero, so it stops there.
        return payment < 0.0f ? 0.0f : payment;
    }
    // Below every phase-out threshold the credit is a percentage of the wages.
    const float rate = ReadPercentColumn(m_data[1]) / 100.0f;
    const float credit = rate * Payment;
    return RoundSingle(credit, 2);
}

// --- TaxRateDictionary ----------------------------------------------------------------

void TaxRateDictionary::Add(const QString& key, const Variant& value) {
    // m_keys keeps the order of first insertion; adding a key again replaces its value but not its
    // place.
    if (!m_values.contains(key))
        m_keys.append(key);
    m_values.insert(key, value);
}

// --- clsFederalTaxes ------------------------------------------------------------------

clsFederalTaxes::clsFederalTaxes() { InitFedTaxesFromFile(modProbDomainFinancial::FederalTaxFilePath()); }

// Tries the file, then the template. A missing, unreadable or wrongly split file is replaced by
// the template and still returns true if that loads. A file with the right number of pieces but a
// bad number returns false even though the template's figures are then in use, so false does not
// mean that the object is empty.
bool clsFederalTaxes::InitFedTaxesFromFile(const QString& strFilePath) {
    QStringList pieces;
    QFile file(strFilePath);
    const bool exists = file.exists();
    if (exists && file.open(QIODevice::ReadOnly))
        pieces = QString::fromLatin1(file.readAll()).split('`');
    file.close();
    bool reverted = false;
    // The 23 closing backticks split the text into 24 pieces, the last one after the final
    // backtick.
    if (!exists || pieces.size() != kFederalTaxPieces) {
        pieces = modProbDomainFinancial::RevertFederalTaxFile().split('`');
        reverted = true;
    }
    if (pieces.size() == kFederalTaxPieces && LoadFields(pieces))
        return true;
    // A field that is no number makes the file as unusable as a missing field: the
    // template's figures take its place, but the figures asked for did not load.
    if (!reverted) {
        pieces = modProbDomainFinancial::RevertFederalTaxFile().split('`');
        if (pieces.size() == kFederalTaxPieces && LoadFields(pieces))
            return false;
    }
    // No usable figures at all: leave them empty rather than half loaded.
    *this = clsFederalTaxes(NoLoad{});
    // The NoLoad constructor is needed here and in LoadFields, because the default one calls this
    // method and would recurse.
    return false;
}

// Fills a separate object and moves it over this one only when every number was read, so a failure
// leaves the present figures untouched.
bool clsFederalTaxes::LoadFields(const QStringList& pieces) {
    clsFederalTaxes loaded{NoLoad{}};
    try {
        loaded.FederalTaxYear = pieces[0];
        loaded.m_exemption = ReadSingle(pieces[1]);
        loaded.m_ssBase = ReadSingle(pieces[2]);
        loaded.m_ssEmployeeRate = ReadSingle(pieces[3]);
        loaded.m_ssEmployerRate = ReadSingle(pieces[4]);
        loaded.m_ssRate = ReadSingle(pieces[5]);
        loaded.m_medicareEmployeeRate = ReadSingle(pieces[6]);
        loaded.m_medicareEmployerRate = ReadSingle(pieces[7]);
        loaded.m_medicareRate = ReadSingle(pieces[8]);
        loaded.m_medicareBase = ReadAmount(pieces[9]);
        loaded.m_eicWageLimit = ReadAmount(pieces[10]);
        loaded.m_eicWageLimitMarried = ReadAmount(pieces[11]);
        loaded.m_eicLimit = ReadAmount(pieces[12]);
        loaded.m_futaBase = ReadAmount(pieces[13]);
        loaded.m_futaRate = ReadSingle(pieces[14]);
        loaded.m_futaStateCredit = ReadSingle(pieces[15]);
        loaded.m_futaRateWithCredit = ReadSingle(pieces[16]);
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return false;
    }
    // Tables are taken as plain text here. Their shape and numbers are checked only when a lookup
    // uses them, so a bad table does not make LoadFields fail.
    loaded.m_fitSingle = pieces[17];
    loaded.m_fitMarried = pieces[18];
    loaded.m_fitHousehold = pieces[19];
    loaded.m_eicSingle = pieces[20];
    loaded.m_eicMarriedFiling = pieces[21];
    loaded.m_eicMarriedNotFiling = pieces[22];
    *this = std::move(loaded);
    return true;
}

// An unknown status gives empty text; GetFITWithholding filters such statuses before asking, so
// they don't set off the table warning.
QString clsFederalTaxes::FITTable(const QString& strFilingStatus) const {
    if (SameName(strFilingStatus, "Single"))
        return m_fitSingle;
    if (SameName(strFilingStatus, "Married"))
        return m_fitMarried;
    if (SameName(strFilingStatus, "Head of Household"))
        return m_fitHousehold;
    return QString();
}

// Taxes only the part of the wages that still fits under the yearly base. With base 7000, 6800
// already paid and wages of 500, the tax falls on 200; from 7000 on it is zero. Wages that end
// exactly on the base are taxed in full.
Currency clsFederalTaxes::TaxWithinBase(Currency wages, Currency ytd, Currency base, float rate) {
    const double r = static_cast<double>(rate);
    if (ytd + wages <= base)
        return wages * r;
    if (ytd < base)
        return (base - ytd) * r;
    return Currency();
}

// The base is held as a float and turned into Currency for the comparison, unlike the Medicare and
// FUTA bases, which are stored as Currency.
Currency clsFederalTaxes::GetSocialSecurityWithholding(Currency GrossWages, Currency curYTDPayments) const {
    return TaxWithinBase(GrossWages, curYTDPayments, CurrencyOf(m_ssBase), m_ssEmployeeRate);
}

Currency clsFederalTaxes::GetSocialSecurityLiability(Currency GrossWages, Currency curGrossWagesYTD) const {
    return TaxWithinBase(GrossWages, curGrossWagesYTD, CurrencyOf(m_ssBase), m_ssEmployerRate);
}

Currency clsFederalTaxes::GetMedicareWithholding(Currency GrossWages, Currency curYTDPayments) const {
    return TaxWithinBase(GrossWages, curYTDPayments, m_medicareBase, m_medicareEmployeeRate);
}

Currency clsFederalTaxes::GetMedicareLiability(Currency GrossWages, Currency curGrossWagesYTD) const {
    return TaxWithinBase(GrossWages, curGrossWagesYTD, m_medicareBase, m_medicareEmployerRate);
}

Currency clsFederalTaxes::GetFUTALiability(Currency curGrossWages, Currency curGrossWagesYTD) const {
    // The employer owes the net rate: the state credit is part of the check's liability.
    return TaxWithinBase(curGrossWages, curGrossWagesYTD, m_futaBase, m_futaRateWithCredit);
}

// Takes the period's allowances off the wages and looks the rest up in the table of the filing
// status. A VBError, such as one from a cell that is no number, is logged and gives zero tax.
Currency clsFederalTaxes::GetFITWithholding(Currency curGrossWages, const QString& strFilingStatus,
                                            int16_t intExemptions, const QString& strPayrollPeriod) const {
    try {
        const float allowance = AnnualToPeriodAmount(m_exemption, strPayrollPeriod, 2);
        const float allowances = static_cast<float>(intExemptions) * allowance;
        const Currency allowanceAmount = CurrencyOf(allowances);
        // May fall below zero when allowances exceed the wages; Lookup answers 0 for a negative
        // payment.
        const float taxable = static_cast<float>((curGrossWages - allowanceAmount).toDouble());
        // "Not Filing" and other statuses have no table, hence no tax.
        if (!SameName(strFilingStatus, "Single") && !SameName(strFilingStatus, "Married") &&
            !SameName(strFilingStatus, "Head of Household"))
            return Currency();
        clsStandardTable table;
        table.setTableData(FITTable(strFilingStatus));
        // Passing true puts a payment equal to a threshold in the higher row. Thresholds are
        // converted with 0 digits and base amounts with 2.
        return CurrencyOf(table.Lookup(taxable, strPayrollPeriod, true, 0, 2));
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return Currency();
    }
}

// Wages are capped first, then looked up, then the payment is cut to what remains of the yearly
// limit. With a limit of 1000 and 980 already paid, a looked-up 50 becomes 20. If the limit is
// already passed, the remainder is negative and the result is zero.
Currency clsFederalTaxes::GetEICPayment(Currency GrossWages, Currency /*Base*/, Currency YTDEICPayments,
                                        const QString& strPayrollPeriod, uint8_t bytSpouseFiling) const {
    const Currency limit = bytSpouseFiling == 2 ? m_eicWageLimitMarried : m_eicWageLimit;
    if (GrossWages > limit)
        GrossWages = limit;
    float lookedUp = 0.0f;
    try {
        clsEICTable table;
        // The codes run in a different order from the file's fields: 1 is married with the spouse
        // not filing, 2 married with the spouse filing. Any other code above 2 leaves the table
        // empty, and the lookup gives 0.
        switch (bytSpouseFiling) {
        case 0:
            table.setTableData(m_eicSingle);
            break;
        case 1:
            table.setTableData(m_eicMarriedNotFiling);
            break;
        case 2:
            table.setTableData(m_eicMarriedFiling);
            break;
        default:
            break;
        }
        lookedUp = table.Lookup(static_cast<float>(GrossWages.toDouble()), strPayrollPeriod);
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        lookedUp = 0.0f;
    }
    Currency payment = CurrencyOf(lookedUp);
    // The year's payments never pass the yearly limit.
    if (payment + YTDEICPayments > m_eicLimit)
        payment = m_eicLimit - YTDEICPayments;
    return payment < Currency() ? Currency() : payment;
}

// Adds gross pay less the credit payment over the payee's unvoided checks, counting only those
// whose withholding data names FUTA. An empty start means all dates, and end is then ignored.
Currency clsFederalTaxes::PayeeFUTAWages(dao::Database& db, const QString& payee, const QString& start,
                                         const QString& end) const {
    Currency sum;
    try {
        dao::RecordsetPtr rs;
        const QString select = "SELECT gross_pay, eic_pay, withholding_liability_data FROM [Payment Journal] "
                               "WHERE [Payee] = ? COLLATE NOCASE AND [Void] = 0";
        if (start.isEmpty()) {
            rs = db.OpenRecordset(select, dao::dbOpenForwardOnly, {payee});
        } else {
            // Only the day counts, and both ends of the range are included.
            const vb::Date from = vb::DateValue(start).datePart();
            const vb::Date to = vb::DateValue(end).datePart();
            rs = db.OpenRecordset(select + " AND [Date] >= ? AND [Date] <= ? AND " + dao::IsStoredDate("[Date]"),
                                  dao::dbOpenForwardOnly,
                                  {payee, from, to});
        }
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const Variant gross = rs->Get("gross_pay");
            const Variant eic = rs->Get("eic_pay");
            // A row lacking either amount is left out whole, rather than counting the missing one
            // as zero.
            if (gross.isNull() || gross.isEmpty() || eic.isNull() || eic.isEmpty())
                continue;
            bool subject = false;
            const auto entries =
                modProbDomainFinancial::ReadListEntries(rs->Get("withholding_liability_data").toDisplayString(), '|', 3);
            for (const QStringList& entry : entries)
                subject = subject || SameName(entry[0].trimmed(), "FUTA");
            if (subject)
                sum += gross.toCurrency() - eic.toCurrency();
        }
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        // A query that cannot run adds what it had read.
    }
    // The cap applies to this one payee's sum, which is why GetFUTAWages must go payee by payee.
    return sum > m_futaBase ? m_futaBase : sum;
}

// For "All Assistants" it first gathers the distinct payees of the range and then adds their
// capped sums. With a base of 7000, payees at 9000 and 5000 give 12000, where capping the joint
// sum would give 7000.
Currency clsFederalTaxes::GetFUTAWages(dao::Database& db, const QString& strAttendant, QString& strStart,
                                       QString& strEnd) const {
    // The dates are references, so the caller's own strings are trimmed too.
    modValidation::TrimWhiteSpace(strStart);
    modValidation::TrimWhiteSpace(strEnd);
    if (!SameName(strAttendant, "All Assistants"))
        return PayeeFUTAWages(db, strAttendant, strStart, strEnd);

    QStringList payees;
    try {
        dao::RecordsetPtr rs;
        if (strStart.isEmpty()) {
            rs = db.OpenRecordset("SELECT [Payee] FROM [Payment Journal] WHERE [Void] = 0 ORDER BY [id]",
                                  dao::dbOpenForwardOnly);
        } else {
            rs = db.OpenRecordset("SELECT [Payee] FROM [Payment Journal] WHERE [Date] >= ? AND [Date] <= ? "
                                  "AND [Void] = 0 AND " + dao::IsStoredDate("[Date]") + " ORDER BY [id]",
                                  dao::dbOpenForwardOnly,
                                  {vb::DateValue(strStart).datePart(), vb::DateValue(strEnd).datePart()});
        }
        // Names differing only in case count once, because the query in PayeeFUTAWages ignores
        // case and would add the same checks twice.
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString payee = rs->Get("Payee").toDisplayString();
            if (!payees.contains(payee, Qt::CaseInsensitive))
                payees.append(payee);
        }
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        // Without a complete list of payees the answer is zero, not a partial total.
        return Currency();
    }
    Currency total;
    for (const QString& payee : payees)
        total += PayeeFUTAWages(db, payee, strStart, strEnd);
    return total;
}

// The exemptions for shorter periods are derived from the yearly figure on each call, with the
// same 2 digits as in GetFITWithholding, so the listed values match those used for the tax. The
// yearly one is passed on unconverted.
TaxRateDictionary clsFederalTaxes::GetDictionaryOfTaxRates() const {
    TaxRateDictionary d;
    d.Add("c_WeeklyExemption", AnnualToPeriodAmount(m_exemption, "Weekly", 2));
    d.Add("c_BiweeklyExemption", AnnualToPeriodAmount(m_exemption, "Biweekly", 2));
    d.Add("c_SemimonthlyExemption", AnnualToPeriodAmount(m_exemption, "Semimonthly", 2));
    d.Add("c_MonthlyExemption", AnnualToPeriodAmount(m_exemption, "Monthly", 2));
    d.Add("c_QuarterlyExemption", AnnualToPeriodAmount(m_exemption, "Quarterly", 2));
    d.Add("c_SemiannuallyExemption", AnnualToPeriodAmount(m_exemption, "Semiannually", 2));
    d.Add("c_AnnuallyExemption", m_exemption);
    d.Add("c_DailyExemption", AnnualToPeriodAmount(m_exemption, "Daily", 2));
    d.Add("c_SSBase", m_ssBase);
    d.Add("c_SSEmployeeRate", m_ssEmployeeRate);
    d.Add("c_SSEmployerRate", m_ssEmployerRate);
    d.Add("c_SSRate", m_ssRate);
    d.Add("c_MedicareEmployeeRate", m_medicareEmployeeRate);
    d.Add("c_MedicareEmployerRate", m_medicareEmployerRate);
    d.Add("c_MedicareRate", m_medicareRate);
    d.Add("c_MedicareBase", m_medicareBase);
    d.Add("c_EICWageLimit", m_eicWageLimit);
    d.Add("c_EICWageLimitMarried", m_eicWageLimitMarried);
    d.Add("c_EICLimit", m_eicLimit);
    d.Add("c_FUTABase", m_futaBase);
    d.Add("c_FUTARate", m_futaRate);
    d.Add("c_FUTAStateCredit", m_futaStateCredit);
    d.Add("c_FUTARateWithCredit", m_futaRateWithCredit);
    return d;
}
