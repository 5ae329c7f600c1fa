/*
 * Splits and rebuilds the "|" lists in which schedules, categories and worksheets are kept as
 * text. Schedule edits follow one path: ReadScheduleGroups cuts the string into groups, a filter
 * picks among them, and WriteScheduleGroup puts the kept ones back together. Clock times are
 * turned into minutes since midnight for comparing and stepping, and back into text by
 * FormatMinutesAsTime. ExpandWorksheetDayWith joins both parts, building a new schedule string
 * from a worksheet's visits. The "|" has no escape, so a field must not contain one.
 */
#include "model/schedule/schedulestring.h"

#include "core/validation.h"
#include "platform/format.h"
#include "platform/vbdate.h"
#include "platform/vberror.h"
#include "platform/vbmath.h"
#include <QHash>

namespace modProbDomainScheduleRoutines {

namespace {

const QChar kBar = QLatin1Char('|');

} // namespace

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// "8:00 AM|Bath||Ann|" splits into five pieces, so lastPiece is 4: group 0 needs piece 3 and is
// taken, group 1 would need piece 7 and is not. An empty schedule splits into one empty piece and
// gives no group.
QList<ScheduleGroup> ReadScheduleGroups(const QString& schedule) {
    const QStringList pieces = schedule.split(kBar);
    const qsizetype lastPiece = pieces.size() - 1;
    QList<ScheduleGroup> groups;
    for (qsizetype k = 0; 4 * k + 3 <= lastPiece; ++k)
        groups.append({pieces[4 * k], pieces[4 * k + 1], pieces[4 * k + 2], pieces[4 * k + 3]});
    return groups;
}

QString WriteScheduleGroup(const ScheduleGroup& group) {
    return group.Time + kBar + group.Routine + kBar + group.Description + kBar + group.Assistant + kBar;
}

QString WriteScheduleGroups(const QList<ScheduleGroup>& groups) {
    QString result;
    for (const ScheduleGroup& group : groups)
        result += WriteScheduleGroup(group);
    return result;
}

bool IsSameScheduledItem(const ScheduleGroup& a, const ScheduleGroup& b) {
    return SameText(a.Time, b.Time) && SameText(a.Routine, b.Routine) && SameText(a.Assistant, b.Assistant);
}

bool IsAssistantInSchedule(const QString& schedule, const QString& assistant) {
    for (const ScheduleGroup& group : ReadScheduleGroups(schedule)) {
        if (SameText(group.Assistant, assistant))
            return true;
    }
    return false;
}

// The blank test matters: an empty name would otherwise match the groups whose Assistant field is
// empty and remove them.
QString StripAssistantGroups(const QString& schedule, const QString& assistant) {
    if (modValidation::IsBlank(assistant) || modValidation::IsBlank(schedule))
        return schedule;
    return RemoveGroupsOf(schedule, &ScheduleGroup::Assistant, assistant);
}

QString StripAssistantGroupsFromMinute(const QString& schedule, const QString& assistant, int nowMinutes) {
    return RemoveGroupsOf(schedule, &ScheduleGroup::Assistant, assistant, nowMinutes);
}

// The member pointer lets one loop serve removal by routine and by assistant. The kept groups stay
// in their order.
QString RemoveGroupsOf(const QString& schedule, QString ScheduleGroup::*field, const QString& name,
                       std::optional<int> fromMinute) {
    QString result;
    for (const ScheduleGroup& group : ReadScheduleGroups(schedule)) {
        bool keep = !SameText(group.*field, name);
        // A matching group gets a second chance when a minute is given. With 600 (10:00 AM), a
        // group at 9:59 AM stays and one at 10:00 AM goes.
        if (!keep && fromMinute) {
            const std::optional<int> minutes = TimeTextMinutes(group.Time);
            keep = !minutes || *minutes < *fromMinute;
        }
        if (keep)
            result += WriteScheduleGroup(group);
    }
    return result;
}

bool IsGroupVisibleTo(const ScheduleGroup& group, const QString& currentUser, bool seeOtherAssistants) {
    if (SameText(currentUser, QStringLiteral("Master")) || seeOtherAssistants)
        return true;
    return SameText(group.Assistant, currentUser);
}

QStringList ReadCategoryList(const QString& list) {
    QStringList pieces = list.split(kBar);
    // split gives at least one piece even for an empty text, so there is always a last one to
    // remove. For "Bathing|Meals|" it is the empty piece after the final "|".
    pieces.removeLast();
    return pieces;
}

bool IsCategoryInList(const QString& list, const QString& category) {
    for (const QString& name : ReadCategoryList(list)) {
        if (SameText(name, category))
            return true;
    }
    return false;
}

// A list that is not empty must already end in "|", because the new name is joined straight onto
// it. A name that differs only in case counts as present and leaves the list as it was.
QString AddCategoryToList(const QString& list, const QString& category) {
    if (list == QLatin1String("|") || modValidation::IsBlank(list))
        return category + QLatin1Char('|');
    if (IsCategoryInList(list, category))
        return list;
    return list + category + QLatin1Char('|');
}

QString RemoveCategoryFromList(const QString& list, const QString& category) {
    QString out;
    for (const QString& name : ReadCategoryList(list))
        if (!SameText(name, category))
            out += name + QLatin1Char('|');
    return out;
}

QString FormatCategoryList(const QString& list) {
    if (list == QStringLiteral("|"))
        return QString();
    QString text = list;
    text.replace(kBar, QStringLiteral(", "));
    // The final "|" has become a separator with nothing after it: "Bathing|Meals|" is now
    // "Bathing, Meals, " and loses its last two characters.
    if (text.endsWith(QStringLiteral(", ")))
        text.chop(2);
    return text;
}

QList<QPair<QString, QString>> ReadDefaultRoutinePairs(const QString& pairs) {
    const QStringList pieces = pairs.split(kBar);
    const qsizetype lastPiece = pieces.size() - 1;
    QList<QPair<QString, QString>> result;
    // Piece 2k+1 exists just when 2k is less than lastPiece. "a|b|" has lastPiece 2, so k = 0
    // gives the pair (a, b) and k = 1 ends the loop.
    for (qsizetype k = 0; 2 * k < lastPiece; ++k)
        result.append({pieces[2 * k], pieces[2 * k + 1]});
    return result;
}

std::optional<int> TimeTextMinutes(const QString& time) {
    // A month's schedule orders the same few clock times thousands of times, and
    // reading one is dear; the minutes of a text never change. A text that is no
    // time (a visit's unknown arrival, "?") is read every time; it is an answer,
    // not a failure, and is not logged.
    static QHash<QString, int> read;
    if (const auto it = read.constFind(time); it != read.constEnd())
        return *it;
    const std::optional<vb::Date> parsed = vb::ParseDate(time);
    if (!parsed)
        return std::nullopt;
    // Only the clock part counts: a date in the text is dropped, and so are the seconds.
    const vb::Date t = parsed->timePart();
    const int minutes = vb::Hour(t) * 60 + vb::Minute(t);
    // Caps the memory the cache can take. Dropping it whole costs only new parsing, since each
    // entry can be worked out again from its text.
    if (read.size() >= 4096)
        read.clear();
    read.insert(time, minutes);
    return minutes;
}

QString FormatMinutesAsTime(int minutes) {
    // The remainder of a negative number is negative in C++, hence the added day: -5 becomes 1435,
    // which is 11:55 PM, and 1440 becomes 0, midnight.
    const int dayMinutes = ((minutes % 1440) + 1440) % 1440;
    return vb::FormatDate(vb::TimeSerial(dayMinutes / 60, dayMinutes % 60, 0), QStringLiteral("h:Nn AMPM"));
}

QString RoundUpToQuarterHour(const QString& time) {
    if (modValidation::IsBlank(time))
        return QString();
    const vb::Date t = vb::TimeValue(time);
    const int minutes = vb::Hour(t) * 60 + vb::Minute(t);
    // The outer remainder keeps a time already on the grid where it is. 8:05 AM is minute 485, 5
    // past the quarter, so 10 are added and it becomes 8:15 AM; for 8:15 AM the sum is 15 % 15 =
    // 0.
    return FormatMinutesAsTime(minutes + (15 - minutes % 15) % 15);
}

QString RoundDownToQuarterHour(const QString& time) {
    const vb::Date t = vb::TimeValue(time);
    const int minutes = vb::Hour(t) * 60 + vb::Minute(t);
    return FormatMinutesAsTime(minutes - minutes % 15);
}

// Walks the pieces once and gathers a visit's start, assistant and routines until "End Time" makes
// writeVisit put them out. The start and the assistant must therefore come before the end time in
// the text. Both carry over to a following visit that does not name its own, while the routines
// are cleared.
QString ExpandWorksheetDayWith(const QString& day, const std::function<QString(const QString&)>& describe) {
    const QStringList pieces = day.split(kBar);
    const qsizetype lastPiece = pieces.size() - 1;
    QString startTime;
    QString assistant;
    QStringList routines;
    QString result;

    // A label's value is the text of the next pair, two pieces on, because the label's own key
    // lies between them. Past the end it is empty.
    const auto labelValue = [&](qsizetype i) { return i + 2 <= lastPiece ? pieces[i + 2] : QString(); };

    const auto writeVisit = [&](const QString& endTime) {
        const std::optional<int> start = TimeTextMinutes(startTime);
        const std::optional<int> end = TimeTextMinutes(endTime);
        // Only valid worksheets come here; a visit whose times do not read
        // as times, or that has no routines, keeps just its Departure.
        if (start && end && !routines.isEmpty()) {
            // From 8:00 AM to 10:00 AM with three routines the span is 120 and the step 40, giving
            // 8:00, 8:40 and 9:20. An end before the start counts as a span of 0 and puts all
            // routines at the start time.
            const int span = std::max(0, *end - *start);
            const int step = static_cast<int>(vb::Round(static_cast<double>(span) / routines.size()));
            for (qsizetype k = 0; k < routines.size(); ++k) {
                result += WriteScheduleGroup({FormatMinutesAsTime(*start + static_cast<int>(k) * step), routines[k],
                                              describe(routines[k]), assistant});
            }
        }
        result += WriteScheduleGroup({endTime, kDeparture, QString(), assistant});
        routines.clear();
    };

    for (qsizetype i = 0; i < lastPiece; ++i) {
        const QString& piece = pieces[i];
        if (SameText(piece, QStringLiteral("Start Time"))) {
            startTime = labelValue(i);
        } else if (piece.contains(QStringLiteral("RoutineItem"), Qt::CaseInsensitive)) {
            // The key marks the pair as a routine; its name is the text just before the key.
            if (i > 0)
                routines.append(pieces[i - 1]);
        } else if (SameText(piece, QStringLiteral("Assistant"))) {
            assistant = labelValue(i);
        } else if (SameText(piece, QStringLiteral("End Time"))) {
            writeVisit(labelValue(i));
        }
    }
    return result;
}

} // namespace modProbDomainScheduleRoutines
