#pragma once
// Schedule searches over Routine Schedule: the scheduled routines that match
// a routine, an option (complete, incomplete, next or last scheduled) and an
// assistant, with their completion status against the Work Journal, listed
// into a ScheduleRowSink (Routine, Date & Time, Assistant, Status). The
// window checks its choices, shows the messages and keeps the search state.
#include "model/schedule/dayviews.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QString>

#include <optional>

namespace modProbDomainScheduleRoutines {

inline const QString kAllRoutines = QStringLiteral("All Routines");
inline const QString kAnyone = QStringLiteral("Anyone");
inline const QString kOptionComplete = QStringLiteral("Complete");
inline const QString kOptionIncomplete = QStringLiteral("Incomplete");
inline const QString kOptionNextScheduled = QStringLiteral("Next scheduled");
inline const QString kOptionLastScheduled = QStringLiteral("Last scheduled");

// The search results' columns: Routine, Date & Time, Assistant and Status. The
// Master's and the assistant's result lists, the Routine Search Results page
// and the sorting are made from it.
const modReports::Columns& ScheduleSearchColumns();

// The scan stops after the first day that leaves this many rows or more.
constexpr int kSearchRowLimit = 100;

struct ScheduleSearch {
    QString routine;   // the routine choice's text ("All Routines" for all)
    QString option;    // the option choice's text
    QString assistant; // advanced only: the assistant choice's text ("Anyone" for all)
    bool advanced = false;
    vb::Date start; // days searched, both included (times of day ignored)
    vb::Date end;
};

struct SearchRange {
    vb::Date start;
    vb::Date end;
};
// The quick search's range: the 90 days up to today, or from today for "Next scheduled".
SearchRange QuickSearchRange(const QString& option, vb::Date today);

// Lists the matching groups (never "Departure") day by day, newest day first
// but oldest first for "Next scheduled", stopping after the first day that
// leaves 100 rows or more; then selects the first row and returns the number
// of rows. The quick search lists for the viewer: the Master and, with
// seeOtherAssistants (option_3), every assistant see all groups, others
// their own. A failing day is skipped; when read is given, a failed read
// instead leaves the list empty, returns 0 and sets *read false.
int RunScheduleSearchRows(ScheduleRowSink& list, const ScheduleSearch& search, const ScheduleViewer& viewer,
                          vb::Date today, bool* read = nullptr);

// The result caption: "Res&ults (n):", "Res&ults (100+):" above 100 rows.
QString SearchResultCaption(int rows);

// The saved search: the three positions, then the two picker values in the
// computer's date form, then the routine's and the assistant's names, each
// followed by "'" (as modUI::JoinStateFields writes fields, so a name holding
// "'" comes back whole). The names find the choices again whatever was added,
// removed or renamed around them; a search saved before they were kept holds
// the five first fields alone.
QString BuildSearchState(int routineIndex, int optionIndex, int assistantIndex, const vb::Variant& start,
                         const vb::Variant& end, const QString& routine, const QString& assistant);

struct SavedSearch {
    int routineIndex = -1;
    int optionIndex = -1;
    int assistantIndex = -1;
    QString start; // the pickers' values as saved
    QString end;
    // None in a search saved before the names were kept.
    std::optional<QString> routine;
    std::optional<QString> assistant;
};
// A saved search read back: nothing when the state holds fewer than its five
// first fields; throws when a position is not a number.
std::optional<SavedSearch> ReadSearchState(const QString& state);

// The range the advanced pane moves to when the option changes, or nothing
// when the current range fits the option. now is the clock's date and time.
std::optional<SearchRange> AdjustedSearchRange(const QString& option, vb::Date start, vb::Date end, vb::Date now);

// The search report's heading (HTML; the texts escaped). Position 0 of the
// routine choice stands for all routines; the assistant line says "Any
// Assistant" when the assistant text is "Anyone", else names the assistant,
// with a mail link when the address is not blank.
QString BuildSearchReportSubtitle(int routineIndex, const QString& routineText, const QString& optionText,
                                  const QString& assistantText, const QString& email, vb::Date start, vb::Date end,
                                  bool advanced);

} // namespace modProbDomainScheduleRoutines
