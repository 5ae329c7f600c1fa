// Every module window, however it comes to the front, leaves the focus on one
// of its own controls that shows it and takes the next key: shown by its
// function key, by its left-bar button or by the Window menu from another
// window, shown again while it is shown, as the window a log-in opens and as
// the Master's window after Return from Emulating; the Master's five managers
// and, in an assistant's session, the assistant's five windows. On the way no
// control outside the window takes the focus (the left bar's first button
// least of all), a window shown again keeps the control it had, and in an
// assistant's session the status bar shows the new window's text.
#include "sessionwalk.h"
#include "widgetname.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"
#include "core/ui/session.h"
#include "keyboard.h"
#include "shell/managerwindow.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

using namespace registrywalk;

namespace {

class ModuleFocus : public SessionWalk {
protected:
    void SetUp() override {
        SessionWalk::SetUp();
        if (HasFatalFailure())
            return;
        watch = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (now)
                focused.push_back({now, now, shelltest::WidgetName(now), qobject_cast<QMenu*>(now) || qobject_cast<QMenuBar*>(now)});
        });
    }
    void TearDown() override {
        QObject::disconnect(watch);
        SessionWalk::TearDown();
    }

    bool Master() const { return User() == "Master"; }
    int Shown() const { return main->frmCur() && main->frmCur()->isVisible() ? main->frmCur()->ModuleIndex() : -1; }

    // The focus ends on a control of the window that is shown, enabled and takes
    // keys, in the active main window.
    void ExpectControlFocused(const std::string& way) {
        SCOPED_TRACE(way);
        QApplication::processEvents();
        modShell::QvModuleWindow* window = main->frmCur();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ModuleIndex(), ModuleIndex());
        EXPECT_EQ(QApplication::activeWindow(), main);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus != window && window->isAncestorOf(focus) && focus->isVisible() &&
                    focus->isEnabled() && focus->focusPolicy() != Qt::NoFocus)
            << "the focus is on " << shelltest::WidgetName(focus);
    }
    // The status bar shows the focused control's text: the text it shows again
    // when Tab and Shift+Tab have taken the focus away and back.
    void ExpectStatusOfTheFocusedControl(const QString& before) {
        const QString shown = main->StatusMsg();
        EXPECT_NE(shown, before) << "the status bar kept the other window's text";
        QWidget* focus = QApplication::focusWidget();
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        if (QApplication::focusWidget() != focus)
            return; // a control that keeps Tab for itself
        EXPECT_EQ(shown, main->StatusMsg()) << "before the switch: " << before.toStdString();
    }
    // The widgets outside the shown window that took the focus since the last
    // call, but those named.
    QStringList FocusedOutside(const QList<const QWidget*>& allowed = {}) {
        QStringList outside;
        QWidget* window = main->frmCur();
        for (const Focused& f : std::exchange(focused, {}))
            if (!f.menu && !allowed.contains(f.widget) && !(window && f.alive && window->isAncestorOf(f.alive)))
                outside << QString::fromStdString(f.name);
        return outside;
    }

    // The widgets that took the focus since the last call on their way to the
    // one that has it now, menus and those named aside: anything else, inside
    // the window (a control of a pane not shown) or outside it, is a detour.
    QStringList FocusedOnTheWay(const QList<const QWidget*>& allowed = {}) {
        QStringList way;
        const QWidget* now = QApplication::focusWidget();
        for (const Focused& f : std::exchange(focused, {}))
            if (!f.menu && !allowed.contains(f.widget) && f.widget != now)
                way << QString::fromStdString(f.name);
        return way;
    }

    // Another window shown, with the focus on its second Tab stop (a control
    // a user moved to), and the record of focus changes started.
    void FromOtherWindow() {
        const int other = ModuleIndex() == 0 ? 1 : 0;
        ASSERT_NE(ShowModule(other), nullptr);
        had = FocusATabStop(1);
        focused.clear();
    }
    // The window's Tab stop of that place (the last one when it has fewer) given the focus.
    QWidget* FocusATabStop(int place) {
        QWidget* window = main->frmCur();
        const QList<QWidget*> stops = modControls::TabStops(window);
        if (stops.isEmpty())
            return nullptr;
        QWidget* taker = modControls::FocusTaker(stops.at(std::min(place, int(stops.size()) - 1)));
        taker->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    // A key pressed and released where the keyboard sends it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        shelltest::PressAndRelease(key, modifiers);
    }
    Qt::Key FunctionKey() const { return Qt::Key(Qt::Key_F2 + ModuleIndex()); }
    void ClickLeftBar() {
        QvCmd3* button = main->qvcmd.at(ModuleIndex());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    // The window's entry of the Window menu, chosen as the keyboard chooses it.
    void ChooseFromWindowMenu() {
        QWidget* target = shelltest::KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyPress(target, Qt::Key_W, Qt::AltModifier);
        shelltest::ReleaseKey(Qt::Key_W, Qt::AltModifier);
        shelltest::ReleaseKey(Qt::Key_Alt);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->objectName(), "mnuWindowMain");
        QAction* item = main->frmCur()->mnuWindow.at(ModuleIndex());
        for (int i = 0; i < 10 && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(shelltest::ActivateAgain(main));
    }
    bool WindowMenuItemEnabled() const {
        const auto& items = main->frmCur()->mnuWindow;
        auto it = items.find(ModuleIndex());
        return it != items.end() && it->second->isEnabled() && it->second->isVisible();
    }

    // The session ended and started again for the user, as the next log-in does.
    void LogInAgain() {
        quorvtest::EndSession();
        modProgram::InstallSessionHooks();
        modMain::SetEndProgramHandler([](int) {});
        main = StartUserSession(User(), "3/13/2024 9:00 AM");
    }

    // Each widget that took the focus, as it was then (a window replaced goes with its controls).
    struct Focused {
        const QWidget* widget;
        QPointer<QWidget> alive;
        std::string name;
        bool menu; // a menu the keyboard opened, or the menu bar
    };
    std::vector<Focused> focused;
    QMetaObject::Connection watch;
    // The control of the other window that had the focus.
    const QWidget* had = nullptr;
};

