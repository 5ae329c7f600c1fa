/*
 * Checks that removing an assistant takes that person's groups out of today's plan from the
 * current minute on and out of later plans, and leaves the past alone. A plan is one text of
 * four-field groups: time, routine, description, assistant. Each test sets the clock before the
 * removal, because the cut-off comes from it.
 */
#include "model/schedule/removeassistant.h"

#include "scheduledb.h"
#include "sessionguard.h"

using namespace modProbDomainScheduleRoutines;

class RemoveAssistant : public ScheduleDb {};

TEST_F(RemoveAssistant, TodayFromTheCurrentMinuteOnAndEveryLaterDay) {
    SetClock("3/10/26", 14, 15, 30);
    const QString past = "9:00 AM|Bath||Ann|";
    AddPlan("3/9/26", past);
    // The clock's seconds do not count: at 2:15:30 PM the 2:15 PM group goes and the 2:14 PM one
    // stays. Groups need not be in time order, Anne is not Ann, and a group whose time cannot be
    // read is kept.
    AddPlan("3/10/26", "9:00 AM|Bath||Ann|2:14 PM|Pills||ann|2:15 PM|Meal||Ann|4:00 PM|Departure||Ann|"
                       "5:00 PM|Walk||Bob|3:00 PM|Tea||Anne|?|Odd||Ann|");
    AddPlan("3/11/26", "8:00 AM|Bath||Ann|9:00 AM|Departure|Time to leave.|ANN|");
    // Ann occurs here in a description and inside a longer name, neither of which is a match, and
    // the incomplete last group must survive too.
    AddPlan("3/12/26", "8:00 AM|Bath|Ask Ann first|Anne|8:30 AM|");
    AddPlan("3/13/26", "8:00 AM|Bath||Bob|9:00 AM|Meal||Ann|");

    EXPECT_TRUE(RemoveAssistantFromSchedule("Ann"));

    EXPECT_EQ(PlanOf("3/9/26"), past);
    EXPECT_EQ(PlanOf("3/10/26"), "9:00 AM|Bath||Ann|2:14 PM|Pills||ann|5:00 PM|Walk||Bob|3:00 PM|Tea||Anne|?|Odd||Ann|");
    EXPECT_EQ(PlanOf("3/11/26"), "");  // emptied rows stay
    EXPECT_EQ(PlanOf("3/12/26"), "8:00 AM|Bath|Ask Ann first|Anne|8:30 AM|");  // only Anne: untouched
    EXPECT_EQ(PlanOf("3/13/26"), "8:00 AM|Bath||Bob|");
    EXPECT_EQ(CountRows("Routine Schedule"), 5);
    // The shared recordset sees the change.
    quorvtest::SessionRecordset("Routine Schedule")->FindFirst("[Date] = ?", {Day("3/13/26")});
    EXPECT_EQ(vb::TextOf(quorvtest::SessionRecordset("Routine Schedule")->Get("Routines")), "8:00 AM|Bath||Bob|");
}

TEST_F(RemoveAssistant, NamesWithQuotesAndPrefixes) {
    SetClock("3/10/26", 0, 0, 0);
    // At midnight the cut-off is minute 0, so even the 12:00 AM group goes.
    AddPlan("3/10/26", "12:00 AM|Bath||O\"Hara|1:00 AM|Bath||O\"Harald|");
    AddPlan("3/11/26", "8:00 AM|Bath||o\"hara|8:00 AM|Bath||Jo|");
    EXPECT_TRUE(RemoveAssistantFromSchedule("O\"Hara"));
    EXPECT_EQ(PlanOf("3/10/26"), "1:00 AM|Bath||O\"Harald|");
    EXPECT_EQ(PlanOf("3/11/26"), "8:00 AM|Bath||Jo|");
}

TEST_F(RemoveAssistant, BlankNameAndNoPlansChangeNothing) {
    SetClock("3/10/26", 8, 0, 0);
    AddPlan("3/11/26", "8:00 AM|Bath||Ann|");
    EXPECT_TRUE(RemoveAssistantFromSchedule("  "));
    EXPECT_TRUE(RemoveAssistantFromSchedule(""));
    EXPECT_TRUE(RemoveAssistantFromSchedule("Zed"));
    EXPECT_EQ(PlanOf("3/11/26"), "8:00 AM|Bath||Ann|");
}

TEST_F(RemoveAssistant, AFailedWriteChangesNoRow) {
    SetClock("3/10/26", 8, 0, 0);
    AddPlan("3/11/26", "8:00 AM|Bath||Ann|");
    AddPlan("3/12/26", "8:00 AM|Bath||Ann|9:00 AM|Walk||Bob|");
    // The second later row cannot be written.
    quorvtest::SessionDb().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Routine Schedule] "
                              "WHEN OLD.[Routines] LIKE '%Walk%' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(RemoveAssistantFromSchedule("Ann"));
    // This row could be written by itself, so its old text shows that the rows succeed or fail
    // together.
    EXPECT_EQ(PlanOf("3/11/26"), "8:00 AM|Bath||Ann|");
    EXPECT_EQ(PlanOf("3/12/26"), "8:00 AM|Bath||Ann|9:00 AM|Walk||Bob|");
}
