/*
 * Finds the check that paid each Work Journal entry marked paid without one, and rewrites check
 * dates that are not in the stored form. An entry is matched to the checks of the same payee and
 * payment day whose period covers the day worked; when several do, Division compares hours with
 * the checks' Earnings. Entries that stay unmatched are listed in the kUnrecordedPayments table
 * with their payment date, so that a later run passes over them until something changes.
 * HasEntriesToRepair asks beforehand, with the same conditions, whether RepairPaymentIds has work
 * to do. Both repairs return notes on what they decided.
 */
#include "core/paymentrepair.h"
#include "core/dataschema.h"

#include "platform/format.h"
#include "platform/dao/storeddate.h"
#include "platform/variant.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace modPaymentRepair {

namespace {

// Hours in ten-thousandths, as the Work Journal stores them.
struct Hours {
    int64_t regular = 0;
    int64_t overtime = 0;
};

// One Payment Journal row, reduced to what matching needs. Days are whole date serials, empty when
// the field holds no date.
struct Check {
    int32_t id = 0;
    QString number;
    QString payee; // case folded
    std::optional<int64_t> day, start, end;
    bool valid = false;
    // Both ends of the period count, so a period of days 100 to 114 covers day 114. A check
    // lacking either end covers nothing.
    bool covers(int64_t entryDay) const { return start && end && *start <= entryDay && entryDay <= *end; }
};

struct Entry {
    int32_t id = 0;
    QString name;
    std::optional<int64_t> day, paidOn;
    Hours hours;
};

// Rounding down drops the time of day, so 45000.75 becomes day 45000 and compares equal to any
// other time on that day.
std::optional<int64_t> DayOf(const vb::Variant& v) {
    if (v.varType() != vb::vbDate)
        return std::nullopt;
    return int64_t(std::floor(v.toDate().serial()));
}

// The raw currency value is already scaled by 10000, so 7.5 hours come back as 75000 with no
// rounding. A missing value counts as no hours.
int64_t TenThousandths(const vb::Variant& v) {
    return v.isNull() || v.isEmpty() ? 0 : v.toCurrency().raw();
}

QString DayText(std::optional<int64_t> day) {
    return day ? vb::FormatDate(vb::Date(double(*day)), QStringLiteral("m/d/yyyy")) : QStringLiteral("no date");
}

// The Regular and Overtime hours of a check's Earnings list (name, hours, rate,
// current and year to date, each line).
Hours EarningsHours(const QString& earnings) {
    Hours h;
    const QStringList f = earnings.split(QLatin1Char('|'));
    // The list is one flat run of fields, five to a line, so each step lands on a name and the
    // hours stand next to it. "Regular|40|10|400|800|Overtime|2.5|15|37.5|75" gives 400000 regular
    // and 25000 overtime. The bound leaves out a last piece that has no hours field after it.
    for (qsizetype i = 0; i + 1 < f.size(); i += 5) {
        const bool regular = f[i].compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0;
        if (!regular && f[i].compare(QLatin1String("Overtime"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        // Thousands separators must go before the conversion: "1,040.00" is read as 1040. Hours
        // that cannot be read add nothing, and repeated lines of one name are summed.
        const double hours = QString(f[i + 1]).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        if (ok)
            (regular ? h.regular : h.overtime) += std::llround(hours * 10000.0);
    }
    return h;
}

// A check's hours are summed in single precision: sums within half a hundredth
// of an hour are the same hours.
constexpr int64_t kTolerance = 50;

// The ways to divide entries among the checks covering each so that every
// check's hours come out exactly, counted up to two.
class Division {
public:
    Division(std::vector<std::vector<int>> options, std::vector<Hours> hours, std::vector<Hours> targets)
        : m_options(std::move(options)), m_hours(std::move(hours)), m_targets(std::move(targets)) {
        // Only when no entry has negative hours can Count give up early on a check that is already
        // over its target.
        for (const Hours& h : m_hours)
            m_nonNegative = m_nonNegative && h.regular >= 0 && h.overtime >= 0;
    }
    // The check of each entry (an index into the targets) when exactly one
    // division fits; nothing when none, several, or too many to tell.
    std::optional<std::vector<int>> Unique() {
        // With entries of 8 and 6 hours, two checks covering both and targets of 8 and 6, only the
        // first entry on the first check and the second on the second fits, so the result is 0, 1.
        // With two entries of 8 hours and two targets of 8, swapping them fits as well, and
        // nothing is returned.
        std::vector<Hours> sums(m_targets.size());
        if (Count(0, sums) != 1 || m_tooMany)
            return std::nullopt;
        std::vector<int> chosen;
        // Exactly one division exists, so the first check from which the rest can still be
        // completed is the right one for each entry.
        for (size_t i = 0; i < m_options.size(); ++i)
            for (const int c : m_options[i]) {
                add(sums, i, c, +1);
                if (Count(i + 1, sums) > 0) {
                    // The entry's hours stay in the sums on this way out, because the following
                    // entries are tried on top of them.
                    chosen.push_back(c);
                    break;
                }
                // A check that leads nowhere must give the hours back before the next one is
                // tried.
                add(sums, i, c, -1);
            }
        if (chosen.size() != m_options.size())
            return std::nullopt;
        return chosen;
    }

private:
    void add(std::vector<Hours>& sums, size_t entry, int check, int sign) const {
        sums[check].regular += sign * m_hours[entry].regular;
        sums[check].overtime += sign * m_hours[entry].overtime;
    }
    // For a target of 80000, sums from 79950 to 80050 pass.
    static bool Near(int64_t a, int64_t b) { return std::llabs(a - b) <= kTolerance; }
    // Counts the ways to place the entries from i onwards on top of the given sums, stopping at
    // two. The sums are changed during the search but are back to their old values on return.
    int Count(size_t i, std::vector<Hours>& sums) {
        // Sums can only grow here, so a check past its target plus the tolerance can never come
        // back and the branch is dropped. With negative hours a later entry could still lower the
        // sum, so the test is skipped.
        if (m_nonNegative)
            for (size_t c = 0; c < sums.size(); ++c)
                if (sums[c].regular > m_targets[c].regular + kTolerance ||
                    sums[c].overtime > m_targets[c].overtime + kTolerance)
                    return 0;
        // All entries are placed; the division counts only when both kinds of hours fit on every
        // check.
        if (i == m_options.size()) {
            for (size_t c = 0; c < sums.size(); ++c)
                if (!Near(sums[c].regular, m_targets[c].regular) || !Near(sums[c].overtime, m_targets[c].overtime))
                    return 0;
            return 1;
        }
        // What remains depends only on the next entry and the sums so far, so different ways of
        // reaching the same state share one answer. Hours holds two 64-bit integers with no
        // padding, so equal sums give equal bytes.
        QByteArray key(reinterpret_cast<const char*>(&i), sizeof i);
        key.append(reinterpret_cast<const char*>(sums.data()), qsizetype(sums.size() * sizeof(Hours)));
        if (const auto it = m_memo.constFind(key); it != m_memo.constEnd())
            return *it;
        // Past this many remembered states the search gives up. Answering two makes every caller
        // up the chain stop as well, and the entries are then treated as undecided.
        if (m_memo.size() > kMostStates) {
            m_tooMany = true;
            return 2;
        }
        int n = 0;
        for (const int c : m_options[i]) {
            add(sums, i, c, +1);
            n = std::min(2, n + Count(i + 1, sums));
            add(sums, i, c, -1);
            // Two already means that the division is not unique, so counting further would not
            // change the result.
            if (n == 2)
                break;
        }
        m_memo.insert(key, n);
        return n;
    }

    static constexpr qsizetype kMostStates = 200000;
    std::vector<std::vector<int>> m_options;
    std::vector<Hours> m_hours;
    std::vector<Hours> m_targets;
    bool m_nonNegative = true;
    bool m_tooMany = false;
    QHash<QByteArray, int> m_memo;
};

// The entries marked paid without a check, and those of them not looked at yet.
const QString kPaidWithoutCheck =
    QStringLiteral("COALESCE([Work Journal].[PaidFor], 0) <> 0 AND [Work Journal].[PaymentId] IS NULL");
// Until the table exists, every entry paid without a check is still to be looked at. The dates are
// compared with IS because it also matches Null with Null; with an equals sign, an entry without a
// payment date would come up again on each run.
QString NotLookedAt(dao::Database& db) {
    if (!db.HasTable(kUnrecordedPayments))
        return kPaidWithoutCheck;
    return kPaidWithoutCheck + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM [%1] AS u WHERE u.[ID] = "
                                              "[Work Journal].[ID] AND u.[PaymentDate] IS [Work Journal].[PaymentDate])")
                                   .arg(kUnrecordedPayments);
}
// A listed entry no longer paid without a check on the date it was listed with.
QString ChangedSinceListed() {
    // Meant for a query on the kUnrecordedPayments table. It holds when the entry was deleted, is
    // no longer marked paid, has got a check or has another payment date.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM [Work Journal] WHERE [Work Journal].[ID] = [%1].[ID] AND ")
               .arg(kUnrecordedPayments) +
           kPaidWithoutCheck + QStringLiteral(" AND [Work Journal].[PaymentDate] IS [%1].[PaymentDate])").arg(kUnrecordedPayments);
}

} // namespace

// True also when no entry is waiting but the list holds outdated rows, since RepairPaymentIds
// removes those too.
bool HasEntriesToRepair(dao::Database& db) {
    if (vb::CLng(db.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM [Work Journal] WHERE ") + NotLookedAt(db) +
                           QStringLiteral(")"))) != 0)
        return true;
    return db.HasTable(kUnrecordedPayments) &&
           vb::CLng(db.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM [%1] WHERE ").arg(kUnrecordedPayments) +
                              ChangedSinceListed() + QStringLiteral(")"))) != 0;
}

