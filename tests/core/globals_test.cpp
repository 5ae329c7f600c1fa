#include "core/programrun.h"
#include <gtest/gtest.h>

TEST(Globals, DayNamesRunSundayToSaturday) {
    EXPECT_EQ(modMain::gastrDayNames[0], "Sunday");
    EXPECT_EQ(modMain::gastrDayNames[6], "Saturday");
}

#include "core/startup.h"
#include "platform/vbdate.h"

// The session's start and its day are read back as the day it began, also past
// 2029, where a two-digit year would turn back a century.
TEST(Globals, TheSessionStartKeepsItsCentury) {
    for (const int year : {2026, 2029, 2030, 2031}) {
        SCOPED_TRACE(year);
        vb::SetClockForTests(QDateTime(QDate(year, 1, 6), QTime(9, 14)));
        modMain::SetSessionDate();
        const std::optional<vb::Date> start = vb::ParseDate(modMain::gstrSessionStart);
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(start->toQDate(), QDate(year, 1, 6));
        const std::optional<vb::Date> today = vb::ParseDate(modMain::gstrToday);
        ASSERT_TRUE(today.has_value());
        EXPECT_EQ(today->toQDate(), QDate(year, 1, 6));
        EXPECT_EQ(QDate(modMain::gintYear, modMain::gintMonth, modMain::gintDay), QDate(year, 1, 6));
    }
    vb::SetClockForTests(std::nullopt);
}
