// What a running session shows only on a real display with a window manager
// (tools/ondisplay): the window manager's own title bar, which offers Maximise
// on every dialog whatever it asks for, and the desktop style's scroll bars,
// which take their room from a list's columns.
#include "sessionwalk.h"

#include "controls/columnfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "employees/frmmdiemployees.h"
#include "core/datafile.h"
#include "payroll/frmselectsupplementalwage.h"
#include "payroll/frmtransdetails.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "platform/ui/windowedmsgbox.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frmmdirecruit.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmselector.h"
#include "support/realdisplay.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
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
        // The Master's address of five lines, and Cora's year: a wide check paid
        // (year-to-date figures over $100,000), a small one of $0.00 deductions, and
        // unpaid visits of 186 + 8 hours at $20.00, so wide that the lists scroll.
        db->Execute("UPDATE [Master] SET [first_name] = 'Margaret', [last_name] = 'Whitmore', [address1] = ?, "
                    "[address2] = 'Apt 3', [city] = 'Springfield', [state] = 'IL', [zip] = '62701', "
                    "[country] = 'United States', [federal_employer_id] = ''",
                    {QString("1234 Whispering Pines Blvd")});
        AddAssistant("Cora", Cents(2000), Cents(3000), kFederalList);
        db->Execute("UPDATE [Assistants] SET [address1] = '12 Elm St', [city] = 'Springfield', [state] = 'IL', "
                    "[zip] = '62701' WHERE [name] = 'Cora'");
        AddVisit("Cora", "3/4/24 9:00", 186, 8);
        AddPostedCheck("Cora", "2/28/24", Cents(399960), Cents(300000),
                       "FIT|652.11|0|Soc. Sec.|245.98|245.98|Medicare|57.53|57.53|");
        AddPostedCheck("Cora", "2/21/24", Cents(37000), Cents(37000), "FIT|0|0|Soc. Sec.|0|0|Medicare|0|0|");
        db->Execute("UPDATE [Payment Journal] SET [employer_info] = ? WHERE [Payee] = 'Cora'",
                    {QString("Whitmore, Margaret\r\n1234 Whispering Pines Blvd\r\nApt 3\r\nSpringfield, IL 62701\r\n"
                             "Employer ID: Pending")});
        db->Execute("UPDATE [Payment Journal] SET [Earnings] = ?, [Deductions] = ?, [gross_pay_ytd] = ?, "
                    "[net_pay_ytd] = ? WHERE [Payee] = 'Cora' AND [gross_pay] = ?",
                    {QString("Regular|186.00|$20.00|$3,720.00|$103,720.00|Overtime|8.00|$30.00|$240.00|$1,240.00|"),
                     QString("FIT|$652.11|$11,652.11|Soc. Sec.|$245.98|$6,245.98|Medicare|$57.53|$1,457.53|"),
                     Cents(10496000), Cents(9000000), Cents(399960)});
        db->Execute("UPDATE [Payment Journal] SET [Earnings] = ?, [Deductions] = ? WHERE [Payee] = 'Cora' AND "
                    "[gross_pay] = ?",
                    {QString("Regular|20.00|$18.50|$370.00|$370.00|"),
                     QString("FIT|$0.00|$0.00|Soc. Sec.|$0.00|$0.00|Medicare|$0.00|$0.00|"), Cents(37000)});
        db->Execute("UPDATE [Payment Journal] SET [check_number] = [id] + 100");
        // The widest check a user can file: 40 h at $99.99 and 128 h at $149.99,
        // year-to-date figures up to $999,999.99, blocks of five lines; and a
        // voided one beside it.
        AddPostedCheck("Cora", "12/28/23", Cents(2319832), Cents(1142379), "FIT|10000|0|");
        db->Execute("UPDATE [Payment Journal] SET [check_number] = 10004, [employer_info] = ?, [employee_info] = ?, "
                    "[Earnings] = ?, [Deductions] = ?, [gross_pay_ytd] = ?, [net_pay_ytd] = ? "
                    "WHERE [Payee] = 'Cora' AND [gross_pay] = ?",
                    {QString("Whitmore, Margaret\r\n1234 Whispering Pines Blvd\r\nApt 3\r\nSpringfield, IL 62701\r\n"
                             "Employer ID: Pending"),
                     QString("Coraline Alexandersen-Whitmore\r\n12 Elm Street, Apartment 3B\r\nRural Route 1, Box 1234567\r\n"
                             "Springfield Township, IL 62701-1234\r\nSSN 123-45-6789 (on file)"),
                     QString("Regular|40.00|$99.99|$3,999.60|$999,999.99|Overtime|128.00|$149.99|$19,198.72|"
                             "$444,444.31|"),
                     QString("FIT|$10,000.00|$999,999.99|Soc. Sec.|$1,438.30|$999,999.99|Medicare|$336.23|"
                             "$999,999.99|"),
                     Cents(144444430), Cents(137777777), Cents(2319832)});
        AddPostedCheck("Cora", "2/7/24", Cents(41000), Cents(37000), "FIT|20|20|", vb::Currency(), true);
        db->Execute("UPDATE [Payment Journal] SET [check_number] = 10003, [employer_info] = ?, [Earnings] = ?, "
                    "[Deductions] = ? WHERE [Payee] = 'Cora' AND [gross_pay] = ?",
                    {QString("Whitmore, Margaret\r\n1234 Whispering Pines Blvd\r\nSpringfield, IL 62701"),
                     QString("Regular|20.00|$20.50|$410.00|$410.00|"), QString("FIT|$40.00|$40.00|"), Cents(41000)});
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

