#include "core/globals.h"
#include "core/ui/session.h"
#include "platform/ui/modal.h"
#include "shell/sessionhooks.h"
#include <QApplication>
#include <QIcon>
#include <QTimer>

// "--smoke" starts and exits at once, so the build can check that the program
// runs without touching any data.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion("1.0");
    QApplication::setQuitOnLastWindowClosed(false);
    vb::InstallWindowedPlatform();
    if (app.arguments().contains("--smoke")) {
        QTimer::singleShot(0, &app, &QApplication::quit);
        return app.exec();
    }
    // The launchers pass the start module; the main window reads it after a Master login.
    if (app.arguments().size() > 1)
        modMain::gstrCommandLine = " " + app.arguments().at(1);
    modShell::InstallSessionHooks();
    // The program's icon for every window that sets none of its own.
    QApplication::setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + "/pictures/program.png"));
    modMain::Main();
    return app.exec();
}
