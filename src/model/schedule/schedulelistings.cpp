/*
 * Turns the stored text of a day's plan into visits, month grid entries, assistant names and
 * planning lists. For visits the groups are split by assistant, put in time order, cut at each
 * "Departure" and then ordered again by arrival; the text and array forms and the month grid are
 * built from that result. Sorting is done by insertion into a work list, so the order in which
 * entries are inserted affects the outcome. The functions that read the session's data catch
 * failures, log them and report them through a result or flag, so that "nothing planned" and
 * "could not be read" stay distinct.
 */
#include "model/schedule/schedulelistings.h"

#include "core/datafile.h"
#include "core/dataops.h"
#include "core/programrun.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/sessiondata.h"
#include "platform/format.h"
#include "platform/variant.h"

#include <QHash>
#include <optional>

namespace modProbDomainScheduleRoutines {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// One width serves three places: PadTime fills to it, ClockTimeOf reads the time before it and
// OrderOfTimes reads the index after it. "12:00:00 AM" has 11 characters and fits.
constexpr int kTimeWidth = 12;

// The work list: an ordered list of texts that the list helpers can sort.
class WorkList {
public:
    void Clear() { m_items.clear(); }
    // Without an index, or with one outside 0 to the item count, the item goes to the end; an
    // index equal to the count does the same.
    void AddItem(const QString& item, std::optional<int> index = std::nullopt) {
        if (index && *index >= 0 && *index <= m_items.size())
            m_items.insert(*index, item);
        else
            m_items.append(item);
    }
    int ListCount() const { return int(m_items.size()); }
    // An index out of range gives the empty text instead of failing.
    QString List(int index) const { return m_items.value(index); }
    const QStringList& Items() const { return m_items; }

private:
    QStringList m_items;
};

// Reads just the key part of an entry, so "9:00 AM" padded to 12 characters and followed by an
// index still yields 9:00 AM. No value means that this part is not a clock time.
std::optional<int> ClockTimeOf(const QString& entry) {
    return TimeTextMinutes(entry.left(kTimeWidth).trimmed());
}

// Below zero when a goes before b: an entry without a clock time goes before
// anything, and anything goes before an entry without one.
int CompareClockTimes(const QString& a, const QString& b) {
    const std::optional<int> ta = ClockTimeOf(a);
    const std::optional<int> tb = ClockTimeOf(b);
    // The result is not symmetric: with one untimed entry both (a, b) and (b, a) give -1. That
    // works for the insertion, which asks whether the new entry goes before a placed one, but
    // std::sort needs a consistent order and must not be given this function.
    if (!ta || !tb)
        return -1;
    return *ta < *tb ? -1 : (*ta == *tb ? 0 : 1);
}

// The indexes of the times in the work list's order.
QList<int> OrderOfTimes(const QStringList& times) {
    QStringList entries;
    // Each time carries its position behind the padding, which also makes the entries distinct.
    // For 10:00 AM, 9:00 AM, 9:00 AM the entries end in 0, 1, 2; entry 1 goes before 0, then entry
    // 2 before the equal 1, so the result is 2, 1, 0.
    for (int k = 0; k < times.size(); ++k)
        entries.append(PadTime(times[k]) + QString::number(k));
    QList<int> order;
    for (const QString& entry : OrderByPaddedTime(entries))
        order.append(entry.mid(kTimeWidth).toInt());
    return order;
}

// The items in the work list's order of their times.
template <class T, class TimeOf> QList<T> InTimeOrder(const QList<T>& items, TimeOf timeOf) {
    QStringList times;
    for (const T& item : items)
        times.append(timeOf(item));
    // The items themselves are not compared, just copied by index. Items with equal times come out
    // reversed, so ordering a list a second time turns them round again.
    QList<T> ordered;
    for (int k : OrderOfTimes(times))
        ordered.append(items[k]);
    return ordered;
}

QString TimeOfGroup(const ScheduleGroup& g) {
    return g.Time;
}

bool IsDeparture(const ScheduleGroup& g) {
    return SameText(g.Routine, kDeparture);
}

// The assistants whose visits are wanted, in the order visits are collected.
QStringList SelectedAssistants(const QList<ScheduleGroup>& groups, const QString& assistant) {
    // Names come back as the schedule spells them, taken from the first group that matches, not as
    // the caller typed them. A single assistant without groups gives an empty list and so no
    // visits.
    WorkList list;
    if (SelectsEveryAssistant(assistant)) {
        QStringList names;
        for (const ScheduleGroup& g : groups) {
            bool known = false;
            for (const QString& name : names)
                known = known || SameText(name, g.Assistant);
            if (!known)
                names.append(g.Assistant);
        }
        // This alphabetical order is the order in which ScheduleVisits collects visits, and it
        // therefore decides how equal arrivals end up.
        modDataOps::detail::InsertSorted(
            list, names, [](const QString& a, const QString& b) { return modDataOps::CompareTextsNoCase(a, b); });
        return list.Items();
    }
    for (const ScheduleGroup& g : groups)
        if (SameText(g.Assistant, assistant))
            return {g.Assistant};
    return {};
}

// Expects the groups of one assistant in time order. Groups at 9:00 AM (Bath), 11:00 AM
// (Departure) and 2:00 PM (Meal) give two visits, 9:00 AM to 11:00 AM and 2:00 PM to "?".
QList<Visit> VisitsOfOneAssistant(const QString& assistant, const QList<ScheduleGroup>& groups) {
    QList<Visit> visits;
    if (groups.isEmpty())
        return visits;
    // A visit that begins with a "Departure" has no known arrival. Two departures in a row thus
    // give a second visit from "?" to the later time.
    auto arrivalOf = [](const ScheduleGroup& g) { return IsDeparture(g) ? kUnknownTime : g.Time; };
    Visit open{assistant, arrivalOf(groups.first()), QString()};
    for (int i = 0; i < groups.size(); ++i) {
        if (!IsDeparture(groups[i]))
            continue;
        open.departure = groups[i].Time;
        visits.append(open);
        // The next visit opens just when another group follows, which also keeps the index in
        // range.
        if (i + 1 < groups.size())
            open = Visit{assistant, arrivalOf(groups[i + 1]), QString()};
    }
    // After a final "Departure" the open visit is already in the list; adding it here again would
    // double it. Otherwise the stay has no recorded end.
    if (!IsDeparture(groups.last())) {
        open.departure = kUnknownTime;
        visits.append(open);
    }
    return visits;
}

} // namespace

