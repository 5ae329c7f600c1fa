// Every item of every menu of every module window, Master and assistant,
// chosen as a person does it in a real session: Alt and the menu's letter,
// then the item's letter (a letter that several items share, or none, moves
// with the keys and Enter chooses), or a click on the menu bar and on the
// menus that open. The menu and the window whose key press or click runs the
// command are still there when it returns; the window the item names shows,
// on its pane and with its focus. On a new data file the managers' first
// visits show their boxes on the way; on a file whose managers were all
// visited once, none does.
#include "controls/qvcmd3.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "keyboard.h"
#include "platform/dao/dao.h"
#include "platform/settings.h"
#include "platform/vbdate.h"
#include "program/sessionhooks.h"
#include "sessionguard.h"
#include "sessionwalk.h"
#include "shell/frmmdimain.h"
#include "shell/managerwindow.h"
#include "shell/shellservices.h"
#include "testsupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <set>

using namespace modMain;
using modShell::frmMDIMain;
using modShell::QvModuleWindow;
using shelltest::KeyTarget;

namespace {

enum class Way { Keys, Clicks };

struct Walk {
    bool master;
    int module; // the window whose menus are walked
    Way way;
    bool fresh; // a new data file: the managers show their first-visit boxes
};

std::string WalkName(const testing::TestParamInfo<Walk>& info) {
    const Walk& w = info.param;
    return std::string(w.master ? "Master" : "Assistant") + std::to_string(w.module) +
           (w.way == Way::Keys ? "Keys" : "Clicks") + (w.fresh ? "NewFile" : "Visited");
}

// Where an item of a manager's module menu goes: its pane and the control the
// menu gives the focus ("" none), by the item's number.
using PaneTable = std::map<int, std::pair<int, const char*>>;
const PaneTable kPanes[5] = {
    {{10, {0, "calSchedule"}}, {20, {1, "qvcbol(300)"}}, {30, {2, "qvcbol(200)"}}, {40, {3, "qvopt(400)"}}},
    {{10, {0, "qvcbol(600)"}},
     {20, {1, "qvcmd(100)"}},
     {30, {2, "qvcbol(200)"}},
     {40, {3, "qvcbol(300)"}},
     {50, {4, "qvcbol(400)"}},
     {60, {5, "qvopt(500)"}}},
    {{10, {0, "qvcbol(300)"}},
     {20, {1, "qvcbol(100)"}},
     {30, {2, "qvcbol(500)"}},
     {40, {3, "qvcbol(200)"}},
     {50, {4, "qvopt(400)"}}},
    {{10, {0, "qvcbol(100)"}}, {20, {1, "qvlstchk(200)"}}, {30, {2, ""}}, {40, {3, "qvcbol(400)"}}, {50, {4, "qvopt(500)"}}},
    {{10, {0, "qvlstnochk(100)"}},
     {20, {1, "qvcbol(200)"}},
     {30, {4, "qvlstchk(500)"}},
     {40, {4, "qvlstchk(500)"}},
     {50, {2, "qvcbol(301)"}},
     {60, {3, "qvopt(400)"}}},
};
// The menus that open a manager on a pane: the Tools submenus and each
// manager's own module menu, by name.
const std::map<QString, int> kModuleMenus = {
    {"mnuSheduleMain", 0},   {"mnuRoutinesMain", 1},   {"mnuPayMenu", 2},        {"mnuEmployeesMenu", 3},
    {"mnuRecruitingMain", 4}, {"mnuCalendarMain", 0}, {"mnuRoutinesMain2", 1}, {"mnuPayrollMain2", 2},
    {"mnuEmployeesMain2", 3}, {"mnuRecruitingMain2", 4}};
// The items of those menus that show no pane, by module and number: the window
// they were chosen in stays in front.
const std::map<std::pair<int, int>, const char*> kNoPane = {
    {{2, 70}, "Calculator: starts the calculator program"},
    {{4, 120}, "Basic PCA Available Search: a web page"},
    {{4, 130}, "Advanced PCA Available Search: a web page"},
    {{4, 140}, "PCA Available Index: a web page"},
    {{4, 160}, "Place Nessary Wanted Page: a web page"},
    {{4, 170}, "Edit Nessary Wanted Page: a web page"},
    {{4, 180}, "Import Nessary Page: the import on the Recruitment Manager's contacts"},
    {{4, 190}, "Import Nessary Search Results: the same"},
};
// The menus every window's bar shares; any other menu of a Master's bar is
// its manager's own module menu.
const QStringList kSharedMenus = {"mnuFileMain", "mnuViewMenu", "mnuToolsMain", "mnuWindowMain", "mnuHelpMenu"};

// Whether the menu is a Master's module menu: one of the Tools menu's
// submenus, or a menu of the bar that is not shared.
bool IsModuleMenu(bool master, const QMenu* menu) {
    if (!master)
        return false;
    if (auto* up = qobject_cast<const QMenu*>(menu->parent()))
        return up->objectName() == "mnuToolsMain";
    return qobject_cast<const QMenuBar*>(menu->parent()) && !kSharedMenus.contains(menu->objectName());
}

// What an item leads to: the window shown (-1: the one it was chosen in),
// the pane and the focused control, the end of the session, or the Master's
// session of the one assistant (Simulate Log In chooses the only one itself).
struct Outcome {
    int module = -1;
    int pane = -1;
    QString focus;
    bool ends = false;
    bool emulates = false;
};

// An item of a module menu that neither table names fails the walk.
Outcome OutcomeOf(bool master, const QMenu* menu, const QAction* item) {
    const int index = item->data().toInt();
    Outcome o;
    if (menu->objectName() == "mnuWindowMain") {
        o.module = index;
    } else if (IsModuleMenu(master, menu)) {
        const auto it = kModuleMenus.find(menu->objectName());
        if (it == kModuleMenus.end()) {
            ADD_FAILURE() << "the module menu " << menu->objectName().toStdString() << " (\""
                          << menu->title().toStdString() << "\") is in no table";
            return o;
        }
        if (auto pane = kPanes[it->second].find(index); pane != kPanes[it->second].end()) {
            o.module = it->second;
            o.pane = pane->second.first;
            o.focus = QString::fromLatin1(pane->second.second);
        } else {
            EXPECT_TRUE(kNoPane.count({it->second, index}))
                << "\"" << item->text().toStdString() << "\" (" << index << ") names no pane nor stated exception";
        }
    } else if (menu->objectName() == "mnuToolsMain" && master && index == 60) {
        o.emulates = true;
    } else if (menu->objectName() == "mnuFileMain") {
        if (index == 70)
            o.ends = true; // Shut Down
        else if (index == 60 && !master)
            o.module = 0; // the assistant's log-off shows the checklist first; No keeps the session
    }
    return o;
}

// An item as the user finds it again in a window built anew: the captions
// from the menu bar down.
QStringList PathOf(const QAction* item) {
    QStringList path{item->text()};
    for (QObject* o = item->parent(); auto* menu = qobject_cast<QMenu*>(o); o = o->parent())
        path.prepend(menu->title());
    return path;
}

// A real session on a data file of the Master and the assistant Jo, the
// program's own windows, and a person's keys and clicks.
class MenuSession : public quorvtest::Fixture {
protected:
    // Makes the data file; each test starts its session.
    void SetUp() override {
        Fixture::SetUp();
        ResetServices();
        modProgram::InstallSessionHooks();
        vb::SetClockForTests(QDateTime(QDate(2026, 3, 13), QTime(10, 0)));
        vb::SaveSetting("Show Tips at Startup Master", "0");
        vb::SaveSetting("Show Tips at Startup Jo", "0");
        auto db = quorvtest::MakeMasterDataFile(programFolder(), dataFolder() + "/Quorv.dat");
        ASSERT_TRUE(db);
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password], [active]) "
                    "VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1', ?)",
                    {true});
        db->Close();
    }
    void TearDown() override {
        dropModalHandlers();
        Settle();
        quorvtest::EndSession();
        Settle();
        vb::SetClockForTests(std::nullopt);
        Fixture::TearDown();
    }

    // Ends the session as the test fixtures do, the program's windows still installed.
    static void EndUserSession() {
        quorvtest::EndSession();
        ResetServices();
        modProgram::InstallSessionHooks();
    }
    // The session of the Master, or of Jo, as the log-in starts it.
    void StartUserSession(bool master) {
        SetEndProgramHandler([this](int) { ++ends; });
        ASSERT_NE(registrywalk::StartUserSession(master ? "Master" : "Jo", "3/13/2026 9:00 AM"), nullptr);
    }

    // Runs what waits for the event loop: commands run after their event, and
    // the windows closed during an event.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The main window active again, as a window manager makes it after a box
    // or a pop-up closed.
    static void ActivateMain() {
        ASSERT_NE(frmMDIMain::Instance(), nullptr);
        ASSERT_TRUE(shelltest::ActivateAgain(frmMDIMain::Instance()));
    }
    static QvModuleWindow* Cur() {
        frmMDIMain* main = frmMDIMain::Instance();
        return main && main->frmCur() && main->frmCur()->isVisible() ? main->frmCur() : nullptr;
    }
    static int Shown() { return Cur() ? Cur()->ModuleIndex() : -1; }
    void Show(int module) {
        frmMDIMain::Instance()->qvcmd_click(module);
        Settle();
        ASSERT_EQ(Shown(), module);
    }
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // The item of the shown window's menus at the path; null when it is hidden
    // or greyed (nobody can choose it).
    static QAction* Find(const QStringList& path) {
        QvModuleWindow* w = Cur();
        if (!w || !w->MenuBar())
            return nullptr;
        QList<QAction*> actions = w->MenuBar()->actions();
        QAction* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            for (QAction* a : actions)
                if (a->text() == caption && a->isVisible() && !a->isSeparator())
                    found = a;
            if (!found || !found->isEnabled())
                return nullptr;
            if (found->menu())
                actions = found->menu()->actions();
        }
        return found;
    }
    // Every item of the menus that a person can choose, submenus opened.
    static std::vector<QAction*> Items(const QList<QAction*>& actions) {
        std::vector<QAction*> items;
        for (QAction* a : actions) {
            if (!a->isVisible() || a->isSeparator() || !a->isEnabled())
                continue;
            if (a->menu()) {
                const std::vector<QAction*> inner = Items(a->menu()->actions());
                items.insert(items.end(), inner.begin(), inner.end());
            } else {
                items.push_back(a);
            }
        }
        return items;
    }

    // What a key press or click runs in, watched from before it until it has
    // returned, before anything deleted later goes.
    struct Watched {
        std::vector<QPointer<QMenu>> menus;
        QPointer<QMenuBar> bar;
        QPointer<QvModuleWindow> window;
        QPointer<frmMDIMain> main;
        bool withWindow;
        Watched() : window(Cur()), main(frmMDIMain::Instance()), withWindow(window) {
            if (window)
                bar = window->MenuBar();
        }
        void ExpectAlive() const {
            for (const QPointer<QMenu>& m : menus)
                EXPECT_TRUE(m) << "a menu was deleted under its own event";
            EXPECT_TRUE(bar || !withWindow) << "the menu bar was deleted under its menu's event";
            EXPECT_TRUE(window || !withWindow) << "the window was deleted under its own event";
            EXPECT_TRUE(main) << "the main window was deleted under its event";
        }
    };

    static Qt::Key Letter(const QAction* a) { return Qt::Key(QKeySequence::mnemonic(a->text())[0].key()); }
    // Alt and the menu's letter, as the keyboard sends them where the focus is;
    // where an earlier menu of the bar has the same letter (the assistant's Time
    // Sheet and Tools), it opens and the right arrow goes on to the next ones.
    static void OpenByKeys(QAction* top) {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyPress(target, Letter(top), Qt::AltModifier);
        ASSERT_NE(OpenMenu(), nullptr) << top->text().toStdString();
        QTest::keyRelease(OpenMenu(), Letter(top), Qt::AltModifier);
        QTest::keyRelease(OpenMenu(), Qt::Key_Alt, Qt::NoModifier);
        for (int i = 0; i < 8 && OpenMenu() && OpenMenu() != top->menu(); ++i)
            QTest::keyClick(OpenMenu(), Qt::Key_Right);
        ASSERT_EQ(OpenMenu(), top->menu()) << top->text().toStdString();
    }
    static void OpenByClick(QMenuBar* bar, QAction* top) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() == top->menu(); }, 5000)) << top->text().toStdString();
    }
    // Whether the item's letter is its alone in the menu: pressing it chooses the item.
    static bool OwnLetter(QMenu* menu, QAction* item) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
        if (mnemonic.isEmpty())
            return false;
        int sharing = 0;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator() && QKeySequence::mnemonic(a->text()) == mnemonic)
                ++sharing;
        return sharing == 1;
    }
    // Moves the open menu's highlight to an item whose letter is not its alone
    // (a shared letter would open the first submenu that has it): the arrow keys.
    static void HighlightByKeys(QMenu* menu, QAction* item) {
        for (int i = 0; i < int(menu->actions().size()) && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item) << item->text().toStdString();
    }

    // Chooses the item by keys or clicks; the menus it passes through, their
    // window and the main window must outlive the last key press or click.
    void Choose(QAction* item, Way way) {
        std::vector<QAction*> chain; // the bar's menu, the submenus, the item
        for (QObject* o = item->parent(); auto* menu = qobject_cast<QMenu*>(o); o = o->parent())
            chain.insert(chain.begin(), menu->menuAction());
        auto* bar = qobject_cast<QMenuBar*>(chain.front()->menu()->parent());
        ASSERT_NE(bar, nullptr);
        const bool keys = way == Way::Keys;
        if (keys)
            OpenByKeys(chain.front());
        else
            OpenByClick(bar, chain.front());
        if (HasFatalFailure())
            return;
        chain.push_back(item);
        for (size_t i = 1; i < chain.size(); ++i) {
            QMenu* menu = OpenMenu();
            ASSERT_EQ(menu, chain[i - 1]->menu()) << PathOf(item).join(" > ").toStdString();
            QAction* next = chain[i];
            const QPoint at = menu->actionGeometry(next).center();
            if (next->menu()) {
                if (keys && OwnLetter(menu, next)) {
                    QTest::keyClick(menu, Letter(next));
                } else if (keys) {
                    HighlightByKeys(menu, next);
                    if (HasFatalFailure())
                        return;
                    QTest::keyClick(menu, Qt::Key_Right);
                } else {
                    QTest::mouseMove(menu, at);
                    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                }
                ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() == next->menu(); }, 5000))
                    << next->text().toStdString();
                continue;
            }
            Watched watched;
            watched.bar = bar;
            for (size_t k = 0; k + 1 < chain.size(); ++k)
                watched.menus.emplace_back(chain[k]->menu());
            if (keys) {
                Qt::Key key = Qt::Key_Return;
                if (OwnLetter(menu, next))
                    key = Letter(next);
                else
                    HighlightByKeys(menu, next);
                if (HasFatalFailure())
                    return;
                QTest::keyPress(menu, key);
                watched.ExpectAlive();
                // The release goes where the keyboard sends it once the menu has
                // closed: the main window, active again after a dialog.
                shelltest::ReleaseKey(key, Qt::NoModifier, frmMDIMain::Instance());
            } else {
                QTest::mouseMove(menu, at);
                QTest::mousePress(menu, Qt::LeftButton, {}, at);
                QTest::mouseRelease(menu, Qt::LeftButton, {}, at);
                watched.ExpectAlive();
            }
        }
    }
    // A key pressed and released where the keyboard sends it; what it runs in
    // must outlive each.
    static void Press(Qt::Key key) {
        Watched watched;
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, key);
        watched.ExpectAlive();
        shelltest::ReleaseKey(key, Qt::NoModifier, frmMDIMain::Instance());
        watched.ExpectAlive();
    }
    // A control of the shown window that takes the focus, a list where it has one.
    static QWidget* AControl() {
        QWidget* any = nullptr;
        for (QWidget* c : Cur()->findChildren<QWidget*>()) {
            if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisible() || !c->isEnabled() || c->focusProxy())
                continue;
            if (QString::fromLatin1(c->metaObject()->className()).contains("View"))
                return c;
            any = any ? any : c;
        }
        return any;
    }

    bool master = true;
    int ends = 0;
};

