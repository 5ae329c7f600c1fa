/*
 * Checks the data helpers behind sorted lists, type filters and date pickers. The comparers take
 * two cell texts and return -1, 0 or 1, each with its own rule for blanks. The preset tests build
 * a pay calendar from a pay date list and a fixed today, pass both to DateRangeOfPreset and
 * compare the two texts it returns as dates; an empty text means that the picker is left as it is.
 * The last test fills a list stub after complete, partial and unstarted reads.
 */
#include "core/dataops.h"

#include "model/payroll/paycalendar.h"
#include "platform/vberror.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace modDataOps;
using namespace modUI;

namespace {

// Comparing parsed dates leaves the exact text format open, but a wrong century still shows. Text
// that cannot be parsed gives an invalid QDate, which equals no real expected date.
QDate D(const QString& text) {
    const auto d = vb::ParseDate(text);
    return d ? d->toQDate() : QDate();
}

vb::Date Day(int y, int m, int d) {
    return vb::DateSerial(y, m, d);
}

// Both ends are inclusive, so a one-day range has the same date twice.
struct Expect {
    const char* preset;
    QDate from;
    QDate to;
};

// Uses EXPECT, not ASSERT, so one wrong preset does not hide the rest of the table; the messages
// name the preset and show the raw text.
void CheckPresets(vb::Date today, const PayCalendar& cal, const QList<Expect>& table) {
    for (const Expect& e : table) {
        const DateRange r = DateRangeOfPreset(e.preset, today, cal);
        EXPECT_TRUE(r.known) << e.preset;
        EXPECT_EQ(D(r.from), e.from) << e.preset << " from " << r.from.toStdString();
        EXPECT_EQ(D(r.to), e.to) << e.preset << " to " << r.to.toStdString();
    }
}

} // namespace

TEST(DataOpsCompare, DatesToTheMinute) {
    EXPECT_EQ(CompareDateTexts("12/5/05", "1/3/06"), -1);
    EXPECT_EQ(CompareDateTexts("1/3/06", "12/5/05"), 1);
    EXPECT_EQ(CompareDateTexts("2:00 PM", "1:30 PM"), 1);
    // Seconds are dropped before comparing, so 2:00:00 and 2:00:45 are the same minute.
    EXPECT_EQ(CompareDateTexts("2:00:00 PM", "2:00:45 PM"), 0);
    EXPECT_EQ(CompareDateTexts("1/3/06 9:15 AM", "1/3/06 9:16 AM"), -1);
    // Text that is neither blank nor a date raises an error here, whereas CompareNumberTexts
    // treats text that is not a number as a tie.
    EXPECT_THROW(CompareDateTexts("soon", "1/3/06"), vb::VBError);
    // A blank is no date: before every date, equal to another blank.
    EXPECT_EQ(CompareDateTexts("", "1/3/06"), -1);
    EXPECT_EQ(CompareDateTexts("1/3/06", "  "), 1);
    EXPECT_EQ(CompareDateTexts("", " "), 0);
}

TEST(DataOpsCompare, NumbersAndBlanks) {
    EXPECT_EQ(CompareNumberTexts("$95.00", "$120.00"), -1);
    EXPECT_EQ(CompareNumberTexts("5.00", "3.00"), 1);
    EXPECT_EQ(CompareNumberTexts("3", "3.0000"), 0);
    // Unlike a blank date, which sorts first, a blank number ties with the other side.
    EXPECT_EQ(CompareNumberTexts("", "3.00"), 0);
    EXPECT_EQ(CompareNumberTexts("  ", "3.00"), 0);
    EXPECT_EQ(CompareNumberTexts("abc", "3.00"), 0);
}

