#include "controls/qvlv3.h"
#include "controls/columnfit.h"
#include "controls_test_util.h"
#include "listcells.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class LVTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(600, 500), QPoint(0, 0));
        lv = std::make_unique<QvLV3>(host.get());
        // An inner list view 6000 twips (400 pixels) wide and tall.
        lv->resize(404, 404);
    }
    void TearDown() override {
        lv.reset();
        SetScreenMetricsForTests(0, 0);
    }
    QStringList Texts() const {
        QStringList r;
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            r << lv->ListItem(i)->text(0);
        return r;
    }
    // The list shown, selecting whole rows, with a box below it to take the focus.
    // No HideSelection given: the list keeps its default.
    QLineEdit* ShowFullRowsWithABoxBeside(std::optional<bool> hideSelection) {
        auto* box = new QLineEdit(host.get());
        box->setGeometry(0, 450, 100, 20);
        box->show();
        ShowActive(host.get());
        lv->show();
        lv->setFullRowSelect(true);
        if (hideSelection)
            lv->setHideSelection(*hideSelection);
        return box;
    }
    // The rows of a statement, each clicked and the focus then given to the box.
    void ShowsTheSelectedRowOnlyWithTheFocus(QLineEdit* elsewhere);
    std::unique_ptr<QWidget> host;
    std::unique_ptr<QvLV3> lv;
};

} // namespace

TEST_F(LVTest, HeadingsTakeTheirFractionsAndStopAtAnEmptyTitle) {
    lv->AddHeadings("Name", 0.47, {{"Desc.", 0, 0.26}, {"Date", 0, 0.25}});
    ASSERT_EQ(lv->ColumnCount(), 3);
    EXPECT_FLOAT_EQ(lv->ColumnWidthTwips(1), 2820);
    EXPECT_FLOAT_EQ(lv->ColumnWidthTwips(2), 1560);
    EXPECT_FLOAT_EQ(lv->ColumnWidthTwips(3), 1500);
    EXPECT_EQ(lv->WidthFractions(), (std::vector<double>{0.47, 0.26, 0.25}));
    lv->AddHeadings("A", 0.5, {{"B", 1, 0.2}, {"", 0, 0.1}, {"D", 0, 0.1}});
    EXPECT_EQ(lv->ColumnCount(), 2);
    lv->AddHeadings("A", 0.5, {{"B", 1, 0.2}, {" ", 0, 0.1}, {"D", 0, 0.1}});
    EXPECT_EQ(lv->ColumnCount(), 4);
    // A title wider than its share is shortened with "…" to its first three
    // characters, no further, also after a re-fit.
    lv->AddHeadings("A rather long heading title", 0.01, {{"B", 0, 0.5}});
    QTreeWidget* view = lv->InnerView();
    const int few = modControls::HeadingFewCharactersWidth(view, 0);
    EXPECT_EQ(view->columnWidth(0), few);
    EXPECT_TRUE(modControls::HeadingCut(view->header(), 0));
    lv->AddEntry("x");
    EXPECT_EQ(view->columnWidth(0), few);
}

TEST_F(LVTest, NewHeadingsKeepTheRowsUntilReset) {
    lv->AddHeadings("One", 0.5, {{"Two", 0, 0.5}});
    lv->AddEntry("A", std::nullopt, {"a2"});
    lv->AddEntry("B", std::nullopt, {"b2"});
    lv->AddHeadings("Name", 0.3, {{"City", 0, 0.3}, {"State", 0, 0.3}});
    EXPECT_EQ(lv->ColumnCount(), 3);
    EXPECT_EQ(Texts(), (QStringList{"A", "B"}));
    EXPECT_EQ(QvLV3::SubItem(lv->ListItem(2), 1), "b2");
    lv->Reset();
    EXPECT_EQ(lv->ListItemsCount(), 0);
}

TEST_F(LVTest, RowsBeforeHeadingsLeaveWidthsAlone) {
    lv->AddEntry("x");
    lv->resize(300, 300);
    EXPECT_EQ(lv->WidthFractions(), std::vector<double>{-1.0});
    EXPECT_EQ(lv->ListItemsCount(), 1);
}

