// The focus stays in the manager shown in the main window of a real Master
// session: the arrow keys on a manager's header button move it among the
// manager's own buttons, and a pane the Employees menu replaces hands it to the
// new pane's button, never to the main window's Schedule button.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "keyboard.h"
#include "mastersession.h"
#include "shell/frmmdimain.h"
#include "shell/managerwindow.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

class FocusKept : public shelltest::MasterSession {
protected:
    void SetUp() override {
        MasterSession::SetUp();
        connect = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (now)
                focused << now;
        });
    }
    void TearDown() override {
        QObject::disconnect(connect);
        MasterSession::TearDown();
    }
    // The manager of the left bar's button, shown by a click on it.
    modShell::QvManagerWindow* ShowManager(int module) {
        QTest::mouseClick(main->qvcmd.at(module), Qt::LeftButton, {}, main->qvcmd.at(module)->rect().center());
        QApplication::processEvents();
        return qobject_cast<modShell::QvManagerWindow*>(main->frmCur());
    }
    // The widgets outside the manager that took the focus since the last call.
    QStringList FocusedOutside(QWidget* manager) {
        QStringList outside;
        for (QWidget* w : std::exchange(focused, {}))
            if (w != manager && !manager->isAncestorOf(w))
                outside << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                      : w->objectName());
        return outside;
    }
    QList<QWidget*> focused;
    QMetaObject::Connection connect;
};

} // namespace

// Right and Down on the Payroll Manager's header button go to its first pane
// button, Left and Up from there back to the header; Left and Up on the header
// and a key on the last pane button with no button after it keep the focus.
TEST_F(FocusKept, TheArrowKeysOnAManagersHeaderButtonStayInTheManager) {
    modShell::QvManagerWindow* manager = ShowManager(2);
    ASSERT_NE(manager, nullptr);
    QvCmd3* header = manager->qvcmd.at(7);
    QvCmd3* first = manager->qvcmd.at(0);
    ASSERT_TRUE(header->isVisible() && first->isVisible());
    struct Step {
        QvCmd3* from;
        Qt::Key key;
        QvCmd3* to;
    };
    const Step steps[] = {{header, Qt::Key_Right, first}, {first, Qt::Key_Left, header},
                          {header, Qt::Key_Down, first},  {first, Qt::Key_Up, header},
                          {header, Qt::Key_Left, header}, {header, Qt::Key_Up, header}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from->objectName().toStdString() + " " + QKeySequence(s.key).toString().toStdString());
        s.from->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        focused.clear();
        QTest::keyClick(s.from, s.key);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), s.to);
        EXPECT_EQ(FocusedOutside(manager), QStringList());
    }
}

// With the focus on a control of the Employee Manager's first pane, the manager's
// Employees menu's "Performance Evaluations" shows the evaluations pane: the focus goes
// to its pane button and never passes through the main window.
TEST_F(FocusKept, AMenuThatReplacesThePaneKeepsTheFocusInTheManager) {
    modShell::QvManagerWindow* manager = ShowManager(3);
    ASSERT_NE(manager, nullptr);
    manager->qvcmd_click(0);
    auto* chooser = manager->findChild<QvCboList3*>(QStringLiteral("qvcbol(100)"));
    ASSERT_TRUE(chooser && chooser->isVisible());
    chooser->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(chooser->isAncestorOf(QApplication::focusWidget()) || chooser == QApplication::focusWidget());
    focused.clear();
    QWidget* target = shelltest::KeyTarget();
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(target, Qt::Key_E, Qt::AltModifier);
    QTest::keyRelease(shelltest::KeyTarget(), Qt::Key_E, Qt::AltModifier);
    QTest::keyRelease(shelltest::KeyTarget(), Qt::Key_Alt, Qt::NoModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_E);
    QApplication::processEvents();
    ASSERT_TRUE(shelltest::ActivateAgain(main));
    EXPECT_EQ(manager->ShownPane(), 2);
    EXPECT_EQ(FocusedOutside(manager), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), manager->qvcmd.at(2));
}

