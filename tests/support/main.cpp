#include "platform/ui/application.h"
#include "sessionguard.h"
#include "templateinputs.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// The tests lay out the data file template the build made. A test program run
// on its own (not through ctest, whose first step builds it) refuses to run
// on a template that is missing or older than what it is made from, rather
// than fail in puzzling ways. Empty when the template is current.
QString StaleTemplate() {
    const QFileInfo made(QStringLiteral(QUORV_DATA_TEMPLATE));
    if (!made.exists())
        return QStringLiteral("The data file template %1 is missing.").arg(made.filePath());
    for (const char* input : {QUORV_DATA_TEMPLATE_INPUTS}) {
        const QFileInfo from(QString::fromUtf8(input));
        if (from.exists() && from.lastModified() > made.lastModified())
            return QStringLiteral("The data file template %1 is older than %2.").arg(made.filePath(), from.filePath());
    }
    return QString();
}

bool ListsTestsOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}
} // namespace

// One QApplication for the whole test run, offscreen unless told otherwise.
// The user's own data, configuration and cache folders are never touched: the
// run gets its own.
int main(int argc, char** argv) {
    if (!ListsTestsOnly(argc, argv)) {
        const QString stale = StaleTemplate();
        if (!stale.isEmpty()) {
            std::fprintf(stderr, "%s\nBuild it first: cmake --build <build folder> --target quorv_data_template\n",
                         qPrintable(stale));
            return 1;
        }
    }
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
    vb::Application app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    ::testing::InitGoogleTest(&argc, argv);
    // Each test leaves the session globals as it found them, whatever order the
    // tests run in.
    quorvtest::InstallSessionGuard();
    return RUN_ALL_TESTS();
}