QString PadTime(const QString& time) {
    // The last argument cuts longer texts, so the result has exactly 12 characters and an index
    // appended to it starts at position 12.
    return time.leftJustified(kTimeWidth, QLatin1Char(' '), true);
}

QStringList OrderByPaddedTime(const QStringList& entries) {
    // Each entry's clock time is read once, not at every comparison: the
    // insertion compares each entry with many placed ones.
    QHash<QString, std::optional<int>> minutes;
    for (const QString& entry : entries)
        minutes.insert(entry, ClockTimeOf(entry));
    WorkList list;
    // Inside the comparison the first dereference takes the map entry and the second the minutes.
    // The answers must match those of CompareClockTimes, which also steps in for a text that is
    // not in the map. An untimed entry goes to the front when it is placed, but entries placed
    // after it stop before it, so it need not stay first.
    modDataOps::detail::InsertSorted(list, entries, [&minutes](const QString& a, const QString& b) {
        const auto ta = minutes.constFind(a), tb = minutes.constFind(b);
        if (ta == minutes.constEnd() || tb == minutes.constEnd())
            return CompareClockTimes(a, b);
        if (!*ta || !*tb)
            return -1;
        return **ta < **tb ? -1 : (**ta == **tb ? 0 : 1);
    });
    return list.Items();
}

bool SelectsEveryAssistant(const QString& assistant) {
    return modValidation::IsBlank(assistant) || SameText(assistant, kAllAssistants) ||
           SameText(assistant, QStringLiteral("All"));
}

QList<Visit> ScheduleVisits(const QString& assistant, const QString& schedule) {
    const QList<ScheduleGroup> groups = ReadScheduleGroups(schedule);
    QList<Visit> all;
    for (const QString& name : SelectedAssistants(groups, assistant)) {
        QList<ScheduleGroup> own;
        for (const ScheduleGroup& g : groups)
            if (SameText(g.Assistant, name))
                own.append(g);
        // Time order has to come before the cut into visits, and the cut has to see one assistant
        // at a time, or another person's departure would end the visit.
        all += VisitsOfOneAssistant(name, InTimeOrder(own, TimeOfGroup));
    }
    // Visits were collected by assistant name, so if Ann and Bob both arrive at 9:00 AM, Bob is
    // inserted before Ann and comes first.
    return InTimeOrder(all, [](const Visit& v) { return v.arrival; });
}

QStringList FormatScheduleByAssistantArray(const QString& assistant, const QString& schedule) {
    QStringList array;
    // Two visits give 2 * 4 + 1 = 9 entries and no visit gives 1, so callers can tell an empty day
    // by the size.
    for (const Visit& v : ScheduleVisits(assistant, schedule))
        array << v.assistant << v.arrival << v.departure << QString();
    array.append(QString());
    return array;
}

QString FormatScheduleByAssistant(const QString& assistant, const QString& schedule) {
    if (schedule.isEmpty())
        return QString();
    QString text;
    for (const Visit& v : ScheduleVisits(assistant, schedule))
        text += v.assistant + kCrLf + v.arrival + QLatin1Char('-') + v.departure + kCrLf + kCrLf;
    return text;
}

