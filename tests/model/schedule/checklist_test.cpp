/*
 * Checks how a day's schedule string and the journal of visits become one assistant's checklist,
 * and how the results are written back to the schedule. A group of time, routine, description and
 * assistant counts as done when the journal of the same date holds one with equal time, routine
 * and assistant. What is left is listed as "time: routine" texts, and the checked texts are turned
 * into groups again. The last two tests change the stored day itself, by replacing the assistant's
 * open groups or by handing groups to someone else. The fixture supplies the database, and plans
 * are stored before the functions read them.
 */
#include "model/schedule/checklist.h"

#include "scheduledb.h"

using namespace modProbDomainScheduleRoutines;

class ChecklistModelTest : public ScheduleDb {};

TEST_F(ChecklistModelTest, ListsTheUsersIncompleteGroupsInTimeOrder) {
    AddCategory("Meals");
    AddRoutine("Bath", "Morning bath", "Hygiene|");
    AddRoutine("Breakfast", "Eggs", "Meals|");
    AddRoutine("Meds: AM", "Pills", "Meals|");
    // The names are compared whole, so "Ann Lee" is not listed for Ann. The list is in order of
    // time whatever the order in the string, and a category filter lets Departure through although
    // it is in no category.
    struct Case {
        const char* name;
        QString day;
        QString category;
        QStringList items;
    } cases[] = {
        {"other assistants never show; names compare without case",
         G("9:00 AM", "Bath", "Bob") + G("8:00 AM", "Bath", "ANN") + G("7:00 AM", "Breakfast", "Ann Lee"), kAllCategories,
         {"8:00 AM: Bath"}},
        {"a filter keeps Departure", G("8:00 AM", "Bath", "Ann") + G("9:00 AM", "Breakfast", "Ann") +
                                         G("2:00 PM", "Departure", "Ann"),
         "Meals", {"9:00 AM: Breakfast", "2:00 PM: Departure"}},
        {"equal times: the later group first", G("9:00 AM", "Bath", "Ann") + G("9:00 AM", "Breakfast", "Ann"),
         kAllCategories, {"9:00 AM: Breakfast", "9:00 AM: Bath"}},
        {"times sort as times, not text", G("10:00 AM", "Bath", "Ann") + G("9:30 AM", "Breakfast", "Ann"),
         kAllCategories, {"9:30 AM: Breakfast", "10:00 AM: Bath"}},
        {"a routine name with a colon stays whole; unknown routines are listed",
         G("11:00 AM", "Meds: AM", "Ann") + G("1:00 PM", "Juggling", "Ann"), kAllCategories,
         {"11:00 AM: Meds: AM", "1:00 PM: Juggling"}},
        {"unknown routines are in no category", G("1:00 PM", "Juggling", "Ann"), "Meals", {}},
        {"a trailing partial group is ignored", G("8:00 AM", "Bath", "Ann") + "9:00 AM|Breakfast|", kAllCategories,
         {}},
    };
    // This visit is on a date that none of the cases uses, so it cannot hide their items. It
    // serves the check after the loop.
    AddVisit("5/3/04", "Ann", G("10:00 am", "bath", "ann"));
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a date of its own, from 5/4/04 on, so plans stored by earlier cases do
        // not mix with it.
        const QString date = QString("5/%1/04").arg(4 + n++);
        AddPlan(date, c.day);
        ChecklistDay got = ReadChecklistDay(Day(date), "Ann", c.category);
        EXPECT_TRUE(got.hasRow) << c.name;
        // The day's string comes back exactly as stored, with other assistants' groups and any
        // incomplete tail, whatever the filter leaves in the list.
        EXPECT_EQ(got.daySchedule, c.day) << c.name;
        // The expected item for this case is given here and not in the table. The whole Bath group
        // is listed, while "9:00 AM|Breakfast|" has no description and no assistant and gives no
        // item.
        if (QString(c.name).startsWith("a trailing"))
            EXPECT_EQ(got.items, QStringList{"8:00 AM: Bath"}) << c.name;
        else
            EXPECT_EQ(got.items, c.items) << c.name;
    }
    // A group in the day's journal (equal time, routine and assistant, case ignored) is done.
    AddPlan("5/3/04", G("10:00 AM", "Bath", "Ann") + G("11:00 AM", "Breakfast", "Ann"));
    EXPECT_EQ(ReadChecklistDay(Day("5/3/04"), "Ann", kAllCategories).items, QStringList{"11:00 AM: Breakfast"});
    // A date without a row gives the same empty list as a day on which all is done; hasRow is what
    // tells the two apart.
    const ChecklistDay none = ReadChecklistDay(Day("6/1/04"), "Ann", kAllCategories);
    EXPECT_FALSE(none.hasRow);
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_EQ(none.daySchedule, "");
}