TEST_F(LVTest, AddEntryPositionsTextsAndKeys) {
    lv->AddHeadings("One", 0.3, {{"Two", 0, 0.3}, {"Three", 0, 0.3}});
    lv->AddEntry("B", std::nullopt, {"b2", "b3", "b4", "b5"}, "k1");
    lv->AddEntry("A", 1, {"a2"}, "k2");
    lv->AddEntry("C", 3, {}, "K1"); // the key exists (compared without case): added without a key
    lv->AddEntry("Z", 9);           // outside 1..count+1: nothing added
    EXPECT_EQ(Texts(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(lv->ListIndex(), 3);
    EXPECT_EQ(QvLV3::SubItemCount(lv->ListItem(2)), 2);
    EXPECT_EQ(QvLV3::SubItem(lv->ListItem(2), 2), "b3");
    EXPECT_EQ(QvLV3::ItemKey(lv->ListItem(1)), "k2");
    EXPECT_EQ(QvLV3::ItemKey(lv->ListItem(3)), "");
    EXPECT_EQ(lv->ItemByKey("K1"), lv->ListItem(2));
    EXPECT_EQ(lv->ListItem(1)->toolTip(0), "A");
}

TEST_F(LVTest, AddEntriesEndsAsAddEntryOneAtATime) {
    // The same rows added one at a time and all at once, after rows already
    // there, unsorted and sorted: the same texts, keys, selection and widths.
    struct Row {
        QString text;
        QStringList more;
        std::optional<QString> key;
    };
    const QList<Row> before = {{"M", {"m2"}, QStringLiteral("k1")}};
    const QList<Row> rows = {{"D", {"d2", "d3", "d4"}, QStringLiteral("K1")}, // the key is taken: added without
                             {"B", {"b2"}, QStringLiteral("k2")},
                             {"C", {}, std::nullopt},
                             {"A", {"a2"}, QStringLiteral("K2")},              // taken by a new row
                             {"E", {"e2"}, QString()},
                             {"F", {"f2"}, QString()}};                          // the empty key is taken too
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted);
        const auto fill = [&](QvLV3& list, bool atOnce) {
            list.resize(404, 60); // rows overflow: the scroll bar allowance
            list.AddHeadings("One", 0.3, {{"Two", 0, 0.3}, {"Three", 0, 0.3}});
            list.setSorted(sorted);
            for (const Row& r : before)
                list.AddEntry(r.text, std::nullopt, r.more, r.key);
            if (atOnce) {
                QList<QvLV3::Entry> entries;
                for (const Row& r : rows)
                    entries.append({r.text, r.more, r.key});
                list.AddEntries(entries);
            } else {
                for (const Row& r : rows)
                    list.AddEntry(r.text, list.ListItemsCount() + 1, r.more, r.key);
            }
        };
        QvLV3 one(host.get()), all(host.get());
        fill(one, false);
        fill(all, true);
        ASSERT_EQ(all.ListItemsCount(), 7);
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(i);
            const QTreeWidgetItem* a = one.ListItem(i);
            const QTreeWidgetItem* b = all.ListItem(i);
            EXPECT_EQ(b->text(0), a->text(0));
            EXPECT_EQ(QvLV3::SubItemCount(b), QvLV3::SubItemCount(a));
            for (int k = 1; k <= QvLV3::SubItemCount(a); ++k)
                EXPECT_EQ(QvLV3::SubItem(b, k), QvLV3::SubItem(a, k));
            EXPECT_EQ(b->data(0, Qt::UserRole + 1), a->data(0, Qt::UserRole + 1));
            EXPECT_EQ(QvLV3::ItemKey(b), QvLV3::ItemKey(a));
            EXPECT_EQ(b->toolTip(0), a->toolTip(0));
            EXPECT_EQ(b->flags(), a->flags());
        }
        EXPECT_EQ(all.ListIndex(), one.ListIndex());
        EXPECT_EQ(all.SelectedItem()->text(0), "F");
        EXPECT_EQ(all.InnerView()->selectedItems().size(), 1);
        for (int c = 1; c <= 3; ++c)
            EXPECT_FLOAT_EQ(all.ColumnWidthTwips(c), one.ColumnWidthTwips(c));
        EXPECT_EQ(QvLV3::ItemKey(all.ItemByKey("k2")), "k2");
        EXPECT_EQ(all.ItemByKey("K2")->text(0), "B");
    }
    // Nothing to add leaves the list as it was.
    lv->AddEntry("x");
    lv->AddEntries({});
    EXPECT_EQ(Texts(), QStringList{"x"});
    EXPECT_EQ(lv->ListIndex(), 1);
}

