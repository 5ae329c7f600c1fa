/*
 * Finds the planned routine groups that fit a search and feeds them as rows to a list, and writes
 * the texts around such a list: caption, saved state and report heading. RunScheduleSearchRows
 * does the main work: it reads the plans of a date range in one pass, filters by day and then by
 * group, and asks StatusFor for the status, which may drop the group. The journal is reached
 * through a callback, so a search that needs no completion status leaves it unread. The two range
 * functions only compute days and start no search.
 */
#include "model/schedule/schedulesearch.h"

#include "core/errorlog.h"
#include "core/statefiles.h"
#include "documents/html.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/format.h"

#include <stdexcept>

namespace modProbDomainScheduleRoutines {

namespace {

const QString kMaster = QStringLiteral("Master");

// True when both an assistant and a routine were picked by name, so the search follows one routine
// of one person. A single general choice, "Anyone" or "All Routines", makes it false.
bool IsNamedChoice(const ScheduleSearch& s) {
    return !SameText(s.assistant, kAnyone) && !SameText(s.routine, kAllRoutines);
}

// The advanced search's test of a day, by its distance in days from today.
bool DayFits(const ScheduleSearch& s, long long daysFromToday) {
    const bool named = IsNamedChoice(s);
    // For a named choice "Next scheduled" begins tomorrow (distance 1), otherwise today counts
    // too. If today is March 10, a plan of March 10 is left out for one named routine and
    // assistant but passes for "Anyone".
    if (SameText(s.option, kOptionNextScheduled))
        return named ? daysFromToday >= 1 : daysFromToday >= 0;
    // Complete and Incomplete for a named choice take days on both sides of today; the search's
    // own range is then the sole limit.
    if (named && (SameText(s.option, kOptionComplete) || SameText(s.option, kOptionIncomplete)))
        return true;
    // The remaining cases, "Last scheduled" among them, end at today, so a later plan is not
    // listed as incomplete before its day has come.
    return daysFromToday <= 0;
}

// The status a listed group shows, or nothing when the option leaves it out.
std::optional<QString> StatusFor(const QString& option, const std::function<bool()>& completed) {
    // The callback runs only in the branches that need it, because it may read the day's journal.
    // A group that is not completed gives nothing here, and the caller then adds no row.
    if (SameText(option, kOptionComplete))
        return completed() ? std::optional<QString>(kOptionComplete) : std::nullopt;
    if (SameText(option, kOptionIncomplete))
        return completed() ? std::nullopt : std::optional<QString>(kOptionIncomplete);
    // No journal lookup: the group shows as scheduled even if the journal already holds it.
    if (SameText(option, kOptionNextScheduled))
        return kStatusScheduled;
    if (SameText(option, kOptionLastScheduled))
        return completed() ? kOptionComplete : kOptionIncomplete;
    return std::nullopt;
}

} // namespace

// The order of the entries is the order of the texts that RunScheduleSearchRows hands to AddRow,
// so a column moved or added here must change there too. The object is built on the first call and
// lives until the program ends, which keeps the returned reference valid.
const modReports::Columns& ScheduleSearchColumns() {
    using modReports::Align;
    using modReports::SortKind;
    // The texts are the groups' (RunScheduleSearchRows); the page's cells all left-aligned.
    static const modReports::Columns columns = {
        {.heading = "Routine", .listWidth = 0.38, .pageAttributes = "width=280"},
        {.heading = "Date & Time", .listWidth = 0.25, .listAlign = Align::Right, .pageAttributes = "width=165",
         .sort = SortKind::Date},
        {.heading = "Assistant", .listWidth = 0.23, .listAlign = Align::Right, .pageAttributes = "width=120",
         .pageHeading = "Attendant"},
        {.heading = "Status", .listWidth = 0.13, .listAlign = Align::Right, .pageAttributes = "width=75 nowrap",
         .pageHeading = QStringLiteral("Current\u00a0Status")},
    };
    return columns;
}

// On June 30 "Next scheduled" gives June 30 to September 28, and any other option text gives April
// 1 to June 30.
SearchRange QuickSearchRange(const QString& option, vb::Date today) {
    const vb::Date day = today.datePart();
    if (SameText(option, kOptionNextScheduled))
        return {day, day + 90};
    return {day - 90, day};
}

// Two levels of try keep one bad day from ending the scan: the inner one covers a single plan, the
// outer one the date check, the query and the moves between records. Both log the error and set
// failed, which matters only to a caller that passes read.
int RunScheduleSearchRows(ScheduleRowSink& list, const ScheduleSearch& search, const ScheduleViewer& viewer,
                          vb::Date today, bool* read) {
    list.Reset();
    bool failed = false;
    const bool ascending = SameText(search.option, kOptionNextScheduled);
    const bool everyone = SameText(viewer.currentUser, kMaster) || viewer.seeOtherAssistants;
    const bool allRoutines = SameText(search.routine, kAllRoutines);
    const bool anyone = SameText(search.assistant, kAnyone);
    const vb::Date todayDay = today.datePart();
    try {
        // A day whose date is a word may fall in the range: no result list leaves it out.
        RefuseDamagedDates(QStringLiteral("Routine Schedule"));
        bool journalDatesChecked = false;  // once for the search, not for every day
        // The upper bound is the day after the end, compared with "<", so a plan stored with a
        // time of day on the last day is still found: an end of March 10 becomes "before March
        // 11".
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
            QStringLiteral("SELECT [Date], [Routines] FROM [Routine Schedule] WHERE [Date] >= ? AND [Date] < ? "
                           "ORDER BY [Date] ") +
                (ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")),
            dao::dbOpenForwardOnly, {vb::Variant(search.start.datePart()), vb::Variant(search.end.datePart() + 1)});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            try {
                const vb::Date day = vb::CDate(rs->Get(QStringLiteral("Date"))).datePart();
                if (search.advanced && !DayFits(search, static_cast<long long>(day - todayDay)))
                    continue;
                const QString dayText = vb::FormatDateTime(day, vb::vbShortDate) + QStringLiteral("  ");
                // The day's journal, read once and only when a status needs it.
                std::optional<QList<ScheduleGroup>> journal;
                for (const ScheduleGroup& g : ReadScheduleGroups(vb::TextOf(rs->Get(QStringLiteral("Routines"))))) {
                    // Departure marks the time of leaving and has no completion to look up. The
                    // test comes before the routine filter, so it stays out even when a search
                    // names it.
                    if (SameText(g.Routine, kDeparture))
                        continue;
                    if (!allRoutines && !SameText(g.Routine, search.routine))
                        continue;
                    // The advanced search goes by the assistant choice alone and does not look at
                    // the viewer; the quick search ignores that choice and goes by the viewer's
                    // rights.
                    if (search.advanced ? !anyone && !SameText(g.Assistant, search.assistant)
                                        : !everyone && !SameText(g.Assistant, viewer.currentUser))
                        continue;
                    const std::optional<QString> status = StatusFor(search.option, [&] {
                        if (!journal) {
                            if (!journalDatesChecked)
                                RefuseDamagedDates(QStringLiteral("Work Journal"));
                            // Set only after the check has passed. A check that throws leaves it
                            // unset, fails this day and runs again for the next day that needs the
                            // journal.
                            journalDatesChecked = true;
                            journal = JournalGroupsOfDay(day, true);
                        }
                        return IsGroupInJournal(*journal, g.Routine, g.Time, g.Assistant);
                    });
                    // A text per column of ScheduleSearchColumns().
                    if (status)
                        list.AddRow({g.Routine, dayText + g.Time, g.Assistant, *status});
                }
            } catch (const std::exception& caught) {
                modFileIO::LogCaught(caught);
                failed = true;
            }
            // Tested between days, so the limit never cuts a day in two: 98 rows followed by a day
            // with five matches end at 103.
            if (list.RowCount() >= kSearchRowLimit)
                break;
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        failed = true;
    }
    // With read given, one failed day also clears the rows of the good days, so a partial list is
    // not taken for a full one. Without it the gathered rows stay and the failure shows only in
    // the log.
    if (read) {
        *read = !failed;
        if (failed) {
            list.Reset();
            return 0;
        }
    }
    const int rows = list.RowCount();
    if (rows > 1)
        list.SelectRow(1);
    return rows;
}

// Exactly 100 rows still show their number; 101 or more show as 100+.
QString SearchResultCaption(int rows) {
    return rows > kSearchRowLimit ? QStringLiteral("Res&ults (100+):") : QStringLiteral("Res&ults (%1):").arg(rows);
}

// ReadSearchState finds the fields by position, so their order must stay the same in both and a
// new field belongs at the end.
QString BuildSearchState(int routineIndex, int optionIndex, int assistantIndex, const vb::Variant& start,
                         const vb::Variant& end, const QString& routine, const QString& assistant) {
    return modUI::JoinStateFields({QString::number(routineIndex), QString::number(optionIndex),
                                   QString::number(assistantIndex), vb::CStr(start), vb::CStr(end), routine,
                                   assistant});
}

std::optional<SavedSearch> ReadSearchState(const QString& state) {
    const QStringList fields = modUI::SplitStateFields(state);
    if (fields.size() < 5)
        return std::nullopt;
    // A position that is no number throws instead of giving nothing, so the caller can tell a
    // damaged state from one that is too short.
    const auto position = [](const QString& text) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error("a saved search's position is not a number");
        return n;
    };
    SavedSearch saved;
    saved.routineIndex = position(fields[0]);
    saved.optionIndex = position(fields[1]);
    saved.assistantIndex = position(fields[2]);
    saved.start = fields[3];
    saved.end = fields[4];
    // Both names are taken or neither: a state of six fields counts as one without names.
    if (fields.size() >= 7) {
        saved.routine = fields[5];
        saved.assistant = fields[6];
    }
    return saved;
}

