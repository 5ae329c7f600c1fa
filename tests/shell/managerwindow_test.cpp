#include "shell/managerwindow.h"

#include "controls/inputfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/statefiles.h"
#include "core/ui/resetmainwindow.h"
#include "shell/sharedmenus.h"
#include "shell_test_util.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using namespace modShell;

namespace {

// A manager with four panes: pane 0 holds a day list, a text box and a button
// with a help text; pane 1 a label. Commands 100 and 101 are recorded.
class TestManager : public QvManagerWindow {
public:
    explicit TestManager(QStringList* ran)
        : QvManagerWindow("frmMDITest", 0, MakeConfig()), m_ran(ran) {
        BuildPaneBar("Test &Manager", "Test Manager Options",
                     {{"&Calendar", "Routine Calendar"}, {"S&earch", "Schedule Search"},
                      {"&Schedules", "Monthly Schedules"}, {"&Documents", "Schedule Documents"}},
                     "Help Using Test Manager");
        moduleMenu = new QMenu("&Schedule", this);
        for (int i = 1; i <= 4; ++i) {
            QAction* a = AddMenuItem(moduleMenu, mnuCalendar2, 10 * i, QStringLiteral("Pane %1").arg(i - 1));
            a->setCheckable(true);
        }
        setModuleMenu(&mnuCalendar2, moduleMenu);
        const QStringList captions = {"-    Routine Calendar", "-    Schedule Reports", "-    Monthly Schedules",
                                      "-    Schedule Documents"};
        for (int i = 0; i < 4; ++i) {
            auto* frame = new QWidget(this);
            frame->setObjectName(QStringLiteral("fra(%1)").arg(i));
            menus[i] = new QMenu(QStringLiteral("Menu%1").arg(i), this);
            AddPane(i, {frame, captions[i], QStringLiteral("Page%1.htm").arg(i), menus[i], 10 * (i + 1)});
        }
        MenuArray& cal = items[0];
        QAction* plan = AddMenuItem(menus[0], cal, 100, "Plan For &Day...");
        AddMenuItem(menus[0], cal, 103, "&Today");
        QAction* sep = AddMenuItem(menus[0], cal, 108, "-");
        QAction* what = AddMenuItem(menus[0], cal, 109, "What's This?");
        RegisterPaneMenu(menus[0], {{plan, 100, false}, {cal[103], 103, true}}, sep, what);
        RouteMenuItem(plan, 100);

        list = new QvLV3(fra[0]);
        list->setGeometry(200, 20, 200, 100);
        list->setTabIndex(7);
        text = new QvText3(fra[0]);
        text->setGeometry(10, 130, 100, 20);
        text->setTabIndex(8);
        auto* plan100 = new QvCmd3(fra[0]);
        plan100->setCaption("&Plan For Day...");
        plan100->setToolTip("Plan schedule for day...");
        plan100->setWhatsThisHelpId(10006);
        plan100->setTabIndex(9);
        plan100->setGeometry(10, 10, 100, 20);
        RouteButton(100, plan100);
        auto* today = new QvCmd3(fra[0]);
        today->setCaption("T&oday");
        today->setGeometry(10, 40, 100, 20);
        RouteButton(103, today);
        label = new QvLabel3(fra[1]);
        label->setCaption("&Routine:");
        SetCommand(100, [this] { m_ran->append("plan"); });
        SetCommand(103, [this] { m_ran->append("today"); });
        SetStatusText(list, [] { return QStringLiteral("Day list"); });
    }
    static Config MakeConfig() {
        Config c;
        c.helpContextBase = 14000;
        c.heightOffset = 1760;
        c.noPaneHelpTopic = "NoPane.htm";
        c.initialCaption = "-    Calendar";
        return c;
    }
    QStringList StateValues() const override { return {QString::number(ShownPane()), "x|y"}; }
    QString StateFileName() const override { return "QuorvTestManager.tmp"; }
    void QueryUnload(int) override { m_ran->append("QueryUnload"); }