// The Routine Scheduler of Plan For Day with more routines than its list shows,
// clicked through the window system on the words of the routine cut at the
// list's bottom: a click and a Ctrl+click choose that routine, which then stands
// whole in view; a double click asks the time for that routine. Where another
// routine is chosen or the row stays cut: faults, each named.
TEST_F(OnDisplaySession, APressOnARoutineShownInPartChoosesThatRoutine) {
    for (int i = 1; i <= 12; ++i)
        quorvtest::SessionDb().Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, '', '|')",
                                       {QString("Chore %1").arg(i, 2, 10, QChar('0'))});
    form = QStringLiteral("frmMDISchedule");
    auto* schedule = qobject_cast<modSchedule::frmMDISchedule*>(OpenAsUser());
    ASSERT_NE(schedule, nullptr);
    QvCmd3* plan = schedule->qvcmd.at(100);
    ASSERT_TRUE(plan->isVisible() && plan->isEnabled());
    QStringList faults;
    int pressed = 0;
    onModal([&](QDialog* dialog) {
        Activate(dialog);
        auto* selector = qobject_cast<frmSelector*>(dialog);
        if (!selector) {
            faults << "Plan For Day showed " + dialog->objectName();
            return int(QDialog::Rejected);
        }
        QvList3* list = selector->qvlst.at(0);
        QListWidget* inner = list->InnerList();
        const struct {
            const char* name;
            int clicks;
            const char* key;
        } presses[] = {{"a click", 1, nullptr}, {"a Ctrl+click", 1, "ctrl"}, {"a double click", 2, nullptr}};
        for (const auto& press : presses) {
            // The list scrolled to its top, the first row cut at its bottom.
            inner->scrollToTop();
            QApplication::processEvents();
            int row = -1;
            QRect shown;
            for (int i = 0; i < inner->count() && row < 0; ++i) {
                const QRect r = inner->visualItemRect(inner->item(i));
                shown = r.intersected(inner->viewport()->rect());
                if (shown.height() >= 3 && shown.height() < r.height())
                    row = i;
            }
            if (row < 0) {
                faults << QString("%1: no routine's row is cut at the list's bottom").arg(press.name);
                break;
            }
            const QString routine = list->List(row);
            if (press.clicks > 1 || list->Text() == routine) {
                // Another routine chosen first.
                list->setListIndex(row == 0 ? 1 : 0);
                inner->scrollToTop();
                QApplication::processEvents();
            }
            QString asked;
            if (press.clicks > 1)
                onModal([&](QDialog* timeDialog) {
                    asked = list->Text();
                    (void)timeDialog;
                    return int(QDialog::Rejected);
                });
            quorvtest::ClickOnScreen(inner->viewport(),
                                     QPoint(inner->visualItemRect(inner->item(row)).left() + 12, shown.center().y()),
                                     press.clicks, press.key);
            const auto whole = [&] {
                return inner->viewport()->rect().contains(inner->visualItemRect(inner->item(row)));
            };
            const bool done = QTest::qWaitFor(
                [&] { return list->Text() == routine && whole() && (press.clicks == 1 || !asked.isEmpty()); }, 5000);
            ++pressed;
            if (!done)
                faults << QString("%1 on \"%2\": \"%3\" chosen%4%5")
                              .arg(press.name, routine, list->Text(), whole() ? "" : ", the row still cut",
                                   press.clicks > 1 ? ", the time asked for \"" + asked + "\"" : "");
        }
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(plan, Qt::LeftButton, {}, plan->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(dropModalHandlers(), 0u);
    EXPECT_EQ(pressed, 3);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The room the style leaves a heading's label in a section `width` pixels wide.
QStyleOptionHeader HeadingOption(const QHeaderView* header, int section, int width) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.orientation = Qt::Horizontal;
    option.text = modControls::HeadingText(header, section);
    option.rect = QRect(0, 0, width, header->height());
    return option;
}
int HeadingRoom(const QHeaderView* header, const QStyleOptionHeader& option) {
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
}
// The least width of a section that shows its heading whole or its first three characters and "…".
int HeadingNeed(const QHeaderView* header, int section) {
    const QStyleOptionHeader option = HeadingOption(header, section, 1000);
    const QString text = option.text;
    const QFontMetricsF fm(header->font());
    const qreal shown = std::min(fm.horizontalAdvance(text), fm.horizontalAdvance(text.left(3) + QChar(0x2026)));
    return int(std::ceil(shown)) + 1 + 1000 - HeadingRoom(header, option);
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
    // The least the columns need: each figure whole, each word and heading its
    // first three characters and "…". A list whose values fit it shows no bar to
    // scroll sideways.
    const int rows = view->topLevelItemCount();
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    int least = 0;
    for (int c = 0; c < view->columnCount(); ++c) {
        int need = HeadingNeed(header, c);
        if (c > 0)
            need = std::max(need, modControls::WidestCellWidth(view, c));
        else
            for (int r = 0; r < rows; ++r) {
                const QString text = view->topLevelItem(r)->text(0);
                need = std::max(need, std::min(modControls::CellWidth(view, text),
                                               modControls::CellWidth(view, text.left(3) + QChar(0x2026))));
            }
        least += need;
    }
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

// The text as a cell or a heading of `room` pixels shows it: whole, or cut to end in "…".
bool KeepsThreeCharacters(const QString& text, const QString& shown) {
    return shown == text || (shown.endsWith(QChar(0x2026)) && shown.startsWith(text.left(3)));
}

// Where a word of the list (a heading, a type or deduction name) shows fewer than
// three characters before its "…": faults, each named.
QStringList WordFaults(QTreeWidget* view) {
    QStringList faults;
    const QString name = view->objectName();
    const QHeaderView* header = view->header();
    for (int c = 0; c < view->columnCount(); ++c) {
        // The heading as the header draws it in the room its section leaves it.
        const QStyleOptionHeader option = HeadingOption(header, c, header->sectionSize(c));
        const QString heading =
            option.fontMetrics.elidedText(option.text, Qt::ElideRight, std::max(0, HeadingRoom(header, option)));
        if (!KeepsThreeCharacters(option.text, heading))
            faults << QStringLiteral("%1 heads its column \"%2\"").arg(name, heading);
    }
    const QFontMetrics fm(view->font());
    const int margins = modControls::CellWidth(view, QString());
    for (int r = 0; r < view->topLevelItemCount(); ++r) {
        const QString text = view->topLevelItem(r)->text(0);
        const QString shown = fm.elidedText(text, Qt::ElideRight, view->columnWidth(0) - margins);
        if (!KeepsThreeCharacters(text, shown))
            faults << QStringLiteral("%1 shows \"%2\" as \"%3\"").arg(name, text, shown);
    }
    return faults;
}

// A click on the arrow that scrolls on, at the end of each bar the list shows,
// pressed where the user's pointer presses it: on whatever the window shows on
// top there. Where the bar does not move: faults, each named. The list is
// scrolled back after.
QStringList BarFaults(QTreeWidget* view) {
    QStringList faults;
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
        if (!bar->isVisible())
            continue;
        const char* which = bar->orientation() == Qt::Horizontal ? "sideways" : "down";
        // Nothing drawn over the bar takes a press meant for it, anywhere along it.
        const bool across = bar->orientation() == Qt::Horizontal;
        for (int along = 1; along < (across ? bar->width() : bar->height()) - 1; along += 3) {
            const QPoint at = bar->mapToGlobal(across ? QPoint(along, bar->height() / 2) : QPoint(bar->width() / 2, along));
            // The display asked: the frame of a dialog just closed may stand there a moment longer.
            if (QApplication::widgetAt(at) != bar &&
                !QTest::qWaitFor([&] { return QApplication::widgetAt(at) == bar; }, 2000)) {
                QWidget* hit = QApplication::widgetAt(at);
                faults << QStringLiteral("%1: %2 takes a press on its bar %3")
                              .arg(view->objectName(), hit ? hit->objectName() : QStringLiteral("nothing"), which);
                break;
            }
        }
        bar->setValue(bar->minimum());
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
        QWindow* window = view->window()->windowHandle();
        const QPoint at = window->mapFromGlobal(bar->mapToGlobal(arrow.center()));
        QWidget* hit = QApplication::widgetAt(bar->mapToGlobal(arrow.center()));
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        if (!QTest::qWaitFor([&] { return bar->value() > bar->minimum(); }, 2000))
            faults << QStringLiteral("%1: a click on the arrow of its bar %2 moves nothing (it lands on %3)")
                          .arg(view->objectName(), which, hit ? hit->objectName() : QStringLiteral("nothing"));
        bar->setValue(bar->minimum());
    }
    return faults;
}

// Where a line of the employer's or employee's block is out of view: faults.
// The block is read from the stub as shown: each band of rows that its text
// darkens is a line, one for each line of its text; a line cut short ends in
// "…", and the block's tool tip then tells it whole.
QStringList BlockFaults(aoPayCheck* check) {
    QStringList faults;
    for (int b = 0; b < 2; ++b) {
        QLabel* block = check->lbl(b);
        QString text = block->text();
        text.replace("\r\n", "\n");
        const QStringList lines = text.split('\n');
        const QRect seen = block->geometry().intersected(check->rect());
        if (seen != block->geometry() || block->geometry().bottom() >= check->hline(0)->y())
            faults << QStringLiteral("%1 at %2 is not whole above the rule at %3")
                          .arg(block->objectName(), Place(block->geometry()))
                          .arg(check->hline(0)->y());
        const QImage picture = check->grab(seen).toImage();
        int bands = 0;
        bool inside = false;
        for (int y = 0; y < picture.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < picture.width() && !ink; ++x)
                ink = QColor(picture.pixel(x, y)).lightness() < 160;
            bands += ink && !inside;
            inside = ink;
        }
        if (bands != lines.size())
            faults << QStringLiteral("%1 shows %2 lines of its %3: %4")
                          .arg(block->objectName())
                          .arg(bands)
                          .arg(lines.size())
                          .arg(lines.join(" / "));
        const QFontMetrics fm(block->font());
        const bool cut = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return fm.horizontalAdvance(line) > block->contentsRect().width();
        });
        if (cut && quorvtest::ToolTipShown(block, QPoint(4, 4)) != block->text())
            faults << QStringLiteral("%1 cuts a line and tells no whole text").arg(block->objectName());
    }
    return faults;
}

