// A dialog chosen from a menu by the item's letter, in a real session, and
// closed by Esc or by its Cancel: the keys its opening and closing used are
// spent, and the next Alt and a menu's letter opens that menu the first time,
// so that the same item opens the same dialog again at once.
#include "captions.h"
#include "keyboard.h"
#include "mastersession.h"
#include "controls/qvcmd3.h"
#include "controls/qvtext3.h"
#include "platform/ui/modal.h"
#include "recruiting/jobboard/ui/frmnessaryimport.h"
#include "shell/managerwindow.h"
#include "whenup.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using shelltest::KeyTarget;
using shelltest::ReleaseKey;

namespace {

enum class Close { Esc, Cancel };

struct Case {
    Qt::Key item;  // the item's letter in the File menu
    const char* dialog;
    Close close;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Alt and a letter where the keyboard sends them, each released where it goes then.
void AltAnd(Qt::Key letter) {
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr);
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(target, letter, Qt::AltModifier);
    ReleaseKey(letter, Qt::AltModifier);
    ReleaseKey(Qt::Key_Alt);
    QApplication::processEvents();
}

// A manager shown in the main window, active, with dialogs run in their own loop.
class LetterSession : public shelltest::MasterSession {
protected:
    void ShowManager(int module) {
        main->qvcmd_click(module);
        QApplication::processEvents();
        ASSERT_TRUE(main->frmCur());
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        vb::SetModalHandler(nullptr); // the fixture puts its own answerer back afterwards
    }
};

class ImportDialogKeys : public LetterSession {};

class MenuLetterDialogs : public LetterSession, public ::testing::WithParamInterface<Case> {
protected:
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // The button that closes the dialog without its changes.
    static QWidget* CancelButton(QWidget* d) {
        for (QWidget* w : d->findChildren<QWidget*>())
            if (w->isVisible() && QStringList{"Cancel", "Done"}.contains(registrywalk::CaptionOf(w).remove('&')))
                return w;
        return nullptr;
    }
};

// The dialog runs as the program runs it, in its own loop. The item's letter,
// let go as the dialog opens, reaches no window (the window under a modal
// dialog takes no keys, and the dialog has not the keyboard yet); Esc is
// pressed and released in the dialog. Then Alt and that letter open its menu
// of the bar at once (the Payroll menu for P, the File menu for F), each time.
TEST_P(MenuLetterDialogs, TheNextAltAndLetterOpensTheMenuTheFirstTime) {
    const Case c = GetParam();
    ShowManager(2);  // the Payroll Manager
    ASSERT_FALSE(HasFatalFailure());
    const QString letterMenu = c.item == Qt::Key_P ? "mnuPayrollMain2" : "mnuFileMain";
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE(time);
        AltAnd(Qt::Key_F);
        QMenu* file = OpenMenu();
        ASSERT_NE(file, nullptr) << "Alt+F opened no menu";
        EXPECT_EQ(file->objectName(), "mnuFileMain");
        QString opened;
        bool closed = false;
        quorvtest::WhenModalShows([&](QWidget* d) {
            opened = d->objectName();
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            if (c.close == Close::Esc) {
                QTest::keyPress(KeyTarget(), Qt::Key_Escape);
                ReleaseKey(Qt::Key_Escape, Qt::NoModifier, main);
            } else if (QWidget* cancel = CancelButton(d)) {
                QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
            } else {
                ADD_FAILURE() << "no Cancel button";
            }
            QApplication::processEvents();
            closed = !d->isVisible();
            if (!closed)
                d->close();
        });
        QTest::keyPress(file, c.item);
        QApplication::processEvents();
        EXPECT_EQ(opened, c.dialog) << "the item opened no dialog";
        EXPECT_TRUE(closed) << "the dialog stayed open";
        EXPECT_EQ(OpenMenu(), nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));

