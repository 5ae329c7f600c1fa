/*
 * Checks the drop-down list and the editable combo box: adding and removing items, selection,
 * locking, drop-down width, keys, stored properties and how long lines are shown. Both kinds share
 * a base class, so Fill and the AddItems comparison work on either. Changes made by code go
 * through the control, while user actions are imitated on its inner box, and an EventLog or a
 * connected lambda counts the resulting events. Logs are attached after the setup steps wherever
 * those would raise a Click of their own. Tests that need focus or a popup show the host first.
 */
#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls_test_util.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
    }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
    // Clears first, so the box holds exactly the given items at indexes 0 to n - 1 whatever it
    // held before.
    static void Fill(QvComboBase& c, QStringList items) {
        c.Clear();
        for (const QString& s : items)
            c.AddItem(s);
    }
    std::unique_ptr<QWidget> host;
};

} // namespace

TEST_F(ComboTest, AddItemIndexes) {
    QvCboList3 c(host.get());
    c.AddItem("a", 0);
    c.AddItem("b", 5);
    c.AddItem("c", 1);
    c.AddItem("x", -1);
    c.AddItem("d");
    // Five calls leave four items, so one of the calls with an index outside the list adds
    // nothing. "c" with index 1 stands right after "a", and "d" without an index goes last.
    EXPECT_EQ(c.ListCount(), 4);
    EXPECT_EQ(c.List(0), "a");
    EXPECT_EQ(c.List(1), "c");
    EXPECT_EQ(c.List(3), "d");
    EXPECT_EQ(c.ListIndex(), -1);  // adding selects nothing
}

TEST_F(ComboTest, AddItemsEndsAsAddItemOneAtATime) {
    // An empty list, an unselected one and a selected one, in both kinds of box:
    // the same items, selection and text, and no Click.
    for (const bool editable : {false, true}) {
        // Here -2 means the box is never filled, -1 means filled with nothing selected, and 1
        // selects "n".
        for (const int selected : {-2, -1, 1}) {
            SCOPED_TRACE(testing::Message() << editable << " " << selected);
            // Builds the same starting box on each call, so that the two boxes compared below
            // differ only in how the items are added.
            const auto make = [&]() -> std::unique_ptr<QvComboBase> {
                std::unique_ptr<QvComboBase> c;
                if (editable)
                    c = std::make_unique<QvCbo3>(host.get());
                else
                    c = std::make_unique<QvCboList3>(host.get());
                if (selected > -2) {
                    Fill(*c, {"m", "n"});
                    c->setListIndex(selected);
                }
                if (auto* box = qobject_cast<QvCbo3*>(c.get()))
                    box->setText("typed");
                return c;
            };
            const QStringList items = {"1001 1/2/2026 $10.00 Ann", "1002 1/9/2026 $12.50 Bob", "1003"};
            auto one = make(), all = make();
            for (const QString& item : items)
                one->AddItem(item);
            // Connected after make() has run, so the selection made there is not counted and the
            // expected total is 0.
            int clicks = 0;
            QObject::connect(all.get(), &QvControl::Click, [&] { ++clicks; });
            all->AddItems(items);
            // An empty batch must leave items, selection and text as they are.
            all->AddItems({});
            ASSERT_EQ(all->ListCount(), one->ListCount());
            for (int i = 0; i < one->ListCount(); ++i)
                EXPECT_EQ(all->List(i), one->List(i));
            EXPECT_EQ(all->ListIndex(), one->ListIndex());
            // Both boxes come from the same make() with the same editable flag, so once the cast
            // of one succeeds the static_cast of the other is valid.
            if (auto* box = qobject_cast<QvCbo3*>(all.get()))
                EXPECT_EQ(box->Text(), static_cast<QvCbo3*>(one.get())->Text());
            EXPECT_EQ(clicks, 0);
        }
    }
}

