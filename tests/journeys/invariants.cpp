/*
 * Checks an open data file against what a step was allowed to do, and gives every breach as a line
 * of text; an empty list means the rule held. Snapshots of the rows and of the day plans, taken
 * before and after the step, go with its StepEffects to the functions that compare them. The
 * log-off, statement and integrity checks query modMain::gdbMain themselves, so they need the file
 * open and the step finished. Statement lines are worked out again in whole cents from the checks
 * that are not void, then compared with the text the statement shows.
 */
#include "invariants.h"

#include "core/globals.h"
#include "model/payroll/financial.h"
#include "model/payroll/finstmntsinternal.h"
#include "model/schedule/schedulestring.h"
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace journeys {

namespace {

// For the fault messages; comparisons use the QDate itself. March 5, 2004 reads "3/5/04".
QString DayText(const QDate& d) { return d.toString(QStringLiteral("M/d/yy")); }

// Null and empty are ruled out before CBool sees the value and count as no, so a check whose Void
// was never filled in is a valid one.
bool Yes(const vb::Variant& v) { return !v.isNull() && !v.isEmpty() && vb::CBool(v); }

// "$1,234.56" and "($5.00)" as cents; none when it is no amount.
std::optional<int64_t> Cents(QString text) {
    text = text.trimmed();
    // The sign has to be read before the next line strips it: "($5.00)" sets negative, becomes
    // "5.00", then 500, and returns -500.
    const bool negative = text.startsWith('(') || text.startsWith('-');
    text.remove(QRegularExpression(QStringLiteral("[$,()\\-\\s]")));
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A blank cell ends here too, so a row without an amount looks to the callers like a missing
    // row, not like zero.
    if (!ok)
        return std::nullopt;
    // Rounded, not truncated, because the product can fall just short of a whole number: 0.29 *
    // 100 is 28.999999999999996 in a double and must give 29.
    const int64_t cents = std::llround(value * 100.0);
    return negative ? -cents : cents;
}

// Null and empty are 0 cents here, so a column left blank adds nothing to a sum. Cents above
// differs: it gives none for text that is no amount.
int64_t CentsOf(const vb::Variant& v) {
    return v.isNull() || v.isEmpty() ? 0 : std::llround(v.toCurrency().toDouble() * 100.0);
}

// Plain digits for the messages, without dollar sign or grouping: 123456 becomes "1234.56" and
// -500 becomes "-5.00".
QString Money(int64_t cents) { return QString::number(double(cents) / 100.0, 'f', 2); }

// The amount of the first row with that description (trimmed), none without it.
std::optional<int64_t> RowAmount(const QList<QStringList>& rows, const QString& description) {
    // The first match decides even when its amount cannot be read; later rows of the same
    // description are not tried. Case must match.
    for (const QStringList& row : rows)
        if (row.value(0).trimmed() == description)
            return Cents(row.value(1));
    return std::nullopt;
}

} // namespace

// Takes the whole file as text, one "table: cell|cell" line per row, so that two snapshots can be
// compared without knowing any table's layout.
QStringList RowsOfDataFile() {
    QStringList rows;
    dao::Database& db = *modMain::gdbMain;
    for (const QString& table : db.TableNames()) {
        const dao::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM [" + table + "]", dao::dbOpenForwardOnly);
        const QStringList fields = rs->FieldNames();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) {
                const vb::Variant v = rs->Get(f);
                // Null gets a text of its own, so that a cell going from null to empty text shows
                // as a changed row.
                cells << (v.isNull() ? QStringLiteral("<null>") : vb::TextOf(v));
            }
            rows << table + ": " + cells.join('|');
        }
    }
    // The queries ask for no order, so the lines are sorted; otherwise the same rows read in
    // another order would count as a change.
    rows.sort();
    return rows;
}

