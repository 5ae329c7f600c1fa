/*
 * Decides whether a step of a test run left the program's data as it should. Some functions take
 * snapshots of the data file, which a caller collects before and after a step and hands to the
 * comparing functions, together with a StepEffects record of what the step was allowed or expected
 * to do. Others query modMain::gdbMain at the moment of the call, so that database has to be open
 * and the step finished. The statement checks rebuild wage and tax lines from the payment journal
 * in whole cents and set them against the lines shown. Checks answer with a list of fault texts,
 * and an empty list means that nothing was found.
 */
#include "invariants.h"

#include "core/datafile.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "model/payroll/financial.h"
#include "model/payroll/finstmntsinternal.h"
#include "model/schedule/schedulestring.h"
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace journeys {

namespace {

QString DayText(const QDate& d) { return d.toString(QStringLiteral("M/d/yy")); }

// Null and empty count as no and are caught before CBool, so a check whose Void column was left
// unset is still a valid check to ValidChecks.
bool Yes(const vb::Variant& v) { return !v.isNull() && !v.isEmpty() && vb::CBool(v); }

// "$1,234.56" and "($5.00)" as cents; none when it is no amount.
std::optional<int64_t> Cents(QString text) {
    text = text.trimmed();
    // The sign has to be read before the next line strips brackets and minus signs. "($5.00)" is
    // marked negative here, becomes "5.00", then 500, and is returned as -500.
    const bool negative = text.startsWith('(') || text.startsWith('-');
    text.remove(QRegularExpression(QStringLiteral("[$,()\\-\\s]")));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Rounding is needed because a decimal amount is seldom exact as a double: 0.29 * 100 comes
    // out just under 29, and cutting it off would lose a cent.
    const int64_t cents = std::llround(value * 100.0);
    return negative ? -cents : cents;
}

// Null and empty amounts count as zero, so an unfilled column adds nothing to a sum. Text shown on
// a statement goes through Cents instead, which keeps "no amount" apart from zero.
int64_t CentsOf(const vb::Variant& v) {
    return v.isNull() || v.isEmpty() ? 0 : std::llround(v.toCurrency().toDouble() * 100.0);
}

QString Money(int64_t cents) { return QString::number(double(cents) / 100.0, 'f', 2); }

// The amount of the first row with that description (trimmed), none without it.
std::optional<int64_t> RowAmount(const QList<QStringList>& rows, const QString& description) {
    // The search ends at the first matching row even when its second cell holds no amount; a later
    // row with the same description is not consulted.
    for (const QStringList& row : rows)
        if (row.value(0).trimmed() == description)
            return Cents(row.value(1));
    return std::nullopt;
}

} // namespace

// Flattens the whole data file to one text per record, "table: cell|cell|...", so that two
// snapshots can be compared as plain lists. RestoredRoutineRows builds its texts in this same
// shape, so a change of the format here must be made there too.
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
                // Null gets a text of its own, so a column that went from null to empty text shows
                // up as a changed row.
                cells << (v.isNull() ? QStringLiteral("<null>") : vb::TextOf(v));
            }
            rows << table + ": " + cells.join('|');
        }
    }
    // The order in which tables and records are read carries no meaning; sorting keeps it from
    // making two equal snapshots differ.
    rows.sort();
    return rows;
}

QMap<QDate, QString> PlannedDays() {
    QMap<QDate, QString> days;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT [Date], [Routines] FROM [Routine Schedule]"), dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const vb::Variant d = rs->Get(QStringLiteral("Date"));
        // A row without a date belongs to no day and is left out. Should two rows carry the same
        // date, the one read later replaces the earlier one in the map.
        if (d.isNull() || d.isEmpty())
            continue;
        days.insert(d.toDate().toQDate(), vb::TextOf(rs->Get(QStringLiteral("Routines"))));
    }
    return days;
}

// Brings a stored schedule to a comparable form: one "TIME|routine|assistant" text per group,
// trimmed, with the time in upper case and the names in lower case, then sorted. Order, letter
// case and outer spaces therefore make no difference, while a group listed twice still differs
// from one listed once. Descriptions are not part of the text. Group texts in StepEffects are
// compared with these as they stand, so they must be written in the same form.
QStringList Groups(const QString& schedule) {
    QStringList out;
    for (const auto& g : modProbDomainScheduleRoutines::ReadScheduleGroups(schedule))
        out << g.Time.trimmed().toUpper() + '|' + g.Routine.trimmed().toLower() + '|' + g.Assistant.trimmed().toLower();
    out.sort();
    return out;
}