TEST_F(LVTest, RowsAddedInABatchEndAsRowsAddedOneAtATime) {
    // Rows added at the bottom one at a time, without and within a batch, then
    // what a fill does next (nothing, select the first row, start again): the
    // same selection, scroll position and column widths, in a list that
    // overflows and one that does not.
    enum class Then { Nothing, SelectFirst, ResetAndRefill };
    for (const int rows : {3, 60}) {
        for (const Then then : {Then::Nothing, Then::SelectFirst, Then::ResetAndRefill}) {
            SCOPED_TRACE(testing::Message() << rows << " rows, then " << int(then));
            const auto fill = [&](QvLV3& list, bool batched) {
                list.resize(404, 120);
                list.AddHeadings("One", 0.5, {{"Two", 0, 0.5}});
                list.AddEntry("before");
                std::optional<QvLV3::RowBatch> batch;
                if (batched)
                    batch.emplace(list);
                for (int i = 0; i < rows; ++i)
                    list.AddEntry(QStringLiteral("row %1").arg(i), std::nullopt, {QStringLiteral("%1").arg(i * 7)});
                if (then == Then::SelectFirst)
                    list.setListIndex(1);
                if (then == Then::ResetAndRefill) {
                    list.Reset();
                    for (int i = 0; i < rows / 2; ++i)
                        list.AddEntry(QStringLiteral("again %1").arg(i));
                }
            };
            QvLV3 one(host.get()), batched(host.get());
            fill(one, false);
            fill(batched, true);
            ASSERT_EQ(batched.ListItemsCount(), one.ListItemsCount());
            EXPECT_EQ(batched.ListIndex(), one.ListIndex());
            EXPECT_EQ(batched.InnerView()->selectedItems().size(), one.InnerView()->selectedItems().size());
            EXPECT_EQ(batched.InnerView()->verticalScrollBar()->value(),
                      one.InnerView()->verticalScrollBar()->value());
            EXPECT_EQ(batched.GetFirstVisible()->text(0), one.GetFirstVisible()->text(0));
            for (int c = 1; c <= 2; ++c)
                EXPECT_FLOAT_EQ(batched.ColumnWidthTwips(c), one.ColumnWidthTwips(c));
        }
    }
    // A list whose rows overflow is scrolled to its last row when the batch ends.
    lv->resize(404, 120);
    lv->AddHeadings("One", 1.0);
    {
        QvLV3::RowBatch batch(*lv);
        for (int i = 0; i < 60; ++i)
            lv->AddEntry(QStringLiteral("r%1").arg(i));
    }
    EXPECT_GT(lv->InnerView()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(lv->SelectedItem()->text(0), "r59");
}

TEST_F(LVTest, ScrollAllowanceWhenRowsOverflow) {
    lv->AddHeadings("One", 0.6, {{"Two", 0, 0.4}});
    lv->AddEntry("r");
    const int rowPx = lv->InnerView()->visualItemRect(lv->ListItem(1)).height();
    ASSERT_GT(rowPx, 0);
    const int fits = lv->InnerView()->height() / rowPx - 1; // rows that leave no deduction
    while (lv->ListItemsCount() < fits)
        lv->AddEntry("r");
    // The shares of the inner width, the pixels of its frame taken from them: every column in view.
    const QTreeWidget* view = lv->InnerView();
    EXPECT_NEAR(lv->ColumnWidthTwips(1), 3600, 30);
    EXPECT_EQ(view->columnWidth(0) + view->columnWidth(1), view->width() - 2 * view->frameWidth());
    while (lv->ListItemsCount() < fits + 2)
        lv->AddEntry("r");
    EXPECT_NEAR(lv->ColumnWidthTwips(1), 3465, 30); // 3600 - 280 / 2, in whole pixels
    EXPECT_NEAR(lv->ColumnWidthTwips(2), 2265, 30);
    EXPECT_LE(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
}

TEST_F(LVTest, ListIndexRules) {
    EXPECT_EQ(lv->ListIndex(), -1);
    lv->setListIndex(0);
    EXPECT_EQ(lv->ListIndex(), -1);
    lv->AddEntry("A");
    lv->AddEntry("B");
    lv->setListIndex(0);
    EXPECT_EQ(lv->ListIndex(), 1);
    lv->setListIndex(5);
    EXPECT_EQ(lv->ListIndex(), 1);
    lv->setListIndex(2);
    EXPECT_EQ(lv->ListIndex(), 2);
    lv->setListIndex(-1);
    EXPECT_EQ(lv->ListIndex(), -1);
    EXPECT_EQ(lv->SelectedItem(), nullptr);
}

TEST_F(LVTest, RemoveItemReselects) {
    struct Case {
        QStringList rows;
        int16_t remove;
        QStringList left;
        int selected;
        int16_t writtenBack;
    };
    const QList<Case> cases{
        {{"A", "B", "C"}, 2, {"A", "C"}, 1, 2}, {{"A", "B", "C"}, 1, {"B", "C"}, 1, 1},
        {{"A", "B", "C"}, 3, {"A", "B"}, 2, 3}, {{"A", "B"}, 1, {"B"}, 1, 1},
        {{"A", "B"}, 2, {"A"}, 1, 2},           {{"A"}, 1, {}, -1, 1},
        {{"A", "B", "C"}, 0, {"B", "C"}, 1, 1},
    };
    for (const Case& c : cases) {
        lv->Reset();
        for (const QString& r : c.rows)
            lv->AddEntry(r);
        int16_t k = c.remove;
        lv->RemoveItem(k);
        EXPECT_EQ(Texts(), c.left) << c.rows.join(",").toStdString() << " remove " << c.remove;
        EXPECT_EQ(lv->ListIndex(), c.selected) << c.rows.join(",").toStdString() << " remove " << c.remove;
        EXPECT_EQ(k, c.writtenBack);
    }
}

TEST_F(LVTest, FindItemSearchesColumnOneThenFurtherColumns) {
    lv->AddHeadings("Name", 0.5, {{"City", 0, 0.2}, {"State", 0, 0.2}});
    lv->AddEntry("Adams", std::nullopt, {"Boston", "MA"});
    lv->AddEntry("Baker", std::nullopt, {"Denver", "CO"});
    lv->AddEntry("Clark", std::nullopt, {"Austin", "TX"});
    EXPECT_EQ(lv->FindItem("bak", "tx"), lv->ListItem(3)); // the second stage looks below the first match
    EXPECT_EQ(lv->FindItem("Adams", "MA"), lv->ListItem(1));
    EXPECT_EQ(lv->FindItem("Adams", "Adams"), nullptr);
    EXPECT_EQ(lv->FindItem("Zed", ""), nullptr);
    EXPECT_EQ(lv->GetFirstVisible(), lv->ListItem(1));
    lv->Reset();
    EXPECT_EQ(lv->GetFirstVisible(), nullptr);
}

TEST_F(LVTest, HtmlRowsEscapeTextAndKeepLinkMarkup) {
    EXPECT_EQ(lv->OutputHTMLTableRows(true), "");
    lv->AddHeadings("Task", 0.3, {{"Item", 0, 0.3}, {"State", 0, 0.3}});
    lv->AddEntry("Morning bath", std::nullopt, {"Towels", ""});
    lv->AddEntry("Lunch", std::nullopt, {"Soup", "Done"});
    EXPECT_EQ(lv->OutputHTMLTableRows(true),
              "<tr><td class=col1>Morning&nbsp;bath</td><td class=col2>Towels</td><td>&nbsp;</td></tr>\r\n"
              "<tr class=\"e\"><td class=col1>Lunch</td><td class=col2>Soup</td><td class=col3>Done</td></tr>\r\n");
    lv->Reset();
    lv->AddEntry("a  b", std::nullopt, {"   ", "x<y> & z"});
    lv->AddEntry("see https://example.com now", std::nullopt, {"one\r\ntwo"});
    EXPECT_EQ(lv->OutputHTMLTableRows(),
              "<tr><td>a&nbsp;&nbsp;b</td><td>&nbsp;</td><td>x&lt;y&gt;&nbsp;&amp;&nbsp;z</td></tr>\r\n"
              "<tr class=\"e\"><td>see&nbsp;<a target=\"_blank\" href=\"https://example.com\">https://example.com</a>"
              "&nbsp;now</td><td>one<br>two</td></tr>\r\n");
}

TEST_F(LVTest, CellTipFollowsThePointer) {
    lv->AddHeadings("Name", 0.5, {{"City", 0, 0.4}});
    lv->AddEntry("  Adams ", std::nullopt, {"Boston"});
    lv->AddEntry("Baker", std::nullopt, {" "});
    ShowActive(host.get());
    QWidget* vp = lv->InnerView()->viewport();
    EventLog log(lv.get());
    const QRect r1 = lv->InnerView()->visualItemRect(lv->ListItem(1));
    const QRect r2 = lv->InnerView()->visualItemRect(lv->ListItem(2));
    Move(vp, QPoint(250, r1.center().y()));
    EXPECT_EQ(lv->ToolTipText(), "Boston");
    Move(vp, QPoint(10, r1.center().y()));
    EXPECT_EQ(lv->ToolTipText(), "Adams");
    Move(vp, QPoint(250, r2.center().y()));
    EXPECT_EQ(lv->ToolTipText(), "");
    Move(vp, QPoint(390, r1.center().y())); // right of the last column
    EXPECT_EQ(lv->ToolTipText(), "");
    EXPECT_EQ(log.events.filter("MouseMove").size(), 4);
}

TEST_F(LVTest, RightButtonAndWhatsThis) {
    ShowActive(host.get());
    lv->AddEntry("A");
    QWidget* vp = lv->InnerView()->viewport();
    EventLog log(lv.get());
    ClickAt(vp, QPoint(10, 5), Qt::RightButton);
    EXPECT_EQ(log.events.filter("MouseUp").size(), 0);
    EXPECT_FALSE(lv->WhatsThisMenu()->isVisible()); // help id 0: no menu
    lv->setWhatsThisHelpId(5);
    ClickAt(vp, QPoint(10, 5), Qt::RightButton);
    EXPECT_TRUE(lv->WhatsThisMenu()->isVisible());
    CloseMenu(lv.get());
    lv->setShowWhatsThisMenu(false);
    ClickAt(vp, QPoint(10, 5), Qt::RightButton);
    ClickAt(vp, QPoint(10, 5), Qt::MiddleButton);
    EXPECT_EQ(log.events.filter("MouseUp").size(), 1);
    lv->FireWhatsThis();
    ASSERT_EQ(log.whatsThisPoints.size(), 1);
    const QPoint tl = lv->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(log.whatsThisPoints[0], QPointF(tl.x() + 404 / 2.0, tl.y() + 404 / 2.0));
}

TEST_F(LVTest, EnabledAndForeColor) {
    auto text = [this] { return QColorToVbColor(lv->InnerView()->palette().color(QPalette::Active, QPalette::Text)); };
    lv->setForeColor(0x0000FF); // the enabled flag starts False: only stored
    EXPECT_EQ(lv->ForeColor(), 0x0000FF);
    EXPECT_NE(text(), 0x0000FF);
    lv->setEnabledState(true);
    EXPECT_EQ(text(), QColorToVbColor(VbColorToQColor(vbButtonText)));
    lv->setForeColor(0x00FF00);
    EXPECT_EQ(text(), 0x00FF00);
    lv->setEnabledState(false);
    EXPECT_EQ(text(), QColorToVbColor(VbColorToQColor(vbGrayText)));
}

TEST_F(LVTest, LabelEditEvents) {
    ShowActive(host.get());
    lv->AddEntry("Old");
    int16_t cancelBefore = 1;
    int before = 0, after = 0;
    QObject::connect(lv.get(), &QvLV3::BeforeLabelEdit, lv.get(), [&](int16_t& c) {
        ++before;
        c = cancelBefore;
    });
    QObject::connect(lv.get(), &QvLV3::AfterLabelEdit, lv.get(), [&](int16_t& c, QString& s) {
        ++after;
        if (s == "Bad")
            c = 1;
    });
    lv->StartLabelEdit();
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(lv->InnerView()->viewport()->findChildren<QLineEdit*>().isEmpty());
    cancelBefore = 0;
    lv->StartLabelEdit();
    EXPECT_FALSE(lv->InnerView()->viewport()->findChildren<QLineEdit*>().isEmpty());
    lv->ListItem(1)->setText(0, "Bad"); // what committing the editor does
    EXPECT_EQ(after, 1);
    EXPECT_EQ(lv->ListItem(1)->text(0), "Old");
}

TEST_F(LVTest, StoredDesign) {
    lv->setGridLines(true);
    lv->setSortKey(1);
    lv->setEnabledState(true);
    PropertyBag bag;
    lv->WriteProperties(bag);
    EXPECT_TRUE(bag.Contains("GridLines"));
    EXPECT_FALSE(bag.Contains("ObjectID"));
    QvLV3 other(host.get());
    other.ReadProperties(bag);
    EXPECT_TRUE(other.GridLines());
    EXPECT_EQ(other.SortKey(), 1);
    EXPECT_TRUE(other.Enabled());
    EXPECT_EQ(other.ObjectID(), 9);
}

// Destroyed while a row is being edited: the editor closes after the list view
// itself is gone, which must reach none of its handlers.
TEST_F(LVTest, DestroyedWhileEditingARow) {
    ShowActive(host.get());
    lv->AddEntry("Old");
    int after = 0;
    QObject::connect(lv.get(), &QvLV3::AfterLabelEdit, host.get(), [&](int16_t&, QString&) { ++after; });
    lv->StartLabelEdit();
    auto editors = lv->InnerView()->viewport()->findChildren<QLineEdit*>();
    ASSERT_FALSE(editors.isEmpty());
    editors.first()->setFocus();
    editors.first()->setText("Typed");
    QApplication::processEvents();
    lv.reset();
    QApplication::processEvents();
    EXPECT_EQ(after, 0);
}

// The selected row shows its texts, highlighted, with and without grid lines and
// whether or not the list holds the focus: pixels of the text's colour are drawn
// inside the row on the highlight.
TEST_F(LVTest, SelectedRowShowsItsTextWithAndWithoutGridLines) {
    QLineEdit* focusElsewhere = ShowFullRowsWithABoxBeside(false);
    lv->AddHeadings("Date", 0.5, {{"Hours", 0, 0.5}});
    lv->AddEntry("12/13/2026", std::nullopt, {"3.25"});
    lv->AddEntry("12/14/2026", std::nullopt, {"8.00"});
    for (const bool grid : {false, true})
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(std::string(grid ? "grid lines" : "no grid lines") + (focused ? ", focused" : ", not focused"));
            lv->setGridLines(grid);
            if (focused)
                lv->InnerView()->setFocus();
            else
                focusElsewhere->setFocus();
            lv->setListIndex(2);
            QApplication::processEvents();
            QTreeWidget* view = lv->InnerView();
            const QRect row = view->visualItemRect(lv->ListItem(2));
            const QImage shot = view->viewport()->grab().toImage();
            const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
            const QColor highlight = view->palette().color(group, QPalette::Highlight);
            const QColor text = view->palette().color(group, QPalette::HighlightedText);
            ASSERT_NE(highlight, text);
            int highlighted = 0, lettered = 0;
            for (int y = row.top() + 1; y < row.bottom(); ++y)
                for (int x = row.left() + 2; x < row.right() - 1; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    const auto near = [&c](const QColor& o) {
                        return std::abs(c.red() - o.red()) + std::abs(c.green() - o.green()) +
                                   std::abs(c.blue() - o.blue()) < 60;
                    };
                    highlighted += near(highlight);
                    lettered += near(text);
                }
            EXPECT_GT(highlighted, row.width()) << "the row is highlighted";
            EXPECT_GT(lettered, 15) << "the row's texts are drawn";
        }
}

// With the selection hidden, the selected row is drawn as any other row while the
// focus is elsewhere (its texts in the list's text colour, no highlight), and
// highlighted again once the list is clicked: clicks on the list and on a box
// beside it move the focus. A list that keeps the default (True) draws as one
// that sets it.
TEST_F(LVTest, HiddenSelectionDrawsTheSelectedRowAsAnyOtherWithoutTheFocus) {
    for (const std::optional<bool> hide : {std::optional<bool>(true), std::optional<bool>()}) {
        SCOPED_TRACE(hide ? "HideSelection set" : "HideSelection as it is by default");
        lv = std::make_unique<QvLV3>(host.get());
        lv->resize(404, 404);
        EXPECT_TRUE(lv->HideSelection());
        ShowsTheSelectedRowOnlyWithTheFocus(ShowFullRowsWithABoxBeside(hide));
    }
}

void LVTest::ShowsTheSelectedRowOnlyWithTheFocus(QLineEdit* elsewhere) {
    lv->AddHeadings("Description", 0.7, {{"Amount", 1, 0.25}});
    lv->AddEntry("SUMMARY STATEMENT", std::nullopt, {" "});
    lv->AddEntry("Gross Wages", std::nullopt, {"$100.00"});
    lv->setListIndex(1);
    QTreeWidget* view = lv->InnerView();
    const auto clickRow = [&](int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(lv->ListItem(row)).center());
        QApplication::processEvents();
    };
    const auto clickElsewhere = [&] {
        QTest::mouseClick(elsewhere, Qt::LeftButton, {}, elsewhere->rect().center());
        QApplication::processEvents();
    };
    const QColor highlighted = view->palette().color(QPalette::Active, QPalette::HighlightedText);
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    for (const int row : {1, 2}) {
        SCOPED_TRACE("row " + std::to_string(row));
        clickRow(row);
        ASSERT_TRUE(view->hasFocus());
        ASSERT_EQ(lv->ListIndex(), row);
        const quorvtest::CellInk focused = quorvtest::InkInCell(*lv, row, 1, highlighted, highlight);
        EXPECT_GT(focused.highlight, 100) << focused.describe();
        EXPECT_GT(focused.pixels, 15) << "the row's text on the highlight: " << focused.describe();

        clickElsewhere();
        ASSERT_FALSE(view->hasFocus());
        EXPECT_EQ(lv->ListIndex(), row) << "the row stays selected";
        const quorvtest::CellInk unfocused = quorvtest::TextInCell(*lv, row, 1);
        EXPECT_GT(unfocused.pixels, 15) << "the row's text in the list's colour: " << unfocused.describe();
        EXPECT_EQ(unfocused.highlight, 0) << unfocused.describe();
        EXPECT_EQ(quorvtest::TextInCell(*lv, row, 2).highlight, 0);
    }
}

