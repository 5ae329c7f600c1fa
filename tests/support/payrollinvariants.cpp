/*
 * Checks a payroll data file against itself: hours worked against hours paid, and the taxes on
 * checks against the program's worksheets and statements. ReadEntryStates and AddHandChanges keep
 * account of changes made by hand, which TimeSheetPaymentFaults needs to balance entries and
 * checks. WageBaseFaults recomputes the taxes day by day and caps them by year, while TaxFigures
 * lays the same taxes side by side from several sources. All of them read the open database
 * through modMain::gdbMain and return their findings as text or figures.
 */
#include "payrollinvariants.h"

#include "core/datafile.h"
#include "model/payroll/finstmnts.h"
#include "model/payroll/finstmntsinternal.h"
#include "model/payroll/timesheetlist.h"
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/variant.h"

#include <QMap>
#include <cmath>
#include <optional>

namespace quorvtest::payroll {

namespace {

// A row of the Payment Journal for the hours check. Payee is held in lower case so that it
// compares directly with an entry's name.
struct Check {
    int32_t id = 0;
    int number = 0;
    QString payee;
    bool valid = false;
    QString date, start, end;  // "yyyy-MM-dd"
    int64_t hundredths = 0;    // regular and overtime hours of its earnings
};

struct Entry {
    int32_t id = 0;
    QString name;
    QString day;  // of TimeInDate, "yyyy-MM-dd"
    QString paymentDay;
    bool paid = false;
    // Empty when the entry records no check, which differs from recording one that does not exist.
    std::optional<int32_t> paymentId;
    int64_t hundredths = 0;
};

int64_t Hundredths(const vb::Variant& v) {
    // Hours are kept as whole hundredths, 7.5 as 750, so that sums compare exactly; an empty field
    // counts as no hours.
    return v.isNull() || v.isEmpty() ? 0 : std::llround(v.toCurrency().toDouble() * 100.0);
}

// A stored text that reads as no date is no day, as the program lists it.
QString Day(const vb::Variant& v) {
    // In this form days compare as text in date order, which the pay period test relies on.
    return v.varType() != vb::vbDate ? QString() : v.toDate().toQDateTime().date().toString(Qt::ISODate);
}

// The hours of the Regular and Overtime lines of an earnings list (five fields a line).
int64_t EarningsHundredths(const QString& earnings) {
    const QStringList f = earnings.split(QLatin1Char('|'));
    int64_t total = 0;
    for (qsizetype i = 0; i + 1 < f.size(); i += 5)
        if (f[i] == QLatin1String("Regular") || f[i] == QLatin1String("Overtime"))
            total += std::llround(QString(f[i + 1]).remove(QLatin1Char(',')).toDouble() * 100.0);
    return total;
}

bool Yes(const vb::Variant& v) { return !v.isNull() && !v.isEmpty() && vb::CBool(v); }

QString Hours(int64_t hundredths) { return QString::number(double(hundredths) / 100.0, 'f', 2); }

} // namespace

EntryStates ReadEntryStates() {
    EntryStates states;
    for (auto rs = modMain::gdbMain->OpenRecordset("SELECT * FROM [Work Journal]", dao::dbOpenForwardOnly); !rs->IsEOF();
         rs->MoveNext()) {
        EntryState e;
        e.paid = Yes(rs->Get("PaidFor"));
        const vb::Variant id = rs->Get("PaymentId");
        // A check id left on an unpaid entry is not taken over, so such an entry counts as unpaid
        // here.
        if (e.paid && !id.isNull() && !id.isEmpty())
            e.check = vb::CLng(id);
        e.hundredths = Hundredths(rs->Get("RegHours")) + Hundredths(rs->Get("OTHours"));
        states.insert(vb::CLng(rs->Get("ID")), e);
    }
    return states;
}

// Call it after a change by hand with the states read before it. It compares them with the journal
// now and adds the difference to `hand`, so several changes in a row add up.
void AddHandChanges(const EntryStates& before, HandChanges& hand) {
    const EntryStates now = ReadEntryStates();
    // The ids of both sides, so that entries deleted and entries added are compared too.
    QSet<int32_t> ids;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        ids.insert(it.key());
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        ids.insert(it.key());
    for (int32_t id : ids) {
        const std::optional<EntryState> b = before.contains(id) ? std::optional(before[id]) : std::nullopt;
        const std::optional<EntryState> a = now.contains(id) ? std::optional(now[id]) : std::nullopt;
        const int32_t checkBefore = b ? b->check : 0, checkAfter = a ? a->check : 0;
        const int64_t hoursBefore = b ? b->hundredths : 0, hoursAfter = a ? a->hundredths : 0;
        // The old hours leave the old check and the new hours join the new one. An entry of 8
        // hours on check id 5 cut to 6 gives -800 and +600, so -200 for that check; moved to
        // another check, it takes 800 from one and adds 800 to the other.
        if (checkBefore != checkAfter || (checkBefore && hoursBefore != hoursAfter)) {
            if (checkBefore)
                hand.checkHundredths[checkBefore] -= hoursBefore;
            if (checkAfter)
                hand.checkHundredths[checkAfter] += hoursAfter;
        }
        // Decided afresh for each entry, changed or not: one that is deleted, unmarked or given a
        // check leaves the set again.
        if (a && a->paid && !a->check)
            hand.paidByHand.insert(id);
        else
            hand.paidByHand.remove(id);
    }
}

// Finds the check that paid each entry, adds up the hours by check and by assistant, then compares
// the sums with the hours the checks state. An empty list means every comparison held.
// `timeSheetChecks` holds check numbers, while `hand` and the maps here go by check id.
QStringList TimeSheetPaymentFaults(const QSet<int>& timeSheetChecks, const HandChanges& hand) {
    QStringList faults;
    dao::Database& db = *modMain::gdbMain;

    QMap<int32_t, Check> checks;
    for (auto rs = db.OpenRecordset("SELECT * FROM [Payment Journal]", dao::dbOpenForwardOnly); !rs->IsEOF();
         rs->MoveNext()) {
        Check c;
        c.id = vb::CLng(rs->Get("id"));
        c.number = vb::CLng(rs->Get("check_number"));
        c.payee = vb::TextOf(rs->Get("Payee")).toLower();
        c.valid = !Yes(rs->Get("Void"));
        c.date = Day(rs->Get("Date"));
        c.start = Day(rs->Get("start_period"));
        c.end = Day(rs->Get("end_period"));
        c.hundredths = EarningsHundredths(vb::TextOf(rs->Get("Earnings")));
        checks.insert(c.id, c);
    }

    QList<Entry> entries;
    for (auto rs = db.OpenRecordset("SELECT * FROM [Work Journal] ORDER BY [ID]", dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext()) {
        Entry e;
        e.id = vb::CLng(rs->Get("ID"));
        e.name = vb::TextOf(rs->Get("name")).toLower();
        e.day = Day(rs->Get("TimeInDate"));
        e.paymentDay = Day(rs->Get("PaymentDate"));
        e.paid = Yes(rs->Get("PaidFor"));
        const vb::Variant id = rs->Get("PaymentId");
        if (!id.isNull() && !id.isEmpty())
            e.paymentId = vb::CLng(id);
        e.hundredths = Hundredths(rs->Get("RegHours")) + Hundredths(rs->Get("OTHours"));
        entries << e;
    }

    QMap<QString, QSet<int32_t>> listed;  // the IDs each assistant's unpaid list shows
    QMap<int32_t, int64_t> paidByCheck;   // hours of the entries each check paid
    QMap<QString, int64_t> sheetHours, unpaidHours;
    for (const Entry& e : entries) {
        const QString what = QStringLiteral("entry %1 (%2, %3)").arg(e.id).arg(e.name, e.day);
        // An entry marked paid by hand has no check to answer for it, so its hours stay out of
        // both sides of the balance.
        if (e.paid && !e.paymentId && hand.paidByHand.contains(e.id))
            continue;
        sheetHours[e.name] += e.hundredths;
        if (!e.paid) {
            if (e.paymentId)
                faults << what + QStringLiteral(": unpaid but recorded as paid by check id %1").arg(*e.paymentId);
            // The program's unpaid list is read once for each assistant. Where it gives nothing
            // the set stays empty, and every unpaid entry of that assistant is reported as not
            // listed.
            if (!listed.contains(e.name)) {
                QSet<int32_t> ids;
                if (const auto sheet = modProbDomainFinancial::ReadUnpaidTimeSheet(e.name))
                    for (const auto& row : sheet->rows)
                        if (const auto id = modProbDomainFinancial::TimeSheetEntryId(row.key))
                            ids.insert(*id);
                listed.insert(e.name, ids);
            }
            if (!listed[e.name].contains(e.id))
                faults << what + QStringLiteral(": unpaid but not listed");
            unpaidHours[e.name] += e.hundredths;
            // Unpaid entries end here; what follows deals with paid ones.
            continue;
        }
        // Stays empty when no single sound check is found. The entry's hours then go to no check,
        // so the balance at the end can report the assistant as well.
        std::optional<int32_t> payer;
        if (e.paymentId) {
            // The tests run from existence to validity to payee, so an entry gets only the first
            // fault that applies.
            const auto it = checks.constFind(*e.paymentId);
            if (it == checks.constEnd())
                faults << what + QStringLiteral(": paid by check id %1, which does not exist").arg(*e.paymentId);
            else if (!it->valid)
                faults << what + QStringLiteral(": paid by void check %1").arg(it->number);
            else if (it->payee != e.name)
                faults << what + QStringLiteral(": paid by check %1 of %2").arg(it->number).arg(it->payee);
            else
                payer = *e.paymentId;
        } else {
            // Without a recorded id the check is inferred: valid, of the same payee, dated on the
            // payment day and with a period that holds the entry's day, both ends included. Two
            // matches are as bad as none, since either could have paid it.
            QList<int32_t> candidates;
            for (const Check& c : checks)
                if (c.valid && c.payee == e.name && c.date == e.paymentDay && e.day >= c.start && e.day <= c.end)
                    candidates << c.id;
            if (candidates.size() != 1)
                faults << what + QStringLiteral(": paid, no check recorded, %1 valid checks may have paid it")
                                     .arg(candidates.size());
            else
                payer = candidates.first();
        }
        if (payer)
            paidByCheck[*payer] += e.hundredths;
    }

    QMap<QString, int64_t> checkHours;
    for (const Check& c : checks) {
        const bool fromSheet = timeSheetChecks.contains(c.number);
        if (!fromSheet || !c.valid) {
            // A check whose hours were typed in, not taken from the time sheet, should have no
            // paid entries. A void check is passed over here because the entries naming it were
            // reported above.
            if (paidByCheck.contains(c.id) && c.valid)
                faults << QStringLiteral("check %1: paid entries, but its hours were not from the time sheet").arg(c.number);
            continue;
        }
        // A check stating 40.00 hours with -200 by hand expects 3800, so its entries must add up
        // to exactly 38.00 hours.
        const int64_t expected = c.hundredths + hand.checkHundredths.value(c.id);
        checkHours[c.payee] += expected;
        if (paidByCheck.value(c.id) != expected)
            faults << QStringLiteral("check %1: pays %2 hours%3, its entries have %4")
                          .arg(c.number)
                          .arg(Hours(c.hundredths),
                               expected == c.hundredths ? QString()
                                                        : QStringLiteral(" (%1 after changes by hand)").arg(Hours(expected)),
                               Hours(paidByCheck.value(c.id)));
    }
    // Each assistant's entries must be covered in full: 60 hours worked are, say, 40 on checks and
    // 20 unpaid. This catches hours that no check above accounts for.
    for (auto it = sheetHours.constBegin(); it != sheetHours.constEnd(); ++it) {
        const int64_t accounted = checkHours.value(it.key()) + unpaidHours.value(it.key());
        if (accounted != it.value())
            faults << QStringLiteral("%1: checks from the time sheet pay %2 hours and %3 are unpaid, of %4")
                          .arg(it.key(), Hours(checkHours.value(it.key())), Hours(unpaidHours.value(it.key())),
                               Hours(it.value()));
    }
    return faults;
}

namespace {

// A check of the journal as the money invariants read it.
struct PaidCheck {
    int32_t id = 0;
    QString payee;  // as spelt
    vb::Date day;
    bool valid = false;
    double gross = 0;                    // gross pay, dollars
    // Empty when the check records no year to date; such a check is never set aside as stale.
    std::optional<double> recordedPrior; // the year to date it was computed with (gross pay)
    double ssWithheld = 0, ssOwed = 0, futa = 0;
    // Joins payee and year, with the name in lower case so that two spellings share one running
    // total.
    QString Key() const { return payee.toLower() + '|' + QString::number(vb::Year(day)); }
};

double Dollars(const QString& amount) {
    // Text that does not read as an amount counts as zero.
    const auto value = modProbDomainFinancial::ParseAmount(amount);
    return value ? value->toDouble() : 0.0;
}

double DollarsOf(const vb::Variant& v) {
    return v.isNull() || v.isEmpty() ? 0.0 : v.toCurrency().toDouble();
}

// The taxes of the valid checks of one payee and day.
struct DayTaxes {
    QString payee;
    vb::Date day;
    int checks = 0;
    // Set when at least one check of the day was computed with a year to date that held a voided
    // check.
    bool stale = false;
    double ssWithheld = 0, ssOwed = 0, futa = 0;
};

}  // namespace

// Compares the Soc. Sec. and FUTA amounts on the valid checks with those the worksheets' taxable
// wages give, day by day, then holds each year's sum against the wage base. It reads the whole
// journal on each call, but runs the worksheets only when something it depends on has changed.
QStringList WageBaseFaults() {
    using modFinStmnts::detail::Figure;
    QStringList faults;
    const TaxRateDictionary rates = modFinStmnts::detail::FederalFigures();
    // A figure missing from the table counts as a rate of 0.
    const auto rate = [&](const char* key) { return rates.Exists(key) ? rates.Item(key).toDouble() : 0.0; };
    const double ssEmployee = rate("c_SSEmployeeRate"), ssEmployer = rate("c_SSEmployerRate");
    const double futaRate = rate("c_FUTARateWithCredit");
    const vb::Currency ssBase = Figure(rates, "c_SSBase"), futaBase = Figure(rates, "c_FUTABase");

    // What the faults are found from; the same journal and figures give the same faults,
    // found once (a journey asks after every step).
    static QString lastKey;
    static QStringList lastFaults;
    // Starts with the rates and bases, then takes in the text of each journal row, so a change in
    // either leads to a fresh comparison.
    QString key = QStringLiteral("%1|%2|%3|%4|%5\n")
                      .arg(ssEmployee)
                      .arg(ssEmployer)
                      .arg(futaRate)
                      .arg(ssBase.toDouble())
                      .arg(futaBase.toDouble());
    QList<PaidCheck> checks;
    for (auto rs = modMain::gdbMain->OpenRecordset(
             "SELECT [id], [Payee], [Date], [Void], [gross_pay], [gross_pay_ytd], [withholding_liability_data] "
             "FROM [Payment Journal] ORDER BY [Date], [id]",
             dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext()) {
        // Added before the date is tested, so undated rows are part of the key as well.
        for (const char* field :
             {"id", "Payee", "Date", "Void", "gross_pay", "gross_pay_ytd", "withholding_liability_data"})
            key += vb::TextOf(rs->Get(field)) + '|';
        key += '\n';
        const vb::Variant date = rs->Get("Date");
        if (date.varType() != vb::vbDate)
            continue;  // no date: in no year
        PaidCheck c;
        c.id = vb::CLng(rs->Get("id"));
        c.payee = vb::TextOf(rs->Get("Payee"));
        c.day = date.toDate().datePart();
        c.valid = !Yes(rs->Get("Void"));
        c.gross = DollarsOf(rs->Get("gross_pay"));
        const vb::Variant ytd = rs->Get("gross_pay_ytd");
        // The recorded figure includes the check itself: 1200 to date on a check of 200 means 1000
        // before it.
        if (!ytd.isNull() && !ytd.isEmpty())
            c.recordedPrior = ytd.toCurrency().toDouble() - c.gross;
        // Each entry has three fields: the tax's name, the amount withheld and the amount owed.
        // Several entries of the same tax add up.
        for (const QStringList& t : modProbDomainFinancial::ReadListEntries(
                 vb::TextOf(rs->Get("withholding_liability_data")), QLatin1Char('|'), 3)) {
            if (modProbDomainFinancial::SameName(t[0], "Soc. Sec.")) {
                c.ssWithheld += Dollars(t[1]);
                c.ssOwed += Dollars(t[2]);
            } else if (modProbDomainFinancial::SameName(t[0], "FUTA")) {
                // Only the owed amount is taken for FUTA; its withheld field is not looked at.
                c.futa += Dollars(t[2]);
            }
        }
        checks << c;
    }
    if (key == lastKey)
        return lastFaults;

    // Posted checks are never computed again: a check whose year to date held a check
    // voided since then keeps the taxes of that year to date. Such a check is left out
    // of the comparison, and only such a one: its recorded year to date is the valid
    // checks before it plus some of the voided ones.
    QMap<QString, double> validBefore, voidBefore;  // by payee and year, in journal order
    QMap<QString, DayTaxes> days;                   // by payee and day
    for (const PaidCheck& c : checks) {
        // A voided check adds to the voided total only and is not compared itself. The rows come
        // by date and id, so both totals hold just what stands earlier in the journal.
        if (!c.valid) {
            voidBefore[c.Key()] += c.gross;
            continue;
        }
        const double prior = validBefore.value(c.Key());
        // With 1000 of valid and 500 of voided pay before it, a recorded 1500 is stale: it is off
        // by 500 yet within the 1500 that the voided checks explain. A recorded 1600 is not, and
        // the check is compared. The half cent allows for rounding in the sums.
        const bool stale = c.recordedPrior && std::abs(*c.recordedPrior - prior) > 0.005 &&
                           *c.recordedPrior <= prior + voidBefore.value(c.Key()) + 0.005;
        // Added after the test above, so that a check does not count as pay before itself.
        validBefore[c.Key()] += c.gross;
        // Checks of one day are taken together because the worksheets are asked by date and cannot
        // tell them apart.
        DayTaxes& d = days[c.payee.toLower() + '|' + QString::number(c.day.serial())];
        // The first check's spelling of the name stands for the day.
        d.payee = d.checks ? d.payee : c.payee;
        d.day = c.day;
        ++d.checks;
        // One stale check sets the whole day aside, as its taxes cannot be told from the others'
        // in the sums.
        d.stale = d.stale || stale;
        d.ssWithheld += c.ssWithheld;
        d.ssOwed += c.ssOwed;
        d.futa += c.futa;
    }

    clsFinStmnts worksheets;
    worksheets.Init(modMain::gdbMain, nullptr);
    // Each check is rounded to four decimals, then to the cent, by itself.
    const auto near = [](double shown, double exact, int count) { return std::abs(shown - exact) <= 0.0051 * count; };
    const auto money = [](double dollars) { return QString::number(dollars, 'f', 4); };
    const auto taxable = [&](const QString& tax, vb::Currency base, const DayTaxes& d) {
        // The period starts and ends on the same day, so the wages asked for are that day's alone,
        // with the tax's own base passed along.
        QString payee = d.payee, first = modProbDomainFinancial::ShortDateText(d.day), last = first;
        return modFinStmnts::SumOf(worksheets.GetTaxableWagesUpToBase(tax, base, payee, first, last)).toDouble();
    };
    struct Year {
        QString what;
        int checks = 0;
        double ssWithheld = 0, ssOwed = 0, futa = 0;
    };
    QMap<QString, Year> years;  // by payee and year
    for (const DayTaxes& d : days) {
        const QString what = QStringLiteral("%1 on %2").arg(d.payee, modProbDomainFinancial::ShortDateText(d.day));
        if (!d.stale) {
            const double ss = taxable("Soc. Sec.", ssBase, d), futa = taxable("FUTA", futaBase, d);
            // Taxable wages of 1000 at a rate of 0.05 make 50; with two checks that day, 50.01
            // shown passes and 50.02 is reported.
            const auto check = [&](const char* tax, double shown, double wages, double r) {
                if (!near(shown, wages * r, d.checks))
                    faults << QStringLiteral("%1: the checks carry %2 of %3; the worksheets' taxable %4 at %5 make %6")
                                  .arg(what, money(shown), QString::fromUtf8(tax), money(wages))
                                  .arg(r)
                                  .arg(money(wages * r));
            };
            check("Soc. Sec. withheld", d.ssWithheld, ss, ssEmployee);
            check("Soc. Sec. owed", d.ssOwed, ss, ssEmployer);
            check("FUTA", d.futa, futa, futaRate);
        }
        // Stale days are added too: the yearly limit is tested on what all the valid checks carry.
        Year& y = years[d.payee.toLower() + '|' + QString::number(vb::Year(d.day))];
        y.what = d.payee + QStringLiteral(" in ") + QString::number(vb::Year(d.day));
        y.checks += d.checks;
        y.ssWithheld += d.ssWithheld;
        y.ssOwed += d.ssOwed;
        y.futa += d.futa;
    }
    for (const Year& y : years) {
        const auto within = [&](const char* tax, double sum, vb::Currency base, double r) {
            // Only too much is a fault here. A base of 10000 at 0.05 allows 500, and four checks
            // raise that to 500.0204 for rounding.
            if (sum > base.toDouble() * r + 0.0051 * y.checks)
                faults << QStringLiteral("%1: %2 of %3 is over the %4 the wage base of %5 allows")
                              .arg(y.what, money(sum), QString::fromUtf8(tax), money(base.toDouble() * r),
                                   money(base.toDouble()));
        };
        within("Soc. Sec. withheld", y.ssWithheld, ssBase, ssEmployee);
        within("Soc. Sec. owed", y.ssOwed, ssBase, ssEmployer);
        within("FUTA", y.futa, futaBase, futaRate);
    }
    // Kept only once the comparison is complete, so the key and the faults belong together.
    lastKey = key;
    lastFaults = faults;
    return faults;
}

namespace {

// The statement's rows of that type.
QList<QStringList> StatementOf(QString type, QString payee, QString start, QString end) {
    // The statement writes into these rows, so they must outlive the DoStatement call and are read
    // after it.
    modFinStmnts::StatementRows rows;
    clsFinStmnts statements;
    statements.Init(modMain::gdbMain, &rows);
    bool select = false;
    statements.GetStatementTypes(select);
    statements.DoStatement(type, payee, start, end);
    return rows.Rows();
}

// The amount of the first row whose description (trimmed) starts with the text, after
// the first row that starts with `after` when given.
vb::Currency RowAmount(const QList<QStringList>& rows, const QString& description, const QString& after = {}) {
    // "Soc. Sec." can stand in more than one section, so `after` names the row to pass first; that
    // row itself is not tested for the amount. Texts match by their start, so the first row that
    // fits wins. No such row, or an amount that does not read, gives zero, which looks the same as
    // a real zero.
    bool looking = after.isEmpty();
    for (const QStringList& row : rows) {
        const QString text = row.value(0).trimmed();
        if (!looking) {
            looking = text.startsWith(after);
            continue;
        }
        if (text.startsWith(description))
            return vb::Currency::parse(row.value(1).trimmed()).value_or(vb::Currency());
    }
    return vb::Currency();
}

}  // namespace

// Gives the same taxes as the checks carry them and as three statements show them, under names
// that tell the source, for the caller to compare. The amounts are formatted as currency text, so
// equal amounts give equal strings.
QMap<QString, QString> TaxFigures(const QString& payee, const QString& start, const QString& end) {
    const auto first = vb::ParseDate(start), last = vb::ParseDate(end);
    vb::Currency ss, futa;
    for (auto rs = modMain::gdbMain->OpenRecordset(
             "SELECT [Payee], [Date], [withholding_liability_data] FROM [Payment Journal] WHERE [Void] = 0",
             dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext()) {
        const vb::Variant date = rs->Get("Date");
        // Both ends of the period are included. If either end does not read as a date, no check is
        // counted and the check totals stay zero.
        if (date.varType() != vb::vbDate || !first || !last || date.toDate().datePart() < *first ||
            date.toDate().datePart() > *last)
            continue;
        // The name for all assistants lets every payee through; otherwise only the named one
        // counts.
        if (!modProbDomainFinancial::SameName(payee, modFinStmnts::kAllAssistants) &&
            !modProbDomainFinancial::SameName(payee, vb::TextOf(rs->Get("Payee"))))
            continue;
        for (const QStringList& t : modProbDomainFinancial::ReadListEntries(
                 vb::TextOf(rs->Get("withholding_liability_data")), QLatin1Char('|'), 3)) {
            const vb::Currency withheld = modProbDomainFinancial::ParseAmount(t[1]).value_or(vb::Currency());
            const vb::Currency owed = modProbDomainFinancial::ParseAmount(t[2]).value_or(vb::Currency());
            // Soc. Sec. takes both the withheld and the owed amount, FUTA the owed amount alone,
            // to set against the statement rows read below.
            if (modProbDomainFinancial::SameName(t[0], "Soc. Sec."))
                ss += withheld + owed;
            else if (modProbDomainFinancial::SameName(t[0], "FUTA"))
                futa += owed;
        }
    }
    const QList<QStringList> detailed = StatementOf("Detailed", payee, start, end);
    const QList<QStringList> scheduleH = StatementOf("Form 1040 Schedule H", payee, start, end);
    const QList<QStringList> form941 = StatementOf("Form 941", payee, start, end);
    const auto text = [](vb::Currency amount) { return vb::FormatCurrency(amount); };
    // The Detailed statement's Soc. Sec. is the sum of two rows, one after "Total withholdings"
    // and one after "Total liabilities", as the checks' total joins withheld and owed. The full
    // stops in "Soc. Sec. taxes." and "Soc. Sec. wages." matter, since rows are found by how their
    // text starts.
    return {
        {"checks Soc. Sec.", text(ss)},
        {"checks FUTA", text(futa)},
        {"Detailed Soc. Sec.", text(RowAmount(detailed, "Soc. Sec.", "Total withholdings") +
                                    RowAmount(detailed, "Soc. Sec.", "Total liabilities"))},
        {"Detailed FUTA", text(RowAmount(detailed, "FUTA", "Total liabilities"))},
        {"Schedule H Soc. Sec.", text(RowAmount(scheduleH, "Soc. Sec. taxes."))},
        {"Schedule H FUTA", text(RowAmount(scheduleH, "FUTA tax."))},
        {"941 Soc. Sec.", text(RowAmount(form941, "Taxable wages  x "))},
        {"Schedule H Soc. Sec. wages", text(RowAmount(scheduleH, "Soc. Sec. wages."))},
        {"Schedule H FUTA wages", text(RowAmount(scheduleH, "Wages subject to FUTA."))},
        {"941 Soc. Sec. wages", text(RowAmount(form941, "Taxable Soc. Sec. wages."))},
    };
}

} // namespace quorvtest::payroll