class MenuWalkTest : public MenuSession, public testing::WithParamInterface<Walk> {
protected:
    void SetUp() override {
        master = GetParam().master;
        MenuSession::SetUp();
        if (HasFatalFailure())
            return;
        if (!GetParam().fresh) {
            // Every manager visited once, and every window of the user: the
            // first visits' boxes are behind.
            StartUserSession(true);
            for (int module = 0; module < 5; ++module)
                Show(module);
            if (!master) {
                EndUserSession();
                StartUserSession(false);
                for (int module = 0; module < 5; ++module)
                    Show(module);
            }
            msgBoxes.clear();
        } else {
            StartUserSession(master);
        }
    }

    // Answers for the item: No to a log-off's questions, every dialog closed
    // as its title bar closes it; the boxes of a first visit get Enter.
    void Script(const QAction* item) {
        const QMenu* menu = qobject_cast<QMenu*>(item->parent());
        if (menu && menu->objectName() == "mnuFileMain" && item->data().toInt() == 60) {
            if (master)
                msgBoxes.answer(vb::vbNo); // "Confirm log off."
            else
                msgBoxes.answer({vb::vbNo, vb::vbNo}); // no time sheet entry; do not log off
        }
        for (int i = 0; i < 8; ++i)
            onModal([](QDialog*) { return QDialog::Rejected; });
    }

