// The worksheet grid and its chooser offscreen: the layout, the in-place
// editors driven by keys, the "..." button's requests, the pop-up menu, and
// the chooser's drop-down width and tooltip.
#include "routines/worksheet_grid/aowrksht.h"
#include "routines/worksheet_grid/aowrkshtcbo.h"

#include "testsupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using modControls::SetScreenMetricsForTests;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

namespace {

class GridTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        grid = std::make_unique<aoWrkSht>();
        grid->resize(TwipsToPixelsX(11000), TwipsToPixelsY(6000));
        grid->show();
        QApplication::setActiveWindow(grid.get());
    }
    void TearDown() override {
        grid.reset();
        SetScreenMetricsForTests(0, 0);
        Fixture::TearDown();
    }
    QString Text(int day, int row) const { return grid->Model().Row(day, row).text; }
    // Enter on a day column's selected row, as the user presses it.
    void Key(int day, Qt::Key key) { QTest::keyClick(grid->lv(day), key); }
    std::unique_ptr<aoWrkSht> grid;
};

} // namespace

TEST_F(GridTest, ColumnWidthsFollowTheControlWidth) {
    grid->resize(TwipsToPixelsX(1770), TwipsToPixelsY(3000));
    EXPECT_EQ(grid->ColumnWidth(), 240);
    grid->resize(TwipsToPixelsX(1840), TwipsToPixelsY(3000));
    EXPECT_NEAR(grid->ColumnWidth(), 250, 1); // whole pixels of 15 twips
    EXPECT_EQ(grid->lv(2)->x(), TwipsToPixelsX(2 * grid->ColumnWidth()));
    EXPECT_EQ(grid->lv(0)->headerItem()->text(0), "Sunday");
    EXPECT_EQ(grid->lv(6)->headerItem()->text(0), "Saturday");
    EXPECT_EQ(grid->lv(3)->topLevelItem(0)->text(0), "Add visit...");
}

TEST_F(GridTest, EnterOpensAndCommitsTheTimePickerAndEscapeCancels) {
    grid->SelectRow(1, 1);
    Key(1, Qt::Key_Return); // the Add Visit row: a new visit
    ASSERT_EQ(grid->Model().RowCount(1), 14);
    EXPECT_EQ(grid->Model().Selected(1), 2);
    grid->SetChanged(false);

    // A label row opens nothing; the start time row opens the picker at 7:00 AM.
    grid->SelectRow(1, 1);
    Key(1, Qt::Key_Return);
    EXPECT_FALSE(grid->Editing());
    grid->SelectRow(1, 2);
    Key(1, Qt::Key_Return);
    ASSERT_TRUE(grid->Editing());
    EXPECT_TRUE(grid->dt()->isVisible());
    EXPECT_EQ(grid->dt()->time(), QTime(7, 0));
    grid->dt()->setTime(QTime(13, 5));
    QTest::keyClick(grid->dt(), Qt::Key_Return);
    EXPECT_FALSE(grid->Editing());
    EXPECT_FALSE(grid->dt()->isVisible());
    EXPECT_EQ(Text(1, 2), "1:05 PM");
    EXPECT_TRUE(grid->HasChanged());
    EXPECT_EQ(grid->Model().UndoCaption(), "Undo Set Start Time");

    // Escape writes nothing and keeps the undo as it was.
    grid->SelectRow(1, 12);
    Key(1, Qt::Key_Space);
    ASSERT_TRUE(grid->dt()->isVisible());
    grid->dt()->setTime(QTime(9, 0));
    QTest::keyClick(grid->dt(), Qt::Key_Escape);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(Text(1, 12), "Set...");
    EXPECT_EQ(grid->Model().Selected(1), 12);
    EXPECT_EQ(grid->Model().UndoCaption(), "Undo Set Start Time");
}

