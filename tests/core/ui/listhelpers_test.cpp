/*
 * Exercises the helpers that sort lists and list views, find and tick entries by text, fill
 * combos, and turn a selection into a text value that is later looked up again. The tests share a
 * list view on an unshown host widget, built anew for each test, and add other controls to the
 * same host as needed. They fill a control, call a helper and compare the displayed texts in
 * order, along with the selection, ticks, keys or tags. List view rows count from 1, while cells
 * within a row and entries of the other lists count from 0.
 */
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"

#include "controls/qvcontrol.h"
#include "model/payroll/paycalendar.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace modUI;
using namespace modDataOps;

namespace {

class ListHelpersTest : public ::testing::Test {
protected:
    // The screen metrics are fixed before any control is built, so sizes in twips come out the
    // same on every display.
    void SetUp() override {
        modControls::SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = std::make_unique<QWidget>();
        host->resize(600, 500);
        lv = new QvLV3(host.get());
        lv->resize(404, 404);
    }
    // The host goes first and takes the list view with it, so the test's own controls are gone
    // before the metrics change again.
    void TearDown() override {
        host.reset();
        modControls::SetScreenMetricsForTests(0, 0);
    }
    // Reads one column from top to bottom, which lets a test check the whole row order in one
    // comparison. Rows run from 1 to the count, but c is the cell index and starts at 0.
    QStringList Column(int c) const {
        QStringList r;
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            r << lv->ListItem(i)->text(c);
        return r;
    }
    // A template, so that the list, combo, check list and plain list adapter can all be read
    // through the ListCount and List(i) they share.
    template <class L> static QStringList Items(const L& l) {
        QStringList r;
        for (int i = 0; i < l.ListCount(); ++i)
            r << l.List(i);
        return r;
    }
    std::unique_ptr<QWidget> host;
    // Owned by the host as its Qt child, so it is never deleted here and is dangling once the host
    // is reset.
    QvLV3* lv = nullptr;
};

} // namespace

