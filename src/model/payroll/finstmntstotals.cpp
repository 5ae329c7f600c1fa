// The journal query and the per-tax totals the single-tax statements and the
// tax-form worksheets are made of.
#include "model/payroll/finstmnts.h"

#include "model/payroll/finstmntsinternal.h"
#include "platform/msgbox.h"
#include "platform/dao/storeddate.h"

using modProbDomainFinancial::ParseAmount;
using modProbDomainFinancial::ReadListEntries;
using modProbDomainFinancial::SameName;
using modValidation::IsBlank;
using vb::Currency;
using vb::Date;
using namespace modFinStmnts;
using namespace modFinStmnts::detail;

namespace {

// Turns a payee, a date range and a tax into sums over the payment journal. GetJournalQuery and
// RangeQuery build the SQL and its parameters, ForEachRow runs it, and each total passes in a
// lambda that decides what one row adds. LimitByBase puts a range total and the year's earlier
// total together to cap wages at a base, and GetExemptionAdjustedBase then lowers such per-payee
// amounts by allowances. The callers' strings travel by reference and come back trimmed.
const QString kSelectJournal = QStringLiteral("SELECT * FROM [Payment Journal] WHERE ");
const QString kInOrder = QStringLiteral(" ORDER BY id");

bool IsAll(const QString& payee) {
    return SameName(payee, kAllAssistants);
}

// The rows of one payee (or every payee) from the first day through the last, whole days.
JournalQuery RangeQuery(const QString& payee, Date first, Date last) {
    JournalQuery q;
    q.sql = kSelectJournal + (IsAll(payee) ? QString() : QStringLiteral("[Payee] = ? AND ")) +
            QStringLiteral("[Date] >= ? AND [Date] < ? AND [Void] = 0 AND ") + dao::IsStoredDate("[Date]") + kInOrder;
    // Parameters bind by position, so the payee goes in first, and only when the SQL above has its
    // placeholder.
    if (!IsAll(payee))
        q.params << payee;
    // The upper bound is the midnight after the last day and is excluded. For March 1 through
    // March 31 the test is before April 1, so a row stored at 5 pm on March 31 still counts.
    q.params << first.datePart() << last.datePart() + 1.0;
    return q;
}

Date FirstOfYear(Date d) {
    return vb::DateSerial(vb::Year(d), 1, 1);
}

} // namespace

// A blank start means no date limit at all: the end is ignored and rows are not tested for a
// stored date. Otherwise both ends must be readable days.
JournalQuery clsFinStmnts::GetJournalQuery(QString& payee, QString& start, QString& end) const {
    modValidation::TrimWhiteSpace(payee);
    modValidation::TrimWhiteSpace(start);
    modValidation::TrimWhiteSpace(end);
    if (start.isEmpty()) {
        JournalQuery q;
        q.sql = kSelectJournal + (IsAll(payee) ? QString() : QStringLiteral("[Payee] = ? AND ")) +
                QStringLiteral("[Void] = 0") + kInOrder;
        if (!IsAll(payee))
            q.params << payee;
        return q;
    }
    const std::optional<Date> first = DayOf(start);
    const std::optional<Date> last = DayOf(end);
    // A date that cannot be read gives a condition that is false for every row, so totals come out
    // as zero instead of covering the whole journal.
    if (!first || !last)
        return {kSelectJournal + QStringLiteral("0"), {}}; // no row
    return RangeQuery(payee, *first, *last);
}

// The callback gets the open recordset standing on the current row. It must read from it without
// moving it, because the loop does the stepping and the cursor runs forward only. A return inside
// the callback skips just that row.
void clsFinStmnts::ForEachRow(const JournalQuery& query, const std::function<void(dao::Recordset&)>& read) {
    if (!m_db)
        throw vb::VBError(vb::errObjectNotSet, QStringLiteral("The statements are not bound to a data file"));
    const dao::RecordsetPtr rs = m_db->OpenRecordset(query.sql, dao::dbOpenForwardOnly, query.params);
    for (; !rs->IsEOF(); rs->MoveNext())
        read(*rs);
}