    void RunWalk() {
        const Walk walk = GetParam();
        Show(walk.module);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<QStringList> paths;
        for (QAction* item : Items(Cur()->MenuBar()->actions()))
            paths.push_back(PathOf(item));
        ASSERT_GT(paths.size(), 10u);
        std::set<std::pair<int, int>> met; // the module menus' items chosen, by module and number
        for (const QStringList& path : paths) {
            SCOPED_TRACE(path.join(" > ").toStdString());
            if (!frmMDIMain::Instance())
                StartUserSession(master); // after Shut Down
            if (Shown() != walk.module)
                Show(walk.module);
            ASSERT_FALSE(HasFatalFailure());
            ActivateMain();
            QAction* item = Find(path);
            ASSERT_NE(item, nullptr) << "shown " << Shown() << " as " << gstrCurrentUser.toStdString()
                                     << (gbEmulating ? " emulating" : "");
            const auto* menu = qobject_cast<QMenu*>(item->parent());
            Outcome expected = OutcomeOf(master, menu, item);
            if (IsModuleMenu(master, menu) && kModuleMenus.count(menu->objectName()))
                met.insert({kModuleMenus.at(menu->objectName()), item->data().toInt()});
            Script(item);
            const size_t boxesBefore = msgBoxes.size();
            const int endsBefore = ends;
            Choose(item, walk.way);
            ASSERT_FALSE(HasFatalFailure());
            Settle();
            EXPECT_EQ(OpenMenu(), nullptr);
            dropModalHandlers();
            EXPECT_TRUE(msgBoxes.answers.empty()) << "a log-off did not ask";
            msgBoxes.answers.clear();
            if (expected.ends) {
                EXPECT_EQ(ends, endsBefore + 1);
                EXPECT_EQ(frmMDIMain::Instance(), nullptr);
                continue;
            }
            if (expected.emulates) {
                EXPECT_TRUE(gbEmulating);
                EXPECT_EQ(gstrCurrentUser, "Jo");
                EXPECT_EQ(Shown(), 0);
                EndEmulating();
                Settle();
                ASSERT_EQ(gstrCurrentUser, "Master");
                continue;
            }
            // The Employee Manager's first visit ends on the pane of the last
            // default it created, once the window is on screen.
            for (size_t i = boxesBefore; i < msgBoxes.size(); ++i)
                if (msgBoxes[i].prompt.startsWith("Default evaluation factors")) {
                    expected.pane = 2;
                    expected.focus.clear();
                }
            EXPECT_EQ(ends, endsBefore);
            ASSERT_NE(frmMDIMain::Instance(), nullptr);
            EXPECT_EQ(Shown(), expected.module < 0 ? walk.module : expected.module);
            if (expected.pane >= 0) {
                auto* manager = dynamic_cast<modShell::QvManagerWindow*>(Cur());
                ASSERT_NE(manager, nullptr);
                EXPECT_EQ(manager->ShownPane(), expected.pane);
            }
            if (!expected.focus.isEmpty()) {
                ActivateMain();
                QWidget* control = Cur()->findChild<QWidget*>(expected.focus);
                ASSERT_NE(control, nullptr) << expected.focus.toStdString();
                QWidget* focus = QApplication::focusWidget();
                if (control->isEnabled()) {
                    EXPECT_TRUE(focus && (focus == control || control->isAncestorOf(focus)))
                        << expected.focus.toStdString() << " has not the focus: "
                        << (focus ? focus->objectName().toStdString() : "none");
                }
            }
        }
        // No row of the tables names an item the Master's menus of its module lack.
        if (master) {
            for (const auto& [index, pane] : kPanes[walk.module])
                EXPECT_TRUE(met.count({walk.module, index})) << "no menu item " << index << " shows pane " << pane.first;
            for (const auto& [item, why] : kNoPane)
                EXPECT_TRUE(item.first != walk.module || met.count(item)) << "no menu item for " << why;
        }
    }
};

