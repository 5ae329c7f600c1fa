#include "controls/qvlist3.h"
#include "controls_test_util.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
    }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
    static QStringList Items(const QvListBase& l) {
        QStringList r;
        for (int i = 0; i < l.ListCount(); ++i)
            r << l.List(i);
        return r;
    }
    static QRect Row(QvListBase& l, int i) { return l.InnerList()->visualItemRect(l.InnerList()->item(i)); }
    // The check box of a row lies at its left edge.
    static QPoint CheckPoint(QvListBase& l, int i) {
        const QRect r = Row(l, i);
        return QPoint(r.left() + 8, r.center().y());
    }
    // A check list or a list box on the host, holding `count` rows "<prefix> <n>".
    std::unique_ptr<QvListBase> MakeList(bool check, const QString& prefix = QString(), int count = 0) {
        std::unique_ptr<QvListBase> l;
        if (check)
            l = std::make_unique<QvListCheck3>(host.get());
        else
            l = std::make_unique<QvList3>(host.get());
        for (int i = 0; i < count; ++i)
            l->AddItem(QString("%1 %2").arg(prefix).arg(i));
        return l;
    }
    std::unique_ptr<QWidget> host;
};

} // namespace

TEST_F(ListTest, AddItemPositions) {
    struct Case {
        std::optional<int> index;
        QStringList expect;
    };
    for (const Case& c : QList<Case>{{0, {"X", "A", "B"}},
                                     {2, {"A", "B", "X"}},
                                     {5, {"A", "B", "X"}},
                                     {std::nullopt, {"A", "B", "X"}},
                                     {-1, {"A", "B"}}}) {
        QvList3 l(host.get());
        l.AddItem("A");
        l.AddItem("B");
        l.AddItem("X", c.index);
        EXPECT_EQ(Items(l), c.expect);
    }
}

TEST_F(ListTest, ExtentFollowsTheItemWithMostCharacters) {
    QvList3 l(host.get());
    const QFontMetrics fm(l.InnerList()->font());
    l.AddItem("WWW");
    l.AddItem("iiii");
    EXPECT_EQ(l.HorizontalExtent(), fm.horizontalAdvance("iiii") + 4);
    l.AddItem("abcde");
    l.AddItem("WWWWW");
    EXPECT_EQ(l.HorizontalExtent(), fm.horizontalAdvance("abcde") + 4);
    const int before = l.HorizontalExtent();
    l.Clear();
    EXPECT_EQ(l.HorizontalExtent(), before); // an empty list keeps the extent
    l.AddItem("ab");
    EXPECT_EQ(l.HorizontalExtent(), fm.horizontalAdvance("ab") + 4);

    // The extent is the list's real scroll range: a long item scrolls into view.
    l.resize(120, 100);
    l.AddItem(QString("x").repeated(80));
    const int extent = fm.horizontalAdvance(QString("x").repeated(80)) + 4;
    EXPECT_EQ(l.HorizontalExtent(), extent);
    const QScrollBar* bar = l.InnerList()->horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), extent - l.InnerList()->viewport()->width());
    l.Clear(); // the range stays with the extent
    EXPECT_EQ(bar->maximum(), extent - l.InnerList()->viewport()->width());
}

// An item wider than the extent (fewer but wider characters) once made the view
// show the bar, the extent hide it, and each change of height ask again, until
// the stack ran out. On a shown window, whatever the width: no end-less loop,
// and the bar shows exactly when the extent is wider than the view.
TEST_F(ListTest, ItemWiderThanTheExtentSettlesTheBar) {
    ShowActive(host.get());
    for (const int width : {60, 120, 180, 240, 300}) {
        for (const int rows : {1, 6, 14}) {
            QvList3 l(host.get());
            l.resize(width, 110);
            l.show();
            QApplication::processEvents();
            for (int i = 0; i < rows; ++i)
                l.AddItem(QString("i").repeated(30));
            l.AddItem(QString("W").repeated(24));
            QApplication::processEvents();
            l.resize(width + 1, 111);
            QApplication::processEvents();
            const QListWidget* inner = l.InnerList();
            const QScrollBar* bar = inner->horizontalScrollBar();
            EXPECT_EQ(bar->isVisible(), l.HorizontalExtent() > inner->viewport()->width())
                << "width " << width << ", rows " << rows;
            EXPECT_EQ(bar->maximum(), qMax(0, l.HorizontalExtent() - inner->viewport()->width()));
        }
    }
}

