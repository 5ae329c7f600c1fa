// The Routine Manager's database work on a real data file: deleting and
// renaming routines through the preferred and future schedules, category
// membership and the restores, the preferred schedules.
#include "model/schedule/routinemanager.h"

#include "model/schedule/routinelibrary.h"
#include "scheduledb.h"
#include "sessionguard.h"

using namespace modProbDomainScheduleRoutines;

namespace {

// Adds the preferred schedules to the base fixture and fixes the clock at 10:30 AM on 12/16/26.
// Its readers go to the tables directly and keep a missing row, a null and an empty text apart,
// which the tests on emptied schedules depend on.
class RoutineManagerModelTest : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        quorvtest::SessionRecordset("Default Routines") = quorvtest::SessionDb().OpenRecordset("Default Routines", dao::dbOpenDynaset);
        SetClock("12/16/26", 10, 30, 0);
    }
    void TearDown() override {
        // Some tests drop this recordset's table, so an error on closing is swallowed; the base
        // teardown must run in any case.
        try {
            quorvtest::SessionRecordset("Default Routines")->Close();
        } catch (const std::exception&) {
        }
        ScheduleDb::TearDown();
    }
    static void AddPreferred(const QString& name, const vb::Variant& routines) {
        quorvtest::SessionDb().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES (?, ?)", {name, routines});
        // The row was inserted by a statement and not through the shared recordset, which is
        // therefore queried again to include it.
        quorvtest::SessionRecordset("Default Routines")->Requery();
    }
    static QString PreferredOf(const QString& name) {
        const dao::RecordsetPtr rs = quorvtest::SessionDb().OpenRecordset(
            "SELECT [Routines] FROM [Default Routines] WHERE [Name] = ?", dao::dbOpenForwardOnly, {name});
        if (rs->IsEOF())
            return "<none>";
        const vb::Variant v = rs->Get("Routines");
        return v.isNull() ? QString("<null>") : vb::TextOf(v);
    }
    static QString CategoryOf(const QString& routine) {
        const dao::RecordsetPtr rs = quorvtest::SessionDb().OpenRecordset(
            "SELECT [category] FROM [Routines] WHERE [name] = ?", dao::dbOpenForwardOnly, {routine});
        if (rs->IsEOF())
            return "<none>";
        const vb::Variant v = rs->Get("category");
        return v.isNull() ? QString("<null>") : vb::TextOf(v);
    }
    static QDateTime At(const QString& mdyy, int h, int m) { return QDateTime(Day(mdyy).toQDate(), QTime(h, m)); }
};

// Two groups of four fields: time, routine, description, assistant. The closing bar matters,
// because tests append further groups directly to this text.
const QString kAnn = "8:00 AM|Bath|Wash|Vev|9:00 AM|Lunch|Eat|Vev|";

} // namespace

TEST_F(RoutineManagerModelTest, ScheduleStringRewritesCompareWholeRoutinesWithoutCase) {
    EXPECT_EQ(RemoveRoutineGroups(kAnn, "Bath"), "9:00 AM|Lunch|Eat|Vev|");
    EXPECT_EQ(RemoveRoutineGroups(kAnn, "bath"), "9:00 AM|Lunch|Eat|Vev|");
    EXPECT_EQ(RemoveRoutineGroups("8:00 AM|Bathing|Wash|Vev|", "Bath"), "8:00 AM|Bathing|Wash|Vev|");
    EXPECT_EQ(RemoveRoutineGroups("8:00 AM|Bath|Wash|Vev|", "Bath"), "");
    // Today: before the current minute stays; at it or later goes; a group whose time is no time stays.
    EXPECT_EQ(RemoveRoutineGroupsFromMinute(
                  G("9:00 AM", "Bath", "Vev") + G("10:30 AM", "Bath", "Vev") + G("11:00 AM", "Bath", "Bob") +
                      G("soon", "Bath", "Vev") + G("11:00 AM", "Lunch", "Vev"),
                  "Bath", 10 * 60 + 30),
              G("9:00 AM", "Bath", "Vev") + G("soon", "Bath", "Vev") + G("11:00 AM", "Lunch", "Vev"));
    bool changed = false;
    EXPECT_EQ(RenameRoutineGroups(kAnn + "8:30 AM|bath|Soap|Bob|", "Bath", "Bathe", &changed),
              "8:00 AM|Bathe|Wash|Vev|9:00 AM|Lunch|Eat|Vev|8:30 AM|Bathe|Soap|Bob|");
    EXPECT_TRUE(changed);
    // The flag still holds true from the call before, so this also checks that it is set to false
    // when nothing matches.
    RenameRoutineGroups("8:00 AM|Bathing|x|Vev|", "Bath", "Bathe", &changed);
    EXPECT_FALSE(changed);
}

