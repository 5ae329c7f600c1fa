// A key acts once, in the window it was pressed in, in a running session, its
// events given as the display gives them (support/displaykeys.h): held down, its
// repeats (marked, or as the display gives them under load, a release and a
// press at one time without the mark) neither answer the question its press
// asked nor act again beneath; and after a release the program never saw (given
// to a window a modal box blocked), the next press acts as a press.
#include "controls/tabkeys.h"
#include "heldkeys.h"
#include "keyboard.h"
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "employees/frmmdiemployees.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "routines/frmmdiroutinemanager.h"
#include "routines/frmroutineeditor.h"
#include "shell/frmuserinfo.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWindow>

using namespace registrywalk;
using quorvtest::KeyOf;
using quorvtest::QueueHeldKey;
using quorvtest::QueueTappedKey;
using quorvtest::TakeKeys;

namespace {

class HeldKeys : public SessionWalk {
protected:
    QString Form() const override { return form; }
    QString User() const override { return QStringLiteral("Master"); }
    void AddRows() override {
        SessionWalk::AddRows();
        AddAssistant("Cal", Cents(1250), Cents(1875), kFederalList);
    }
    // The control focused in the window in front, and its pending events run.
    static void Focus(QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), control);
    }
    QStringList Assistants() {
        QStringList names;
        for (dao::RecordsetPtr rs =
                 quorvtest::SessionDb().OpenRecordset("SELECT [name] FROM [Assistants] ORDER BY [name]");
             !rs->IsEOF(); rs->MoveNext())
            names << vb::TextOf(rs->Get("name"));
        return names;
    }

    QString form = QStringLiteral("frmMDIMain");
};

// Enter held on the Employee Manager's Delete: its repeats answer nothing, the
// question waits for Enter pressed afresh, and Ann alone is deleted.
TEST_F(HeldKeys, EnterHeldOnDeleteAsksOnceAndTheQuestionWaitsForAFreshPress) {
    auto* w = qobject_cast<modEmployees::frmMDIEmployees*>(ShowModule(3));
    ASSERT_NE(w, nullptr);
    Choose(w->CurrentAssistantCombo(), "Ann");
    Focus(w->qvcmd.at(101));
    shelltest::KeyedBoxes boxes;
    bool waited = false;
    boxes.waiting = [&](QMessageBox* box) { waited = box->text().startsWith("Confirm delete employee"); };
    boxes.answer(Qt::Key_Return);
    QueueHeldKey(KeyOf(Qt::Key_Return));
    ASSERT_TRUE(TakeKeys());
    EXPECT_EQ(boxes.asked.size(), 1) << boxes.asked.join("\n/ ").toStdString();
    EXPECT_TRUE(boxes.answeredByHeldKey.isEmpty()) << boxes.answeredByHeldKey.join("\n/ ").toStdString();
    EXPECT_TRUE(waited) << "the question was not waiting once the held key was released";
    EXPECT_EQ(Assistants(), QStringList({"Bob", "Cal"}));
}

// Enter held on the Payroll Manager's Void of a paid check: asked once, voided
// once, and no "Unable to void check." for the check already void.
TEST_F(HeldKeys, EnterHeldOnVoidVoidsTheCheckOnce) {
    auto* w = qobject_cast<modPaymentManager::frmMDIPaymentManager*>(ShowModule(2));
    ASSERT_NE(w, nullptr);
    w->qvcmd_click(1);
    w->qvcbol.at(102)->setListIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(w->qvPayCheck->Paid());
    ASSERT_FALSE(w->qvPayCheck->Void());
    Focus(w->qvcmd.at(105));
    shelltest::KeyedBoxes boxes;
    boxes.answer(Qt::Key_Return);
    QueueHeldKey(KeyOf(Qt::Key_Return));
    ASSERT_TRUE(TakeKeys());
    ASSERT_EQ(boxes.asked.size(), 1) << boxes.asked.join("\n/ ").toStdString();
    EXPECT_TRUE(boxes.asked[0].startsWith("Confirm void check."));
    EXPECT_TRUE(boxes.answeredByHeldKey.isEmpty()) << boxes.answeredByHeldKey.join("\n/ ").toStdString();
    EXPECT_TRUE(w->qvPayCheck->Void());
    EXPECT_EQ(quorvtest::SessionDb().Scalar("SELECT Count(*) FROM [Payment Journal] WHERE [Void] <> 0").toLong(), 1);
}

