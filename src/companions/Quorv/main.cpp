#include "core/globals.h"
#include "core/ui/session.h"
#include "platform/ui/modal.h"
#include "shell/sessionhooks.h"
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
// "--time-to-login" ends the program the moment the login window shows, so
// the benchmark can time the start as the user waits for it.
class ExitWhenLoginShows : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmLogin")) {
            std::fputs("login window shown\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};
} // namespace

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
    if (app.arguments().contains("--time-to-login")) {
        modMain::gstrCommandLine.clear();
        app.installEventFilter(new ExitWhenLoginShows);
    }
    // The program's icon for every window that sets none of its own.
    QApplication::setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + "/pictures/program.png"));
    modMain::Main();
    return app.exec();
}