TEST_F(RoutineManagerModelTest, DeletingARoutineReachesThePreferredAndTheFutureSchedules) {
    AddRoutine("Bath", "Wash");
    AddRoutine("Bathing", "Tub");
    // This routine is named like the column it is stored in. If a name were read as a column,
    // deleting it would match every row.
    AddRoutine("name", "A routine called name");
    AddRoutine("Lunch", "Eat");
    AddPreferred("Vev", kAnn);
    AddPreferred("Bob", "8:00 AM|bath|Wash|Bob|");
    AddPreferred("Cy", "8:00 AM|Bathing|Tub|Cy|");
    AddPlan("12/15/26", G("9:00 AM", "Bath", "Vev"));
    AddPlan("12/16/26", G("9:00 AM", "Bath", "Vev") + G("10:30 AM", "Bath", "Vev") + G("11:00 AM", "Bath", "Bob"));
    AddPlan("12/17/26", G("7:00 AM", "Bath", "Vev") + G("8:00 AM", "Lunch", "Vev"));
    AddPlan("12/18/26", G("7:00 AM", "Bath", "Vev"));

    ASSERT_TRUE(DeleteRoutineFromLibrary("Bath"));
    EXPECT_EQ(Column("SELECT [name] FROM [Routines] ORDER BY [name]", "name"), "Bathing;Lunch;name");
    EXPECT_EQ(PreferredOf("Vev"), "9:00 AM|Lunch|Eat|Vev|");
    EXPECT_EQ(PreferredOf("Bob"), "");  // its only group gone, the row kept
    EXPECT_EQ(PreferredOf("Cy"), "8:00 AM|Bathing|Tub|Cy|");
    // The future schedule is a second step: untouched so far.
    EXPECT_EQ(PlanOf("12/17/26"), G("7:00 AM", "Bath", "Vev") + G("8:00 AM", "Lunch", "Vev"));

    // The given moment is the cut-off for its own day; earlier dates are left alone and later
    // dates are searched in full, so the 7:00 AM groups on the next days go as well.
    ASSERT_TRUE(DeleteRoutineFromFutureSchedule("Bath", At("12/16/26", 10, 30)));
    EXPECT_EQ(PlanOf("12/15/26"), G("9:00 AM", "Bath", "Vev"));
    EXPECT_EQ(PlanOf("12/16/26"), G("9:00 AM", "Bath", "Vev"));
    EXPECT_EQ(PlanOf("12/17/26"), G("8:00 AM", "Lunch", "Vev"));
    EXPECT_EQ(PlanOf("12/18/26"), "");  // the date keeps its row

    // A routine called "name" deletes only itself.
    ASSERT_TRUE(DeleteRoutineFromLibrary("name"));
    EXPECT_EQ(Column("SELECT [name] FROM [Routines] ORDER BY [name]", "name"), "Bathing;Lunch");
}

