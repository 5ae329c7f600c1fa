/*
 * Checks how a day's schedule string becomes visits and how those visits reach an array, a text, a
 * grid and lists of names or routines. An assistant's first entry opens a visit and the next
 * Departure closes it; a side that is missing shows "?". The first three tests work on strings
 * alone. Those on the ScheduleListings fixture store days with AddPlan and done routines with
 * AddVisit first, then read them back by date.
 */
#include "model/schedule/schedulelistings.h"

#include "core/programrun.h"
#include "scheduledb.h"
#include "vbtest.h"

using namespace modProbDomainScheduleRoutines;

namespace {

// The visits as "assistant arrival-departure" texts.
QStringList VisitTexts(const QString& assistant, const QString& schedule) {
    QStringList out;
    // Visits are listed in the order returned, because the cases below check that order as well as
    // the contents.
    for (const Visit& v : ScheduleVisits(assistant, schedule))
        out << v.assistant + " " + v.arrival + "-" + v.departure;
    return out;
}

} // namespace

TEST(ScheduleVisits, VisitsOfADay) {
    // The 10:00 AM Departure closes the visit opened by the bath, so the lunch opens a second one.
    const QString day = G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Departure", "Ann") + G("1:00 PM", "Lunch", "Ann") +
                        G("2:00 PM", "Departure", "Ann");
    struct Case {
        const char* name;
        QString assistant;
        QString schedule;
        QStringList visits;
    };
    // An empty name, "all" in either case and "All Assistants" select everybody; another name is
    // compared whole, ignoring case, so "ANNE" leaves out Ann's 9:00 AM bath. With two departures
    // in a row, the 10:00 one closes the 9:00 visit and the 11:00 one finds nothing open, which
    // gives "?-11:00 AM" at the front of the list.
    const Case cases[] = {
        {"two visits", "Ann", day, {"Ann 9:00 AM-10:00 AM", "Ann 1:00 PM-2:00 PM"}},
        {"any string order",
         "all",
         G("2:00 PM", "Departure", "Ann") + G("1:00 PM", "Lunch", "ann") + G("10:00 AM", "Departure", "Ann") +
             G("9:00 AM", "Bath", "Ann"),
         {"Ann 9:00 AM-10:00 AM", "Ann 1:00 PM-2:00 PM"}},
        {"no departure at the end", "", G("9:00 AM", "Bath", "Ann") + G("11:00 AM", "Walk", "Ann"), {"Ann 9:00 AM-?"}},
        // A visit arriving at "?" has no clock time: every later entry goes before it.
        {"starts with a departure",
         "All Assistants",
         G("8:00 AM", "Departure", "Ann") + G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Departure", "Ann"),
         {"Ann 9:00 AM-10:00 AM", "Ann ?-8:00 AM"}},
        {"two departures in a row",
         "Ann",
         G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Departure", "Ann") + G("11:00 AM", "Departure", "Ann"),
         {"Ann ?-11:00 AM", "Ann 9:00 AM-10:00 AM"}},
        // Alphabetical first, then the time order puts the later name first.
        {"arriving together",
         "ALL",
         G("9:00 AM", "Bath", "Bob") + G("9:00 AM", "Tea", "Ann") + G("8:00 AM", "Walk", "Cy") +
             G("11:00 AM", "Departure", "Ann"),
         {"Cy 8:00 AM-?", "Bob 9:00 AM-?", "Ann 9:00 AM-11:00 AM"}},
        {"one of several, any case",
         "ANNE",
         G("9:00 AM", "Bath", "Ann") + G("9:30 AM", "Bath", "Anne") + G("10:00 AM", "Departure", "anne"),
         {"Anne 9:30 AM-10:00 AM"}},
        {"apostrophe",
         "O'Neil",
         G("9:00 AM", "Bath", "O'Neil") + G("9:45 AM", "Departure", "O'Neil"),
         {"O'Neil 9:00 AM-9:45 AM"}},
        {"nobody of that name", "Zed", day, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisitTexts(c.assistant, c.schedule), c.visits) << c.name;
}

TEST(ScheduleVisits, ArrayAndTextForms) {
    const QString day = G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Departure", "Ann") + G("1:00 PM", "Lunch", "Ann") +
                        G("2:00 PM", "Departure", "Ann");
    const QStringList array = FormatScheduleByAssistantArray("All Assistants", day);
    // Each visit takes four entries, name, arrival, departure and a blank, and one more blank
    // closes the array: 2 * 4 + 1 = 9 entries.
    EXPECT_EQ(array, QStringList({"Ann", "9:00 AM", "10:00 AM", "", "Ann", "1:00 PM", "2:00 PM", "", ""}));
    EXPECT_EQ(array.size() - 1, 8); // last index 4n
    // In the text form a blank line follows each visit, the last one included.
    EXPECT_EQ(FormatScheduleByAssistant("Ann", day), "Ann\r\n9:00 AM-10:00 AM\r\n\r\nAnn\r\n1:00 PM-2:00 PM\r\n\r\n");

    // Nothing to show: the text form is empty, the array form one empty entry.
    EXPECT_EQ(FormatScheduleByAssistant("All", ""), "");
    EXPECT_EQ(FormatScheduleByAssistant("Zed", day), "");
    // A string of blanks counts as an empty day.
    EXPECT_EQ(FormatScheduleByAssistant("All", "   "), "");
    EXPECT_EQ(FormatScheduleByAssistantArray("All", ""), QStringList({""}));
    EXPECT_EQ(FormatScheduleByAssistantArray("Zed", day), QStringList({""}));
}

TEST(ScheduleVisits, WorkListOrder) {
    // Equal times end reversed; an entry without a clock time goes to the
    // front, and every later entry before it; a padded time is read from its
    // first 12 characters.
    EXPECT_EQ(OrderByPaddedTime({PadTime("1:00 PM") + "a", PadTime("9:00 AM") + "b", PadTime("9:00 AM") + "c",
                                 PadTime("12:30 PM") + "e"}),
              QStringList({PadTime("9:00 AM") + "c", PadTime("9:00 AM") + "b", PadTime("12:30 PM") + "e",
                           PadTime("1:00 PM") + "a"}));
    // The 1:00 PM entry is placed first, "?" goes in front of it and 9:00 AM in front of that,
    // which gives b, d, a.
    EXPECT_EQ(OrderByPaddedTime({PadTime("1:00 PM") + "a", PadTime("?") + "d", PadTime("9:00 AM") + "b"}),
              QStringList({PadTime("9:00 AM") + "b", PadTime("?") + "d", PadTime("1:00 PM") + "a"}));
}

class ScheduleListings : public ScheduleDb {};

TEST_F(ScheduleListings, MonthFillAddsEveryVisitOfTheMonth) {
    // 2/28 and 4/1 lie one day outside March, while 3/1 and 3/31 are its first and last day, so
    // both ends of the month are tested.
    AddPlan("2/28/26", G("9:00 AM", "Bath", "Ann"));
    AddPlan("3/1/26", G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Departure", "Ann") + G("8:00 AM", "Tea", "O'Neil"));
    AddPlan("3/15/26", G("1:00 PM", "Walk", "Anne"));
    // An empty schedule and a Null one are both stored days that must add no row.
    AddPlan("3/20/26", "");
    AddPlan("3/21/26", vb::Variant::null());
    AddPlan("3/31/26", G("11:00 PM", "Check", "ann"));
    AddPlan("4/1/26", G("9:00 AM", "Bath", "Ann"));

    RecordingGrid all;
    // No day is stored for 3/17 itself: the date only picks the month.
    FillMonthSchedule(all, "All Assistants", "3/17/26");
    // Sorting both sides alike keeps the check to which visits are added, not the order in which
    // the grid gets them.
    all.added.sort();
    EXPECT_EQ(all.added, QStringList({"3/1/2026,Ann,9:00 AM,10:00 AM,", "3/1/2026,O'Neil,8:00 AM,?,",
                                      "3/15/2026,Anne,1:00 PM,?,", "3/31/2026,ann,11:00 PM,?,"}));

    RecordingGrid ann;
    FillMonthSchedule(ann, "Ann", "3/17/26");
    ann.added.sort();
    // Anne's visit stays out, and "ann" matches but is shown as it was stored.
    EXPECT_EQ(ann.added, QStringList({"3/1/2026,Ann,9:00 AM,10:00 AM,", "3/31/2026,ann,11:00 PM,?,"}));

    RecordingGrid none;
    // An empty assistant adds nothing here, though ScheduleVisits takes it as everybody. Text that
    // is no date adds nothing either.
    FillMonthSchedule(none, "", "3/17/26");
    FillMonthSchedule(none, "All", "not a date");
    EXPECT_TRUE(none.added.isEmpty());
}

TEST_F(ScheduleListings, AssistantsScheduledOnADate) {
    AddPlan("3/1/26", G("9:00 AM", "Bath", "bob") + G("9:00 AM", "Tea", "Anne") + G("10:00 AM", "Walk", "Bob") +
                          G("11:00 AM", "Walk", "Ann") + G("1:00 PM", "Walk", "O'Neil"));
    AddPlan("3/2/26", vb::Variant::null());
    // Names that differ only in case are listed once, here as "bob", the spelling that comes first
    // in the string. The order ignores case too: by character code O'Neil would stand before bob.
    EXPECT_EQ(FillScheduledAssistantList("3/1/26"), QStringList({"Ann", "Anne", "bob", "O'Neil"}));
    // A Null schedule, a day that was not stored and text that is no date all give an empty list.
    EXPECT_EQ(FillScheduledAssistantList("3/2/26"), QStringList());
    EXPECT_EQ(FillScheduledAssistantList("3/3/26"), QStringList());
    EXPECT_EQ(FillScheduledAssistantList("no date"), QStringList());
}

TEST_F(ScheduleListings, DayRoutinesForPlanning) {
    modMain::gstrToday = "3/10/26";
    const QString day = G("2:00 PM", "Departure", "Ann") + G("1:00 PM", "Lunch", "Ann") + G("9:00 AM", "Bath", "Ann") +
                        G("9:00 AM", "Tea", "Anne") + G("8:00 AM", "Walk", "O'Neil");
    AddPlan("3/10/26", day);
    AddPlan("3/11/26", day);
    AddPlan("3/12/26", vb::Variant::null());
    // The done routine is spelled "bath" and "ANN", and must still match Ann's Bath of 9:00 AM.
    AddVisit("3/10/26", "Ann", G("9:00 AM", "bath", "ANN"));

    // The last argument says whether Departure groups are listed.
    auto items = [](const QString& date, const QString& assistant, bool departure) {
        QStringList out;
        for (const ScheduleGroup& g : DayRoutinesForPlanning(date, assistant, departure))
            out << DayRoutineItem(g) + " " + g.Assistant;
        return out;
    };
    // On the session date what is done is left out, also for a named assistant.
    EXPECT_EQ(items("3/10/26", "", true), QStringList({"8:00 AM:  Walk O'Neil", "9:00 AM:  Tea Anne",
                                                       "1:00 PM:  Lunch Ann", "2:00 PM:  Departure Ann"}));
    EXPECT_EQ(items("3/10/26", "ann", false), QStringList({"1:00 PM:  Lunch Ann"}));
    // No visit is recorded for 3/11, so the bath is listed. The string starts with the 2:00 PM
    // Departure, yet the items come out by time.
    EXPECT_EQ(items("3/11/26", "Ann", true),
              QStringList({"9:00 AM:  Bath Ann", "1:00 PM:  Lunch Ann", "2:00 PM:  Departure Ann"}));
    EXPECT_EQ(items("3/11/26", "O'Neil", false), QStringList({"8:00 AM:  Walk O'Neil"}));
    EXPECT_TRUE(items("3/12/26", "", true).isEmpty());
    EXPECT_TRUE(items("3/13/26", "", true).isEmpty());
}