TEST_F(GridTest, TheButtonAsksTheHostAndTheAnswersEndTheEdit) {
    grid->AddAttendant("Pat");
    grid->AddRoutine("Breakfast");
    grid->SelectRow(2, 1);
    Key(2, Qt::Key_Return);
    grid->SetChanged(false);
    QList<std::pair<int, int>> asked;
    QObject::connect(grid.get(), &aoWrkSht::AttendantClick,
                     [&](int16_t& d, int16_t& i) { asked.append({d, i}); });
    QObject::connect(grid.get(), &aoWrkSht::RoutineClick, [&](int16_t& d, int16_t& i) {
        asked.append({-d, -i});
        grid->SetRoutine(d, i, "Lunch"); // a name the chooser lacks
    });

    grid->SelectRow(2, 9);
    Key(2, Qt::Key_Return);
    ASSERT_TRUE(grid->cbo(1)->isVisible());
    ASSERT_TRUE(grid->cmd()->isVisible());
    QTest::mouseClick(grid->cmd(), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], std::make_pair(2, 9));
    EXPECT_FALSE(grid->cbo(1)->isVisible());
    EXPECT_FALSE(grid->cmd()->isVisible());
    EXPECT_FALSE(grid->HasChanged());
    grid->SetAttendant(2, 9, "sam");
    EXPECT_EQ(Text(2, 9), "sam");
    EXPECT_TRUE(grid->HasChanged());
    EXPECT_FALSE(grid->Editing());
    grid->SetAttendant(2, 9, "SAM");
    EXPECT_EQ(grid->cbo(1)->ListCount(), 2); // "Pat" and "sam", added once

    // The routine answer commits into the add-routine row.
    grid->SelectRow(2, 6);
    Key(2, Qt::Key_Return);
    ASSERT_TRUE(grid->cbo(0)->isVisible());
    QTest::mouseClick(grid->cmd(), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], std::make_pair(-2, -6));
    EXPECT_EQ(Text(2, 6), "Lunch");
    EXPECT_EQ(Text(2, 8), "Add new...");
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(grid->cbo(0)->ListCount(), 2);
}

TEST_F(GridTest, ChooserCommitsWithEnterAndAClickElsewhere) {
    grid->AddRoutine("Bath");
    grid->AddRoutine("Breakfast");
    grid->SelectRow(0, 1);
    Key(0, Qt::Key_Return);
    grid->SelectRow(0, 6);
    Key(0, Qt::Key_Return);
    grid->cbo(0)->setListIndex(1);
    QTest::keyClick(grid->cbo(0)->Inner(), Qt::Key_Return);
    EXPECT_EQ(Text(0, 6), "Breakfast");
    EXPECT_EQ(grid->Model().UndoCaption(), "Undo Add New Routine");
    // With the chooser open on the add-routine row, a click further down commits
    // and selects the row just above the clicked row's new place.
    grid->SelectRow(0, 8);
    Key(0, Qt::Key_Return);
    grid->cbo(0)->setListIndex(0);
    QTreeWidget* monday = grid->lv(0);
    const QRect place = monday->visualItemRect(monday->topLevelItem(9));
    QTest::mouseClick(monday->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(Text(0, 7), "Bath");
    EXPECT_EQ(grid->Model().Selected(0), 10);
    EXPECT_FALSE(grid->cbo(0)->isVisible());
}

TEST_F(GridTest, PopupMenuIsMadeUpForTheDayAndRow) {
    grid->SelectRow(1, 1);
    Key(1, Qt::Key_Return);
    grid->SelectRow(1, 9);
    QTest::keyPress(grid->lv(1), Qt::Key_Alt);
    QTest::keyRelease(grid->lv(1), Qt::Key_Alt);
    ASSERT_EQ(popups.calls.size(), 1u);
    const QStringList items = popups.calls[0].items;
    EXPECT_EQ(items.first(), "Undo Add visit");
    EXPECT_TRUE(items.contains("&Copy Monday"));
    EXPECT_TRUE(items.contains("[&Paste Monday]"));
    EXPECT_TRUE(items.contains("Select Assistant..."));
    EXPECT_FALSE(items.contains("Delete Assistant"));
    EXPECT_FALSE(items.contains("&What's This?"));
    EXPECT_EQ(popups.calls[0].pos.x(),
              grid->mapToGlobal(QPoint(TwipsToPixelsX(1 * grid->ColumnWidth() + 0.8 * grid->ColumnWidth()), 0)).x());

    // Copy Monday, then Paste into Tuesday, then Undo.
    popups.choose("Copy Monday");
    QTest::keyClick(grid->lv(1), Qt::Key_Menu);
    grid->SelectRow(2, 1);
    grid->SetChanged(false);
    popups.choose("Paste Tuesday");
    QTest::keyClick(grid->lv(2), Qt::Key_Menu);
    EXPECT_EQ(grid->OutputBarDelimitedString("Tuesday"), grid->OutputBarDelimitedString("Monday"));
    EXPECT_TRUE(grid->HasChanged());
    popups.choose("Undo Paste");
    QTest::keyClick(grid->lv(2), Qt::Key_Menu);
    EXPECT_EQ(grid->Model().RowCount(2), 1);
    EXPECT_EQ(popups.calls.back().items.first(), "Undo Paste");
    QTest::keyClick(grid->lv(2), Qt::Key_Menu);
    EXPECT_EQ(popups.calls.back().items.first(), "[Can't Undo]");

    // Validate Worksheet: Monday's unset start time is named and selected.
    popups.choose("Validate Worksheet");
    QTest::keyClick(grid->lv(2), Qt::Key_Menu);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid start time.\r\n\r\nYou did not select a start time\r\nfor Monday."));
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbCritical);
    EXPECT_EQ(grid->Model().Selected(1), 2);

    // Clear Worksheet asks first; Cancel changes nothing.
    msgBoxes.answer(vb::vbCancel);
    popups.choose("Clear Worksheet");
    QTest::keyClick(grid->lv(2), Qt::Key_Menu);
    EXPECT_EQ(msgBoxes.last().title, "Clear Worksheet");
    EXPECT_EQ(grid->Model().RowCount(1), 14);
    msgBoxes.answer(vb::vbOK);
    popups.choose("Clear Worksheet");
    QTest::keyClick(grid->lv(2), Qt::Key_Menu);
    EXPECT_EQ(grid->Model().RowCount(1), 1);
    EXPECT_FALSE(grid->ValidateWorksheet());
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Invalid worksheet."));
    EXPECT_TRUE(grid->IsWorksheetValid());
}