TEST_P(MenuWalkTest, EveryItemOutlivesItsEventAndShowsItsWindow) {
    RunWalk();
    // The walk went through the first visits' boxes, or through none.
    const bool firstVisitBoxes = msgBoxes.shown("Default Master Routines List created.");
    if (GetParam().master && GetParam().fresh) {
        EXPECT_TRUE(firstVisitBoxes);
    } else if (!GetParam().fresh) {
        EXPECT_FALSE(firstVisitBoxes);
    }
}

std::vector<Walk> AllWalks() {
    std::vector<Walk> walks;
    for (bool fresh : {true, false})
        for (bool master : {true, false})
            for (Way way : {Way::Keys, Way::Clicks})
                for (int module = 0; module < 5; ++module)
                    walks.push_back({master, module, way, fresh});
    return walks;
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuWalkTest, testing::ValuesIn(AllWalks()), WalkName);

// The other ways out of a window or a session, each through its real event:
// what the event runs in is still there when it returns, and is gone once the
// event loop is back.
class SessionCommandsTest : public MenuSession {
protected:
    // The restarts of the program asked for so far.
    int Restarts() const {
        int n = 0;
        for (const vb::ShellCall& call : shellCalls)
            n += call.kind == vb::ShellCall::Start && call.program.endsWith("/Quorv") ? 1 : 0;
        return n;
    }
    // The session has ended: its windows are gone, the data file is closed.
    void ExpectEnded(const QPointer<frmMDIMain>& main, int endsBefore) {
        Settle();
        EXPECT_EQ(ends, endsBefore + 1);
        EXPECT_EQ(frmMDIMain::Instance(), nullptr);
        EXPECT_TRUE(main.isNull());
        EXPECT_FALSE(gdbMain);
    }
};