std::optional<SearchRange> AdjustedSearchRange(const QString& option, vb::Date start, vb::Date end, vb::Date now) {
    const vb::Date today = now.datePart();
    if (SameText(option, kOptionComplete) || SameText(option, kOptionIncomplete) ||
        SameText(option, kOptionLastScheduled)) {
        // The options that look back need a start before today and an end no later than today.
        // With today at June 15, a range of June 1 to June 20 is replaced by the three months up
        // to now, while June 1 to June 15 stays. The new range carries the time of day of now.
        if (start.datePart() >= today || end.datePart() > today)
            return SearchRange{vb::DateAdd(QStringLiteral("m"), -3, now), now};
        return std::nullopt;
    }
    if (SameText(option, kOptionNextScheduled)) {
        // The mirror case: both ends must be today or later, and today itself is accepted.
        if (start.datePart() < today || end.datePart() < today)
            return SearchRange{now, vb::DateAdd(QStringLiteral("m"), 3, now)};
        return std::nullopt;
    }
    return std::nullopt;
}

QString BuildSearchReportSubtitle(int routineIndex, const QString& routineText, const QString& optionText,
                                  const QString& assistantText, const QString& email, vb::Date start, vb::Date end,
                                  bool advanced) {
    QString s = QStringLiteral("ROUTINE SEARCH REPORT<br><span class=subtext>");
    // The option is held by reference, which works because the table names only the constants of
    // the header; a temporary text would not outlive its row.
    struct Line {
        const QString& option;
        const char* all;
        const char* one;
    };
    const Line lines[] = {{kOptionComplete, "All Completed Routines", "Complete "},
                          {kOptionIncomplete, "All Incomplete Routines", "Incomplete "},
                          {kOptionNextScheduled, "All Next Scheduled Routines", "Next Scheduled "},
                          {kOptionLastScheduled, "All Last Scheduled Routines", "Last Scheduled "}};
    // The option's own text is not copied into the page, it only picks a row; a text that matches
    // no row leaves the line out.
    for (const Line& line : lines) {
        if (!SameText(optionText, line.option))
            continue;
        s += routineIndex == 0 ? QString::fromLatin1(line.all)
                               : QString::fromLatin1(line.one) + modHTML::EscapeHtml(routineText);
        s += QStringLiteral("<br>");
    }
    // The dates, the assistant and the address are used for the advanced search only; the quick
    // search has a fixed period line.
    if (advanced) {
        if (SameText(assistantText, kAnyone)) {
            s += QStringLiteral("Assigned To Any Assistant<br>");
        } else {
            s += QStringLiteral("Assigned To ") + modHTML::EscapeHtml(assistantText) + QStringLiteral("<br>");
            if (!email.trimmed().isEmpty()) {
                s += QStringLiteral("<a href='mailto:") + modHTML::EscapeHtmlAttribute(email) + QStringLiteral("'>") +
                     modHTML::EscapeHtml(email) + QStringLiteral("</a><br>");
            }
        }
        s += QStringLiteral("From ") + vb::FormatDate(start, QStringLiteral("m/d/yy")) + QStringLiteral(" To ") +
             vb::FormatDate(end, QStringLiteral("m/d/yy"));
    } else {
        s += QStringLiteral("Within 3 Month Period");
    }
    return s + QStringLiteral("</span>");
}

} // namespace modProbDomainScheduleRoutines
