// Tip of the Day and the About box: tips order and the settings per user, the
// About texts, and the rollovers that a mouse move over the window ends.
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "dialog_util.h"
#include "platform/settings.h"
#include "shell/frmabout.h"
#include "shell/frmtip.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include "buildpaths.h"

using namespace modMain;
using shelltest::MoveOver;

namespace {
class TipAboutTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        gstrCurrentUser = "Master";
        gbEmulating = false;
    }
    void Tips(const QString& file, int count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString("tip %1").arg(i);
        quorvtest::WriteFile(programFolder() + "/" + file, lines.join('\n') + '\n');
    }
};

} // namespace

TEST_F(TipAboutTest, TipsStepAroundAndRememberPositionPerUser) {
    Tips("QuorvTOD.dll", 5);
    vb::SaveSetting("Current Tip Master", "5");
    {
        frmTip tip;
        ASSERT_TRUE(tip.Loaded());
        EXPECT_EQ(tip.lblTipText->text(), "tip 1"); // stored 5, past the end: back to 1
        tip.qvcmd[1]->ButtonClick();
        EXPECT_EQ(tip.lblTipText->text(), "tip 5");
        tip.qvcmd[0]->ButtonClick();
        EXPECT_EQ(tip.lblTipText->text(), "tip 1");
        tip.qvcmd[0]->ButtonClick();
        tip.chkLoadTipsAtStartup->setValue(false);
        tip.Done();
    }
    EXPECT_EQ(vb::GetSetting("Current Tip Master"), "2");
    EXPECT_EQ(vb::GetSetting("Show Tips at Startup Master"), "0");
    EXPECT_FALSE(frmTip().ShowOnStartUp());

    // Another user starts from the defaults: shown at start-up, tip 2 first.
    gstrCurrentUser = "Ann";
    Tips("QuorvTODA.dll", 3);
    frmTip ann;
    EXPECT_TRUE(ann.ShowOnStartUp());
    EXPECT_TRUE(ann.chkLoadTipsAtStartup->Value());
    EXPECT_EQ(ann.lblTipText->text(), "tip 2");
}

// The fixed tool window keeps one size: a window manager cannot resize it, as it
// opens, after Next Tip brings a longer tip, and after the font grows (it takes
// the size of the larger font and holds that one).
TEST_F(TipAboutTest, TheTipWindowHoldsItsSizeThroughTipsAndFontSizes) {
    quorvtest::WriteFile(programFolder() + "/QuorvTOD.dll",
                         "A short tip.\n" + QString("A much longer tip that wraps over several lines of the box. ").repeated(4) +
                             "\n");
    vb::SaveSetting("Current Tip Master", "0");
    const float normal = gsngFontSize;
    frmTip tip;
    tip.show();
    QApplication::processEvents();
    EXPECT_EQ(shelltest::ResizableOrCut(&tip), "");
    const QSize opened = tip.size();
    QTest::mouseClick(tip.qvcmd[0], Qt::LeftButton, {}, tip.qvcmd[0]->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(tip.lblTipText->text().startsWith("A much longer tip"));
    EXPECT_EQ(tip.size(), opened);
    EXPECT_EQ(shelltest::ResizableOrCut(&tip), "");
    for (const float size : {gsngLargeFontSize, normal}) {
        gsngFontSize = size;
        tip.UpdateFont();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shelltest::ResizableOrCut(&tip).isEmpty(); })) << size;
        EXPECT_EQ(shelltest::ResizableOrCut(&tip), "") << size;
    }
    gsngFontSize = normal;
    EXPECT_EQ(tip.size(), opened);
    QTest::mouseClick(tip.cmdOK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(TipAboutTest, TipsFileFollowsExactMasterNameAndEmulating) {
    Tips("QuorvTOD.dll", 2);
    quorvtest::WriteFile(programFolder() + "/QuorvTODA.dll", "assistant one\n\nassistant three\n");
    gstrCurrentUser = "master";
    frmTip lower;
    EXPECT_EQ(lower.Tips().size(), 3); // not exactly "Master": the assistants' file; a blank line counts
    gstrCurrentUser = "Ann";
    gbEmulating = true;
    vb::SaveSetting("Current Tip Ann", "2");
    {
        frmTip tip;
        EXPECT_EQ(tip.lblTipText->text(), "assistant one"); // Emulating starts at tip 1
        tip.chkLoadTipsAtStartup->setValue(false);
        QTest::keyClick(&tip, Qt::Key_Escape); // Esc saves like Done
    }
    EXPECT_EQ(vb::GetSetting("Show Tips at Startup Emulating Master"), "0");
    EXPECT_EQ(vb::GetSetting("Current Tip Ann"), "2");
    EXPECT_EQ(vb::GetSetting("Show Tips at Startup Ann"), "");
}

TEST_F(TipAboutTest, TipsCloseBoxSavesNothingAndMissingFileWarns) {
    Tips("QuorvTOD.dll", 4);
    {
        frmTip tip;
        tip.show();
        tip.close();
    }
    EXPECT_EQ(vb::GetSetting("Current Tip Master"), "");
    QFile::remove(programFolder() + "/QuorvTOD.dll");
    frmTip missing;
    EXPECT_FALSE(missing.Loaded());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to display tips."));
    EXPECT_FALSE(msgBoxes[0].prompt.contains("QuorvTOD"));
    EXPECT_EQ(vb::GetSetting("Current Tip Master"), "1"); // defaults written back
}

TEST_F(TipAboutTest, ShippedTipsFilesHaveTips) {
    for (const char* file : {"QuorvTOD.dll", "QuorvTODA.dll"}) {
        const QString text = quorvtest::ReadFile(QStringLiteral(QUORV_RESOURCES_DIR) + "/" + file);
        EXPECT_GE(text.split('\n', Qt::SkipEmptyParts).size(), 10) << file;
    }
}

TEST_F(TipAboutTest, AboutBoxTextsLicenseAndSite) {
    gstrVersion = "3.8";
    frmAbout about(nullptr, 0);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.lbl[0]->text(), "Quorvane 3.8");
    EXPECT_EQ(about.lbl[1]->text(), "v3.8.0");
    EXPECT_EQ(about.lbl[3]->text(),
              "Quorvane is software to help manage all aspects of caregiving for those who need help to live.");
    about.qvcmd[0]->ButtonClick();
    gstrCurrentUser = "Ann";
    about.qvcmd[0]->ButtonClick();
    EXPECT_EQ(helpCalls.topics(), QStringList({"Quorv.chm|EULAOverview.htm", "QuorvAtten.chm|AttenEULAOverview.htm"}));

    about.OpenSite(); // no preferred browser: the desktop opens it
    vb::SaveSetting("Browser", "/opt/web browser/run");
    about.OpenSite();
    ASSERT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(shellCalls[1].program, "/opt/web browser/run");
    EXPECT_EQ(shellCalls[1].arguments, QStringList{frmAbout::kWebSite});

    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    about.show();
    about.cmdOK->click();
    EXPECT_FALSE(about.isVisible());
}