// The Master's log-off by the File menu's keys and click, F12 in a list and the
// tool bar's button: No keeps the session and its manager; Yes ends it with a
// restart. The main window's close box ends it without one.
TEST_F(SessionCommandsTest, TheMastersLogOffsOutliveTheirEvents) {
    const auto fileLogOff = [this](Way way) {
        QAction* logOff = Find({"&File", "&Log Off"});
        ASSERT_NE(logOff, nullptr);
        Choose(logOff, way);
    };
    const auto toolBar = [] {
        frmMDIMain* main = frmMDIMain::Instance();
        Watched watched;
        QTest::mouseClick(main->qvcmd[10], Qt::LeftButton);
        watched.ExpectAlive();
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"File > Log Off by keys", [&] { fileLogOff(Way::Keys); }},
        {"File > Log Off by a click", [&] { fileLogOff(Way::Clicks); }},
        {"F12 in a list", [] { Press(Qt::Key_F12); }},
        {"the tool bar's Log Off", toolBar},
    };
    for (const auto& [name, logOff] : ways) {
        SCOPED_TRACE(name);
        StartUserSession(true);
        Show(2);
        ASSERT_NE(AControl(), nullptr);
        AControl()->setFocus();
        msgBoxes.clear();
        msgBoxes.answer(vb::vbNo);
        ActivateMain();
        logOff();
        Settle();
        EXPECT_TRUE(msgBoxes.shown("Confirm log off."));
        ASSERT_NE(frmMDIMain::Instance(), nullptr);
        EXPECT_EQ(Shown(), 2);
        EXPECT_EQ(ends, 0);

        const QPointer<frmMDIMain> main = frmMDIMain::Instance();
        const int restarts = Restarts();
        msgBoxes.answer(vb::vbYes);
        ActivateMain();
        AControl()->setFocus();
        logOff();
        ExpectEnded(main, 0);
        EXPECT_EQ(Restarts(), restarts + 1);
        ends = 0;
    }
    // No manager shown: the main window's own File > Exit ends the session,
    // nothing asked, no restart.
    StartUserSession(true);
    ASSERT_NE(AControl(), nullptr);
    AControl()->setFocus();
    msgBoxes.answer(vb::vbYes); // "Confirm close window."
    Press(Qt::Key_Escape);
    Settle();
    ASSERT_EQ(frmMDIMain::Instance()->frmCur(), nullptr);
    QMenuBar* own = nullptr;
    for (QMenuBar* bar : frmMDIMain::Instance()->findChildren<QMenuBar*>())
        own = bar->isVisible() ? bar : own;
    ASSERT_NE(own, nullptr);
    QAction* exit = nullptr;
    for (QAction* top : own->actions())
        if (top->text() == "&File")
            for (QAction* a : top->menu()->actions())
                exit = a->text() == "E&xit" ? a : exit;
    ASSERT_NE(exit, nullptr);
    {
        const QPointer<frmMDIMain> main = frmMDIMain::Instance();
        const int restarts = Restarts();
        ActivateMain();
        Choose(exit, Way::Keys);
        ExpectEnded(main, 0);
        EXPECT_EQ(Restarts(), restarts);
        ends = 0;
    }

    // The close box: the session ends, nothing asked, no restart.
    StartUserSession(true);
    Show(2);
    const QPointer<frmMDIMain> main = frmMDIMain::Instance();
    const int restarts = Restarts();
    msgBoxes.clear();
    QCloseEvent close;
    QApplication::sendEvent(main.data(), &close);
    EXPECT_TRUE(main) << "the main window was deleted under its close event";
    ExpectEnded(main, 0);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Restarts(), restarts);
}

