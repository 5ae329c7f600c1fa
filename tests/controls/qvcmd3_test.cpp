#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls_test_util.h"
#include "platform/vberror.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class CmdTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
        cmd = new QvCmd3(host.get());
        cmd->setGeometry(10, 10, 100, 30);
        cmd->setTabIndex(1);
        cmd->setRolloverBevel(true);
        cmd->setRolloverColor(0xFF0000);
        log = std::make_unique<EventLog>(cmd);
    }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
    std::unique_ptr<QWidget> host;
    QvCmd3* cmd;
    std::unique_ptr<EventLog> log;
};

} // namespace

TEST_F(CmdTest, NewButtonDefaults) {
    QvCmd3 b(host.get());
    EXPECT_EQ(b.ObjectID(), 18);
    EXPECT_FALSE(b.ShowWhatsThisMenu());
    EXPECT_TRUE(b.RolloverActive());
    EXPECT_FALSE(b.RolloverBevel());
    EXPECT_EQ(b.ForeColor(), 0);
    PropertyBag bag;
    b.WriteProperties(bag);
    // A new button stores its black caption colour, which differs from the stored default.
    EXPECT_TRUE(bag.Contains("ForeColor"));
    EXPECT_FALSE(bag.Contains("ObjectID"));
}

TEST_F(CmdTest, ClickByMouseEnterAndSpaceButNotWhenReleasedOutside) {
    ShowActive(host.get());
    ClickAt(cmd, QPoint(5, 5));
    EXPECT_EQ(log->count("Click"), 1);
    Press(cmd, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(cmd->Pressed(), 1);
    EXPECT_EQ(cmd->CurrentBevel(), QvCmd3::Bevel::Sunken);
    Release(cmd, Qt::LeftButton, QPoint(150, 5));  // dragged off: no click
    EXPECT_EQ(cmd->Pressed(), 0);
    EXPECT_EQ(log->count("Click"), 1);
    cmd->setFocus();
    log->clear();
    KeyDown(cmd, Qt::Key_Return, "\r");
    EXPECT_EQ(log->events, QStringList{"Click"});
    KeyUp(cmd, Qt::Key_Return, "\r");
    KeyDown(cmd, Qt::Key_Space, " ");
    KeyUp(cmd, Qt::Key_Space, " ");
    EXPECT_EQ(log->events, (QStringList{"Click", "Click"}));  // no KeyUp for Enter or Space
    KeyDown(cmd, Qt::Key_F5); // a key's release counts only after its press reached the button
    KeyUp(cmd, Qt::Key_F5);
    EXPECT_EQ(log->events.last(), "KeyUp 116");
}

TEST_F(CmdTest, RolloverBevelAndMouseMoveOut) {
    ShowActive(host.get());
    cmd->clearFocus();  // the window's first control took the focus
    EXPECT_EQ(cmd->CurrentBevel(), QvCmd3::Bevel::Flat);
    Move(cmd, QPoint(10, 4));
    EXPECT_TRUE(cmd->InRollover());
    EXPECT_EQ(cmd->CurrentBevel(), QvCmd3::Bevel::Raised);
    EXPECT_EQ(cmd->CaptionColor(), QColor(0, 0, 255));
    EXPECT_EQ(log->events.last(), "MouseMove 0 10 4");  // pixels, unconverted
    cmd->MouseMoveOut();
    EXPECT_FALSE(cmd->InRollover());
    EXPECT_EQ(cmd->CurrentBevel(), QvCmd3::Bevel::Flat);
    EXPECT_EQ(cmd->CaptionColor(), QColor(0, 0, 0));
    // Moving onto a neighbour: the window's walk ends this rollover and spares the neighbour.
    QvCmd3 other(host.get());
    other.setTabIndex(2);
    other.setRolloverBevel(true);
    Move(cmd, QPoint(3, 3));
    Move(&other, QPoint(3, 3));
    EndRollovers(host.get(), &other);
    EXPECT_FALSE(cmd->InRollover());
    EXPECT_TRUE(other.InRollover());
    cmd->setEnabledState(false);
    EXPECT_EQ(cmd->CaptionColor(), QColor(128, 128, 128));
}

TEST_F(CmdTest, OptionButtonModeTogglesAndStaysSunken) {
    QvCmd3 opt(host.get());
    opt.setRolloverBevel(true);
    opt.setValue(true);
    EXPECT_FALSE(opt.Value());  // not an option button: ignored
    opt.setOptionButton(true);
    opt.setGeometry(120, 10, 80, 30);
    EventLog optLog(&opt);
    QObject::connect(&opt, &QvControl::Click, &opt, [&] { optLog.events << (opt.Value() ? "down" : "up"); });
    ShowActive(host.get());
    ClickAt(&opt, QPoint(4, 4));
    EXPECT_TRUE(opt.Value());
    EXPECT_EQ(optLog.events, (QStringList{"Click", "down"}));
    Move(&opt, QPoint(5, 5));
    opt.MouseMoveOut();
    EXPECT_EQ(opt.CurrentBevel(), QvCmd3::Bevel::Sunken);
    ClickAt(&opt, QPoint(4, 4));  // a click on a button that is down brings it up
    EXPECT_FALSE(opt.Value());
    // Once the window runs, the mode cannot change.
    EXPECT_THROW(opt.setOptionButton(false), vb::VBError);
}

TEST_F(CmdTest, CaptionAccessKeyPiecesAndWidthRule) {
    cmd->setCaption("Searc&h");
    const auto pieces = cmd->CaptionPieces();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].text, "Searc");
    EXPECT_FALSE(pieces[0].underlined);
    EXPECT_EQ(pieces[1].text, "h");
    EXPECT_TRUE(pieces[1].underlined);
    EXPECT_DOUBLE_EQ(pieces[1].at.x() - pieces[0].at.x(), QFontMetricsF(cmd->font()).horizontalAdvance("Searc"));
    EXPECT_FALSE(cmd->FontUnderline());
    EXPECT_EQ(cmd->AccessKey(), QChar('H'));
    // "&&x": the second "&" is the key; a blank head is neither drawn nor skipped.
    cmd->setCaption(" &Pay");
    EXPECT_EQ(cmd->CaptionPieces().first().text, "P");
    cmd->setCaption("a&&b");
    EXPECT_EQ(cmd->CaptionPieces().at(1).text, "&");
    EXPECT_EQ(cmd->AccessKey(), QChar('&'));
    // The width rule widens to the caption's width less 30 twips, never narrows.
    const QString longCaption = "A rather long caption for a small button";
    const double captionTwips = QFontMetricsF(cmd->font()).horizontalAdvance(longCaption) * 15;
    cmd->resize(20, 30);
    cmd->setCaption(longCaption);
    EXPECT_NEAR(cmd->width(), (captionTwips - 30) / 15, 1.0);
    const int wide = cmd->width();
    cmd->setCaption("x");
    EXPECT_EQ(cmd->width(), wide);
    QvCmd3 pictureLeft(host.get());
    pictureLeft.setPictureAlignment(3);
    pictureLeft.resize(20, 30);
    pictureLeft.setCaption(longCaption);
    EXPECT_EQ(pictureLeft.width(), 20);
}