TEST_F(RoutineManagerModelTest, AFailedDeleteChangesNothing) {
    AddRoutine("Bath", "Wash");
    AddPreferred("Vev", kAnn);
    // Without this table the preferred schedules cannot be rewritten, and the routine's own row
    // must then survive the attempt.
    quorvtest::SessionDb().Execute("DROP TABLE [Default Routines]");
    EXPECT_FALSE(DeleteRoutineFromLibrary("Bath"));
    EXPECT_EQ(Column("SELECT [name] FROM [Routines]", "name"), "Bath");
}

TEST_F(RoutineManagerModelTest, UpdatingARoutineRenamesItInPreferredAndFutureSchedulesOnly) {
    AddRoutine("Bath", "Wash", "Morning|");
    AddRoutine("Bathing", "Tub");
    AddPreferred("Vev", kAnn + "7:00 AM|Bathing|Tub|Vev|");
    AddPlan("12/15/26", G("9:00 AM", "Bath", "Vev", "Wash"));
    // The renaming changes the name in a group but not its description, so "Old" stays although
    // the routine gets new words.
    AddPlan("12/16/26", G("9:00 AM", "bath", "Vev", "Wash") + G("11:00 AM", "Bath", "Vev", "Old"));
    AddPlan("12/20/26", G("9:00 AM", "Bath", "Vev", "Wash"));
    AddVisit("12/16/26", "Vev", G("9:00 AM", "Bath", "Vev", "Wash"));

    // The second category contains a comma, which must not split it: the bar is the separator in
    // the stored text.
    const RoutineRecord bathe{"Bathe", "New words", {"Morning", "Bath, Shower"}};
    ASSERT_EQ(UpdateRoutineRecord("Bath", bathe, Day("12/16/26")), RoutineUpdate::Saved);
    EXPECT_EQ(CategoryOf("Bathe"), "Morning|Bath, Shower|");
    ASSERT_TRUE(ReadRoutine("Bathe"));
    EXPECT_EQ(ReadRoutine("Bathe")->categories, QStringList({"Morning", "Bath, Shower"}));
    EXPECT_EQ(PreferredOf("Vev"), "8:00 AM|Bathe|Wash|Vev|9:00 AM|Lunch|Eat|Vev|7:00 AM|Bathing|Tub|Vev|");
    EXPECT_EQ(PlanOf("12/15/26"), G("9:00 AM", "Bath", "Vev", "Wash"));
    // The start is a date and not a moment, so the 9:00 AM group is renamed although the clock
    // stands at 10:30 AM. Deletion, by contrast, cuts at the minute.
    EXPECT_EQ(PlanOf("12/16/26"), G("9:00 AM", "Bathe", "Vev", "Wash") + G("11:00 AM", "Bathe", "Vev", "Old"));
    EXPECT_EQ(PlanOf("12/20/26"), G("9:00 AM", "Bathe", "Vev", "Wash"));
    // The journal records a visit and keeps the old name, even on a day whose plan was renamed.
    EXPECT_EQ(Column("SELECT [Routines] FROM [Work Journal]", "Routines"), G("9:00 AM", "Bath", "Vev", "Wash"));

    // A change of letter case only rewrites the row, no schedule.
    ASSERT_EQ(UpdateRoutineRecord("Bathe", {"BATHE", "x", {}}, Day("12/16/26")), RoutineUpdate::Saved);
    // An empty category list is stored as a single bar, not as an empty text.
    EXPECT_EQ(CategoryOf("BATHE"), "|");
    EXPECT_EQ(PlanOf("12/20/26"), G("9:00 AM", "Bathe", "Vev", "Wash"));

    EXPECT_EQ(UpdateRoutineRecord("Gone", bathe, Day("12/16/26")), RoutineUpdate::NotFound);
}