// A locked check list does what the window's KeyDown and KeyPress say: a key
// swallowed reaches nothing, a key replaced acts as the replacement.
TEST_F(ListTest, LockedCheckListObeysTheWindowsKeyChanges) {
    QvListCheck3 l(host.get());
    for (const char* item : {"Apple", "Banana", "Cherry"})
        l.AddItem(item);
    l.setLocked(true);
    ShowActive(host.get());
    l.setListIndex(0);
    l.InnerList()->setFocus();
    int16_t swallowCode = 0;
    QObject::connect(&l, &QvControl::KeyDown, &l, [&](int16_t& code, int16_t&) {
        if (code == swallowCode)
            code = 0;
    });
    int16_t replaceAscii = 0, by = 0;
    QObject::connect(&l, &QvControl::KeyPress, &l, [&](int16_t& ascii) {
        if (ascii == replaceAscii)
            ascii = by;
    });
    swallowCode = vbKeyDown;
    KeyDown(l.InnerList(), Qt::Key_Down);
    EXPECT_EQ(l.ListIndex(), 0); // swallowed: the current item stays
    swallowCode = 0;
    KeyDown(l.InnerList(), Qt::Key_Down);
    EXPECT_EQ(l.ListIndex(), 1);
    // "x" replaced by "c": the list moves to the item starting with C.
    replaceAscii = 'x';
    by = 'c';
    KeyDown(l.InnerList(), Qt::Key_X, "x");
    EXPECT_EQ(l.ListIndex(), 2);
    // "a" swallowed: the list stays on Cherry.
    replaceAscii = 'a';
    by = 0;
    KeyDown(l.InnerList(), Qt::Key_A, "a");
    EXPECT_EQ(l.ListIndex(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(l.Selected(i));
}

TEST_F(ListTest, RemoveItemReselectsWithOneClick) {
    struct Case {
        QStringList items;
        QStringList data;
        int remove;
        QStringList left;
        QStringList dataLeft;
        int index;
        int clicks;
    };
    const QList<Case> cases{
        {{"A", "B", "C"}, {"a", "b", "c"}, 1, {"A", "C"}, {"a", "c"}, 1, 1},
        {{"A", "B", "C"}, {"a", "b", "c"}, 2, {"A", "B"}, {"a", "b"}, 1, 1},
        {{"A"}, {"a"}, 0, {}, {}, -1, 0},
        {{"A", "B", "C"}, {"a"}, 2, {"A", "B"}, {"a"}, 1, 1},
    };
    for (const Case& c : cases) {
        for (bool check : {false, true}) {
            std::unique_ptr<QvListBase> l = MakeList(check);
            for (const QString& s : c.items)
                l->AddItem(s);
            for (const QString& s : c.data)
                l->AddStrItemData(s);
            EventLog log(l.get());
            l->RemoveItem(c.remove);
            EXPECT_EQ(Items(*l), c.left);
            QStringList data;
            for (int i = 0; i < l->StrItemDataCount(); ++i)
                data << l->GetStrItemData(i);
            EXPECT_EQ(data, c.dataLeft);
            EXPECT_EQ(l->ListIndex(), c.index);
            EXPECT_EQ(log.count("Click"), c.clicks) << c.items.join(",").toStdString() << " " << c.remove;
        }
    }
}

TEST_F(ListTest, StringItemDataAndListIndex) {
    QvList3 l(host.get());
    l.AddItem("A");
    l.AddItem("B");
    l.AddItem("C");
    l.AddStrItemData("a");
    l.AddStrItemData("b");
    l.AddStrItemData("x", 5);
    EXPECT_EQ(l.StrItemDataCount(), 2);
    l.AddStrItemData("z", 0);
    EXPECT_EQ(l.GetStrItemData(0), "z");
    l.Clear();
    EXPECT_EQ(l.GetStrItemData(0), "z"); // Clear leaves the data
    l.ClearStrItemData();
    EXPECT_EQ(l.GetStrItemData(0), "");
    l.AddItem("A");
    l.AddItem("B");
    l.AddItem("C");
    EventLog log(&l);
    l.setListIndex(7);
    EXPECT_EQ(l.ListIndex(), -1);
    l.setListIndex(1);
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_EQ(l.Text(), "B");
    EXPECT_EQ(log.count("Click"), 1);
    l.setListIndex(-1);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.Text(), "");
    l.setItemData(2, 42);
    EXPECT_EQ(l.ItemData(2), 42);
    EXPECT_EQ(l.List(9), "");
}

TEST_F(ListTest, UnlockedCheckListReportsChecks) {
    QvListCheck3 l(host.get());
    l.AddItem("A");
    l.AddItem("B");
    QList<int> checks;
    QObject::connect(&l, &QvListCheck3::ItemCheck, &l, [&](int16_t& i) { checks << i; });
    l.setSelected(1, true);
    EXPECT_EQ(checks, QList<int>{1});
    EXPECT_TRUE(l.Selected(1));
    EXPECT_EQ(l.SelCount(), 1);
    ShowActive(host.get());
    ClickAt(l.InnerList()->viewport(), CheckPoint(l, 0));
    EXPECT_TRUE(l.Selected(0));
    EXPECT_EQ(checks, (QList<int>{1, 0}));
}

TEST_F(ListTest, LockedCheckListUndoesTheUser) {
    QvListCheck3 l(host.get());
    l.AddItem("A");
    l.AddItem("B");
    l.AddItem("C");
    l.setLocked(true);
    ShowActive(host.get());
    int checks = 0, locked = 0;
    QObject::connect(&l, &QvListCheck3::ItemCheck, &l, [&](int16_t&) { ++checks; });
    QObject::connect(&l, &QvListCheck3::LockedClick, &l, [&] { ++locked; });
    EventLog log(&l);
    // Code sets a check mark: it stays, and nothing is raised.
    l.setSelected(2, true);
    EXPECT_TRUE(l.Selected(2));
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(log.count("Click"), 0);
    // The user ticks with the mouse: undone; the release raises LockedClick.
    ClickAt(l.InnerList()->viewport(), CheckPoint(l, 0));
    EXPECT_FALSE(l.Selected(0));
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(l.ListIndex(), 0);
    // The space bar on the ticked current item leaves it ticked; KeyUp is not raised.
    l.setListIndex(2);
    log.clear();
    l.InnerList()->setFocus();
    Key(l.InnerList(), Qt::Key_Space, " ");
    EXPECT_TRUE(l.Selected(2));
    EXPECT_TRUE(log.events.contains("KeyDown 32"));
    EXPECT_TRUE(log.events.contains("KeyPress 32"));
    EXPECT_FALSE(log.events.contains("KeyUp 32"));
    // Releasing Down with a current item raises LockedClick and no KeyUp.
    locked = 0;
    KeyUp(l.InnerList(), Qt::Key_Down);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(log.events.filter("KeyUp").size(), 0);
    l.setListIndex(-1);
    KeyUp(l.InnerList(), Qt::Key_Down);
    EXPECT_EQ(locked, 1);
    // Enter raises KeyPress 13 and the list receives nothing.
    KeyDown(l.InnerList(), Qt::Key_Return, "\r");
    EXPECT_TRUE(log.events.contains("KeyPress 13"));
    EXPECT_EQ(checks, 0);
}

// A click anywhere on an item, its check box included, makes the item current
// first with one Click; then its mark changes (ItemCheck), or a locked list keeps
// the mark of that item and raises LockedClick. The current item's own box raises no Click.
TEST_F(ListTest, AClickOnAnItemsBoxMakesItCurrentFirst) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        QvListCheck3 l(host.get());
        for (const char* item : {"FIT", "Soc. Sec.", "Medicare"})
            l.AddItem(item);
        l.setLocked(locked);
        ShowActive(host.get());
        QStringList seen;  // each event with the current item as the window sees it
        QObject::connect(&l, &QvControl::Click, &l, [&] { seen << QString("Click %1").arg(l.ListIndex()); });
        QObject::connect(&l, &QvListCheck3::ItemCheck, &l,
                         [&](int16_t& i) { seen << QString("ItemCheck %1 at %2").arg(i).arg(l.ListIndex()); });
        QObject::connect(&l, &QvListCheck3::LockedClick, &l,
                         [&] { seen << QString("LockedClick %1").arg(l.ListIndex()); });
        l.setListIndex(0);
        seen.clear();
        QWidget* rows = l.InnerList()->viewport();

        QTest::mouseClick(rows, Qt::LeftButton, {}, CheckPoint(l, 1));
        EXPECT_EQ(seen, locked ? QStringList({"Click 1", "LockedClick 1"}) : QStringList({"Click 1", "ItemCheck 1 at 1"}));
        EXPECT_EQ(l.Selected(1), !locked);
        EXPECT_FALSE(l.Selected(0));

        seen.clear();
        QTest::mouseClick(rows, Qt::LeftButton, {}, Row(l, 2).center());
        EXPECT_EQ(seen, locked ? QStringList({"Click 2", "LockedClick 2"}) : QStringList({"Click 2"}));
        EXPECT_FALSE(l.Selected(2));

        seen.clear();
        QTest::mouseClick(rows, Qt::LeftButton, {}, CheckPoint(l, 2));
        EXPECT_EQ(seen, locked ? QStringList({"LockedClick 2"}) : QStringList({"ItemCheck 2 at 2"}));
        EXPECT_EQ(l.Selected(2), !locked);
        EXPECT_EQ(l.SelCount(), locked ? 0 : 2);
        host->hide();
    }
}