// Works in two passes. The first looks for days that changed without permission: days outside
// plannedDays, and days inside it that are also in keptDays. A change to a planned day that is not
// kept passes there, and the second pass holds the outcome against the exact, contained and
// excluded groups the step recorded.
QStringList ScheduleFaults(const QMap<QDate, QString>& before, const QMap<QDate, QString>& after,
                           const StepEffects& effects) {
    QStringList faults;
    // Days of both snapshots are joined, so a day that was added and a day that was removed are
    // both looked at; the side that lacks the day reads as an empty schedule text.
    QSet<QDate> days;
    for (auto it = before.begin(); it != before.end(); ++it)
        days.insert(it.key());
    for (auto it = after.begin(); it != after.end(); ++it)
        days.insert(it.key());
    // A QSet has no fixed order, so the days are sorted to make the faults come out by date and
    // alike on each run.
    QList<QDate> sorted(days.begin(), days.end());
    std::sort(sorted.begin(), sorted.end());
    for (const QDate& d : sorted) {
        // A day without groups is the same whether its row is kept empty or deleted.
        const QStringList was = Groups(before.value(d)), is = Groups(after.value(d));
        if (was == is)
            continue;
        if (!effects.plannedDays.contains(d))
            faults << "the schedule of " + DayText(d) + " changed though no planning covered it: [" +
                          was.join(", ") + "] became [" + is.join(", ") + "]";
        else if (effects.keptDays.contains(d))
            faults << "OK without a change changed the schedule of " + DayText(d) + ": [" + was.join(", ") +
                          "] became [" + is.join(", ") + "]";
    }
    // Runs separately from the loop above because that one skips unchanged days: a step that
    // should have written a schedule but left the old one in place is caught only here.
    for (auto it = effects.exactGroups.begin(); it != effects.exactGroups.end(); ++it) {
        QStringList want = it.value();
        want.sort();
        if (Groups(after.value(it.key())) != want)
            faults << "the schedule of " + DayText(it.key()) + " is [" + Groups(after.value(it.key())).join(", ") +
                          "], not the [" + want.join(", ") + "] chosen";
    }
    for (auto it = effects.containGroups.begin(); it != effects.containGroups.end(); ++it) {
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

// Keys are the trimmed, lower-case names and values are the sorted output of Groups. The names in
// preferredChanges and exactPreferred are looked up unaltered, so they have to be in lower case
// and trimmed as well.
QMap<QString, QStringList> PreferredSchedules() {
    QMap<QString, QStringList> schedules;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT [Name], [Routines] FROM [Default Routines]"), dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext())
        schedules.insert(vb::TextOf(rs->Get(QStringLiteral("Name"))).trimmed().toLower(),
                         Groups(vb::TextOf(rs->Get(QStringLiteral("Routines")))));
    return schedules;
}

QStringList PreferredFaults(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after,
                            const StepEffects& effects) {
    QStringList faults;
    // A name found in both snapshots would be listed twice and its fault reported twice without
    // the removal of duplicates. A name missing on one side reads as an empty list, so a new entry
    // that has no groups is no change.
    QStringList names = before.keys() + after.keys();
    names.removeDuplicates();
    for (const QString& name : names) {
        const QStringList was = before.value(name), is = after.value(name);
        if (was != is && !effects.preferredChanges.contains(name))
            faults << "the preferred schedule of " + name + " changed though no command wrote it: [" + was.join(", ") +
                          "] became [" + is.join(", ") + "]";
    }
    for (auto it = effects.exactPreferred.begin(); it != effects.exactPreferred.end(); ++it) {
        QStringList want = it.value();
        want.sort();
        if (after.value(it.key()) != want)
            faults << "the preferred schedule of " + it.key() + " is [" + after.value(it.key()).join(", ") +
                          "], not the [" + want.join(", ") + "] it should be";
    }
    return faults;
}

// Works out which rows of the Routines table would have to be added for the day's planned routines
// that the table lacks. It reads the table as it is now, so it must be called before those rows
// are written; afterwards their names are found and the result is empty. Today and earlier days
// give no rows.
QStringList RestoredRoutineRows(const QDate& day, const QDate& today) {
    if (day <= today)
        return {};
    dao::Database& db = *modMain::gdbMain;
    const QString schedule = PlannedDays().value(day);
    const QString viewer = modMain::gstrCurrentUser;
    // Decides whose groups count: with seesAll those of every assistant, otherwise just the groups
    // whose assistant is the current user, compared without regard to case.
    const bool seesAll = viewer.compare(QStringLiteral("Master"), Qt::CaseInsensitive) == 0 || modMain::gudtOptions.option_1;
    QSet<QString> library;
    for (const dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT [name] FROM [Routines]"), dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        library.insert(vb::TextOf(rs->Get(QStringLiteral("name"))).toLower());
    QStringList rows;
    for (const auto& g : modProbDomainScheduleRoutines::ReadScheduleGroups(schedule)) {
        if (!seesAll && g.Assistant.trimmed().compare(viewer, Qt::CaseInsensitive) != 0)
            continue;
        if (library.contains(g.Routine.toLower()))
            continue;
        library.insert(g.Routine.toLower()); // the first group's description is the one written
        // The text has to equal what RowsOfDataFile would produce for the new record, since
        // UnchangedFaults looks rows up by their full text. The two closing bars stand for two
        // further cells that are empty.
        rows << "Routines: " + g.Routine + '|' + g.Description + "||";
    }
    return rows;
}

// Applies just to steps flagged nothingChanges. An altered record shows up twice, once as its old
// text being gone and once as its new text having appeared. Rows in restoredRoutines are excused
// when they appear, but a row that disappears has no such excuse.
QStringList UnchangedFaults(const QStringList& before, const QStringList& after, const StepEffects& effects) {
    if (!effects.nothingChanges || before == after)
        return {};
    QStringList faults;
    const QSet<QString> was(before.begin(), before.end()), is(after.begin(), after.end());
    for (const QString& row : before)
        if (!is.contains(row))
            faults << "a step that changes nothing removed or changed the row " + row;
    for (const QString& row : after)
        if (!was.contains(row) && !effects.restoredRoutines.contains(row))
            faults << "a step that changes nothing added or changed the row " + row;
    return faults;
}

// The first check needs no visit and so comes before the early return: a prompt that claims there
// were no routines contradicts a ticked one. The rest count the time sheet entries against
// journalRowsBefore, which must have been taken before the log-off.
QStringList LogOffFaults(const StepEffects& effects) {
    QStringList faults;
    if (!effects.ticked.isEmpty())
        for (const QString& prompt : effects.prompts)
            if (prompt.contains(QStringLiteral("despite no routines")))
                faults << "the log-off said no routines were scheduled while " + effects.ticked.join(", ") +
                              " was ticked";
    if (!effects.visit)
        return faults;
    dao::Database& db = *modMain::gdbMain;
    const int rows = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM [Work Journal]")).toLong();
    // One log-off may add one entry at most. With 7 rows before and 9 now, the fault reports 2
    // entries written.
    if (rows > effects.journalRowsBefore + 1)
        faults << QString("one log-off wrote %1 time sheet entries").arg(rows - effects.journalRowsBefore);
    if (rows > effects.journalRowsBefore && !effects.loggedOff)
        faults << "the log-off was cancelled after it wrote a time sheet entry";
    if (effects.editorOk && rows == effects.journalRowsBefore)
        faults << "the Time Sheet Editor's OK wrote no time sheet entry";
    // Without a new row the newest entry would belong to an earlier visit, and the ticked routines
    // would be compared with the wrong record.
    if (rows <= effects.journalRowsBefore)
        return faults;
    // The highest ID is taken as the entry just written. The return above has already ruled out an
    // unchanged count, which is why the first record is read without asking for the end of the
    // set.
    const dao::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT [name], [Routines] FROM [Work Journal] ORDER BY [ID] DESC"), dao::dbOpenForwardOnly);
    const QString entry = vb::TextOf(rs->Get(QStringLiteral("Routines")));
    QStringList written;
    for (const auto& g : modProbDomainScheduleRoutines::ReadScheduleGroups(entry))
        written << g.Time.trimmed().toUpper() + '|' + g.Routine.trimmed().toLower();
    for (const QString& t : effects.ticked) {
        // A ticked routine is "time|routine". The second part runs from the first bar to the end,
        // so a bar inside a routine's name stays in it: "8:00 am|Walk" becomes "8:00 AM|walk", the
        // form used in written.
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
    // Amounts are held as whole cents, so sums can be compared for equality with no tolerance for
    // rounding errors.
    int64_t gross = 0, net = 0, regular = 0, overtime = 0, eic = 0;
    QList<QStringList> taxes; // name, withheld, liability
    // The mere presence of an entry with the tax's name makes the check subject to it, even when
    // the amount withheld is zero. This matters for taxes where the liability is what counts.
    bool SubjectTo(const QString& tax) const {
        for (const QStringList& t : taxes)
            if (t.value(0).compare(tax, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Adds up the entries with that name, should there be several; an entry whose amount cannot be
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

// Returns checks of all dates, not just those of the statement's period, because WagesUpToBase
// needs what was paid before the period begins. Callers must therefore test the day themselves.
// The order by date and then id is also something WagesUpToBase relies on.
QList<Check> ValidChecks(const QString& payee) {
    QList<Check> checks;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT * FROM [Payment Journal] ORDER BY [Date], [id]"), dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (Yes(rs->Get(QStringLiteral("Void"))))
            continue;
        Check c;
        c.payee = vb::TextOf(rs->Get(QStringLiteral("Payee")));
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

// Wages in cents times a rate in ten-thousandths, rounded once to the cent, a half cent
// away from zero, as the paper form computes it.
int64_t Times(int64_t cents, int64_t rate) {
    // Stays in integers so that a half cent is decided exactly. 1250 cents at a rate of 620 give
    // 775000, which is 77.5 cents; adding 5000 and dividing by 10000 yields 78. Integer division
    // cuts toward zero, so a negative product is turned positive first and -1250 cents yield -78.
    const int64_t tenThousandths = cents * rate;
    return tenThousandths < 0 ? -((-tenThousandths + 5000) / 10000) : (tenThousandths + 5000) / 10000;
}

// A line of a statement and the amount the valid checks make it.
struct Line {
    QString row; // the line's description, or the start of it
    int64_t sum;
};

// The amount of the first row with that description, or else of the first that
// starts with it; none without either.
std::optional<int64_t> LineAmount(const QList<QStringList>& rows, const QString& description) {
    // The exact match goes first so that a longer description with the same beginning cannot take
    // its place. A description ending in a space, such as "Taxable wages  x ", cannot equal a
    // trimmed text and so is found by its beginning, whatever follows the "x".
    if (const std::optional<int64_t> exact = RowAmount(rows, description))
        return exact;
    for (const QStringList& row : rows)
        if (row.value(0).trimmed().startsWith(description))
            return Cents(row.value(1));
    return std::nullopt;
}

// Each line as the statement shows it against the sum the valid checks make.
QStringList LineFaults(const StepEffects& effects, const std::vector<Line>& lines) {
    // A line that is missing, or has no readable amount, is a fault even when the expected sum is
    // zero, and the shown amount must agree to the cent.
    QStringList faults;
    for (const Line& l : lines) {
        const std::optional<int64_t> shown = LineAmount(effects.statementRows, l.row);
        if (!shown)
            faults << QString("%1 shows no \"%2\" line").arg(effects.statementType, l.row);
        else if (*shown != l.sum)
            faults << QString("%1 of %2 for %3 to %4 shows %5 on \"%6\"; the valid checks make it %7")
                          .arg(effects.statementType, effects.payee, effects.start, effects.end, Money(*shown), l.row,
                               Money(l.sum));
    }
    return faults;
}

// The payments of the checks of the period subject to a tax, each payee's counted
// against the base after what that payee was paid earlier in the same calendar
// year, in the order of the journal.
int64_t WagesUpToBase(const QList<Check>& checks, const QString& tax, int64_t base, const QDate& first,
                      const QDate& last) {
    QMap<QString, int64_t> earlier; // per payee and year
    int64_t wages = 0;
    for (const Check& c : checks) {
        if (!c.SubjectTo(tax) || c.day > last)
            continue;
        // The key holds the year, so the count starts again from zero each calendar year; a key
        // seen for the first time is created with 0. It is a reference, so the addition at the end
        // of the loop updates the map for this payee's next check.
        int64_t& before = earlier[c.payee.toLower() + '|' + QString::number(c.day.year())];
        // EIC payments are taken out of the gross first, here and in the other wage sums, so they
        // count neither as wages nor toward the base.
        const int64_t payments = c.gross - c.eic;
        // Adds the part of this payment that still fits under the base. With a base of 700000,
        // 600000 paid before and a payment of 300000, it is 700000 - 600000 = 100000. Checks
        // before the period add no wages but still use up the base, so the running total has to
        // grow for them too, and only after this line has used its old value.
        if (c.day >= first)
            wages += std::min(base, before + payments) - std::min(base, before);
        before += payments;
    }
    return wages;
}

// The payments of the period subject to a tax.
int64_t Payments(const QList<Check>& checks, const QString& tax, const QDate& first, const QDate& last) {
    // Unlike WagesUpToBase this applies no limit, so earlier checks do not matter. Both the first
    // and the last day belong to the period.
    int64_t sum = 0;
    for (const Check& c : checks)
        if (c.day >= first && c.day <= last && c.SubjectTo(tax))
            sum += c.gross - c.eic;
    return sum;
}

struct Federal {
    int64_t ssRate, medicareRate, futaRate, futaCredit, futaRateWithCredit; // ten-thousandths
    int64_t ssBase, futaBase;
};

Federal FederalRates() {
    using namespace modFinStmnts::detail;
    const TaxRateDictionary rates = FederalFigures();
    const auto cents = [&](const char* name) { return std::llround(Figure(rates, name).toDouble() * 100.0); };
    // Rates are taken as raw integers in ten-thousandths, so 0.062 is 620, the scale that Times
    // divides out again. The bases are converted to cents instead, to match the amounts of the
    // checks.
    const auto rate = [&](const char* name) { return Figure(rates, name).raw(); };
    // The values are assigned by position: five rates, then the two bases. The members are plain
    // integers of one type, so reordering them in Federal without reordering this list would swap
    // figures without a compile error.
    return {rate("c_SSRate"),   rate("c_MedicareRate"),      rate("c_FUTARate"),  rate("c_FUTAStateCredit"),
            rate("c_FUTARateWithCredit"), cents("c_SSBase"), cents("c_FUTABase")};
}

// Form 1040 Schedule H: its wage and withheld lines are the sums over the valid
// checks of the period, each tax its wage line times the rate, each total the
// sum of its lines; Social Security and FUTA wages stop at their bases per
// assistant and calendar year.
QStringList ScheduleHFaults(const StepEffects& effects, const QDate& first, const QDate& last) {
    const Federal r = FederalRates();
    const QList<Check> checks = ValidChecks(effects.payee);
    // Social Security and FUTA wages are cut off at their bases and need the earlier checks of the
    // year; Medicare has no base here, so the plain sum of the period serves.
    const int64_t ss = WagesUpToBase(checks, "Soc. Sec.", r.ssBase, first, last);
    const int64_t medicare = Payments(checks, "Medicare", first, last);
    const int64_t futa = WagesUpToBase(checks, "FUTA", r.futaBase, first, last);
    int64_t fit = 0, eic = 0;
    for (const Check& c : checks)
        if (c.day >= first && c.day <= last) {
            fit += c.Withheld("FIT");
            eic += c.eic;
        }
    // Each tax is rounded to the cent on its own before it enters a total. Totals therefore equal
    // the sum of the lines as shown; rounding once at the end could differ by a cent.
    const int64_t sst = Times(ss, r.ssRate), mt = Times(medicare, r.medicareRate), ft = Times(futa, r.futaRateWithCredit);
    const int64_t net = sst + mt + fit - eic;
    return LineFaults(effects, {{"Soc. Sec. wages.", ss},
                                {"Soc. Sec. taxes.", sst},
                                {"Medicare wages.", medicare},
                                {"Medicare taxes.", mt},
                                {"FIT withheld.", fit},
                                {"Total Soc. Sec., Medicare, FIT taxes.", sst + mt + fit},
                                {"EIC payments.", eic},
                                {"Net taxes.", net},
                                {"Wages subject to FUTA.", futa},
                                {"FUTA tax.", ft},
                                {"FUTA tax plus net taxes.", net + ft}});
}

// Form 941: compensation, withheld tax and the Medicare wages are the sums over the
// valid checks of the period, the Social Security wages those up to the year's base;
// each tax is its wages times the rate; the totals are the sums of their lines.
QStringList Form941Faults(const StepEffects& effects, const QDate& first, const QDate& last) {
    const Federal r = FederalRates();
    const QList<Check> checks = ValidChecks(effects.payee);
    int64_t compensation = 0, fit = 0, eic = 0;
    for (const Check& c : checks) {
        if (c.day < first || c.day > last)
            continue;
        // The three conditions are joined by "or" so that a check subject to several of these
        // taxes enters compensation once. Withheld FIT and EIC are added for each check in the
        // period, whether or not it counts as compensation.
        if (c.SubjectTo("FIT") || c.SubjectTo("Soc. Sec.") || c.SubjectTo("Medicare"))
            compensation += c.gross - c.eic;
        fit += c.Withheld("FIT");
        eic += c.eic;
    }
    const int64_t ss = WagesUpToBase(checks, "Soc. Sec.", r.ssBase, first, last);
    const int64_t medicare = Payments(checks, "Medicare", first, last);
    const int64_t ssw = Times(ss, r.ssRate), med = Times(medicare, r.medicareRate), taxes = ssw + med;
    return LineFaults(effects, {{"Total compensation.", compensation},
                                {"Total income tax withheld.", fit},
                                {"Taxable Soc. Sec. wages.", ss},
                                {"Taxable wages  x ", ssw},
                                {"Taxable Medicare wages and tips.", medicare},
                                {"Taxable wages and tips x ", med},
                                {"Total Soc. Sec. and Medicare taxes.", taxes},
                                {"Total taxes.", fit + taxes},
                                {"EIC Payments to employees.", eic},
                                {"Total taxes less EIC payments.", fit + taxes - eic}});
}

// Forms 940 and 940EZ: the payments of the period subject to FUTA; the excess is what
// each assistant was paid over the base within each calendar year of the period;
// each tax line is the taxable wages times its rate; each quarter of the start's year
// is its wages up to the base times the rate, and the year's total their sum.
QStringList Form940Faults(const StepEffects& effects, const QDate& first, const QDate& last) {
    const Federal r = FederalRates();
    const QList<Check> checks = ValidChecks(effects.payee);
    const int64_t payments = Payments(checks, "FUTA", first, last);
    // The excess is found per payee and year from the payments inside the period: with a base of
    // 700000, someone paid 900000 adds 200000 and someone paid 500000 adds nothing. Starting a new
    // map each year gives a payee a fresh base in a period that crosses into another year.
    int64_t excess = 0;
    for (int year = first.year(); year <= last.year(); ++year) {
        QMap<QString, int64_t> paid;
        for (const Check& c : checks)
            if (c.day.year() == year && c.day >= first && c.day <= last && c.SubjectTo("FUTA"))
                paid[c.payee.toLower()] += c.gross - c.eic;
        for (const int64_t p : paid)
            excess += std::max<int64_t>(0, p - r.futaBase);
    }
    const int64_t taxable = payments - excess;
    // The two forms word their lines differently and also differ in rates: the EZ form applies the
    // rate with the credit already taken off, while the other shows the tax at the full rate and
    // the maximum credit on separate lines.
    const bool ez = effects.statementType.endsWith(QLatin1String("EZ"));
    std::vector<Line> lines =
        ez ? std::vector<Line>{{"Total payments for services.", payments},
                               {"Exempt payments.", 0},
                               {"Pay greater than 7K per employee.", excess},
                               {"Total of exempt and excess payments.", excess},
                               {"Total payments less exempt and excess payments.", taxable},
                               {"Taxable wages x ", Times(taxable, r.futaRateWithCredit)}}
           : std::vector<Line>{{"Total payments.", payments},
                               {"Total exempt payments.", 0},
                               {"Payments greater than 7K per employee.", excess},
                               {"Total of exempt and excess payments.", excess},
                               {"Total payments less exempt and excess.", taxable},
                               {"FUTA tax (taxable wages x ", Times(taxable, r.futaRate)},
                               {"Maximum credit (taxable wages x ", Times(taxable, r.futaCredit)}};
    static const char* const quarterRows[] = {"First Quarter.", "Second Quarter.", "Third Quarter.", "Fourth Quarter."};
    int64_t year = 0;
    for (int q = 0; q < 4; ++q) {
        // Quarters start in months 1, 4, 7 and 10, and end a day before the next one starts: the
        // second runs from April 1 to June 30. They cover the whole year in which the period
        // begins, even where the period itself is shorter, which works because ValidChecks does
        // not limit the dates.
        const QDate from(first.year(), q * 3 + 1, 1);
        const int64_t liability =
            Times(WagesUpToBase(checks, "FUTA", r.futaBase, from, from.addMonths(3).addDays(-1)), r.futaRateWithCredit);
        lines.push_back({quarterRows[q], liability});
        // The yearly total adds the rounded quarters, so it can differ by a cent or so from the
        // tax on the whole year's wages.
        year += liability;
    }
    lines.push_back({"Total for year.", year});
    return LineFaults(effects, lines);
}

} // namespace

// Chooses the calculation by the statement's type. The test for "Form 940" goes by the beginning
// of the name and so takes in the EZ form too. A type that matches none of the forms is checked as
// a plain wage summary.
QStringList StatementFaults(const StepEffects& effects) {
    if (!effects.statement)
        return {};
    const QDate first = vb::DateValue(effects.start).toQDate(), last = vb::DateValue(effects.end).toQDate();
    if (effects.statementType == QStringLiteral("Form 941"))
        return Form941Faults(effects, first, last);
    if (effects.statementType == QStringLiteral("Form 1040 Schedule H"))
        return ScheduleHFaults(effects, first, last);
    if (effects.statementType.startsWith(QStringLiteral("Form 940")))
        return Form940Faults(effects, first, last);
    int64_t gross = 0, net = 0, regular = 0, overtime = 0;
    for (const Check& c : ValidChecks(effects.payee))
        if (c.day >= first && c.day <= last) {
            gross += c.gross;
            net += c.net;
            regular += c.regular;
            overtime += c.overtime;
        }
    return LineFaults(effects, {{"Gross Wages", gross}, {"Net Wages", net}, {"Regular", regular}, {"Overtime", overtime}});
}

QStringList VisitKeyFaults() {
    // COALESCE gathers entries without a key in one group named "<null>", which is reported even
    // if it has a single entry. Other keys are reported from the second entry on, as a visit key
    // has to be unique. The IDs are joined so that the fault names the entries concerned.
    QStringList faults;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT COALESCE([VisitKey], '<null>') AS k, Count(*) AS n, group_concat([ID]) AS ids "
                       "FROM [Work Journal] GROUP BY k HAVING k = '<null>' OR n > 1"),
        dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext())
        faults << "the time sheet entries " + vb::TextOf(rs->Get(QStringLiteral("ids"))) + " have the visit key " +
                      vb::TextOf(rs->Get(QStringLiteral("k")));
    return faults;
}

QStringList IntegrityFaults() {
    const QString result = vb::TextOf(modMain::gdbMain->Scalar(QStringLiteral("PRAGMA integrity_check")));
    if (result.compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0)
        return {};
    return {"the data file fails its integrity check: " + result};
}

// Returns the lines added since the last call. The caller keeps the byte position in read and
// passes the same variable each time; starting it at 0 reads the whole log.
QStringList NewErrorLogLines(qint64& read) {
    QFile log(modMain::gstrDataPath + QStringLiteral("/err.log"));
    if (!log.open(QIODevice::ReadOnly)) {
        // With no log to open, the position goes back to the start, so that a log created later is
        // read from its first line.
        read = 0;
        return {};
    }
    // A file shorter than the position was cut or replaced since the last call, and seeking to the
    // old position would miss its contents.
    if (log.size() < read)
        read = 0;
    log.seek(read);
    const QByteArray added = log.readAll();
    // The position advances by bytes as read, before decoding, because a UTF-8 character can take
    // several bytes and a count of characters would fall behind.
    read += added.size();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(added).split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

QSet<QString> VisitKeysHere() {
    QSet<QString> keys;
    for (const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT [VisitKey] FROM [Work Journal]"),
                                                                      dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        keys.insert(vb::TextOf(rs->Get(QStringLiteral("VisitKey"))));
    return keys;
}

QStringList LostVisitFaults(const QSet<QString>& known) {
    // A known visit is accounted for if its key is still in the journal or is recorded in Deleted
    // Visits. Both sets are merged first, and a key found in neither was lost without having been
    // deleted here.
    QSet<QString> kept = VisitKeysHere();
    for (const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
             QStringLiteral("SELECT [VisitKey] FROM [Deleted Visits]"), dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        kept.insert(vb::TextOf(rs->Get(QStringLiteral("VisitKey"))));
    QStringList lost;
    for (const QString& key : known)
        if (!kept.contains(key))
            lost << key;
    if (lost.isEmpty())
        return {};
    // All lost keys go into a single fault, sorted because the order of a QSet may differ from run
    // to run.
    lost.sort();
    return {"the visits [" + lost.join(", ") + "] are gone from this file, and were not deleted here"};
}

namespace {

// Between an assistant's columns (some hold "|").
const QString kCells = QStringLiteral("; ");

// What an undone edit left and what is there now: a day's plans whole, an assistant's
// columns that differ.
QString Undone(const QString& edited, const QString& now) {
    // Both texts are shown whole when a row is missing on either side, or when the edited text has
    // no cell separator, as with a day's plan. Otherwise just the differing cells are listed:
    // "a=1; b=2" against "a=1; b=3" gives "b=2 became b=3".
    if (edited == kNoRow || now == kNoRow || !edited.contains(kCells))
        return edited + " became " + now;
    const QStringList was = edited.split(kCells), is = now.split(kCells);
    QStringList changes;
    // Cells are paired by position. Running to the longer list is possible because value() yields
    // an empty text past the end of the shorter one.
    for (int i = 0; i < std::max(was.size(), is.size()); ++i)
        if (was.value(i) != is.value(i))
            changes << was.value(i) + " became " + is.value(i);
    return changes.join(", ");
}

} // namespace

// Collects planned days and assistants under one map, with the kind as a prefix of the key: "day "
// and an ISO date, or "assistant " and the lower-case name. UnmarkedPullFaults tells the kinds
// apart by that prefix, so it must not change here alone.
QMap<QString, QString> EditableRows() {
    QMap<QString, QString> rows;
    const QMap<QDate, QString> days = PlannedDays();
    for (auto it = days.begin(); it != days.end(); ++it)
        rows.insert("day " + it.key().toString(Qt::ISODate), it.value());
    const dao::RecordsetPtr rs =
        modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Assistants]"), dao::dbOpenForwardOnly);
    const QStringList fields = rs->FieldNames();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList cells;
        for (const QString& f : fields) {
            // The ID is left out, so an assistant whose record carries another ID but the same
            // columns counts as unchanged.
            if (f.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
                continue;
            const vb::Variant v = rs->Get(f);
            cells << f + '=' + (v.isNull() ? QStringLiteral("<null>") : vb::TextOf(v));
        }
        rows.insert("assistant " + vb::TextOf(rs->Get(QStringLiteral("name"))).trimmed().toLower(), cells.join(kCells));
    }
    return rows;
}

// Looks only at rows edited here; what a pull does to other rows is no fault. A row that is gone
// now reads as kNoRow, so an edit recorded as kNoRow holds for as long as the row stays away, and
// its return is reported.
QStringList UndoneEditFaults(const QMap<QString, QString>& editsHere, const QMap<QString, QString>& now) {
    QStringList faults;
    for (auto it = editsHere.begin(); it != editsHere.end(); ++it) {
        const QString is = now.value(it.key(), kNoRow);
        if (is != it.value())
            faults << "the pull undid the edit made here since the last push of " + it.key() + ": " +
                          Undone(it.value(), is);
    }
    return faults;
}

QStringList UnmarkedPullFaults(const QMap<QString, QString>& before, const QMap<QString, QString>& now) {
    // Takes the rows known before the pull and adds the assistants present now. An assistant that
    // the pull brought in is thus a fault, whereas a day that exists only afterwards is not looked
    // at.
    QSet<QString> keys(before.keyBegin(), before.keyEnd());
    for (auto it = now.begin(); it != now.end(); ++it)
        if (it.key().startsWith(QStringLiteral("assistant ")))
            keys.insert(it.key());
    QStringList faults;
    for (const QString& key : keys) {
        const QString was = before.value(key, kNoRow), is = now.value(key, kNoRow);
        if (was != is)
            faults << "the pull of a remote file without the last push's mark changed " + key + ": " + Undone(was, is);
    }
    return faults;
}

} // namespace journeys
