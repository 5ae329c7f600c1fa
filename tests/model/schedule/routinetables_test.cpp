/*
 * Checks the look-ups of routines, the journal, the day plans and the worksheets against a real
 * data file. The tests put rows in through the ScheduleDb helpers, which requery the shared
 * modMain recordsets, and then call the model functions. Rows inserted with plain SQL need a
 * Requery by the test itself. Those recordsets are shared with the tested code, so some tests also
 * check on which row a call leaves them. Schedule texts are groups of four fields, time, routine,
 * description and assistant, each closed by a bar.
 */
#include "model/schedule/routinetables.h"
#include "core/datafile.h"
#include "model/schedule/worksheetschedules.h"

#include "scheduledb.h"

using namespace modProbDomainScheduleRoutines;

class RoutineTables : public ScheduleDb {};

TEST_F(RoutineTables, DescriptionOfARoutine) {
    AddRoutine("Bath", "Help with the bath");
    AddRoutine("Quiet", vb::Variant::null());
    // The name holds both kinds of quote, so it is found only if neither ends the search text
    // early.
    AddRoutine("O\"Hara's tea", "Steep 3 minutes");
    EXPECT_EQ(GetRoutineDescription("bath"), "Help with the bath");
    // A Null description reads as empty text, which keeps it apart from a routine that has no row.
    EXPECT_EQ(GetRoutineDescription("Quiet"), "");
    EXPECT_EQ(GetRoutineDescription("o\"hara's TEA"), "Steep 3 minutes");
    EXPECT_EQ(GetRoutineDescription("Swim"), "Description not found.");
    // No Departure row exists yet, so the answer is the built-in text.
    EXPECT_EQ(GetRoutineDescription("departure"), "Time to leave.");
    // A stored Departure row wins over the built-in text.
    AddRoutine("Departure", "Lock the door");
    EXPECT_EQ(GetRoutineDescription("DEPARTURE"), "Lock the door");
}

TEST_F(RoutineTables, AddRoutineIfMissingAddsOnceWithoutCategory) {
    AddRoutine("Bath", "Help with the bath", "Bathing|");
    // The name matches the stored one in spite of its case, so no row is added and the old
    // description stays.
    AddRoutineIfMissing("BATH", "other text");
    EXPECT_EQ(CountRows("Routines"), 1);
    EXPECT_EQ(GetRoutineDescription("Bath"), "Help with the bath");

    AddRoutineIfMissing("Walk", "Around the block");
    // Departure has a built-in description but no row, and is still added: 1 row before, 2 new
    // ones, 3 in all.
    AddRoutineIfMissing("Departure", "Time to leave.");
    EXPECT_EQ(CountRows("Routines"), 3);
    EXPECT_EQ(GetRoutineDescription("Walk"), "Around the block");
    // Empty text, and not "Routine not found.", shows that the row is there without a category.
    EXPECT_EQ(GetRoutineCategoriesText("Walk"), "");
    // The shared recordset was requeried and sees the new rows.
    modMain::grcsRoutines->FindFirst("[name] = ?", {"Departure"});
    EXPECT_FALSE(modMain::grcsRoutines->NoMatch());
}

TEST_F(RoutineTables, CompletionAgainstSeveralVisitsOfTheDay) {
    // Two visits of one day, recorded by different assistants; one group names
    // another assistant than the visit's row. Blanks around journal fields.
    AddVisit("3/4/26", "Ann", "8:00 AM|Bath|old text|Ann|9:00 AM| Departure |Time to leave.| Ann |");
    // The Meal group stands in Bob's row but names Cy. The name in the group decides, so Meal
    // counts as done for Cy and not for Bob.
    AddVisit("3/4/26", "Bob", "1:00 PM|Walk||Bob|2:00 PM|Meal||Cy|");
    // A Null journal text adds nothing to the day and must not stop the reading of the other rows.
    AddVisit("3/4/26", "Cy", vb::Variant::null());
    AddVisit("3/5/26", "Ann", "10:00 AM|Pills||Ann|");
    struct Case {
        const char *routine, *time, *assistant;
        bool done;
    } cases[] = {
        {"Bath", "8:00 AM", "Ann", true},      {"bath", "8:00 am", "ANN", true},
        {" Bath ", "8:00 AM", "Ann", true},    {"Departure", "9:00 AM", "Ann", true},
        {"Walk", "1:00 PM", "Bob", true},      {"Meal", "2:00 PM", "Cy", true},
        {"Meal", "2:00 PM", "Bob", false},     {"Bath", "08:00 AM", "Ann", false},
        {"Bath", "8:00 AM", "Anne", false},    {"Pills", "10:00 AM", "Ann", false},
        {"Bath", "8:00 AM", "An", false},
    };
    // Fields are compared whole, without case and without outer blanks. Times are compared as
    // text, so "08:00 AM" does not match "8:00 AM", and neither "An" nor "Anne" matches "Ann".
    // Pills is done on the next day only.
    for (const Case& c : cases)
        EXPECT_EQ(IsRoutineCompleted("3/4/26", c.routine, c.time, c.assistant), c.done) << c.routine << c.time;
    // The date is compared as a date, so the long form finds the row stored for 3/5/26. A text
    // that is no date gives false and does not throw.
    EXPECT_TRUE(IsRoutineCompleted("March 5, 2026", "Pills", "10:00 AM", "Ann"));
    EXPECT_FALSE(IsRoutineCompleted("3/6/26", "Pills", "10:00 AM", "Ann"));
    EXPECT_FALSE(IsRoutineCompleted("not a date", "Pills", "10:00 AM", "Ann"));

    // The texts of the day's rows are joined as they are. Each ends with a bar, so no separator is
    // needed, and the blanks around " Departure " stay.
    EXPECT_EQ(GetJournalRoutinesForDate("3/4/26"),
              "8:00 AM|Bath|old text|Ann|9:00 AM| Departure |Time to leave.| Ann |1:00 PM|Walk||Bob|2:00 PM|Meal||Cy|");
    EXPECT_EQ(GetJournalRoutinesForDate("3/7/26"), "");
    // An unread journal is not an empty one: the caller must not store a day without its done groups.
    modMain::gdbMain->Execute("ALTER TABLE [Work Journal] RENAME TO [Aside]");
    // The renamed table makes the read fail. That has to throw, because an empty text already
    // means a day without entries, as for 3/7/26.
    EXPECT_ANY_THROW(GetJournalRoutinesForDate("3/4/26"));
    modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [Work Journal]");
}

