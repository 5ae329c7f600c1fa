// The pull's failure under the program's own windows: the box answers Enter.
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/remotesync.h"
#include "platform/ui/modal.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace modMain;

namespace {

class RemoteSyncWindowed : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", dataFolder() + "/Quorv.dat"));
        auto local = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        // The remote computer is off: its folder cannot be reached.
        local->Execute("INSERT INTO Master (name, Login, remote_path) VALUES (?, ?, ?)",
                       {"Boss", "boss", scratchPath("switched-off")});
        local->Close();
        ASSERT_TRUE(OpenDataStore());
        vb::InstallWindowedPlatform();  // the fixture puts its own answerers back afterwards
    }
    void TearDown() override {
        CloseDataStore();
        Fixture::TearDown();
    }
};

} // namespace

TEST_F(RemoteSyncWindowed, AFailedPullsBoxIsTheModalWindowAndEnterEndsIt) {
    QString shown;
    int progressWindows = -1;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        shown = box->text();
        progressWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            progressWindows += w->objectName() == "frmProgress";
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer->start();
    modFileIO::SyncFromRemoteWorkstation();  // returns only once the box is answered
    EXPECT_TRUE(shown.startsWith("Unable to synchronize remote workstation.")) << shown.toStdString();
    EXPECT_EQ(progressWindows, 0);
}
