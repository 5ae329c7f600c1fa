/*
 * Turns a day's stored schedule text into list rows, either checked against the journal or simply
 * marked as scheduled. Both fill functions find the plan first, empty the list, add the groups the
 * viewer may see and end by selecting the first row. An exception on the way is logged and empties
 * the list again, so false goes with no rows. The overloads without a viewer take the session's.
 */
#include "model/schedule/dayviews.h"

#include "core/appoptions.h"
#include "core/sessionuser.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/sessiondata.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

namespace {

void SelectFirstOfSeveral(ScheduleRowSink& list) {
    // AddRow selects the row it appends, so after several the last one is selected. A single row
    // is selected already, and an empty list has no row 1.
    if (list.RowCount() > 1)
        list.SelectRow(1);
}

} // namespace

// Built once and shared by reference. The order of the columns must match the order of the texts
// in DayScheduleRow, which are placed by position alone.
const modReports::Columns& DayScheduleColumns() {
    using modReports::SortKind;
    // The texts are the groups' (DayScheduleRow); every cell left-aligned.
    static const modReports::Columns columns = {
        {.heading = "Time", .listWidth = 0.17, .pageAttributes = "width='16%'", .sort = SortKind::Date},
        {.heading = "Routine", .listWidth = 0.45, .pageAttributes = "width='33%'"},
        {.heading = "Assistant", .listWidth = 0.22, .pageAttributes = "width='33%'", .pageHeading = "Attendant"},
        {.heading = "Status", .listWidth = 0.15, .pageAttributes = "width='16%'",
         .pageHeading = QStringLiteral("Current\u00a0Status")},
    };
    return columns;
}

QStringList DayScheduleRow(const ScheduleGroup& g, const QString& status) {
    return {g.Time, g.Routine, g.Assistant, status};
}

QStringList DayPlaceholderRow(const QString& text) {
    QStringList row;
    // Walking the columns keeps the row as wide as the list; with the present four it is "n/a",
    // the text, "n/a", "n/a". The match is on the heading "Routine", so renaming that column would
    // lose the text.
    for (const modReports::Column& c : DayScheduleColumns())
        row << (c.heading == QLatin1String("Routine") ? text : QStringLiteral("n/a"));
    return row;
}

QString DayScheduleUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("schedule"),
                                           {"The schedule of the day could not", "be read from your records."});
}

// Put together at each call, so a change of user or option counts from the next fill.
ScheduleViewer SessionScheduleViewer() { return {modMain::gstrCurrentUser, modMain::gudtOptions.option_1}; }

bool FillDayScheduleView(ScheduleRowSink& list, const QString& date) {
    return FillDayScheduleView(list, date, SessionScheduleViewer());
}

bool FillCurrentScheduleView(ScheduleRowSink& list, const QString& date) {
    return FillCurrentScheduleView(list, date, SessionScheduleViewer());
}

bool FillDayScheduleView(ScheduleRowSink& list, const QString& date, const ScheduleViewer& viewer) {
    try {
        const vb::Date day = ScheduleDay(date);
        const QString routines = FindDayPlan(day).value_or(QString());
        list.Reset();
        // The placeholder depends on the stored text, not on what is visible: when a plan holds
        // only groups hidden from the viewer, the list stays empty and the result is still true.
        if (modValidation::IsBlank(routines)) {
            const bool today = day == vb::Today().datePart();
            list.AddRow(DayPlaceholderRow(today ? QStringLiteral("Nothing scheduled")
                                                : QStringLiteral("Nothing was scheduled")));
            return true;
        }
        // Read once for the day: a journal that cannot be read fails the day,
        // rather than showing every routine as not done.
        const QList<ScheduleGroup> journal = JournalGroupsOfDay(day);
        for (const ScheduleGroup& g : ReadScheduleGroups(routines)) {
            if (!IsGroupVisibleTo(g, viewer.currentUser, viewer.seeOtherAssistants))
                continue;
            const bool done = IsGroupInJournal(journal, g.Routine, g.Time, g.Assistant);
            list.AddRow(DayScheduleRow(g, done ? kStatusCompleted : kStatusIncomplete));
        }
        SelectFirstOfSeveral(list);
        return true;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        list.Reset();
        return false;
    }
}

bool FillCurrentScheduleView(ScheduleRowSink& list, const QString& date, const ScheduleViewer& viewer) {
    try {
        // The day's own row, found here rather than taken from wherever the
        // shared recordset was left; the find leaves it there, as before.
        const QString routines = FindDayPlan(ScheduleDay(date)).value_or(QString());
        list.Reset();
        for (const ScheduleGroup& g : ReadScheduleGroups(routines)) {
            if (!IsGroupVisibleTo(g, viewer.currentUser, viewer.seeOtherAssistants))
                continue;
            list.AddRow(DayScheduleRow(g, kStatusScheduled));
            // Comes after the visibility check, so hidden groups add nothing to the library. A
            // failure here fails the whole day and takes back the rows already listed.
            AddRoutineIfMissing(g.Routine, g.Description);
        }
        SelectFirstOfSeveral(list);
        return true;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        list.Reset();
        return false;
    }
}

} // namespace modProbDomainScheduleRoutines