TEST_F(RoutineTables, AssistantInDayScheduleComparesTheAssistantField) {
    // "Ann" occurs here inside a description and at the start of "Anne". A plain text search would
    // find it; comparing the whole fourth field of each group does not.
    AddPlan("3/4/26", "8:00 AM|Bath|Ask Ann about towels|Anne|9:00 AM|Meal||O\"Hara|");
    AddPlan("3/5/26", "8:00 AM|Bath||ann|");
    EXPECT_FALSE(IsTextInDaySchedule("Ann", "3/4/26"));
    EXPECT_TRUE(IsTextInDaySchedule("anne", "3/4/26"));
    EXPECT_TRUE(IsTextInDaySchedule("o\"hara", "3/4/26"));
    EXPECT_FALSE(IsTextInDaySchedule("Ann", "3/6/26"));
    // The find leaves the shared recordset on the date's row.
    EXPECT_TRUE(IsTextInDaySchedule("Ann", "3/5/26"));
    EXPECT_EQ(vb::TextOf(modMain::grcsRoutineSchedule->Get("Routines")), "8:00 AM|Bath||ann|");
}

TEST_F(RoutineTables, CategoriesAndCounts) {
    AddRoutine("Bath", "x", "Bathing|Morning|");
    AddRoutine("Nap", "x", "");
    // Without its closing bar "Meals" is not taken as an entry, so the category check below fails
    // although the text is the same.
    AddRoutine("Tea", "x", "Meals");
    EXPECT_TRUE(IsRoutineInCategory("bath", "morning"));
    // "Bath" is only the start of the entry "Bathing", and an entry has to match whole.
    EXPECT_FALSE(IsRoutineInCategory("Bath", "Bath"));
    EXPECT_FALSE(IsRoutineInCategory("Nap", "Bathing"));
    EXPECT_FALSE(IsRoutineInCategory("Tea", "Meals"));
    EXPECT_FALSE(IsRoutineInCategory("Swim", "Bathing"));
    // Departure has no row here and is still accepted, for a category that no routine has.
    EXPECT_TRUE(IsRoutineInCategory("departure", "Anything"));

    EXPECT_EQ(GetRoutineCategoriesText("Bath"), "Bathing, Morning");
    EXPECT_EQ(GetRoutineCategoriesText("Nap"), "");
    EXPECT_EQ(GetRoutineCategoriesText("Swim"), "Routine not found.");
    // The search for Swim found nothing and must not move the shared recordset off the row before
    // it.
    EXPECT_EQ(vb::TextOf(modMain::grcsRoutines->Get("name")), "Nap");  // left on the last row found

    EXPECT_EQ(CountRoutinesNamed("BATH"), 1);
    EXPECT_EQ(CountRoutinesNamed("Bat"), 0);
    // Put into the search text as it stands, this name would match all three rows. Taken as a
    // value it matches none.
    EXPECT_EQ(CountRoutinesNamed("x\" OR 1=1 OR \""), 0);
}