TEST_F(GridTest, LeftAndRightKeepEachColumnsRow) {
    grid->SelectRow(3, 1);
    Key(3, Qt::Key_Return); // 14 rows on Wednesday
    grid->SetLeftRightNavHistory({1, 1, 1, 20, 1, 1, 1});
    grid->SelectRow(2, 1);
    Key(2, Qt::Key_Right);
    EXPECT_EQ(grid->Model().Selected(3), 14);
    EXPECT_EQ(grid->CurrentDay(), 3);
    grid->SelectRow(0, 1);
    Key(0, Qt::Key_Left);
    EXPECT_EQ(grid->CurrentDay(), 0);
    grid->SelectRow(6, 1);
    Key(6, Qt::Key_Right);
    EXPECT_EQ(grid->CurrentDay(), 6);
    // Delete on a start time row that shows "Set..." changes nothing.
    grid->SelectRow(3, 2);
    Key(3, Qt::Key_Delete);
    EXPECT_EQ(Text(3, 2), "Set...");
}

TEST_F(GridTest, ChooserDropDownWidthAndTooltip) {
    aoWrkShtCbo cbo;
    cbo.show();
    const int before = cbo.Inner()->view()->minimumWidth();
    int dropDowns = 0;
    QObject::connect(&cbo, &QvControl::DropDown, [&] { ++dropDowns; });
    cbo.AdjustDropDownWidth();
    EXPECT_EQ(cbo.Inner()->view()->minimumWidth(), before);
    cbo.AddItem("WWWW");
    cbo.AddItem("iiiii");
    cbo.AddItem("lllll");
    EXPECT_EQ(cbo.List(0), "iiiii"); // sorted in
    cbo.AdjustDropDownWidth();
    const QFontMetrics fm(cbo.Inner()->font());
    const int scroll = cbo.Inner()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cbo.Inner());
    EXPECT_EQ(cbo.Inner()->view()->minimumWidth(), fm.horizontalAdvance("iiiii") + 2 + (scroll ? scroll + 4 : 0));
    cbo.AddItem(QString(400, 'W'));
    cbo.AdjustDropDownWidth();
    EXPECT_EQ(cbo.Inner()->view()->minimumWidth(), 800);
    EXPECT_EQ(cbo.Text(), "");
    cbo.setListIndex(2);
    EXPECT_EQ(cbo.ToolTipText(), cbo.List(2));
    const int height = cbo.height();
    cbo.setFontSize(20);
    EXPECT_GT(cbo.height(), height);
    cbo.setEnabled(false);
    cbo.setForeColor(255);
    EXPECT_EQ(cbo.ForeColor(), 255);
}

