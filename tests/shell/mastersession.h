#pragma once
// A real Master session on a file with one assistant (the Employee Manager then
// opens no editor for a first one), its main window active.
#include "core/startup.h"
#include "platform/settings.h"
#include "program/sessionhooks.h"
#include "sessionguard.h"
#include "shell/frmmdimain.h"
#include "shell/shellservices.h"
#include "testsupport.h"

#include <QTest>

namespace shelltest {

class MasterSession : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        modMain::SetEndProgramHandler([](int) {});
        modShell::ResetServices();
        modProgram::InstallSessionHooks();
        vb::SaveSetting("Show Tips at Startup Master", "0");
        auto db = quorvtest::MakeMasterDataFile(programFolder(), dataFolder() + "/Quorv.dat");
        ASSERT_TRUE(db);
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password]) "
                    "VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1')");
        db->Close();
        ASSERT_TRUE(quorvtest::StartMasterSession());
        main = modShell::frmMDIMain::Instance();
        ASSERT_NE(main, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override {
        quorvtest::EndSession();
        Fixture::TearDown();
    }

    modShell::frmMDIMain* main = nullptr;
};

} // namespace shelltest
