#pragma once
// The financial statements and tax-form worksheets of the Payroll Manager:
// rows of description and amount built from the payment journal for one payee
// ("All Assistants" or an assistant's friendly name) and a date range. The
// class reads the data file and writes nothing; its rows go to a row sink,
// which the window points at its statement list view and a page builder at
// a StatementRows recorder.
#include "core/reportcolumns.h"
#include "model/payroll/federaltaxes.h"
#include "model/schedule/dayviews.h"
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace modFinStmnts {

// Where statements write their rows: Reset, AddRow (description, amount), RowCount
// and SelectRow (1-based), the interface the day views already write through.
using StatementRowSink = modProbDomainScheduleRoutines::ScheduleRowSink;

// The statement's columns: Description and Amount. The list's headings and the
// Financial Statement page are made from it; the rows are the statement's lines.
const modReports::Columns& StatementColumns();

inline const QString kAllAssistants = QStringLiteral("All Assistants");
inline const QString kChooserSeparator = QStringLiteral("------------");

// Records the rows written to it, and forwards every call to another sink when given
// one. Selection follows the list view: AddRow selects the new row; SelectRow(0)
// selects row 1 of a list that has rows, -1 nothing, a number past the rows changes
// nothing.
class StatementRows : public StatementRowSink {
public:
    explicit StatementRows(StatementRowSink* forward = nullptr) : m_forward(forward) {}
    void Reset() override;
    void AddRow(const QStringList& columns) override;
    int RowCount() const override { return int(m_rows.size()); }
    void SelectRow(int index) override;

    const QList<QStringList>& Rows() const { return m_rows; }
    // The row's description and amount ("" past the rows); rows from 1.
    QString Description(int row) const { return m_rows.value(row - 1).value(0); }
    QString Amount(int row) const { return m_rows.value(row - 1).value(1); }
    int SelectedRow() const { return m_selected; } // 0: none
    // The rows as the list view writes them into a page (modHTML::TableRowsHtml).
    QString OutputHTMLTableRows(bool classColNumber = true, int firstRow = 1) const;
    // What the Financial Statement page shows: the rows after the title, period and
    // blank rows, which the page replaces with its own heading.
    QString StatementPageRows() const { return OutputHTMLTableRows(true, 4); }

private:
    StatementRowSink* m_forward;
    QList<QStringList> m_rows;
    int m_selected = 0;
};

// The texts of a list box that sorts without regard to case: an added text takes its
// place after the texts that do not compare above it.
class SortedNames {
public:
    void Clear() { m_items.clear(); }
    void Add(const QString& text);
    // Adds the text unless a text equal to it without regard to case is there already.
    void AddDistinct(const QString& text);
    bool Contains(const QString& text) const;
    const QStringList& Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }

private:
    QStringList m_items;
};

// A journal query: SQL with "?" placeholders and the values bound to them.
struct JournalQuery {
    QString sql;
    dao::Params params;
};

// One payee's amount of a total limited per payee.
struct PayeeAmount {
    QString payee;
    vb::Currency amount;
};
using PayeeAmounts = QList<PayeeAmount>;
vb::Currency SumOf(const PayeeAmounts& amounts);

// A tax definition: the nine fields of a withholding definition (name, flat amount,
// wage base, withholding rate, employer rate, employee rate and the exemption amounts
// per allowance for married, single and head-of-household filers).
using TaxDefinition = std::array<QString, 9>;

} // namespace modFinStmnts

class clsFinStmnts {
public:
    clsFinStmnts();

    // Binds the data file and the sink of the statement rows and opens the Tax Settings
    // table. Stops at the first step that fails.
    void Init(dao::DatabasePtr pdb, modFinStmnts::StatementRowSink* pSink);

    // Fills the statement chooser: any list with Clear, AddItem and setListIndex. The
    // first entry is selected (which raises a list control's Click) unless the Tax
    // Settings table has no row. False, with the list left empty, when the entries
    // could not be read; the caller says so.
    template <class L> bool PopulateStatementTypes(L& list) {
        bool select = false;
        bool read = true;
        const QStringList types = GetStatementTypes(select, &read);
        list.Clear();
        for (const QString& type : types)
            list.AddItem(type);
        if (select)
            list.setListIndex(0);
        return read;
    }
    // The chooser's entries; select is false when the list stops before the state and
    // user taxes (no Tax Settings row). Also takes the supplemental payment names.
    // When the data file refuses what the entries depend on, none (never a short
    // list) and *read (when given) false.
    QStringList GetStatementTypes(bool& select, bool* read = nullptr);
    const QStringList& SupplementalPaymentNames() const { return m_supplementalNames; }