// By its function key, its left-bar button and the Window menu from another
// window: the focus goes straight to a control of the window.
TEST_P(ModuleFocus, ShownFromAnotherWindowItTakesTheFocusStraight) {
    ASSERT_GE(ModuleIndex(), 0);
    FromOtherWindow();
    ASSERT_FALSE(HasFatalFailure());
    const QString before = main->StatusMsg();
    Press(FunctionKey());
    ExpectControlFocused("function key");
    EXPECT_EQ(FocusedOnTheWay(), QStringList()) << "function key";
    ExpectStatusOfTheFocusedControl(before);

    FromOtherWindow();
    ASSERT_FALSE(HasFatalFailure());
    ClickLeftBar();
    ExpectControlFocused("left-bar button");
    // The button pressed takes the focus as the mouse goes down; nothing else outside.
    EXPECT_EQ(FocusedOutside({main->qvcmd.at(ModuleIndex())}), QStringList()) << "left-bar button";

    FromOtherWindow();
    ASSERT_FALSE(HasFatalFailure());
    ChooseFromWindowMenu();
    ASSERT_FALSE(HasFatalFailure());
    ExpectControlFocused("Window menu");
    // The menu closing hands the focus back to the control of the other window, which then goes.
    EXPECT_EQ(FocusedOutside({had}), QStringList()) << "Window menu";
}

