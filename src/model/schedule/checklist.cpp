/*
 * Turns a day's stored schedule text into one assistant's open items and carries changes back into
 * the day's row. Reading finds the row, drops groups that belong to others or are already in the
 * journal, and sorts the rest by time. Items are plain text, so the way back from a checked item
 * to a schedule group leads through SplitChecklistItem. Both writers depend on the shared Routine
 * Schedule recordset, which FindDayPlan places on the date's row before an edit.
 */
#include "model/schedule/checklist.h"

#include "core/datafile.h"
#include "core/dataops.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/daywriters.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

namespace {
// The list operations the shared time sort needs, on plain texts.
struct TextList {
    QStringList texts;
    int ListCount() const { return int(texts.size()); }
    QString List(int i) const { return texts.value(i); }
    void Clear() { texts.clear(); }
    void AddItem(const QString& text, std::optional<int> index = std::nullopt) {
        if (index)
            texts.insert(*index, text);
        else
            texts.append(text);
    }
};

QString Item(const ScheduleGroup& g) {
    // SplitChecklistItem skips exactly this two-character separator when it takes an item apart,
    // so the two must change together.
    return g.Time + QStringLiteral(": ") + g.Routine;
}
} // namespace

ChecklistDay ReadChecklistDay(vb::Date day, const QString& assistant, const QString& category) {
    ChecklistDay result;
    const std::optional<QString> stored = FindDayPlan(day);
    if (!stored)
        return result;
    result.hasRow = true;
    result.daySchedule = *stored;
    const QList<ScheduleGroup> groups = ReadScheduleGroups(*stored);
    if (groups.isEmpty())
        return result;
    // Read once for all groups, and not at all for a day without any.
    const QList<ScheduleGroup> journal = JournalGroupsOfDay(day);
    const bool filtered = !SameText(category, kAllCategories);
    QStringList items;
    for (const ScheduleGroup& g : groups) {
        if (!SameText(g.Assistant, assistant))
            continue;
        if (IsGroupInJournal(journal, g.Routine, g.Time, g.Assistant))
            continue;
        if (filtered && !IsRoutineInCategory(g.Routine, category))
            continue;
        items << Item(g);
    }
    TextList sorted;
    modDataOps::detail::InsertByLeadingTime(sorted, items);
    result.items = sorted.texts;
    return result;
}

QString ChecklistUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("checklist"),
                                           {"Today's routines could not be read   ", "from your records."});
}

std::optional<QString> ChecklistItemInstructions(const QString& routine) {
    // Answered before the query, so the departure needs neither a library row nor a readable
    // library.
    if (SameText(routine, kDeparture))
        return QStringLiteral("Checkout time.");
    try {
        const dao::RecordsetPtr rs =
            SessionDb().OpenRecordset(QStringLiteral("SELECT [Description] FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                                      dao::dbOpenForwardOnly, {routine});
        // A missing routine is an ordinary answer; nullopt is kept for a failed read so that the
        // caller can tell the two apart.
        if (rs->IsEOF())
            return QStringLiteral("No additional instructions.");
        return vb::TextOf(rs->Get(QStringLiteral("Description")));
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

std::optional<ChecklistItemParts> SplitChecklistItem(const QString& item, bool trimRoutine) {
    // Starting at index 3 passes over the colon inside the time: it sits at 1 in "9:00 AM: Walk"
    // and at 2 in "10:00 AM: Walk". The first text is then split at 7, giving "9:00 AM" and, from
    // index 9, "Walk".
    const int colon = item.indexOf(QLatin1Char(':'), 3);
    if (colon < 0)
        return std::nullopt;
    ChecklistItemParts parts{item.left(colon), item.mid(colon + 2)};
    if (trimRoutine)
        parts.routine = TrimBlanks(parts.routine);
    return parts;
}

QList<bool> RememberedChecks(const QStringList& items, const QStringList& remembered) {
    // With items A, A, B, one remembered "a" checks the first A; a second "a" passes over it and
    // checks the next. A remembered text with no free match left has no effect.
    QList<bool> checked(items.size(), false);
    for (const QString& text : remembered)
        for (int i = 0; i < items.size(); ++i)
            if (!checked[i] && SameText(items[i], text)) {
                checked[i] = true;
                break;
            }
    return checked;
}

QString CompletedRoutinesOf(const QStringList& items, const QList<bool>& checked, const QString& user) {
    QString out;
    for (int i = 0; i < items.size(); ++i) {
        // value() answers false past the end, so a checked list shorter than items leaves the
        // remaining items out.
        if (!checked.value(i))
            continue;
        const std::optional<ChecklistItemParts> parts = SplitChecklistItem(items[i]);
        // The stored time format always has the separating colon; an item without it is no group.
        if (!parts)
            continue;
        // The item text carries no description, so it is looked up again by routine name.
        out += WriteScheduleGroup({parts->time, parts->routine, GetRoutineDescription(parts->routine), user});
    }
    return out;
}

QString KeptGroupsOfDay(vb::Date day, const QString& user, const std::optional<QString>& stored) {
    if (!stored)
        return QString();
    const QList<ScheduleGroup> journal = JournalGroupsOfDay(day);
    QString kept;
    // A group is dropped only when it is the user's and not in the journal. The stored text is
    // taken as passed in; just the journal is read here.
    for (const ScheduleGroup& g : ReadScheduleGroups(*stored))
        if (!SameText(g.Assistant, user) || IsGroupInJournal(journal, g.Routine, g.Time, g.Assistant))
            kept += WriteScheduleGroup(g);
    return kept;
}

QString ReplaceOwnIncompleteGroups(vb::Date day, const QString& user, const QString& schedulerResult) {
    const QString text = KeptGroupsOfDay(day, user, FindDayPlan(day)) + schedulerResult;
    ReplaceDaySchedule(text, day);
    // The day is already written here, so a failed move is logged and the new text is still
    // returned.
    try {
        SessionRecordset(modMain::grcsRoutineSchedule).MoveFirst();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    return text;
}

bool ReassignDayGroups(vb::Date day, const QString& from, const QString& to,
                       const std::function<bool(const QString& time, const QString& routine)>& isChecked) {
    if (modValidation::IsBlank(from) || modValidation::IsBlank(to))
        return false;
    const std::optional<QString> stored = FindDayPlan(day);
    if (!stored || modValidation::IsBlank(*stored))
        return false;
    QStringList fields = stored->split(QLatin1Char('|'));
    // A group is four fields: time, routine, description, assistant. Splitting "t|r|d|a|" gives
    // five, the last one empty; the k + 3 bound keeps the loop off that tail, and the join puts
    // the closing "|" back.
    for (int k = 0; k + 3 < fields.size(); k += 4)
        if (SameText(fields[k + 3], from) && isChecked(fields[k], fields[k + 1]))
            fields[k + 3] = to;
    dao::Recordset& rs = SessionRecordset(modMain::grcsRoutineSchedule);
    try {
        // Edit acts on the current row, the one FindDayPlan found above, so isChecked must not
        // move this shared recordset.
        rs.Edit();
        rs.Set(QStringLiteral("Routines"), fields.join(QLatin1Char('|')));
        rs.Update();
    } catch (...) {
        CancelPendingUpdate(modMain::grcsRoutineSchedule);
        throw;
    }
    rs.Requery();
    return true;
}

} // namespace modProbDomainScheduleRoutines
