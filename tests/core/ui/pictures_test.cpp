// The shipped pictures: found in the program folder by the windows that show
// them; one that is missing leaves a blank place and one log line, no message.
#include "core/ui/frmlogin.h"
#include "core/ui/frmselectmasterpasscode.h"
#include "core/ui/styleform.h"
#include "testsupport.h"
#include <QFile>
#include <QLabel>

namespace {
class Pictures : public quorvtest::Fixture {};
} // namespace

TEST_F(Pictures, TheProgramShipsEveryPictureItsWindowsShow) {
    struct Shipped {
        int id;
        bool icon;
        int side;
    };
    QList<Shipped> pictures = {{10, true, 32}, {101, true, 32}, {105, true, 32}, {1002, true, 32}, {1004, true, 32}};
    for (int id = 100; id <= 112; ++id)
        pictures.append({id, false, 16}); // the toolbar, and the tax editor's copy and paste
    for (int id : {8000, 8001, 8002, 8003, 8004, 9000, 9001, 9002, 9003, 9004})
        pictures.append({id, true, 32}); // the left bar, Master and assistants
    for (const Shipped& p : pictures)
        EXPECT_EQ(modUI::LoadResPicture(p.id, p.icon).size(), QSize(p.side, p.side)) << p.id;
    EXPECT_FALSE(modUI::LoadPicture("about.png").isNull());
    EXPECT_FALSE(modUI::LoadPicture("program.png").isNull());

    frmLogin login;
    frmSelectMasterPasscode passcode;
    for (QWidget* w : {static_cast<QWidget*>(&login), static_cast<QWidget*>(&passcode)}) {
        auto* img = w->findChild<QLabel*>("img");
        ASSERT_NE(img, nullptr);
        EXPECT_FALSE(img->pixmap().isNull()) << w->objectName().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dataFolder() + "/err.log"));
}

TEST_F(Pictures, AMissingPictureIsBlankAndLoggedOnce) {
    ASSERT_TRUE(QFile::remove(programFolder() + "/pictures/icon10.png"));
    ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/QuorvFedTaxes.tmp", "2|"));
    EXPECT_TRUE(modUI::LoadResPicture(10, true).isNull());
    frmLogin login;
    EXPECT_TRUE(login.findChild<QLabel*>("img")->pixmap().isNull());
    EXPECT_TRUE(modUI::LoadPicture("nothing.png").isNull());
    const QString log = quorvtest::ReadFile(dataFolder() + "/err.log");
    EXPECT_EQ(log.count("Missing picture"), 2) << log.toStdString();
    EXPECT_EQ(log.count("icon10.png"), 1);
    EXPECT_TRUE(msgBoxes.calls.empty());
    // Not the error log's clean-up: the window state files stay.
    EXPECT_TRUE(QFile::exists(dataFolder() + "/QuorvFedTaxes.tmp"));
}
