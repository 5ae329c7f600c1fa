#include "controls/aoschedule.h"
#include "controls/qvtext3.h"

#include "controls_test_util.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "testsupport.h"

#include <QTableWidget>
#include <QTest>

using namespace ctltest;

namespace {
QString LongDate(int y, int m, int d) {
    return vb::Format(vb::Variant(vb::DateSerial(y, m, d)), "Long Date");
}

class ScheduleControlTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        host = std::make_unique<QWidget>();
        grid = new aoSchedule(host.get());
        grid->setGeometry(0, 0, 700, 2000);
        host->resize(700, 2000);
        host->show();
        grid->InitMonth("12/1/2026");
        grid->AddToSchedule("12/15/26", "Ann", "8:00 AM", "9:00 AM", "");
        QApplication::processEvents();
    }
    // The centre of a cell in the list's viewport.
    QPoint At(int row, int column) const {
        QTableWidget* lv = grid->List();
        return QPoint(lv->columnViewportPosition(column) + lv->columnWidth(column) / 2,
                      lv->rowViewportPosition(row) + lv->rowHeight(row) / 2);
    }
    std::unique_ptr<QWidget> host;
    aoSchedule* grid = nullptr;
};
} // namespace

TEST_F(ScheduleControlTest, HoverNamesTheDayOrTheEntry) {
    const int r = grid->Grid().NumberRowOfDay(15); // Tuesday, column 2
    struct Case {
        QPoint at;
        QString text;
    } cases[] = {
        {At(r, 2), LongDate(2026, 12, 15)},      // the day number
        {At(r + 2, 2), "Ann"},                   // a visit line
        {At(r + 5, 2), LongDate(2026, 12, 15)},  // a blank cell of the day
        {At(0, 0), "Monthly Schedule"},           // before the 1st
        {At(grid->Grid().RowCount() - 1, 5), "Monthly Schedule"}, // past the month's end
        {QPoint(5, grid->List()->viewport()->height() - 2), "Monthly Schedule"}, // below the last row
    };
    for (const Case& c : cases) {
        Move(grid->List()->viewport(), c.at);
        EXPECT_EQ(grid->List()->toolTip(), c.text) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(ScheduleControlTest, AHeldRunOfVisitsShowsWhenItEnds) {
    QTableWidget* lv = grid->List();
    const int before = lv->rowCount();
    const auto shows = [&](const QString& text) { return !lv->findItems(text, Qt::MatchExactly).isEmpty(); };
    grid->BeginUpdate();
    grid->AddToSchedule("12/15/26", "Bob", "10:00 AM", "11:00 AM", "Walk");
    grid->AddToSchedule("12/16/26", "Cy", "1:00 PM", "", "");
    EXPECT_EQ(lv->rowCount(), before);
    EXPECT_FALSE(shows("Bob"));
    grid->EndUpdate();
    EXPECT_EQ(lv->rowCount(), grid->Grid().RowCount());
    EXPECT_GT(lv->rowCount(), before);
    EXPECT_TRUE(shows("Bob"));
    EXPECT_TRUE(shows("Walk"));
    EXPECT_TRUE(shows("Cy"));
    // Unheld, a visit shows at once.
    grid->AddToSchedule("12/17/26", "Dee", "", "", "");
    EXPECT_TRUE(shows("Dee"));
}

TEST_F(ScheduleControlTest, DoubleClickRaisesDateClickOnlyForADayOfTheMonth) {
    QList<QDate> dates;
    int dbl = 0;
    QObject::connect(grid, &aoSchedule::DateClick, [&](const QDate& d) { dates << d; });
    QObject::connect(grid, &QvControl::DblClick, [&] { ++dbl; });
    QWidget* vp = grid->List()->viewport();
    const int r = grid->Grid().NumberRowOfDay(15);
    for (QPoint p : {At(r + 3, 2), At(1, 0)}) {
        ClickAt(vp, p);
        SendMouse(vp, QEvent::MouseButtonDblClick, Qt::LeftButton, p);
    }
    EXPECT_EQ(dates, QList<QDate>({QDate(2026, 12, 15)}));
    EXPECT_EQ(dbl, 2);
    // The right button forgets the day; MouseUp is raised either way.
    int ups = 0;
    QObject::connect(grid, &QvControl::MouseUp, [&](int16_t&, int16_t&, float&, float&) { ++ups; });
    ClickAt(vp, At(r, 2));
    EXPECT_EQ(grid->PointedDate(), QDate(2026, 12, 15));
    ClickAt(vp, At(r, 2), Qt::RightButton);
    EXPECT_FALSE(grid->PointedDate().isValid());
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(popups.calls.empty()); // no What's This menu unless switched on
}

TEST_F(ScheduleControlTest, KeysScrollAndPropertiesKeepTheirDefaults) {
    grid->setGeometry(0, 0, 700, 200);
    QApplication::processEvents();
    QTableWidget* lv = grid->List();
    int downs = 0;
    QObject::connect(grid, &QvControl::KeyDown, [&](int16_t&, int16_t&) { ++downs; });
    KeyDown(lv, Qt::Key_End);
    EXPECT_GT(grid->FirstVisibleRow(), 0);
    KeyDown(lv, Qt::Key_Home);
    EXPECT_EQ(grid->FirstVisibleRow(), 0);
    KeyDown(lv, Qt::Key_Left);
    EXPECT_EQ(grid->FirstVisibleRow(), 0);
    EXPECT_EQ(downs, 3);

    PropertyBag bag;
    grid->WriteProperties(bag);
    EXPECT_FALSE(bag.Contains("ObjectID"));
    EXPECT_EQ(grid->ObjectID(), 13);
    EXPECT_FALSE(grid->ShowWhatsThisMenu());
    // ForeColor set while disabled is kept but not shown until set again.
    grid->setEnabledState(false);
    grid->setForeColor(255);
    EXPECT_EQ(grid->ForeColor(), 255);
    EXPECT_NE(modControls::QColorToVbColor(lv->palette().color(QPalette::Text)), 255);
    // The HTML comes from the grid.
    EXPECT_EQ(grid->OutputHTMLTableRows(), grid->Grid().OutputHTMLTableRows());
}

// The Down arrow held to its limit shows the last row of the month, whole, at
// every height of the grid.
TEST_F(ScheduleControlTest, DownArrowAtItsLimitShowsTheLastRow) {
    QTableWidget* lv = grid->List();
    for (const int height : {120, 160, 200, 260, 330}) {
        SCOPED_TRACE(height);
        grid->setGeometry(0, 0, 700, height);
        QApplication::processEvents();
        KeyDown(lv, Qt::Key_Home);
        for (int i = 0; i < 3 * lv->rowCount(); ++i)
            KeyDown(lv, Qt::Key_Down);
        QApplication::processEvents();
        const int last = lv->rowCount() - 1;
        const int top = lv->rowViewportPosition(last);
        EXPECT_GE(top, 0);
        EXPECT_LE(top + lv->rowHeight(last), lv->viewport()->height());
    }
}

// A click into the grid that gives it the focus points at the day under the
// pointer: the closing row it then selects does not scroll the grid away.
// Tab and Shift+Tab leave the grid for the controls beside it.
TEST_F(ScheduleControlTest, TheClickThatFocusesPointsAtItsDayAndTabLeaves) {
    auto* before = new QvText3(host.get());
    auto* after = new QvText3(host.get());
    before->setGeometry(0, 210, 100, 24);
    after->setGeometry(120, 210, 100, 24);
    before->show();
    after->show();
    modControls::SetControlTabIndex(before, 0);
    modControls::SetControlTabIndex(grid, 1);
    modControls::SetControlTabIndex(after, 2);
    grid->setGeometry(0, 0, 700, 200);
    ShowActive(host.get());
    QList<QDate> dates;
    QObject::connect(grid, &aoSchedule::DateClick, [&](const QDate& d) { dates << d; });
    QTableWidget* lv = grid->List();
    const int r = grid->Grid().NumberRowOfDay(3); // Thursday Dec 3, near the top
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        dates.clear();
        lv->scrollToTop();
        before->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(lv->hasFocus());
        const QPoint at = At(r + 1, 4);
        ASSERT_TRUE(lv->viewport()->rect().contains(at));
        // As the platform gives a double click: press, release, the second press as a double click, release.
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(lv->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(lv->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        EXPECT_TRUE(lv->hasFocus());
        EXPECT_EQ(dates, QList<QDate>({QDate(2026, 12, 3)}));
        EXPECT_EQ(grid->PointedDate(), QDate(2026, 12, 3));
    }
    QTest::keyClick(lv, Qt::Key_Tab);
    EXPECT_TRUE(after->isAncestorOf(QApplication::focusWidget()));
    lv->setFocus();
    QTest::keyClick(lv, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(before->isAncestorOf(QApplication::focusWidget()));
}
