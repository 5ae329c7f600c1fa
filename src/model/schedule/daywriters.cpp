/*
 * Edits a day's schedule text as a set of groups and stores it in the date's row. The text
 * functions compare and rewrite groups without touching the data file; the day writers find the
 * row, apply one of them and requery the shared recordset. WriteDays runs a day writer for each
 * date inside one transaction, and WalkTimeSpan can supply such dates. Since the writers share one
 * recordset and its current row, nothing may move it between FindDayPlan and the Edit or Delete
 * that follows.
 */
#include "model/schedule/daywriters.h"

#include "core/datafile.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

namespace {
// Untrimmed, without regard to case: a blank after a time makes another group.
bool SameGroup(const ScheduleGroup& a, const ScheduleGroup& b) {
    // The description is left out: two groups that differ in nothing else count as the same, and
    // the stored one stays when the other is added.
    return a.Time.compare(b.Time, Qt::CaseInsensitive) == 0 && a.Routine.compare(b.Routine, Qt::CaseInsensitive) == 0 &&
           a.Assistant.compare(b.Assistant, Qt::CaseInsensitive) == 0;
}

bool Holds(const QList<ScheduleGroup>& groups, const ScheduleGroup& g) {
    for (const ScheduleGroup& other : groups)
        if (SameGroup(other, g))
            return true;
    return false;
}

// A stored text written by hand may lack its last "|"; the groups are then written anew.
QString Terminated(const QString& schedule) {
    // Without the closing "|" an appended group would run into the last field: "...|Ann" followed
    // by "9:00 AM|..." would read "Ann9:00 AM".
    if (schedule.isEmpty() || schedule.endsWith(QLatin1Char('|')))
        return schedule;
    return WriteScheduleGroups(ReadScheduleGroups(schedule));
}

void Requery(dao::Recordset& rs) {
    rs.Requery();
    // The table can be empty after a delete, and then there is no first row to move to.
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
}
} // namespace

QString RemoveAlreadyScheduledGroups(const QString& newSchedule, const QString& daySchedule) {
    if (modValidation::IsBlank(newSchedule))
        return QString();
    const QList<ScheduleGroup> stored = ReadScheduleGroups(daySchedule);
    QString out;
    // Compared with the stored groups only, not with what is already in out, which is why repeats
    // inside newSchedule survive.
    for (const ScheduleGroup& g : ReadScheduleGroups(newSchedule))
        if (!Holds(stored, g))
            out += WriteScheduleGroup(g);
    return out;
}

QString RemoveScheduledGroups(const QString& daySchedule, const QString& removeSchedule) {
    const QList<ScheduleGroup> remove = ReadScheduleGroups(removeSchedule);
    QString out;
    for (const ScheduleGroup& g : ReadScheduleGroups(daySchedule))
        if (!Holds(remove, g))
            out += WriteScheduleGroup(g);
    return out;
}

QString AppendMissingGroups(const QString& schedule, const QString& extra) {
    return Terminated(schedule) + RemoveAlreadyScheduledGroups(extra, schedule);
}

namespace {
// Writes the date's row: the stored text through merge when the row exists,
// else a new row with the text as given. The shared recordset ends on its first row.
void WriteDayRow(vb::Date day, const QString& schedule,
                 const std::function<QString(const QString& stored)>& merge) {
    dao::Recordset& rs = SessionRecordset(modMain::grcsRoutineSchedule);
    try {
        if (const std::optional<QString> stored = FindDayPlan(day)) {
            // Merged before Edit, from the text just found, so the new value builds on the row as
            // it stands now.
            const QString routines = merge(*stored);
            rs.Edit();
            rs.Set(QStringLiteral("Routines"), routines);
        } else {
            rs.AddNew();
            // The time of day is cut off, so the row is stored under the bare date.
            rs.Set(QStringLiteral("Date"), vb::Variant(day.datePart()));
            rs.Set(QStringLiteral("Routines"), schedule);
        }
        rs.Update();
    } catch (...) {
        // Drops the half-made edit or new row; otherwise it would stay pending on a recordset that
        // other code shares.
        CancelPendingUpdate(modMain::grcsRoutineSchedule);
        throw;
    }
    Requery(rs);
}
} // namespace