// Keyed by day, so where two rows carry the same date the one read last stands for it.
QMap<QDate, QString> PlannedDays() {
    QMap<QDate, QString> days;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT [Date], [Routines] FROM [Routine Schedule]"), dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const vb::Variant d = rs->Get(QStringLiteral("Date"));
        // A row without a date belongs to no day and cannot be keyed.
        if (d.isNull() || d.isEmpty())
            continue;
        days.insert(d.toDate().toQDate(), vb::TextOf(rs->Get(QStringLiteral("Routines"))));
    }
    return days;
}

// Brings a schedule to one form for comparing: a Breakfast for Ann at 8:00 am becomes "8:00
// AM|breakfast|ann". Order, letter case and outer spaces then make no difference. The groups
// expected in StepEffects must be written in this form. The sort is by text, with "10:00 AM" ahead
// of "8:00 AM", which matters only in that both sides sort alike.
QStringList Groups(const QString& schedule) {
    QStringList out;
    for (const auto& g : modProbDomainScheduleRoutines::ReadScheduleGroups(schedule))
        out << g.Time.trimmed().toUpper() + '|' + g.Routine.trimmed().toLower() + '|' + g.Assistant.trimmed().toLower();
    out.sort();
    return out;
}

// Works in two parts: first each day whose groups differ must be one the step could change, then
// the groups the step promised are looked up in `after`, whether or not the day changed.
QStringList ScheduleFaults(const QMap<QDate, QString>& before, const QMap<QDate, QString>& after,
                           const StepEffects& effects) {
    QStringList faults;
    // The days of both snapshots are joined so that a row added or deleted by the step is seen;
    // the side without the day gives an empty schedule.
    QSet<QDate> days;
    for (auto it = before.begin(); it != before.end(); ++it)
        days.insert(it.key());
    for (auto it = after.begin(); it != after.end(); ++it)
        days.insert(it.key());
    QList<QDate> sorted(days.begin(), days.end());
    std::sort(sorted.begin(), sorted.end());
    for (const QDate& d : sorted) {
        // A day without groups is the same whether its row is kept empty or deleted.
        const QStringList was = Groups(before.value(d)), is = Groups(after.value(d));
        if (was == is)
            continue;
        // Being planned is tested first, so a day in keptDays must be in plannedDays as well, or
        // its change is reported as one no planning covered. A day gets at most one of the two
        // faults.
        if (!effects.plannedDays.contains(d))
            faults << "the schedule of " + DayText(d) + " changed though no planning covered it: [" +
                          was.join(", ") + "] became [" + is.join(", ") + "]";
        else if (effects.keptDays.contains(d))
            faults << "OK without a change changed the schedule of " + DayText(d) + ": [" + was.join(", ") +
                          "] became [" + is.join(", ") + "]";
    }
    for (auto it = effects.exactGroups.begin(); it != effects.exactGroups.end(); ++it) {
        // Groups returns its list sorted, so the wanted one is sorted to match. The lists are
        // compared whole: an extra group or a second copy of one is a fault.
        QStringList want = it.value();
        want.sort();
        if (Groups(after.value(it.key())) != want)
            faults << "the schedule of " + DayText(it.key()) + " is [" + Groups(after.value(it.key())).join(", ") +
                          "], not the [" + want.join(", ") + "] chosen";
    }
    for (auto it = effects.containGroups.begin(); it != effects.containGroups.end(); ++it) {
        // Only presence is asked for here; the day may hold other groups besides.
        const QStringList is = Groups(after.value(it.key()));
        for (const QString& g : it.value())
            if (!is.contains(g))
                faults << "the schedule of " + DayText(it.key()) + " lacks " + g + " that was added: [" + is.join(", ") +
                              "]";
    }
    for (auto it = effects.excludeGroups.begin(); it != effects.excludeGroups.end(); ++it) {
        const QStringList is = Groups(after.value(it.key()));
        for (const QString& g : it.value())
            if (is.contains(g))
                faults << "the schedule of " + DayText(it.key()) + " still has " + g + " that was deleted";
    }
    return faults;
}

