// The one rule lists fit their columns by: shares kept while they fit; figures
// and dates widened to their widest value, the words giving way first to a few
// characters, then the figures' spare share, then the words to "…" when that
// makes them fit; a list that scrolls anyway scrolls with every figure whole
// and every word keeping a few characters; a word cut short takes the room
// another column's values leave unused. And the report list applying
// it as it is filled, with its headings and cut words shortened by "…" and
// shown whole in tool tips, and a column the user sized held.
#include "controls/columnfit.h"
#include "controls/qvlv3.h"
#include "controls_test_util.h"
#include "listcells.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using modControls::ColumnKind;
using modControls::ColumnRoom;
using modControls::ColumnWidths;

namespace {

constexpr ColumnKind W = ColumnKind::Word, F = ColumnKind::Figure, D = ColumnKind::Date;

TEST(ColumnWidths, SharesFiguresAndWordsGivingWay) {
    struct Case {
        const char* what;
        QList<ColumnRoom> columns;
        int room;
        QList<int> widths;
    } cases[] = {
        {"shares that fit are kept", {{100, W, 0, 30, 10}, {60, F, 40, 30, 10}}, 200, {100, 60}},
        {"a figure wider than its share widens, the word gives the room",
         {{100, W, 0, 30, 10}, {60, F, 90, 30, 10}}, 160, {70, 90}},
        {"words give in proportion to what they have beyond a few characters",
         {{130, W, 0, 30, 10}, {80, W, 0, 30, 10}, {40, D, 70, 30, 10}}, 220, {90, 60, 70}},
        {"a figure's spare share goes after the words reached a few characters",
         {{100, W, 0, 30, 10}, {100, F, 50, 30, 10}}, 120, {30, 90}},
        {"then the words down to an ellipsis",
         {{100, W, 0, 30, 10}, {100, F, 90, 30, 10}}, 100, {10, 90}},
        {"figures alone wider than the list: all whole, the words keep a few characters, the list scrolls",
         {{100, W, 0, 30, 10}, {80, F, 90, 30, 10}, {80, D, 70, 30, 10}}, 150, {30, 90, 70}},
        {"words at an ellipsis would still not fit: they keep a few characters",
         {{100, W, 0, 30, 10}, {100, W, 0, 30, 10}, {100, F, 95, 30, 10}}, 110, {30, 30, 95}},
        {"words at an ellipsis just fit: squeezed that far",
         {{100, W, 0, 30, 10}, {100, W, 0, 30, 10}, {100, F, 95, 30, 10}}, 115, {10, 10, 95}},
        {"an empty figure column keeps a few characters",
         {{100, W, 0, 30, 10}, {100, F, 0, 30, 10}}, 50, {20, 30}},
        {"a word narrower than a few characters keeps its share", {{20, W, 0, 30, 10}, {100, F, 95, 30, 10}}, 115,
         {20, 95}},
        {"a word narrower than a few characters gets them where the list scrolls anyway",
         {{20, W, 0, 30, 10}, {100, F, 95, 30, 10}}, 100, {30, 95}},
        // A heading keeps its three characters and "…" in every state, the list
        // scrolling sideways where those and the values do not fit.
        {"a figure of small values and a small share keeps its heading's characters where the list scrolls anyway",
         {{30, W, 0, 30, 10}, {35, F, 30, 35, 10, 38}, {35, F, 30, 35, 10, 37}}, 80, {30, 38, 37}},
        {"a figure's heading takes its room from the words",
         {{100, W, 0, 30, 10}, {20, F, 15, 20, 10, 38}}, 120, {82, 38}},
        {"a word column's heading keeps its characters where its share is less",
         {{100, W, 0, 30, 10}, {20, W, 0, 30, 10, 36}}, 120, {84, 36}},
        {"a word whose heading a lone ellipsis would cut keeps a few characters, the list scrolling",
         {{100, W, 0, 30, 10, 27}, {100, F, 90, 30, 10}}, 115, {30, 90}},
        // A word its column cuts takes the room its neighbours' values leave
        // unused, and the room the list leaves free: a short word shows whole
        // where the list has room for it.
        {"a cut word takes the room another word leaves unused", {{60, W, 40, 30, 10}, {40, W, 50, 30, 10}}, 100,
         {50, 50}},
        {"first the room the list leaves free", {{40, W, 30, 30, 10}, {40, W, 45, 30, 10}, {15, F, 10, 30, 10}},
         100, {40, 45, 15}},
        {"only down to the other's widest value", {{50, W, 45, 30, 10}, {50, W, 70, 30, 10}}, 100, {45, 55}},
        {"nor below the other's heading", {{60, W, 20, 30, 10, 50}, {40, W, 60, 30, 10}}, 100, {50, 50}},
        {"a figure's room beyond its widest value too", {{40, W, 60, 30, 10}, {60, F, 30, 30, 10, 35}}, 100,
         {60, 40}},
        {"two cut words share what there is by what each lacks",
         {{40, W, 60, 30, 10}, {20, W, 30, 30, 10}, {60, W, 30, 30, 10}}, 120, {60, 30, 30}},
        {"a date widened, the routine with room, the status at its heading: the status whole",
         {{50, D, 60, 30, 10}, {100, W, 40, 30, 10}, {40, W, 55, 30, 10, 45}}, 190, {60, 75, 55}},
        {"a word whose values are not known neither gives nor takes",
         {{60, W, 0, 30, 10}, {40, W, 50, 30, 10}}, 100, {60, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ColumnWidths(c.columns, c.room), c.widths);
    }
}

class ColumnFit : public ::testing::Test {
protected:
    void SetUp() override {
        lv = std::make_unique<QvLV3>();
        lv->resize(300, 200);
        lv->show();
        lv->AddHeadings("Name", 0.5, {{"Check No.", 1, 0.2}, {"Amount", 1, 0.3}});
        lv->setColumnKinds({W, F, F});
        QApplication::processEvents();
    }
    QTreeWidget* View() const { return lv->InnerView(); }
    int Sum() const {
        int sum = 0;
        for (int c = 0; c < View()->columnCount(); ++c)
            sum += View()->columnWidth(c);
        return sum;
    }
    std::unique_ptr<QvLV3> lv;
};

// Filling the list refits it: the amount whole, the name shortened with its
// tip whole, every column in view without a sideways bar.
TEST_F(ColumnFit, AFilledListShowsItsFiguresWholeAndEveryColumn) {
    const QString name = "Margaret Whitmore-Alexandersen of the long name";
    const QString amount = "$132,900,000.00";
    lv->AddEntry("Ann", std::nullopt, {"101", "$5.00"});
    const int shareOfName = View()->columnWidth(0);
    lv->AddEntry(name, std::nullopt, {"10001", amount});
    QApplication::processEvents();
    EXPECT_GE(View()->columnWidth(2), lv->CellWidthFor(amount));
    EXPECT_LT(View()->columnWidth(0), shareOfName);
    EXPECT_LE(Sum(), View()->viewport()->width());
    EXPECT_EQ(View()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(View()->textElideMode(), Qt::ElideRight);
    // Taking the wide row out gives the name its share back.
    lv->RemoveItem(2);
    EXPECT_EQ(View()->columnWidth(0), shareOfName);
}

// A font change measures the figures again.
TEST_F(ColumnFit, ALargerFontWidensTheFigures) {
    lv->AddEntry("Ann", std::nullopt, {"10001", "$132,900.00"});
    const int before = View()->columnWidth(2);
    QFont large = View()->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    lv->setFontObject(large);
    QApplication::processEvents();
    EXPECT_GT(View()->columnWidth(2), before);
    EXPECT_GE(View()->columnWidth(2), lv->CellWidthFor("$132,900.00"));
}

// Rows placed in a batch, at an index, are fitted when the batch ends: the
// widest amount whole, the last row placed selected.
TEST_F(ColumnFit, RowsPlacedInABatchAreFittedWhenItEnds) {
    const QString amount = "$132,900,000.00";
    {
        QvLV3::RowBatch batch(*lv);
        lv->AddEntry("Ann", 1, {"101", "$5.00"});
        lv->AddEntry("Bob", 1, {"10001", amount});
    }
    QApplication::processEvents();
    EXPECT_GE(View()->columnWidth(2), lv->CellWidthFor(amount));
    EXPECT_LE(Sum(), View()->viewport()->width());
    EXPECT_EQ(lv->ListIndex(), 1);
}

// New headings show words until told otherwise: a stale kind never widens another list's column.
TEST_F(ColumnFit, NewHeadingsForgetTheKinds) {
    lv->AddHeadings("One", 0.5, {{"Two", 0, 0.5}});
    EXPECT_TRUE(lv->ColumnKinds().isEmpty());
}

// A heading its column shortens shows whole where the pointer rests on it; one
// shown whole shows no tip.
TEST_F(ColumnFit, AShortenedHeadingShowsWholeInAToolTip) {
    lv->AddEntry("Ann", std::nullopt, {"101", "$5.00"});
    lv->resize(140, 200);
    QApplication::processEvents();
    QHeaderView* header = View()->header();
    ASSERT_LT(header->sectionSize(1), header->fontMetrics().horizontalAdvance("Check No."));
    EXPECT_EQ(quorvtest::TipOverHeading(header, 1), "Check No.");
    // The figure's heading keeps "Che…", the name's column giving the room; its heading stays whole.
    ASSERT_FALSE(modControls::HeadingCut(header, 0));
    EXPECT_GE(header->sectionSize(1), modControls::HeadingFewCharactersWidth(View(), 1));
    EXPECT_EQ(quorvtest::TipOverHeading(header, 0), "");
    // Widened, the heading shows whole and its tip goes.
    lv->resize(600, 200);
    QApplication::processEvents();
    EXPECT_EQ(quorvtest::TipOverHeading(header, 1), "");
}

// A column the user dragged wider keeps its width when rows are listed again
// (as a sort lists them) and added; a figure column dragged narrower than its
// widest value widens to it at the next fill. A change of the list's size or
// font gives every column its fitted width again.
TEST_F(ColumnFit, AColumnTheUserSizedHoldsUntilTheListChangesSizeOrFont) {
    lv->resize(400, 200);
    lv->AddEntry("Ann", std::nullopt, {"101", "$5.00"});
    lv->AddEntry("Bob", std::nullopt, {"102", "$7.00"});
    QApplication::processEvents();
    const int fitted = View()->columnWidth(0);
    quorvtest::DragColumnEdge(View(), 0, 60);
    const int held = View()->columnWidth(0);
    ASSERT_GT(held, fitted + 40);
    const auto listAgain = [&] {
        lv->Reset();
        QvLV3::RowBatch batch(*lv);
        lv->AddEntry("Bob", 1, {"102", "$7.00"});
        lv->AddEntry("Ann", 1, {"101", "$5.00"});
    };
    listAgain();
    QApplication::processEvents();
    EXPECT_EQ(View()->columnWidth(0), held);
    lv->AddEntry("Cleo", std::nullopt, {"10001", "$132,900.00"});
    EXPECT_EQ(View()->columnWidth(0), held);
    EXPECT_GE(View()->columnWidth(2), lv->CellWidthFor("$132,900.00"));

    // The amounts dragged narrower than "$132,900.00": whole again at the next fill.
    quorvtest::DragColumnEdge(View(), 2, -View()->columnWidth(2) + 10);
    ASSERT_LT(View()->columnWidth(2), lv->CellWidthFor("$132,900.00"));
    listAgain();
    lv->AddEntry("Cleo", std::nullopt, {"10001", "$132,900.00"});
    EXPECT_GE(View()->columnWidth(2), lv->CellWidthFor("$132,900.00"));
    EXPECT_EQ(View()->columnWidth(0), held);

    // Resized, the list fits its columns again.
    lv->resize(420, 200);
    QApplication::processEvents();
    EXPECT_LT(View()->columnWidth(0), held);
    EXPECT_LE(Sum(), View()->viewport()->width());

    // Dragged again, then a font change: fitted again.
    quorvtest::DragColumnEdge(View(), 0, 60);
    const int again = View()->columnWidth(0);
    QFont larger = View()->font();
    larger.setPointSizeF(larger.pointSizeF() + 1);
    lv->setFontObject(larger);
    QApplication::processEvents();
    EXPECT_NE(View()->columnWidth(0), again);
    EXPECT_LE(Sum(), View()->viewport()->width());
}

} // namespace
