#pragma once
// What must hold after every step of a household's journey, each a function
// that reads the session's open data file and returns its faults, one line
// each (empty when it holds). The hours between time sheet and checks are
// quorvtest::payroll::TimeSheetPaymentFaults, shared with the Payroll Manager's
// tests.
#include "household.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace journeys {

// Every row of every table, one line a row, for "nothing changed".
QStringList RowsOfDataFile();
// The planned schedule of each day that has a row.
QMap<QDate, QString> PlannedDays();
// A schedule's groups as "TIME|routine|assistant", sorted; the same groups
// compare equal whatever their order, descriptions or case.
QStringList Groups(const QString& schedule);

// Each assistant's preferred schedule (by lower-case name), as Groups gives it.
QMap<QString, QStringList> PreferredSchedules();

// A day's schedule changes only through a planning that covers it; an OK
// writes what was chosen; an abandoned or refused command changes no row.
QStringList ScheduleFaults(const QMap<QDate, QString>& before, const QMap<QDate, QString>& after,
                           const StepEffects& effects);
// A preferred schedule changes only through a command that writes it.
QStringList PreferredFaults(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after,
                            const StepEffects& effects);
// The Routines rows (as RowsOfDataFile gives them) that the day view puts back when
// it shows that day to the session's user: for a day after today, a routine named
// by a group the user sees that Routines lacks (in any case), with the schedule's
// description and the category "|"; none for today or an earlier day.
QStringList RestoredRoutineRows(const QDate& day, const QDate& today);
// Rows added or changed by a step that changes nothing, beyond its restoredRoutines.
QStringList UnchangedFaults(const QStringList& before, const QStringList& after, const StepEffects& effects);
// Every routine ticked at a log-off that wrote a time sheet entry is in that
// entry; a log-off never says nothing was scheduled while a routine is ticked.
QStringList LogOffFaults(const StepEffects& effects);
// A statement's totals are the sums over the valid checks of its period.
QStringList StatementFaults(const StepEffects& effects);
// Every time sheet entry has its own visit key.
QStringList VisitKeyFaults();
// The data file passes its integrity check.
QStringList IntegrityFaults();

// The lines the data folder's err.log gained since `read` (the bytes of it read
// so far), which moves to its end; a log made shorter is read from its start.
// A normal step writes none: the journeys and the walk fail on each line that
// no fault they injected explains.
QStringList NewErrorLogLines(qint64& read);

// The visit keys of the open data file.
QSet<QString> VisitKeysHere();
// No visit this file held is gone unless it was deleted here (listed in Deleted
// Visits): neither a push nor a pull takes one away.
QStringList LostVisitFaults(const QSet<QString>& known);

// What the Master edits that a pull may take from the remote copy: each day's plan
// ("day 2024-11-05") and each assistant's record ("assistant ann", every column but
// the row's number), by key, as text.
QMap<QString, QString> EditableRows();
// The text EditableRows gives for a row that is not there (deleted here).
inline const QString kNoRow = QStringLiteral("<no row>");
// The edits made here since the last push (key to the text they left) that a pull
// undid: each must still be as it was left.
QStringList UndoneEditFaults(const QMap<QString, QString>& editsHere, const QMap<QString, QString>& now);
// A pull of a remote file the last push did not write: no assistant of this file
// changed, added or gone, and no day plan this file had changed (one it lacked may
// be added). The rows as EditableRows gives them before and after.
QStringList UnmarkedPullFaults(const QMap<QString, QString>& before, const QMap<QString, QString>& now);

} // namespace journeys
