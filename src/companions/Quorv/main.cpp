#include "platform/ui/modal.h"
#include <QApplication>
#include <QLabel>
#include <QTimer>

// Placeholder main window until start-up lands. "--smoke" starts and exits at
// once, so the build can check that the program runs.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    vb::InstallWindowedPlatform();
    QLabel label("Quorvane");
    label.resize(320, 120);
    label.show();
    if (app.arguments().contains("--smoke"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