    QMenu* moduleMenu = nullptr;
    QMenu* menus[4] = {};
    MenuArray items[4];
    QvLV3* list = nullptr;
    QvText3* text = nullptr;
    QvLabel3* label = nullptr;

private:
    QStringList* m_ran;
};

class ManagerWindowTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        modControls::SetScreenMetricsForTests(15, 15);
    }
    void TearDown() override {
        window.reset();
        modControls::SetScreenMetricsForTests(0, 0);
        ShellFixture::TearDown();
    }
    TestManager* Make() {
        window = std::make_unique<TestManager>(&ran);
        window->resize(800, 600);
        return window.get();
    }
    QStringList ran;
    std::unique_ptr<TestManager> window;
};

} // namespace

TEST_F(ManagerWindowTest, SelectingAPaneShowsOnlyItsFrameButtonCheckHelpAndCaption) {
    TestManager* w = Make();
    EXPECT_EQ(w->ShownPane(), 4);
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-    Calendar");
    for (int pick : {2, 2, 0, 3}) {
        w->qvcmd_click(pick);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(QStringLiteral("pane %1 after %2").arg(i).arg(pick).toStdString());
            EXPECT_EQ(!w->fra[i]->isHidden(), i == pick);
            EXPECT_EQ(w->qvcmd[i]->Value(), i == pick);
            EXPECT_EQ(w->mnuCalendar2[10 * (i + 1)]->isChecked(), i == pick);
        }
        EXPECT_EQ(w->ShownPane(), pick);
        EXPECT_EQ(w->property("HelpContextID").toInt(), 14000 + pick);
    }
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-    Schedule Documents");
    // The pane buttons themselves go through the dispatcher.
    w->qvcmd[1]->ButtonClick();
    EXPECT_EQ(w->ShownPane(), 1);
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-    Schedule Reports");
}

TEST_F(ManagerWindowTest, DispatcherRunsOnlyItsTableButtonsAndMenuItemsRouteThroughIt) {
    TestManager* w = Make();
    w->qvcmd_click(0);
    for (int unknown : {6, 99, 101, 105, 406, 9999, -1})
        w->qvcmd_click(unknown);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(w->ShownPane(), 0);
    w->qvcmd[100]->ButtonClick();
    w->items[0][100]->trigger();
    w->qvcmd_click(103);
    EXPECT_EQ(ran, QStringList({"plan", "plan", "today"}));
    // The help button opens the shown pane's page; none shown: the window's page.
    w->qvcmd_click(4);
    w->fra[0]->hide();
    w->qvcmd_click(4);
    EXPECT_EQ(helpCalls.topics(), QStringList({"Quorv.chm|Page0.htm", "Quorv.chm|NoPane.htm"}));
}

TEST_F(ManagerWindowTest, F1OnTheHelpButtonOpensTheShownPanesPage) {
    StartSession();
    TestManager* w = Make();
    w->setParent(main.get());
    w->qvcmd_click(1);
    w->qvcmd[4]->setProperty("HelpContextID", 13);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w->qvcmd[4], &press);
    EXPECT_EQ(helpCalls.topics(), QStringList({"Quorv.chm|Page1.htm"}));
    w->setParent(nullptr);
}

TEST_F(ManagerWindowTest, AreaFollowsTheMinimumsAndANormalWindowIsEnlarged) {
    struct Case {
        int width, height, W, H, innerW, innerH;
    } cases[] = {
        {12000, 9000, 11700, 7240, 11700, 7240},
        {5051, 9000, 4751 < 4752 ? 5112 : 0, 7240, 5462, 7240}, // W just below 4752 lays out 5112
        {5052, 9000, 4752, 7240, 5462, 7240},
        {9000, 1800, 8700, 360, 8700, 4000},                     // H below 360
        {9000, 5000, 8700, 3240, 8700, 4000},
    };
    for (const Case& c : cases) {
        const ManagerArea a = ComputeManagerArea(c.width, c.height, 1760);
        EXPECT_EQ(QList<int>({a.W, a.H, a.innerW, a.innerH}), QList<int>({c.W, c.H, c.innerW, c.innerH}))
            << c.width << "x" << c.height;
    }
    EXPECT_EQ(ComputeManagerArea(9000, 9000, 1730).H, 7270);

    TestManager* w = Make();
    w->show();
    w->qvcmd_click(0);
    w->resize(300, 200); // twips 4500 x 3000, below 8200 x 5885
    EXPECT_EQ(w->size(), QSize(modControls::TwipsToPixelsX(8200), modControls::TwipsToPixelsY(5885)));
    // The panes take W x H of the usable area; the pane bar follows the button widths.
    const ManagerArea a = ComputeManagerArea(int(modControls::PixelsToTwipsX(w->width())),
                                             int(modControls::PixelsToTwipsY(w->height())), 1760);
    EXPECT_EQ(w->fra[0]->geometry(), QRect(4, 69, modControls::TwipsToPixelsX(a.W), modControls::TwipsToPixelsY(a.H)));
    EXPECT_EQ(w->qvcmd[1]->x(), w->qvcmd[0]->x() + w->qvcmd[0]->width() + 8);
    EXPECT_EQ(w->qvcmd[4]->x(), w->qvcmd[3]->x() + w->qvcmd[3]->width() + 8);

    // Inside another window (the main window's work area) there is no minimum.
    QWidget host;
    TestManager inner(&ran);
    inner.setParent(&host);
    host.show();
    inner.resize(300, 200);
    inner.show();
    EXPECT_EQ(inner.size(), QSize(300, 200));
}