TEST_F(ComboTest, SelectionByCodeRaisesClickWithTheIndexAlreadySet) {
    QvCboList3 c(host.get());
    QList<int> seen;
    // The handler reads ListIndex during the event. Seeing 0 rather than -1 proves that the index
    // is updated before Click is raised.
    QObject::connect(&c, &QvControl::Click, &c, [&] { seen << c.ListIndex(); });
    Fill(c, {"one", "two", "three"});
    c.setListIndex(0);
    EXPECT_EQ(seen, QList<int>{0});
    c.setListIndex(0);  // already selected: nothing
    c.setListIndex(3);  // beyond the list: ignored, but remembered
    EXPECT_EQ(seen, QList<int>{0});
    // StoredListIndex keeps the last value asked for, even one that no item has, so it can differ
    // from ListIndex.
    EXPECT_EQ(c.StoredListIndex(), 3);
    c.setListIndex(-1);
    EXPECT_EQ(c.ListIndex(), -1);
    // Clearing the selection leaves the tool tip of the last chosen item in place.
    EXPECT_EQ(c.InnerBox()->toolTip(), "one");
    QvCbo3 edit(host.get());
    Fill(edit, {"a", "b", "c"});
    edit.setListIndex(1);
    edit.setListIndex(7);
    // An index beyond the list leaves the earlier selection standing.
    EXPECT_EQ(edit.ListIndex(), 1);
}

TEST_F(ComboTest, RemoveItemSelectsTheNeighbourWithOneClick) {
    struct Case {
        int selected, removed, expectIndex;
        QString expectText;
        int clicks;
    };
    // The selection lands on the position of the removed item, or on the last item if that
    // position is gone. Removing 1 from A, B, C leaves C at 1; removing 2 leaves B at 1 as the
    // last. The final case shows that this holds even when another item was selected: A was
    // chosen, yet C is selected afterwards.
    const Case cases[] = {
        {1, 1, 1, "C", 1}, {2, 2, 1, "B", 1}, {2, 1, 1, "C", 1}, {0, 1, 1, "C", 1},
    };
    for (const Case& k : cases) {
        QvCboList3 c(host.get());
        Fill(c, {"A", "B", "C"});
        c.setListIndex(k.selected);
        // Attached after setListIndex, whose own Click would otherwise be added to the count.
        EventLog log(&c);
        c.RemoveItem(k.removed);
        EXPECT_EQ(c.ListIndex(), k.expectIndex) << k.selected << k.removed;
        EXPECT_EQ(c.List(c.ListIndex()), k.expectText);
        EXPECT_EQ(log.count("Click"), k.clicks) << k.selected << k.removed;
    }
    QvCboList3 list(host.get());
    Fill(list, {"only"});
    list.setListIndex(0);
    EventLog listLog(&list);
    list.RemoveItem(0);
    // No neighbour is left to select, so the index falls to -1 and no Click is raised.
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(listLog.count("Click"), 0);
    QvCbo3 edit(host.get());
    Fill(edit, {"only"});
    edit.setListIndex(0);
    EventLog editLog(&edit);
    edit.RemoveItem(0);
    EXPECT_EQ(edit.ListCount(), 0);
    EXPECT_EQ(editLog.count("Click"), 0);
    EXPECT_EQ(edit.Text(), "only");  // the edit field is left alone
}

// A locked list announces the neighbour it ends on exactly once, as an unlocked one does.
TEST_F(ComboTest, LockedListRemoveItemRaisesOneClick) {
    struct Case {
        int selected, removed, clicks;
    };
    for (const Case& k : {Case{1, 1, 1}, Case{2, 0, 1}, Case{0, 2, 1}}) {
        QvCboList3 c(host.get());
        Fill(c, {"A", "B", "C"});
        c.setListIndex(k.selected);
        // Locked only after the selection is made, so that RemoveItem is the one step run under
        // the lock.
        c.setLocked(true);
        EventLog log(&c);
        c.RemoveItem(k.removed);
        // The lock undoes choices made by the user, but it must not undo the neighbour that
        // RemoveItem selects.
        EXPECT_NE(c.ListIndex(), -1);
        EXPECT_EQ(log.count("Click"), k.clicks) << k.selected << " " << k.removed;
    }
    QvCboList3 one(host.get());
    Fill(one, {"only"});
    one.setListIndex(0);
    one.setLocked(true);
    EventLog log(&one);
    one.RemoveItem(0);
    EXPECT_EQ(log.count("Click"), 0);
}

TEST_F(ComboTest, InnerBoxesUseVerdanaAtEightAndAQuarterPoints) {
    QvCboList3 list(host.get());
    QvCbo3 edit(host.get());
    QvChk3 check(host.get());
    QvOpt3 option(host.get());
    const QList<QWidget*> inners{list.InnerBox(), edit.InnerBox(), check.InnerButton(), option.InnerButton()};
    for (QWidget* inner : inners) {
        // QFont::family gives the family that was asked for, so this passes even where Verdana is
        // not installed and another font is drawn.
        EXPECT_EQ(inner->font().family(), "Verdana");
        EXPECT_DOUBLE_EQ(inner->font().pointSizeF(), 8.25);
    }
}

