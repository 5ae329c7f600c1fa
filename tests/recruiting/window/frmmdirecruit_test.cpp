// The Recruitment Manager on a real data file in a temporary data folder, with
// its controls offscreen and its boxes and dialogs scripted.
#include "recruiting/window/frmmdirecruit.h"

#include "core/dataschema.h"
#include "core/globals.h"
#include "core/seedrows.h"
#include "testsupport.h"

namespace {

class RecruitTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        const QString path = dataFolder() + "/Quorv.dat";
        modDataSchema::CreateDataFile(path);
        modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
    }
    void TearDown() override {
        window.reset();
        modMain::gdbMain->Close();
        modMain::gdbMain.reset();
        Fixture::TearDown();
    }
    std::unique_ptr<modRecruiting::frmMDIRecruit> window;
};

TEST_F(RecruitTest, OpensWithItsTabs) {
    window = std::make_unique<modRecruiting::frmMDIRecruit>();
    window->RestoreState();
    EXPECT_FALSE(window->fra.at(0)->isHidden());
}

} // namespace