TEST_F(ListTest, ItemTipShowsTheItemUnderThePointer) {
    QvList3 l(host.get());
    l.AddItem("first");
    l.AddItem("second");
    l.AddItem("a third item");
    l.setToolTipText("Pick one");
    ShowActive(host.get());
    EventLog log(&l);
    Move(l.InnerList()->viewport(), Row(l, 2).center());
    EXPECT_EQ(l.ToolTipText(), "a third item");
    EXPECT_EQ(log.events.filter("MouseMove").size(), 1);
    Move(l.InnerList()->viewport(), QPoint(5, Row(l, 2).bottom() + 40));
    EXPECT_EQ(l.ToolTipText(), "");
}

TEST_F(ListTest, ColoursAndWhatsThis) {
    QvList3 l(host.get());
    QvListCheck3 c(host.get());
    auto base = [](QvListBase& x) { return QColorToVbColor(x.InnerList()->palette().color(QPalette::Base)); };
    l.setEnabledState(false);
    EXPECT_EQ(base(l), QColorToVbColor(VbColorToQColor(vbButtonFace)));
    l.setForeColor(0x0000FF); // ignored while disabled
    l.setEnabledState(true);
    EXPECT_EQ(base(l), QColorToVbColor(VbColorToQColor(vbWindowBackground)));
    EXPECT_NE(l.ForeColor(), 0x0000FF);
    // A check list whose colour was never set turns black at the first focus change.
    ShowActive(host.get());
    c.InnerList()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(c.ForeColor(), 0);
    EventLog log(&l);
    l.FireWhatsThis();
    EXPECT_EQ(log.count("WhatsThis"), 0); // help id 0
    l.setWhatsThisHelpId(5);
    l.setShowWhatsThisMenu(false);
    ClickAt(l.InnerList()->viewport(), QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(l.WhatsThisMenu()->isVisible());
    l.FireWhatsThis();
    EXPECT_EQ(log.count("WhatsThis"), 1);
}

TEST_F(ListTest, StoredDesign) {
    QvListCheck3 c(host.get());
    c.setLocked(true);
    PropertyBag bag;
    c.WriteProperties(bag);
    EXPECT_TRUE(bag.Contains("Locked"));
    EXPECT_FALSE(bag.Contains("ObjectID"));
    QvListCheck3 d(host.get());
    d.ReadProperties(bag);
    EXPECT_TRUE(d.Locked());
    EXPECT_EQ(d.ObjectID(), 8);
    QvList3 l(host.get());
    PropertyBag lb;
    lb.SetValue("ObjectID", 3);
    l.ReadProperties(lb);
    EXPECT_EQ(l.ObjectID(), 3);
}

// A press of any button below the last row, single or double, with Ctrl held
// or not, leaves the row selected and raises no Click.
TEST_F(ListTest, ClicksBelowTheRowsKeepTheSelection) {
    QvList3 l(host.get());
    l.resize(200, 200);
    for (const char* item : {"Inbox", "Letters", "Private"})
        l.AddItem(item);
    ShowActive(host.get());
    l.show();
    QListWidget* view = l.InnerList();
    int clicks = 0;
    QObject::connect(&l, &QvControl::Click, &l, [&] { ++clicks; });
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Row(l, 1).center());
    ASSERT_EQ(l.ListIndex(), 1);
    ASSERT_EQ(clicks, 1);
    const QPoint below(Row(l, 2).left() + 4, Row(l, 2).bottom() + 10);
    ASSERT_LT(below.y(), view->viewport()->height());
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        QTest::mouseClick(view->viewport(), button, {}, below);
        EXPECT_EQ(l.ListIndex(), 1);
        QTest::mouseDClick(view->viewport(), button, {}, below);
        EXPECT_EQ(l.ListIndex(), 1);
        QTest::mouseClick(view->viewport(), button, Qt::ControlModifier, below);
        EXPECT_EQ(l.ListIndex(), 1);
        EXPECT_EQ(clicks, 1);
    }
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(l.ListIndex(), 2);
}

