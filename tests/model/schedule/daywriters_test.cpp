/*
 * Checks the functions that change stored days, from comparing groups in strings up to writing a
 * span of dates. A bar-delimited string is split into groups of four fields, and two groups are
 * the same when time, routine and assistant agree without regard to case. The writers use this to
 * add or remove groups in a day's row, creating, emptying or deleting the row as needed.
 * WalkTimeSpan picks dates from a span by weekday, and WriteDays writes a list of dates in one
 * transaction.
 */
#include "model/schedule/daywriters.h"

#include "scheduledb.h"

#include <stdexcept>

using namespace modProbDomainScheduleRoutines;

namespace {
const QString kAnn8 = "8:00 AM|Bath|Morning bath|Ann|";
const QString kBob9 = "9:00 AM|Meal|Breakfast|Bob|";
} // namespace

TEST(DayWriterFilterTest, ComparesTimeRoutineAndAssistantWithoutCaseButUntrimmed) {
    // The description takes no part in the comparison, so a changed text does not make a new
    // group. Fields are not trimmed, and one blank is enough to make a time different.
    struct Case {
        const char* name;
        QString add, stored, kept;
    } cases[] = {
        {"case-only duplicate with another description", "8:00 am|BATH|Other text|ann|", kAnn8, ""},
        {"a blank after the time makes another group", "8:00 AM |Bath|Morning bath|Ann|", kAnn8,
         "8:00 AM |Bath|Morning bath|Ann|"},
        {"new groups keep their order; repeats inside stay", kBob9 + kAnn8 + kBob9, kAnn8, kBob9 + kBob9},
        {"blank new string", "   ", kAnn8, ""},
        {"incomplete tail of the new string ignored", kBob9 + "10:00 AM|Walk", "", kBob9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveAlreadyScheduledGroups(c.add, c.stored), c.kept) << c.name;
    // The stored day loses the Bob group although the one to remove has no description. Its
    // incomplete tail goes at the same time.
    EXPECT_EQ(RemoveScheduledGroups(kAnn8 + kBob9 + "10:00 AM|Walk|", "9:00 am|meal||BOB|"), kAnn8);
    // Today's journal merges back as whole groups, once.
    EXPECT_EQ(AppendMissingGroups(kBob9, kAnn8 + kBob9 + kAnn8), kBob9 + kAnn8 + kAnn8);
    EXPECT_EQ(AppendMissingGroups("", kAnn8), kAnn8);
}

class DayWritersTest : public ScheduleDb {};

TEST_F(DayWritersTest, WritersAddEditKeepAndDeleteRows) {
    AddPlan("12/20/26", kAnn8);
    // Add: the new groups go after the day's; a case-only duplicate is skipped.
    AddToDaySchedule("8:00 am|bath|x|ANN|" + kBob9, Day("12/20/26"));
    EXPECT_EQ(PlanOf("12/20/26"), kAnn8 + kBob9);
    // Add to a date without a row: the string unchanged, repeats included.
    AddToDaySchedule(kBob9 + kBob9, Day("12/21/26"));
    EXPECT_EQ(PlanOf("12/21/26"), kBob9 + kBob9);
    // Replace: an empty string is stored like any other.
    ReplaceDaySchedule("", Day("12/20/26"));
    EXPECT_EQ(PlanOf("12/20/26"), "");
    ReplaceDaySchedule(kAnn8, Day("12/22/26"));
    EXPECT_EQ(PlanOf("12/22/26"), kAnn8);

    // Remove: an incomplete tail is dropped; an emptied day is deleted or kept as asked.
    AddPlan("12/23/26", kAnn8 + kBob9 + "10:00 AM|Walk");
    RemoveFromDaySchedule(kBob9, Day("12/23/26"), EmptiedDay::Delete);
    EXPECT_EQ(PlanOf("12/23/26"), kAnn8);
    RemoveFromDaySchedule(kAnn8, Day("12/23/26"), EmptiedDay::KeepEmptyRow);
    EXPECT_EQ(PlanOf("12/23/26"), "");
    RemoveFromDaySchedule(kAnn8, Day("12/22/26"), EmptiedDay::Delete);
    EXPECT_EQ(PlanOf("12/22/26"), "<none>");
    // Removing from a date that has no row does not create one.
    RemoveFromDaySchedule(kAnn8, Day("12/24/26"), EmptiedDay::Delete);
    EXPECT_EQ(PlanOf("12/24/26"), "<none>");
    // Rows remain for 12/20, 12/21 and 12/23, two of them empty. The one for 12/22 was deleted.
    EXPECT_EQ(CountRows("Routine Schedule"), 3);
}

TEST_F(DayWritersTest, ASpanIsWrittenInOneTransaction) {
    AddPlan("12/14/26", kAnn8);
    const QList<QDate> days = {QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(2026, 12, 16)};
    int calls = 0;
    QString error;
    const bool ok = WriteDays(
        days,
        [&](const QDate& d) -> QString {
            // The function fails on the third date, when the first two have already been handled.
            // Their changes must not stay: 12/14 has its old text without Bob's group, and 12/15
            // has no row.
            if (++calls == 3)
                throw std::runtime_error("worksheet unreadable");
            return d == QDate(2026, 12, 14) ? kBob9 : kAnn8;
        },
        DayWrite::Add, EmptiedDay::Delete, &error);
    EXPECT_FALSE(ok);
    // The exception does not leave WriteDays. It returns false and hands over the exception's
    // text.
    EXPECT_EQ(error, "worksheet unreadable");
    EXPECT_EQ(PlanOf("12/14/26"), kAnn8);
    EXPECT_EQ(PlanOf("12/15/26"), "<none>");
    EXPECT_EQ(CountRows("Routine Schedule"), 1);

    EXPECT_TRUE(WriteDays(days, [](const QDate&) { return kBob9; }, DayWrite::Replace));
    for (const QString d : {"12/14/26", "12/15/26", "12/16/26"})
        EXPECT_EQ(PlanOf(d), kBob9) << d.toStdString();
    // No choice for emptied days is passed, and the default deletes them, so the table ends up
    // empty.
    EXPECT_TRUE(WriteDays(days, [](const QDate&) { return kBob9; }, DayWrite::Remove));
    EXPECT_EQ(CountRows("Routine Schedule"), 0);
}

TEST(TimeSpanWalkTest, EveryAndEveryOtherWithTheEndIncluded) {
    const QDate wednesday(2026, 12, 2);
    // Dates are compared as days after Wednesday, 12/2/2026, so 5 is the next Monday and 7 the
    // next Wednesday.
    const auto offsets = [&](const QList<QDate>& days) {
        QList<qint64> out;
        for (const QDate& d : days)
            out << wednesday.daysTo(d);
        return out;
    };
    // "Other" takes alternate weeks counted from the start date: days 0 to 6 and 14 to 20 count, 7
    // to 13 and 21 to 27 do not. Wednesday falls on 0 and 14, Monday on 5 and 19, while 7, 12, 21
    // and 26 are left out.
    EXPECT_EQ(offsets(WalkTimeSpan(wednesday, wednesday.addDays(26), "other", "Monday|Wednesday|")),
              QList<qint64>({0, 5, 14, 19}));
    // Day 14 is the end date itself and is included. The word and the weekday names are read
    // without regard to case.
    EXPECT_EQ(offsets(WalkTimeSpan(wednesday, wednesday.addDays(14), "Every", "monday|wednesday|")),
              QList<qint64>({0, 5, 7, 12, 14}));
    // A one-day span of an included weekday: written once either way.
    EXPECT_EQ(WalkTimeSpan(wednesday, wednesday, "every", "Wednesday|").size(), 1);
    EXPECT_EQ(WalkTimeSpan(wednesday, wednesday, "other", "Wednesday|").size(), 1);
    // No included weekday in a short span, another word, or an end before the start: nothing.
    EXPECT_TRUE(WalkTimeSpan(wednesday, wednesday.addDays(3), "every", "Monday|").isEmpty());
    EXPECT_TRUE(WalkTimeSpan(wednesday, wednesday.addDays(30), "some", "Monday|").isEmpty());
    EXPECT_TRUE(WalkTimeSpan(wednesday, wednesday.addDays(-1), "every", "Wednesday|").isEmpty());
}