TEST(DataOpsCompare, LeadingTimes) {
    // The time itself contains a colon, so the head has to end at the colon after PM, not at the
    // first one.
    EXPECT_EQ(LeadingTimeHead("1:30 PM: Bath"), "1:30 PM");
    EXPECT_EQ(LeadingTimeHead("1:30 PM:  Bath"), "1:30 PM");
    EXPECT_EQ(LeadingTimeHead("Lunch"), "");
    // 12:00 PM is noon and comes before 1:30 PM, although its hour number is larger.
    EXPECT_EQ(CompareLeadingTimes("12:00 PM: Lunch", "1:30 PM: Bath"), -1);
    EXPECT_EQ(CompareLeadingTimes("3:00 PM: Walk", "1:30 PM: Bath"), 1);
    // If either text has no leading time there is nothing to compare, and the result is a tie.
    EXPECT_EQ(CompareLeadingTimes("Lunch", "1:30 PM: Bath"), 0);
    EXPECT_EQ(CompareLeadingTimes("", "1:30 PM: Bath"), 0);
    EXPECT_EQ(CompareTextsNoCase("alpha", "Alpha"), 0);
    EXPECT_EQ(CompareTextsNoCase("Alpha", "beta"), -1);
}

TEST(DocumentTypes, EntriesPerModule) {
    const QStringList routines = DocumentTypeEntries("routines");
    EXPECT_EQ(routines.size(), 41);
    // Separators are items of the list themselves, so they count in its size and shift the
    // positions checked here.
    EXPECT_EQ(routines.mid(0, 4),
              (QStringList{"All Types", kDocumentTypeSeparator, "Routine Documents", kDocumentTypeSeparator}));
    EXPECT_EQ(routines.at(9), kDocumentTypeSeparator);
    EXPECT_EQ(routines.at(10), "Schedule Documents");
    const QStringList memos = DocumentTypeEntries("Memos");
    EXPECT_EQ(memos.mid(0, 7), (QStringList{"All Types", kDocumentTypeSeparator, "Memoranda", kDocumentTypeSeparator,
                                            "Memos", kDocumentTypeSeparator, "Schedule Documents"}));
    EXPECT_EQ(memos.last(), "Completed Interviews");
    EXPECT_EQ(DocumentTypeEntries(""), QStringList{"All Types"});
    EXPECT_FALSE(IsDocumentTypeEntry("routine documents"));
    // A separator stands in the list but must not be accepted as a chosen type.
    EXPECT_FALSE(IsDocumentTypeEntry(kDocumentTypeSeparator));
    EXPECT_TRUE(IsDocumentTypeEntry("Worksheets"));
    EXPECT_TRUE(IsDocumentTypeEntry("All Types"));
    EXPECT_TRUE(IsDocumentTypeEntry("Memos"));
}

TEST(DateRangePresetsTest, Lists) {
    EXPECT_EQ(DateRangePresets(0).size(), 13);
    EXPECT_EQ(DateRangePresets(1).size(), 11);
    EXPECT_EQ(DateRangePresets(2).size(), 21);
    // A number without a preset list gives an empty list, not an error.
    EXPECT_TRUE(DateRangePresets(3).isEmpty());
    EXPECT_EQ(DateRangePresets(1).first(), "Next 7 Days");
}

TEST(DateRangePresetsTest, CalendarPresetsInALeapYear) {
    const PayCalendar none = modPayDates::PayCalendarFor(vb::Variant::null(), Day(2024, 3, 15));
    // The "Last" ranges subtract the full number of days and also include today: 15 March less 7
    // is 8 March, eight days in all. "Next 7" and "Next 14" count today as the first day, so 7
    // days end on 21 March, while "Next 30" ends 30 days after today, on 14 April. The lower-case
    // "yesterday" shows that preset names ignore case.
    CheckPresets(Day(2024, 3, 15), none,
                 {{"Today", QDate(2024, 3, 15), QDate(2024, 3, 15)},
                  {"yesterday", QDate(2024, 3, 14), QDate(2024, 3, 14)},
                  {"Last 7 Days", QDate(2024, 3, 8), QDate(2024, 3, 15)},
                  {"Last 14 Days", QDate(2024, 3, 1), QDate(2024, 3, 15)},
                  {"Last 30 Days", QDate(2024, 2, 14), QDate(2024, 3, 15)},
                  {"Next 7 Days", QDate(2024, 3, 15), QDate(2024, 3, 21)},
                  {"Next 14 Days", QDate(2024, 3, 15), QDate(2024, 3, 28)},
                  {"Next 30 Days", QDate(2024, 3, 15), QDate(2024, 4, 14)},
                  {"This Month", QDate(2024, 3, 1), QDate(2024, 3, 31)},
                  {"Last Month", QDate(2024, 2, 1), QDate(2024, 2, 29)},
                  {"Next Month", QDate(2024, 4, 1), QDate(2024, 4, 30)},
                  {"This Quarter", QDate(2024, 1, 1), QDate(2024, 3, 31)},
                  {"Last Quarter", QDate(2023, 10, 1), QDate(2023, 12, 31)},
                  {"Next Quarter", QDate(2024, 4, 1), QDate(2024, 6, 30)},
                  {"This Year", QDate(2024, 1, 1), QDate(2024, 12, 31)},
                  {"Last Year", QDate(2023, 1, 1), QDate(2023, 12, 31)},
                  {"Next Year", QDate(2025, 1, 1), QDate(2025, 12, 31)},
                  {"Year To Date", QDate(2024, 1, 1), QDate(2024, 3, 15)}});
}

