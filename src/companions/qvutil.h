#pragma once
// The document and web-page opener: opens its one argument with the browser
// named by the setting "Browser" (the preferred browser of User Settings),
// else with the desktop's handler, and speaks only when that fails.
#include <QString>
#include <QStringList>

namespace qvutil {

// The command line as the program received it: its arguments joined by one
// blank, used unchanged (a path with blanks arrives whole).
QString CommandLine(const QStringList& arguments);
// The start routine; returns the process exit code.
int Main(const QString& commandLine);
// Asks the desktop's handler to open target and reports a failure.
void OpenWithShell(const QString& target);
// The explanation of a shell failure code ("" for codes without one).
QString ShellErrorText(long code);

} // namespace qvutil
