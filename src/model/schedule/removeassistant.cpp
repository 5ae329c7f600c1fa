/*
 * Takes an assistant's groups out of today's plan from the current minute on, and out of later
 * plans altogether, in one transaction. Today's row is written through the shared schedule
 * recordset, later rows through a recordset of their own. The shared one is requeried at the end
 * in either case.
 */
#include "model/schedule/removeassistant.h"

#include "core/datafile.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/sessiondata.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

namespace {

// Writes a plan's new text on the recordset's current row.
void RewriteRoutines(dao::Recordset& rs, const QString& routines) {
    // The recordset must already stand on the row to change. For today's plan that is the shared
    // recordset, so nothing may move it between FindDayPlan and this write.
    rs.Edit();
    rs.Set(QStringLiteral("Routines"), routines);
    rs.Update();
}

void RequerySchedule() {
    try {
        SessionRecordset(modMain::grcsRoutineSchedule).Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

} // namespace

bool RemoveAssistantFromSchedule(const QString& assistant) {
    if (modValidation::IsBlank(assistant))
        return true;
    // The clock, read once: rows are compared by day, groups by minute.
    const vb::Date now = vb::Now();
    const vb::Date today = now.datePart();
    // Minutes since midnight: 14:05 gives 845.
    const int nowMinutes = vb::Hour(now) * 60 + vb::Minute(now);

    bool ok = false;
    try {
        dao::Database& db = SessionDb();
        dao::Transaction transaction(db);
        const std::optional<QString> todays = FindDayPlan(today);
        if (todays && IsAssistantInSchedule(*todays, assistant))
            RewriteRoutines(SessionRecordset(modMain::grcsRoutineSchedule),
                            StripAssistantGroupsFromMinute(*todays, assistant, nowMinutes));
        // Starting at today + 1 keeps today's plan out of this pass, which removes groups whatever
        // their time.
        const dao::RecordsetPtr later = db.OpenRecordset(
            QStringLiteral("SELECT * FROM [Routine Schedule] WHERE [Date] >= ? ORDER BY [Date] ASC"), dao::dbOpenDynaset,
            {vb::Variant(today + 1)});
        for (; !later->IsEOF(); later->MoveNext()) {
            const QString routines = vb::TextOf(later->Get(QStringLiteral("Routines")));
            if (IsAssistantInSchedule(routines, assistant))
                RewriteRoutines(*later, StripAssistantGroups(routines, assistant));
        }
        later->Close();
        transaction.Commit();
        ok = true;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // A throw between Edit and Update can leave the shared recordset in the middle of an edit,
        // so this comes before the requery.
        CancelPendingUpdate(modMain::grcsRoutineSchedule);
    }
    RequerySchedule();
    return ok;
}

} // namespace modProbDomainScheduleRoutines