// The assistant's log-off shows the checklist first: No to its questions
// keeps the session on the checklist. From the schedule window by the File
// menu's click and by F11 in a list; Yes at the end logs off.
TEST_F(SessionCommandsTest, TheAssistantsLogOffShowsTheChecklistAndNoKeepsTheSession) {
    master = false;
    StartUserSession(false);
    Show(1);
    QAction* logOff = Find({"&File", "&Log Off"});
    ASSERT_NE(logOff, nullptr);
    msgBoxes.answer({vb::vbNo, vb::vbNo}); // no time sheet entry; do not log off
    Choose(logOff, Way::Clicks);
    Settle();
    EXPECT_TRUE(msgBoxes.shown("Confirm log off."));
    ASSERT_NE(frmMDIMain::Instance(), nullptr);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(ends, 0);

    Show(1);
    if (QWidget* control = AControl())
        control->setFocus();
    const QPointer<frmMDIMain> main = frmMDIMain::Instance();
    msgBoxes.clear();
    msgBoxes.answer({vb::vbNo, vb::vbNo});
    Press(Qt::Key_F11);
    Settle();
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(Shown(), 0);
    Show(1);
    msgBoxes.answer({vb::vbNo, vb::vbYes}); // no time sheet entry; log off
    Press(Qt::Key_F11);
    ExpectEnded(main, 0);
}