TEST_F(CmdTest, ArrowKeysMoveOnlyToTheNeighbouringButton) {
    QvCmd3 left(host.get()), right(host.get());
    QvLabel3 label(host.get());
    left.setTabIndex(0);
    right.setTabIndex(3);
    label.setTabIndex(2);
    ShowActive(host.get());
    cmd->setFocus();
    Key(cmd, Qt::Key_Right);  // TabIndex 2 is a label: nothing, even with a button after it
    EXPECT_TRUE(cmd->hasFocus());
    Key(cmd, Qt::Key_Up);
    EXPECT_TRUE(left.hasFocus());
    EXPECT_TRUE(left.HasFocus());
    EXPECT_FALSE(cmd->HasFocus());
    Key(&left, Qt::Key_Left);  // TabIndex 0: nothing
    EXPECT_TRUE(left.hasFocus());
    EXPECT_EQ(left.CurrentBevel(), QvCmd3::Bevel::Flat);  // bevels off on this one
}

TEST_F(CmdTest, WhatsThisMenuByRightButtonAndAppsKey) {
    ShowActive(host.get());
    // Menu switched off: the right button raises MouseUp in twips, the Apps key KeyUp.
    cmd->setWhatsThisHelpId(7);
    Release(cmd, Qt::RightButton, QPoint(10, 4));
    EXPECT_EQ(log->events.last(), "MouseUp 2 150 60");
    cmd->setFocus();
    Key(cmd, Qt::Key_Menu);
    EXPECT_EQ(log->events.last(), "KeyUp 93");
    EXPECT_FALSE(cmd->WhatsThisMenu()->isVisible());
    cmd->setShowWhatsThisMenu(true);
    log->clear();
    Release(cmd, Qt::RightButton, QPoint(10, 4));
    EXPECT_TRUE(cmd->WhatsThisMenu()->isVisible());
    EXPECT_EQ(cmd->LastMenuPos(), cmd->mapToGlobal(QPoint(10, 4)));
    CloseMenu(cmd);
    Key(cmd, Qt::Key_Menu);
    EXPECT_EQ(cmd->LastMenuPos(), cmd->mapToGlobal(QPoint(6, 6)));
    cmd->WhatsThisMenu()->actions().at(0)->trigger();
    CloseMenu(cmd);
    EXPECT_TRUE(log->events.isEmpty() || !log->events.contains("MouseUp 2 150 60"));
    ASSERT_EQ(log->whatsThisPoints.size(), 1);
    // Bottom at 40 + 96 < 600: below the button, in its middle.
    const QPoint tl = cmd->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(log->whatsThisPoints[0], QPointF(tl.x() + 50, tl.y() + 30));
    // Help id 0: neither the menu nor the event.
    cmd->setWhatsThisHelpId(0);
    Release(cmd, Qt::RightButton, QPoint(10, 4));
    EXPECT_FALSE(cmd->WhatsThisMenu()->isVisible());
    cmd->FireWhatsThis();
    EXPECT_EQ(log->whatsThisPoints.size(), 1);
}

