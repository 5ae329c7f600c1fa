#include "core/globals.h"
#include <gtest/gtest.h>

TEST(Globals, DayNamesRunSundayToSaturday) {
    EXPECT_EQ(modMain::gastrDayNames[0], "Sunday");
    EXPECT_EQ(modMain::gastrDayNames[6], "Saturday");
}