TEST_F(RoutineManagerModelTest, AFailingRenameCascadeWritesNothing) {
    AddRoutine("Bath", "Wash");
    AddPreferred("Vev", kAnn);
    // The missing plan table makes the rename fail, and neither the routine's new description nor
    // the renamed preferred schedule may remain.
    quorvtest::SessionDb().Execute("DROP TABLE [Routine Schedule]");
    EXPECT_EQ(UpdateRoutineRecord("Bath", {"Bathe", "New", {}}, Day("12/16/26")), RoutineUpdate::Failed);
    EXPECT_EQ(Column("SELECT [name], [Description] FROM [Routines]", "Description"), "Wash");
    EXPECT_EQ(PreferredOf("Vev"), kAnn);
}

// A routine without categories can be stored as a bar, a null or an empty text. Adding one to any
// of them must give the same result, with no stray bar in front.
TEST_F(RoutineManagerModelTest, CategoryMembershipTreatsBarNullAndEmptyAlike) {
    AddRoutine("Bar", "x", "|");
    AddRoutine("Null", "x", vb::Variant());
    AddRoutine("Empty", "x", "");
    AddRoutine("Two", "x", "Morning|");
    for (const char* r : {"Bar", "Null", "Empty"}) {
        EXPECT_EQ(AddRoutineToCategory(r, "Morning"), Membership::Changed) << r;
        EXPECT_EQ(CategoryOf(r), "Morning|") << r;
    }
    // The name is already listed in another case, so nothing is added and the result tells that no
    // change was needed.
    EXPECT_EQ(AddRoutineToCategory("Two", "morning"), Membership::Unchanged);
    EXPECT_EQ(AddRoutineToCategory("Two", "Evening"), Membership::Changed);
    EXPECT_EQ(CategoryOf("Two"), "Morning|Evening|");
    EXPECT_EQ(AddRoutineToCategory("Missing", "Morning"), Membership::NotFound);
    EXPECT_EQ(RemoveRoutineFromCategory("Two", "MORNING"), Membership::Changed);
    EXPECT_EQ(CategoryOf("Two"), "Evening|");
    EXPECT_EQ(RemoveRoutineFromCategory("Two", "Evening"), Membership::Changed);
    // Taking out the last category leaves the single bar, the same form that an update with no
    // categories writes.
    EXPECT_EQ(CategoryOf("Two"), "|");
}

TEST_F(RoutineManagerModelTest, RestoresLeaveNeighbourCategoriesAndTheMastersOwnAlone) {
    AddSeed("Bath", "Soak|Warm water|Rinse|Clean water|");
    AddSeed("Meals", "Lunch|Eat|");
    AddCategory("Bath");
    AddCategory("Bathroom");
    AddCategory("Mine");
    // Soak is a seed routine with a changed description and an extra category. The restore resets
    // the description but keeps Bathroom, which also shows that Bath is not matched as a part of
    // it.
    AddRoutine("Soak", "Changed by the Master", "Bathroom|Bath|");
    AddRoutine("Towel", "Dry", "Bath|Bathroom|");
    AddRoutine("Mop", "Floor", "Bathroom|Mine|");

    ASSERT_TRUE(RestoreCategoryDefaults("Bath"));
    EXPECT_EQ(CategoryOf("Soak"), "Bathroom|Bath|");
    EXPECT_EQ(Column("SELECT [Description] FROM [Routines] WHERE [name]='Soak'", "Description"), "Warm water");
    EXPECT_EQ(CategoryOf("Towel"), "Bathroom|");  // the Master's addition leaves the category
    EXPECT_EQ(CategoryOf("Rinse"), "Bath|");       // a missing default comes back
    EXPECT_EQ(CategoryOf("Mop"), "Bathroom|Mine|");
    // A category without a seed row has no defaults, so the restore reports failure.
    EXPECT_FALSE(RestoreCategoryDefaults("Mine"));  // not a default category
    EXPECT_TRUE(HasDefaultCategory("bath"));
    EXPECT_FALSE(HasDefaultCategory("Bathroom"));

    // This restores every seed category, so Meals is created with its Lunch, while Mine and its
    // routine stay as they are.
    ASSERT_TRUE(RestoreDefaultCategories());
    EXPECT_EQ(Column("SELECT [name] FROM [Routine Categories] ORDER BY [name]", "name"), "Bath;Bathroom;Meals;Mine");
    EXPECT_EQ(CategoryOf("Mop"), "Bathroom|Mine|");
    EXPECT_EQ(CategoryOf("Lunch"), "Meals|");
    EXPECT_EQ(CategoryOf("Soak"), "Bathroom|Bath|");
}

