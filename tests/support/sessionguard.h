#pragma once
// The session globals (core/datafile.h, sessionuser.h, folders.h, programrun.h;
// and the options beside them) as they
// were before a test, put back after it: a test or fixture only sets what it
// needs. Installed once for every test program by the shared test main, around
// each test suite and each test.
#include "platform/dao/dao.h"
#include <QString>
#include <memory>

namespace quorvtest {

class SessionSnapshot {
public:
    // Takes every session global, the connection and the session recordsets.
    SessionSnapshot();
    ~SessionSnapshot();
    // Puts them back: the recordsets first, then the connection and its
    // workspace, so that what a test opened is closed in that order.
    void Restore();

private:
    struct Values;
    std::unique_ptr<Values> values_;
};

// The session's data file (modMain::gdbMain), for a test that fills or reads it
// without the session globals' header, which every test that includes it
// compiles again when it changes.
dao::Database& SessionDb();
// The same for a session recordset, by its table ("Work Journal" for
// modMain::grcsWorkJournal, "Evaluations" for grcsEvaluations).
dao::RecordsetPtr& SessionRecordset(const QString& table);

// Adds the listener that takes a snapshot at every suite's and test's start and
// restores it at its end.
void InstallSessionGuard();

// Starts the program's Master session on the data file of the data folder, as
// the log-in does for the Master; true when the session opened the data file
// (else false, with a test failure).
bool StartMasterSession();

// Ends the session a test started through the log-in or the session's start:
// the log-in window goes, the main window unloads (its module windows save
// their states on the way), the data file closes, and the end of the program
// and the session's services are the stand-ins again. The globals are left to
// the guard.
void EndSession();

// A data file made from the program folder's template with the Master "Pat"
// (log-in "BossLogin", password "Secret1"), left open for the test's own rows;
// null, with a test failure, when the template cannot be copied.
dao::DatabasePtr MakeMasterDataFile(const QString& programFolder, const QString& dataFile);

} // namespace quorvtest