namespace {

// A row of a list shown in part: where it is cut, and a point of its visible part.
struct CutRow {
    int row = -1;
    QPoint text; // on its words
    QPoint box;  // on its check box
};

// The list scrolled so that a row is cut at its bottom edge (top: at its top
// edge, which a list scrolling by pixels shows), the row and points on it.
CutRow ScrolledToACutRow(QvListBase& l, bool atTop) {
    QListWidget* view = l.InnerList();
    const int rowHeight = view->visualItemRect(view->item(0)).height();
    if (atTop)
        view->verticalScrollBar()->setValue(5 * rowHeight + rowHeight / 2);
    else
        view->scrollToTop();
    for (int i = 0; i < view->count(); ++i) {
        const QRect r = view->visualItemRect(view->item(i));
        const QRect shown = r.intersected(view->viewport()->rect());
        if (shown.isEmpty() || shown.height() == r.height() || (r.top() < 0) != atTop)
            continue;
        const int y = shown.center().y();
        const int box = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return {i, QPoint(r.left() + 2 * margin + box + 12, y), QPoint(r.left() + margin + box / 2, y)};
    }
    return {};
}

// A double click as the display gives it: press, release, a second press
// reported as the double click, release.
void DoubleClick(QWidget* viewport, QPoint at) {
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

bool WholeInView(QvListBase& l, int row) {
    const QListWidget* view = l.InnerList();
    return view->viewport()->rect().contains(view->visualItemRect(view->item(row)));
}

} // namespace

// A press on a row shown in part, cut at the list's bottom or (in a list that
// scrolls by pixels) at its top, on its words or its check box, with Ctrl or
// Shift held or not, single or double: that row is chosen, and ticked or opened,
// with the events naming it, and no other row's mark changes; then the row
// stands whole in view. A Ctrl+click on the row chosen keeps it chosen.
TEST_F(ListTest, APressOnARowShownInPartActsOnThatRow) {
    enum How { Text, Box, Double, CtrlOther, CtrlChosen, ShiftOther };
    const struct {
        const char* name;
        How how;
    } presses[] = {{"a click on its words", Text},
                   {"a click on its box", Box},
                   {"a double click", Double},
                   {"a Ctrl+click while another row is chosen", CtrlOther},
                   {"a Ctrl+click on the row chosen", CtrlChosen},
                   {"a Shift+click", ShiftOther}};
    ShowActive(host.get());
    for (const bool check : {false, true})
        for (const bool atTop : {false, true})
            for (const auto& press : presses) {
                if (press.how == Box && !check)
                    continue;
                SCOPED_TRACE(std::string(check ? "check list, " : "list box, ") +
                             (atTop ? "row cut at the top, " : "row cut at the bottom, ") + press.name);
                const std::unique_ptr<QvListBase> owned = MakeList(check, "Row", 14);
                QvListBase& l = *owned;
                if (check)
                    l.setSelected(1, true);
                if (atTop)
                    l.InnerList()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
                l.resize(200, l.HeightForRows(4) + Row(l, 0).height() / 2);
                l.show();
                QApplication::processEvents();
                QWidget* rows = l.InnerList()->viewport();
                CutRow cut = ScrolledToACutRow(l, atTop);
                ASSERT_GE(cut.row, 0);
                const int chosen = press.how == CtrlChosen ? cut.row : 0;
                {
                    const QSignalBlocker quiet(&l);
                    l.setListIndex(chosen);
                }
                cut = ScrolledToACutRow(l, atTop);
                ASSERT_GE(cut.row, 0);
                QStringList seen;
                QObject::connect(&l, &QvControl::Click, &l, [&] { seen << QString("Click %1").arg(l.ListIndex()); });
                QObject::connect(&l, &QvControl::DblClick, &l,
                                 [&] { seen << QString("DblClick %1").arg(l.ListIndex()); });
                if (auto* c = qobject_cast<QvListCheck3*>(&l))
                    QObject::connect(c, &QvListCheck3::ItemCheck, &l, [&](int16_t& i) {
                        seen << QString("ItemCheck %1 at %2").arg(i).arg(l.ListIndex());
                    });

                switch (press.how) {
                case Text:
                    QTest::mouseClick(rows, Qt::LeftButton, {}, cut.text);
                    break;
                case Box:
                    QTest::mouseClick(rows, Qt::LeftButton, {}, cut.box);
                    break;
                case Double:
                    DoubleClick(rows, cut.text);
                    break;
                case CtrlOther:
                case CtrlChosen:
                    QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, cut.text);
                    break;
                case ShiftOther:
                    QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, cut.text);
                    break;
                }
                const QString r = QString::number(cut.row);
                QStringList expected;
                if (press.how != CtrlChosen)
                    expected << "Click " + r;
                if (press.how == Box)
                    expected << "ItemCheck " + r + " at " + r;
                if (press.how == Double)
                    expected << "DblClick " + r;
                EXPECT_EQ(seen.join(", ").toStdString(), expected.join(", ").toStdString());
                EXPECT_EQ(l.ListIndex(), cut.row);
                QList<int> marked;
                for (int i = 0; i < l.ListCount(); ++i)
                    if (l.Selected(i))
                        marked << i;
                const QList<int> expectedMarks = !check             ? QList<int>{cut.row}
                                                 : press.how == Box ? QList<int>{1, cut.row}
                                                                    : QList<int>{1};
                EXPECT_EQ(marked, expectedMarks);
                EXPECT_TRUE(QTest::qWaitFor([&] { return WholeInView(l, cut.row); })) << "the row is still cut";
                EXPECT_EQ(l.ListIndex(), cut.row);
            }
}