using GridHostTest = quorvtest::Fixture;

// A control, the grid and another control made in this order in the host window (so
// that Tab goes from the first to the grid and on to the second), the host shown and
// active: the grid, or none when the host does not become active.
template <class Control> aoWrkSht* PlaceGridBetween(QWidget& host, Control*& before, Control*& after) {
    before = new Control(&host);
    auto* grid = new aoWrkSht(&host);
    after = new Control(&host);
    grid->move(0, 40);
    grid->resize(TwipsToPixelsX(11000), TwipsToPixelsY(4000));
    after->move(0, grid->geometry().bottom() + 10);
    host.resize(900, grid->geometry().bottom() + 60);
    host.show();
    QApplication::setActiveWindow(&host);
    return QTest::qWaitForWindowActive(&host) ? grid : nullptr;
}

TEST_F(GridHostTest, ColumnsComeFirstInTabOrderAndFocusReturnsToTheLastDay) {
    QWidget host;
    auto* before = new QLineEdit(&host);
    auto* grid = new aoWrkSht(&host);
    grid->move(0, 40);
    grid->resize(TwipsToPixelsX(11000), TwipsToPixelsY(4000));
    host.resize(900, 400);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    // Design order first; a column taking the focus moves to the front.
    EXPECT_EQ(modControls::ControlTabIndex(grid->lv(0)), 0);
    EXPECT_EQ(modControls::ControlTabIndex(grid->lv(3)), 3);
    grid->lv(3)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(modControls::ControlTabIndex(grid->lv(3)), 0);
    EXPECT_EQ(modControls::ControlTabIndex(grid->lv(0)), 1);
    EXPECT_EQ(modControls::ControlTabIndex(grid->lv(4)), 4);

    // Leaving the control remembers the current day; coming back (the host's
    // SetFocus) lands on that day's column.
    grid->ItemClick(5, 1);
    grid->lv(5)->setFocus(Qt::MouseFocusReason);
    before->setFocus();
    grid->ItemClick(2, 1); // while the focus is elsewhere: not the day left from
    grid->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), grid->lv(5));

    // A click on another column while outside keeps the clicked column.
    before->setFocus();
    grid->lv(1)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), grid->lv(1));

    // The pop-up menu borrowing the keyboard is not leaving: the focus-return
    // day stays the one of the column that had the focus.
    grid->ItemClick(6, 1);
    grid->lv(6)->setFocus(Qt::MouseFocusReason);
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(grid->lv(6), &popupOut);
    grid->ItemClick(0, 1);
    before->setFocus();
    grid->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), grid->lv(0));
}

TEST_F(GridHostTest, TabAndShiftTabIntoTheGridLandOnTheRememberedDay) {
    QWidget host;
    QLineEdit *before = nullptr, *after = nullptr;
    aoWrkSht* grid = PlaceGridBetween(host, before, after);
    ASSERT_NE(grid, nullptr);
    const auto tabFrom = [](QWidget* from, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        from->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };

    // Never entered: the first day's column.
    EXPECT_EQ(tabFrom(before), grid->lv(0));

    // Left from Thursday's column: Tab from the control before comes back to it.
    grid->ItemClick(4, 1);
    grid->lv(4)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(tabFrom(before), grid->lv(4));
    EXPECT_EQ(grid->CurrentDay(), 4);

    // The remembered day is the current day at leaving, also when another
    // column stands first in the grid's own Tab order.
    grid->lv(5)->setFocus(Qt::MouseFocusReason);
    grid->ItemClick(2, 1);
    EXPECT_EQ(tabFrom(before), grid->lv(2));

    // Shift+Tab from the control after the grid lands there too.
    grid->ItemClick(6, 1);
    grid->lv(6)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(tabFrom(after, Qt::ShiftModifier), grid->lv(6));
}