// A text of the check where it is drawn, in the check's pixels, and the label
// that draws it (-1 for a list's heading or cell).
struct Drawn {
    QString text;
    QRect at;
    int label = -1;
};

// Where each text of the check is drawn: the lines of the employer's and
// employee's blocks as far as each is drawn, the other captions, and each
// heading and cell of the two lists where it shows.
QList<Drawn> TextsDrawn(aoPayCheck* check) {
    QList<Drawn> texts;
    for (int b = 0; b < 2; ++b) {
        QLabel* block = check->lbl(b);
        QString text = block->text();
        text.replace("\r\n", "\n");
        const QStringList lines = text.split('\n');
        const QFontMetrics fm(block->font());
        const QRect r = block->contentsRect().translated(block->pos());
        int shown = 0;
        while (shown < lines.size() && shown * fm.lineSpacing() + fm.height() <= r.height())
            ++shown;
        shown = std::max(1, shown);
        for (int i = 0; i < shown; ++i) {
            // A line is drawn whole or cut to end in "…" within the block; the
            // last one shown ends in "…" where more lines follow.
            const QString line = lines[i] + (i == shown - 1 && shown < lines.size() ? QStringLiteral(" \u2026") : "");
            const int w = fm.horizontalAdvance(fm.elidedText(line, Qt::ElideRight, r.width()));
            texts << Drawn{line, QRect(r.x(), r.y() + i * fm.lineSpacing(), w, fm.height()), b};
        }
    }
    for (int i = 2; i < 12; ++i) {
        QLabel* l = check->lbl(i);
        if (!l->isVisible() || l->text().trimmed().isEmpty())
            continue;
        const QRect g = l->geometry();
        const int w = std::min(g.width(), l->fontMetrics().horizontalAdvance(l->text()));
        texts << Drawn{l->text(),
                       (l->alignment() & Qt::AlignRight) ? QRect(g.right() + 1 - w, g.y(), w, g.height())
                                                         : QRect(g.x(), g.y(), w, g.height()),
                       i};
    }
    for (int list = 0; list < 2; ++list) {
        QTreeWidget* lv = check->lv(list);
        const QHeaderView* header = lv->header();
        const QPoint top = header->viewport()->mapTo(check, QPoint(0, 0));
        const QRect strip(top, header->viewport()->size());
        for (int c = 0; c < lv->columnCount(); ++c) {
            const QString text = lv->headerItem()->text(c);
            const QStyleOptionHeader option = HeadingOption(header, c, header->sectionSize(c));
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const int w = std::min(label.width(), header->fontMetrics().horizontalAdvance(text));
            const QRect at(top.x() + header->sectionViewportPosition(c) + label.x(), top.y() + label.y(), w,
                           label.height());
            if (const QRect seen = at.intersected(strip); !seen.isEmpty())
                texts << Drawn{text, seen};
        }
        const QRect view(lv->viewport()->mapTo(check, QPoint(0, 0)), lv->viewport()->size());
        for (int r = 0; r < lv->topLevelItemCount(); ++r)
            for (int c = 0; c < lv->columnCount(); ++c) {
                const QString text = lv->topLevelItem(r)->text(c);
                if (text.trimmed().isEmpty())
                    continue;
                const QRect cell = lv->visualRect(lv->model()->index(r, c)).translated(view.topLeft());
                const int w = std::min(cell.width(), modControls::CellWidth(lv, text));
                const QRect at = (lv->topLevelItem(r)->textAlignment(c) & Qt::AlignRight)
                                     ? QRect(cell.right() + 1 - w, cell.y(), w, cell.height())
                                     : QRect(cell.x(), cell.y(), w, cell.height());
                if (const QRect seen = at.intersected(view); !seen.isEmpty())
                    texts << Drawn{text, seen};
            }
    }
    return texts;
}

