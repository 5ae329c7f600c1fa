/*
 * Turns a launcher's name into a running program. Main looks the name up in a fixed table, and Run
 * then starts the listed file from the launcher's own folder or shows a message box and returns a
 * failure code. The QApplication has to exist first, because both the folder lookup and the
 * message box depend on it.
 */
#include "companions/launcher.h"
#include "documents/html.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/ui/modal.h"
#include <QApplication>
#include <QFileInfo>

namespace launchers {

namespace {
const QString CRLF = QStringLiteral("\r\n");
// The maker's own host for the support pages, without its final "/".
const QString kSupportHost = modHTML::kMakerWebAddress.chopped(1);

// The table is built on the first call and kept until the program ends, so the pointers that Find
// hands out stay valid.
const QList<Launcher>& all() {
    static const QList<Launcher> list = {
        {"Zarvell", "Quorv", {"0"}, "Schedule Manager", "Unable to start Schedule Manager.  "},
        {"Tessaly", "Quorv", {"1"}, "Routine Manager", "Unable to start Routine Manager.  "},
        {"Dovrick", "Quorv", {"2"}, "Payroll Manager", "Unable to start Payroll Manager.  "},
        {"Hinlow", "Quorv", {"3"}, "Employee Manager", "Unable to start Employee Manager.  "},
        {"Pelarn", "Quorv", {"4"}, "Recruitment Manager", "Unable to start Recruitment Manager.  "},
        {"Yendral", "QuorvUtil", {kSupportHost + "/qvsupport.php?cmd=fromApp"}, "Online Support",
         "Unable to open Online Support.  "},
        {"Corbask", "QuorvUtil", {kSupportHost + "/contactus.php?cmd=techsupportFromApp"}, "Technical Support Email",
         "Unable to Email Technical Support.  "},
    };
    return list;
}
} // namespace

const Launcher* Find(const QString& name) {
    for (const Launcher& launcher : all())
        if (launcher.name == name)
            return &launcher;
    return nullptr;
}

QString FailureMessage(const Launcher& launcher) {
    return launcher.firstLine + CRLF + CRLF + launcher.module + " requires '" + launcher.target + "' in" + CRLF +
           "the program folder." + CRLF + CRLF + "Please check your installation and try" + CRLF + "again." + CRLF +
           CRLF;
}

int Run(const Launcher& launcher, const QString& folder) {
    const QString target = folder + "/" + launcher.target;
    // StartProgram gives 0 when the start failed. A missing file and a failed start therefore both
    // fall through to the same message and exit code 1.
    if (QFileInfo(target).isFile() && vb::StartProgram(target, launcher.arguments, folder) != 0)
        return 0;
    vb::MsgBox(FailureMessage(launcher), vb::vbOKOnly | vb::vbCritical, launcher.name);
    return 1;
}

int Main(const QString& name, int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(name);
    vb::InstallWindowedPlatform();
    const Launcher* launcher = Find(name);
    // An unlisted name ends with code 2 and no message, since the message text comes from the
    // table row.
    if (!launcher)
        return 2;
    return Run(*launcher, QCoreApplication::applicationDirPath());
}

} // namespace launchers