// In every manager, each item of its module menu that shows a pane, chosen by the
// keyboard while the focus is on a control of another pane, one that the item's
// pane lacks: the focus stays in the manager all the way and ends there.
TEST_F(FocusKept, EveryModuleMenuPaneItemKeepsTheFocusInTheManager) {
    struct Menu {
        int module;
        Qt::Key letter;
        const char* name;
    };
    const Menu menus[] = {{0, Qt::Key_S, "mnuCalendarMain"},
                          {1, Qt::Key_R, "mnuRoutinesMain2"},
                          {2, Qt::Key_P, "mnuPayrollMain2"},
                          {3, Qt::Key_E, "mnuEmployeesMain2"},
                          {4, Qt::Key_R, "mnuRecruitingMain2"}};
    int checked = 0;
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.name);
        modShell::QvManagerWindow* manager = ShowManager(m.module);
        ASSERT_NE(manager, nullptr);
        auto* menu = main->findChild<QMenu*>(QString::fromLatin1(m.name));
        ASSERT_NE(menu, nullptr);
        // The controls that can take the focus while a pane shows, pane buttons aside.
        const auto reachable = [manager] {
            QList<QWidget*> stops;
            for (QWidget* w : manager->findChildren<QWidget*>()) {
                bool paneButton = false;
                for (int p = 0; p < manager->PaneCount(); ++p)
                    paneButton = paneButton || w == manager->qvcmd.at(p) || manager->qvcmd.at(p)->isAncestorOf(w);
                if (!paneButton && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                    stops << w;
            }
            return stops;
        };
        // The item chosen as the keyboard chooses it: Alt and the menu's letter, Down to it, Enter.
        const auto choose = [&](QAction* item) {
            QWidget* target = shelltest::KeyTarget();
            QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyPress(target, m.letter, Qt::AltModifier);
            shelltest::ReleaseKey(m.letter, Qt::AltModifier);
            shelltest::ReleaseKey(Qt::Key_Alt);
            ASSERT_EQ(QApplication::activePopupWidget(), menu);
            for (int i = 0; i < 30 && menu->activeAction() != item; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_EQ(menu->activeAction(), item);
            QTest::keyClick(menu, Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_TRUE(shelltest::ActivateAgain(main));
        };
        for (QAction* item : menu->actions()) {
            const int number = item->data().toInt();
            if (item->isSeparator() || !item->isVisible() || !item->isEnabled() || number < 10 || number > 60)
                continue;
            SCOPED_TRACE(item->text().toStdString());
            choose(item);
            ASSERT_FALSE(HasFatalFailure());
            const int pane = manager->ShownPane();
            ASSERT_LT(pane, manager->PaneCount());
            const QList<QWidget*> onItsPane = reachable();
            QvCmd3* other = manager->qvcmd.at((pane + 1) % manager->PaneCount());
            QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
            QApplication::processEvents();
            QWidget* start = nullptr;
            for (QWidget* w : reachable())
                if (!start && !onItsPane.contains(w))
                    start = w;
            ASSERT_NE(start, nullptr) << "no control of the other pane";
            start->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            QWidget* took = QApplication::focusWidget();
            ASSERT_TRUE(took && (took == start || start->isAncestorOf(took) || start->focusProxy() == took));
            focused.clear();
            choose(item);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(manager->ShownPane(), pane);
            // The open menu has the keyboard while it shows; nothing else outside the manager.
            QStringList outside = FocusedOutside(manager);
            outside.removeAll(QString::fromLatin1(m.name));
            EXPECT_EQ(outside, QStringList()) << "from " << start->objectName().toStdString();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && manager->isAncestorOf(focus));
            ++checked;
        }
    }
    // Four panes of the Schedule Manager, five of the Payroll and Employee Managers, six of the others.
    EXPECT_EQ(checked, 26);
}