// The pointer trembling on a row cut at the bottom while the button is down
// (within the view's margin for scrolling on a drag) leaves the row where it
// is: the release ticks that row's box.
TEST_F(ListTest, APointerTremblingOnAPressedRowShownInPartLeavesItInPlace) {
    ShowActive(host.get());
    QvListCheck3 l(host.get());
    for (int i = 0; i < 14; ++i)
        l.AddItem(QString("Row %1").arg(i));
    l.resize(200, l.HeightForRows(4) + Row(l, 0).height() / 2);
    l.show();
    QApplication::processEvents();
    const CutRow cut = ScrolledToACutRow(l, false);
    ASSERT_GE(cut.row, 0);
    QWidget* rows = l.InnerList()->viewport();
    const QScrollBar* bar = l.InnerList()->verticalScrollBar();
    const int top = bar->value();
    QTest::mousePress(rows, Qt::LeftButton, {}, cut.box);
    QTest::mouseMove(rows, cut.box + QPoint(1, 0));
    QTest::mouseMove(rows, cut.box + QPoint(1, 1));
    EXPECT_FALSE(QTest::qWaitFor([&] { return bar->value() != top; }, 300)) << "the list scrolled under the pointer";
    QTest::mouseRelease(rows, Qt::LeftButton, {}, cut.box + QPoint(1, 1));
    QList<int> ticked;
    for (int i = 0; i < l.ListCount(); ++i)
        if (l.Selected(i))
            ticked << i;
    EXPECT_EQ(ticked, QList<int>{cut.row});
    EXPECT_EQ(l.ListIndex(), cut.row);
    EXPECT_TRUE(QTest::qWaitFor([&] { return WholeInView(l, cut.row); })) << "the row is still cut";
}