TEST_F(ManagerWindowTest, RightButtonPopsThePaneMenuWithButtonStatesAndWhatsThisOnlyForAHelpText) {
    TestManager* w = Make();
    w->show();
    w->qvcmd_click(0);
    w->qvcmd[103]->setCaption("T&oday!");
    w->qvcmd[100]->setEnabledState(false);

    // The pane itself: no What's This; the items copy the buttons.
    w->ControlMouseUp(w->fra[0], 2, 30, 45);
    // The day list: the list is chosen, but it has no help text.
    w->ControlMouseUp(w->list, 2, 0, 0);
    // A button with a help text.
    w->ControlMouseUp(w->qvcmd[100], 2, 0, 0);
    // The left button pops nothing.
    w->ControlMouseUp(w->qvcmd[100], 1, 0, 0);
    ASSERT_EQ(popups.calls.size(), 3u);
    EXPECT_EQ(popups.calls[0].items, QStringList({"[Plan For &Day...]", "T&oday!"}));
    EXPECT_EQ(popups.calls[0].pos, w->mapToGlobal(QPoint(4 + 2, 69 + 3)));
    EXPECT_EQ(popups.calls[1].items, QStringList({"[Plan For &Day...]", "T&oday!"}));
    EXPECT_EQ(popups.calls[1].pos, w->mapToGlobal(w->list->mapTo(w, QPoint(4, 4))));
    EXPECT_EQ(popups.calls[2].items, QStringList({"[Plan For &Day...]", "T&oday!", "-", "What's This?"}));
    EXPECT_EQ(w->WhatsThisTarget, w->qvcmd[100]);

    // The title button pops the module menu under itself and forgets the control.
    w->qvcmd_click(5);
    ASSERT_EQ(popups.calls.size(), 4u);
    EXPECT_EQ(popups.calls[3].title, "&Schedule");
    EXPECT_EQ(w->WhatsThisTarget, nullptr);

    // No pane shown: no menu.
    w->fra[0]->hide();
    w->ControlMouseUp(w->fra[0], 2, 0, 0);
    EXPECT_EQ(popups.calls.size(), 4u);
}

TEST_F(ManagerWindowTest, ApplicationKeyRulesAndTheWhatsThisItem) {
    TestManager* w = Make();
    w->show();
    w->qvcmd_click(0);
    // Text boxes and the pane bar's buttons keep the key.
    w->AppsKey(w->text);
    w->AppsKey(w->qvcmd[2]);
    w->AppsKey(w->qvcmd[5]);
    EXPECT_TRUE(popups.calls.empty());
    // No control: the menu at (120, 120) without What's This.
    w->AppsKey(nullptr);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].pos, w->mapToGlobal(QPoint(8, 8)));
    EXPECT_FALSE(popups.calls[0].items.contains("What's This?"));
    // A button with a help text: the menu 120 twips into it, and the item shows its text.
    popups.choose("What's This?");
    w->AppsKey(w->qvcmd[100]);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].pos, w->mapToGlobal(w->qvcmd[100]->mapTo(w, QPoint(8, 8))));
    ASSERT_EQ(helpCalls.calls.size(), 1u);
    EXPECT_EQ(helpCalls.calls[0].helpId, 10006);
}