// Every cell stands where its column's heading says (left, right, centred), for
// rows added one at a time, at a position, in a batch, and for the rows a list
// keeps when its headings are given again.
TEST_F(LVTest, EveryCellStandsAsItsColumnsHeadingSays) {
    ShowActive(host.get());
    lv->show();
    const auto fill = [&](int how) {
        lv->Reset();
        const QStringList more{"$100.00", "3.25", "$7.50"};
        switch (how) {
        case 0:
            lv->AddEntry("Gross", std::nullopt, more);
            lv->AddEntry("Net", std::nullopt, more);
            break;
        case 1:
            lv->AddEntry("Net", std::nullopt, more);
            lv->AddEntry("Gross", 1, more);
            break;
        case 2:
            lv->AddEntries({{"Gross", more}, {"Net", more}});
            break;
        default: {
            QvLV3::RowBatch batch(*lv);
            lv->AddEntry("Gross", std::nullopt, more);
            lv->AddEntry("Net", std::nullopt, more);
        }
        }
    };
    const int aligns[][4] = {{0, 1, 2, 0}, {0, 0, 1, 2}};
    const auto setHeadings = [&](const int (&a)[4]) {
        lv->AddHeadings("Item", 0.22, {{"Amount", a[1], 0.25}, {"Hours", a[2], 0.25}, {"Rate", a[3], 0.25}});
    };
    const auto expectStanding = [&](const int (&a)[4], const std::string& how) {
        lv->setListIndex(-1);  // no highlight: every text in the list's colour
        QApplication::processEvents();
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 4; ++column) {
                SCOPED_TRACE(how + ", row " + std::to_string(row) + ", column " + std::to_string(column));
                const quorvtest::CellInk ink = quorvtest::TextInCell(*lv, row, column);
                ASSERT_GT(ink.pixels, 5) << ink.describe();
                switch (a[column - 1]) {
                case 0: EXPECT_LT(ink.left, 8) << ink.describe(); EXPECT_GT(ink.right, 20) << ink.describe(); break;
                case 1: EXPECT_LT(ink.right, 8) << ink.describe(); EXPECT_GT(ink.left, 20) << ink.describe(); break;
                default: EXPECT_LE(std::abs(ink.left - ink.right), 4) << ink.describe(); break;
                }
            }
    };
    const char* ways[] = {"one at a time", "at a position", "in a batch", "while a batch lives"};
    for (int headings = 0; headings < 2; ++headings)
        for (int how = 0; how < 4; ++how) {
            setHeadings(aligns[headings]);
            fill(how);
            expectStanding(aligns[headings], std::string(ways[how]) + ", headings " + std::to_string(headings));
        }
    // New headings over the rows kept: the rows stand as the new headings say.
    setHeadings(aligns[0]);
    fill(0);
    setHeadings(aligns[1]);
    expectStanding(aligns[1], "rows kept under new headings");
}