    // Writes one statement; a heading writes nothing. A blank payee becomes "All
    // Assistants" in the caller's text; the payee and the dates come back trimmed.
    // False when a figure could not be read: no row is written then (the sink is
    // left empty, never with amounts of what could be read), and the caller says so.
    bool DoStatement(QString& strType, QString& strAttendant, QString& strStart, QString& strEnd);
    // Whether a chooser entry names a statement: blank lines, separators and
    // headings do not.
    bool IsStatementType(const QString& type) const;

    // The non-void journal rows of a payee (every payee for "All Assistants") from the
    // start through the end date, whole days; a blank start selects every date. A date
    // that cannot be read selects nothing. Trims the three texts in place.
    modFinStmnts::JournalQuery GetJournalQuery(QString& payee, QString& start, QString& end) const;

    // The part of an amount paid to a payee on a date that is subject to Social Security:
    // measured against the payee's Social Security wages of the year before it, which are
    // the rows of earlier days and the rows of that day with a smaller id (rowId), plus
    // measuredBefore, the parts of the same row already measured. 0 when the date cannot
    // be read or a step fails.
    vb::Currency GetSSTaxableAmount(const TaxRateDictionary& rates, QString& payee, QString& date, vb::Currency amount,
                                    qint64 rowId, vb::Currency measuredBefore = vb::Currency());

    // FUTA wages of the annual forms: the wages above the FUTA base over a range, each
    // payee by itself; and the FUTA-taxable wages of a period, each payee's first base
    // of wages of the calendar year counted in the period it was paid in.
    vb::Currency GetFUTAWagesOverBase(const TaxRateDictionary& rates, QString& payee, QString& start, QString& end);
    vb::Currency GetFUTAWagesUpToBase(const TaxRateDictionary& rates, QString& payee, QString& start, QString& end);

    // Per-tax totals. A blank tax name means every check (and every withholding); "EIC"
    // for GetTaxablePayments means the advance EIC paid.
    vb::Currency GetTaxablePayments(const QString& tax, QString& payee, QString& start, QString& end);
    vb::Currency GetTaxWithholdings(const QString& tax, QString& payee, QString& start, QString& end);
    // Supplemental payments of the names on checks subject to the tax (blank: every
    // check); the tax "EIC" gives the payments of every check.
    vb::Currency GetSuppPayments(const QStringList& names, const QString& tax, QString& payee, QString& start,
                                 QString& end);
    // The payees of the range in case-insensitive order, each once as first spelt.
    QStringList GetPayeeList(QString& start, QString& end);
    // Payments subject to the tax, each payee limited by the wage base counted from
    // January 1 of the start date's year; one entry per payee.
    modFinStmnts::PayeeAmounts GetTaxableWagesUpToBase(const QString& tax, vb::Currency base, QString& payee,
                                                       QString& start, QString& end);
    modFinStmnts::PayeeAmounts GetSuppPaymentsUpToBase(const QStringList& names, const QString& tax, vb::Currency base,
                                                       QString& payee, QString& start, QString& end);
    // Payments subject to the tax per payee, without a base.
    modFinStmnts::PayeeAmounts GetTaxablePaymentsByPayee(const QString& tax, QString& payee, QString& start,
                                                         QString& end);
    // Each payee's amount less the payee's exemption allowances for the tax, never below
    // zero, summed. Warns and returns the amounts unreduced when an assistant cannot be
    // found or a claim cannot be read.
    vb::Currency GetExemptionAdjustedBase(const modFinStmnts::TaxDefinition& definition,
                                          const modFinStmnts::PayeeAmounts& amounts, const QString& payee);

