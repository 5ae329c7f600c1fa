/*
 * Answers questions about single routines and single days from the Routines table, the journal and
 * the stored day plan. Some functions open their own forward-only query, while others search the
 * session's shared Routines recordset and so move its current record. Journal checks run in steps:
 * a date text becomes a day, the day's journal rows become groups, and the groups are compared
 * with the routine, time and assistant wanted. Many functions log a failure and return a neutral
 * value, but JournalGroupsOfDay, GetJournalRoutinesForDate and IsRoutineInCategory let a failed
 * read reach the caller.
 */
#include "model/schedule/routinetables.h"

#include "core/datafile.h"
#include "core/unreadtext.h"
#include "core/errorlog.h"
#include "model/schedule/sessiondata.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

// Nothing is caught here, so a text that DateValue rejects is left to the caller to handle.
vb::Date ScheduleDay(const QString& date) { return vb::DateValue(date).datePart(); }

// A whole day, so that a row whose date carries a time of day still belongs to it.
QString DateCriterion() { return QStringLiteral("([Date] >= ? AND [Date] < ?)"); }

// The values for DateCriterion's two placeholders, in their order: the day and the day after. For
// 5 March a row stamped 5 March 11:30 PM matches and one at midnight of 6 March does not.
dao::Params DateParams(vb::Date day) { return {vb::Variant(day.datePart()), vb::Variant(day.datePart() + 1)}; }

QString GetRoutineDescription(const QString& routine) {
    try {
        const dao::RecordsetPtr rs =
            SessionDb().OpenRecordset(QStringLiteral("SELECT [Description] FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                                      dao::dbOpenForwardOnly, {routine});
        if (!rs->IsEOF())
            return vb::TextOf(rs->Get(QStringLiteral("Description")));
        // Reached only when no row has the name, so a library row called like kDeparture would win
        // over the fixed description. An empty result after an exception differs from
        // kDescriptionNotFound, which means the search itself worked.
        return SameText(routine, kDeparture) ? kDepartureDescription : kDescriptionNotFound;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// Search, insert and requery each have their own try, so a failure in one is logged and does not
// stop the next. Nothing is reported to the caller.
void AddRoutineIfMissing(const QString& routine, const QString& description) {
    bool found = false;
    try {
        dao::Recordset& rs = SessionRecordset(modMain::grcsRoutines);
        rs.FindFirst(kNameCriterion, {routine});
        found = !rs.NoMatch();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    if (!found) {
        try {
            dao::Recordset& rs = SessionRecordset(modMain::grcsRoutines);
            rs.AddNew();
            rs.Set(QStringLiteral("name"), routine);
            rs.Set(QStringLiteral("Description"), description);
            // "|" is the stored form of an empty category list.
            rs.Set(QStringLiteral("category"), QStringLiteral("|"));
            rs.Update();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            // AddNew may have left a half-filled record pending in the shared recordset; it is
            // dropped before others use that recordset.
            CancelPendingUpdate(modMain::grcsRoutines);
        }
    }
    try {
        // Runs also when the routine was already there, so the recordset is read afresh after each
        // call.
        SessionRecordset(modMain::grcsRoutines).Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

// The try is needed for the date text; the overload called here already handles its own failures.
bool IsRoutineCompleted(const QString& date, const QString& routine, const QString& time, const QString& assistant) {
    try {
        return IsRoutineCompleted(ScheduleDay(date), routine, time, assistant);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return false;
    }
}

// False means either not in the journal or journal not readable; only the log tells them apart.
bool IsRoutineCompleted(vb::Date day, const QString& routine, const QString& time, const QString& assistant) {
    try {
        return IsGroupInJournal(JournalGroupsOfDay(day), routine, time, assistant);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    return false;
}

QList<ScheduleGroup> JournalGroupsOfDay(vb::Date day, bool datesChecked) {
    QList<ScheduleGroup> groups;
    const dao::RecordsetPtr rs = OpenJournalRowsOfDay(day, datesChecked);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A row that cannot be read is logged and skipped, and the groups of the other rows still
        // count. Opening the rows and moving between them lie outside this try, so those failures
        // reach the caller.
        try {
            groups += ReadScheduleGroups(vb::TextOf(rs->Get(QStringLiteral("Routines"))));
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    }
    return groups;
}

bool IsGroupInJournal(const QList<ScheduleGroup>& journal, const QString& routine, const QString& time,
                      const QString& assistant) {
    // Only the routine is trimmed on the caller's side; time and assistant are compared as passed,
    // against trimmed journal fields. All three must match within one group.
    const QString wanted = TrimBlanks(routine);
    for (const ScheduleGroup& g : journal) {
        if (SameText(TrimBlanks(g.Time), time) && SameText(TrimBlanks(g.Routine), wanted) &&
            SameText(TrimBlanks(g.Assistant), assistant))
            return true;
    }
    return false;
}

QString GetJournalRoutinesForDate(const QString& date) {
    // No catch: a day stored from an unread journal would lose the groups already done.
    QString result;
    const dao::RecordsetPtr rs = OpenJournalRowsOfDay(ScheduleDay(date));
    // The stored texts are joined as they are, with no separator added between rows.
    for (; !rs->IsEOF(); rs->MoveNext())
        result += vb::TextOf(rs->Get(QStringLiteral("Routines")));
    return result;
}

bool IsTextInDaySchedule(const QString& text, const QString& date) {
    try {
        const std::optional<QString> plan = FindDayPlan(ScheduleDay(date));
        // A day without a stored plan gives false, as does a failed read.
        return plan && IsAssistantInSchedule(*plan, text);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return false;
    }
}

bool IsRoutineInCategory(const QString& routine, const QString& category) {
    // The departure entry counts as a member of each category, and this is settled before the
    // recordset is touched.
    if (SameText(routine, kDeparture))
        return true;
    // A failed read throws: a routine whose categories could not be read is in
    // no category and out of none, and the list it filters must say so.
    dao::Recordset& rs = SessionRecordset(modMain::grcsRoutines);
    rs.FindFirst(kNameCriterion, {routine});
    if (rs.NoMatch())
        return false;
    return IsCategoryInList(vb::TextOf(rs.Get(QStringLiteral("category"))), category);
}

QString GetRoutineCategoriesText(const QString& routine) {
    try {
        dao::Recordset& rs = SessionRecordset(modMain::grcsRoutines);
        rs.FindFirst(kNameCriterion, {routine});
        if (rs.NoMatch())
            return QStringLiteral("Routine not found.");
        return FormatCategoryList(vb::TextOf(rs.Get(QStringLiteral("category"))));
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// A failed count is logged and returns 0, the same value as for a name not in the library.
int16_t CountRoutinesNamed(const QString& routine) {
    try {
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
            QStringLiteral("SELECT Count(*) AS [Tot] FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
            dao::dbOpenForwardOnly, {routine});
        if (rs->IsEOF())
            return 0;
        const vb::Variant total = rs->Get(QStringLiteral("Tot"));
        return total.isNull() || total.isEmpty() ? int16_t(0) : vb::CInt(total);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return 0;
    }
}

QString RoutineUnreadText(const QString& routine) {
    return modValidation::UnableToReadText(QStringLiteral("routine"),
                                           {"The routine " + routine + " could not be   ", "read from your records."});
}

} // namespace modProbDomainScheduleRoutines
