// The main window's keys in a real Master session: whatever control of a
// manager has the focus, or none, F2 to F6 show the managers and Alt with a
// menu's access key opens that menu, right after a switch and after a box or
// the tip of the day closed too.
#include "core/datastore.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "keyboard.h"
#include "platform/dao/dao.h"
#include "platform/settings.h"
#include "shell/frmmdimain.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"
#include "mastersession.h"
#include "sessionguard.h"
#include "testsupport.h"

#include "controls/qvcmd3.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <map>

using namespace modMain;

namespace {

class FunctionKeysTest : public shelltest::MasterSession {
protected:

    // Where a key goes: the focus widget, else the active window itself.
    static QWidget* KeyTarget() {
        if (QWidget* f = QApplication::focusWidget())
            return f;
        return QApplication::activeWindow();
    }
    // A key pressed and released as the keyboard sends it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, key, modifiers);
        target = KeyTarget(); // the press may have moved the focus
        ASSERT_NE(target, nullptr);
        QTest::keyRelease(target, key, modifiers);
    }
    int Shown() const { return main->frmCur() && main->frmCur()->isVisible() ? main->frmCur()->ModuleIndex() : -1; }

    // One control of each kind the manager shows and that takes the focus: by
    // its class and the class of the control it belongs to.
    std::map<QString, QWidget*> FocusKinds() const {
        std::map<QString, QWidget*> kinds;
        QWidget* w = main->frmCur();
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisible() || !c->isEnabled() || c->focusProxy())
                continue;
            const QString kind = QString::fromLatin1(c->metaObject()->className()) + " in " +
                                 QString::fromLatin1(c->parentWidget()->metaObject()->className());
            kinds.emplace(kind, c);
        }
        return kinds;
    }
    void Focus(const QString& kind) {
        if (kind == QStringLiteral("no focus")) {
            if (QWidget* f = QApplication::focusWidget())
                f->clearFocus();
            ASSERT_EQ(QApplication::focusWidget(), nullptr);
        } else {
            QWidget* control = FocusKinds().at(kind);
            control->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), control);
        }
    }
    QMenu* OpenMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static std::string Describe(const QWidget* w) {
        if (!w)
            return "none";
        return (QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName() + " in " +
                (w->parentWidget() ? w->parentWidget()->objectName() : QString()))
            .toStdString();
    }
    bool FocusInShownWindow() const {
        QWidget* f = QApplication::focusWidget();
        return f && main->frmCur() && (f == main->frmCur() || main->frmCur()->isAncestorOf(f));
    }

    // Alt+T, sent where the focus is, opens the Tools menu of the shown window.
    void ExpectToolsMenuKey() {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, Qt::Key_T, Qt::AltModifier);
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_EQ(OpenMenu()->objectName(), QStringLiteral("mnuToolsMain"));
        OpenMenu()->close();
        ActivateMain();
    }

    // The main window active again, as a window manager makes it after a pop-up closed.
    void ActivateMain() {
        if (!shelltest::ActivateAgain(main))
            FAIL() << "the main window is not active again";
    }

    // Alt and the access key of each menu of the shown window's menu bar, as the
    // keyboard sends them with the focus on a control of the kind (or none):
    // each opens its menu, and Esc closes it again.
    void PressMenuKeys() {
        QMenuBar* bar = main->frmCur()->MenuBar();
        ASSERT_TRUE(bar && bar->isVisible());
        QSet<int> letters;
        const size_t boxes = msgBoxes.size();
        for (QAction* action : bar->actions()) {
            if (!action->isVisible() || !action->menu())
                continue;
            SCOPED_TRACE(action->text().toStdString());
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            ASSERT_FALSE(mnemonic.isEmpty());
            const Qt::Key letter = mnemonic[0].key();
            EXPECT_FALSE(letters.contains(letter)); // two menus never share a key
            letters << letter;
            QWidget* target = KeyTarget();
            ASSERT_NE(target, nullptr);
            QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyPress(target, letter, Qt::AltModifier);
            EXPECT_EQ(OpenMenu(), action->menu()) << Describe(QApplication::activePopupWidget());
            QWidget* receiver = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : KeyTarget();
            QTest::keyRelease(receiver, letter, Qt::AltModifier);
            QTest::keyRelease(receiver, Qt::Key_Alt, Qt::NoModifier);
            if (QMenu* menu = OpenMenu())
                QTest::keyClick(menu, Qt::Key_Escape);
            // A menu bar left highlighted by the Esc lets go at a second one.
            if (qobject_cast<QMenuBar*>(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(OpenMenu(), nullptr);
            if (OpenMenu())
                OpenMenu()->close();
        }
        EXPECT_EQ(msgBoxes.size(), boxes) << msgBoxes.prompts().join(" | ").toStdString();
        ActivateMain();
    }

};

const Qt::Key kManagerKeys[5] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6};