TEST_F(ComboTest, LockedListTakesCodeButUndoesTheUser) {
    QvCboList3 c(host.get());
    Fill(c, {"zero", "one", "two"});
    c.setLocked(true);
    EventLog log(&c);
    c.setListIndex(2);
    EXPECT_EQ(log.count("Click"), 1);
    EXPECT_EQ(c.ListIndex(), 2);
    EXPECT_TRUE(c.Locked());
    // The user picks item 0 in the list.
    c.InnerBox()->setCurrentIndex(0);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it by hand to complete the imitation.
    emit c.InnerBox()->activated(0);
    // The box returns to item 2, the last index set by code, and the rejected choice raises no
    // further Click.
    EXPECT_EQ(c.ListIndex(), 2);
    EXPECT_EQ(log.count("Click"), 1);
}

TEST_F(ComboTest, DropDownWidensToTheLongestItemByCharacters) {
    QvCboList3 c(host.get());
    Fill(c, {"ab", "WWW", "iii"});
    EventLog log(&c);
    ShowActive(host.get());
    c.InnerBox()->showPopup();
    c.InnerBox()->hidePopup();
    EXPECT_EQ(log.count("DropDown"), 1);
    const int scroll = c.InnerBox()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c.InnerBox());
    // "WWW" and "iii" are both three characters long, and the width is taken from "WWW". Added to
    // its text width are 2 pixels and, if the style has a scroll bar extent, that extent plus 4:
    // an extent of 16 gives 22 more in all.
    const int expected = QFontMetrics(c.InnerBox()->font()).horizontalAdvance("WWW") + 2 + (scroll ? scroll + 4 : 0);
    EXPECT_EQ(c.DroppedWidth(), expected);
    EXPECT_EQ(c.InnerBox()->view()->minimumWidth(), expected);
}

TEST_F(ComboTest, KeyPressHandlerFiltersTypingAndAppsKeyMenu) {
    QvCbo3 c(host.get());
    // The key arrives by reference, and setting it to 0 drops the character. "a" is outside '0' to
    // '9' and never reaches the field, while "4" passes unchanged.
    QObject::connect(&c, &QvControl::KeyPress, &c, [](int16_t& k) {
        if (k < '0' || k > '9')
            k = 0;
    });
    ShowActive(host.get());
    c.setFocus();
    Key(c.InnerBox(), Qt::Key_A, "a");
    Key(c.InnerBox(), Qt::Key_4, "4");
    EXPECT_EQ(c.Text(), "4");
    EventLog log(&c);
    c.setWhatsThisHelpId(0);
    Key(c.InnerBox(), Qt::Key_Menu);
    EXPECT_FALSE(c.WhatsThisMenu()->isVisible());
    // With help id 0 the menu key is not used up by a menu, so it is reported as an ordinary
    // KeyUp.
    EXPECT_EQ(log.events.last(), "KeyUp 93");
    c.setWhatsThisHelpId(5);
    Key(c.InnerBox(), Qt::Key_Menu);
    EXPECT_EQ(c.LastMenuPos(), c.mapToGlobal(QPoint(8, 8)));
    CloseMenu(&c);
    // The right button opens it over the surface below the box.
    c.resize(120, 60);
    // Sent to the control itself, not to the inner box: at y = 55 of 60 the point lies on the
    // surface beneath the box.
    Release(&c, Qt::RightButton, QPoint(5, 55));
    EXPECT_TRUE(c.WhatsThisMenu()->isVisible());
    CloseMenu(&c);
}

TEST_F(ComboTest, EnabledColoursAndStoredProperties) {
    QvCboList3 c(host.get());
    c.setEnabledState(false);
    EXPECT_EQ(c.InnerBox()->palette().color(QPalette::Base), VbColorToQColor(vbButtonFace));
    c.setEnabledState(true);
    EXPECT_EQ(c.InnerBox()->palette().color(QPalette::Base), VbColorToQColor(vbWindowBackground));
    c.setLocked(true);
    PropertyBag bag;
    c.WriteProperties(bag);
    EXPECT_TRUE(bag.Contains("Locked"));
    // ObjectID still has its default, so it is not stored; the loaded list gets its 1 from that
    // default.
    EXPECT_FALSE(bag.Contains("ObjectID"));
    QvCboList3 loaded(host.get());
    loaded.ReadProperties(bag);
    EXPECT_TRUE(loaded.Locked());
    EXPECT_EQ(loaded.ObjectID(), 1);
    QvCbo3 edit(host.get());
    EXPECT_EQ(edit.ObjectID(), 0);
    EXPECT_EQ(edit.ForeColor(), vbButtonText);
    edit.setText("Back Pay");
    // The bag still holds the list's entries, so it is emptied before the edit box writes to it.
    bag.Clear();
    edit.WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty("Text", "").toString(), "Back Pay");
}

