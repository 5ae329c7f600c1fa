/*
 * Checks the two views that turn a stored day into rows of time, routine, assistant and status.
 * The rows go to a sink that records them in place of a list on screen, so order, selection and
 * clearing can be compared as text. One view takes its status from the work journal, the other
 * marks groups as scheduled and also adds routines the Routines table lacks. Both show an
 * assistant's own groups alone, unless the viewer may see the others'. Where a status or a
 * placeholder depends on today, the test sets the clock first.
 */
#include "model/schedule/dayviews.h"
#include "core/appoptions.h"
#include "core/sessionuser.h"
#include "model/schedule/routinetables.h"

#include "scheduledb.h"
#include "sessionguard.h"

using namespace modProbDomainScheduleRoutines;

namespace {

// A list view stand-in: rows as "a/b/c/d", the selected row 1-based (-1 none).
class RecordingSink : public ScheduleRowSink {
public:
    QStringList rows;
    int selected = -1;
    int resets = 0;
    void Reset() override {
        rows.clear();
        selected = -1;
        ++resets;
    }
    // An added row becomes the selected one. After four rows the selection is 4, so a test that
    // finds 1 knows that the view went back to the first row itself.
    void AddRow(const QStringList& columns) override {
        rows << columns.join('/');
        selected = int(rows.size());
    }
    int RowCount() const override { return int(rows.size()); }
    // Rows count from 1, and an index outside the list changes nothing, so an empty list keeps its
    // -1.
    void SelectRow(int index) override {
        if (index >= 1 && index <= rows.size())
            selected = index;
    }
};

} // namespace

class DayViews : public ScheduleDb {
protected:
    // The second value says whether other assistants' groups may be seen. It is false here, yet
    // this user sees them all, because the name alone gives that right.
    const ScheduleViewer master{"Master", false};
};

TEST_F(DayViews, PlaceholderForADayWithoutPlan) {
    // With the clock on 3/10/26 that date is today and the others are past, which decides between
    // "Nothing scheduled" and "Nothing was scheduled". No row, a row of blanks and a null value
    // count alike as no plan.
    SetClock("3/10/26", 9, 0, 0);
    AddPlan("3/8/26", "   ");
    AddPlan("3/9/26", vb::Variant::null());
    struct Case {
        const char* date;
        const char* row;
    } cases[] = {
        {"3/10/26", "n/a/Nothing scheduled/n/a/n/a"},
        {"3/7/26", "n/a/Nothing was scheduled/n/a/n/a"},
        {"3/8/26", "n/a/Nothing was scheduled/n/a/n/a"},
        {"3/9/26", "n/a/Nothing was scheduled/n/a/n/a"},
    };
    for (const Case& c : cases) {
        RecordingSink list;
        // The old row must be gone afterwards, which shows that the view clears the list before it
        // fills it.
        list.rows << "stale";
        FillDayScheduleView(list, c.date, master);
        EXPECT_EQ(list.rows, QStringList({c.row})) << c.date;
        EXPECT_EQ(list.selected, 1);
    }
}

TEST_F(DayViews, StatusFromTheWorkJournalInStringOrder) {
    SetClock("3/10/26", 9, 0, 0);
    // The 9:00 group is stored before the 8:00 one and has to stay first, since this view does not
    // sort. The final "11:00 AM|" is an incomplete group and gives no row.
    AddPlan("3/4/26", "9:00 AM|Meal|Lunch|Bob|8:00 AM|Bath|Help|Ann|9:30 AM|Departure|Time to leave.|Ann|"
                      "10:00 AM|Walk||Ann|11:00 AM|");
    // The description differs from the plan's "Help", and Bath still counts as completed: time,
    // routine and assistant decide.
    AddVisit("3/4/26", "Ann", "8:00 AM|Bath|changed since|Ann|9:30 AM|Departure|Time to leave.|Ann|");
    AddVisit("3/4/26", "Bob", "9:00 AM|Meal|Lunch|Bob|");
    // This visit matches the Walk group but lies a day earlier, so Walk stays incomplete on
    // 3/4/26.
    AddVisit("3/3/26", "Ann", "10:00 AM|Walk||Ann|");
    RecordingSink list;
    FillDayScheduleView(list, "3/4/26", master);
    EXPECT_EQ(list.rows, QStringList({"9:00 AM/Meal/Bob/Compl.", "8:00 AM/Bath/Ann/Compl.",
                                      "9:30 AM/Departure/Ann/Compl.", "10:00 AM/Walk/Ann/Incompl."}));
    EXPECT_EQ(list.selected, 1);
}