// A click on the row already selected, the list holding the focus, and the
// double-click time waited out: no editor opens on its name, whose row stands
// for a file or a record. An editor opens only where the list asks for it.
TEST_F(LVTest, AClickOnTheSelectedRowOpensNoEditor) {
    ShowFullRowsWithABoxBeside(std::nullopt);
    lv->AddEntry("Report", std::nullopt, {}, "Report.htm");
    lv->AddEntry("Memo", std::nullopt, {}, "Memo.htm");
    QTreeWidget* view = lv->InnerView();
    const auto clickRow = [&](int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(lv->ListItem(row)).center());
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    };
    const auto editors = [&] { return view->viewport()->findChildren<QLineEdit*>().size(); };
    clickRow(1);
    clickRow(1);
    EXPECT_EQ(lv->ListIndex(), 1);
    EXPECT_EQ(editors(), 0);
    QTest::keyClicks(view, "Renamed");
    EXPECT_EQ(lv->ListItem(1)->text(0), "Report");
    EXPECT_EQ(lv->LabelEdit(), 1);

    lv->setLabelEdit(0);  // automatic
    clickRow(1);
    EXPECT_EQ(editors(), 1);
}

// The row of a key is found however rows came, moved or went: as a look
// through every row finds it.
TEST_F(LVTest, ItemByKeyFollowsRowsAddedMovedAndRemoved) {
    lv->AddHeadings("Name", 0.5, {{"Date", 0, 0.5}});
    const auto scanned = [&](const QString& key) -> QTreeWidgetItem* {
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            if (QvLV3::ItemKey(lv->ListItem(i)).compare(key, Qt::CaseInsensitive) == 0)
                return lv->ListItem(i);
        return nullptr;
    };
    const QStringList keys = {"a.htm", "B.htm", "c.htm", "d.htm", "e.htm", "gone.htm"};
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"added", [&] { lv->AddEntry("A", std::nullopt, {"3/1/2024"}, "a.htm"); }},
        {"added above", [&] { lv->AddEntry("B", 1, {"2/1/2024"}, "B.htm"); }},
        {"taken key dropped", [&] { lv->AddEntry("b", 1, {}, "b.HTM"); }},
        {"in a batch", [&] { lv->AddEntries({{"C", {"1/1/2024"}, QStringLiteral("c.htm")}, {"D", {}, QStringLiteral("d.htm")}}); }},
        {"in a row batch", [&] { QvLV3::RowBatch batch(*lv); lv->AddEntry("E", std::nullopt, {}, "e.htm"); }},
        {"sorted", [&] { lv->setSortKey(0); lv->setSorted(true); lv->setSorted(false); }},
        {"removed", [&] { lv->RemoveItem(QvLV3::ItemIndex(lv->ItemByKey("c.htm"))); }},
        {"taken out", [&] { delete lv->InnerView()->takeTopLevelItem(0); }},
        {"reset", [&] { lv->Reset(); }},
        {"again", [&] { lv->AddEntry("C again", std::nullopt, {}, "C.htm"); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        for (const QString& key : keys)
            EXPECT_EQ(lv->ItemByKey(key), scanned(key)) << key.toStdString();
    }
    EXPECT_EQ(lv->ItemByKey("c.htm")->text(0), "C again");
}