TEST_F(ComboTest, SurfaceFollowsTheWindowsBackgroundAndTabOrderFollowsTabIndex) {
    QvCboList3 first(host.get()), second(host.get());
    QPalette p = host->palette();
    p.setColor(QPalette::Window, QColor(1, 2, 3));
    // The palette changes after both lists exist, so BackColor has to follow the window and cannot
    // be a colour kept from construction.
    host->setPalette(p);
    EXPECT_EQ(first.BackColor(), QColorToVbColor(QColor(1, 2, 3)));
    // The indexes run against the order of creation, so Tab going from second to first shows that
    // TabIndex decides.
    first.setTabIndex(2);
    second.setTabIndex(1);
    // Called after both indexes are set, since it is this call that turns them into the window's
    // tab order.
    ApplyTabOrder(host.get());
    ShowActive(host.get());
    second.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), second.InnerBox());
    KeyDown(second.InnerBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first.InnerBox());
}

// A line too long for the closed box: cut after a word or inside one, never
// inside a figure (a number, a date, an amount), which shows whole or not at all.
TEST_F(ComboTest, LineShortenedKeepsFiguresWhole) {
    const QFontMetrics fm(VerdanaDesignFont());
    const QString check = "1001 12/16/2026 $354.36 Anna Whitmore";
    // Gives the exact width of a text in the same metrics that LineShortened receives, so the
    // cases hold for whatever font is really used.
    const auto room = [&](const QString& text) { return fm.horizontalAdvance(text); };
    // Each room is just wide enough for one candidate text. If that text would cut a figure, the
    // whole figure goes, together with the space before it: room for "1001 12/1…" gives "1001…",
    // and room for "10…" leaves the ellipsis alone.
    struct Case {
        QString line;
        int room;
        QString shown;
    } cases[] = {
        {check, room(check), check},                                      // fits: whole
        {check, room("1001 12/16/2026 $354.36 Anna Whit…"), "1001 12/16/2026 $354.36 Anna Whit…"},
        {check, room("1001 12/16/2026 $354.36 …"), "1001 12/16/2026 $354.36…"}, // the name left out
        {check, room("1001 12/16/2026 $354…"), "1001 12/16/2026…"},         // never "$354…"
        {check, room("1001 12/1…"), "1001…"},
        {check, room("10…"), "…"},
        {"This Pay Period", room("This Pa…"), "This Pa…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const QString shown = LineShortened(c.line, fm, c.room);
        EXPECT_EQ(shown, c.shown);
        // The ellipsis is the shortest result for a line that does not fit, so a room narrower
        // than that may be exceeded by it.
        EXPECT_LE(fm.horizontalAdvance(shown), std::max(c.room, fm.horizontalAdvance("…")));
    }
}

// The closed drop-down list shows its chosen line shortened and, under the
// mouse, the whole line; a line that fits shows whole with the box's own tool tip.
TEST_F(ComboTest, ClosedListShowsALongLineShortenedWithTheWholeLineAsToolTip) {
    QvCboList3 c(host.get());
    c.setToolTipText("Paid checks");
    const QString check = "1001 12/16/2026 $354.36 Anna Whitmore-Alexandersen";
    Fill(c, {"101 $4.00", check});
    // 1935 twips / 15 = 129 pixels, too narrow for the long check line but wide enough for "101
    // $4.00".
    c.resize(TwipsToPixelsX(1935), c.height());
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    const auto hover = [&] { return quorvtest::ToolTipShown(c.InnerBox(), QPoint(5, 5)); };
    // Nothing is selected yet, so the first Down chooses item 0 and the next one item 1.
    QTest::keyClick(c.InnerBox(), Qt::Key_Down);
    EXPECT_EQ(c.ShownText(), "101 $4.00");
    // Choosing an item replaces the tool tip "Paid checks" set above with the text of that item.
    EXPECT_EQ(hover(), "101 $4.00");
    QTest::keyClick(c.InnerBox(), Qt::Key_Down);
    ASSERT_EQ(c.ListIndex(), 1);
    const QString shown = c.ShownText();
    EXPECT_TRUE(shown.endsWith("…")) << shown.toStdString();
    // Takes off the one-character ellipsis and any space before it; what remains must be the
    // unchanged beginning of the line.
    EXPECT_TRUE(check.startsWith(shown.chopped(1).trimmed())) << shown.toStdString();
    EXPECT_LE(c.InnerBox()->fontMetrics().horizontalAdvance(shown), c.TextRoom());
    EXPECT_EQ(hover(), check);
    // Wide enough again: the whole line.
    c.resize(c.InnerBox()->fontMetrics().horizontalAdvance(check) + 60, c.height());
    EXPECT_EQ(c.ShownText(), check);
    // The tool tip is a window of its own, shared by the application, and could otherwise linger
    // into the next test.
    QToolTip::hideText();
}

// A name typed into the editable box stays as typed, in its own case or
// another, whatever item of the list it begins: nothing is added after the
// caret, and no item is chosen. Down, and a line picked from the open list,
// still choose an item; Enter on a text typed in another case than an item
// keeps the text.
TEST_F(ComboTest, TheEditableBoxKeepsWhatIsTypedAndTheListStillChooses) {
    QvCbo3 c(host.get());
    Fill(c, {"master1", "Sick Pay", "Tip"});
    ShowActive(host.get());
    c.setFocus();
    QApplication::processEvents();
    QWidget* box = QApplication::focusWidget();
    // The focus may sit on the combo box or on the line edit inside it, and the keys below must go
    // to whichever widget has it.
    ASSERT_TRUE(box && (box == c.InnerBox() || c.InnerBox()->isAncestorOf(box)));
    const QLineEdit* field = c.InnerBox()->lineEdit();
    EventLog log(&c);
    // Each text begins an item in the same case or another, and "tip" matches a whole item apart
    // from its case, so completion or matching by text would show up here.
    for (const QString typed : {"mast", "Mast", "MASTER", "m", "Sick", "sick", "SICK P", "t", "tip"}) {
        SCOPED_TRACE(typed.toStdString());
        c.setText(QString());
        QTest::keyClicks(box, typed);
        EXPECT_EQ(c.Text(), typed);
        EXPECT_EQ(field->text(), typed);
        // Completion inside the field would leave its added part selected after the caret, so no
        // selection and a caret at the end show that nothing was added.
        EXPECT_FALSE(field->hasSelectedText()) << field->selectedText().toStdString();
        EXPECT_EQ(field->cursorPosition(), typed.size());
        EXPECT_EQ(c.ListIndex(), -1);
        // Enter takes no item for the text either.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(c.Text(), typed);
        EXPECT_EQ(c.ListIndex(), -1);
    }
    // Counts entries that are exactly "Click"; the typed keys may have logged other events.
    EXPECT_EQ(log.events.count("Click"), 0) << log.events.join(", ").toStdString();
    // Down chooses the first item, then the next.
    QTest::keyClick(box, Qt::Key_Down);
    // Typing left the index at -1, so Down starts from the top of the list and not from an item
    // resembling the text.
    EXPECT_EQ(c.ListIndex(), 0);
    EXPECT_EQ(c.Text(), "master1");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(c.Text(), "Sick Pay");
    EXPECT_EQ(log.events.count("Click"), 2) << log.events.join(", ").toStdString();
    // A line clicked in the open list.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* open = c.InnerBox()->view();
    // The popup may take a few turns of the event loop to open, and to close after the click, so
    // both are waited for with a time limit.
    ASSERT_TRUE(QTest::qWaitFor([open] { return open->isVisible(); }));
    // Row 2 is "Tip". The rectangle is in viewport coordinates, which is why the click goes to the
    // viewport and not to the view.
    const QRect row = open->visualRect(open->model()->index(2, 0));
    QTest::mouseClick(open->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(QTest::qWaitFor([open] { return !open->isVisible(); }));
    EXPECT_EQ(c.ListIndex(), 2);
    EXPECT_EQ(c.Text(), "Tip");
    // Two Clicks came from the Down keys and one from the line picked in the list; opening the
    // list added none.
    EXPECT_EQ(log.events.count("Click"), 3) << log.events.join(", ").toStdString();
}