TEST_F(ListHelpersTest, DateSortIsTheUnstableInsertionSort) {
    lv->AddHeadings("Time", 0.5, {{"What", 0, 0.4}});
    lv->AddEntry("2:00 PM", std::nullopt, {"A"}, "ka");
    lv->AddEntry("1:30 PM", std::nullopt, {"B"}, "kb");
    lv->AddEntry("2:00 PM", std::nullopt, {"C"}, "kc");
    // Row 2 is B, the row that the sort moves to the top.
    lv->setListIndex(2);
    SortListViewByDate(*lv, 0, 0);
    // Each row is placed before those equal to it: A, then B before A, then C between them because
    // it ties with A. So C ends up ahead of A although it was added later.
    EXPECT_EQ(Column(1), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(lv->ListIndex(), 2); // the position, not the row
    EXPECT_EQ(QvLV3::ItemKey(lv->ListItem(1)), "kb");
    SortListViewByDate(*lv, 0, 1);
    // The descending sort starts from B, C, A, not from the order of adding. C goes before B, then
    // A goes before its equal C, which gives A, C, B.
    EXPECT_EQ(Column(1), (QStringList{"A", "C", "B"}));
    lv->setListIndex(-1);
    SortListViewByDate(*lv, 0, 0);
    // With no row selected, the sort must not select one.
    EXPECT_EQ(lv->ListIndex(), -1);
}

TEST_F(ListHelpersTest, DateSortOnALaterColumnAndNumberSort) {
    lv->AddHeadings("Name", 0.3, {{"Date", 0, 0.3}, {"Amount", 1, 0.3}});
    lv->AddEntry("x", std::nullopt, {"1/3/06", "5.00"});
    lv->AddEntry("y", std::nullopt, {"12/5/05", ""});
    lv->AddEntry("z", std::nullopt, {"6/1/06", "3.00"});
    SortListViewByDate(*lv, 1, 0);
    // Compared as text, 1/3/06 would stay ahead of 12/5/05. Compared as dates, December 2005 comes
    // first.
    EXPECT_EQ(Column(0), (QStringList{"y", "x", "z"}));
    lv->Reset();
    lv->AddEntry("a", std::nullopt, {"", "5.00"});
    lv->AddEntry("b", std::nullopt, {"", ""});
    lv->AddEntry("c", std::nullopt, {"", "3.00"});
    SortListViewByNumber(*lv, 2, 0);
    EXPECT_EQ(Column(2), (QStringList{"3.00", "", "5.00"}));
    lv->Reset();
    lv->AddEntry("a", std::nullopt, {"", "$120.00"});
    lv->AddEntry("b", std::nullopt, {"", "$95.00"});
    SortListViewByNumber(*lv, 2, 0);
    // The dollar sign must not force a text comparison, which would put $120.00 before $95.00
    // because 1 is less than 9.
    EXPECT_EQ(Column(0), (QStringList{"b", "a"}));
    SortListViewByNumber(*lv, 2, 1);
    EXPECT_EQ(Column(0), (QStringList{"a", "b"}));
}

// The rows a date sort places again leave the figures fitted to the widest.
TEST_F(ListHelpersTest, DateSortKeepsTheWidestFigureWhole) {
    // The Amount column starts with a fifth of the width, and the long amount moves from row 1 to
    // row 2 in the sort.
    lv->AddHeadings("Date", 0.3, {{"Name", 0, 0.5}, {"Amount", 1, 0.2}});
    lv->setColumnKinds({modControls::ColumnKind::Date, modControls::ColumnKind::Word, modControls::ColumnKind::Figure});
    lv->AddEntry("6/1/06", std::nullopt, {"x", "$132,900,000.00"});
    lv->AddEntry("1/3/06", std::nullopt, {"y", "$5.00"});
    SortListViewByDate(*lv, 0, 0);
    EXPECT_EQ(Column(1), (QStringList{"y", "x"}));
    // The needed width is asked of the control instead of being written in pixels, so the check
    // holds with any font.
    EXPECT_GE(lv->InnerView()->columnWidth(2), lv->CellWidthFor("$132,900,000.00"));
    EXPECT_GE(lv->InnerView()->columnWidth(0), lv->CellWidthFor("6/1/06"));
}

// Ten years of documents, thousands of rows: a click on the Date heading and
// back on Name places them all at once, each row keeping its key and tag (the
// benchmark times it: placing each row among those placed before took the
// square of their number, half a minute for 5000 rows).
TEST_F(ListHelpersTest, DateSortOfThousandsOfRowsKeepsKeysAndTags) {
    SetDocumentListHeadings(*lv);
    QList<QvLV3::Entry> rows;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        // 7919 and 3650 have no common factor, so the first 3650 rows each get a different day in
        // scrambled order. The other 1350 repeat days: row 3650 has the date of row 0. The sort
        // therefore meets both disorder and ties.
        const QDate day = QDate(2025, 12, 31).addDays(-((i * 7919) % 3650));
        // Four padded digits make the text order of the names the same as their number order,
        // which the last check relies on.
        const QString name = QStringLiteral("Memo %1").arg(i, 4, 10, QLatin1Char('0'));
        rows.append({name, {"Memo", day.toString("M/d/yy")}, name + ".htm", QString::number(i)});
    }
    lv->AddEntries(rows);
    lv->setListIndex(7);
    // The heading clicked is counted from 1, so heading 3 is the date that the loop below reads as
    // cell 2.
    SortListViewOnColumnClick(*lv, 3, 3);
    ASSERT_EQ(lv->ListItemsCount(), count);
    // Neighbours may be equal but never out of order. A click may sort either way, so the
    // comparison is negated when the order is descending (1).
    for (int i = 2; i <= count; ++i)
        ASSERT_LE(CompareDateTexts(lv->ListItem(i - 1)->text(2), lv->ListItem(i)->text(2)) * (lv->SortOrder() == 1 ? -1 : 1), 0)
            << i;
    EXPECT_EQ(lv->ListIndex(), 7);
    // Top, middle and bottom rows are sampled. The name yields both expected values: "Memo 0042"
    // must have the key "Memo 0042.htm" and the tag 42, as mid(5) skips "Memo " and toInt drops
    // the zeros. The lookup with .HTM shows that keys ignore case.
    for (const int i : {1, 2500, count}) {
        const QTreeWidgetItem* row = lv->ListItem(i);
        EXPECT_EQ(QvLV3::ItemKey(row), row->text(0) + ".htm");
        EXPECT_EQ(QvLV3::ItemTag(row).toInt(), row->text(0).mid(5).toInt());
        EXPECT_EQ(lv->ItemByKey(row->text(0) + ".HTM"), row);
    }
    SortListViewOnColumnClick(*lv, 1, 3);
    EXPECT_EQ(lv->ListItem(1)->text(0), lv->SortOrder() == 0 ? "Memo 0000" : "Memo 4999");
}