TEST_F(ManagerWindowTest, FocusShowsTheStatusTextAndActivateUsesTheSavedTabIndexOnce) {
    StartSession();
    TestManager* w = Make();
    w->show();
    w->qvcmd_click(0);
    w->activateWindow();
    w->list->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(main->StatusMsg(), "Day list");
    w->qvcmd[100]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(main->StatusMsg(), "Plan schedule for day...");

    // A hidden control with the saved index gets no focus; the index is used up either way.
    w->FocusTabIndex = 8;
    w->text->hide();
    w->Activate();
    EXPECT_FALSE(w->text->hasFocus());
    EXPECT_EQ(w->FocusTabIndex, 0);
    w->FocusTabIndex = 7;
    w->Activate();
    QApplication::processEvents();
    EXPECT_TRUE(w->list->isAncestorOf(QApplication::focusWidget()) || w->list->hasFocus());
    EXPECT_EQ(w->FocusTabIndex, 0);
}

TEST_F(ManagerWindowTest, StateFileIsWrittenAfterQueryUnloadAndTheStepperStopsAtTheFirstBadValue) {
    TestManager* w = Make();
    w->qvcmd_click(2);
    w->Unload(modUI::vbFormCode);
    EXPECT_EQ(ran, QStringList({"QueryUnload"}));
    // The separator inside a value is dropped so the values keep their places.
    EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/QuorvTestManager.tmp"), "2|xy|");

    const QString file = "QuorvTestManager.tmp";
    const QString path = dataFolder() + "/" + file;
    // Nothing to restore: no step runs and nothing is deleted.
    for (const QStringList& none : {QStringList{"", "-1"}, QStringList{"-1", ""}, QStringList{}, QStringList{"0", ""}}) {
        int steps = 0;
        StateReader r(none, file);
        EXPECT_EQ(r.Run([&](StateReader&) { ++steps; }, w), StateReader::Outcome::NoState);
        EXPECT_EQ(steps, 0);
        EXPECT_TRUE(QFile::exists(path));
    }
    // An exact count that does not match is no state either.
    EXPECT_EQ(StateReader({"1", "2", "3"}, file).Run([](StateReader&) {}, w, 3, 4), StateReader::Outcome::NoState);

    // Values are read in any form; the first missing or unreadable one stops and deletes.
    QStringList applied;
    StateReader r({"3", "True", "12/14/26", "2026-12-15", "", "abc"}, file);
    const auto outcome = r.Run(
        [&](StateReader& s) {
            applied << QString::number(s.Int(0)) << (s.Bool(1) ? "on" : "off")
                    << s.Date(2).toString(Qt::ISODate) << s.Date(3).toString(Qt::ISODate) << s.Text(4);
            applied << QString::number(s.Int(5));
            applied << "never";
        },
        w);
    EXPECT_EQ(outcome, StateReader::Outcome::Stopped);
    EXPECT_EQ(applied, QStringList({"3", "on", "2026-12-14", "2026-12-15", ""}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(StateReader({"1", "2", "3"}, file).Run([](StateReader& s) { s.Text(3); }, w),
              StateReader::Outcome::Stopped);
    EXPECT_EQ(StateDateText(QDate(2026, 3, 4)), "3/4/2026");
}

TEST_F(ManagerWindowTest, RolloversRepaintOncePerResize) {
    StartSession();
    TestManager* w = Make();
    w->show();
    w->Form_Resize();
    EXPECT_FALSE(w->RolloverCleared);
    w->EndOtherRollovers(w->list);
    EXPECT_TRUE(w->RolloverCleared);
    w->EndOtherRollovers(nullptr); // later resets only recolour
    EXPECT_TRUE(w->RolloverCleared);
    w->Form_Resize();
    EXPECT_FALSE(w->RolloverCleared);
    // The title button and the caption keep 8.5 points whatever the font size.
    w->UpdateFont();
    EXPECT_FLOAT_EQ(w->qvcmd[5]->FontSize(), 8.5f);
    EXPECT_FLOAT_EQ(w->qvlbl[0]->FontSize(), 8.5f);
}

namespace {
// A manager whose pane buttons come from the frame's own maker.
class ButtonsManager : public QvManagerWindow {
public:
    explicit ButtonsManager(bool bevel) : QvManagerWindow("frmMDIButtons", 0, MakeConfig(bevel)) {
        BuildPaneBar("&Buttons", "Buttons Options", {{"&One", "Pane One"}}, "Help");
        auto* frame = new QWidget(this);
        menu = new QMenu("Menu", this);
        AddMenuItem(menu, items, 200, "&Up");
        AddPane(0, {frame, "-    One", "One.htm", menu, -1});
        AddButtons(frame, {{200, "\u25b2 &Up", "Move up", {120, 120, 855, 420}, 0, 31},
                           {201, "&Down", "Move down", {120, 600, 855, 420}, 0}});
        SetCommand(200, [this] { ++clicks; });
    }
    static Config MakeConfig(bool bevel) {
        Config c;
        c.helpContextBase = 19000;
        c.buttonRolloverBevel = bevel;
        return c;
    }
    QMenu* menu = nullptr;
    MenuArray items;
    int clicks = 0;
};
} // namespace

// Buttons made by the frame carry their name, caption, tip, place and tab
// order, run their command, and a right-button release pops the pane menu once.
TEST_F(ManagerWindowTest, PaneButtonsRouteTheirCommandAndPopThePaneMenuOnce) {
    for (const bool bevel : {false, true}) {
        popups.calls.clear();
        ButtonsManager w(bevel);
        w.show();
        w.SelectPane(0);
        QvCmd3* up = w.qvcmd.at(200);
        EXPECT_EQ(up->objectName(), "qvcmd(200)");
        EXPECT_EQ(up->Caption(), QString::fromUtf8("\u25b2 &Up"));
        EXPECT_EQ(up->toolTip(), "Move up");
        EXPECT_EQ(up->geometry(), QRect(8, 8, 57, 28));
        EXPECT_EQ(up->TabIndex(), 31);
        EXPECT_EQ(up->RolloverBevel(), bevel);
        w.qvcmd_click(200);
        EXPECT_EQ(w.clicks, 1);
        int16_t button = 2, shift = 0;
        float x = 0, y = 0;
        emit up->MouseUp(button, shift, x, y);
        EXPECT_EQ(popups.calls.size(), 1u);
        w.hide();
    }
}

namespace {
// A manager whose placement table puts a date box too low for its font, a
// button placed once when built below it, and a list that fills the pane below.
class PlacingManager : public QvManagerWindow {
public:
    PlacingManager() : QvManagerWindow("frmMDIPlacing", 0, Config{}) {
        BuildPaneBar("&Placing", "Placing Options", {{"&One", "Pane One"}}, "Help");
        pane = new QWidget(this);
        AddPane(0, {pane, "-    One", "One.htm", nullptr, -1});
        date = new QvDT3(pane);
        below = new QvCmd3(pane);
        below->setCaption("&Details");
        below->setGeometry(10, 40, 100, 20);
        list = new QvLV3(pane);
    }
    void LayoutPanes(int, int) override {
        ++placed;
        date->setGeometry(10, 10, 120, 16);
        list->setGeometry(10, 70, pane->width() - 20, pane->height() - 80);
    }
    QWidget* pane;
    QvDT3* date;
    QvCmd3* below;
    QvLV3* list;
    int placed = 0;
};
} // namespace

// The placement table runs at every size; the date box it places too low grows
// after it, as far as its font needs, the button below moves down once by as
// much, and the list that fills the pane gives up the height and keeps its
// bottom. Placed again at another size, nothing moves twice.
TEST_F(ManagerWindowTest, InputsThePlacementTablePutsTooLowGrowAfterItAtEverySize) {
    StartSession();
    PlacingManager w;
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    for (QSize size : {QSize(800, 600), QSize(900, 640), QSize(800, 600)}) {
        SCOPED_TRACE(size.height());
        w.resize(size);
        QApplication::processEvents();
        const int need = modControls::InputHeightNeeded(w.date);
        ASSERT_GT(need, 16); // the font needs more than the table gives
        EXPECT_EQ(w.date->height(), need);
        EXPECT_EQ(w.below->y(), 40 + need - 16);
        EXPECT_EQ(w.list->y(), 70 + need - 16);
        EXPECT_EQ(w.list->geometry().bottom() + 1, w.pane->height() - 10);
        EXPECT_TRUE(w.pane->rect().contains(w.list->geometry()));
    }
    EXPECT_GE(w.placed, 2);
}