TEST_F(RoutineTables, NoSessionMeansQuietDefaults) {
    // The globals still point to objects here, but closed ones. The calls have to notice that and
    // give their defaults instead of throwing. TearDown skips what is already closed.
    modMain::grcsRoutines->Close();
    modMain::gdbMain->Close();
    EXPECT_EQ(GetRoutineDescription("Bath"), "");
    EXPECT_FALSE(IsRoutineCompleted("3/4/26", "Bath", "8:00 AM", "Ann"));
    EXPECT_FALSE(IsTextInDaySchedule("Ann", "3/4/26"));
    EXPECT_EQ(CountRoutinesNamed("Bath"), 0);
    EXPECT_TRUE(GetWorksheetDaySchedules("Week").isEmpty());
    AddRoutineIfMissing("Bath", "x");  // nothing to do, nothing thrown
}

namespace {

// Builds a worksheet day as eight pairs of a text and its tag, the tags numbered 1 to 8. The four
// arguments are the texts before Start Time2, RoutineItem3, Assistant5 and End Time7; the other
// texts are fixed labels.
QString OneVisitDay(const QString& start, const QString& routine, const QString& assistant, const QString& end) {
    return "Start Time|Space1|" + start + "|Start Time2|" + routine + "|RoutineItem3|Assistant|Space4|" + assistant +
           "|Assistant5|End Time|Space6|" + end + "|End Time7|Add visit...|AddVisit8|";
}

} // namespace

TEST_F(RoutineTables, WorksheetDaySchedulesAndList) {
    AddRoutine("Bath", "Help with the bath");
    // This inserts without a requery, so the one Requery after the last call has to come before
    // the first look-up.
    const auto add = [](const QString& name, const vb::Variant& valid, const QString& monday) {
        modMain::gdbMain->Execute("INSERT INTO [Worksheets] ([Name], [Valid], [Monday]) VALUES (?, ?, ?)",
                                  {name, valid, monday});
    };
    add("week b", true, OneVisitDay("8:00 AM", "Bath", "Ann", "9:00 AM"));
    add("Draft", false, OneVisitDay("8:00 AM", "Bath", "Ann", "9:00 AM"));
    add("Old", vb::Variant::null(), OneVisitDay("8:00 AM", "Swim", "Bob", "9:00 AM"));
    add("Week A", true, "");
    Requery();

    const QStringList days = GetWorksheetDaySchedules("WEEK B");
    ASSERT_EQ(days.size(), 7);
    // One visit becomes two groups. The first takes its description from the Routines table, and
    // the end time becomes a Departure group for the same assistant, with an empty description.
    EXPECT_EQ(days[1], "8:00 AM|Bath|Help with the bath|Ann|9:00 AM|Departure||Ann|");
    for (int i : {0, 2, 3, 4, 5, 6})
        EXPECT_EQ(days[i], "") << i;
    // A worksheet marked as not valid gives an empty list, just like a missing one, and not seven
    // empty days.
    EXPECT_TRUE(GetWorksheetDaySchedules("Draft").isEmpty());
    EXPECT_TRUE(GetWorksheetDaySchedules("Missing").isEmpty());
    // A missing Valid does not stop it.
    const QStringList old = GetWorksheetDaySchedules("Old");
    ASSERT_EQ(old.size(), 7);
    EXPECT_EQ(old[1], "8:00 AM|Swim|Description not found.|Bob|9:00 AM|Departure||Bob|");

    // Only a Valid of true gets a name into the list. Old has Null there, so it is left out
    // although its days can be read above.
    EXPECT_EQ(FillWorksheetList(), QStringList({"Week A", "week b"}));
    EXPECT_EQ(FillWorksheetList(QString("(none)")), QStringList({"(none)", "Week A", "week b"}));

    // A window's drop-down list: cleared, the first item, the names, index 0.
    quorvtest::ListStub list;
    list.items = {"stale", "older"};
    list.index = 1;
    FillWorksheetList(list, QString("(none)"));
    EXPECT_EQ(list.items, QStringList({"(none)", "Week A", "week b"}));
    EXPECT_EQ(list.index, 0);
    FillWorksheetList(list);
    EXPECT_EQ(list.items, QStringList({"Week A", "week b"}));

    // A read that cannot start leaves the list as it was, first item and selection included.
    auto db = modMain::gdbMain;
    // The local copy keeps the database object alive while the global is empty.
    modMain::gdbMain.reset();
    // Starts with the opposite value, so that NotStarted below can only come from the call.
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    EXPECT_TRUE(FillWorksheetList(QString("(none)"), &read).isEmpty());
    EXPECT_EQ(read, modDataOps::ListRead::NotStarted);
    // A fill that worked would set the index to 0, so 1 shows that the selection was not touched.
    list.index = 1;
    FillWorksheetList(list, QString("(none)"));
    EXPECT_EQ(list.items, QStringList({"Week A", "week b"}));
    EXPECT_EQ(list.index, 1);
    // TearDown calls IsOpen through this pointer, so it has to be set again before the test ends.
    modMain::gdbMain = db;
}