void clsFinStmnts::ForEachJournalRow(QString& payee, QString& start, QString& end,
                                     const std::function<void(dao::Recordset&)>& read) {
    ForEachRow(GetJournalQuery(payee, start, end), read);
}

// --- Totals --------------------------------------------------------------------------------

Currency clsFinStmnts::GetTaxablePayments(const QString& tax, QString& payee, QString& start, QString& end) {
    // A blank tax counts every payment, EIC counts its own column, and any other tax counts the
    // whole payment of each row subject to it. A payment that yields no value adds nothing.
    Currency total;
    ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) {
        if (IsBlank(tax)) {
            total += PaymentsOf(row).value_or(Currency());
        } else if (SameName(tax, QStringLiteral("EIC"))) {
            // Only positive amounts are added: rows with 25, 0 and -10 give 25.
            const Currency eic = MoneyOrZero(row, QStringLiteral("eic_pay"));
            if (eic > Currency())
                total += eic;
        } else if (IsSubjectTo(TaxEntries(row), tax)) {
            // Once per check, however often its list names the tax.
            total += PaymentsOf(row).value_or(Currency());
        }
    });
    return total;
}

Currency clsFinStmnts::GetTaxWithholdings(const QString& tax, QString& payee, QString& start, QString& end) {
    // Unlike the taxable payments, this adds every matching entry, so a check that lists the tax
    // twice with 10 and 5 contributes 15. A blank tax adds the entries of all taxes.
    // QStringList::value gives an empty string for a part that is not there, so short entries do
    // not run out of range.
    Currency total;
    ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) {
        for (const QStringList& entry : TaxEntries(row))
            if (IsBlank(tax) || SameName(entry.value(0), tax))
                total += ListAmount(entry.value(1)).value_or(Currency());
    });
    return total;
}

Currency clsFinStmnts::GetSuppPayments(const QStringList& names, const QString& tax, QString& payee, QString& start,
                                       QString& end) {
    Currency total;
    const bool eic = SameName(tax, QStringLiteral("EIC"));
    ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) {
        // For EIC the names are not consulted; the row's full payment is the measure.
        if (eic) {
            total += PaymentsOf(row).value_or(Currency());
            return;
        }
        // With a named tax, a row must be subject to it before its supplemental entries are looked
        // at. A blank tax lets all rows through.
        if (!IsBlank(tax) && !IsSubjectTo(TaxEntries(row), tax))
            return;
        for (const QStringList& entry : SupplementalEntries(row))
            if (NameIn(entry.value(0), names))
                total += ListAmount(entry.value(1)).value_or(Currency());
    });
    return total;
}

QStringList clsFinStmnts::GetPayeeList(QString& start, QString& end) {
    // A local copy, because the row walk takes the payee by reference and trims it. The list holds
    // only payees with a row in the range, each once.
    QString all = kAllAssistants;
    SortedNames payees;
    ForEachJournalRow(all, start, end,
                      [&](dao::Recordset& row) { payees.AddDistinct(TextField(row, QStringLiteral("Payee"))); });
    return payees.Items();
}

Currency clsFinStmnts::TaxablePaymentsYTD(const QString& tax, const QString& payee, Date before) {
    // The day passed as before is itself included, since RangeQuery runs through its last day.
    // Callers therefore pass the day ahead of the period they measure.
    Currency total;
    ForEachRow(RangeQuery(payee, FirstOfYear(before), before), [&](dao::Recordset& row) {
        if (IsSubjectTo(TaxEntries(row), tax))
            total += PaymentsOf(row).value_or(Currency());
    });
    return total;
}

Currency clsFinStmnts::SuppPaymentsYTD(const QStringList& names, const QString& tax, const QString& payee,
                                       Date before) {
    Currency total;
    ForEachRow(RangeQuery(payee, FirstOfYear(before), before), [&](dao::Recordset& row) {
        if (!IsSubjectTo(TaxEntries(row), tax))
            return;
        for (const QStringList& entry : SupplementalEntries(row))
            if (NameIn(entry.value(0), names))
                total += ListAmount(entry.value(1)).value_or(Currency());
    });
    return total;
}

