// The list controls behind the document commands and the day views: real
// list views and list boxes, real files.
#include "documenttab.h"

#include "model/schedule/scheduledb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <memory>

using namespace modFileIO;

namespace {

// Builds a new tab for each test with "Schedule" as its root, so row 0 of the folder list is
// Schedule and row 1 Alpha Inbox. The folders and documents pointers are borrowed from the tab and
// are valid only while it lives.
class ListAdapters : public quorvtest::Fixture {
protected:
    std::unique_ptr<DocumentTab> tab;
    QvList3* folders = nullptr;
    QvLV3* documents = nullptr;

    void SetUp() override {
        Fixture::SetUp();
        // Must come before the tab is made, because the constructor of DocumentTab fills the
        // folder list.
        ASSERT_TRUE(QDir().mkpath(dataFolder() + "/Employee Documents/Alpha Inbox"));
        tab = std::make_unique<DocumentTab>("Schedule");
        folders = tab->folders;
        documents = tab->documents;
    }
    void TearDown() override {
        // The controls go before the base fixture takes down what they were built on.
        tab.reset();
        Fixture::TearDown();
    }
    QString data(const QString& relative) const { return dataFolder() + "/" + relative; }
    QStringList keys() const { return tab->keys(); }
};

TEST_F(ListAdapters, TheDocumentListReadsAndChangesTheListView) {
    QvLV3DocumentList list(*documents);
    EXPECT_EQ(list.Count(), 0);
    // The adapter counts rows from 1 and answers 0 for no selection, also when the list view
    // itself is set to -1, as further down.
    EXPECT_EQ(list.SelectedIndex(), 0);
    list.AddEntry("A.htm", "A", {"Memo", "3/1/24"});
    list.AddEntry("B.htm", "B", {"Memo", "3/2/24"});
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.SelectedIndex(), 2); // the added row is selected
    EXPECT_EQ(list.Key(1), "A.htm");
    // Column 0 holds the name and the extra cells follow, so column 2 is the second of them, the
    // date.
    EXPECT_EQ(QvLV3::SubItem(documents->ListItem(2), 2), "3/2/24");
    list.Select(1);
    EXPECT_EQ(documents->ListIndex(), 1);
    list.Remove(1);
    EXPECT_EQ(list.Count(), 1);
    // Rows close up after a removal: B.htm was row 2 and is now row 1. A loop that removes rows by
    // index has to reckon with this.
    EXPECT_EQ(list.Key(1), "B.htm");
    list.Remove(5); // beyond the rows: nothing
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Key(9), "");
    documents->setListIndex(-1);
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_TRUE(list.IsVisible());
    documents->hide();
    EXPECT_FALSE(list.IsVisible());
    list.SetFocus(); // a hidden list does not take the focus
    EXPECT_FALSE(documents->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(ListAdapters, TheFolderListGivesTheSelectedFolder) {
    QvListFolderList list(*folders);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.List(0), "Schedule");
    EXPECT_EQ(list.List(1), "Alpha Inbox");
    // The list shows bare folder names; an entry below the root gets "Employee Documents/" put in
    // front to form its path in the data folder.
    EXPECT_EQ(RelativeFolderOfEntry(list.List(1), 1), "Employee Documents/Alpha Inbox");
    folders->setListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(ListAdapters, DeleteAskedYesOrNo) {
    tab->list("Employee Documents/Alpha Inbox", {"One.htm", "Two.htm", "Three.htm"});
    folders->setListIndex(1);
    // Comes after list(), which selects row 1 itself; row 2 is Two.htm.
    documents->setListIndex(2);
    QvLV3DocumentList& list = tab->documentList;
    QvListFolderList& folderList = tab->folderList;

    // The answer is set before the call that asks. With No, both the file and its row must stay.
    msgBoxes.answer(vb::vbNo);
    EXPECT_FALSE(DeleteSavedDocument("Schedule", "Schedule", "", &list, &folderList));
    EXPECT_TRUE(QFile::exists(data("Employee Documents/Alpha Inbox/Two.htm")));
    EXPECT_EQ(keys(), QStringList({"One.htm", "Two.htm", "Three.htm"}));

    msgBoxes.answer(vb::vbYes);
    // With Yes, the file and its row go together, and the path comes from the selected folder,
    // Alpha Inbox, not from the "Schedule" arguments.
    EXPECT_TRUE(DeleteSavedDocument("Schedule", "Schedule", "", &list, &folderList));
    EXPECT_FALSE(QFile::exists(data("Employee Documents/Alpha Inbox/Two.htm")));
    EXPECT_EQ(keys(), QStringList({"One.htm", "Three.htm"}));
    EXPECT_EQ(documents->ListIndex(), 1); // the list view reselects as its own rules say
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Confirm delete schedule\r\ndocument."));

    // Nothing selected in the folder list: nothing happens, nothing is asked.
    folders->setListIndex(-1);
    EXPECT_FALSE(DeleteSavedDocument("Schedule", "Schedule", "", &list, &folderList));
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(keys(), QStringList({"One.htm", "Three.htm"}));
}

TEST_F(ListAdapters, NoSelectedDocumentPutsTheFocusOnTheList) {
    tab->list("Schedule", {"One.htm"});
    // Undoes the selection that list() made.
    documents->setListIndex(-1);
    QApplication::setActiveWindow(&tab->widget);
    // The focus starts on the folder list, so finding it on the documents afterwards proves that
    // it was moved.
    folders->setFocus();
    QvLV3DocumentList list(*documents);
    EXPECT_FALSE(DeleteSavedDocument("Schedule", "Schedule", "", &list));
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid selection."));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == documents || documents->isAncestorOf(focus));
    EXPECT_TRUE(QFile::exists(data("Schedule/One.htm")));
}

TEST_F(ListAdapters, RemoveByKeyIgnoringCase) {
    tab->list("Schedule", {"One.htm", "Two.htm", "Three.htm"});
    QvLV3DocumentList list(*documents);
    // The key is stored as "Three.htm"; the match ignores case.
    RemoveListViewItemByKey(list, "THREE.HTM");
    EXPECT_EQ(keys(), QStringList({"One.htm", "Two.htm"}));
    RemoveListViewItemByKey(list, "Missing.htm");
    EXPECT_EQ(keys(), QStringList({"One.htm", "Two.htm"}));
    EXPECT_EQ(documents->ListIndex(), 2); // the walk leaves the last row selected
}

// An empty subclass, so that the test runs under a suite name of its own with the helpers of
// ScheduleDb.
class ScheduleRows : public ScheduleDb {};

TEST_F(ScheduleRows, TheDayViewsFillAListView) {
    SetClock("3/10/26", 9, 0, 0);
    // Each entry takes four fields: time, routine, a detail that is not shown, and assistant. The
    // plan holds a Meal at 9:00 and a Bath at 8:00; the visit below matches only the Meal, so the
    // rows read "Compl." and "Incompl.". They keep the order of the plan and are not sorted by
    // time.
    AddPlan("3/4/26", "9:00 AM|Meal|Lunch|Bob|8:00 AM|Bath|Help|Ann|");
    AddVisit("3/4/26", "Bob", "9:00 AM|Meal|Lunch|Bob|");
    QvLV3 lv;
    lv.AddHeadings("Time", 0.2, {{"Routine", 0, 0.4}, {"Assistant", 0, 0.2}, {"Status", 0, 0.2}});
    // This row must be gone after the fill: two rows are expected, not three.
    lv.AddEntry("stale");
    QvLV3ScheduleRows rows(lv);
    modProbDomainScheduleRoutines::FillDayScheduleView(rows, "3/4/26", {"Master", false});
    ASSERT_EQ(lv.ListItemsCount(), 2);
    QStringList cells;
    for (int row = 1; row <= 2; ++row)
        for (int k = 0; k < 4; ++k)
            cells << QvLV3::SubItem(lv.ListItem(row), k);
    EXPECT_EQ(cells, QStringList({"9:00 AM", "Meal", "Bob", "Compl.", "8:00 AM", "Bath", "Ann", "Incompl."}));
    EXPECT_EQ(lv.ListIndex(), 1);
    EXPECT_EQ(rows.RowCount(), 2);
    rows.Reset();
    EXPECT_EQ(rows.RowCount(), 0);
    // Reset drops the rows but keeps the headings, Time and the three after it.
    EXPECT_EQ(lv.ColumnCount(), 4);
}

} // namespace