// Does nothing unless the step claims to change nothing. restoredRoutines is not consulted, so the
// rows it permits are reported as added unless the caller has taken them out of `after`.
QStringList UnchangedFaults(const QStringList& before, const QStringList& after, const StepEffects& effects) {
    if (!effects.nothingChanges || before == after)
        return {};
    QStringList faults;
    // Rows have no identity beyond their text, so one edited row gives two faults: its old text as
    // removed and its new text as added.
    const QSet<QString> was(before.begin(), before.end()), is(after.begin(), after.end());
    for (const QString& row : before)
        if (!is.contains(row))
            faults << "a step that changes nothing removed or changed the row " + row;
    for (const QString& row : after)
        if (!was.contains(row))
            faults << "a step that changes nothing added or changed the row " + row;
    return faults;
}

QStringList LogOffFaults(const StepEffects& effects) {
    QStringList faults;
    // Stands before the test of `visit`, so it holds for any step that fills in ticks and prompts.
    if (!effects.ticked.isEmpty())
        for (const QString& prompt : effects.prompts)
            if (prompt.contains(QStringLiteral("despite no routines")))
                faults << "the log-off said no routines were scheduled while " + effects.ticked.join(", ") +
                              " was ticked";
    if (!effects.visit)
        return faults;
    dao::Database& db = *modMain::gdbMain;
    const int rows = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM [Work Journal]")).toLong();
    // One log-off may add one row at most: 12 entries before and 14 after are reported as 2
    // written.
    if (rows > effects.journalRowsBefore + 1)
        faults << QString("one log-off wrote %1 time sheet entries").arg(rows - effects.journalRowsBefore);
    if (rows > effects.journalRowsBefore && !effects.loggedOff)
        faults << "the log-off was cancelled after it wrote a time sheet entry";
    if (effects.editorOk && rows == effects.journalRowsBefore)
        faults << "the Time Sheet Editor's OK wrote no time sheet entry";
    // Without a new row the newest entry belongs to an earlier visit, and comparing the ticks with
    // it would give false faults.
    if (rows <= effects.journalRowsBefore)
        return faults;
    // The highest ID is taken as the entry just written. The count above has shown that there is a
    // row, so it is read without a test for the end.
    const dao::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT [name], [Routines] FROM [Work Journal] ORDER BY [ID] DESC"), dao::dbOpenForwardOnly);
    const QString entry = vb::TextOf(rs->Get(QStringLiteral("Routines")));
    QStringList written;
    // The assistant is left out, unlike in Groups, because a tick carries only time and routine.
    for (const auto& g : modProbDomainScheduleRoutines::ReadScheduleGroups(entry))
        written << g.Time.trimmed().toUpper() + '|' + g.Routine.trimmed().toLower();
    for (const QString& t : effects.ticked) {
        // Splits at the first bar only and folds case as above: "8:00 AM|Breakfast" becomes "8:00
        // AM|breakfast". The test runs one way: routines in the entry that were not ticked are no
        // fault.
        const QString key = t.section('|', 0, 0).trimmed().toUpper() + '|' + t.section('|', 1).trimmed().toLower();
        if (!written.contains(key))
            faults << "the ticked routine " + t + " is not in the time sheet entry the log-off wrote (" + entry + ")";
    }
    return faults;
}