PayeeAmounts clsFinStmnts::LimitByBase(Currency base, QString& payee, QString& start, QString& end,
                                       const std::function<Currency(QString&, QString&, QString&)>& current,
                                       const std::function<Currency(const QString&, Date)>& prior) {
    modValidation::TrimWhiteSpace(payee);
    modValidation::TrimWhiteSpace(start);
    modValidation::TrimWhiteSpace(end);
    // For all assistants, only payees with rows in the range get an entry. A single named payee
    // gets one even when the amount is zero.
    const QStringList payees = IsAll(payee) ? GetPayeeList(start, end) : QStringList{payee};
    // A base is a calendar year's: each year of the range is limited on its own and
    // the parts are added.
    PayeeAmounts out;
    // The payee and the date parts are copies because current takes them by non-const reference.
    for (QString p : payees) {
        Currency limitedTotal;
        for (auto [from, to] : YearParts(start, end)) {
            // The year's earlier amounts count from January 1 of the part's first day; a
            // part that starts on January 1 (or on no date) has none.
            const std::optional<Date> first = DayOf(from);
            // A part starting April 1 has January 1 through March 31 before it. For January 1 the
            // day before would be December 31, and prior would then count the whole previous year
            // against this year's base.
            const bool hasPrior = first && !(vb::Month(*first) == 1 && vb::Day(*first) == 1);
            const Currency before = hasPrior ? prior(p, *first - 1.0) : Currency();
            const Currency now = current(p, from, to);
            Currency limited = now;
            // With a base of 7,000, 5,000 earlier and 3,000 now, 2,000 is left. With 8,000 earlier
            // nothing is left, and the inner test keeps the result from going negative. A sum that
            // just reaches the base is kept whole.
            if (before + now > base)
                limited = before >= base ? Currency() : base - before;
            limitedTotal += limited;
        }
        out.append({p, limitedTotal});
    }
    return out;
}

PayeeAmounts clsFinStmnts::GetTaxableWagesUpToBase(const QString& tax, Currency base, QString& payee, QString& start,
                                                   QString& end) {
    // Both lambdas must measure the same tax and the same kind of wages, or the earlier amount
    // would use up the wrong base.
    return LimitByBase(
        base, payee, start, end,
        [&](QString& p, QString& s, QString& e) { return GetTaxablePayments(tax, p, s, e); },
        [&](const QString& p, Date before) { return TaxablePaymentsYTD(tax, p, before); });
}

PayeeAmounts clsFinStmnts::GetSuppPaymentsUpToBase(const QStringList& names, const QString& tax, Currency base,
                                                   QString& payee, QString& start, QString& end) {
    return LimitByBase(
        base, payee, start, end,
        [&](QString& p, QString& s, QString& e) { return GetSuppPayments(names, tax, p, s, e); },
        [&](const QString& p, Date before) { return SuppPaymentsYTD(names, tax, p, before); });
}

PayeeAmounts clsFinStmnts::GetTaxablePaymentsByPayee(const QString& tax, QString& payee, QString& start, QString& end) {
    modValidation::TrimWhiteSpace(payee);
    const QStringList payees = IsAll(payee) ? GetPayeeList(start, end) : QStringList{payee};
    PayeeAmounts out;
    for (QString p : payees) {
        // Fresh copies for each payee, as the total trims the strings it is given. No base is
        // applied here.
        QString s = start, e = end;
        out.append({p, GetTaxablePayments(tax, p, s, e)});
    }
    return out;
}

// --- Exemption allowances ------------------------------------------------------------------

