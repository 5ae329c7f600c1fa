/*
 * Gives the schedule code its access to the open data file: the database, the shared recordsets, a
 * day's plan and a day's journal rows. SessionDb and SessionRecordset turn a missing or closed
 * object into an error at the point of use. Reads by date pair with RefuseDamagedDates, so a row
 * whose date cannot be read leads to an error and not to a wrong "nothing found". The helpers that
 * write or refresh log their errors and do not pass them on.
 */
#include "model/schedule/sessiondata.h"

#include "core/datafile.h"
#include "core/errorlog.h"
#include "model/schedule/routinetables.h"
#include "platform/dao/damaged.h"
#include "platform/variant.h"
#include "platform/vberror.h"

namespace modProbDomainScheduleRoutines {

dao::Database& SessionDb() {
    if (!modMain::gdbMain || !modMain::gdbMain->IsOpen())
        throw vb::VBError(vb::errObjectNotSet, QStringLiteral("Object variable not set"));
    return *modMain::gdbMain;
}

dao::Recordset& SessionRecordset(const dao::RecordsetPtr& rs) {
    if (!rs || !rs->IsOpen())
        throw vb::VBError(vb::errObjectNotSet, QStringLiteral("Object variable not set"));
    return *rs;
}

// Commit is reached only when work returns normally, so work must throw to call off its changes. A
// closed database also ends in false, since SessionDb is called inside the try.
bool InOneTransaction(const std::function<void(dao::Database&)>& work) {
    try {
        dao::Database& db = SessionDb();
        dao::Transaction transaction(db);
        work(db);
        transaction.Commit();
        return true;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return false;
    }
}

void RequeryIfOpen(const dao::RecordsetPtr& rs) {
    try {
        if (rs && rs->IsOpen())
            rs->Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

void CancelPendingUpdate(const dao::RecordsetPtr& rs) {
    try {
        // CancelUpdate is called only while an edit or a new record is pending; in DAO it is an
        // error otherwise.
        if (rs && rs->IsOpen() && rs->EditMode() != 0)
            rs->CancelUpdate();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

// Searches the shared recordset, so the current record moves with each call. A plan with empty
// Routines gives an empty text, which differs from no plan at all.
std::optional<QString> FindDayPlan(vb::Date day) {
    dao::Recordset& rs = SessionRecordset(modMain::grcsRoutineSchedule);
    rs.FindFirst(DateCriterion(), DateParams(day));
    if (rs.NoMatch()) {
        // A plan whose date is a word may be this day's: the day is not taken as unplanned.
        RefuseDamagedDates(QStringLiteral("Routine Schedule"));
        return std::nullopt;
    }
    return vb::TextOf(rs.Get(QStringLiteral("Routines")));
}

void RefuseDamagedDates(const QString& table) {
    if (dao::AnyDamaged(SessionDb(), table, QStringLiteral("Date")))
        throw vb::VBError(vb::errTypeMismatch, QStringLiteral("A date in [%1] is stored as a word").arg(table));
}

// Pass datesChecked as true only after RefuseDamagedDates has passed for the Work Journal; this
// spares a scan over many days from repeating the check. The rows can be read once, front to back.
dao::RecordsetPtr OpenJournalRowsOfDay(vb::Date day, bool datesChecked) {
    // An entry whose date is a word may be of this day: the day's journal is not read without it.
    if (!datesChecked)
        RefuseDamagedDates(QStringLiteral("Work Journal"));
    return SessionDb().OpenRecordset(QStringLiteral("SELECT [Routines] FROM [Work Journal] WHERE ") + DateCriterion(),
                                     dao::dbOpenForwardOnly, DateParams(day));
}

} // namespace modProbDomainScheduleRoutines
