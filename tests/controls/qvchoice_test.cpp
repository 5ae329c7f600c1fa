/*
 * Drives a check box and an option button through code calls and simulated input, then checks
 * their value, Click events, colours, help menu and stored properties. The fixture sets the screen
 * metrics and builds a host, and each test creates its controls on that host. Simulated input goes
 * to a control's inner button, while an EventLog attached to the outer control records what comes
 * out. Tests that click or press keys call ShowActive first, once their controls exist.
 */
#include "controls/qvchoice.h"
#include "controls_test_util.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class ChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        // Built after the metrics are set, so that the twip figures expected below rest on 15
        // twips per pixel.
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
    }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
    // The controls in the tests are locals with this host as parent. They are destroyed at the end
    // of the test body, before the host, so nothing is deleted twice.
    std::unique_ptr<QWidget> host;
};

} // namespace

TEST_F(ChoiceTest, CheckBoxValueAndClickByCodeAndUser) {
    QvChk3 chk(host.get());
    EventLog log(&chk);
    EXPECT_EQ(chk.ObjectID(), 2);
    chk.setValue(false);
    EXPECT_EQ(log.count("Click"), 0);  // the same state raises nothing
    chk.setValue(true);
    EXPECT_EQ(log.count("Click"), 1);
    EXPECT_TRUE(chk.Value());
    ShowActive(host.get());
    ClickAt(chk.InnerButton(), QPoint(8, chk.height() / 2));
    EXPECT_FALSE(chk.Value());
    EXPECT_EQ(log.count("Click"), 2);
    // A stored greyed box reads False, saves 2 again, and True checks it with a Click.
    PropertyBag bag;
    bag.SetValue("Value", 2);
    chk.ReadProperties(bag);
    EXPECT_EQ(chk.CheckState(), 2);
    EXPECT_FALSE(chk.Value());
    PropertyBag saved;
    chk.WriteProperties(saved);
    EXPECT_EQ(saved.ReadProperty("Value", 0).toInt(), 2);
    log.clear();
    chk.setValue(true);
    EXPECT_EQ(log.count("Click"), 1);
}

TEST_F(ChoiceTest, OptionButtonClickOnlyWhenSet) {
    QvOpt3 opt(host.get());
    EventLog log(&opt);
    EXPECT_EQ(opt.ObjectID(), 10);
    EXPECT_FALSE(opt.Value());
    opt.setValue(true);
    EXPECT_EQ(log.count("Click"), 1);
    // Neither call counts: the first changes nothing, and clearing an option button raises no
    // Click, unlike unchecking the check box by mouse.
    opt.setValue(true);
    opt.setValue(false);
    EXPECT_EQ(log.count("Click"), 1);
    ShowActive(host.get());
    ClickAt(opt.InnerButton(), QPoint(8, opt.height() / 2));
    EXPECT_TRUE(opt.Value());
    EXPECT_EQ(log.count("Click"), 2);
    ClickAt(opt.InnerButton(), QPoint(8, opt.height() / 2));  // a set button stays set
    EXPECT_TRUE(opt.Value());
    EXPECT_EQ(log.count("Click"), 2);
}

TEST_F(ChoiceTest, RolloverColourAndMouseMoveOut) {
    QvChk3 chk(host.get());
    chk.setForeColor(0x000000);
    chk.setRolloverColor(0x7C0000);
    Move(chk.InnerButton(), QPoint(3, 3));
    EXPECT_EQ(chk.InnerForeColor(), 0x7C0000);
    chk.MouseMoveOut();
    EXPECT_EQ(chk.InnerForeColor(), 0);
    // ForeColor given while disabled reaches the caption at the next MouseMoveOut.
    chk.setEnabledState(false);
    chk.setForeColor(0x00FF00);
    EXPECT_EQ(chk.InnerForeColor(), 0);
    chk.MouseMoveOut();
    EXPECT_EQ(chk.InnerForeColor(), 0x00FF00);
    chk.setRollover(false);
    // With rollover off the caption keeps its ForeColor under the pointer, although RolloverColor
    // is still 0x7C0000.
    Move(chk.InnerButton(), QPoint(3, 3));
    EXPECT_EQ(chk.InnerForeColor(), 0x00FF00);
}

TEST_F(ChoiceTest, AppsKeyMenuPositionsAndSuppression) {
    QvChk3 chk(host.get());
    QvOpt3 opt(host.get());
    chk.setGeometry(10, 10, 120, 40);
    opt.setGeometry(10, 60, 120, 40);
    ShowActive(host.get());
    opt.setWhatsThisHelpId(0);
    Key(opt.InnerButton(), Qt::Key_Menu);
    EXPECT_FALSE(opt.WhatsThisMenu()->isVisible());
    opt.setWhatsThisHelpId(9);
    Key(opt.InnerButton(), Qt::Key_Menu);
    // The option button opens its menu at its centre: 120 / 2 = 60 and 40 / 2 = 20. The check box
    // below uses a fixed point, (8, 8).
    EXPECT_EQ(opt.LastMenuPos(), opt.mapToGlobal(QPoint(60, 20)));
    CloseMenu(&opt);
    chk.setWhatsThisHelpId(9);
    Key(chk.InnerButton(), Qt::Key_Menu);
    EXPECT_EQ(chk.LastMenuPos(), chk.mapToGlobal(QPoint(8, 8)));
    CloseMenu(&chk);
    // The handler gets the key code by reference, and setting it to 0 cancels the menu even though
    // the help id is still 9.
    QObject::connect(&chk, &QvControl::KeyUp, &chk, [](int16_t& k, int16_t&) { k = 0; });
    Key(chk.InnerButton(), Qt::Key_Menu);
    EXPECT_FALSE(chk.WhatsThisMenu()->isVisible());
    // Right button with the menu off: MouseUp, no menu; FireWhatsThis still raises WhatsThis.
    EventLog log(&opt);
    opt.setShowWhatsThisMenu(false);
    Release(opt.InnerButton(), Qt::RightButton, QPoint(2, 2));
    // Button 2 is the right one, and the position is in twips: 2 pixels * 15 = 30.
    EXPECT_EQ(log.events.last(), "MouseUp 2 30 30");
    EXPECT_FALSE(opt.WhatsThisMenu()->isVisible());
    opt.FireWhatsThis();
    EXPECT_EQ(log.count("WhatsThis"), 1);
}

TEST_F(ChoiceTest, StoredSystemForeColourComesBack) {
    QvOpt3 opt(host.get());
    PropertyBag bag;
    opt.WriteProperties(bag);
    EXPECT_TRUE(bag.Contains("ForeColor"));  // a new control's black differs from the default
    opt.setForeColor(vbButtonText);
    bag.Clear();
    opt.WriteProperties(bag);
    EXPECT_FALSE(bag.Contains("ForeColor"));
    QvOpt3 loaded(host.get());
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.ForeColor(), vbButtonText);
    EXPECT_EQ(loaded.Caption(), "qvOpt");  // the inner button's first caption differs from the stored default
    EXPECT_EQ(loaded.RolloverColor(), 49344);
}
