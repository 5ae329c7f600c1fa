/*
 * Turns payment journal rows into lines of description and amount and passes them to a row sink,
 * and lists the statements that can be chosen. A chosen type goes through DoStatement to
 * BuildStatement, which dispatches it to a builder; the builders here read the journal, total it
 * and finish in WriteRows. The flag m_unread ties the steps together: a failed read sets it,
 * WriteRows then writes nothing, and the public call reports false. Init has to come first, since
 * it binds the database and the sink. GetStatementTypes has to run before a supplemental payment
 * statement is asked for, because it gathers the names by which such a statement is recognised.
 */
#include "model/payroll/finstmnts.h"

#include "core/dataops.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "model/payroll/finstmntsinternal.h"

using modProbDomainFinancial::ParseAmount;
using modProbDomainFinancial::ReadListEntries;
using modProbDomainFinancial::SameName;
using modValidation::IsBlank;
using vb::Currency;
using namespace modFinStmnts;
using namespace modFinStmnts::detail;

// --- Row recorder and sorted names -----------------------------------------------------

namespace modFinStmnts {

const modReports::Columns& StatementColumns() {
    using modReports::Align;
    // The texts are the statement's lines (detail::Row); the list does not sort.
    static const modReports::Columns columns = {
        {.heading = "Description", .listWidth = 0.735, .pageAttributes = "class=left width='85%'"},
        {.heading = "Amount", .listWidth = 0.25, .listAlign = Align::Right, .pageAttributes = "width='15%'",
         .pageAlign = Align::Right, .shows = modReports::Shows::Figures},
    };
    return columns;
}

void StatementRows::Reset() {
    m_rows.clear();
    m_selected = 0;
    if (m_forward)
        m_forward->Reset();
}

// Rows count from 1, so the new size is also the number of the row just added: after the third
// call m_selected is 3.
void StatementRows::AddRow(const QStringList& columns) {
    m_rows.append(columns);
    m_selected = int(m_rows.size());
    if (m_forward)
        m_forward->AddRow(columns);
}

// Index 0 on an empty list changes nothing, so the selection never points at a row that is not
// there.
void StatementRows::SelectRow(int index) {
    if (index == 0) {
        if (!m_rows.isEmpty())
            m_selected = 1;
    } else if (index == -1) {
        m_selected = 0;
    } else if (index >= 1 && index <= m_rows.size()) {
        m_selected = index;
    }
    // The index goes on as it was received, not as it was resolved above, so the other sink
    // applies its own rules to 0, -1 or a number past its rows.
    if (m_forward)
        m_forward->SelectRow(index);
}

QString StatementRows::OutputHTMLTableRows(bool classColNumber, int firstRow) const {
    return modHTML::TableRowsHtml(m_rows, classColNumber, firstRow);
}

// Inserts before the first item that compares above the text, or at the end if there is none. With
// "Bonus" and "Tips" present, "Gift" stops at "Tips" and goes in at index 1. Duplicates are kept;
// AddDistinct is the call that drops them.
void SortedNames::Add(const QString& text) {
    qsizetype at = m_items.size();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (modDataOps::CompareTextsNoCase(text, m_items.at(i)) < 0) {
            at = i;
            break;
        }
    m_items.insert(at, text);
}

// The spelling that arrives first stays: after "Bonus", a later "BONUS" is ignored.
void SortedNames::AddDistinct(const QString& text) {
    if (!Contains(text))
        Add(text);
}

// Looks at the items one by one and does not rely on their order, because equality is tested with
// Qt's comparison while Add sorts with CompareTextsNoCase.
bool SortedNames::Contains(const QString& text) const {
    for (const QString& item : m_items)
        if (item.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Currency SumOf(const PayeeAmounts& amounts) {
    Currency total;
    for (const PayeeAmount& a : amounts)
        total += a.amount;
    return total;
}

} // namespace modFinStmnts

// --- Binding, chooser and dispatch -------------------------------------------------------

clsFinStmnts::clsFinStmnts() = default;

// A failure is logged and not passed on to the caller. If the table could not be opened on a new
// object, m_rcsTaxSettings stays null, and GetStatementTypes takes that as a failed read.
void clsFinStmnts::Init(dao::DatabasePtr pdb, StatementRowSink* pSink) {
    m_db = std::move(pdb);
    m_sink = pSink;
    try {
        m_rcsTaxSettings = m_db->OpenRecordset(QStringLiteral("Tax Settings"), dao::dbOpenDynaset);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("Init"), e);
    }
}

// Besides logging, this sets m_unread, which is what makes DoStatement and GetStatementTypes
// report failure. A VBError supplies its own number and description; any other exception is logged
// with number 0 and its what() text.
void clsFinStmnts::LogFailure(const QString& method, const std::exception& e) const {
    m_unread = true;
    const auto* vbe = dynamic_cast<const vb::VBError*>(&e);
    modFileIO::LogError(QStringLiteral("Error in clsFinStmnts %1. Error.number: %2. %3")
                            .arg(method)
                            .arg(vbe ? vbe->number() : 0)
                            .arg(vbe ? vbe->description() : QString::fromLocal8Bit(e.what())));
}

// Without a database the answer is a plain false. A query that throws also gives false but sets
// m_unread, so that a failed read is not taken for another country.
bool clsFinStmnts::IsUnitedStates() const {
    try {
        return m_db && SameName(vb::TextOf(m_db->Scalar(QStringLiteral("SELECT country FROM [Master] LIMIT 1"))),
                                QStringLiteral("United States"));
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        m_unread = true;
        return false;
    }
}

// False can mean no recordset, no row or a failed read. Only the failed read sets m_unread here;
// GetStatementTypes checks for the missing recordset itself.
bool clsFinStmnts::HasTaxSettingsRow() const {
    try {
        if (!m_rcsTaxSettings)
            return false;
        // Read afresh: the row may have been written or removed since the last look
        // (once for a listing that reads several of its settings).
        if (!m_taxSettingsRead)
            m_rcsTaxSettings->Requery();
        return m_rcsTaxSettings->RecordCount() > 0;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        m_unread = true;
        return false;
    }
}

// A field of the Tax Settings row as text ("" without a row or a value).
QString clsFinStmnts::TaxSetting(const QString& field) const {
    if (!HasTaxSettingsRow())
        return QString();
    try {
        m_rcsTaxSettings->MoveFirst();
        return vb::TextOf(m_rcsTaxSettings->Get(field));
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        m_unread = true;
        return QString();
    }
}

// Null and empty values are ruled out before toBool is called, so a field without a value reads as
// false.
bool clsFinStmnts::TaxSettingFlag(const QString& field) const {
    if (!HasTaxSettingsRow())
        return false;
    try {
        m_rcsTaxSettings->MoveFirst();
        const vb::Variant v = m_rcsTaxSettings->Get(field);
        return !v.isNull() && !v.isEmpty() && v.toBool();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        m_unread = true;
        return false;
    }
}

// Clears the failure flag, builds the list, then looks at the flag again, because the helpers
// swallow their exceptions and only leave that mark. On failure the supplemental names go too, so
// they never outlast the entries they belong to.
QStringList clsFinStmnts::GetStatementTypes(bool& select, bool* read) {
    m_unread = !m_rcsTaxSettings; // the Tax Settings table could not be opened
    QStringList types = ListStatementTypes(select);
    if (read)
        *read = !m_unread;
    if (m_unread) {
        select = false;
        types.clear();
        m_supplementalNames.clear();
    }
    return types;
}

// Entries are appended in display order: the general statements, the United States forms and
// federal taxes, state taxes, user taxes, then supplemental payments. The select flag turns true
// only at the very end, so the early return leaves it false.
QStringList clsFinStmnts::ListStatementTypes(bool& select) {
    select = false;
    QStringList types{SummaryType, DetailedType, QString()};
    const bool us = IsUnitedStates();
    if (us)
        types << kChooserSeparator << "Tax Forms" << kChooserSeparator << "Form 1040 Schedule H"
              << "Form 940EZ"
              << "Form 940"
              << "Form 941"
              << "" << kChooserSeparator << "Federal Taxes" << kChooserSeparator << "Soc. Sec."
              << "Medicare"
              << "FIT"
              << "FUTA"
              << "EIC"
              << "";
    if (!HasTaxSettingsRow())
        return types;
    // The settings below are of the row just read.
    struct ReadOnce {
        bool& read;
        // Runs on every way out of the function, an exception included, so that later lookups
        // query the row again. The assignment in the initializer yields m_taxSettingsRead itself,
        // and that member is what the reference is bound to.
        ~ReadOnce() { read = false; }
    } once{m_taxSettingsRead = true};

    // Records whether the heading has been written, since state taxes and user taxes share one in
    // the United States.
    bool headed = false;
    if (us) {
        const QList<std::pair<QString, QStringList>> stateTaxes = {
            {"SIT", {"SITRate", "SITMarried", "SITSingle", "SITHousehold"}},
            {"SDI", {"SDIBase", "SDIWithholding", "SDIEmployerRate", "SDIEmployeeRate"}},
            {"SUI", {"SUIBase", "SUIWithholding", "SUIEmployerRate", "SUIEmployeeRate"}},
        };
        for (const auto& [tax, fields] : stateTaxes) {
            // One filled field is enough to offer the tax: with only SITSingle set, "SIT" is
            // listed. Once a field is found, the short-circuit skips reading the others.
            bool offered = false;
            for (const QString& field : fields)
                offered = offered || !IsBlank(TaxSetting(field));
            if (!offered)
                continue;
            // The heading waits for the first tax that is offered, so no heading stands above
            // nothing. If only SDI is set up, it is written just before "SDI".
            if (!headed)
                types << kChooserSeparator << OtherTaxesHeading << kChooserSeparator;
            headed = true;
            types << tax;
        }
    }

    SortedNames userTaxes;
    // Each definition has nine fields separated by "|", and field 0 is the name. Add is used, not
    // AddDistinct, so two definitions of the same name both appear.
    for (const QStringList& definition : ReadListEntries(TaxSetting("OtherWithholdings"), '|', 9))
        userTaxes.Add(definition.value(0));
    if (userTaxes.Count() > 0) {
        if (!headed)
            types << kChooserSeparator << (us ? OtherTaxesHeading : QStringLiteral("User Taxes")) << kChooserSeparator;
        types << userTaxes.Items() << "";
    }

    SortedNames payments;
    try {
        // There is no condition on the query, so names from every check count, whatever its date
        // or void mark. Reading by id means a name keeps the spelling of the earliest check that
        // has it.
        const dao::RecordsetPtr rs = m_db->OpenRecordset(
            QStringLiteral("SELECT supplemental_pay_data FROM [Payment Journal] ORDER BY id"), dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            for (const QStringList& entry : SupplementalEntries(*rs))
                payments.AddDistinct(entry.value(0));
    } catch (const std::exception& e) {
        // The listing carries on after this, but m_unread is now set and GetStatementTypes
        // discards the result.
        LogFailure(QStringLiteral("PopulateStatementTypes"), e);
    }
    // Kept as a member because BuildStatement uses these names to tell a supplemental payment from
    // a user tax.
    m_supplementalNames = payments.Items();
    if (!m_supplementalNames.isEmpty())
        types << kChooserSeparator << "Supplemental Payments" << kChooserSeparator << m_supplementalNames << "";
    select = true;
    return types;
}

// The flag decides the result, not the exception: builders catch their own read errors and return
// normally, leaving only m_unread behind.
bool clsFinStmnts::DoStatement(QString& strType, QString& strAttendant, QString& strStart, QString& strEnd) {
    m_unread = false;
    try {
        BuildStatement(strType, strAttendant, strStart, strEnd);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("DoStatement"), e);
    }
    if (!m_unread)
        return true;
    // Never a statement of the figures that could be read, nor the one shown before.
    if (m_sink)
        m_sink->Reset();
    return false;
}

// Looks for the type among the fixed statements first, then among the supplemental payment names;
// whatever remains and is no heading is taken for a user tax.
void clsFinStmnts::BuildStatement(QString& strType, QString& strAttendant, QString& strStart, QString& strEnd) {
    // The journal does not change while one statement is built: its Social
    // Security rows are read once per payee and year.
    m_ssRows.emplace();
    // Empties the cache when the function returns or throws, so the next statement reads the
    // journal afresh.
    struct Forget {
        std::optional<QHash<QString, QList<SSRow>>>& rows;
        ~Forget() { rows.reset(); }
    } forget{m_ssRows};
    if (IsBlank(strAttendant))
        strAttendant = kAllAssistants;
    // A check whose date or void mark is a word may belong in any range: no total leaves it
    // out. A scan that cannot read the journal is the statement's failed read (DoStatement
    // logs it): no statement is built without it.
    // One read of the journal for both.
    const QString damaged =
        dao::FirstDamaged(*m_db, QStringLiteral("Payment Journal"), {QStringLiteral("Date"), QStringLiteral("Void")});
    if (!damaged.isEmpty())
        throw vb::VBError(vb::errTypeMismatch, QStringLiteral("A check's %1 is stored as a word").arg(damaged));
    // A date that cannot be read gives the statement of an empty range; the log says so once.
    auto noteUnreadableDates = [&] {
        // A blank start is not reported, because it selects every date and the end date then does
        // not matter. With a start given, either date being unreadable is enough.
        if (!IsBlank(strStart) && (!DayOf(strStart) || !DayOf(strEnd)))
            modFileIO::LogError(QStringLiteral("clsFinStmnts DoStatement: \"%1\" to \"%2\" is no date range; the "
                                               "%3 statement shows no payment.")
                                    .arg(strStart.trimmed(), strEnd.trimmed(), strType.trimmed()));
    };

    using Builder = void (clsFinStmnts::*)(QString&, QString&, QString&);
    // These names win over the user's own: a supplemental payment called "FIT" would still give
    // the FIT statement. The builders share one signature so that they can stand in one table; a
    // new fixed statement needs a row here and an entry in ListStatementTypes.
    const QList<std::pair<QString, Builder>> fixed = {
        {SummaryType, &clsFinStmnts::BuildSummaryStatement},
        {DetailedType, &clsFinStmnts::BuildDetailedStatement},
        {"Form 1040 Schedule H", &clsFinStmnts::BuildScheduleHWorksheet},
        {"Form 940EZ", &clsFinStmnts::BuildForm940EZWorksheet},
        {"Form 940", &clsFinStmnts::BuildForm940Worksheet},
        {"Form 941", &clsFinStmnts::BuildForm941Worksheet},
        {"Medicare", &clsFinStmnts::BuildMedicareStatement},
        {"Soc. Sec.", &clsFinStmnts::BuildSocialSecurityStatement},
        {"FIT", &clsFinStmnts::BuildFITStatement},
        {"FUTA", &clsFinStmnts::BuildFUTAStatement},
        {"EIC", &clsFinStmnts::BuildEICStatement},
        {"SIT", &clsFinStmnts::BuildSITStatement},
        {"SDI", &clsFinStmnts::BuildSDIStatement},
        {"SUI", &clsFinStmnts::BuildSUIStatement},
    };
    for (const auto& [type, builder] : fixed)
        if (strType.compare(type, Qt::CaseInsensitive) == 0) {
            // Called only once the type is known to be a statement, so choosing a heading logs
            // nothing about dates.
            noteUnreadableDates();
            (this->*builder)(strAttendant, strStart, strEnd);
            return;
        }

    if (!IsStatementType(strType))
        return;
    noteUnreadableDates();
    if (m_supplementalNames.contains(strType, Qt::CaseInsensitive))
        BuildSupplementalPaymentStatement(strType, strAttendant, strStart, strEnd);
    else
        BuildUserTaxStatement(strType, strAttendant, strStart, strEnd);
}

// The headings depend on the country, as they do in ListStatementTypes, and the two must be kept
// in step: a heading missing here would be built as a user tax. The text is trimmed first, so "
// Tax Forms " is still a heading in the United States.
bool clsFinStmnts::IsStatementType(const QString& type) const {
    const QStringList headings =
        IsUnitedStates()
            ? QStringList{"Federal Taxes", "Tax Forms", OtherTaxesHeading, "Supplemental Payments", kChooserSeparator}
            : QStringList{OtherTaxesHeading, "Supplemental Payments", kChooserSeparator, "User Taxes"};
    return !IsBlank(type) && !headings.contains(type.trimmed(), Qt::CaseInsensitive);
}

// Builders reach this point even after a failed read, with totals of only part of the rows; the
// test of m_unread keeps those figures from the sink.
void clsFinStmnts::WriteRows(const Rows& rows, bool selectFirst) {
    if (!m_sink || m_unread)
        return;
    m_sink->Reset();
    for (const QStringList& row : rows)
        m_sink->AddRow(row);
    if (selectFirst)
        m_sink->SelectRow(1);
}

// --- Summary and Detailed ------------------------------------------------------------------

namespace {

// What the Summary and Detailed statements total over the journal rows.
struct JournalTotals {
    Currency gross, regular, overtime, eic, net, supplemental, withholdings, liabilities;
    QList<QStringList> payments; // supplemental entries in row order
    QList<QStringList> taxes;    // withholding and liability entries in row order

