// The main window's function keys in a real Master session: whatever control
// of a manager has the focus, or none, F2 to F6 show the managers, right after
// a switch and after a box closed too.
#include "core/datastore.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "platform/dao/dao.h"
#include "platform/settings.h"
#include "shell/frmmdimain.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

using namespace modMain;

namespace {

class FunctionKeysTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        SetEndProgramHandler([](int) {});
        ResetServices();
        modProgram::InstallSessionHooks();
        vb::SaveSetting("Show Tips at Startup Master", "0");
        fontSize = gsngFontSize;
        const QString dataFile = dataFolder() + "/Quorv.dat";
        ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", dataFile));
        QFile::setPermissions(dataFile, QFile::permissions(dataFile) | QFileDevice::WriteOwner);
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile);
        db->Execute("INSERT INTO [Master] ([name], [Login], [Password]) VALUES (?, ?, ?)",
                    {vb::Variant("Pat"), vb::Variant("BossLogin"), vb::Variant("Secret1")});
        // One assistant: the Employee Manager then opens no editor for a first one.
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password]) "
                    "VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1')");
        db->Close();
        InitProcess();
        gstrCurrentUser = "Master";
        StartSession();
        main = modShell::frmMDIMain::Instance();
        ASSERT_NE(main, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override {
        Services().unloadMainWindow();
        CloseDataStore();
        SetEndProgramHandler(nullptr);
        ResetServices();
        gstrCurrentUser.clear();
        gsngFontSize = fontSize;
        Fixture::TearDown();
    }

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

    modShell::frmMDIMain* main = nullptr;
    float fontSize = 0;
};

const Qt::Key kManagerKeys[5] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6};

TEST_F(FunctionKeysTest, EveryManagerAnyFocusFunctionKeysSwitch) {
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

} // namespace