// Space selects the row with the focus before the window hears of the key (a
// window's Space command acts on that row), after a Ctrl+click took the
// selection off, with Ctrl held too; Space on the selected row keeps it.
TEST_F(LVTest, SpaceSelectsTheRowWithTheFocusBeforeTheWindowHearsOfIt) {
    ShowFullRowsWithABoxBeside(std::nullopt);
    for (const char* name : {"Bath", "Walk", "Lunch"})
        lv->AddEntry(name, std::nullopt, {}, QString(name) + ".htm");
    QTreeWidget* view = lv->InnerView();
    QList<int> heard;
    QObject::connect(lv.get(), &QvControl::KeyDown, lv.get(), [&](int16_t& key, int16_t&) {
        if (key == 32)
            heard << lv->ListIndex();
    });
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualItemRect(lv->ListItem(row)).center());
    };
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}}) {
        SCOPED_TRACE(modifiers == Qt::ControlModifier ? "Ctrl+Space" : "Space");
        heard.clear();
        click(2);
        click(2, Qt::ControlModifier);
        ASSERT_EQ(lv->ListIndex(), -1);
        QTest::keyClick(view, Qt::Key_Space, modifiers);
        EXPECT_EQ(heard, QList<int>{2});
        EXPECT_EQ(lv->ListIndex(), 2);
        QTest::keyClick(view, Qt::Key_Space, modifiers);
        EXPECT_EQ(heard, QList<int>({2, 2}));
        EXPECT_EQ(lv->ListIndex(), 2);
        // The next key goes on from there.
        QTest::keyClick(view, Qt::Key_Down);
        EXPECT_EQ(lv->ListIndex(), 3);
    }
}