TEST(DateRangePresetsTest, MonthAndYearEndsCarryOver) {
    const PayCalendar none = modPayDates::PayCalendarFor(vb::Variant::null(), Day(2023, 12, 31));
    CheckPresets(Day(2023, 12, 31), none,
                 {{"Next Month", QDate(2024, 1, 1), QDate(2024, 1, 31)},
                  {"This Month", QDate(2023, 12, 1), QDate(2023, 12, 31)},
                  {"Next Quarter", QDate(2024, 1, 1), QDate(2024, 3, 31)},
                  {"This Quarter", QDate(2023, 10, 1), QDate(2023, 12, 31)}});
    // The next month must be worked out from its first day: 31 January plus one month would be 31
    // February, which DateSerial carries into March.
    CheckPresets(Day(2024, 1, 31), none,
                 {{"Next Month", QDate(2024, 2, 1), QDate(2024, 2, 29)},
                  {"Last Month", QDate(2023, 12, 1), QDate(2023, 12, 31)},
                  {"This Month", QDate(2024, 1, 1), QDate(2024, 1, 31)}});
    CheckPresets(Day(2023, 1, 31), none, {{"Next Month", QDate(2023, 2, 1), QDate(2023, 2, 28)}});
    // November lies in the fourth quarter, so the next one starts in January of the following
    // year.
    CheckPresets(Day(2024, 11, 30), none, {{"Next Quarter", QDate(2025, 1, 1), QDate(2025, 3, 31)}});
    // Past 2029 the texts keep their century (a two-digit year reads 1930).
    CheckPresets(Day(2029, 12, 31), none,
                 {{"Next Month", QDate(2030, 1, 1), QDate(2030, 1, 31)},
                  {"Next Year", QDate(2030, 1, 1), QDate(2030, 12, 31)},
                  {"This Year", QDate(2029, 1, 1), QDate(2029, 12, 31)}});
    // With a blank pay date list the last period is just yesterday and the current one just today.
    CheckPresets(Day(2030, 1, 9), modPayDates::PayCalendarFor(vb::Variant(QStringLiteral("")), Day(2030, 1, 9)),
                 {{"Today", QDate(2030, 1, 9), QDate(2030, 1, 9)},
                  {"This Month", QDate(2030, 1, 1), QDate(2030, 1, 31)},
                  {"Last Year", QDate(2029, 1, 1), QDate(2029, 12, 31)},
                  {"Last Pay Period", QDate(2030, 1, 8), QDate(2030, 1, 8)},
                  {"This Pay Period", QDate(2030, 1, 9), QDate(2030, 1, 9)}});
    // Each listed date ends a period, and the next period starts the day after: 12/27/2029 gives a
    // start of 12/28/2029, across the year end.
    CheckPresets(Day(2030, 1, 9), modPayDates::PayCalendarFor(vb::Variant(QStringLiteral("12/27/2029|1/10/2030|1/24/2030|")),
                                                 Day(2030, 1, 9)),
                 {{"This Pay Period", QDate(2029, 12, 28), QDate(2030, 1, 10)},
                  {"Next Pay Period", QDate(2030, 1, 11), QDate(2030, 1, 24)}});
    // An unknown name is reported through known, with both texts empty, so a caller can tell it
    // from a known preset that changes nothing.
    const DateRange unknown = DateRangeOfPreset("Fortnight", Day(2024, 1, 1), none);
    EXPECT_FALSE(unknown.known);
    EXPECT_TRUE(unknown.from.isEmpty() && unknown.to.isEmpty());
}