// Closed by another window's function key and shown again by its own, the
// window gives the focus back to the control that had it (the state it wrote
// as it closed keeps the control), whatever its kind: a box, a list, a date
// picker, a check box, a button. The focus goes there straight, through no
// other control on the way.
TEST_P(ModuleFocus, BackFromAnotherWindowTheControlThatHadTheFocusHasItStraight) {
    ASSERT_GE(ModuleIndex(), 0);
    ASSERT_NE(ShowModule(ModuleIndex()), nullptr);
    // The first Tab stop of each kind of control the window shows; the month
    // calendar aside, which the windows' restore passes over by design.
    QList<int> places;
    QStringList kinds{QStringLiteral("Calendar")};
    const QList<QWidget*> stops = modControls::TabStops(main->frmCur());
    for (int i = 0; i < int(stops.size()); ++i)
        if (const QString kind = modControls::ControlTypeName(stops[i]); !kinds.contains(kind)) {
            kinds << kind;
            places << i;
        }
    ASSERT_FALSE(places.isEmpty());
    const Qt::Key other = Qt::Key(Qt::Key_F2 + (ModuleIndex() == 0 ? 1 : 0));
    kinds.removeFirst();
    for (int k = 0; k < int(places.size()); ++k) {
        SCOPED_TRACE(kinds[k].toStdString());
        QWidget* window = main->frmCur();
        QWidget* control = modControls::TabStops(window).value(places[k]);
        ASSERT_NE(control, nullptr);
        const std::string had = shelltest::WidgetName(control);
        FocusATabStop(places[k]);
        ASSERT_TRUE(control->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == control)
            << "the focus is on " << shelltest::WidgetName(QApplication::focusWidget());
        Press(other);
        ASSERT_NE(Shown(), ModuleIndex());
        focused.clear();
        Press(FunctionKey());
        ExpectControlFocused("its function key");
        QWidget* focus = QApplication::focusWidget();
        QWidget* back = modControls::TabStops(main->frmCur()).value(places[k]);
        EXPECT_TRUE(back && (back == focus || back->isAncestorOf(focus)) && shelltest::WidgetName(back) == had)
            << "the focus is on " << shelltest::WidgetName(focus) << ", not on " << had;
        EXPECT_EQ(FocusedOnTheWay(), QStringList());
    }
}

// Its function key, its button and its Window menu entry while it is shown
// leave the focus on the control that had it.
TEST_P(ModuleFocus, ShownAgainItKeepsTheControlThatHadTheFocus) {
    ASSERT_GE(ModuleIndex(), 0);
    ASSERT_NE(ShowModule(ModuleIndex()), nullptr);
    QWidget* kept = FocusATabStop(1);
    ASSERT_NE(kept, nullptr);
    focused.clear();
    Press(FunctionKey());
    ExpectControlFocused("function key again");
    EXPECT_EQ(QApplication::focusWidget(), kept) << shelltest::WidgetName(QApplication::focusWidget());
    EXPECT_EQ(FocusedOutside(), QStringList());

    ClickLeftBar();
    ExpectControlFocused("left-bar button again");
    EXPECT_EQ(QApplication::focusWidget(), kept) << shelltest::WidgetName(QApplication::focusWidget());

    if (WindowMenuItemEnabled()) {
        ChooseFromWindowMenu();
        ASSERT_FALSE(HasFatalFailure());
        ExpectControlFocused("Window menu again");
        EXPECT_EQ(QApplication::focusWidget(), kept) << shelltest::WidgetName(QApplication::focusWidget());
    }
    // Enter or Space then reach the control, not the window behind it.
    EXPECT_EQ(Shown(), ModuleIndex());
}