    // Constant texts of the class.
    static inline const QString SummaryType = QStringLiteral("Summary");
    static inline const QString DetailedType = QStringLiteral("Detailed");
    static inline const QString MarriedStatus = QStringLiteral("Married");
    static inline const QString SingleStatus = QStringLiteral("Single");
    static inline const QString HouseholdStatus = QStringLiteral("Head of household");
    static inline const QString OtherTaxesHeading = QStringLiteral("Other Taxes");

private:
    QStringList ListStatementTypes(bool& select);
    using Rows = QList<QStringList>;
    dao::DatabasePtr m_db;
    modFinStmnts::StatementRowSink* m_sink = nullptr;
    dao::RecordsetPtr m_rcsTaxSettings;
    QStringList m_supplementalNames;
    // While one statement is built: each payee's Social Security rows of a year
    // (posting date, id, payment subject to the tax), read once instead of once
    // per journal row.
    struct SSRow {
        vb::Date when;
        qint64 id = 0;
        vb::Currency payment;
    };
    std::optional<QHash<QString, QList<SSRow>>> m_ssRows;
    const QList<SSRow>& SSRowsOfYear(const QString& payee, vb::Date day);

    bool IsUnitedStates() const;
    bool HasTaxSettingsRow() const;
    QString TaxSetting(const QString& field) const;
    bool TaxSettingFlag(const QString& field) const; // a yes/no field; false without a value
    // Writes the rows once: Reset, every row, then row 1 selected when asked.
    void WriteRows(const Rows& rows, bool selectFirst);
    // Runs a journal query, handing each row to the reader.
    void ForEachRow(const modFinStmnts::JournalQuery& query, const std::function<void(dao::Recordset&)>& read);
    void ForEachJournalRow(QString& payee, QString& start, QString& end,
                           const std::function<void(dao::Recordset&)>& read);
    vb::Currency TaxablePaymentsYTD(const QString& tax, const QString& payee, vb::Date before);
    vb::Currency SuppPaymentsYTD(const QStringList& names, const QString& tax, const QString& payee, vb::Date before);
    // Each payee's current amount (of a payee and a part of the range) limited by the
    // base, counting the payee's prior amount of the year up to the day before the start
    // date; a range across January 1 is limited per calendar year and the parts added.
    modFinStmnts::PayeeAmounts LimitByBase(vb::Currency base, QString& payee, QString& start, QString& end,
                                           const std::function<vb::Currency(QString&, QString&, QString&)>& current,
                                           const std::function<vb::Currency(const QString&, vb::Date)>& prior);
    void BuildStatement(QString& strType, QString& strAttendant, QString& strStart, QString& strEnd);
    // Logs a failing step; the statement being built is not written.
    void LogFailure(const QString& method, const std::exception& e) const;
    mutable bool m_unread = false;
    // Set while one listing reads several settings of the row it has just read afresh.
    mutable bool m_taxSettingsRead = false;

    // The tax-form worksheets.
    void BuildScheduleHWorksheet(QString& payee, QString& start, QString& end);
    void BuildForm940EZWorksheet(QString& payee, QString& start, QString& end);
    void BuildForm940Worksheet(QString& payee, QString& start, QString& end);
    void BuildForm941Worksheet(QString& payee, QString& start, QString& end);
    // The four quarters' FUTA liabilities of the start date's calendar year at a rate.
    std::array<vb::Currency, 4> GetQuarterlyFUTALiabilities(const TaxRateDictionary& rates, QString& payee,
                                                            const QString& start, vb::Currency rate);
    // One month's net federal tax liability plus the amount carried from the month before.
    vb::Currency GetNetTaxLiability(const TaxRateDictionary& rates, QString& payee, QString& start, QString& end,
                                    const vb::Currency& carried);

    void BuildSummaryStatement(QString& payee, QString& start, QString& end);
    void BuildDetailedStatement(QString& payee, QString& start, QString& end);
    void BuildSummaryOrDetailed(bool detailed, QString& payee, QString& start, QString& end);
    void BuildMedicareStatement(QString& payee, QString& start, QString& end);
    void BuildSocialSecurityStatement(QString& payee, QString& start, QString& end);
    void BuildFITStatement(QString& payee, QString& start, QString& end);
    void BuildFUTAStatement(QString& payee, QString& start, QString& end);
    void BuildEICStatement(QString& payee, QString& start, QString& end);
    void BuildSITStatement(QString& payee, QString& start, QString& end);
    void BuildSDIStatement(QString& payee, QString& start, QString& end);
    void BuildSUIStatement(QString& payee, QString& start, QString& end);
    void BuildStateTaxStatement(const QString& tax, QString& payee, QString& start, QString& end);
    void BuildUserTaxStatement(QString& taxName, QString& payee, QString& start, QString& end);
    void BuildSupplementalPaymentStatement(QString& name, QString& payee, QString& start, QString& end);
};