// Esc in each module window of the Master, held and then tapped: "Confirm close
// window." once for each press, each waiting for its answer (No, a click), the
// window staying. Pressed again after its release went to the window the
// question blocked, Esc asks again: every Esc after No asks.
TEST_F(HeldKeys, EscHeldOrPressedAgainAfterALostReleaseAsksOncePerPress) {
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(modShell::ModuleWindowName(true, index).toStdString());
        modShell::QvModuleWindow* module = ShowModule(index);
        ASSERT_NE(module, nullptr);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && module->isAncestorOf(focus));
        shelltest::KeyedBoxes boxes;
        int waiting = 0;
        boxes.waiting = [&](QMessageBox* box) { waiting += box->text().startsWith("Confirm close window.") ? 1 : 0; };
        const struct {
            const char* name;
            std::function<void()> queue;
        } presses[] = {
            {"held", [] { QueueHeldKey(KeyOf(Qt::Key_Escape)); }},
            {"released where the question blocked it",
             [this] { QueueHeldKey(KeyOf(Qt::Key_Escape), 0, 0, true, main->windowHandle()); }},
            {"pressed again", [] { QueueTappedKey(KeyOf(Qt::Key_Escape)); }},
            {"held again", [] { QueueHeldKey(KeyOf(Qt::Key_Escape), 2, 4); }},
        };
        for (const auto& press : presses) {
            SCOPED_TRACE(press.name);
            const qsizetype asked = boxes.asked.size();
            waiting = 0;
            press.queue();
            ASSERT_TRUE(TakeKeys());
            EXPECT_EQ(boxes.asked.size(), asked + 1) << boxes.asked.join("\n/ ").toStdString();
            EXPECT_EQ(waiting, 1) << "the question was not waiting once the key was released";
            EXPECT_TRUE(boxes.answeredByHeldKey.isEmpty()) << boxes.answeredByHeldKey.join("\n/ ").toStdString();
            ASSERT_EQ(main->frmCur(), module) << "No closed the window";
        }
    }
}

// Enter held on the Payroll Manager's Time Sheets list opens the viewer once;
// Space held on the Routine Manager's Master Routines List opens the Routine
// Editor once, and its repeats type nothing over the routine's name.
TEST_F(HeldKeys, EnterOrSpaceHeldOnAListOpensItsWindowOnce) {
    struct Case {
        const char* name;
        int module, pane;
        std::function<QWidget*(modShell::QvModuleWindow*)> list;
        Qt::Key key;
        const char* dialog;
    };
    const Case cases[] = {
        {"Enter on the Time Sheets list", 2, 0,
         [](modShell::QvModuleWindow* w) -> QWidget* {
             auto* m = static_cast<modPaymentManager::frmMDIPaymentManager*>(w);
             Choose(m->qvcbol.at(300), "Ann");
             m->qvlv.at(300)->setListIndex(1);
             return m->qvlv.at(300);
         },
         Qt::Key_Return, "frmTimeSheetEntryDetails"},
        {"Space on the Master Routines List", 1, 1,
         [](modShell::QvModuleWindow* w) -> QWidget* {
             auto* m = static_cast<modRoutines::frmMDIRoutineManager*>(w);
             Choose(m->qvlst.at(100), "Breakfast");
             return m->qvlst.at(100);
         },
         Qt::Key_Space, "frmRoutineEditor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = qobject_cast<modShell::QvManagerWindow*>(ShowModule(c.module));
        ASSERT_NE(w, nullptr);
        w->qvcmd_click(c.pane);
        QApplication::processEvents();
        QWidget* list = c.list(w);
        Focus(modControls::FocusTaker(list));
        for (const auto& [marked, unmarked] : {std::pair{3, 3}, std::pair{0, 6}, std::pair{6, 0}}) {
            SCOPED_TRACE(std::to_string(marked) + " marked repeats, " + std::to_string(unmarked) + " unmarked");
            QStringList names;
            shelltest::KeyedDialogs dialogs([&](QDialog* d) {
                if (auto* editor = qobject_cast<frmRoutineEditor*>(d))
                    names << editor->qvtxt.at(0)->Text();
                return int(QDialog::Rejected);
            });
            QueueHeldKey(KeyOf(c.key), marked, unmarked);
            ASSERT_TRUE(TakeKeys());
            EXPECT_EQ(dialogs.shown, QStringList({c.dialog}));
            EXPECT_TRUE(dialogs.closedByHeldKey.isEmpty()) << dialogs.closedByHeldKey.join(", ").toStdString();
            for (const QString& name : names)
                EXPECT_EQ(name, "Breakfast");
            ASSERT_TRUE(shelltest::ActivateAgain(main));
            Focus(modControls::FocusTaker(list));
        }
    }
}

// User Settings: Space on the Locate button of the preferred browser opens the
// file dialog, and its release goes to User Settings, which the dialog blocks.
// Once the dialog has closed, the first Space on a focused button (Help) acts.
TEST_F(HeldKeys, TheFirstSpaceAfterTheLocateDialogClosedPressesTheFocusedButton) {
    form = "frmUserInfo";
    auto* w = qobject_cast<frmUserInfo*>(OpenAsUser());
    ASSERT_NE(w, nullptr);
    QTabBar* tabs = w->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(3);
    QApplication::processEvents();
    ASSERT_TRUE(w->qvcmd.at(1)->isVisible());
    Focus(w->qvcmd.at(1));
    {
        shelltest::KeyedDialogs dialogs;
        QueueHeldKey(KeyOf(Qt::Key_Space), 0, 0, true, w->windowHandle());
        ASSERT_TRUE(TakeKeys());
        ASSERT_EQ(dialogs.shown, QStringList({"QFileDialog"}));
    }
    ASSERT_TRUE(shelltest::ActivateAgain(w));
    Focus(w->cmd.at(2));
    const size_t help = helpCalls.size();
    QueueTappedKey(KeyOf(Qt::Key_Space));
    ASSERT_TRUE(TakeKeys());
    EXPECT_EQ(helpCalls.size(), help + 1) << "the first Space on Help showed no help";
}

} // namespace
