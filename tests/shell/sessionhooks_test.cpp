// A Master session started with the real main window in place of the
// session's stand-in: the window loads, shows its start module and unloads.
#include "core/datastore.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "platform/dao/dao.h"
#include "platform/settings.h"
#include "shell/frmmdimain.h"
#include "shell/frmtip.h"
#include "shell/sessionhooks.h"
#include "shell/shellservices.h"
#include "testsupport.h"
#include <QFile>

using namespace modMain;

namespace {

class SessionHooksTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        SetEndProgramHandler([this](int) { ++ends; });
        ResetServices();
        modShell::InstallSessionHooks();
        vb::SaveSetting("Show Tips at Startup Master", "0");
    }
    void TearDown() override {
        Services().unloadMainWindow();
        CloseDataStore();
        SetEndProgramHandler(nullptr);
        ResetServices();
        gstrCurrentUser.clear();
        Fixture::TearDown();
    }
    // The data file with the Master row.
    void MakeDataFile() {
        const QString dataFile = dataFolder() + "/Quorv.dat";
        ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", dataFile));
        QFile::setPermissions(dataFile, QFile::permissions(dataFile) | QFileDevice::WriteOwner);
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile);
        db->Execute("INSERT INTO [Master] ([name], [Login], [Password]) VALUES (?, ?, ?)",
                    {vb::Variant("Pat"), vb::Variant("BossLogin"), vb::Variant("Secret1")});
        db->Close();
    }
    int ends = 0;
};

TEST_F(SessionHooksTest, MasterSessionLoadsTheMainWindowAndUnloadsIt) {
    MakeDataFile();
    InitProcess();
    gstrCurrentUser = "Master";
    StartSession();
    ASSERT_TRUE(gdbMain);
    modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(Services().currentModule(), nullptr);
    EXPECT_EQ(ends, 0);

    // The Tip of the Day is the real one, over the main window.
    onModal([](QDialog* dialog) {
        EXPECT_STREQ(dialog->metaObject()->className(), "frmTip");
        return QDialog::Accepted;
    });
    Services().showTip();

    // The shared menus reach the real User Settings; its close box is a cancel.
    onModal([](QDialog* dialog) {
        EXPECT_STREQ(dialog->metaObject()->className(), "frmUserInfo");
        return QDialog::Rejected;
    });
    EXPECT_EQ(modShell::ShowShellDialog(modShell::ShellDialog::UserInfo, main, true), "Cancel");

    Services().unloadMainWindow();
    EXPECT_EQ(modShell::frmMDIMain::Instance(), nullptr);
    EXPECT_FALSE(Services().mainWindowLoaded());
}

// At every login the tip position moves on, shown or not; Help > Tips opens the
// real window from the shared menus.
TEST_F(SessionHooksTest, LoginAdvancesTheTipAndHelpTipsOpensIt) {
    MakeDataFile();
    quorvtest::WriteFile(programFolder() + "/QuorvTOD.dll", "tip 1\ntip 2\ntip 3\n");
    vb::SaveSetting("Current Tip Master", "1");
    InitProcess();
    gstrCurrentUser = "Master";
    StartSession(); // tips are off: nothing shown
    ASSERT_TRUE(gdbMain);
    EXPECT_EQ(vb::GetSetting("Current Tip Master"), "2");
    EXPECT_EQ(vb::GetSetting("Show Tips at Startup Master"), "0");

    modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
    ASSERT_NE(main, nullptr);
    QString shown;
    onModal([&](QDialog* dialog) {
        shown = dialog->metaObject()->className();
        return QDialog::Rejected;
    });
    main->HelpMenuClick(44);
    EXPECT_EQ(shown, "frmTip");

    // With tips on, the login shows the window; Done stores the next position.
    Services().unloadMainWindow();
    CloseDataStore();
    vb::SaveSetting("Show Tips at Startup Master", "1");
    onModal([&](QDialog* dialog) {
        shown = dialog->metaObject()->className() + QStringLiteral(" again");
        if (auto* tip = qobject_cast<frmTip*>(dialog))
            tip->Done();
        return QDialog::Accepted;
    });
    StartSession();
    EXPECT_EQ(shown, "frmTip again");
    EXPECT_EQ(vb::GetSetting("Current Tip Master"), "3");
}

} // namespace