TEST_F(FunctionKeysTest, EveryManagerAnyFocusMenuAndFunctionKeys) {
    // A window that a control opened on a key (none should) fails the test: no dialog is expected.
    for (int module = 0; module < 5; ++module) {
        main->qvcmd_click(module);
        QApplication::processEvents();
        ASSERT_EQ(Shown(), module);
        // After the switch the shown window has the focus.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << module;
        EXPECT_TRUE(main->frmCur()->isAncestorOf(QApplication::focusWidget()) ||
                    main->frmCur() == QApplication::focusWidget())
            << module << " " << QApplication::focusWidget()->objectName().toStdString();
        QStringList kinds;
        for (const auto& [kind, control] : FocusKinds())
            kinds << kind;
        kinds << QStringLiteral("no focus");
        int step = 0;
        for (const QString& kind : kinds) {
            SCOPED_TRACE(QStringLiteral("module %1, %2").arg(module).arg(kind).toStdString());
            main->qvcmd_click(module);
            QApplication::processEvents();
            ASSERT_EQ(Shown(), module);
            Focus(kind);
            PressMenuKeys();
            Focus(kind);
            // A function key switches; another right after it switches again.
            const int to = (module + 1 + step++ % 4) % 5;
            Press(kManagerKeys[to]);
            EXPECT_EQ(Shown(), to);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            const int next = (to + 2) % 5 == module ? (to + 3) % 5 : (to + 2) % 5;
            Press(kManagerKeys[next]);
            EXPECT_EQ(Shown(), next);
        }
    }
}

// The font keys and the keys that open windows take the same way.
TEST_F(FunctionKeysTest, FontAndDialogKeysFromAList) {
    main->qvcmd_click(0);
    QApplication::processEvents();
    QWidget* list = nullptr;
    for (const auto& [kind, control] : FocusKinds())
        if (kind.contains("View"))
            list = control;
    ASSERT_NE(list, nullptr);
    list->setFocus();
    Press(Qt::Key_F7);
    EXPECT_EQ(gsngFontSize, gsngLargeFontSize);
    Press(Qt::Key_F8);
    EXPECT_EQ(gsngFontSize, gsngNormalFontSize);
    QStringList opened;
    onModal([&](QDialog* dialog) {
        opened << dialog->metaObject()->className();
        return QDialog::Rejected;
    });
    Press(Qt::Key_F9);
    EXPECT_EQ(opened, QStringList({"frmUserInfo"}));
    EXPECT_EQ(Shown(), 0);
}

// A box over the main window takes the focus away; when it closes, the keys
// work again without a click, also when no control of the main window has the
// focus to come back to.
TEST_F(FunctionKeysTest, KeysWorkAfterABoxCloses) {
    main->qvcmd_click(2);
    QApplication::processEvents();
    for (bool controlGone : {false, true}) {
        SCOPED_TRACE(controlGone ? "control gone" : "control kept");
        QDialog box(main);
        box.setWindowTitle(QStringLiteral("box"));
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        if (controlGone) {
            // Nothing of the main window keeps the focus to come back to.
            if (QWidget* f = main->focusWidget())
                f->clearFocus();
            main->setFocus();
            main->clearFocus();
        }
        box.close();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        // The keys reach the main window wherever its focus came back to, or none.
        Press(Qt::Key_F3);
        EXPECT_EQ(Shown(), 1);
        Press(Qt::Key_F4);
        EXPECT_EQ(Shown(), 2);
    }
}

// Whatever had the focus before (a button of the main window's bars), the shown
// window has it after a switch by a click, after a box closes and after the tip
// of the day, and its keys reach it.
TEST_F(FunctionKeysTest, ShownWindowHasTheFocusAfterASwitchABoxAndTheTip) {
    for (int module = 0; module < 5; ++module) {
        SCOPED_TRACE(module);
        // A click on a left-bar button takes the focus to the button, then switches.
        QTest::mouseClick(main->qvcmd[module], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(Shown(), module);
        EXPECT_TRUE(FocusInShownWindow());
        QWidget* control = nullptr;
        for (const auto& [kind, c] : FocusKinds())
            if (!control || kind.contains("LV3"))
                control = c;
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::MouseFocusReason);
        for (int bar : {5, 6}) {
            // A tool bar button clicked (a font size) has the focus when a box
            // over the main window opens.
            QTest::mouseClick(main->qvcmd[bar], Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(Shown(), module);
            main->qvcmd[bar]->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), main->qvcmd[bar]);
            QDialog box(main);
            box.setWindowTitle(QStringLiteral("box"));
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            box.close();
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main));
            QApplication::processEvents();
            // Back on the control of the shown window that had it.
            EXPECT_EQ(QApplication::focusWidget(), control) << bar << " " << Describe(QApplication::focusWidget());
        }
        ExpectToolsMenuKey();
    }

    // The tip of the day after the log-in, with the main window's saved focus on
    // a tool bar button.
    vb::SaveSetting("Show Tips at Startup Master", "1");
    main->qvcmd_click(1);
    QApplication::processEvents();
    main->qvcmd[7]->setFocus(Qt::MouseFocusReason);
    main->intRestoreTabIndex = 7;
    bool tipShown = false;
    onModal([&](QDialog* tip) {
        tipShown = QTest::qWaitForWindowActive(tip);
        return QDialog::Rejected;
    });
    modMain::Services().loginTip();
    ASSERT_TRUE(tipShown);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    EXPECT_TRUE(FocusInShownWindow());
    ExpectToolsMenuKey();
    Press(Qt::Key_F4);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(FocusInShownWindow());
}

} // namespace
