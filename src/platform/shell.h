#pragma once
// Starting programs and opening documents. Programs always start with an
// argument list (paths with blanks stay one argument). Tests record the
// calls instead of running anything.
#include <QString>
#include <QStringList>
#include <functional>

namespace vb {

// Starts a program detached; returns its process id, 0 on failure.
qint64 StartProgram(const QString& program, const QStringList& arguments = {},
                    const QString& workingDirectory = QString());
// Why a program cannot be started at all, before trying: number 53 "File not
// found" when there is no file, 70 "Permission denied" when it may not be run;
// number 0 when nothing stands in the way.
struct StartProblem {
    int number = 0;
    QString description;
};
StartProblem ProgramStartProblem(const QString& program);
// Opens a path or web address with the desktop's handler (xdg-open). False on failure.
bool ShellOpen(const QString& pathOrAddress);
// Opens like ShellOpen and waits for the handler's verdict; returns a result in
// the manner of the classic shell: above 32 on success, else a failure code
// (2 file not found, 3 path not found, 5 access denied, 31 no program
// registered for the file, other codes unexplained). A recorder's 1 counts
// as success.
long ShellOpenResult(const QString& pathOrAddress);

struct ShellCall {
    enum Kind { Start, Open } kind = Start;
    QString program; // the program, or the path/address opened
    QStringList arguments;
    QString workingDirectory;
};
// A recorder answers instead of the system: it returns the process id (or 0 for
// failure; for Open, non-zero is success).
using ShellHandler = std::function<qint64(const ShellCall&)>;
ShellHandler SetShellHandler(ShellHandler handler);

// True when another instance of the main program was already running when this
// one asked (the data file's compaction is skipped then). Asked at the moment of
// the call, not once at start.
bool PreviousInstance();
using PreviousInstanceHandler = std::function<bool()>;
PreviousInstanceHandler SetPreviousInstanceHandler(PreviousInstanceHandler handler);

} // namespace vb
