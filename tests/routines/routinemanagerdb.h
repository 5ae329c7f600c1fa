#pragma once
// The schedule model's data file plus the recordsets the Routine Manager
// adds (Default Routines, Assistants), and the window on it.
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/sessionuser.h"
#include "model/schedule/scheduledb.h"
#include "routines/frmmdiroutinemanager.h"
#include "routines/routinetabs.h"

#include <memory>

class RoutineManagerDb : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        modMain::grcsDefaultRoutines = modMain::gdbMain->OpenRecordset("Default Routines", dao::dbOpenDynaset);
        modMain::grcsAssistants = modMain::gdbMain->OpenRecordset("Assistants", dao::dbOpenDynaset);
        modMain::gstrCurrentUser = "Master";
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modRoutines::ResetRoutineTabs();
    }
    void TearDown() override {
        window.reset();
        modRoutines::ResetRoutineTabs();
        for (dao::RecordsetPtr* rs : {&modMain::grcsDefaultRoutines, &modMain::grcsAssistants}) {
            try {
                if (*rs && (*rs)->IsOpen())
                    (*rs)->Close();
            } catch (const std::exception&) {
            }
        }
        ScheduleDb::TearDown();
    }
    static void AddAssistant(const QString& name, bool active = true) {
        modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active});
        modMain::grcsAssistants->Requery();
    }
    static void AddPreferred(const QString& name, const vb::Variant& routines) {
        modMain::gdbMain->Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES (?, ?)", {name, routines});
        modMain::grcsDefaultRoutines->Requery();
    }
    static QString PreferredOf(const QString& name) {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            "SELECT [Routines] FROM [Default Routines] WHERE [Name] = ?", dao::dbOpenForwardOnly, {name});
        if (rs->IsEOF())
            return "<none>";
        const vb::Variant v = rs->Get("Routines");
        return v.isNull() ? QString("<null>") : vb::TextOf(v);
    }
    modRoutines::frmMDIRoutineManager* Open(bool restore = true) {
        window = std::make_unique<modRoutines::frmMDIRoutineManager>();
        window->resize(1000, 720);
        if (restore)
            window->RestoreState();
        return window.get();
    }
    std::unique_ptr<modRoutines::frmMDIRoutineManager> window;
};
