/*
 * Checks the QvControl base through a bare subclass, together with the helpers for stored
 * properties, colours, key codes and rollovers. The subclass routes key events from its inner line
 * edit to the base, whose signals an EventLog records as text, so tests compare both the events
 * and what ends up in the editor. Tests that depend on geometry run under a fixture that fixes the
 * twips per pixel and the screen size before a control is made.
 */
#include "controls/qvcontrol.h"
#include "controls_test_util.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

// The smallest control on the skeleton: a line edit inside that forwards its keys.
class SkeletonControl : public QvControl {
public:
    explicit SkeletonControl(QWidget* parent, const QString& type = "qvCbo3", int rollovers = 0)
        : QvControl(type, 0, true, parent), inner(new QLineEdit(this)) {
        // Without this filter the line edit would handle its keys itself and the KeyDown, KeyPress
        // and KeyUp signals would not be raised for them.
        inner->installEventFilter(this);
        inner->resize(100, 20);
        resize(100, 20);
        (void)rollovers;
    }
    void MouseMoveOut() override { ++mouseMoveOuts; }
    bool eventFilter(QObject* o, QEvent* e) override {
        // ForwardInnerKey's result is the filter's result: true stops the event before the line
        // edit sees it. Other events go to the base's filter.
        if (o == inner && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease))
            return ForwardInnerKey(inner, static_cast<QKeyEvent*>(e));
        return QvControl::eventFilter(o, e);
    }
    void useMargins(int m, int n) { setEdgeRule(true, m, n); }
    void useCentre() { setEdgeRule(false); }
    QLineEdit* inner;
    int mouseMoveOuts = 0;
};

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override { SetScreenMetricsForTests(15, 15, QSize(800, 600)); }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
};

} // namespace

TEST(PropertyBag, LeavesOutDefaultsAndReadsThemBack) {
    PropertyBag bag;
    // A value equal to its default is not stored, so the later read returns the default passed to
    // it, and only Caption is listed.
    bag.WriteProperty("ObjectID", 6, 6);
    bag.WriteProperty("Caption", "Name", "");
    bag.WriteProperty("ForeColor", qlonglong(0x80000012L), qlonglong(0x80000012L));
    EXPECT_EQ(bag.Names(), QStringList{"Caption"});
    EXPECT_EQ(bag.ReadProperty("ObjectID", 6).toInt(), 6);
    // Names are matched without regard to case.
    EXPECT_EQ(bag.ReadProperty("caption", "").toString(), "Name");
    // Writing the default again removes a stored value.
    bag.WriteProperty("Caption", "", "");
    EXPECT_FALSE(bag.Contains("Caption"));
}