TEST(DateRangePresetsTest, PayPeriods) {
    const vb::Date today = Day(2024, 3, 12);
    const vb::Variant list(QStringLiteral("3/1/24|3/8/24|3/15/24|3/22/24|"));
    // The first listed date after 12 March is 15 March, which ends the current period; the date
    // before it, 8 March, puts the start on 9 March. The last and next periods are found the same
    // way, one date earlier or later.
    CheckPresets(today, modPayDates::PayCalendarFor(list, today),
                 {{"Last Pay Period", QDate(2024, 3, 2), QDate(2024, 3, 8)},
                  {"This Pay Period", QDate(2024, 3, 9), QDate(2024, 3, 15)},
                  {"Next Pay Period", QDate(2024, 3, 16), QDate(2024, 3, 22)}});
    // A blank pay date list.
    const vb::Variant blank(QStringLiteral(""));
    CheckPresets(today, modPayDates::PayCalendarFor(blank, today),
                 {{"Last Pay Period", QDate(2024, 3, 11), QDate(2024, 3, 11)},
                  {"This Pay Period", QDate(2024, 3, 12), QDate(2024, 3, 12)},
                  {"Next Pay Period", QDate(2024, 3, 13), QDate(2024, 3, 12)}});
    // No pay date list at all: the to-date is today, the from-picker is left; Next changes nothing.
    const PayCalendar none = modPayDates::PayCalendarFor(vb::Variant::null(), today);
    DateRange r = DateRangeOfPreset("Last Pay Period", today, none);
    EXPECT_TRUE(r.from.isEmpty());
    EXPECT_EQ(D(r.to), QDate(2024, 3, 12));
    r = DateRangeOfPreset("This Pay Period", today, none);
    EXPECT_TRUE(r.from.isEmpty());
    EXPECT_EQ(D(r.to), QDate(2024, 3, 12));
    r = DateRangeOfPreset("Next Pay Period", today, none);
    EXPECT_TRUE(r.from.isEmpty() && r.to.isEmpty());
    // Today after the last pay date: Next changes nothing.
    const vb::Date late = Day(2024, 4, 1);
    // 1 April is past 22 March, the last date in the list, so no period end is left to build a
    // range from.
    r = DateRangeOfPreset("Next Pay Period", late, modPayDates::PayCalendarFor(list, late));
    EXPECT_TRUE(r.from.isEmpty() && r.to.isEmpty());
    // A calendar that fails stops the preset with both pickers unchanged.
    PayCalendar failing = none;
    // Only thisEnd is replaced in the copied calendar. The error must be caught inside
    // DateRangeOfPreset, since one that escaped would fail the test, and known stays true because
    // the name itself was recognised.
    failing.thisEnd = [](const QString&) -> QString { throw vb::VBError(91, "Object variable not set"); };
    r = DateRangeOfPreset("Next Pay Period", today, failing);
    EXPECT_TRUE(r.known && r.from.isEmpty() && r.to.isEmpty());
}

// A fill stops where its read stopped: partly read, the items so far without the
// first item or a selection; not read at all, the list as it was.
TEST(FillListItems, CompletePartialAndUnstartedReads) {
    using modDataOps::ListRead;
    struct Case {
        ListRead read;
        QStringList expect;
        int index;
    } cases[] = {
        {ListRead::Complete, {"(all)", "a", "b"}, 0},
        {ListRead::Partial, {"a", "b"}, -1},
        {ListRead::NotStarted, {"old"}, 0},
    };
    for (const Case& c : cases) {
        // The stub starts with an old item selected, so the unstarted case can show that both the
        // items and the selection are left alone.
        quorvtest::ListStub list;
        list.items = {"old"};
        list.index = 0;
        modDataOps::FillListItems(list, {"a", "b"}, QString("(all)"), c.read);
        EXPECT_EQ(list.items, c.expect) << int(c.read);
        EXPECT_EQ(list.index, c.index) << int(c.read);
    }
    quorvtest::ListStub empty;
    // Without items or a first entry there is nothing to select, so the index must be -1 even with
    // the default arguments.
    modDataOps::FillListItems(empty, {});
    EXPECT_EQ(empty.index, -1);
}