    // The entry lists are stored as well as the column sums, because the Detailed statement totals
    // them again by name.
    void Add(const dao::Recordset& row) {
        gross += MoneyOrZero(row, "gross_pay");
        regular += MoneyOrZero(row, "gross_regular");
        overtime += MoneyOrZero(row, "gross_overtime");
        eic += MoneyOrZero(row, "eic_pay");
        net += MoneyOrZero(row, "net_pay");
        payments << SupplementalEntries(row);
        taxes << TaxEntries(row);
    }
    // Call once, after the last row has been added: it adds to the totals, so a second call would
    // double them.
    void SumEntries() {
        for (const QStringList& entry : payments)
            supplemental += ListAmount(entry.value(1)).value_or(Currency());
        for (const QStringList& entry : taxes) {
            // Field 1 of a tax entry is the amount withheld and field 2 the liability. An entry of
            // "SDI", 12.00 and 8.00 adds 12.00 to withholdings and 8.00 to liabilities.
            withholdings += ListAmount(entry.value(1)).value_or(Currency());
            liabilities += ListAmount(entry.value(2)).value_or(Currency());
        }
    }
};

// Sums field `amountField` of the entries whose name equals `name`.
Currency SumForName(const QList<QStringList>& entries, const QString& name, int amountField) {
    // Ignores case just as DistinctNames does, so "Bonus" with 50.00 and "bonus" with 25.00 share
    // one row of 75.00.
    Currency sum;
    for (const QStringList& entry : entries)
        if (entry.value(0).compare(name, Qt::CaseInsensitive) == 0)
            sum += ListAmount(entry.value(amountField)).value_or(Currency());
    return sum;
}

QStringList DistinctNames(const QList<QStringList>& entries) {
    SortedNames names;
    for (const QStringList& entry : entries)
        names.AddDistinct(entry.value(0));
    QStringList out;
    // Entries without a name get no row of their own, though SumEntries still counts them in the
    // totals above.
    for (const QString& name : names.Items())
        if (!IsBlank(name))
            out.append(name);
    return out;
}

} // namespace

void clsFinStmnts::BuildSummaryStatement(QString& payee, QString& start, QString& end) {
    BuildSummaryOrDetailed(false, payee, start, end);
}

void clsFinStmnts::BuildDetailedStatement(QString& payee, QString& start, QString& end) {
    BuildSummaryOrDetailed(true, payee, start, end);
}

// The Detailed statement is the Summary with a row per payment name and per tax name.
void clsFinStmnts::BuildSummaryOrDetailed(bool detailed, QString& payee, QString& start, QString& end) {
    JournalTotals t;
    try {
        ForEachJournalRow(payee, start, end, [&t](dao::Recordset& row) { t.Add(row); });
    } catch (const std::exception& e) {
        // Execution goes on with incomplete totals, but m_unread is set and WriteRows will drop
        // the rows.
        LogFailure(detailed ? QStringLiteral("BuildDetailedStatement") : QStringLiteral("BuildSummaryStatement"), e);
    }
    // Has to follow the journal loop, since supplemental, withholdings and liabilities stay zero
    // until the collected entries are summed.
    t.SumEntries();
    Rows rows;
    if (detailed)
        rows << Row("DETAILED STATEMENT") << Row(ShortDateOrText(start) + " to " + ShortDateOrText(end));
    else
        rows << Row("SUMMARY STATEMENT") << Row(start + " to " + end);
    rows << Row("") << Row("Gross Wages", Money(t.gross)) << Row("     Regular", Money(t.regular))
         << Row("     Overtime", Money(t.overtime)) << Row("     Supplemental", Money(t.supplemental));
    if (detailed)
        for (const QString& name : DistinctNames(t.payments))
            rows << Row("          " + name, Money(SumForName(t.payments, name, 1)));
    if (IsUnitedStates())
        rows << Row("     EIC", Money(t.eic));
    if (!detailed) {
        rows << Row("Net Wages", Money(t.net)) << Row("Total withholdings", Money(t.withholdings))
             << Row("Total liabilities", Money(t.liabilities));
    } else {
        rows << Row("") << Row("Net Wages", Money(t.net)) << Row("")
             << Row("Total withholdings", Money(t.withholdings));
        // The same names serve both sections, so a tax with only an employer liability also has a
        // row under withholdings, with a sum of zero.
        const QStringList taxNames = DistinctNames(t.taxes);
        for (const QString& name : taxNames)
            rows << Row("     " + name, Money(SumForName(t.taxes, name, 1)));
        rows << Row("") << Row("Total liabilities", Money(t.liabilities));
        for (const QString& name : taxNames)
            rows << Row("     " + name, Money(SumForName(t.taxes, name, 2)));
    }
    WriteRows(rows, rows.size() > 1);
}

// --- Supplemental payments -------------------------------------------------------------------

void clsFinStmnts::BuildSupplementalPaymentStatement(QString& name, QString& payee, QString& start, QString& end) {
    if (IsBlank(name))
        return;
    Currency total;
    int count = 0;
    SortedNames taxes;
    try {
        ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) {
            for (const QStringList& entry : SupplementalEntries(row)) {
                // Names match without regard to case, as they do when the chooser's list is made
                // distinct, so one entry there covers every spelling.
                if (entry.value(0).compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                // An entry with a blank amount is not counted as a payment, but its taxes are
                // still collected below.
                if (!IsBlank(entry.value(1))) {
                    total += ParseAmount(entry.value(1)).value_or(Currency());
                    ++count;
                }
                // Field 2 of the entry is itself a list, in groups of three fields. Only the name
                // in each group is used, and a tax found on several checks is listed once.
                for (const QStringList& group : ReadListEntries(entry.value(2), '|', 3))
                    taxes.AddDistinct(group.value(0));
            }
        });
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildSupplementalPaymentStatement"), e);
    }
    Rows rows{Row(name.toUpper() + " STATEMENT"),
              Row(ShortDateOrText(start) + " to " + ShortDateOrText(end)),
              Spacer(),
              Row("PAYMENTS"),
              Spacer(),
              Row("Total amount paid", Money(total)),
              Row("No. of payments", QString::number(count)),
              Spacer(),
              Row("TAXES/WITHHOLDINGS"),
              Spacer()};
    for (const QString& tax : taxes.Items())
        rows << Row("     " + tax);
    // Keeps the section from ending in a bare heading when no payment carried a tax.
    if (taxes.Count() == 0)
        rows << Row("     None.");
    WriteRows(rows, true);
}
