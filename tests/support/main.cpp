#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One QApplication for the whole test run, offscreen unless told otherwise.
// The user's own data, configuration and cache folders are never touched: the
// run gets its own.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quorvtest-home-XXXXXX"));
    if (home.isValid()) {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const QString path = home.path() + '/' + QString::fromLatin1(name);
            QDir().mkpath(path);
            qputenv(name, path.toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
