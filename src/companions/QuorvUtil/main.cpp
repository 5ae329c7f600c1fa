/*
 * Joins the command-line arguments after the program's name into one target and has qvutil::Main
 * open it.
 */
#include "companions/qvutil.h"
#include "platform/ui/modal.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    vb::InstallWindowedPlatform();
    return qvutil::Main(qvutil::CommandLine(QApplication::arguments().mid(1)));
}