namespace {

QString ExemptionWarning(const QString& tax, bool allAssistants) {
    const QStringList lines = {
        QStringLiteral("Unable to adjust base with exemption   "),
        QStringLiteral("allowances."),
        QString(),
        allAssistants ? QStringLiteral("The program could not locate assistant   ")
                      : QStringLiteral("The program could not locate assistant"),
        QStringLiteral("data to adjust the taxable wage base"),
        QStringLiteral("for the tax: "),
        QString(),
        tax,
        QString(),
        QStringLiteral("The program will continue without"),
        QStringLiteral("the adjustment."),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
}

// A whole number of allowances from 0 to 255.
std::optional<int> Allowances(const QString& text) {
    if (IsBlank(text))
        return 0;
    // The conversion fails on text such as "2.5", and the range test turns away -1 and 256. No
    // value makes the caller drop the whole adjustment, whereas blank text above is a valid zero.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 255)
        return std::nullopt;
    return n;
}

} // namespace

// The adjustment is all or nothing. The first payee without a record, or with an unreadable
// figure, shows one warning and returns the plain sum, discarding reductions already worked out
// for earlier payees.
Currency clsFinStmnts::GetExemptionAdjustedBase(const TaxDefinition& definition, const PayeeAmounts& amounts,
                                                const QString& payee) {
    const Currency unchanged = SumOf(amounts);
    const bool all = IsAll(payee);
    const QString tax = definition[0];
    // Each status is paired with the place in the definition that holds its amount per allowance.
    const QList<std::pair<QString, int>> statuses = {{MarriedStatus, 6}, {SingleStatus, 7}, {HouseholdStatus, 8}};
    Currency result;
    try {
        for (const PayeeAmount& pa : amounts) {
            // Only the first record is read, so among assistants of the same name the lowest rowid
            // decides.
            const dao::RecordsetPtr rs = m_db->OpenRecordset(
                QStringLiteral("SELECT Withholdings FROM [Assistants] WHERE [name] = ? ORDER BY rowid"),
                dao::dbOpenForwardOnly, {pa.payee});
            if (rs->IsEOF()) {
                vb::MsgBox(ExemptionWarning(tax, all), vb::vbExclamation);
                return unchanged;
            }
            QString status, allowancesText;
            // The stored list is read in groups of three: tax name, status, allowances.
            for (const QStringList& group : ReadListEntries(TextField(*rs, QStringLiteral("Withholdings")), '|', 3))
                if (SameName(group.value(0), tax)) {
                    status = group.value(1);
                    allowancesText = group.value(2);
                    break; // later groups of the same tax do not count
                }
            // Without a status for this tax the payee's amount counts in full, with no warning.
            if (IsBlank(status)) {
                result += pa.amount;
                continue;
            }
            const std::optional<int> allowances = Allowances(allowancesText);
            if (!allowances) {
                vb::MsgBox(ExemptionWarning(tax, false), vb::vbExclamation);
                return unchanged;
            }
            // Stays zero when the status matches none of the three or its amount is blank, so the
            // wages are then not reduced.
            Currency reduction;
            for (const auto& [name, slot] : statuses) {
                if (!SameName(status, name))
                    continue;
                if (!IsBlank(definition[slot])) {
                    const std::optional<Currency> perAllowance = ParseAmount(definition[slot]);
                    if (!perAllowance) {
                        vb::MsgBox(ExemptionWarning(tax, false), vb::vbExclamation);
                        return unchanged;
                    }
                    reduction = *perAllowance * *allowances;
                }
                break;
            }
            // Allowances reduce the payee's own wages, never below nothing.
            const Currency left = pa.amount - reduction;
            // With two allowances of 300, wages of 5,000 leave 4,400. Wages of 500 leave nothing
            // rather than -100, which would cut into the other payees' wages.
            result += left > Currency() ? left : Currency();
        }
    } catch (const std::exception& e) {
        // A read that failed: the statement is not written and the window says so.
        LogFailure(QStringLiteral("GetExemptionAdjustedBase"), e);
        return unchanged;
    }
    return result;
}

// --- Social Security wages of the tax forms ---------------------------------------------------

const QList<clsFinStmnts::SSRow>& clsFinStmnts::SSRowsOfYear(const QString& payee, Date day) {
    // The separator keeps a name ending in digits from running into the year. The cache must exist
    // before this is called.
    const QString key = payee + QChar(0x1f) + QString::number(vb::Year(day));
    auto found = m_ssRows->constFind(key);
    if (found != m_ssRows->constEnd())
        return *found;
    // The whole year is loaded, not just the days up to the one asked for, so one read serves
    // every check of that payee and year. The caller has to leave out later days itself. Rows
    // already cached are not read again.
    QList<SSRow> rows;
    const JournalQuery q{QStringLiteral("SELECT id, [Date], gross_pay, eic_pay, withholding_liability_data "
                                        "FROM [Payment Journal] WHERE [Payee] = ? AND [Date] >= ? AND "
                                        "[Date] < ? AND [Void] = 0 AND ") +
                             dao::IsStoredDate("[Date]") + QStringLiteral(" ORDER BY id"),
                         {payee, FirstOfYear(day), vb::DateSerial(vb::Year(day) + 1, 1, 1)}};
    ForEachRow(q, [&](dao::Recordset& row) {
        if (IsSubjectTo(TaxEntries(row), QStringLiteral("Soc. Sec.")))
            rows.append({row.Get(QStringLiteral("Date")).toDate(), qint64(row.Get(QStringLiteral("id")).toDouble()),
                         PaymentsOf(row).value_or(Currency())});
    });
    return *m_ssRows->insert(key, rows);
}

// Returns the part of this check's amount that still fits under the Social Security base after the
// payee's earlier wages of the year. The total starts from measuredBefore, so wages the caller has
// already measured use up the base too.
Currency clsFinStmnts::GetSSTaxableAmount(const TaxRateDictionary& rates, QString& payee, QString& date,
                                          Currency amount, qint64 rowId, Currency measuredBefore) {
    try {
        modValidation::TrimWhiteSpace(payee);
        modValidation::TrimWhiteSpace(date);
        const std::optional<Date> day = DayOf(date);
        if (!day)
            return Currency();
        // Earlier wages of the year: earlier days, and the rows of the day before this one.
        Currency earlier = measuredBefore;
        auto count = [&](Date when, double id, const std::function<Currency()>& payment) {
            // On the same day the id sets the order. For row 12, rows 10 and 11 of that day count
            // as earlier, while 12 itself and 15 do not. On earlier days the id does not matter.
            if (when.datePart() == *day && id >= double(rowId))
                return;
            earlier += payment();
        };
        // Both branches must give the same sum. The cached rows cover the full year and need the
        // day test here, while the query below stops at the end of the day. Rows not subject to
        // the tax are absent from the cache and add zero in the query.
        if (m_ssRows) {
            for (const SSRow& row : SSRowsOfYear(payee, *day))
                if (row.when < *day + 1.0)
                    count(row.when, double(row.id), [&] { return row.payment; });
        } else {
            const JournalQuery q{QStringLiteral("SELECT id, [Date], gross_pay, eic_pay, withholding_liability_data "
                                                "FROM [Payment Journal] WHERE [Payee] = ? AND [Date] >= ? AND "
                                                "[Date] < ? AND [Void] = 0 AND ") +
                                     dao::IsStoredDate("[Date]") + QStringLiteral(" ORDER BY id"),
                                 {payee, FirstOfYear(*day), *day + 1.0}};
            ForEachRow(q, [&](dao::Recordset& row) {
                // The payment is passed as a function so that a row's tax list is read only when
                // the row counts.
                count(row.Get(QStringLiteral("Date")).toDate(), row.Get(QStringLiteral("id")).toDouble(), [&] {
                    return IsSubjectTo(TaxEntries(row), QStringLiteral("Soc. Sec."))
                               ? PaymentsOf(row).value_or(Currency())
                               : Currency();
                });
            });
        }
        const Currency base = Figure(rates, QStringLiteral("c_SSBase"));
        // With a base of 100,000 and 98,000 earlier, an amount of 3,000 gives 2,000. Leaving first
        // when the base is already passed keeps the subtraction below from going negative.
        if (earlier > base)
            return Currency();
        if (earlier + amount > base)
            return base - earlier;
        return amount;
    } catch (const std::exception& e) {
        // A failure is logged and gives zero instead of passing the exception on to the caller.
        LogFailure(QStringLiteral("GetSSTaxableAmount"), e);
        return Currency();
    }
}
