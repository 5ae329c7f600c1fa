/*
 * Reads needs-assessment worksheets from the session's data file: the seven days of one worksheet,
 * expanded into schedules, and the names of the valid ones. Read failures are caught and logged
 * here, and the caller learns of them only through the optional ListRead.
 */
#include "model/schedule/worksheetschedules.h"

#include "core/datafile.h"
#include "core/programrun.h"
#include "core/errorlog.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/sessiondata.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

QStringList GetWorksheetDaySchedules(const QString& worksheet, modDataOps::ListRead* read) {
    if (read)
        *read = modDataOps::ListRead::Complete;
    // Declared outside the try because the day loop below goes on reading from the row found
    // there.
    dao::Recordset* rs = nullptr;
    try {
        rs = &SessionRecordset(modMain::grcsWorksheets);
        rs->FindFirst(QStringLiteral("[Name] = ? COLLATE NOCASE"), {worksheet});
        if (rs->NoMatch())
            return {};
        // A Null or empty mark counts as valid; only a stored false value refuses the worksheet.
        const vb::Variant valid = rs->Get(QStringLiteral("Valid"));
        if (!valid.isNull() && !valid.isEmpty() && !vb::CBool(valid))
            return {};
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        if (read)
            *read = modDataOps::ListRead::NotStarted;
        return {};
    }
    QStringList days;
    // Each day has its own try and is appended even when it fails, so a bad Tuesday leaves a blank
    // at index 2 and the later days keep their places.
    for (const QString& weekday : modMain::gastrDayNames) {
        QString schedule;
        try {
            schedule = ExpandWorksheetDay(vb::TextOf(rs->Get(weekday)));
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            if (read)
                *read = modDataOps::ListRead::Partial;
        }
        days.append(schedule);
    }
    return days;
}

QString ExpandWorksheetDay(const QString& day) { return ExpandWorksheetDayWith(day, GetRoutineDescription); }

QStringList FillWorksheetList(const std::optional<QString>& firstItem, modDataOps::ListRead* read) {
    using modDataOps::ListRead;
    QStringList names;
    // Moves on with the read: NotStarted if the query fails to open, Partial while rows are read,
    // Complete after the last one.
    ListRead reached = ListRead::NotStarted;
    try {
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
            QStringLiteral("SELECT [Name] FROM [Worksheets] WHERE [Valid] <> 0 ORDER BY [Name] COLLATE NOCASE ASC"),
            dao::dbOpenForwardOnly);
        reached = ListRead::Partial;
        for (; !rs->IsEOF(); rs->MoveNext())
            names.append(vb::TextOf(rs->Get(QStringLiteral("Name"))));
        reached = ListRead::Complete;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    if (read)
        *read = reached;
    if (reached == ListRead::Complete && firstItem)
        names.prepend(*firstItem);
    return names;
}

} // namespace modProbDomainScheduleRoutines
