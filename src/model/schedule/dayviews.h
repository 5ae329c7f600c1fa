#pragma once
// A day's schedule as list rows (Time, Routine, Assistant, status) for the
// Routine Calendar and the assistant's schedule window. The model stays
// window-free: the window hands in a ScheduleRowSink that writes into its
// report list view.
#include "core/reportcolumns.h"

#include <QString>
#include <QStringList>

namespace modProbDomainScheduleRoutines {

struct ScheduleGroup;

// The day list's columns: Time, Routine, Assistant and Status. The Master's
// and the assistant's day lists, the Day Schedule page and the sorting are made
// from it.
const modReports::Columns& DayScheduleColumns();
// A day list's row of a group, a text per column.
QStringList DayScheduleRow(const ScheduleGroup& g, const QString& status);
// The one row of a day without groups to list: the text under Routine, "n/a" elsewhere.
QStringList DayPlaceholderRow(const QString& text);

// What the day views need of a report list view (rows counted from 1).
class ScheduleRowSink {
public:
    virtual ~ScheduleRowSink() = default;
    // Removes every row, keeping the columns.
    virtual void Reset() = 0;
    // Appends a row (column 1 text, then the further columns) and selects it.
    virtual void AddRow(const QStringList& columns) = 0;
    virtual int RowCount() const = 0;
    // Selects the row at a 1-based index.
    virtual void SelectRow(int index) = 0;
};

inline const QString kStatusCompleted = QStringLiteral("Compl.");
inline const QString kStatusIncomplete = QStringLiteral("Incompl.");
inline const QString kStatusScheduled = QStringLiteral("Scheduled");

// Who is asking: the Master sees every group, an assistant user the own
// groups only unless seeOtherAssistants (the Master's option_1) is set.
struct ScheduleViewer {
    QString currentUser;
    bool seeOtherAssistants = false;
};
// The session's viewer: gstrCurrentUser and the Master's option_1.
ScheduleViewer SessionScheduleViewer();

// A past day or today: finds the date's plan on grcsRoutineSchedule and lists
// each visible group as "Compl." or "Incompl." against the Work Journal; a
// day without a plan gets one placeholder row ("Nothing scheduled" for the
// clock's date, "Nothing was scheduled" for other dates). False when the day
// could not be read: the list is left empty, never with a part of the day.
bool FillDayScheduleView(ScheduleRowSink& list, const QString& date, const ScheduleViewer& viewer);
bool FillDayScheduleView(ScheduleRowSink& list, const QString& date);
// A coming day: lists the visible groups of the date's plan as "Scheduled"
// (the caller has checked that the plan is not blank), putting back into the
// library each routine it shows. Leaves grcsRoutineSchedule on the date's row.
// False, with the list empty, when the day could not be read.
bool FillCurrentScheduleView(ScheduleRowSink& list, const QString& date, const ScheduleViewer& viewer);
bool FillCurrentScheduleView(ScheduleRowSink& list, const QString& date);

// "Unable to read schedule." for a day the data file refused.
QString DayScheduleUnreadText();

} // namespace modProbDomainScheduleRoutines