TEST_F(GridHostTest, ChooserBackgroundFollowsTheContainer) {
    QWidget host;
    QPalette p = host.palette();
    p.setColor(host.backgroundRole(), QColor(200, 10, 10));
    host.setPalette(p);
    aoWrkShtCbo cbo(&host);
    EXPECT_EQ(cbo.BackColor(), modControls::QColorToVbColor(QColor(200, 10, 10)));
    EXPECT_EQ(cbo.ForeColor(), modControls::vbButtonText);
    QStringList changed;
    QObject::connect(&cbo, &QvControl::PropertyChanged, [&](const QString& name) { changed << name; });

    // The container's new background reaches the surface, unmarked.
    p.setColor(host.backgroundRole(), QColor(10, 200, 10));
    host.setPalette(p);
    EXPECT_EQ(cbo.BackColor(), modControls::QColorToVbColor(QColor(10, 200, 10)));
    EXPECT_EQ(cbo.palette().color(QPalette::Window), QColor(10, 200, 10));
    EXPECT_TRUE(changed.isEmpty());
    // A change of the container's font leaves the chooser's font alone.
    const QFont before = cbo.Inner()->font();
    QFont big = host.font();
    big.setPointSize(20);
    host.setFont(big);
    EXPECT_EQ(cbo.Inner()->font(), before);
    // Set by the program, it is marked.
    cbo.setBackColor(0xFF);
    EXPECT_EQ(changed, QStringList{"BackColor"});
    EXPECT_EQ(cbo.palette().color(QPalette::Window), QColor(255, 0, 0));
}

// The grid in a window with a button before and after it, as the main window's
// Schedule button stands beside a manager: the chooser closed by Enter or Esc, the
// time picker closed by Enter, and the chooser's "..." button answered, each leave the
// focus on the day's column, and no control outside the grid takes it meanwhile.
TEST_F(GridHostTest, ClosingAnEditorKeepsTheFocusInTheGrid) {
    QWidget host;
    QPushButton *before = nullptr, *after = nullptr;
    aoWrkSht* grid = PlaceGridBetween(host, before, after);
    ASSERT_NE(grid, nullptr);
    grid->AddRoutine("Bath");
    grid->AddRoutine("Breakfast");
    QObject::connect(grid, &aoWrkSht::RoutineClick, [&](int16_t& d, int16_t& i) { grid->SetRoutine(d, i, "Bath"); });
    QList<QWidget*> outside;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
            if (now && now != grid && !grid->isAncestorOf(now))
                outside << now;
        });
    grid->lv(2)->setFocus(Qt::MouseFocusReason);
    grid->SelectRow(2, 1);
    QTest::keyClick(grid->lv(2), Qt::Key_Return); // a visit
    struct Case {
        const char* what;
        int row;
        std::function<void()> close;
    } cases[] = {
        {"chooser, Enter", 6, [&] { QTest::keyClick(grid->cbo(0)->Inner(), Qt::Key_Return); }},
        {"chooser, Esc", 6, [&] { QTest::keyClick(grid->cbo(0)->Inner(), Qt::Key_Escape); }},
        {"the chooser's button", 6, [&] { QTest::mouseClick(grid->cmd(), Qt::LeftButton); }},
        {"time picker, Enter", 2, [&] { QTest::keyClick(grid->dt(), Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->lv(2)->setFocus(Qt::MouseFocusReason);
        grid->SelectRow(2, c.row);
        QTest::keyClick(grid->lv(2), Qt::Key_Return);
        ASSERT_TRUE(grid->Editing());
        ASSERT_NE(QApplication::focusWidget(), grid->lv(2));
        outside.clear();
        c.close();
        QApplication::processEvents();
        EXPECT_FALSE(grid->Editing());
        EXPECT_EQ(QApplication::focusWidget(), grid->lv(2));
        EXPECT_TRUE(outside.isEmpty()) << (outside.isEmpty() ? "" : outside.first()->objectName().toStdString() + " " +
                                                                     outside.first()->metaObject()->className());
    }
    QObject::disconnect(watch);
}
