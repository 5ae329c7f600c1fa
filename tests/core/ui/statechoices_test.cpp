#include "core/ui/statechoices.h"

#include "controls/qvcontrol.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace modUI;

namespace {

class StateChoices : public ::testing::Test {
protected:
    void SetUp() override {
        modControls::SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = std::make_unique<QWidget>();
        host->resize(600, 500);
        lv = new QvLV3(host.get());
        lv->resize(404, 404);
    }
    void TearDown() override {
        host.reset();
        modControls::SetScreenMetricsForTests(0, 0);
    }
    std::unique_ptr<QWidget> host;
    QvLV3* lv = nullptr;
};

} // namespace

// A state value names the entry chosen, the entries ticked or the row selected
// by its text or key, and finds it again wherever another filling lists it:
// before rows added, after rows removed, with quotes, bars and percent signs in
// the text. A value of a file written before holds a place, which keeps its
// meaning where the list reaches it; a value of neither kind is unreadable.
TEST_F(StateChoices, NameEntriesTicksAndRowsAndReadOlderPlaces) {
    QvCboList3 combo(host.get());
    EXPECT_EQ(StateChoiceValue(combo), "-1");
    for (const char* s : {"Bea", "Cal|1", "O'Brien 100%", "Dee"})
        combo.AddItem(s);
    for (int chosen = 0; chosen < combo.ListCount(); ++chosen) {
        combo.setListIndex(chosen);
        const QString value = StateChoiceValue(combo);
        EXPECT_FALSE(value.contains('|')) << value.toStdString();
        QvCboList3 again(host.get());
        for (const char* s : {"Abe", "cal|1", "Dee", "o'brien 100%"})
            again.AddItem(s);
        const std::optional<int> found = StateChoiceIndex(again, value);
        if (chosen == 0) {
            EXPECT_EQ(found, std::nullopt) << "Bea is gone";
            continue;
        }
        ASSERT_TRUE(found) << value.toStdString();
        EXPECT_EQ(again.List(*found).toLower(), combo.List(chosen).toLower());
    }
    // Older files: the place where the list reaches it, -1 for none; no number is unreadable.
    EXPECT_EQ(StateChoiceIndex(combo, "2"), 2);
    EXPECT_EQ(StateChoiceIndex(combo, "-1"), -1);
    EXPECT_EQ(StateChoiceIndex(combo, "4"), std::nullopt);
    EXPECT_THROW(StateChoiceIndex(combo, "Cal"), std::runtime_error);
    combo.setListIndex(0);
    EXPECT_FALSE(ChooseStateEntry(combo, StateNamesValue({"Zed"})));
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_TRUE(ChooseStateEntry(combo, StateNamesValue({"DEE"})));
    EXPECT_EQ(combo.ListIndex(), 3);

    QvListCheck3 check(host.get());
    for (const char* s : {"Meals", "Walks", "Meals", "Baths"})
        check.AddItem(s);
    check.setSelected(2, true);
    check.setSelected(3, true);
    const QString ticked = StateCheckedValue(check);
    QvListCheck3 moved(host.get());
    for (const char* s : {"Baths", "Added", "Meals", "Walks"})
        moved.AddItem(s);
    EXPECT_EQ(StateCheckedPlaces(moved, ticked), (QList<int>{2, 0}));
    EXPECT_EQ(StateCheckedPlaces(moved, StateCheckedValue(QvListCheck3(host.get()))), QList<int>{});
    EXPECT_EQ(StateCheckedPlaces(moved, "0'3'9'"), (QList<int>{0, 3}));
    EXPECT_EQ(StateCheckedPlaces(moved, ""), QList<int>{});
    EXPECT_THROW(StateCheckedPlaces(moved, "0'x'"), std::runtime_error);

    // Rows by key, or by their texts where they have none.
    EXPECT_EQ(StateRowValue(lv), "-1");
    EXPECT_EQ(StateRowValue(nullptr), "-1");
    lv->AddHeadings("Name", 0.5, {{"Date", 0, 0.5}});
    lv->AddEntries({{"Birch", {"3/5/2024"}, "Birch.htm"}, {"Aspen", {"3/3/2024"}, "Aspen.htm"}});
    lv->AddEntry("Total", std::nullopt, {"5"});
    const QString keyed = (lv->setListIndex(2), StateRowValue(lv));
    const QString texts = (lv->setListIndex(3), StateRowValue(lv));
    lv->Reset();
    lv->AddEntry("Total", std::nullopt, {"5"});
    lv->AddEntries({{"Aardvark", {"3/9/2024"}, "Aardvark.htm"}, {"Aspen", {"3/3/2024"}, "aspen.HTM"}});
    EXPECT_EQ(StateRowIndex(*lv, keyed), 3);
    EXPECT_EQ(StateRowIndex(*lv, texts), 1);
    lv->Reset();
    lv->AddEntry("Gross", std::nullopt, {"9"});
    lv->AddEntry("Total", std::nullopt, {"6"});
    EXPECT_EQ(StateRowIndex(*lv, keyed), std::nullopt);
    EXPECT_EQ(StateRowIndex(*lv, texts), 2) << "the total, its figure changed";
    EXPECT_EQ(StateRowIndex(*lv, StateNamesValue({"", "", "Net", "5"})), std::nullopt);
    lv->Reset();
    lv->AddEntry("Total", std::nullopt, {"6"});
    EXPECT_EQ(StateRowIndex(*lv, "1"), 1);
    EXPECT_EQ(StateRowIndex(*lv, "2"), std::nullopt);
    EXPECT_THROW(StateRowIndex(*lv, "x"), std::runtime_error);
    EXPECT_FALSE(SelectStateRow(*lv, keyed));
    EXPECT_EQ(lv->ListIndex(), 1);
}