// The user sorts the rows by a click on a heading, in place or by listing them
// again; the selected row's listed place is where it stood as the rows were
// listed. Rows added after the sort come after those listed, a removed row
// takes its place with it, a renamed row keeps it, equal rows keep their
// order among themselves; a new fill, and a sort the fill makes itself, list
// the rows anew.
TEST_F(LVTest, TheListedPlaceIsTheSelectedRowsPlaceBeforeTheUserSortedTheRows) {
    ShowActive(host.get());
    lv->show();
    lv->AddHeadings("Name", 0.5, {{"Date", 0, 0.5}});
    const QList<QvLV3::Entry> rows = {{"Cedar", {"3/1"}}, {"Aspen", {"3/3"}}, {"Birch", {"3/5"}}, {"Aspen", {"3/3"}}};
    const auto fill = [&] {
        lv->Reset();
        lv->AddEntries(rows);
    };
    // A heading click sorts in place, or lists the rows again in reverse.
    bool relist = false;
    QObject::connect(lv.get(), &QvLV3::ColumnClick, lv.get(), [&](int column) {
        const QvLV3::SortingRows sorting(*lv);
        if (relist) {
            QList<QvLV3::Entry> reversed;
            for (int i = lv->ListItemsCount(); i >= 1; --i)
                reversed << QvLV3::Entry{lv->ListItem(i)->text(0), {lv->ListItem(i)->text(1)}};
            lv->Reset();
            lv->AddEntries(reversed);
            return;
        }
        lv->setSortOrder(lv->SortOrder() == 0 ? 1 : 0);
        lv->setSorted(true);
        lv->setSortKey(int16_t(column - 1));
        lv->setSorted(false);
    });
    const auto clickHeading = [&](int column) {
        QHeaderView* header = lv->InnerView()->header();
        const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const auto select = [&](const QString& name, int nth = 0) {
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            if (lv->ListItem(i)->text(0) == name && nth-- == 0)
                lv->setListIndex(int16_t(i));
        return lv->ListIndex();
    };

    fill();
    EXPECT_EQ(select("Birch"), 3);
    EXPECT_EQ(lv->ListedIndex(), 3) << "as listed";
    clickHeading(1); // descending by name: Cedar, Birch, Aspen, Aspen
    EXPECT_EQ(Texts(), (QStringList{"Cedar", "Birch", "Aspen", "Aspen"}));
    EXPECT_EQ(select("Birch"), 2);
    EXPECT_EQ(lv->ListedIndex(), 3);
    EXPECT_EQ(select("Aspen", 1), 4);
    EXPECT_EQ(lv->ListedIndex(), 4) << "the second of equal rows";
    clickHeading(1); // ascending
    EXPECT_EQ(select("Cedar"), 4);
    EXPECT_EQ(lv->ListedIndex(), 1);

    relist = true;
    clickHeading(2); // listed again, reversed
    EXPECT_EQ(Texts(), (QStringList{"Cedar", "Birch", "Aspen", "Aspen"}));
    EXPECT_EQ(select("Birch"), 2);
    EXPECT_EQ(lv->ListedIndex(), 3);

    lv->AddEntry("Alder", std::nullopt, {"3/9"});
    EXPECT_EQ(lv->ListIndex(), 5);
    EXPECT_EQ(lv->ListedIndex(), 5) << "added after the rows listed";
    lv->RemoveItem(1); // Cedar, listed first
    EXPECT_EQ(select("Birch"), 1);
    EXPECT_EQ(lv->ListedIndex(), 2);

    lv->StartLabelEdit();
    lv->ListItem(1)->setText(0, "Beech"); // what committing the editor does
    EXPECT_EQ(lv->ListItem(1)->text(0), "Beech");
    EXPECT_EQ(lv->ListedIndex(), 2) << "renamed where it was listed";

    fill();
    relist = false;
    clickHeading(1);
    fill(); // a new listing
    EXPECT_EQ(select("Birch"), 3);
    EXPECT_EQ(lv->ListedIndex(), 3);
    // A sort the fill makes is part of the listing.
    lv->setSortOrder(0);
    lv->setSorted(true);
    lv->setSortKey(0);
    lv->setSorted(false);
    EXPECT_EQ(select("Birch"), 3);
    EXPECT_EQ(lv->ListedIndex(), 3);
    EXPECT_EQ(select("Cedar"), 4);
    EXPECT_EQ(lv->ListedIndex(), 4);
    lv->setListIndex(-1);
    EXPECT_EQ(lv->ListedIndex(), -1);
}