// The window the log-in opens: with the focus index its state saved, and with
// a saved index of 0 (the first control of its Tab order then).
TEST_P(ModuleFocus, TheWindowALogInOpensHasAControlFocused) {
    ASSERT_GE(ModuleIndex(), 0);
    ASSERT_NE(ShowModule(ModuleIndex()), nullptr);
    FocusATabStop(1);
    main->SaveState();
    LogInAgain();
    ASSERT_NE(main, nullptr);
    if (Shown() != ModuleIndex())
        GTEST_SKIP() << "this user's log-in opens window " << Shown();
    ExpectControlFocused("log-in, a control saved");

    // No control saved: the window's first control.
    main->frmCur()->setFocus();
    main->SaveState();
    ASSERT_FALSE(main->frmCur()->isAncestorOf(QApplication::focusWidget()) &&
                 QApplication::focusWidget() != main->frmCur());
    if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(main->frmCur()))
        manager->setProperty("qvActiveControlTab", QVariant());
    LogInAgain();
    ASSERT_NE(main, nullptr);
    ExpectControlFocused("log-in, no control saved");
}

// The Master's window after Return from Emulating an assistant.
TEST_P(ModuleFocus, TheMastersWindowAfterReturnFromEmulatingHasAControlFocused) {
    if (!Master())
        GTEST_SKIP() << "only the Master emulates";
    ASSERT_GE(ModuleIndex(), 0);
    ASSERT_NE(ShowModule(ModuleIndex()), nullptr);
    // The Master left a button of the left bar focused (its access key focuses
    // it without pressing it): the state keeps that button's place.
    QvCmd3* bar = main->qvcmd.at(ModuleIndex() == 1 ? 2 : 1);
    bar->setFocus(Qt::ShortcutFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    main->SaveState();
    quorvtest::EndSession();
    modProgram::InstallSessionHooks();
    modMain::SetEndProgramHandler([](int) {});
    modMain::InitProcess();
    modMain::gstrCurrentUser = "Ann";
    modMain::gbEmulating = true;
    modMain::StartSession();
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    modShell::frmMDIMain* emulating = modShell::frmMDIMain::Instance();
    ASSERT_NE(emulating, nullptr);
    Activate(emulating);
    QMenuBar* menus = emulating->frmCur()->MenuBar();
    QAction* back = emulating->frmCur()->mnuReturn;
    ASSERT_TRUE(menus && back && back->isVisible());
    focused.clear();
    QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(back).center());
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    main = modShell::frmMDIMain::Instance();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(modMain::gstrCurrentUser, "Master");
    Activate(main);
    ASSERT_EQ(Shown(), ModuleIndex());
    ExpectControlFocused("after Return");
    EXPECT_EQ(FocusedOnTheWay(), QStringList()) << "after Return";
}

// The assistant's Log Off (F11) from another window shows the Checklist and asks;
// No (Esc) on the question keeps the session, with a control of the Checklist focused.
TEST_P(ModuleFocus, TheChecklistAfterNoOnTheLogOffQuestionHasAControlFocused) {
    if (Master() || ModuleIndex() != 0)
        GTEST_SKIP() << "the assistant's Checklist";
    FromOtherWindow();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 4; ++i)
        msgBoxes.answer(vb::vbNo);
    const size_t asked = msgBoxes.size();
    Press(Qt::Key_F11);
    ASSERT_GT(msgBoxes.size(), asked) << "no question";
    ASSERT_EQ(modShell::frmMDIMain::Instance(), main) << "the session ended";
    msgBoxes.answers.clear();
    ExpectControlFocused("after No on the log-off question");
    EXPECT_EQ(FocusedOutside(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Session, ModuleFocus,
                         ::testing::Values(QString("frmMDISchedule"), QString("frmMDIRoutineManager"),
                                           QString("frmMDIPaymentManager"), QString("frmMDIEmployees"),
                                           QString("frmMDIRecruit"), "frmMDIAssistantChecklist" + kAs + "Ann",
                                           "frmMDIAssistantSchedule" + kAs + "Ann",
                                           "frmMDIAssistantTimeSheet" + kAs + "Ann",
                                           "frmMDIAssistantContact" + kAs + "Ann",
                                           "frmMDIAssistantDocuments" + kAs + "Ann"),
                         ParamName);

} // namespace
