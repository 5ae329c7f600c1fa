/*
 * Checks the bar-separated texts that hold schedules, category lists and default routines, and the
 * functions that read and edit them. A schedule is a flat run of groups with four fields, time,
 * routine, description and assistant, each written with a closing bar. Most tests compare whole
 * strings, so a lost or misplaced bar shows up. The worksheet tests start from the longer grid
 * text built by Visit and expect it turned into such groups, with Describe supplying the
 * descriptions.
 */
#include "model/schedule/schedulestring.h"

#include "platform/vberror.h"

#include <gtest/gtest.h>

using namespace modProbDomainScheduleRoutines;

namespace {

// Brackets and slashes make empty fields and the borders between groups visible in the compared
// text.
QString Groups(const QString& schedule) {
    QStringList out;
    for (const ScheduleGroup& g : ReadScheduleGroups(schedule))
        out << QStringLiteral("[%1/%2/%3/%4]").arg(g.Time, g.Routine, g.Description, g.Assistant);
    return out.join(QString());
}

} // namespace

TEST(ScheduleString, ReadingRuleTable) {
    // A group needs at least three bars, so "garbage" and a lone "|" give none, while "8:00
    // AM|Bath|Help|" gives one with an empty Assistant.
    struct Case {
        const char* schedule;
        const char* groups;
    } cases[] = {
        {"", ""},
        {"|", ""},
        {"8:00 AM|Bath|Help|Ann|", "[8:00 AM/Bath/Help/Ann]"},
        // Without its final bar the last group still reads; the Assistant is the text after the last bar.
        {"8:00 AM|Bath|Help|Ann", "[8:00 AM/Bath/Help/Ann]"},
        // Three fields and a final bar: the empty piece after it is the Assistant.
        {"8:00 AM|Bath|Help|", "[8:00 AM/Bath/Help/]"},
        // A remainder of one or two fields after the last group is ignored.
        {"8:00 AM|Bath|Help|Ann|9:00 AM|", "[8:00 AM/Bath/Help/Ann]"},
        {"8:00 AM|Bath|Help|Ann|9:00 AM|Meal|", "[8:00 AM/Bath/Help/Ann]"},
        {"8:00 AM|Bath|Help|Ann|9:00 AM|Departure|Time to leave.|Ann|",
         "[8:00 AM/Bath/Help/Ann][9:00 AM/Departure/Time to leave./Ann]"},
        {"?|Bath||Ann|", "[?/Bath//Ann]"},
        {"garbage", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Groups(QString::fromUtf8(c.schedule)), QString::fromUtf8(c.groups)) << c.schedule;
}

TEST(ScheduleString, WriteRoundTripsAndEndsEveryFieldWithBar) {
    const QList<ScheduleGroup> groups = {{"8:00 AM", "Bath", "Help with the bath", "Ann"},
                                         {"9:00 AM", "Departure", "", "Ann"}};
    const QString text = WriteScheduleGroups(groups);
    EXPECT_EQ(text, "8:00 AM|Bath|Help with the bath|Ann|9:00 AM|Departure||Ann|");
    // Two groups of four fields give 2 * 4 = 8 bars. The empty description keeps its bar; without
    // it Ann would be read as the description.
    EXPECT_EQ(text.count('|'), 8);
    EXPECT_EQ(Groups(text), "[8:00 AM/Bath/Help with the bath/Ann][9:00 AM/Departure//Ann]");
    EXPECT_EQ(WriteScheduleGroups({}), "");
}

TEST(ScheduleString, IdentityIgnoresCaseAndDescription) {
    const ScheduleGroup a{"8:00 AM", "Bath", "Help", "Ann"};
    EXPECT_TRUE(IsSameScheduledItem(a, {"8:00 am", "BATH", "Something else", "ann"}));
    // Times are compared as text: "08:00 AM" is the same clock time but a different item.
    EXPECT_FALSE(IsSameScheduledItem(a, {"08:00 AM", "Bath", "Help", "Ann"}));
    EXPECT_FALSE(IsSameScheduledItem(a, {"8:00 AM", "Bathe", "Help", "Ann"}));
    EXPECT_FALSE(IsSameScheduledItem(a, {"8:00 AM", "Bath", "Help", "Anne"}));
}

TEST(ScheduleString, AssistantTestsCompareTheWholeAssistantField) {
    // The description mentions Ann and the assistant is Anne, so a plain text search for "Ann"
    // would wrongly find her.
    const QString day = "8:00 AM|Bath|Ask Ann about the towels|Anne|9:00 AM|Meal|Lunch|Bob|";
    EXPECT_FALSE(IsAssistantInSchedule(day, "Ann"));
    EXPECT_TRUE(IsAssistantInSchedule(day, "anne"));
    EXPECT_TRUE(IsAssistantInSchedule(day, "BOB"));
    EXPECT_FALSE(IsAssistantInSchedule(day, "Bo"));
    EXPECT_FALSE(IsAssistantInSchedule("", "Ann"));
    // A name with a quote is just text.
    EXPECT_TRUE(IsAssistantInSchedule("8:00 AM|Bath||O\"Hara|", "o\"hara"));
}

TEST(ScheduleString, StripAssistantGroups) {
    const QString day = "8:00 AM|Bath|Help Ann|Ann|8:30 AM|Meal|x|Anne|9:00 AM|Departure||ann|10:00 AM|Walk|y|Bob|";
    // Both of Ann's groups go, the lower-case Departure too, and the others keep their order.
    EXPECT_EQ(StripAssistantGroups(day, "Ann"), "8:30 AM|Meal|x|Anne|10:00 AM|Walk|y|Bob|");
    EXPECT_EQ(StripAssistantGroups(day, "Anne"), "8:00 AM|Bath|Help Ann|Ann|9:00 AM|Departure||ann|10:00 AM|Walk|y|Bob|");
    // Blank name or blank string: unchanged, remainder included.
    EXPECT_EQ(StripAssistantGroups(day + "11:00 AM|", " "), day + "11:00 AM|");
    EXPECT_EQ(StripAssistantGroups("  ", "Ann"), "  ");
    // Every group goes: the empty text; a trailing remainder is not carried over.
    EXPECT_EQ(StripAssistantGroups("8:00 AM|Bath||Ann|9:00 AM|", "Ann"), "");
    // A name nobody has rewrites the same groups.
    EXPECT_EQ(StripAssistantGroups("8:00 AM|Bath||Anne|", "Ann"), "8:00 AM|Bath||Anne|");
}

TEST(ScheduleString, StripFromMinuteKeepsEarlierMinutesAndOthers) {
    const QString day = "9:00 AM|Bath||Ann|2:15 PM|Meal||Ann|4:00 PM|Departure||ANN|5:00 PM|Walk||Bob|"
                        "?|Odd||Ann|2:14 PM|Pills||Ann|";
    const int now = 14 * 60 + 15;  // 2:15:30 pm counts as the 2:15 minute
    // The limit is minute 14 * 60 + 15 = 855. Ann's 2:15 PM (855) and 4:00 PM (960) go, her 2:14
    // PM (854) stays, and so does "?", which has no minute to compare. Bob's 5:00 PM is later but
    // not hers.
    EXPECT_EQ(StripAssistantGroupsFromMinute(day, "ann", now),
              "9:00 AM|Bath||Ann|5:00 PM|Walk||Bob|?|Odd||Ann|2:14 PM|Pills||Ann|");
    EXPECT_EQ(StripAssistantGroupsFromMinute("11:59 PM|Bed||Ann|", "Ann", 0), "");
    EXPECT_EQ(StripAssistantGroupsFromMinute("12:00 AM|Bed||Ann|", "Ann", 0), "");
    // 12:00 AM is minute 0 of the day, not its end, so a limit of 1 keeps it although a limit of 0
    // removes it.
    EXPECT_EQ(StripAssistantGroupsFromMinute("12:00 AM|Bed||Ann|", "Ann", 1), "12:00 AM|Bed||Ann|");
}

TEST(ScheduleString, VisibilityRule) {
    const ScheduleGroup janes{"8:00 AM", "Bath", "", "Jane"};
    // The Master sees another's group, in either letter case; anybody else needs the whole name or
    // the last argument set to true.
    EXPECT_TRUE(IsGroupVisibleTo(janes, "Master", false));
    EXPECT_TRUE(IsGroupVisibleTo(janes, "master", false));
    EXPECT_TRUE(IsGroupVisibleTo(janes, "jane", false));
    EXPECT_FALSE(IsGroupVisibleTo(janes, "Bob", false));
    EXPECT_FALSE(IsGroupVisibleTo(janes, "Jan", false));
    EXPECT_TRUE(IsGroupVisibleTo(janes, "Bob", true));
}

TEST(CategoryList, ReadMatchAndFormat) {
    EXPECT_EQ(ReadCategoryList("Bathing|Meals|"), QStringList({"Bathing", "Meals"}));
    // A name without its closing bar is not read, and IsCategoryInList below does not find it
    // either, yet FormatCategoryList still shows it.
    EXPECT_EQ(ReadCategoryList("Bathing|Meals"), QStringList({"Bathing"}));
    EXPECT_TRUE(ReadCategoryList("").isEmpty());

    EXPECT_TRUE(IsCategoryInList("Bathing|Meals|", "meals"));
    EXPECT_FALSE(IsCategoryInList("Bathing|", "Bath"));
    EXPECT_FALSE(IsCategoryInList("Bathing|Meals", "Meals"));
    EXPECT_FALSE(IsCategoryInList("", "Meals"));

    // A lone bar holds no name, so no stray comma may appear.
    EXPECT_EQ(FormatCategoryList("|"), "");
    EXPECT_EQ(FormatCategoryList(""), "");
    EXPECT_EQ(FormatCategoryList("Bathing|Meals|"), "Bathing, Meals");
    EXPECT_EQ(FormatCategoryList("Bathing|Meals"), "Bathing, Meals");
}

TEST(CategoryList, AddAndRemoveKeepWholeNames) {
    // Adding a name that is already there, in any case, changes nothing: "bath" leaves
    // "Bath|Bathroom|". Removing takes whole names only, so Bathroom stays. On removal a blank
    // list becomes empty, while a lone bar is kept.
    const struct {
        const char* list;
        const char* category;
        const char* added;
        const char* removed;
    } cases[] = {
        {"", "Morning", "Morning|", ""},
        {"|", "Morning", "Morning|", "|"},
        {"  ", "Morning", "Morning|", ""},
        {"Bathing|", "Bath", "Bathing|Bath|", "Bathing|"},
        {"Bath|Bathroom|", "bath", "Bath|Bathroom|", "Bathroom|"},
        {"Meals|Bath, Shower|", "Bath, Shower", "Meals|Bath, Shower|", "Meals|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddCategoryToList(c.list, c.category), c.added) << c.list;
        EXPECT_EQ(RemoveCategoryFromList(c.list, c.category), c.removed) << c.list;
    }
}

TEST(CategoryList, DefaultRoutinePairs) {
    using P = QPair<QString, QString>;
    EXPECT_EQ(ReadDefaultRoutinePairs("Bath|Help with the bath|Meal|Cook|"),
              QList<P>({P("Bath", "Help with the bath"), P("Meal", "Cook")}));
    // A lone name after the last pair: its description is the empty last piece.
    EXPECT_EQ(ReadDefaultRoutinePairs("Bath|Help|Meal|"), QList<P>({P("Bath", "Help"), P("Meal", "")}));
    EXPECT_TRUE(ReadDefaultRoutinePairs("").isEmpty());
    // A name without a bar makes no pair, unlike "Meal|" above.
    EXPECT_TRUE(ReadDefaultRoutinePairs("Bath").isEmpty());
}

TEST(QuarterHour, RoundingTable) {
    // Rounding works on whole minutes: 8:00:30 AM drops its seconds and stays at 8:00 even when
    // rounded up. Going up from 11:50 PM wraps to 12:00 AM, with no day carried. A time already on
    // a quarter, such as 8:15, stays in both directions.
    struct Case {
        const char* time;
        const char* up;
        const char* down;
    } cases[] = {
        {"8:07 AM", "8:15 AM", "8:00 AM"},  {"8:15 AM", "8:15 AM", "8:15 AM"}, {"8:00:30 AM", "8:00 AM", "8:00 AM"},
        {"11:50 PM", "12:00 AM", "11:45 PM"}, {"12:05 AM", "12:15 AM", "12:00 AM"}, {"12:46 PM", "1:00 PM", "12:45 PM"},
        {"9:59 AM", "10:00 AM", "9:45 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundUpToQuarterHour(c.time), c.up) << c.time;
        EXPECT_EQ(RoundDownToQuarterHour(c.time), c.down) << c.time;
    }
    EXPECT_EQ(RoundUpToQuarterHour(""), "");
    EXPECT_EQ(RoundUpToQuarterHour("   "), "");
    // Rounding up passes a blank text through as empty, but rounding down throws on it, so a
    // caller must check for a blank time first.
    EXPECT_THROW(RoundDownToQuarterHour(""), vb::VBError);
    EXPECT_THROW(RoundUpToQuarterHour("soon"), vb::VBError);
}

namespace {

// One visit of a worksheet day as the grid writes it.
QString Visit(const QString& start, const QStringList& routines, const QString& assistant, const QString& end) {
    // Each cell is its text followed by a key made of a word and a number, both closed by a bar.
    QString s = "Start Time|Space101|" + start + "|Start Time102|&nbsp;|Space103|Routine(s)|Space104|&nbsp;|Space105|";
    // Numbers from 200 keep the routine keys apart from the fixed ones, 101 to 105 and 300 to 307.
    int key = 200;
    for (const QString& r : routines)
        s += r + "|RoutineItem" + QString::number(key++) + "|";
    // The "Add new..." cell follows the last routine and has a Routine key, not a RoutineItem one;
    // it must not come out as a routine.
    s += "Add new...|Routine300|&nbsp;|Space301|Assistant|Space302|" + assistant + "|Assistant303|&nbsp;|Space304|";
    s += "End Time|Space305|" + end + "|End Time306|&nbsp;|Space307|";
    return s;
}

// Takes the place of the description lookup; "Gone" plays a routine without a description, whose
// group then carries the not-found text.
QString Describe(const QString& routine) { return routine == "Gone" ? kDescriptionNotFound : "about " + routine; }

} // namespace

TEST(WorksheetDay, EqualStepsWithBankersRoundedMinutes) {
    // The step is the length of the visit divided by the number of routines, rounded once and then
    // added each time. With 22 the third routine starts at 8:44; rounding each start instead would
    // give 8:45, from 2 * 22.5.
    struct Case {
        QString start, end;
        QStringList routines;
        QStringList times;
    } cases[] = {
        // 90 / 4 = 22.5 goes to 22.
        {"8:00 AM", "9:30 AM", {"A", "B", "C", "D"}, {"8:00 AM", "8:22 AM", "8:44 AM", "9:06 AM"}},
        {"8:00 AM", "10:00 AM", {"A", "B", "C"}, {"8:00 AM", "8:40 AM", "9:20 AM"}},
        // 30 / 4 = 7.5 goes to 8; 50 / 4 = 12.5 goes to 12.
        {"8:00 AM", "8:30 AM", {"A", "B", "C", "D"}, {"8:00 AM", "8:08 AM", "8:16 AM", "8:24 AM"}},
        {"8:00 AM", "8:50 AM", {"A", "B", "C", "D"}, {"8:00 AM", "8:12 AM", "8:24 AM", "8:36 AM"}},
        {"9:00 AM", "10:00 AM", {"A"}, {"9:00 AM"}},
        {"11:45 AM", "12:15 PM", {"A", "B"}, {"11:45 AM", "12:00 PM"}},
    };
    for (const Case& c : cases) {
        QString expected;
        for (int k = 0; k < c.routines.size(); ++k)
            expected += c.times[k] + "|" + c.routines[k] + "|about " + c.routines[k] + "|Ann|";
        // The end time is not a step: it becomes the Departure group, with an empty description.
        expected += c.end + "|Departure||Ann|";
        // The "Add visit..." cell after the visits must add nothing to the result.
        EXPECT_EQ(ExpandWorksheetDayWith(Visit(c.start, c.routines, "Ann", c.end) + "Add visit...|AddVisit9|",
                                         Describe),
                  expected)
            << c.start.toStdString() << " " << c.routines.size();
    }
}

TEST(WorksheetDay, VisitsInGridOrderAndDepartureTextUnchanged) {
    // Bob's afternoon visit stands before Ann's morning one and stays there: visits are not sorted
    // by time. "3:00 pm" also keeps its lower case, while the start times are written anew.
    const QString day = Visit("2:00 PM", {"Walk"}, "Bob", "3:00 pm") + Visit("8:00 AM", {"Gone"}, "Ann", "9:00 AM") +
                        "Add visit...|AddVisit1|";
    EXPECT_EQ(ExpandWorksheetDayWith(day, Describe),
              "2:00 PM|Walk|about Walk|Bob|3:00 pm|Departure||Bob|"
              "8:00 AM|Gone|Description not found.|Ann|9:00 AM|Departure||Ann|");
    EXPECT_EQ(ExpandWorksheetDayWith("", Describe), "");
    EXPECT_EQ(ExpandWorksheetDayWith("Add visit...|AddVisit1|", Describe), "");
    // A visit without routines keeps only its Departure.
    EXPECT_EQ(ExpandWorksheetDayWith(Visit("8:00 AM", {}, "Ann", "9:00 AM"), Describe), "9:00 AM|Departure||Ann|");
}