namespace {

// The valid checks a statement of a payee ("All" for every one) and a period covers.
struct Check {
    QString payee;
    QDate day;
    // Whole cents, so that sums are exact and can be compared with ==.
    int64_t gross = 0, net = 0, regular = 0, overtime = 0, eic = 0;
    QList<QStringList> taxes; // name, withheld, liability
    // Being listed is what counts, not the amount: a tax with nothing withheld still makes the
    // check's wages subject to it.
    bool SubjectTo(const QString& tax) const {
        for (const QStringList& t : taxes)
            if (t.value(0).compare(tax, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Adds up every entry of that name, each rounded to the cent first; an amount that cannot be
    // parsed adds nothing.
    int64_t Withheld(const QString& tax) const {
        int64_t sum = 0;
        for (const QStringList& t : taxes)
            if (t.value(0).compare(tax, Qt::CaseInsensitive) == 0)
                if (const auto a = modProbDomainFinancial::ParseAmount(t.value(1)))
                    sum += std::llround(a->toDouble() * 100.0);
        return sum;
    }
};

// Applies no dates: callers pick the period themselves, since Schedule H also needs the checks
// before it.
QList<Check> ValidChecks(const QString& payee) {
    QList<Check> checks;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT * FROM [Payment Journal] ORDER BY [Date], [id]"), dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (Yes(rs->Get(QStringLiteral("Void"))))
            continue;
        Check c;
        c.payee = vb::TextOf(rs->Get(QStringLiteral("Payee")));
        // "All" must be written exactly so; a payee's name matches in any case.
        if (payee != QStringLiteral("All") && c.payee.compare(payee, Qt::CaseInsensitive) != 0)
            continue;
        c.day = rs->Get(QStringLiteral("Date")).toDate().toQDate();
        c.gross = CentsOf(rs->Get(QStringLiteral("gross_pay")));
        c.net = CentsOf(rs->Get(QStringLiteral("net_pay")));
        c.regular = CentsOf(rs->Get(QStringLiteral("gross_regular")));
        c.overtime = CentsOf(rs->Get(QStringLiteral("gross_overtime")));
        c.eic = CentsOf(rs->Get(QStringLiteral("eic_pay")));
        c.taxes = modProbDomainFinancial::ReadListEntries(vb::TextOf(rs->Get(QStringLiteral("withholding_liability_data"))),
                                                          QLatin1Char('|'), 3);
        checks << c;
    }
    return checks;
}

// Meant for a wage total, rounded once. At 0.062, two checks of 1005 cents taxed singly give 62 +
// 62 = 124, but their total of 2010 gives 125.
int64_t Times(int64_t cents, double rate) { return std::llround(double(cents) * rate); }

// Form 1040 Schedule H: its wage and withheld lines are the sums over the valid
// checks of the period, each tax its wage line times the rate, each total the
// sum of its lines; FUTA wages stop at the base per assistant and calendar year.
QStringList ScheduleHFaults(const StepEffects& effects, const QDate& first, const QDate& last) {
    using namespace modFinStmnts::detail;
    const TaxRateDictionary rates = FederalFigures();
    const double ssRate = Figure(rates, "c_SSRate").toDouble(), medicareRate = Figure(rates, "c_MedicareRate").toDouble(),
                 futaRate = Figure(rates, "c_FUTARateWithCredit").toDouble();
    const int64_t futaBase = std::llround(Figure(rates, "c_FUTABase").toDouble() * 100.0);
    int64_t ss = 0, medicare = 0, fit = 0, eic = 0;
    QMap<QString, int64_t> futaBefore, futaThrough; // per payee and year, from the first of the year
    for (const Check& c : ValidChecks(effects.payee)) {
        // EIC advances come out of gross before wages are counted: 50000 gross with 2000 of EIC
        // leaves 48000.
        const int64_t payments = c.gross - c.eic;
        // Both end days belong to the period. A check before it skips this block but goes on to
        // the FUTA tally below.
        if (c.day >= first && c.day <= last) {
            if (c.SubjectTo("Soc. Sec."))
                ss += payments;
            if (c.SubjectTo("Medicare"))
                medicare += payments;
            fit += c.Withheld("FIT");
            eic += c.eic;
        }
        if (!c.SubjectTo("FUTA") || c.day > last)
            continue;
        // The part of the range in the check's year counts against that year's base.
        const QDate yearStart(c.day.year(), 1, 1);
        // For July 2003 to June 2004, a check of March 2003 falls before July 1 and uses up part
        // of the 2003 base, while one of February 2004 is measured from January 1, 2004 and counts
        // in full. A check of 2002 lands in both maps alike and cancels out.
        const QDate from = std::max(first, yearStart);
        const QString key = c.payee.toLower() + '|' + QString::number(c.day.year());
        if (c.day < from)
            futaBefore[key] += payments;
        // Includes what went into futaBefore; the subtraction below depends on that.
        futaThrough[key] += payments;
    }
    int64_t futa = 0;
    // Capping both running totals leaves the part of the base used within the period. With a base
    // of $7,000, $6,500 before and $7,400 through the end give 7,000 - 6,500 = $500. A payee
    // without earlier wages has 0 before.
    for (auto it = futaThrough.begin(); it != futaThrough.end(); ++it)
        futa += std::min(futaBase, it.value()) - std::min(futaBase, futaBefore.value(it.key()));
    const int64_t sst = Times(ss, ssRate), mt = Times(medicare, medicareRate), ft = Times(futa, futaRate);
    // FUTA stays out of the net taxes and joins them only in the last line of the table.
    const int64_t net = sst + mt + fit - eic;
    // These descriptions must equal the statement's own to the letter, final period included;
    // rewording a row there makes it count as missing here.
    const struct {
        const char* row;
        int64_t sum;
    } lines[] = {{"Soc. Sec. wages.", ss},
                 {"Soc. Sec. taxes.", sst},
                 {"Medicare wages.", medicare},
                 {"Medicare taxes.", mt},
                 {"FIT withheld.", fit},
                 {"Total Soc. Sec., Medicare, FIT taxes.", sst + mt + fit},
                 {"EIC payments.", eic},
                 {"Net taxes.", net},
                 {"Wages subject to FUTA.", futa},
                 {"FUTA tax.", ft},
                 {"FUTA tax plus net taxes.", net + ft}};
    QStringList faults;
    for (const auto& l : lines) {
        // A line is required even when its sum is 0.
        const std::optional<int64_t> shown = RowAmount(effects.statementRows, QString::fromLatin1(l.row));
        if (!shown)
            faults << QString("Schedule H shows no \"%1\" line").arg(l.row);
        else if (*shown != l.sum)
            faults << QString("Schedule H of %1 for %2 to %3 shows %4 on \"%5\"; the valid checks make it %6")
                          .arg(effects.payee, effects.start, effects.end, Money(*shown), l.row, Money(l.sum));
    }
    return faults;
}

// The amount of the first row whose description starts with the text.
std::optional<int64_t> RowAmountStarting(const QList<QStringList>& rows, const QString& start) {
    // For rows whose description runs on after the fixed words. The first match wins, so the text
    // must be long enough to single out its row.
    for (const QStringList& row : rows)
        if (row.value(0).trimmed().startsWith(start))
            return Cents(row.value(1));
    return std::nullopt;
}

// Form 941: compensation, withheld tax and the Social Security and Medicare wages
// are the sums over the valid checks of the period; each tax is its wages times
// the rate; the totals are the sums of their lines.
QStringList Form941Faults(const StepEffects& effects, const QDate& first, const QDate& last) {
    using namespace modFinStmnts::detail;
    const TaxRateDictionary rates = FederalFigures();
    const double ssRate = Figure(rates, "c_SSRate").toDouble(), medicareRate = Figure(rates, "c_MedicareRate").toDouble();
    int64_t compensation = 0, ss = 0, medicare = 0, fit = 0, eic = 0;
    for (const Check& c : ValidChecks(effects.payee)) {
        // No check outside the period is needed, since nothing on this form is measured against a
        // yearly total as FUTA is.
        if (c.day < first || c.day > last)
            continue;
        const int64_t payments = c.gross - c.eic;
        // A check under several of the three taxes still adds its wages once.
        if (c.SubjectTo("FIT") || c.SubjectTo("Soc. Sec.") || c.SubjectTo("Medicare"))
            compensation += payments;
        if (c.SubjectTo("Soc. Sec."))
            ss += payments;
        if (c.SubjectTo("Medicare"))
            medicare += payments;
        fit += c.Withheld("FIT");
        eic += c.eic;
    }
    // Each tax is rounded by itself and then added, so the total agrees with the two lines shown
    // above it.
    const int64_t ssw = Times(ss, ssRate), med = Times(medicare, medicareRate), taxes = ssw + med;
    // Matched as beginnings: the period in "Total taxes." keeps it off "Total taxes less EIC
    // payments.", and the two spaces in "Taxable wages  x " are part of the match.
    const struct {
        const char* row;
        int64_t sum;
    } lines[] = {{"Total compensation.", compensation},
                 {"Total income tax withheld.", fit},
                 {"Taxable Soc. Sec. wages.", ss},
                 {"Taxable wages  x ", ssw},
                 {"Taxable Medicare wages and tips.", medicare},
                 {"Taxable wages and tips x ", med},
                 {"Total Soc. Sec. and Medicare taxes.", taxes},
                 {"Total taxes.", fit + taxes},
                 {"EIC Payments to employees.", eic},
                 {"Total taxes less EIC payments.", fit + taxes - eic}};
    QStringList faults;
    for (const auto& l : lines) {
        const std::optional<int64_t> shown = RowAmountStarting(effects.statementRows, QString::fromLatin1(l.row));
        if (!shown)
            faults << QString("Form 941 shows no \"%1\" line").arg(l.row);
        else if (*shown != l.sum)
            faults << QString("Form 941 of %1 for %2 to %3 shows %4 on \"%5\"; the valid checks make it %6")
                          .arg(effects.payee, effects.start, effects.end, Money(*shown), l.row, Money(l.sum));
    }
    return faults;
}

} // namespace

// Chooses the check by the statement's full title. A type without a branch of its own goes on to
// the wage totals and must show all four of those rows, or each one lacking is a fault.
QStringList StatementFaults(const StepEffects& effects) {
    if (!effects.statement)
        return {};
    if (effects.statementType == QStringLiteral("Form 941"))
        return Form941Faults(effects, vb::DateValue(effects.start).toQDate(), vb::DateValue(effects.end).toQDate());
    if (effects.statementType == QStringLiteral("Form 1040 Schedule H"))
        return ScheduleHFaults(effects, vb::DateValue(effects.start).toQDate(), vb::DateValue(effects.end).toQDate());
    QStringList faults;
    const QDate first = vb::DateValue(effects.start).toQDate(), last = vb::DateValue(effects.end).toQDate();
    int64_t gross = 0, net = 0, regular = 0, overtime = 0;
    // Selects as ValidChecks and the forms do: not void, payee in any case, both end days
    // included. A change to one selection belongs in the other too.
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT * FROM [Payment Journal]"), dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (Yes(rs->Get(QStringLiteral("Void"))))
            continue;
        const QDate day = rs->Get(QStringLiteral("Date")).toDate().toQDate();
        if (day < first || day > last)
            continue;
        if (effects.payee != QStringLiteral("All") &&
            vb::TextOf(rs->Get(QStringLiteral("Payee"))).compare(effects.payee, Qt::CaseInsensitive) != 0)
            continue;
        gross += CentsOf(rs->Get(QStringLiteral("gross_pay")));
        net += CentsOf(rs->Get(QStringLiteral("net_pay")));
        regular += CentsOf(rs->Get(QStringLiteral("gross_regular")));
        overtime += CentsOf(rs->Get(QStringLiteral("gross_overtime")));
    }
    const struct {
        const char* row;
        int64_t sum;
    } totals[] = {{"Gross Wages", gross}, {"Net Wages", net}, {"Regular", regular}, {"Overtime", overtime}};
    for (const auto& t : totals) {
        const std::optional<int64_t> shown = RowAmount(effects.statementRows, QString::fromLatin1(t.row));
        if (!shown)
            faults << QString("the %1 statement shows no %2 row").arg(effects.statementType, t.row);
        else if (*shown != t.sum)
            faults << QString("the %1 statement of %2 for %3 to %4 shows %5 %6; its valid checks sum to %7")
                          .arg(effects.statementType, effects.payee, effects.start, effects.end, t.row,
                               Money(*shown), Money(t.sum));
    }
    return faults;
}

// SQLite answers "ok" for a sound file and otherwise describes the problems it found; what Scalar
// returns of that goes into the fault.
QStringList IntegrityFaults() {
    const QString result = vb::TextOf(modMain::gdbMain->Scalar(QStringLiteral("PRAGMA integrity_check")));
    if (result.compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0)
        return {};
    return {"the data file fails its integrity check: " + result};
}

} // namespace journeys
