// User Settings keeps one size on every tab and at both font sizes, and the
// first-run detection of the programs runs under the busy pointer while the
// windows keep painting.
#include "core/datastore.h"
#include "core/globals.h"
#include "platform/dao/dao.h"
#include "shell/frmuserinfo.h"
#include "testsupport.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTimer>

using namespace modMain;

namespace {

class UserInfoSize : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        saved = {gsngFontSize, gbFirstRun};
        gbFirstRun = false;
        const QString file = dataFolder() + "/Quorv.dat";
        ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", file));
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
        auto db = dao::Workspace::Default()->OpenDatabase(file);
        db->Execute("INSERT INTO Master (name, first_name, last_name, Login, Password, country) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {"Boss", "Jo", "Smith", "boss", "Secret1", "United States"});
        db->Close();
        ASSERT_TRUE(OpenDataStore());
        gAppOptions.Init("RecallDialogState`False`");
    }
    void TearDown() override {
        CloseDataStore();
        gsngFontSize = saved.first;
        gbFirstRun = saved.second;
        gAppOptions.Init(QString());
        Fixture::TearDown();
    }
    std::pair<float, bool> saved;
};

} // namespace

TEST_F(UserInfoSize, EveryTabHasTheSameSizeAtBothFontSizes) {
    for (float size : {gsngNormalFontSize, gsngLargeFontSize}) {
        gsngFontSize = size;
        for (int first : {6, 1}) { // opened on a short tab and on the tallest
            frmUserInfo d;
            d.SelectTab(first);
            d.show();
            QApplication::processEvents();
            const QSize opened = d.size();
            for (int tab = 1; tab <= 6; ++tab) {
                d.SelectTab(tab);
                QApplication::processEvents();
                EXPECT_EQ(d.size(), opened) << "font " << size << ", tab " << tab << " after " << first;
            }
            EXPECT_LE(opened.height() + 32, 768);
            EXPECT_LE(opened.width(), 1024);
        }
    }
}

TEST_F(UserInfoSize, FirstRunDetectionShowsTheBusyPointerAndKeepsPainting) {
    struct Environment {
        QByteArray path = qgetenv("PATH"), dirs = qgetenv("XDG_DATA_DIRS");
        ~Environment() {
            qputenv("PATH", path);
            qputenv("XDG_DATA_DIRS", dirs);
        }
    } restore;
    // A desktop that takes its time to answer, as a real one may.
    const QString bin = scratchPath("bin");
    const QString slow = bin + "/xdg-mime";
    ASSERT_TRUE(quorvtest::WriteFile(slow, "#!/bin/sh\n/bin/sleep 0.3\nexit 1\n"));
    QFile::setPermissions(slow, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", scratchPath("none").toLocal8Bit());
    QList<int> pointers;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QCursor* c = QApplication::overrideCursor();
        pointers << (c ? int(c->shape()) : -1);
    });
    watch.start();
    gbFirstRun = true;
    {
        frmUserInfo d;
        EXPECT_EQ(d.windowTitle(), "First Run Wizard");
    }
    watch.stop();
    ASSERT_FALSE(pointers.isEmpty()); // events ran while the programs were sought
    EXPECT_TRUE(pointers.contains(int(Qt::WaitCursor)));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