TEST_F(RoutineManagerModelTest, AFailedRestoreLeavesTheLibraryAsItWas) {
    AddSeed("Bath", "Soak|Warm water|");
    AddCategory("Bath");
    AddRoutine("Soak", "Mine", "Bath|");
    // The seeds can still be read, but the categories can no longer be written, so the user's
    // description must not be replaced.
    quorvtest::SessionDb().Execute("DROP TABLE [Routine Categories]");
    EXPECT_FALSE(RestoreDefaultCategories());
    EXPECT_EQ(CategoryOf("Soak"), "Bath|");
    EXPECT_EQ(Column("SELECT [Description] FROM [Routines]", "Description"), "Mine");
}

TEST_F(RoutineManagerModelTest, PreferredSchedulesAndTheirTimes) {
    EXPECT_FALSE(ReadPreferredSchedule("Vev"));
    // An empty schedule is stored as a row with an empty text, which differs from having no row at
    // all.
    ASSERT_TRUE(StorePreferredSchedule("Vev", ""));
    EXPECT_EQ(PreferredOf("Vev"), "");
    // The name is matched without case, so this replaces the text of the existing row and the
    // count stays at 1.
    ASSERT_TRUE(StorePreferredSchedule("vev", "1:00 PM|Lunch|Eat|Vev|"));
    EXPECT_EQ(CountRows("Default Routines"), 1);
    EXPECT_EQ(ReadPreferredSchedule("Vev").value_or("<none>"), "1:00 PM|Lunch|Eat|Vev|");

    // A span runs from the first group's time to the Departure that closes it, and each span ends
    // its own line. Without a Departure the end shows as a question mark.
    EXPECT_EQ(PreferredTimesText("1:00 PM|Lunch|Eat|Vev|3:30 PM|Departure|Time to leave.|Vev|", "Vev"),
              "1:00 PM-3:30 PM\r\n");
    EXPECT_EQ(PreferredTimesText("1:00 PM|Lunch|Eat|Vev|", "Vev"), "1:00 PM-?\r\n");
    // The spans are put in time order, not text order: as text "5:00 PM" would sort before "8:00
    // AM".
    EXPECT_EQ(PreferredTimesText("5:00 PM|Tea|x|Vev|6:00 PM|Departure||Vev|8:00 AM|Bath|x|Vev|9:00 AM|Departure||Vev|",
                                 "Vev"),
              "8:00 AM-9:00 AM\r\n5:00 PM-6:00 PM\r\n");
    EXPECT_EQ(PreferredTimesText("", "Vev"), "");
}

TEST_F(RoutineManagerModelTest, RoutinesNamedByASchedulecomeBackButNeverDeparture) {
    AddRoutine("Lunch", "Eat");
    // Bath is missing and comes back with the description from the schedule. Lunch is found
    // without regard to case, so no second row is added, and Departure is left out in any
    // spelling.
    RestoreRoutinesNamedIn("8:00 AM|Bath|Wash|Vev|9:00 AM|lunch|Other|Vev|10:00 AM|departure|Bye|Vev|");
    EXPECT_EQ(Column("SELECT [name] FROM [Routines] ORDER BY [name]", "name"), "Bath;Lunch");
    EXPECT_EQ(Column("SELECT [Description] FROM [Routines] WHERE [name]='Bath'", "Description"), "Wash");
}
