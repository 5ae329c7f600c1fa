#pragma once
// The schedule model's data file plus the recordsets the Routine Manager
// adds (Default Routines, Assistants), and the window on it.
#include "model/schedule/scheduledb.h"
#include "routines/frmmdiroutinemanager.h"

#include <memory>

class RoutineManagerDb : public ScheduleDb {
protected:
    void SetUp() override;
    void TearDown() override;
    static void AddAssistant(const QString& name, bool active = true);
    static void AddPreferred(const QString& name, const vb::Variant& routines);
    static QString PreferredOf(const QString& name);
    modRoutines::frmMDIRoutineManager* Open(bool restore = true) {
        window = std::make_unique<modRoutines::frmMDIRoutineManager>();
        window->resize(1000, 720);
        if (restore)
            window->RestoreState();
        return window.get();
    }
    std::unique_ptr<modRoutines::frmMDIRoutineManager> window;
};