// Where a stamp the check shows lies over a word or figure, or a stamp it
// should show is not there (looked at again with each list scrolled sideways
// to its end, where it scrolls); where the number or a date is cut, or a line
// of the employer's or employee's block touches them: faults.
QStringList StampFaults(aoPayCheck* check) {
    QStringList faults;
    const auto look = [&](const QString& when) {
        const QList<Drawn> texts = TextsDrawn(check);
        for (int s = 0; s < 2; ++s) {
            QLabel* stamp = check->img(s);
            const bool wanted = s == 0 ? check->Paid() && !check->Void() : check->Void();
            const QString name = s == 0 ? "PAID" : "VOID";
            if (wanted != stamp->isVisible()) {
                faults << QStringLiteral("%1the %2 stamp is %3").arg(when, name, wanted ? "not shown" : "shown");
                continue;
            }
            if (!wanted)
                continue;
            const QRect r = stamp->geometry();
            if (!check->rect().contains(r))
                faults << QStringLiteral("%1the %2 stamp at %3 is not whole on the check").arg(when, name, Place(r));
            for (const Drawn& text : texts)
                if (r.intersects(text.at))
                    faults << QStringLiteral("%1the %2 stamp of %3 lies over \"%4\" at %5")
                                  .arg(when, name, Place(r), text.text, Place(text.at));
        }
    };
    look(QString());
    for (int list = 0; list < 2; ++list) {
        QScrollBar* bar = check->lv(list)->horizontalScrollBar();
        if (!bar->isVisible())
            continue;
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        look(QStringLiteral("%1 scrolled sideways: ").arg(check->lv(list)->objectName()));
        bar->setValue(bar->minimum());
        QApplication::processEvents();
    }
    // The number and dates whole; texts touch where a pixel around one meets the other.
    for (int i = 2; i <= 5; ++i)
        if (const QLabel* l = check->lbl(i); l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
            faults << QStringLiteral("\"%1\" is cut to %2 px").arg(l->text()).arg(l->contentsRect().width());
    const QList<Drawn> texts = TextsDrawn(check);
    for (const Drawn& line : texts)
        for (const Drawn& beside : texts)
            if (line.label >= 0 && line.label <= 1 && beside.label >= 2 && beside.label <= 5 &&
                line.at.adjusted(-1, -1, 1, 1).intersects(beside.at))
                faults << QStringLiteral("the line \"%1\" at %2 touches \"%3\" at %4")
                              .arg(line.text, Place(line.at), beside.text, Place(beside.at));
    return faults;
}

// The faults of both lists of the check, once the display has had a moment to
// lay them out (none, as soon as there are none); then those of their words,
// their bars, the employer's and employee's blocks and the stamps.
QStringList CheckFaults(aoPayCheck* check) {
    QStringList faults;
    const auto found = [&] {
        faults.clear();
        for (int list = 0; list < 2; ++list)
            faults << StubFaults(check->lv(list));
        return faults.isEmpty();
    };
    (void)QTest::qWaitFor(found, 3000);
    for (int list = 0; list < 2; ++list)
        faults << WordFaults(check->lv(list)) << BarFaults(check->lv(list));
    faults << BlockFaults(check) << StampFaults(check);
    return faults;
}

// The check chosen with the keys on a chooser of the Check Stubs pane: Home, then
// Down until its line shows; each line passed shows its check on the way, which
// `each` is given as well when set.
void ChooseWithKeys(QvCboList3* chooser, const QString& line,
                    const std::function<void(const QString&)>& each = nullptr) {
    QComboBox* box = chooser->InnerBox();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Home);
    QApplication::processEvents();
    for (int i = 0; i < chooser->ListCount() && box->currentText() != line; ++i) {
        if (each)
            each(box->currentText());
        QTest::keyClick(box, Qt::Key_Down);
        QApplication::processEvents();
    }
    ASSERT_EQ(box->currentText(), line);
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


// Check Stubs at the main window's first size, in the Normal and the Large font
// and back, every way a check comes onto the stub: the check the font switch
// finds there; Cora's unpaid check of 186 + 8 hours computed for each pay period
// the chooser offers down to "All Unpaid", then with a supplemental payment
// added; each paid check chosen, the wide one and the one of $0.00 deductions
// among them. Each figure whole or reached by the list's bar, every bar that
// shows answering a click on it, three characters of every word and every line
// of the employer's and the employee's blocks.
TEST_F(OnDisplaySession, EveryWayACheckComesOntoTheStubShowsItWhole) {
    form = QStringLiteral("frmMDIPaymentManager");
    QStringList faults, seen;
    const auto check = [&](aoPayCheck* stub, const QString& font, const QString& state) {
        seen << state;
        for (const QString& fault : CheckFaults(stub))
            faults << QStringLiteral("%1 font, %2: %3").arg(font, state, fault);
    };
    for (const auto& [button, font] : {std::pair{6, "Normal"}, std::pair{5, "Large"}, std::pair{6, "Normal"}}) {
        QTest::mouseClick(main->qvcmd[button], Qt::LeftButton);
        QApplication::processEvents();
        if (aoPayCheck* stub = main->findChild<aoPayCheck*>(); stub && stub->isVisible())
            check(stub, font, "the check shown before");
        auto* manager = qobject_cast<modPaymentManager::frmMDIPaymentManager*>(ShowModule(ModuleIndex()));
        ASSERT_NE(manager, nullptr);
        QTest::mouseClick(manager->qvcmd[1], Qt::LeftButton);
        QApplication::processEvents();
        aoPayCheck* stub = manager->qvPayCheck;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stub->window()));
        ChooseWithKeys(manager->qvcbol[100], "Cora");
        ChooseWithKeys(manager->qvcbol[101], "All Unpaid",
                       [&](const QString& period) { check(stub, font, "Cora's check of " + period); });
        ASSERT_FALSE(stub->Paid());
        // The figures as the hours and rates make them: 186 h at $20.00, 8 h at $30.00.
        EXPECT_TRUE(stub->Earnings().startsWith("Regular|186.00|$20.00|$3,720.00|")) << stub->Earnings().toStdString();
        EXPECT_EQ(stub->GrossPay(), Cents(396000));
        check(stub, font, "Cora's check of All Unpaid");
        // A bonus added to it.
        onModal([](QDialog* dialog) {
            auto* editor = qobject_cast<frmSelectSupplementalWage*>(dialog);
            if (!editor)
                return int(QDialog::Rejected);
            editor->qvcbo->setText("Bonus");
            editor->qvtxt[1]->setText("1250");
            editor->cmd[0]->click();
            return int(QDialog::Accepted);
        });
        msgBoxes.answer(vb::vbYes); // "Confirm add supplemental payment."
        QTest::mouseClick(manager->qvcmd[100], Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stub->HasSuppPay(); }, 5000));
        EXPECT_EQ(stub->GrossPay(), Cents(521000));
        check(stub, font, "Cora's check with a bonus");
        QvCboList3* checks = manager->qvcbol[102];
        ASSERT_GE(checks->ListCount(), 4);
        const QString last = checks->List(checks->ListCount() - 1);
        ChooseWithKeys(checks, last, [&](const QString& line) { check(stub, font, line); });
        check(stub, font, last);
        // The Transaction Viewer's stub of the widest check, the voided one and the smallest.
        for (const QString& which : {QString("[check_number] = 10004"), QString("[check_number] = 10003"),
                                     QString("[Payee] = 'Cora' ORDER BY [gross_pay] ASC")}) {
            const long id = vb::CLng(modMain::gdbMain->OpenRecordset("SELECT id FROM [Payment Journal] WHERE " + which,
                                                                      dao::dbOpenForwardOnly)
                                         ->Get("id"));
            frmTransDetails viewer(main);
            ASSERT_TRUE(viewer.InitForm(id)) << which.toStdString();
            viewer.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
            check(viewer.qvPayCheck, font, "the Transaction Viewer of check " + viewer.qvPayCheck->CheckNumber());
            viewer.close();
        }
    }
    EXPECT_GE(seen.size(), 3 * 12) << seen.join('\n').toStdString();
    for (const QString& number : {"10004 ", "10003 ", "check 10004", "check 10003"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const QString& state) { return state.contains(number); }))
            << number.toStdString() << " not seen:\n" << seen.join('\n').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// F2 held down on the display's keyboard in the notes box of each sheet of the