bool FillMonthSchedule(MonthScheduleSink& grid, const QString& assistant, const QString& date) {
    // Nothing to do counts as success; false is kept for a failed read.
    if (modValidation::IsBlank(assistant) || !vb::IsDate(date))
        return true;
    try {
        const vb::Date day = ScheduleDay(date);
        // The range runs from the first of the month up to, but not including, the first of the
        // next, so the month's length does not matter. In December the month argument is 13, which
        // DateSerial carries into January of the following year.
        const vb::Date first = vb::DateSerial(vb::Year(day), vb::Month(day), 1);
        const vb::Date next = vb::DateSerial(vb::Year(day), vb::Month(day) + 1, 1);
        RefuseDamagedDates(QStringLiteral("Routine Schedule")); // such a day may be of the month
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
            QStringLiteral("SELECT [Date], [Routines] FROM [Routine Schedule] WHERE [Date] >= ? AND [Date] < ?"),
            dao::dbOpenForwardOnly, {vb::Variant(first), vb::Variant(next)});
        // Created after the query has opened, so a failed query does not begin an update. It lives
        // to the end of the try block and is also destroyed when a row throws.
        const MonthScheduleUpdate update(grid);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const vb::Variant rowDate = rs->Get(QStringLiteral("Date"));
            const QStringList array =
                FormatScheduleByAssistantArray(assistant, vb::TextOf(rs->Get(QStringLiteral("Routines"))));
            // A day without visits has size 1 and is skipped; one visit gives size 5. In the loop
            // below k = 0 then reads entries 0 to 3, and k = 1 would need entry 7, so the closing
            // blank is not read.
            if (array.size() - 1 <= 3)
                continue;
            const QString cellDate = vb::Format(rowDate, QStringLiteral("m/d/yyyy"));  // read back: four digits
            for (int k = 0; 4 * k + 3 < array.size(); ++k)
                grid.AddToSchedule(cellDate, array[4 * k], array[4 * k + 1], array[4 * k + 2], array[4 * k + 3]);
        }
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
        return false;
    }
    return true;
}

QStringList FillScheduledAssistantList(const QString& date, bool* read) {
    // Set to true at once and to false just in the catch block. A text that is no date makes
    // ScheduleDay throw, so it too is reported as not read.
    if (read)
        *read = true;
    QStringList names;
    try {
        const std::optional<QString> routines = FindDayPlan(ScheduleDay(date));
        if (!routines || routines->isEmpty())
            return {};
        for (const ScheduleGroup& g : ReadScheduleGroups(*routines)) {
            bool known = false;
            for (const QString& name : names)
                known = known || SameText(name, g.Assistant);
            if (!known)
                names.append(g.Assistant);
        }
    } catch (const std::exception& caught) {
        // Not "nobody scheduled": who is, is not known.
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        return {};
    }
    WorkList list;
    modDataOps::detail::InsertSorted(
        list, names, [](const QString& a, const QString& b) { return modDataOps::CompareTextsNoCase(a, b); });
    return list.Items();
}

QList<ScheduleGroup> DayRoutinesForPlanning(const QString& date, const QString& assistant, bool includeDeparture,
                                            bool* read) {
    if (read)
        *read = true;
    QList<ScheduleGroup> shown;
    try {
        const vb::Date day = ScheduleDay(date);
        const std::optional<QString> routines = FindDayPlan(day);
        if (!routines || routines->isEmpty())
            return {};
        // If the session date cannot be parsed, no day counts as the session date and completed
        // groups are not filtered out.
        const std::optional<vb::Date> session = vb::ParseDate(modMain::gstrToday);
        const bool onSessionDate = session && session->datePart() == day;
        QList<ScheduleGroup> journal;
        // Read once before the loop and compared in memory for each group. If this throws, the
        // whole list is dropped, since completed groups could not be told from open ones.
        if (onSessionDate)
            journal = JournalGroupsOfDay(day);
        for (const ScheduleGroup& g : ReadScheduleGroups(*routines)) {
            if (onSessionDate && IsGroupInJournal(journal, g.Routine, g.Time, g.Assistant))
                continue;
            // A blank assistant keeps everyone's groups. "All Assistants" is compared like any
            // name here, so a caller that wants everyone passes blank.
            if (!modValidation::IsBlank(assistant) && !SameText(g.Assistant, assistant))
                continue;
            if (IsDeparture(g) && !includeDeparture)
                continue;
            shown.append(g);
        }
    } catch (const std::exception& caught) {
        // Not the groups offered so far: what is left to plan is not known.
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        return {};
    }
    return InTimeOrder(shown, TimeOfGroup);
}

QString DayRoutineItem(const ScheduleGroup& group) {
    return group.Time + QStringLiteral(":  ") + group.Routine;
}

} // namespace modProbDomainScheduleRoutines