// Reads first and decides group by group, and writes to the Work Journal only after the last
// decision. Every entry looked at yields one note.
QStringList RepairPaymentIds(dao::Database& db) {
    QStringList notes;
    std::vector<Entry> entries;
    std::vector<int32_t> left; // looked at and left paid with no check
    for (const dao::RecordsetPtr rs =
             db.OpenRecordset(QStringLiteral("SELECT [ID], [name], [TimeInDate], [PaymentDate], [RegHours], [OTHours] "
                                             "FROM [Work Journal] WHERE ") +
                                  NotLookedAt(db) + QStringLiteral(" ORDER BY [ID]"),
                              dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        entries.push_back({vb::CLng(rs->Get(QStringLiteral("ID"))), vb::TextOf(rs->Get(QStringLiteral("name"))),
                           DayOf(rs->Get(QStringLiteral("TimeInDate"))), DayOf(rs->Get(QStringLiteral("PaymentDate"))),
                           {TenThousandths(rs->Get(QStringLiteral("RegHours"))),
                            TenThousandths(rs->Get(QStringLiteral("OTHours")))}});
    // Outdated rows are deleted before the new ones go in, so an entry whose payment date has
    // changed does not stay listed under its old date as well. The date is copied inside the
    // database, so the later comparison meets exactly the stored value.
    const auto listLooked = [&db, &left] {
        // Only once something was looked at: a file that needs nothing is not written.
        if (!db.HasTable(kUnrecordedPayments))
            db.CreateTable(kUnrecordedPayments, modDataSchema::FindTable(kUnrecordedPayments)->fields);
        db.Execute(QStringLiteral("DELETE FROM [%1] WHERE ").arg(kUnrecordedPayments) + ChangedSinceListed());
        for (const int32_t entry : left)
            db.Execute(QStringLiteral("INSERT INTO [%1] ([ID], [PaymentDate]) SELECT [ID], [PaymentDate] "
                                      "FROM [Work Journal] WHERE [ID] = ?")
                           .arg(kUnrecordedPayments),
                       {entry});
    };
    // With no entry to decide, only the clearing of outdated rows remains, and a missing table is
    // not created for that.
    if (entries.empty()) {
        if (db.HasTable(kUnrecordedPayments))
            listLooked();
        return notes;
    }

    // The checks of each payee and day.
    QHash<QString, QList<Check>> checksOfDay;
    // Checks and entries are brought together by this key, so both sides must pass a case-folded
    // name and a whole day, as in "ann lee|45000".
    const auto dayKey = [](const QString& payee, int64_t day) { return payee + QLatin1Char('|') + QString::number(day); };
    for (const dao::RecordsetPtr rs = db.OpenRecordset(
             QStringLiteral("SELECT [id], [check_number], [Payee], [Date], [start_period], [end_period], [Void] "
                            "FROM [Payment Journal]"),
             dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext()) {
        Check c;
        c.id = vb::CLng(rs->Get(QStringLiteral("id")));
        c.number = vb::TextOf(rs->Get(QStringLiteral("check_number")));
        c.payee = vb::TextOf(rs->Get(QStringLiteral("Payee"))).toCaseFolded();
        c.day = DayOf(rs->Get(QStringLiteral("Date")));
        c.start = DayOf(rs->Get(QStringLiteral("start_period")));
        c.end = DayOf(rs->Get(QStringLiteral("end_period")));
        const vb::Variant isVoid = rs->Get(QStringLiteral("Void"));
        // A check with no value in Void counts as valid.
        c.valid = isVoid.isNull() || isVoid.isEmpty() || !vb::CBool(isVoid);
        // A check without a date cannot belong to any payment day, so it takes no part in the
        // matching.
        if (c.day)
            checksOfDay[dayKey(c.payee, *c.day)].append(c);
    }

    const auto what = [](const Entry& e) {
        return QStringLiteral("Paid time sheet entry %1 of %2 (%3, paid %4)")
            .arg(e.id)
            .arg(e.name, DayText(e.day), DayText(e.paidOn));
    };
    const auto numbers = [](const QList<Check>& checks) {
        QStringList n;
        for (const Check& c : checks)
            n << c.number;
        return n.join(QStringLiteral(", "));
    };
    std::vector<std::pair<int32_t, int32_t>> recorded; // entry, check id
    std::vector<int32_t> unpaid;

    // The entries of one payee and payment day, decided together.
    QMap<QString, std::vector<const Entry*>> groups;
    for (const Entry& e : entries) {
        if (!e.paidOn) {
            notes << what(e) + QStringLiteral(": left paid, no check recorded (no payment date).");
            left.push_back(e.id);
            continue;
        }
        // The groups point into entries, which must therefore not grow or be reordered from here
        // on.
        groups[dayKey(e.name.toCaseFolded(), *e.paidOn)].push_back(&e);
    }
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        const QList<Check> ofDay = checksOfDay.value(group.key());
        QList<Check> valid;
        for (const Check& c : ofDay)
            if (c.valid)
                valid << c;
        std::vector<const Entry*> ambiguous;
        std::vector<QList<int>> coveringOf; // indexes into valid
        QHash<int32_t, Hours> decided;      // hours given to each check here
        // The order of the cases matters. A valid check that covers the day wins over a void one,
        // and an entry becomes unpaid again only when void checks alone cover it. Entries covered
        // by several valid checks wait until the rest of the group is settled, because the settled
        // hours reduce what those checks can still hold.
        for (const Entry* e : group.value()) {
            QList<int> covering;
            QList<Check> voidCovering;
            for (int i = 0; i < valid.size(); ++i)
                if (e->day && valid[i].covers(*e->day))
                    covering << i;
            for (const Check& c : ofDay)
                if (!c.valid && e->day && c.covers(*e->day))
                    voidCovering << c;
            if (ofDay.isEmpty()) {
                notes << what(*e) + QStringLiteral(": left paid, no check recorded (no check of that day).");
                left.push_back(e->id);
            } else if (covering.isEmpty() && !voidCovering.isEmpty()) {
                unpaid.push_back(e->id);
                notes << what(*e) + QStringLiteral(": unpaid again, only void check %1 of that day covers it.")
                                        .arg(numbers(voidCovering));
            } else if (covering.size() == 1) {
                const Check& c = valid[covering.first()];
                recorded.emplace_back(e->id, c.id);
                // These assignments are not in the Work Journal yet, so their hours are kept here
                // to be taken off the check's target below.
                decided[c.id].regular += e->hours.regular;
                decided[c.id].overtime += e->hours.overtime;
                notes << what(*e) + QStringLiteral(": paid by check %1.").arg(c.number);
            } else if (covering.isEmpty()) {
                notes << what(*e) + QStringLiteral(": left paid, no check recorded (no valid check of that day "
                                                   "covers it).");
                left.push_back(e->id);
            } else {
                ambiguous.push_back(e);
                coveringOf.push_back(covering);
            }
        }
        if (ambiguous.empty())
            continue;

        // Several checks of the day cover these: the one division of them that gives
        // every such check the hours its Earnings hold decides.
        QList<int> involved; // indexes into valid
        // Gathers each check that covers an undecided entry once; its position in this list
        // becomes its index in the targets.
        for (const QList<int>& covering : coveringOf)
            for (const int i : covering)
                if (!involved.contains(i))
                    involved << i;
        std::vector<Hours> targets;
        for (const int i : involved) {
            const Check& c = valid[i];
            Hours target = EarningsHours(vb::TextOf(
                db.Scalar(QStringLiteral("SELECT [Earnings] FROM [Payment Journal] WHERE [id] = ?"), {c.id})));
            // Less what the check is already known to have paid.
            for (const dao::RecordsetPtr known = db.OpenRecordset(
                     QStringLiteral("SELECT [RegHours], [OTHours] FROM [Work Journal] "
                                    "WHERE [PaymentId] = ? AND COALESCE([PaidFor], 0) <> 0"),
                     dao::dbOpenForwardOnly, {c.id});
                 !known->IsEOF(); known->MoveNext()) {
                target.regular -= TenThousandths(known->Get(QStringLiteral("RegHours")));
                target.overtime -= TenThousandths(known->Get(QStringLiteral("OTHours")));
            }
            // A check with 40 hours of Earnings, 8 already recorded in the journal and 8 decided
            // in this group has 24 left, a target of 240000. Checks belong to a single payee and
            // day, so no other group can have given hours to the same one.
            target.regular -= decided.value(c.id).regular;
            target.overtime -= decided.value(c.id).overtime;
            targets.push_back(target);
        }
        std::vector<std::vector<int>> options;
        std::vector<Hours> hours;
        // Division numbers the checks by target, so the indexes into valid are translated: if
        // checks 0 and 2 are involved, check 2 becomes option 1.
        for (size_t k = 0; k < ambiguous.size(); ++k) {
            std::vector<int> o;
            for (const int i : coveringOf[k])
                o.push_back(int(involved.indexOf(i)));
            options.push_back(o);
            hours.push_back(ambiguous[k]->hours);
        }
        const std::optional<std::vector<int>> division = Division(options, hours, targets).Unique();
        for (size_t k = 0; k < ambiguous.size(); ++k) {
            QList<Check> covering;
            for (const int i : coveringOf[k])
                covering << valid[i];
            if (division) {
                // Goes back the other way, from target index to valid index to the check itself.
                const Check& c = valid[involved[(*division)[k]]];
                recorded.emplace_back(ambiguous[k]->id, c.id);
                notes << what(*ambiguous[k]) + QStringLiteral(": paid by check %1, the one division of the hours of "
                                                              "checks %2 that fits.")
                                                   .arg(c.number, numbers(covering));
            } else {
                notes << what(*ambiguous[k]) + QStringLiteral(": left paid, no check recorded (checks %1 of that day "
                                                              "cover it, and no one division of their hours fits).")
                                                   .arg(numbers(covering));
                left.push_back(ambiguous[k]->id);
            }
        }
    }

    // The updates wait until here because the hours already recorded for a check are read from the
    // same table while the groups are decided.
    for (const auto& [entry, check] : recorded)
        db.Execute(QStringLiteral("UPDATE [Work Journal] SET [PaymentId] = ? WHERE [ID] = ?"), {check, entry});
    for (const int32_t entry : unpaid)
        db.Execute(QStringLiteral("UPDATE [Work Journal] SET [PaidFor] = ? WHERE [ID] = ?"), {false, entry});
    // Runs even when no entry was left over, so the table then exists and holds no outdated rows.
    listLooked();
    return notes;
}

// Collects the rows to change first and updates them after the reading is finished. A file whose
// dates are all in the stored form is not written to.
QStringList StoreCheckDates(dao::Database& db) {
    QStringList notes;
    // Only the rows whose stored date is not in the stored form are read.
    std::vector<std::pair<int32_t, vb::Date>> days;
    for (const dao::RecordsetPtr rs = db.OpenRecordset(
             QStringLiteral("SELECT [id], [check_number], [Payee], [Date], CAST([Date] AS TEXT) AS [stored] "
                            "FROM [Payment Journal] WHERE [Date] IS NOT NULL AND NOT ") +
                 dao::IsStoredDate(QStringLiteral("[Date]")) + QStringLiteral(" ORDER BY [id]"),
             dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext()) {
        const vb::Variant date = rs->Get(QStringLiteral("Date"));
        if (date.varType() != vb::vbDate)
            continue; // no date: it lists with none and counts in no year
        // The time of day is dropped, so the rewritten date is the day alone.
        const vb::Date day = date.toDate().datePart();
        days.emplace_back(vb::CLng(rs->Get(QStringLiteral("id"))), day);
        notes << QStringLiteral("Check %1 of %2: its date \"%3\" rewritten as %4.")
                     .arg(vb::TextOf(rs->Get(QStringLiteral("check_number"))),
                          vb::TextOf(rs->Get(QStringLiteral("Payee"))), vb::TextOf(rs->Get(QStringLiteral("stored"))),
                          DayText(int64_t(day.serial())));
    }
    if (days.empty())
        return notes;
    // One transaction holds all the updates, and an error before the commit leaves none of them
    // committed.
    dao::Transaction transaction(db);
    for (const auto& [id, day] : days)
        db.Execute(QStringLiteral("UPDATE [Payment Journal] SET [Date] = ? WHERE [id] = ?"), {day, id});
    transaction.Commit();
    return notes;
}

} // namespace modPaymentRepair