TEST_F(ListHelpersTest, EmptyAndSingleRowSorts) {
    lv->setSorted(true);
    SortListViewByDate(*lv, 0, 0);
    EXPECT_TRUE(lv->Sorted()); // an empty list view is left as it is
    lv->AddEntry("1/1/20", std::nullopt, {}, "only");
    SortListViewByDate(*lv, 0, 0);
    // One row is enough for the sort to run, and it turns the control's own sorting off; otherwise
    // that could reorder rows the helper has placed.
    EXPECT_FALSE(lv->Sorted());
    EXPECT_EQ(lv->ListItemsCount(), 1);
    EXPECT_EQ(QvLV3::ItemKey(lv->ListItem(1)), "only");
}

TEST_F(ListHelpersTest, ListSorts) {
    // Controls on the stack may have the host as parent because they are destroyed at the end of
    // the test, before TearDown deletes the host and whatever children it still has.
    QvList3 list(host.get());
    for (const char* s : {"beta", "Alpha", "alpha"})
        list.AddItem(s);
    SortListAlphabetically(list);
    // Case is ignored, so Alpha and alpha tie and the one added later comes first, as in the date
    // sort.
    EXPECT_EQ(Items(list), (QStringList{"alpha", "Alpha", "beta"}));
    EXPECT_EQ(list.ListIndex(), -1);

    QListWidget plainWidget;
    PlainList plain(&plainWidget);
    for (const char* s : {"3:00 PM: Walk", "Lunch", "9:00 AM: Wake", "Bath"})
        plain.AddItem(s);
    SortListKeepChecked(plain);
    // Items without a leading time equal everything and go to the top of the list built so far.
    EXPECT_EQ(Items(plain), (QStringList{"Bath", "9:00 AM: Wake", "Lunch", "3:00 PM: Walk"}));

    QvListCheck3 check(host.get());
    for (const char* s : {"1:30 PM: Bath", "12:00 PM: Lunch", "3:00 PM: Walk"})
        check.AddItem(s);
    // The tick belongs to the 1:30 PM entry, not to place 0, and must follow it to place 1 when
    // noon is sorted ahead of it.
    check.setSelected(0, true);
    SortListKeepChecked(check);
    EXPECT_EQ(Items(check), (QStringList{"12:00 PM: Lunch", "1:30 PM: Bath", "3:00 PM: Walk"}));
    EXPECT_FALSE(check.Selected(0));
    EXPECT_TRUE(check.Selected(1));
    EXPECT_FALSE(check.Selected(2));
}

TEST_F(ListHelpersTest, FindCheckSelectCountRemove) {
    QvCboList3 combo(host.get());
    for (const char* s : {"Memos", "Other", "memos"})
        combo.AddItem(s);
    SelectListItemByText(combo, "nothing");
    EXPECT_EQ(combo.ListIndex(), -1);
    // Both Memos and memos match without regard to case; the first is chosen.
    SelectListItemByText(combo, "MEMOS");
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(CountListItemsByText(combo, "memos"), 2);
    EXPECT_TRUE(ListContainsText(combo, "other"));
    // Removes just the first match, so the later memos stays.
    RemoveListItemByText(combo, "memos");
    EXPECT_EQ(Items(combo), (QStringList{"Other", "memos"}));

    QvListCheck3 check(host.get());
    EXPECT_EQ(CountCheckedItems(check), 0);
    EXPECT_FALSE(ListContainsText(check, "x"));
    CheckAllListItems(check, true);
    EXPECT_EQ(check.ListIndex(), -1);
    for (const char* s : {"FIT", "SIT", "SIT"})
        check.AddItem(s);
    // Two entries read SIT, but only the first, at place 1, is ticked.
    CheckListItemByText(check, "sit", true);
    CheckListItemByText(check, "", true);
    EXPECT_EQ(CountCheckedItems(check), 1);
    EXPECT_TRUE(check.Selected(1));
    CheckAllListItems(check, true);
    EXPECT_EQ(CountCheckedItems(check), 3);
    EXPECT_EQ(check.ListIndex(), -1);
    // Ticking or clearing every entry must leave the current entry alone, whether that is none, as
    // above, or place 2.
    check.setListIndex(2);
    CheckAllListItems(check, false);
    EXPECT_EQ(CountCheckedItems(check), 0);
    EXPECT_EQ(check.ListIndex(), 2);
}