TEST_F(CmdTest, StoredPropertiesRoundTripWithoutReports) {
    cmd->setCaption("&Delete");
    cmd->setOptionButton(true);
    cmd->setValue(true);
    cmd->setPictureID(113);
    cmd->setForeColor(0x80000012L);
    cmd->setObjectID(101);
    PropertyBag bag;
    cmd->WriteProperties(bag);
    EXPECT_FALSE(bag.Contains("ForeColor"));  // the system button text is the default
    QvCmd3 loaded(host.get());
    QStringList reports;
    QObject::connect(&loaded, &QvControl::PropertyChanged, &loaded, [&](const QString& n) { reports << n; });
    loaded.ReadProperties(bag);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(loaded.Caption(), "&Delete");
    EXPECT_TRUE(loaded.OptionButton());
    EXPECT_TRUE(loaded.Value());
    EXPECT_EQ(loaded.PictureID(), 113);
    EXPECT_EQ(loaded.ObjectID(), 101);
    EXPECT_EQ(loaded.ForeColor(), 0x80000012L);
    EXPECT_TRUE(loaded.RolloverBevel());
    EXPECT_FALSE(loaded.ShowWhatsThisMenu());
    // The five single font entries are read back after "Font".
    PropertyBag fonts;
    fonts.SetValue("FontBold", true);
    fonts.SetValue("FontSize", 13.5);
    loaded.ReadProperties(fonts);
    EXPECT_TRUE(loaded.FontBold());
    EXPECT_FLOAT_EQ(loaded.FontSize(), 13.5f);
}

TEST_F(CmdTest, WingdingsArrowsAndPaintOffscreen) {
    cmd->setFontName("Wingdings");
    cmd->setCaption(QString(QChar(0xD9)));
    EXPECT_EQ(cmd->CaptionPieces().at(0).text, QString(QChar(0x25B2)));
    cmd->setPicture(QPixmap(16, 16));
    ShowActive(host.get());
    cmd->setFocus();
    EXPECT_FALSE(cmd->grab().isNull());
    EXPECT_EQ(cmd->PictureRect(), QRect(4, 4, 92, 22));
}

// At rest (no pointer, no focus) a command button, with bevels or without,
// shows a light frame on all four edges and no dark edge, at the Normal and the
// Large font; a bar's picture button stays flat.
TEST_F(CmdTest, AtRestALightFrameAndNoDarkBar) {
    cmd->setCaption("&Total");
    auto* elsewhere = new QLineEdit(host.get());  // the focus is not on the button
    elsewhere->setGeometry(10, 100, 80, 20);
    ShowActive(host.get());
    elsewhere->setFocus();
    for (const bool bevel : {true, false})
    for (const float size : {8.25f, 12.0f}) {
        SCOPED_TRACE(testing::Message() << size << (bevel ? " with bevels" : " without"));
        cmd->setRolloverBevel(bevel);
        cmd->setFontSize(size);
        cmd->resize(cmd->width(), size > 10 ? 40 : 30);
        QApplication::processEvents();
        ASSERT_EQ(cmd->CurrentBevel(), QvCmd3::Bevel::Flat);
        const QImage shot = cmd->grab().toImage();
        const QColor face = shot.pixelColor(shot.width() / 2, 3);
        const auto lightFrame = [&](QPoint p) {
            const QColor c = shot.pixelColor(p);
            return c.lightness() < face.lightness() - 20 && c.lightness() > 140;
        };
        const int w = shot.width(), h = shot.height();
        for (const QPoint p : {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1),
                               QPoint(w - 1, 1), QPoint(1, h - 1)})
            EXPECT_TRUE(lightFrame(p)) << p.x() << "," << p.y() << " " << shot.pixelColor(p).name().toStdString();
        for (int x = 0; x < w; ++x)
            for (int y : {0, 1, h - 2, h - 1})
                EXPECT_GT(shot.pixelColor(x, y).lightness(), 140) << x << "," << y;
        for (int y = 0; y < h; ++y)
            for (int x : {0, 1, w - 2, w - 1})
                EXPECT_GT(shot.pixelColor(x, y).lightness(), 140) << x << "," << y;
    }
}

TEST_F(CmdTest, BarButtonsStayFlatAtRest) {
    cmd->setObjectID(100);
    auto* elsewhere = new QLineEdit(host.get());
    elsewhere->setGeometry(10, 100, 80, 20);
    ShowActive(host.get());
    elsewhere->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(cmd->CurrentBevel(), QvCmd3::Bevel::Flat);
    const QImage shot = cmd->grab().toImage();
    const QColor face = shot.pixelColor(shot.width() / 2, 3);
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 0), face);
    EXPECT_EQ(shot.pixelColor(0, shot.height() / 2), face);
}