// Recruitment Manager: its repeats, as the display marks them or not, only put
// the focus on the sheet's list; the manager stays, nothing is asked and the
// notes are kept.
namespace {
// Notes each release of F2 the program is given, wherever it goes.
class F2Released : public QObject {
public:
    F2Released() { qApp->installEventFilter(this); }
    bool released = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)
            released = true;
        return false;
    }
};
} // namespace

TEST_F(OnDisplaySession, F2HeldInASheetsNotesOnlyPutsTheFocusOnItsList) {
    const auto xdotool = [](const QStringList& args) {
        EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
    };
    const auto click = [](QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    };
    for (const auto& [pane, edit] : {std::pair{1, 203}, std::pair{2, 305}}) {
        SCOPED_TRACE("pane " + std::to_string(pane));
        auto* w = qobject_cast<modRecruiting::frmMDIRecruit*>(ShowModule(4));
        ASSERT_NE(w, nullptr);
        click(w->qvcmd.at(pane));
        click(w->qvcmd.at(edit));
        QvSheetControl* const sheet = pane == 1 ? static_cast<QvSheetControl*>(w->qvPreferences) : w->qvInterview;
        ASSERT_TRUE(sheet->EditMode());
        const QPointer<QPlainTextEdit> notes = sheet->NotesBox();
        Activate(main);
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), notes);
        QTest::keyClicks(notes, "Kind ");
        const QString typed = notes->toPlainText();
        const size_t boxes = msgBoxes.size();
        F2Released release;
        xdotool({QStringLiteral("keydown"), QStringLiteral("F2")});
        QTest::qWait(1500); // the key held this long, as the display repeats it
        release.released = false; // a release the display paired with a repeat came before
        xdotool({QStringLiteral("keyup"), QStringLiteral("F2")});
        ASSERT_TRUE(QTest::qWaitFor([&release] { return release.released; }, 10000)) << "F2's release never came";
        QApplication::processEvents();
        ASSERT_TRUE(notes) << "held F2 closed the sheet's window";
        EXPECT_EQ(main->frmCur(), w) << "held F2 left the Recruitment Manager";
        EXPECT_EQ(msgBoxes.size(), boxes) << msgBoxes.prompts().join(" / ").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), sheet->List());
        EXPECT_EQ(notes->toPlainText(), typed);
        // Not kept: the sheet as stored.
        msgBoxes.answer(vb::vbNo);
        click(w->qvcmd.at(edit));
        EXPECT_FALSE(sheet->EditMode());
    }
}

