/*
 * Prepares each Routine Manager test on top of the base fixture: two shared recordsets are opened,
 * and the user, options and routine tabs are set. The Add helpers insert through the database and
 * then requery the matching recordset, so they need SetUp to have run.
 */
#include "routines/routinemanagerdb.h"

#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/sessionuser.h"
#include "routines/routinetabs.h"

void RoutineManagerDb::SetUp() {
    ScheduleDb::SetUp();
    modMain::grcsDefaultRoutines = modMain::gdbMain->OpenRecordset("Default Routines", dao::dbOpenDynaset);
    modMain::grcsAssistants = modMain::gdbMain->OpenRecordset("Assistants", dao::dbOpenDynaset);
    modMain::gstrCurrentUser = "Master";
    modMain::gAppOptions.Init("RecallDialogState`True`");
    modRoutines::ResetRoutineTabs();
}

void RoutineManagerDb::TearDown() {
    // The window goes first, while the recordsets are still open.
    window.reset();
    modRoutines::ResetRoutineTabs();
    for (dao::RecordsetPtr* rs : {&modMain::grcsDefaultRoutines, &modMain::grcsAssistants}) {
        // Caught per recordset, so a failed Close skips neither the other one nor the base
        // TearDown.
        try {
            if (*rs && (*rs)->IsOpen())
                (*rs)->Close();
        } catch (const std::exception&) {
        }
    }
    ScheduleDb::TearDown();
}

void RoutineManagerDb::AddAssistant(const QString& name, bool active) {
    modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active});
    modMain::grcsAssistants->Requery();
}

void RoutineManagerDb::AddPreferred(const QString& name, const vb::Variant& routines) {
    modMain::gdbMain->Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES (?, ?)", {name, routines});
    modMain::grcsDefaultRoutines->Requery();
}

QString RoutineManagerDb::PreferredOf(const QString& name) {
    // A query of its own leaves the shared recordset's current row alone.
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        "SELECT [Routines] FROM [Default Routines] WHERE [Name] = ?", dao::dbOpenForwardOnly, {name});
    if (rs->IsEOF())
        return "<none>";
    const vb::Variant v = rs->Get("Routines");
    return v.isNull() ? QString("<null>") : vb::TextOf(v);
}