TEST_F(ChecklistModelTest, CompletedRoutinesCarryTheScheduledTimeAndRoutine) {
    AddRoutine("Meds: AM", "Pills");
    // The two equal items are possible because a day may hold the same group twice. They can be
    // told apart by position alone.
    const QStringList items{"8:00 AM: Bath", "9:00 AM: Meds: AM", "9:00 AM: Meds: AM", "2:00 PM: Departure"};
    // A remembered text checks the first item of its text not checked yet.
    EXPECT_EQ(RememberedChecks(items, {"9:00 am: meds: am"}), (QList<bool>{false, true, false, false}));
    // Two remembered texts check both of the equal items, one each. A text that is no longer in
    // the list is passed over.
    EXPECT_EQ(RememberedChecks(items, {"9:00 AM: Meds: AM", "9:00 AM: Meds: AM", "gone"}),
              (QList<bool>{false, true, true, false}));
    // The marks go with the items by position, so one of the two equal entries is recorded. The
    // time ends at the colon before the routine, and "Meds: AM" stays whole. The description is
    // looked up by routine name: "Pills" is stored, Bath has no entry and gets the fallback text,
    // and Departure has a fixed one.
    const QList<bool> checked{true, true, false, true};
    EXPECT_EQ(CompletedRoutinesOf(items, checked, "Ann"),
              G("8:00 AM", "Bath", "Ann", "Description not found.") + G("9:00 AM", "Meds: AM", "Ann", "Pills") +
                  G("2:00 PM", "Departure", "Ann", "Time to leave."));
    EXPECT_EQ(CompletedRoutinesOf(items, {false, false, false, false}, "Ann"), "");
    EXPECT_EQ(CompletedRoutinesOf({}, {}, "Ann"), "");
    // With the second argument true, blanks around the routine are removed. A text too short to
    // hold a time and a routine gives no value.
    const auto fillIn = SplitChecklistItem("10:00 AM:  Bath ", true);
    ASSERT_TRUE(fillIn);
    EXPECT_EQ(fillIn->time, "10:00 AM");
    EXPECT_EQ(fillIn->routine, "Bath");
    EXPECT_FALSE(SplitChecklistItem("8:0"));
}

TEST_F(ChecklistModelTest, ModifyKeepsExactlyTheComplementOfTheScheduler) {
    // These two stay because they are not Ann's: "ann lee" is another name, not a match on its
    // beginning.
    const QString others = G("8:00 AM", "Bath", "Bob") + G("9:00 AM", "Meal", "ann lee");
    const QString done = G("8:30 AM", "Walk", "Ann");
    AddPlan("5/3/04", G("7:00 AM", "Meal", "Ann") + others + done + G("3:00 PM", "Departure", "ANN"));
    // The journal entry is what protects the 8:30 group. The other two groups of Ann's, at 7:00
    // and 3:00, are open and are replaced, the second although its name is in capitals.
    AddVisit("5/3/04", "Ann", done);
    const QString text = ReplaceOwnIncompleteGroups(Day("5/3/04"), "Ann", G("1:00 PM", "Nap", "Ann"));
    // The kept groups stay in their order and the new ones go at the end, without sorting by time.
    // The text returned is the text stored.
    EXPECT_EQ(text, others + done + G("1:00 PM", "Nap", "Ann"));
    EXPECT_EQ(PlanOf("5/3/04"), text);
    // Emptied by the scheduler: the row stays with what is kept; with nothing kept, empty.
    AddPlan("5/4/04", G("7:00 AM", "Meal", "Ann"));
    EXPECT_EQ(ReplaceOwnIncompleteGroups(Day("5/4/04"), "Ann", ""), "");
    EXPECT_EQ(PlanOf("5/4/04"), "");
    // A date without a row gets the scheduler's groups only.
    EXPECT_EQ(ReplaceOwnIncompleteGroups(Day("5/5/04"), "Ann", G("9:00 AM", "Bath", "Ann")), G("9:00 AM", "Bath", "Ann"));
    EXPECT_EQ(PlanOf("5/5/04"), G("9:00 AM", "Bath", "Ann"));
    // Three dates have rows: the changed one, the emptied one and the one just created.
    EXPECT_EQ(CountRows("Routine Schedule"), 3);
}

TEST_F(ChecklistModelTest, FillInMovesOnlyTheCheckedGroupsOfTheOtherAssistant) {
    // The groups differ from the picked ones in one respect at a time. The 9:00 Meal of Cy has the
    // right time and routine but another assistant, and the 11:00 Meal has the right routine at
    // another time.
    const QString day = G("8:00 AM", "Bath", "Bob", "b") + G("9:00 AM", "Meal", "Cy") + G("9:00 AM", "Meal", "bob") +
                        G("10:00 AM", "Walk", "Bob") + G("11:00 AM", "Meal", "Bob") + G("12:00 PM", "Read", "Bob");
    AddPlan("5/3/04", day);
    const auto picked = [](const QString& time, const QString& routine) {
        return (time == "9:00 AM" && routine == "Meal") || (time == "12:00 PM" && routine == "Read");
    };
    // Only the assistant's name changes in a moved group. Order, descriptions and the remaining
    // groups stay as they were, and "bob" is found although the call says "Bob".
    ASSERT_TRUE(ReassignDayGroups(Day("5/3/04"), "Bob", "Ann", picked));
    EXPECT_EQ(PlanOf("5/3/04"), G("8:00 AM", "Bath", "Bob", "b") + G("9:00 AM", "Meal", "Cy") +
                                    G("9:00 AM", "Meal", "Ann") + G("10:00 AM", "Walk", "Bob") +
                                    G("11:00 AM", "Meal", "Bob") + G("12:00 PM", "Read", "Ann"));
    // Accepting all groups makes sure that the refusals below come from the date, the names or the
    // empty day, not from the choice.
    const auto all = [](const QString&, const QString&) { return true; };
    EXPECT_FALSE(ReassignDayGroups(Day("6/1/04"), "Bob", "Ann", all));
    EXPECT_FALSE(ReassignDayGroups(Day("5/3/04"), "", "Ann", all));
    EXPECT_FALSE(ReassignDayGroups(Day("5/3/04"), "Bob", " ", all));
    AddPlan("5/4/04", "");
    EXPECT_FALSE(ReassignDayGroups(Day("5/4/04"), "Bob", "Ann", all));
    EXPECT_EQ(PlanOf("5/4/04"), "");
}