// The program's own boxes on the display while a test lives, each answered by
// a click on its No, with the box still up, once the key that asked it has been
// let go at the display (when the test lets it go then) and its release has
// reached the program or, after a deadline, gone to the window the box blocks:
// a box a held key answered is counted.
namespace {
class BoxesAnsweredByAClick : public QObject {
public:
    BoxesAnsweredByAClick(Qt::Key key, std::function<void()> letGo)
        : m_previous(vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) { return Ask(call); })), m_key(key),
          m_letGo(std::move(letGo)) {
        qApp->installEventFilter(this);
    }
    ~BoxesAnsweredByAClick() override { vb::SetMsgBoxHandler(m_previous); }
    QStringList asked, answeredOnTheirOwn;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == m_key &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_released = true;
        return false;
    }

private:
    int Ask(const vb::MsgBoxCall& call) {
        asked << call.prompt;
        bool letGo = false, clicked = false;
        QDeadlineTimer releaseDue(QDeadlineTimer::Forever);
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (clicked || !box || !box->isVisible())
                return;
            if (!letGo && m_letGo) {
                letGo = true;
                m_letGo();
                // Its release comes now; an unmarked repeat's came before.
                m_released = false;
                releaseDue.setRemainingTime(3000);
                return;
            }
            if (m_letGo && !m_released && !releaseDue.hasExpired())
                return;
            clicked = true;
            QWidget* no = box->button(QMessageBox::No);
            quorvtest::ClickOnScreen(no, no->rect().center());
        });
        poll.start();
        const int answer = vb::WindowedMsgBox(call);
        if (!clicked)
            answeredOnTheirOwn << call.prompt;
        return answer;
    }
    vb::MsgBoxHandler m_previous;
    Qt::Key m_key;
    std::function<void()> m_letGo;
    bool m_released = false;
};

