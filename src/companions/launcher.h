#pragma once
// The seven launchers: each starts the main program on one module window, or
// the opener on a support page, and speaks only when it cannot.
#include <QString>
#include <QStringList>

namespace launchers {

struct Launcher {
    QString name;        // the program's name, also its message box title
    QString target;      // program file in the launcher's own folder
    QStringList arguments;
    QString module;      // what the message names
    QString firstLine;   // first line of the message
};

// Looks up a launcher by its program name ("Pelarn"...); nullptr when unknown.
const Launcher* Find(const QString& name);
// The message shown when the target cannot be started.
QString FailureMessage(const Launcher& launcher);
// Starts the launcher's target from folder; returns the process exit code.
int Run(const Launcher& launcher, const QString& folder);
// main() of every launcher: its own folder and name from the running program.
int Main(const QString& name, int argc, char** argv);

} // namespace launchers