        AltAnd(c.item);
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "Alt and the item's letter opened no menu";
        EXPECT_EQ(menu->objectName(), letterMenu);
        QTest::keyClick(menu, Qt::Key_Escape);
        for (int i = 0; i < 2 && QApplication::focusWidget() && QApplication::focusWidget()->inherits("QMenuBar"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(OpenMenu(), nullptr);
    }
}

// Alt+F opens the File menu from whatever control has the focus, and the next
// letter chooses its item at once: from the Employee Manager's special
// instructions chooser as from its buttons, F opens Federal Taxes, and U opens
// User Settings although the greyed "&Update Workstation" carries U too.
TEST_F(ImportDialogKeys, AMenuOpenedByItsLetterTakesTheNextLetterFromAnyControl) {
    ShowManager(3);  // the Employee Manager
    ASSERT_FALSE(HasFatalFailure());
    auto* employees = qobject_cast<modShell::QvManagerWindow*>(main->frmCur());
    ASSERT_NE(employees, nullptr);
    QTest::mouseClick(employees->qvcmd.at(1), Qt::LeftButton, {}, employees->qvcmd.at(1)->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(employees->ShownPane(), 1);  // Training Manuals
    QWidget* chooser = employees->findChild<QWidget*>("qvcbol(200)");
    QWidget* button = employees->findChild<QWidget*>("qvcmd(205)");
    ASSERT_TRUE(chooser && chooser->isVisible() && button && button->isVisible());
    ASSERT_FALSE(employees->mnuFile.at(57)->isEnabled());  // no remote workstation
    const struct {
        Qt::Key letter;
        int item;
    } items[] = {{Qt::Key_F, 20}, {Qt::Key_U, 10}};
    for (const auto& [letter, item] : items)
        for (QWidget* from : {chooser, button}) {
            SCOPED_TRACE(QKeySequence(letter).toString().toStdString() + " from " + from->objectName().toStdString());
            from->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(from == QApplication::focusWidget() || from->isAncestorOf(QApplication::focusWidget()));
            AltAnd(Qt::Key_F);
            auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(file, nullptr) << "Alt+F opened no menu";
            EXPECT_EQ(file->objectName(), "mnuFileMain");
            // The item's dialog opens and is closed; the item chosen once is what counts.
            int chosen = 0;
            QAction* action = employees->mnuFile.at(item);
            const auto counting = QObject::connect(action, &QAction::triggered, [&chosen] { ++chosen; });
            quorvtest::WhenModalShows([](QWidget* d) { d->close(); });
            QTest::keyPress(KeyTarget(), letter);
            ReleaseKey(letter, Qt::NoModifier, main);
            QApplication::processEvents();
            QObject::disconnect(counting);
            EXPECT_EQ(chosen, 1) << "the letter chose nothing";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        }
}

// The Recruitment menu's "&Import Nessary Page..." chosen by its letter I: in the
// dialog that opens, the name typed in the Screen Name box and Alt+I there take
// the focus to "&Import Page" the first time, whether the I that chose the item
// is let go in the dialog or reaches no window.
TEST_F(ImportDialogKeys, AltIInTheDialogTheLetterIOpenedReachesImportPage) {
    ShowManager(4); // the Recruitment Manager
    ASSERT_FALSE(HasFatalFailure());
    for (const bool releaseInDialog : {false, true}) {
        SCOPED_TRACE(releaseInDialog ? "the I let go in the dialog" : "the I let go nowhere");
        AltAnd(Qt::Key_R);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "Alt+R opened no menu";
        ASSERT_EQ(menu->objectName(), "mnuRecruitingMain2");
        bool opened = false;
        quorvtest::WhenModalShows([&](QWidget* d) {
            auto* dialog = qobject_cast<frmNessaryImport*>(d);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            if (releaseInDialog)
                ReleaseKey(Qt::Key_I);
            QLineEdit* box = dialog->qvtxt.at(5)->InnerBox();
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); // the name kept from the last time
            QTest::keyClicks(box, "Vev");
            AltAnd(Qt::Key_I);
            EXPECT_EQ(QApplication::focusWidget(), dialog->qvcmd.at(0));
            EXPECT_EQ(dialog->qvtxt.at(5)->Text(), "Vev");
            QTest::keyPress(KeyTarget(), Qt::Key_Escape);
            ReleaseKey(Qt::Key_Escape, Qt::NoModifier, main);
            QApplication::processEvents();
            if (d->isVisible())
                d->close();
        });
        QTest::keyPress(menu, Qt::Key_I);
        QApplication::processEvents();
        EXPECT_TRUE(opened) << "the item opened no dialog";
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PayrollManager, MenuLetterDialogs,
    ::testing::Values(Case{Qt::Key_P, "frmBackupPayroll", Close::Esc, "PayrollBackupByEsc"},
                      Case{Qt::Key_P, "frmBackupPayroll", Close::Cancel, "PayrollBackupByCancel"},
                      Case{Qt::Key_F, "frmFederalTaxes", Close::Esc, "FederalTaxesByEsc"},
                      Case{Qt::Key_F, "frmFederalTaxes", Close::Cancel, "FederalTaxesByCancel"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