void Xdotool(const QStringList& args) {
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}
} // namespace

// Enter held 1.5 s on the Employee Manager's Delete, on the display's
// keyboard: "Confirm delete employee information." asked once and still
// waiting after the key's release; answered No, Ann stays.
TEST_F(OnDisplaySession, EnterHeldOnDeleteAnswersNothingOnItsOwn) {
    auto* w = qobject_cast<modEmployees::frmMDIEmployees*>(ShowModule(3));
    ASSERT_NE(w, nullptr);
    Choose(w->CurrentAssistantCombo(), "Ann");
    QWidget* del = w->qvcmd.at(101);
    del->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), del);
    QElapsedTimer held;
    BoxesAnsweredByAClick boxes(Qt::Key_Return, [&held] {
        // The key down 1.5 s in all, as the display repeats it.
        QTest::qWait(int(std::max<qint64>(0, 1500 - held.elapsed())));
        Xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});
    });
    held.start();
    Xdotool({QStringLiteral("keydown"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.asked.isEmpty() && !QApplication::activeModalWidget(); }, 20000))
        << "Enter asked nothing, or its box is still up";
    EXPECT_EQ(boxes.asked.size(), 1) << boxes.asked.join("\n/ ").toStdString();
    EXPECT_TRUE(boxes.answeredOnTheirOwn.isEmpty()) << boxes.answeredOnTheirOwn.join("\n/ ").toStdString();
    EXPECT_EQ(quorvtest::SessionDb().Scalar("SELECT Count(*) FROM [Assistants] WHERE [name] = 'Ann'").toLong(), 1);
}

// Esc tapped in the Recruitment Manager on the display's keyboard, its release
// given before the program has taken the press: it comes while "Confirm close
// window." blocks the manager, which Qt gives no key, so the program never sees
// it. Answered No by a click, the next Esc asks again, and the next.
TEST_F(OnDisplaySession, EscAfterNoInAModuleWindowAsksAgain) {
    modShell::QvModuleWindow* w = ShowModule(4);
    ASSERT_NE(w, nullptr);
    Activate(main);
    ASSERT_TRUE(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
    BoxesAnsweredByAClick boxes(Qt::Key_Escape, {});
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.asked.size() == press && !QApplication::activeModalWidget(); },
                                    10000))
            << "Esc asked " << boxes.asked.size() << " time(s) after " << press << " press(es)";
        ASSERT_EQ(main->frmCur(), w) << "No closed the window";
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == main; }, 5000));
    }
    EXPECT_TRUE(boxes.answeredOnTheirOwn.isEmpty()) << boxes.answeredOnTheirOwn.join("\n/ ").toStdString();
}
