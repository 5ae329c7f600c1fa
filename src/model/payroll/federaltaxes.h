#pragma once
// The year's federal payroll figures, loaded from the federal tax file, and the
// federal amounts of one pay check computed from them.
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"
#include <QHash>
#include <QString>
#include <QStringList>

// One federal income tax table: rows of annual threshold, base amount and percent.
class clsStandardTable {
public:
    ~clsStandardTable();
    QString TableName;

    // Stores a table string ("|"-separated numbers); warns when it is too short to use.
    void setTableData(const QString& strData);
    QString TableData() const;
    // Tax of a per-period wage. Throws VBError 13 when a table number is no number.
    float Lookup(float Payment, const QString& strPayrollPeriod, bool IncludeRangeMinimum,
                 int16_t SignificantDigitsForTableCol1, int16_t SignificantDigitsForTableCol2) const;

private:
    QStringList m_data;
};

// One advance earned income credit table: exactly six rows.
class clsEICTable {
public:
    ~clsEICTable();
    QString TableName;

    // Throws VBError 93 (and keeps an empty table) unless the text holds exactly 18 numbers.
    void setTableData(const QString& strData);
    QString TableData() const;
    float Lookup(float Payment, const QString& strPayrollPeriod) const;

private:
    QStringList m_data;
};

// Figures by name, in the order they were added.
class TaxRateDictionary {
public:
    void Add(const QString& key, const vb::Variant& value);
    bool Exists(const QString& key) const { return m_values.contains(key); }
    vb::Variant Item(const QString& key) const { return m_values.value(key); }
    QStringList Keys() const { return m_keys; }
    int Count() const { return static_cast<int>(m_keys.size()); }

private:
    QStringList m_keys;
    QHash<QString, vb::Variant> m_values;
};

class clsFederalTaxes {
public:
    // Loads the federal tax file of the data folder; a failure leaves all figures at 0.
    clsFederalTaxes();
    // Does not load anything (for callers that load a file of their choice).
    struct NoLoad {};
    explicit clsFederalTaxes(NoLoad) {}

    QString FederalTaxYear;

    vb::Currency GetFUTALiability(vb::Currency curGrossWages, vb::Currency curGrossWagesYTD) const;
    vb::Currency GetMedicareLiability(vb::Currency GrossWages, vb::Currency curGrossWagesYTD) const;
    vb::Currency GetMedicareWithholding(vb::Currency GrossWages, vb::Currency curYTDPayments) const;
    vb::Currency GetSocialSecurityLiability(vb::Currency GrossWages, vb::Currency curGrossWagesYTD) const;
    vb::Currency GetSocialSecurityWithholding(vb::Currency GrossWages, vb::Currency curYTDPayments) const;
    // FUTA-taxable wages of one payee or of "All Assistants" between two dates (blank
    // start: all rows). Both date texts are trimmed in place.
    vb::Currency GetFUTAWages(dao::Database& db, const QString& strAttendant, QString& strStart,
                              QString& strEnd) const;
    TaxRateDictionary GetDictionaryOfTaxRates() const;
    // Loads the figures from a federal tax file, reverting a missing or malformed one to
    // the template. A field that is no number reverts the file too, but gives False: the
    // template's figures are in use, not the file's. False with all figures empty when
    // nothing loads.
    bool InitFedTaxesFromFile(const QString& strFilePath);
    vb::Currency GetFITWithholding(vb::Currency curGrossWages, const QString& strFilingStatus, int16_t intExemptions,
                                   const QString& strPayrollPeriod) const;
    vb::Currency GetEICPayment(vb::Currency GrossWages, vb::Currency Base, vb::Currency YTDEICPayments,
                               const QString& strPayrollPeriod, uint8_t bytSpouseFiling) const;

    // The loaded figures, by field number of the file.
    float ExemptionAllowance() const { return m_exemption; }
    float SSBase() const { return m_ssBase; }
    float FUTARateWithCredit() const { return m_futaRateWithCredit; }
    vb::Currency FUTABase() const { return m_futaBase; }
    QString FITTable(const QString& strFilingStatus) const;

private:
    // Fields 1 to 22 of the federal tax file.
    float m_exemption = 0, m_ssBase = 0, m_ssEmployeeRate = 0, m_ssEmployerRate = 0, m_ssRate = 0;
    float m_medicareEmployeeRate = 0, m_medicareEmployerRate = 0, m_medicareRate = 0;
    vb::Currency m_medicareBase, m_eicWageLimit, m_eicWageLimitMarried, m_eicLimit, m_futaBase;
    float m_futaRate = 0, m_futaStateCredit = 0, m_futaRateWithCredit = 0;
    QString m_fitSingle, m_fitMarried, m_fitHousehold;
    QString m_eicSingle, m_eicMarriedFiling, m_eicMarriedNotFiling;

    // All fields or none: false when one is no number.
    bool LoadFields(const QStringList& pieces);
    // Wages G taxed at rate r within a wage base W, Y year to date.
    static vb::Currency TaxWithinBase(vb::Currency wages, vb::Currency ytd, vb::Currency base, float rate);
    vb::Currency PayeeFUTAWages(dao::Database& db, const QString& payee, const QString& start,
                                const QString& end) const;
};