TEST_F(DayViews, VisibilityForAssistantUsers) {
    SetClock("3/1/26", 9, 0, 0);
    // Janet's name begins with Jane's, so a comparison of beginnings would show Meal to Jane as
    // well.
    AddPlan("3/4/26", "8:00 AM|Bath||Jane|9:00 AM|Meal||Janet|10:00 AM|Walk||Bob|");
    AddPlan("3/5/26", "8:00 AM|Bath||Bob|");
    struct Case {
        ScheduleViewer viewer;
        QStringList routines;
    } cases[] = {
        {{"jane", false}, {"Bath"}},
        {{"Jane", true}, {"Bath", "Meal", "Walk"}},
        {{"MASTER", false}, {"Bath", "Meal", "Walk"}},
    };
    for (const Case& c : cases) {
        RecordingSink past, coming;
        FillDayScheduleView(past, "3/4/26", c.viewer);
        FillCurrentScheduleView(coming, "3/4/26", c.viewer);
        QStringList pastRoutines, comingRoutines;
        // The routine is the second of the four columns that the sink joined with slashes.
        for (const QString& r : past.rows)
            pastRoutines << r.section('/', 1, 1);
        for (const QString& r : coming.rows)
            comingRoutines << r.section('/', 1, 1);
        EXPECT_EQ(pastRoutines, c.routines) << c.viewer.currentUser.toStdString();
        EXPECT_EQ(comingRoutines, c.routines) << c.viewer.currentUser.toStdString();
    }
    // None of the day's groups is Jane's: an empty list, no placeholder.
    RecordingSink list;
    list.rows << "stale";
    // The placeholder is for a day without a plan. This day has one, so the list is cleared and
    // stays empty, with no row selected.
    FillDayScheduleView(list, "3/5/26", {"Jane", false});
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_EQ(list.selected, -1);
}

TEST_F(DayViews, ComingDayPutsBackShownRoutines) {
    // The name is in lower case and the plan says "Bath". They are the same routine, so the stored
    // text must survive and no second entry may appear.
    AddRoutine("bath", "Stored text", "Bathing|");
    AddPlan("3/20/26", "8:00 AM|Bath|Schedule text|Ann|8:30 AM|Swim|In the pool|Ann|9:00 AM|Departure|Time to "
                       "leave.|Ann|9:00 AM|Garden|Water it|Bob|");
    AddPlan("3/21/26", "7:00 AM|Yoga||Bob|");
    // The shared recordset is left elsewhere: the view finds its own day.
    quorvtest::SessionRecordset("Routine Schedule")->FindFirst(DateCriterion(), DateParams(Day("3/21/26")));
    RecordingSink list;
    FillCurrentScheduleView(list, "3/20/26", {"Ann", false});
    EXPECT_EQ(list.rows, QStringList({"8:00 AM/Bath/Ann/Scheduled", "8:30 AM/Swim/Ann/Scheduled",
                                      "9:00 AM/Departure/Ann/Scheduled"}));
    EXPECT_EQ(list.selected, 1);
    // Swim was missing and takes its description from the schedule, with no categories. Departure
    // is added in the same way.
    EXPECT_EQ(GetRoutineDescription("Bath"), "Stored text");
    EXPECT_EQ(GetRoutineDescription("Swim"), "In the pool");
    EXPECT_EQ(GetRoutineCategoriesText("Swim"), "");
    EXPECT_EQ(GetRoutineDescription("Departure"), "Time to leave.");
    EXPECT_EQ(CountRoutinesNamed("Departure"), 1);
    EXPECT_EQ(CountRoutinesNamed("Garden"), 0);  // hidden from Ann
    // The three are bath, Swim and Departure.
    EXPECT_EQ(CountRows("Routines"), 3);
    // The shared recordset now stands on the 3/20/26 row, whose text begins with "8:00 AM"; the
    // row it was left on begins with "7:00 AM".
    EXPECT_EQ(vb::TextOf(quorvtest::SessionRecordset("Routine Schedule")->Get("Routines")).left(7), "8:00 AM");
}

TEST_F(DayViews, SessionViewerReadsTheSessionGlobals) {
    // The viewer is read from these globals at the time of the call, so they have to be set before
    // it; option_1 decides whether other assistants' groups are shown.
    modMain::gstrCurrentUser = "Jane";
    modMain::gudtOptions.option_1 = true;
    const ScheduleViewer viewer = SessionScheduleViewer();
    EXPECT_EQ(viewer.currentUser, "Jane");
    EXPECT_TRUE(viewer.seeOtherAssistants);
}

TEST_F(DayViews, StatusOfADayAfterTheTwoDigitYearWindow) {
    SetClock("1/1/2040", 9, 0, 0);
    // Written with two digits, the year 2035 would be read as 1935. The visit stored for 1935
    // would then complete Walk and leave Bath open, the opposite of what is expected here.
    AddPlan("3/4/2035", "8:00 AM|Bath||Ann|9:00 AM|Walk||Ann|");
    AddVisit("3/4/2035", "Ann", "8:00 AM|Bath||Ann|");
    AddVisit("3/4/1935", "Ann", "9:00 AM|Walk||Ann|");
    RecordingSink list;
    FillDayScheduleView(list, "March 4, 2035", master);
    EXPECT_EQ(list.rows, QStringList({"8:00 AM/Bath/Ann/Compl.", "9:00 AM/Walk/Ann/Incompl."}));
}
