#pragma once
// The window-free side of start-up and the login: the process values, the data
// files made from their templates, the first run's data, the credential check
// and the end or restart of the program.
#include "platform/vberror.h"
#include <QString>
#include <functional>

namespace modMain {

// Ends the program (the process exits). Tests install a handler that records
// the end instead; every caller returns at once after calling it.
void EndProgram(int exitCode = 0);
using EndProgramHandler = std::function<void(int exitCode)>;
EndProgramHandler SetEndProgramHandler(EndProgramHandler handler);
// True once EndProgram was called (only seen where a handler recorded the end;
// installing a handler clears it).
bool ProgramEnding();

// The program file that a restart runs: gstrProgramPath + "/Quorv".
QString ProgramFile();
// Starts a new instance of the program, without arguments. The process id, 0
// when the start failed.
qint64 StartNewInstance();
// Why a restart could not be made, as "Error <number>: <description>": the
// program file missing (53), not runnable (70), or refused by the system (5).
QString RestartErrorText();

// Start-up's first steps: error trap, versions, program and data folders (the
// data folder is created when missing), colour scheme, data file and federal
// tax file from their templates, "AppPath", font sizes, registered owner.
// False when the data folder cannot be had: the message was shown and the
// program ended.
bool InitProcess();
// Copies the templates of the data file and of the federal tax file into the
// data folder where those files are missing; an existing file is never replaced.
void EnsureDataFiles();

// The Master's default names proposed from the computer's registered owner.
struct MasterNames {
    QString first, middle, last;
};
MasterNames DeriveMasterNames(const QString& owner);

// The data side of the first run: when the Master table is empty, adds the
// Master row (names from the registered owner, the given login and passcode,
// trimmed) and the Tax Settings row in one transaction, sets the inception date
// and returns true. False when the Master table has a row (nothing written).
// Errors (data file missing, wrong password...) are thrown.
bool MasterTableIsEmpty();
void CreateFirstRunRows(const QString& login, const QString& passcode);

// The returning start: the Master's by-pass option (option_7). Throws.
bool ReadBypassFlag();
// Resets a blank "InceptionDate" to today (with the warning); sets gstrInceptionDate.
void CheckInceptionDate();

// The startup error handler: the message for the error ("not found" for 3024,
// else "Error starting program."), the log line, then the end of the program.
void StartupFailed(const vb::VBError& error);

// The login: the Master's user name as stored (for the login window's list).
// Throws; a data file without a Master row gives an empty result with
// hasMaster false.
QString MasterLogin(bool* hasMaster);
// The user the credentials belong to: "Master", an active assistant's friendly
// name, or "" when none. Both texts are trimmed and compared exactly with the
// trimmed stored values. Throws on data errors.
QString CheckLogin(const QString& userName, const QString& passcode);

// Fixes the session date and start time (gstrToday, gintDay/Month/Year, gstrSessionStart).
void SetSessionDate();

// Runs a step in the skip-and-continue mode: an error leaves the step out.
void TryStep(const std::function<void()>& step);

} // namespace modMain
