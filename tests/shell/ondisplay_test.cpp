// What a running session shows only on a real display with a window manager
// (tools/ondisplay): the window manager's own title bar, which offers Maximise
// on every dialog whatever it asks for, and the desktop style's scroll bars,
// which take their room from a list's columns.
#include "sessionwalk.h"

#include "controls/columnfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "schedule/frmmdischedule.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "support/realdisplay.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace registrywalk;

namespace {

QString Place(const QRect& r) {
    return QStringLiteral("%1 x %2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// One session on the display for the windows walked in turn.
class OnDisplaySession : public SessionWalk {
protected:
    QString Form() const override { return form; }
    QString User() const override { return QStringLiteral("Master"); }
    void SetUp() override {
        if (!quorvtest::OnRealDisplay())
            GTEST_SKIP() << "needs a display with a window manager: ctest runs it through tools/ondisplay";
        // The program's rules for its windows, as its start installs them.
        vb::KeepWindowsOnScreen();
        vb::WidenWindowsToCaptions();
        opened = true;
        SessionWalk::SetUp();
    }
    void TearDown() override {
        if (opened)
            SessionWalk::TearDown();
    }
    // Ann's check with three deductions, Bob's with a row in each list, of the
    // amounts a year of checks brings.
    void AddRows() override {
        SessionWalk::AddRows();
        db->Execute("UPDATE [Payment Journal] SET [employer_info] = ?, [employee_info] = ?, [gross_pay_ytd] = ?, "
                    "[net_pay_ytd] = ?",
                    {QString("Margaret Whitmore\r\n1234 Whispering Pines Blvd\r\nSpringfield, IL 62701"),
                     QString("Ann Doe\r\n12 Elm St\r\n123-45-6789"), Cents(81200), Cents(72636)});
        db->Execute("UPDATE [Payment Journal] SET [Earnings] = ?, [Deductions] = ? WHERE [Payee] = 'Ann'",
                    {QString("Regular|17.00|$15.50|$263.50|$13,523.77|Overtime|0.00|$23.25|$0.00|$0.00|"),
                     QString("FIT|$10.00|$143.79|Soc. Sec.|$31.00|$397.45|Medicare|$7.25|$186.32|")});
        db->Execute("UPDATE [Payment Journal] SET [Earnings] = ?, [Deductions] = ? WHERE [Payee] = 'Bob'",
                    {QString("Regular|24.00|$12.50|$300.00|$4,562.50|"), QString("Soc. Sec.|$18.60|$1,234.56|")});
    }

    QString form = QStringLiteral("frmMDIMain");

private:
    bool opened = false;
};

// A window that offers no maximise box and may be resized.
bool ResizableWithoutMaximise(const QWidget* window) {
    return !window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) && !vb::HeldAtSize(window) &&
           window->minimumSize() != window->maximumSize();
}

// The window maximised by its title bar's button and by a double click on its
// title: where it does not come back at its size and place, faults.
QStringList MaximisedByTheTitleBar(QWidget* window) {
    if (!quorvtest::Framed(window))
        return {QStringLiteral("the window manager framed no title bar")};
    QApplication::processEvents();
    const QRect place = window->geometry();
    QStringList faults;
    const std::pair<const char*, void (*)(QWidget*)> ways[] = {
        {"by its title bar's Maximise button", quorvtest::ClickMaximiseButton},
        {"by a double click on its title", quorvtest::DoubleClickTitle},
    };
    for (const auto& [how, maximise] : ways) {
        if (!quorvtest::MaximisedBy(window, maximise)) {
            faults << QStringLiteral("maximised %1: the window manager maximised nothing").arg(how);
            continue;
        }
        if (!QTest::qWaitFor(
                [&] {
                    return !window->isMaximized() && !vb::ReturningFromMaximise(window) && window->geometry() == place;
                },
                5000))
            faults << QStringLiteral("maximised %1: back at %2%3, not %4")
                          .arg(how, Place(window->geometry()), window->isMaximized() ? ", maximised" : "",
                               Place(place));
    }
    return faults;
}

TEST_F(OnDisplaySession, EveryResizableDialogWithoutAMaximiseBoxComesBackFromTheTitleBarsMaximise) {
    QStringList faults, walked;
    for (const QString& name : RegisteredNames()) {
        form = name;
        if (name == "frmMDIMain" || ModuleIndex() >= 0 || kNotShownInTheSession.count(name))
            continue;
        // Made, not shown, to learn what its title bar offers.
        {
            std::unique_ptr<QWidget> made(modShell::RegisteredForm(name)(main->frmCur()));
            dropModalHandlers();
            if (!made || !qobject_cast<QDialog*>(made.get()) || !ResizableWithoutMaximise(made.get()))
                continue;
        }
        WithFormShown([&](QWidget* shown) {
            QWidget* window = shown->window();
            if (!ResizableWithoutMaximise(window))
                return;
            walked << name;
            for (const QString& fault : MaximisedByTheTitleBar(window))
                faults << name + ": " + fault;
        });
    }
    // The Routine Scheduler and the Transaction Viewer among them.
    EXPECT_TRUE(walked.contains("frmSelector") && walked.contains("frmTransDetails"))
        << walked.join(", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The Routine Scheduler as Plan For Day opens it, over the main window with the
// day's plan in it (the walk above opens it over the Schedule Manager): the
// title bar's maximise and a double click on the title leave it where it was.
TEST_F(OnDisplaySession, TheRoutineSchedulerOfPlanForDayComesBackFromTheTitleBarsMaximise) {
    form = QStringLiteral("frmMDISchedule");
    auto* schedule = qobject_cast<modSchedule::frmMDISchedule*>(OpenAsUser());
    ASSERT_NE(schedule, nullptr);
    QvCmd3* plan = schedule->qvcmd.at(100);
    ASSERT_TRUE(plan->isVisible() && plan->isEnabled());
    QString shown;
    QStringList faults;
    onModal([&](QDialog* dialog) {
        shown = dialog->objectName();
        Activate(dialog);
        faults = MaximisedByTheTitleBar(dialog);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(plan, Qt::LeftButton, {}, plan->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(dropModalHandlers(), 0u);
    EXPECT_EQ(shown, "frmSelector");
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Where a list of the pay check cuts a figure or hides what it holds without a
// bar to scroll to it: faults, each named.
QStringList StubFaults(QTreeWidget* view) {
    QStringList faults;
    const QString name = view->objectName();
    const QHeaderView* header = view->header();
    const int room = view->viewport()->width();
    for (int r = 0; r < view->topLevelItemCount(); ++r)
        for (int c = 1; c < view->columnCount(); ++c) {
            const QString text = view->topLevelItem(r)->text(c);
            const int need = modControls::CellWidth(view, text);
            if (need > view->columnWidth(c))
                faults << QStringLiteral("%1 cuts \"%2\": needs %3 px, has %4")
                              .arg(name, text)
                              .arg(need)
                              .arg(view->columnWidth(c));
        }
    if (header->length() > room && !view->horizontalScrollBar()->isVisible())
        faults << QStringLiteral("%1: its columns end at %2 px, it shows %3, and no bar scrolls sideways")
                      .arg(name)
                      .arg(header->length())
                      .arg(room);
    // The least the columns need: each figure whole, each word down to "…". A
    // list whose values fit it shows no bar to scroll sideways.
    const int rows = view->topLevelItemCount();
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    int least = modControls::EllipsisWidth(view);
    for (int c = 1; c < view->columnCount(); ++c)
        least += modControls::WidestCellWidth(view, c);
    const int rowHeight = rows > 0 ? view->visualItemRect(view->topLevelItem(0)).height() : 0;
    const int tall = view->height() - 2 * view->frameWidth() - header->height();
    const int wide = view->width() - 2 * view->frameWidth() - (rows * rowHeight > tall ? bar : 0);
    if (view->horizontalScrollBar()->isVisible() && least <= wide)
        faults << QStringLiteral("%1 scrolls sideways in %2 px, though its figures whole need %3")
                      .arg(name)
                      .arg(room)
                      .arg(least);
    if (rows > 0) {
        const QRect last = view->visualItemRect(view->topLevelItem(rows - 1));
        if (last.bottom() >= view->viewport()->height() && !view->verticalScrollBar()->isVisible())
            faults << QStringLiteral("%1: its last row ends at %2 px, it shows %3, and no bar scrolls down")
                          .arg(name)
                          .arg(last.bottom() + 1)
                          .arg(view->viewport()->height());
    }
    return faults;
}

// The faults of both lists of the check, once the display has had a moment to
// lay them out (none, as soon as there are none).
QStringList CheckFaults(aoPayCheck* check) {
    QStringList faults;
    const auto found = [&] {
        faults.clear();
        for (int list = 0; list < 2; ++list)
            faults << StubFaults(check->lv(list));
        return faults.isEmpty();
    };
    (void)QTest::qWaitFor(found, 3000);
    return faults;
}

} // namespace

// Check Stubs at the main window's first size, each paid check shown (two
// earnings and three deductions, a row in each list), in the Normal and the
// Large font and back, and the check the font switch finds on the stub: every
// figure of the stub whole, a bar wherever a list holds more than it shows, and
// none where its values fit it (a bar that an earlier font left, held up by the
// other bar, hides what the list has room to show).
TEST_F(OnDisplaySession, EveryFigureOfThePayCheckShowsWhole) {
    form = QStringLiteral("frmMDIPaymentManager");
    QStringList faults;
    for (const auto& [button, font] : {std::pair{6, "Normal"}, std::pair{5, "Large"}, std::pair{6, "Normal"}}) {
        main->qvcmd_click(button);
        QApplication::processEvents();
        // First the check the font found on the stub, then each chosen.
        if (aoPayCheck* check = main->findChild<aoPayCheck*>(); check && check->isVisible())
            for (const QString& fault : CheckFaults(check))
                faults << QStringLiteral("%1 font, the check shown before: %2").arg(font, fault);
        auto* manager = qobject_cast<modPaymentManager::frmMDIPaymentManager*>(ShowModule(ModuleIndex()));
        ASSERT_NE(manager, nullptr);
        manager->qvcmd_click(1);
        QApplication::processEvents();
        QvCboList3* checks = manager->qvcbol[102];
        ASSERT_GE(checks->ListCount(), 2);
        for (int i = 0; i < checks->ListCount(); ++i) {
            checks->setListIndex(i);
            QApplication::processEvents();
            aoPayCheck* check = manager->findChild<aoPayCheck*>();
            ASSERT_NE(check, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(check->window()));
            for (const QString& fault : CheckFaults(check))
                faults << QStringLiteral("%1 font, %2: %3").arg(font, checks->List(i), fault);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