TEST(Colours, SystemAndRgbValues) {
    // Red sits in the low byte: 0x0000FF is pure red, and 0xFF8080 is blue 255 with green and red
    // 128.
    EXPECT_EQ(VbColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(VbColorToQColor(0xFF8080), QColor(128, 128, 255));
    EXPECT_EQ(QColorToVbColor(QColor(192, 0, 192)), 0xC000C0);
    EXPECT_EQ(VbColorToQColor(vbButtonFace), QApplication::palette().color(QPalette::Button));
}

TEST(Keys, VbCodesAndMasks) {
    const std::pair<int, int> table[] = {{Qt::Key_A, 65},     {Qt::Key_9, 57},    {Qt::Key_Return, 13},
                                         {Qt::Key_Space, 32}, {Qt::Key_Left, 37}, {Qt::Key_Down, 40},
                                         {Qt::Key_Menu, 93},  {Qt::Key_F12, 123}, {Qt::Key_Escape, 27}};
    for (auto [qt, vbCode] : table) {
        EXPECT_EQ(VbKeyCode(qt), vbCode) << qt;
        EXPECT_EQ(QtKeyFromVb(int16_t(vbCode)), qt == Qt::Key_Return ? Qt::Key_Return : qt);
    }
    // Shift counts 1 and Alt 4, which add up to 5.
    EXPECT_EQ(VbShift(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(VbButton(Qt::RightButton), 2);
    EXPECT_EQ(WingdingsToUnicode(QString(QChar(0xD9)) + QChar(0xDA)), QString::fromUtf8("\u25B2\u25BC"));
}

TEST_F(SkeletonTest, WhatsThisNeedsAHelpIdButNotTheMenuSwitch) {
    auto host = MakeHost();
    SkeletonControl c(host.get());
    EventLog log(&c);
    c.FireWhatsThis();
    EXPECT_EQ(log.count("WhatsThis"), 0);
    EXPECT_FALSE(c.OpenWhatsThisMenu(QPoint(1, 1)));
    c.setWhatsThisHelpId(5);
    // The switch blocks only the menu; FireWhatsThis below still raises its event, because the
    // help id is set.
    c.setShowWhatsThisMenu(false);
    EXPECT_FALSE(c.OpenWhatsThisMenu(QPoint(1, 1)));
    c.FireWhatsThis();
    EXPECT_EQ(log.count("WhatsThis"), 1);
    // Choosing the menu item runs the same command.
    c.setShowWhatsThisMenu(true);
    ShowActive(host.get());
    EXPECT_TRUE(c.OpenWhatsThisMenu(QPoint(3, 4)));
    EXPECT_EQ(c.LastMenuPos(), c.mapToGlobal(QPoint(3, 4)));
    EXPECT_EQ(c.WhatsThisMenu()->actions().at(0)->text(), "&What's This?");
    c.WhatsThisMenu()->actions().at(0)->trigger();
    CloseMenu(&c);
    EXPECT_EQ(log.count("WhatsThis"), 2);
}

TEST_F(SkeletonTest, EdgeRuleMovesTheHelpPointAwayFromScreenEdges) {
    auto host = MakeHost(QSize(800, 600), QPoint(0, 0));
    SkeletonControl c(host.get());
    c.setWhatsThisHelpId(1);
    EventLog log(&c);
    ShowActive(host.get());
    const QPoint origin = host->mapToGlobal(QPoint(0, 0));
    struct Case {
        QRect rect;  // in global pixels
        int m, n;
        QPointF expected;
    };
    // 720 twips = 48 pixels, 1440 = 96, 1080 = 72 at 15 twips per pixel; the screen is 800 x 600.
    const Case cases[] = {
        {QRect(100, 100, 100, 20), 720, 720, {150, 120}},
        {QRect(652, 100, 100, 20), 720, 720, {604, 120}},   // right edge + 48 = 800 exactly: to the left
        {QRect(651, 100, 100, 20), 720, 720, {701, 120}},
        {QRect(100, 513, 100, 20), 720, 720, {150, 533}},   // bottom 533, 1000 twips above the screen bottom
        {QRect(100, 513, 100, 20), 1440, 1080, {150, 441}}, // the check box's margins lift it above
    };
    for (const auto& k : cases) {
        // The cases are in global pixels but setGeometry takes parent coordinates, hence the
        // subtraction of the host's origin.
        c.setGeometry(QRect(k.rect.topLeft() - origin, k.rect.size()));
        c.useMargins(k.m, k.n);
        log.clear();
        c.FireWhatsThis();
        ASSERT_EQ(log.whatsThisPoints.size(), 1);
        // The plain point is the bottom centre: 100 + 100 / 2 = 150 and 100 + 20 = 120. At x = 652
        // the right edge 752 plus 48 reaches 800, so the point goes left to 652 - 48 = 604; at 651
        // the sum is 799 and it stays at 701. In the last case the point is lifted to 513 - 72 =
        // 441.
        EXPECT_EQ(log.whatsThisPoints[0], k.expected) << k.rect.x() << "," << k.rect.y();
    }
    c.useCentre();
    c.setGeometry(QRect(QPoint(760, 590) - origin, QSize(40, 10)));
    log.clear();
    c.FireWhatsThis();
    // With the edge rule off the point is the control's centre, 760 + 20 and 590 + 5, even this
    // close to the screen corner.
    EXPECT_EQ(log.whatsThisPoints.value(0), QPointF(780, 595));
}

TEST_F(SkeletonTest, KeyArgumentsChangedByTheWindowReachTheInnerControl) {
    auto host = MakeHost();
    SkeletonControl c(host.get());
    c.setWhatsThisHelpId(3);
    EventLog log(&c);
    // The argument is a reference, so what the handler leaves in it is the character the line edit
    // receives.
    QObject::connect(&c, &QvControl::KeyPress, &c, [](int16_t& k) {
        if (k == 'x')
            k = 0;  // swallowed
        else if (k == 'a')
            k = 'B';  // replaced
    });
    ShowActive(host.get());
    Key(c.inner, Qt::Key_X, "x");
    Key(c.inner, Qt::Key_A, "a");
    Key(c.inner, Qt::Key_C, "c");
    EXPECT_EQ(c.inner->text(), "Bc");
    // KeyDown and KeyUp carry the key code, 88 for X, while KeyPress carries the character, 120
    // for a small x. KeyUp still comes after a swallowed KeyPress.
    EXPECT_EQ(log.events.mid(0, 3), (QStringList{"KeyDown 88", "KeyPress 120", "KeyUp 88"}));
    // The Apps key opens the menu after KeyUp; a handler that zeroes KeyCode stops it.
    Key(c.inner, Qt::Key_Menu);
    EXPECT_TRUE(c.WhatsThisMenu()->isVisible());
    EXPECT_EQ(c.LastMenuPos(), c.mapToGlobal(QPoint(8, 8)));
    // The menu must be closed here, or the visibility check after the second Apps key would see
    // this one.
    CloseMenu(&c);
    QObject::connect(&c, &QvControl::KeyUp, &c, [](int16_t& k, int16_t&) { k = 0; });
    Key(c.inner, Qt::Key_Menu);
    EXPECT_FALSE(c.WhatsThisMenu()->isVisible());
}

TEST_F(SkeletonTest, EndRolloversSparesTheControlByTabIndex) {
    auto host = MakeHost();
    // The type names matter: the walk picks controls by type, and qvListCheck3 is not one it ends.
    SkeletonControl a(host.get(), "qvCmd3"), b(host.get(), "qvLabel3"), listCheck(host.get(), "qvListCheck3");
    a.setTabIndex(1);
    b.setTabIndex(2);
    listCheck.setTabIndex(3);
    EndRollovers(host.get(), &a);
    EXPECT_EQ(a.mouseMoveOuts, 0);
    EXPECT_EQ(b.mouseMoveOuts, 1);
    EXPECT_EQ(listCheck.mouseMoveOuts, 0);  // not among the controls the walk ends
    // With no control to spare, the walk also reaches the one left out before.
    EndRollovers(host.get(), nullptr);
    EXPECT_EQ(a.mouseMoveOuts, 1);
}