// The site link opens the site on a left click alone: a right or a middle
// click, or a left press taken off the link before its release, opens nothing.
TEST_F(TipAboutTest, OnlyALeftClickOnTheLinkOpensTheSite) {
    frmAbout about(nullptr, 0);
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    QLabel* link = about.lbl[2];
    const QPoint middle = link->rect().center();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(link, button, {}, middle);
        QApplication::processEvents();
    }
    QTest::mousePress(link, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 20, middle.y()));
    EXPECT_TRUE(shellCalls.empty()) << shellCalls.size() << " opened";
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(link, Qt::LeftButton, {}, middle);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].kind, vb::ShellCall::Open);
    EXPECT_EQ(shellCalls[0].program, frmAbout::kWebSite);
    EXPECT_TRUE(about.isVisible());
}

// The About box opens with the focus on OK, its default and cancel button:
// Enter, keypad Enter and Esc pressed at once close it and show nothing. Once
// Tab has taken the focus to the licence button, Enter presses that button,
// the box stays, and Esc still closes it.
TEST_F(TipAboutTest, AboutBoxOpensOnOkAndEnterPressesTheFocusedButton) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    for (const Case& c : {Case{Qt::Key_Return, {}, "Enter"}, Case{Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
                          Case{Qt::Key_Escape, {}, "Esc"}}) {
        SCOPED_TRACE(c.name);
        helpCalls.clear();
        frmAbout about(nullptr, 0);
        about.show();
        about.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        EXPECT_EQ(QApplication::focusWidget(), about.cmdOK);
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_FALSE(about.isVisible());
        EXPECT_TRUE(helpCalls.topics().isEmpty()) << helpCalls.topics().join(", ").toStdString();
    }
    helpCalls.clear();
    frmAbout about(nullptr, 0);
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    for (int i = 0; i < 4 && QApplication::focusWidget() != about.qvcmd[0] &&
                    !about.qvcmd[0]->isAncestorOf(QApplication::focusWidget());
         ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* license = QApplication::focusWidget();
    ASSERT_TRUE(license == about.qvcmd[0] || about.qvcmd[0]->isAncestorOf(license)) << "Tab never reached License";
    QTest::keyClick(license, Qt::Key_Return);
    EXPECT_EQ(helpCalls.topics(), QStringList{"Quorv.chm|EULAOverview.htm"});
    EXPECT_TRUE(about.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(TipAboutTest, AMoveOverThePictureOrTheWindowEndsTheTipButtonsRollover) {
    Tips("QuorvTOD.dll", 3);
    frmTip tip;
    tip.show();
    QWidget* pic = tip.findChild<QWidget*>("pic");
    ASSERT_TRUE(pic);
    MoveOver(tip.qvcmd[0]);
    MoveOver(tip.qvcmd[1]);
    ASSERT_TRUE(tip.qvcmd[0]->InRollover());
    ASSERT_TRUE(tip.qvcmd[1]->InRollover());
    MoveOver(tip.lblTipText); // the tip's text lies on the picture
    EXPECT_FALSE(tip.qvcmd[0]->InRollover());
    EXPECT_FALSE(tip.qvcmd[1]->InRollover());
    MoveOver(tip.chkLoadTipsAtStartup);
    EXPECT_EQ(tip.chkLoadTipsAtStartup->InnerForeColor(), tip.chkLoadTipsAtStartup->RolloverColor());
    MoveOver(&tip, false);
    EXPECT_EQ(tip.chkLoadTipsAtStartup->InnerForeColor(), tip.chkLoadTipsAtStartup->ForeColor());
}

TEST_F(TipAboutTest, AMoveOverTheFrameOrALabelEndsTheLicenseRollover) {
    frmAbout about(nullptr, 0);
    about.show();
    for (QWidget* target : {static_cast<QWidget*>(about.findChild<QGroupBox*>("fra")),
                            static_cast<QWidget*>(about.lbl[3]), static_cast<QWidget*>(about.lbl[7])}) {
        ASSERT_TRUE(target);
        MoveOver(about.qvcmd[0]);
        ASSERT_TRUE(about.qvcmd[0]->InRollover());
        MoveOver(target);
        EXPECT_FALSE(about.qvcmd[0]->InRollover()) << target->objectName().toStdString();
    }
}