// A press on a row's last pixel row dragged onto the next row: as the platform's
// list box, the row under the pointer is chosen as it moves, and the row under
// the release is the one chosen, current and acted on. Dragged back and released
// on the row pressed, that row is chosen again: shown selected, current, named
// by the last Click; Down goes on to the row after it. No box changes.
TEST_F(ListTest, APressDraggedOntoTheNextRowChoosesTheRowUnderTheRelease) {
    ShowActive(host.get());
    for (const bool check : {false, true})
        for (const bool back : {true, false}) {
            SCOPED_TRACE(std::string(check ? "check list, " : "list box, ") +
                         (back ? "dragged back onto the row pressed" : "released on the next row"));
            const std::unique_ptr<QvListBase> owned = MakeList(check, "Topic", 6);
            QvListBase& l = *owned;
            l.resize(200, l.HeightForRows(8));
            l.show();
            {
                const QSignalBlocker quiet(&l);
                l.setListIndex(0);
            }
            QListWidget* view = l.InnerList();
            QWidget* rows = view->viewport();
            view->setFocus();
            QApplication::processEvents();
            const int pressed = 2;
            const QPoint at(Row(l, pressed).left() + 40, Row(l, pressed).bottom());
            const QPoint below = at + QPoint(0, 3);
            ASSERT_EQ(view->row(view->itemAt(below)), pressed + 1);
            QStringList clicks;
            QObject::connect(&l, &QvControl::Click, &l, [&] { clicks << QString("Click %1").arg(l.ListIndex()); });

            QTest::mousePress(rows, Qt::LeftButton, {}, at);
            QTest::mouseMove(rows, below);
            EXPECT_EQ(l.ListIndex(), pressed + 1) << "the row under the pointer is not chosen as it moves";
            if (back)
                QTest::mouseMove(rows, at);
            QTest::mouseRelease(rows, Qt::LeftButton, {}, back ? at : below);

            const int chosen = back ? pressed : pressed + 1;
            const auto marks = [&] {
                QList<int> marked;
                for (int i = 0; i < l.ListCount(); ++i)
                    if (l.Selected(i))
                        marked << i;
                return marked;
            };
            EXPECT_EQ(l.ListIndex(), chosen);
            EXPECT_EQ(view->currentRow(), chosen);
            EXPECT_EQ(l.Text(), QString("Topic %1").arg(chosen));
            EXPECT_EQ(marks(), check ? QList<int>{} : QList<int>{chosen});
            EXPECT_EQ(clicks.value(clicks.size() - 1), QString("Click %1").arg(chosen))
                << clicks.join(", ").toStdString();
            QTest::keyClick(view, Qt::Key_Down);
            EXPECT_EQ(l.ListIndex(), chosen + 1);
            EXPECT_EQ(marks(), check ? QList<int>{} : QList<int>{chosen + 1});
        }
}
