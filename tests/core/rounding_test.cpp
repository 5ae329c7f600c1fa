/*
 * Checks that minutes become hours in quarter steps, whatever the default locale.
 */
#include "core/rounding.h"
#include <QLocale>
#include <gtest/gtest.h>

TEST(MinutesToHours, RoundsToTheQuarterHourAtTheTableBoundaries) {
    struct Case {
        int minutes;
        double hours;
    };
    // 7 minutes already give 0.25 and 67 give 1.25, yet 22 still gives 0.25; negative minutes give
    // 0.
    const Case cases[] = {
        {-15, 0}, {0, 0},  {6, 0},  {7, 0.25},  {22, 0.25}, {23, 0.5}, {37, 0.5},   {38, 0.75}, {52, 0.75}, {53, 1},
        {59, 1},  {60, 1}, {66, 1}, {67, 1.25}, {90, 1.5},  {113, 2},  {500, 8.25}, {1439, 24}, {1440, 24}, {-1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(modDataOps::MinutesToHours(c.minutes), c.hours) << c.minutes << " minutes";
}

TEST(MinutesToHours, DoesNotDependOnTheDecimalSeparator) {
    // The default locale is process-wide, so later tests need it put back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(modDataOps::MinutesToHours(500), 8.25);
    EXPECT_DOUBLE_EQ(modDataOps::MinutesToHours(98), 1.75);
    QLocale::setDefault(saved);
}