// Esc and F2 to F6 pressed in a list of each manager: the manager goes once
// the key has been handled; the next one shows, or, after Esc, none with the
// focus on the manager's button.
TEST_F(SessionCommandsTest, EscAndFunctionKeysInAManagerOutliveTheirEvents) {
    StartUserSession(true);
    const Qt::Key keys[5] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6};
    for (int module = 0; module < 5; ++module) {
        SCOPED_TRACE(module);
        Show(module);
        ASSERT_NE(AControl(), nullptr);
        AControl()->setFocus();
        QPointer<QvModuleWindow> shown = Cur();
        const int next = (module + 1) % 5;
        Press(keys[next]);
        Settle();
        EXPECT_TRUE(shown.isNull());
        EXPECT_EQ(Shown(), next);

        ASSERT_NE(AControl(), nullptr);
        AControl()->setFocus();
        shown = Cur();
        msgBoxes.answer(vb::vbYes); // "Confirm close window."
        Press(Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(shown.isNull());
        EXPECT_EQ(frmMDIMain::Instance()->frmCur(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), frmMDIMain::Instance()->qvcmd[next]);
    }
}

// Return, on the menu bar of the window of an emulated assistant, ends the
// Emulating once its click has been handled: the Master's session follows.
TEST_F(SessionCommandsTest, ReturnOutlivesItsClick) {
    master = false;
    StartUserSession(false);
    EndUserSession();
    SetEndProgramHandler([this](int) { ++ends; });
    InitProcess();
    gstrCurrentUser = "Jo";
    gbEmulating = true;
    StartSession();
    Settle();
    ASSERT_NE(Cur(), nullptr);
    QMenuBar* bar = Cur()->MenuBar();
    QAction* back = Find({"&Return"});
    ASSERT_NE(back, nullptr);
    const QPointer<frmMDIMain> emulating = frmMDIMain::Instance();
    Watched watched;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(back).center());
    watched.ExpectAlive();
    Settle();
    EXPECT_TRUE(emulating.isNull());
    ASSERT_NE(frmMDIMain::Instance(), nullptr);
    EXPECT_FALSE(gbEmulating);
    EXPECT_EQ(gstrCurrentUser, "Master");
    EXPECT_EQ(ends, 0);
}

