/*
 * Opens one document or web address and shows a message box when that fails. Main picks the way:
 * the browser from the settings if that file exists, otherwise OpenWithShell, which judges the
 * shell's result code and takes its explanation from ShellErrorText. A browser that is found but
 * does not start ends the run; the shell is not tried after it.
 */
#include "companions/qvutil.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include <QFileInfo>

namespace qvutil {

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

QString CommandLine(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

QString ShellErrorText(long code) {
    switch (code) {
    case 0:
        return "The operating system is out of memory or resources.";
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied access to the specified file.";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 26:
        return "A sharing violation occurred.";
    case 27:
        return "The file name association is incomplete or invalid.";
    case 28:
        return "The DDE transaction could not be completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The Dynamic Data Exchange (DDE) transaction could not be completed because other DDE transactions "
               "were being processed.";
    case 31:
        return "There is no application associated with the given file name extension. This error will also be "
               "returned if you attempt to print a file that is not printable.";
    case 32:
        return "The specified dynamic-link library (DLL) was not found.";
    // A code without a text, such as 11, gives an empty string; the message in OpenWithShell then
    // just has a blank line in that place.
    default:
        return QString();
    }
}

void OpenWithShell(const QString& target) {
    const long result = vb::ShellOpenResult(target);
    // Results above 32 mean success, so 33 returns silently while 32 and below are reported.
    if (result > 32)
        return;
    vb::MsgBox("We are sorry, but an error was encountered opening   " + CRLF + "the following document: " + CRLF +
                   CRLF + target + CRLF + CRLF + ShellErrorText(result) + CRLF + CRLF +
                   "Try to fix the problem and then try again or email  " + CRLF + "technical support for assistance." +
                   CRLF + CRLF,
               vb::vbOKOnly | vb::vbExclamation, vb::kProgramTitle);
}

int Main(const QString& commandLine) {
    // With nothing to open, the user is told so and the run still counts as a success, with exit
    // code 0.
    if (commandLine.isEmpty()) {
        vb::MsgBox("This is a helper application for Quorvane.   " + CRLF + CRLF + "No operations have been executed." +
                       CRLF + CRLF,
                   vb::vbOKOnly | vb::vbCritical, vb::kProgramTitle);
        return 0;
    }
    // An empty setting, or one naming a file that no longer exists, is passed over without a
    // message and leads to the shell below.
    const QString browser = vb::GetSetting("Browser");
    if (!browser.isEmpty() && QFileInfo(browser).isFile()) {
        // The browser gets the target as one argument, so a path with blanks stays whole.
        if (vb::StartProgram(browser, {commandLine}) == 0) {
            vb::MsgBox("Failed opening browser.  " + CRLF + CRLF + "The program \"" + browser +
                           "\" could not be started." + CRLF + CRLF +
                           "  You will have to open your browser manually " + CRLF + "and navigate to the webpage." +
                           CRLF + CRLF,
                       vb::vbOKOnly | vb::vbCritical, vb::kProgramTitle);
            return 1;
        }
        return 0;
    }
    // OpenWithShell returns no result, so the exit code is 0 even after it has reported a failure.
    OpenWithShell(commandLine);
    return 0;
}

} // namespace qvutil
