#pragma once
// The data folder's error log (err.log) and its temporary files. Every catch
// notes what it caught here; the window that called shows the message.
#include <QString>
#include <exception>
#include <source_location>

namespace modFileIO {

// Appends message + CRLF to gstrDataPath + "/err.log", then deletes the window
// state files of the data folder (every ".tmp" file but the remote data copy).
void LogError(const QString& message);

// Notes a failure that the code catches and gets over, as one line of
// err.log: where it was caught (file, line and function) and its cause (the
// error number and description, or the exception's text). The window state
// files stay. Without a data folder the line goes to the standard error.
void LogCaught(const std::exception& e, std::source_location where = std::source_location::current());
// The same inside a catch of anything: the cause is the exception in flight,
// when it is a std::exception.
void LogCaught(std::source_location where = std::source_location::current());

// Deletes every file directly in the data folder whose extension is TMP (any
// case). Stops at the first file that cannot be deleted and returns false.
bool DeleteTempFiles();

// Deletes the window state files: DeleteTempFiles less the remote data copy
// "QuorvDat.tmp", which the workstation pull keeps between its runs.
bool DeleteStateFiles();

} // namespace modFileIO