void ReplaceDaySchedule(const QString& schedule, vb::Date day) {
    WriteDayRow(day, schedule, [&schedule](const QString&) { return schedule; });
}

void AddToDaySchedule(const QString& schedule, vb::Date day) {
    WriteDayRow(day, schedule, [&schedule](const QString& stored) { return AppendMissingGroups(stored, schedule); });
}

void RemoveFromDaySchedule(const QString& schedule, vb::Date day, EmptiedDay emptied) {
    dao::Recordset& rs = SessionRecordset(modMain::grcsRoutineSchedule);
    const std::optional<QString> stored = FindDayPlan(day);
    if (!stored)
        return;
    // Worked out before the try block, as no edit is pending yet that would need cancelling.
    const QString rest = RemoveScheduledGroups(*stored, schedule);
    try {
        // A row that was already blank also counts as emptied and is deleted in this mode.
        // Otherwise the row is rewritten even if no group matched.
        if (modValidation::IsBlank(rest) && emptied == EmptiedDay::Delete) {
            rs.Delete();
        } else {
            rs.Edit();
            rs.Set(QStringLiteral("Routines"), rest);
            rs.Update();
        }
    } catch (...) {
        CancelPendingUpdate(modMain::grcsRoutineSchedule);
        throw;
    }
    Requery(rs);
}

bool WriteDays(const QList<QDate>& days, const std::function<QString(const QDate&)>& scheduleFor, DayWrite mode,
               EmptiedDay emptied, QString* error) {
    if (mode == DayWrite::None || days.isEmpty())
        return true;
    try {
        dao::Database& db = SessionDb();
        dao::Transaction transaction(db);
        for (const QDate& d : days) {
            const vb::Date day = vb::Date::fromQDate(d);
            // A missing function gives an empty schedule, which with Replace blanks each of the
            // days.
            const QString schedule = scheduleFor ? scheduleFor(d) : QString();
            switch (mode) {
            case DayWrite::Add: AddToDaySchedule(schedule, day); break;
            case DayWrite::Replace: ReplaceDaySchedule(schedule, day); break;
            case DayWrite::Remove: RemoveFromDaySchedule(schedule, day, emptied); break;
            case DayWrite::None: break;
            }
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        // The transaction was destroyed when the exception left the try block, so this requery
        // loads the rows as they are after it ended. A failure here is only logged, and *error
        // keeps the first reason.
        try {
            Requery(SessionRecordset(modMain::grcsRoutineSchedule));
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
        return false;
    }
    return true;
}

QList<QDate> WalkTimeSpan(const QDate& start, const QDate& end, const QString& everyOrOther,
                          const QString& includedDays) {
    QList<QDate> days;
    const bool every = everyOrOther.compare(QLatin1String("every"), Qt::CaseInsensitive) == 0;
    const bool other = everyOrOther.compare(QLatin1String("other"), Qt::CaseInsensitive) == 0;
    if (!start.isValid() || !end.isValid() || (!every && !other))
        return days;
    // One switch per weekday, flipped at each listed occurrence, so the first is taken and the
    // second skipped. With "other", Monday and Wednesday listed and three weeks from a Monday,
    // both days of weeks one and three are taken.
    bool toggles[7] = {};
    // An end before the start never enters the loop and gives an empty list.
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        // Qt counts Monday 1 to Sunday 7, so the remainder turns Sunday into 0; WeekdayName counts
        // from Sunday as 1, hence the + 1 below.
        const int weekday = d.dayOfWeek() % 7;  // Sunday 0
        const QString name = vb::WeekdayName(weekday + 1);
        if (!includedDays.contains(name, Qt::CaseInsensitive))
            continue;
        if (other) {
            toggles[weekday] = !toggles[weekday];
            if (!toggles[weekday])
                continue;
        }
        days << d;
    }
    return days;
}

} // namespace modProbDomainScheduleRoutines