TEST_F(ListHelpersTest, DocumentTypeComboAndHeadings) {
    QvCboList3 combo(host.get());
    int clicks = 0;
    QObject::connect(&combo, &QvControl::Click, &combo, [&] { ++clicks; });
    FillDocumentTypeCombo(combo, "Payroll");
    EXPECT_EQ(combo.ListCount(), 41);
    EXPECT_EQ(combo.ListIndex(), 0);
    // Filling selects the first entry and raises Click once, so a handler connected beforehand
    // runs during the fill.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(IsDocumentTypeSelected(combo));
    combo.setListIndex(2);
    EXPECT_FALSE(IsDocumentTypeSelected(combo));
    FillDocumentTypeCombo(combo, "");
    EXPECT_EQ(combo.ListCount(), 1);
    SetDocumentListHeadings(*lv);
    ASSERT_EQ(lv->ColumnCount(), 3);
    // 2820 twips are 188 pixels at 15 twips to the pixel, which is why the fixture fixes the
    // metrics.
    EXPECT_FLOAT_EQ(lv->ColumnWidthTwips(1), 2820);
    EXPECT_EQ(lv->InnerView()->headerItem()->text(2), "Date");
}

TEST_F(ListHelpersTest, DateRangeComboAndPickers) {
    QvCboList3 combo(host.get());
    FillDateRangeCombo(combo, 0);
    // The second fill must replace the entries of the first, or the count would double.
    FillDateRangeCombo(combo, 0);
    EXPECT_EQ(combo.ListCount(), 26);
    EXPECT_EQ(combo.ListIndex(), 0);
    QvDT3 from(host.get()), to(host.get());
    // Today is passed in, so the expected ranges don't depend on the day the test runs.
    const vb::Date today = vb::DateSerial(2024, 3, 12);
    const PayCalendar none = modPayDates::PayCalendarFor(vb::Variant::null(), today);
    SetDateRange("This Month", from, to, today, none);
    EXPECT_EQ(vb::CDate(from.Value()).toQDate(), QDate(2024, 3, 1));
    EXPECT_EQ(vb::CDate(to.Value()).toQDate(), QDate(2024, 3, 31));
    SetDateRange("Next Pay Period", from, to, today, none); // no pay dates: nothing changes
    EXPECT_EQ(vb::CDate(from.Value()).toQDate(), QDate(2024, 3, 1));
    SetDateRange("Last Pay Period", from, to, today, none);
    // Unlike Next Pay Period, this preset still acts without pay dates: the end moves from March
    // 31 to today, March 12, and the start reads March 1.
    EXPECT_EQ(vb::CDate(from.Value()).toQDate(), QDate(2024, 3, 1));
    EXPECT_EQ(vb::CDate(to.Value()).toQDate(), QDate(2024, 3, 12));
    SetDateRange("No such preset", from, to, today, none);
    EXPECT_EQ(vb::CDate(to.Value()).toQDate(), QDate(2024, 3, 12));
    // No override cursor may be left behind, including by the presets that changed nothing.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A state value names the entry chosen, the entries ticked or the row selected
// by its text or key, and finds it again wherever another filling lists it:
// before rows added, after rows removed, with quotes, bars and percent signs in
// the text. A value of a file written before holds a place, which keeps its
// meaning where the list reaches it; a value of neither kind is unreadable.
TEST_F(ListHelpersTest, StateValuesNameEntriesTicksAndRowsAndReadOlderPlaces) {
    QvCboList3 combo(host.get());
    EXPECT_EQ(StateChoiceValue(combo), "-1");
    for (const char* s : {"Bea", "Cal|1", "O'Brien 100%", "Dee"})
        combo.AddItem(s);
    for (int chosen = 0; chosen < combo.ListCount(); ++chosen) {
        combo.setListIndex(chosen);
        const QString value = StateChoiceValue(combo);
        // Holds even for Cal|1, so a bar in an entry's text can't appear as it stands in the
        // value.
        EXPECT_FALSE(value.contains('|')) << value.toStdString();
        QvCboList3 again(host.get());
        // Dee and O'Brien have swapped places and the case differs, so a value that held only a
        // place would find the wrong entry.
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
    // Places count from 0, so 4 is just past the four entries. That is reported as not found,
    // while text that is no number throws.
    EXPECT_EQ(StateChoiceIndex(combo, "4"), std::nullopt);
    EXPECT_THROW(StateChoiceIndex(combo, "Cal"), std::runtime_error);
    combo.setListIndex(0);
    // A name not in the list returns false and leaves the current choice as it was.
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
    // The places come in the order of the saved ticks, Meals then Baths, not in list order.
    EXPECT_EQ(StateCheckedPlaces(moved, ticked), (QList<int>{2, 0}));
    EXPECT_EQ(StateCheckedPlaces(moved, StateCheckedValue(QvListCheck3(host.get()))), QList<int>{});
    // In the older form an apostrophe ends each place. Place 9 is beyond the four entries and is
    // dropped while the others are kept.
    EXPECT_EQ(StateCheckedPlaces(moved, "0'3'9'"), (QList<int>{0, 3}));
    EXPECT_EQ(StateCheckedPlaces(moved, ""), QList<int>{});
    // One unreadable place rejects the whole value, even though the 0 before it is valid.
    EXPECT_THROW(StateCheckedPlaces(moved, "0'x'"), std::runtime_error);

    // Rows by key, or by their texts where they have none.
    EXPECT_EQ(StateRowValue(lv), "-1");
    EXPECT_EQ(StateRowValue(nullptr), "-1");
    lv->AddHeadings("Name", 0.5, {{"Date", 0, 0.5}});
    lv->AddEntries({{"Birch", {"3/5/2024"}, "Birch.htm"}, {"Aspen", {"3/3/2024"}, "Aspen.htm"}});
    lv->AddEntry("Total", std::nullopt, {"5"});
    // The comma operator selects the row first and only then reads its value.
    const QString keyed = (lv->setListIndex(2), StateRowValue(lv));
    const QString texts = (lv->setListIndex(3), StateRowValue(lv));
    lv->Reset();
    lv->AddEntry("Total", std::nullopt, {"5"});
    lv->AddEntries({{"Aardvark", {"3/9/2024"}, "Aardvark.htm"}, {"Aspen", {"3/3/2024"}, "aspen.HTM"}});
    // Aspen has moved from row 2 to row 3 and its key is now in another case, yet the key still
    // finds it.
    EXPECT_EQ(StateRowIndex(*lv, keyed), 3);
    EXPECT_EQ(StateRowIndex(*lv, texts), 1);
    lv->Reset();
    lv->AddEntry("Gross", std::nullopt, {"9"});
    lv->AddEntry("Total", std::nullopt, {"6"});
    // A keyed row that has gone is not found, even though the list still has a row at its old
    // position.
    EXPECT_EQ(StateRowIndex(*lv, keyed), std::nullopt);
    EXPECT_EQ(StateRowIndex(*lv, texts), 2) << "the total, its figure changed";
    EXPECT_EQ(StateRowIndex(*lv, StateNamesValue({"", "", "Net", "5"})), std::nullopt);
    lv->Reset();
    lv->AddEntry("Total", std::nullopt, {"6"});
    // Older row places count from 1, unlike the places of combos and check lists, so "2" is
    // already past the end of this one-row list.
    EXPECT_EQ(StateRowIndex(*lv, "1"), 1);
    EXPECT_EQ(StateRowIndex(*lv, "2"), std::nullopt);
    EXPECT_THROW(StateRowIndex(*lv, "x"), std::runtime_error);
    EXPECT_FALSE(SelectStateRow(*lv, keyed));
    EXPECT_EQ(lv->ListIndex(), 1);
}
