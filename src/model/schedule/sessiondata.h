#pragma once
// Access to the session's data file for the schedule model, failing with a
// VBError (91, object not set) instead of crashing when no session is open.
#include "platform/dao/dao.h"
#include "platform/vbdate.h"

#include <QString>
#include <functional>
#include <optional>

namespace modProbDomainScheduleRoutines {

// Find criterion on a name column, compared without case.
inline const QString kNameCriterion = QStringLiteral("[name] = ? COLLATE NOCASE");

dao::Database& SessionDb();
dao::Recordset& SessionRecordset(const dao::RecordsetPtr& rs);
// Runs the work in one transaction of the session's file: true once it is
// committed; false, and nothing written, when any step of it threw.
bool InOneTransaction(const std::function<void(dao::Database&)>& work);
// Runs a shared recordset's query again when it is open; a failure leaves it as it was.
void RequeryIfOpen(const dao::RecordsetPtr& rs);
// After a failed AddNew/Edit, leaves the shared recordset usable again.
void CancelPendingUpdate(const dao::RecordsetPtr& rs);
// Finds the day's plan on grcsRoutineSchedule, leaving it on that row; its
// Routines text (Null read as empty), or nothing when the day has no row.
// Throws, as a failed read, when it has none and a row's date is a word.
std::optional<QString> FindDayPlan(vb::Date day);
// The Work Journal rows of one day, forward-only, in the order the file returns them.
// Throws, as a failed read, when an entry's date is a word: it may be of the day
// (unless the caller has made that check for several days: `datesChecked`).
dao::RecordsetPtr OpenJournalRowsOfDay(vb::Date day, bool datesChecked = false);
// Throws, as a failed read, when a row of the table has a date stored as a word.
void RefuseDamagedDates(const QString& table);

} // namespace modProbDomainScheduleRoutines