// A window's own button, menu item or close box whose handler closes that
// window, as a new window's would: the window is hidden at once, is still
// there when the click or key has been handled, and is gone once the event
// loop is back; the next command shows a window again. The handlers open
// nothing of their own: the application's delivery of the event does.
class ClosedUnderItsEventTest : public MenuSession {
protected:
    // The shown window's own closing command, as Esc runs it: it asks first.
    static void CloseShown() {
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->EscapeForm();
    }
    // The event closes the shown window: hidden at once, still there once the
    // event has been handled, with what the event ran in; gone once the loop is back.
    void ExpectGoneOnceHandled(const std::function<void()>& act) {
        const QPointer<QvModuleWindow> window = Cur();
        ASSERT_TRUE(window);
        ActivateMain();
        {
            Watched watched;
            act();
            ASSERT_FALSE(HasFatalFailure());
            watched.ExpectAlive();
        }
        ASSERT_TRUE(window) << "the window was deleted under its own event";
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(frmMDIMain::Instance()->frmCur(), nullptr);
        Settle();
        EXPECT_TRUE(window.isNull());
    }
    // No keeps the window as it was; Yes closes it under the event.
    void ExpectClosedAfterItsEvent(const std::function<void()>& act, int module) {
        msgBoxes.clear();
        msgBoxes.answer(vb::vbNo); // "Confirm close window."
        ActivateMain();
        act();
        ASSERT_FALSE(HasFatalFailure());
        Settle();
        EXPECT_TRUE(msgBoxes.shown("Confirm close window."));
        ASSERT_EQ(Shown(), module) << "No closed the window";

        msgBoxes.answer(vb::vbYes);
        ExpectGoneOnceHandled(act);
        ASSERT_FALSE(HasFatalFailure());
        ActivateMain(); // as the window manager does once the menu has closed
        EXPECT_EQ(QApplication::focusWidget(), frmMDIMain::Instance()->qvcmd[module]);
        EXPECT_TRUE(msgBoxes.answers.empty());
        Show(module);
    }
};

// A manager's pane button and its module menu's item, each wired by the
// manager as its commands are, run a command that closes the manager.
TEST_F(ClosedUnderItsEventTest, AManagersPaneButtonAndMenuItemOutliveTheManagerTheyClose) {
    StartUserSession(true);
    Show(2);
    const int command = 900;
    QPointer<QvCmd3> button;
    QPointer<QAction> item;
    // The controls on each new manager, as its own are built.
    const auto wire = [&] {
        auto* manager = dynamic_cast<modShell::QvManagerWindow*>(Cur());
        ASSERT_NE(manager, nullptr);
        QWidget* pane = manager->fra.at(manager->ShownPane());
        manager->AddButtons(pane, {{command, "Close &Here", "Close the window", {120, 120, 1800, 420}, 0}});
        button = manager->qvcmd.at(command);
        button->show();
        QMenu* menu = manager->MenuBar()->findChild<QMenu*>("mnuPayrollMain2");
        ASSERT_NE(menu, nullptr);
        item = menu->addAction(QStringLiteral("Close &Here"));
        manager->RouteMenuItem(item, command);
        manager->SetCommand(command, CloseShown);
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"its pane button, clicked", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
        {"its pane button, Enter", [&] {
             button->setFocus();
             Press(Qt::Key_Return);
         }},
        {"its menu item, clicked", [&] { Choose(item, Way::Clicks); }},
        {"its menu item, by keys", [&] { Choose(item, Way::Keys); }},
    };
    for (const auto& [name, act] : ways) {
        SCOPED_TRACE(name);
        wire();
        ASSERT_FALSE(HasFatalFailure());
        ExpectClosedAfterItsEvent(act, 2);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// A plain button put on an assistant's window, clicked or pressed by Space.
TEST_F(ClosedUnderItsEventTest, AModuleWindowsButtonOutlivesTheWindowItCloses) {
    master = false;
    StartUserSession(false);
    Show(1);
    QPointer<QPushButton> button;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"clicked", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
        {"Space", [&] {
             button->setFocus();
             QTest::keyClick(button, Qt::Key_Space);
         }},
    };
    for (const auto& [name, act] : ways) {
        SCOPED_TRACE(name);
        button = new QPushButton(QStringLiteral("Done"), Cur());
        QObject::connect(button, &QPushButton::clicked, CloseShown);
        button->show();
        ExpectClosedAfterItsEvent(act, 1);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The module window's close box: nothing asked, the window goes once its
// click has been handled, and the next command shows the window again.
TEST_F(ClosedUnderItsEventTest, TheCloseBoxOutlivesTheWindowItCloses) {
    StartUserSession(true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Show(2);
        QAbstractButton* box = Cur()->CloseBox();
        ASSERT_NE(box, nullptr);
        msgBoxes.clear();
        ExpectGoneOnceHandled([box] { QTest::mouseClick(box, Qt::LeftButton); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(msgBoxes.empty());
        EXPECT_EQ(frmMDIMain::Instance()->windowTitle(), "Quorvane");
    }
}

} // namespace
