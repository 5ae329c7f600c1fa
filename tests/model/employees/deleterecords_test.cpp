/*
 * Tests the removal of old records by date span: first the check that accepts or refuses a span,
 * with its texts, then the delete itself against a real data file. The delete runs once with a
 * write refused and once freely over the same six rows per table, so the second result relies on
 * the first having changed nothing.
 */
#include "model/employees/deleterecords.h"

#include "core/dataschema.h"
#include "employeesdb.h"
#include "sessionguard.h"

using namespace modArchive;

class DeleteRecords : public EmployeesDb {};

TEST_F(DeleteRecords, SpanMustEndMoreThanAYearBack) {
    const vb::Date today = vb::DateSerial(2026, 3, 10);
    struct Case {
        int startBack, endBack;
        SpanRefusal refusal;
    };
    // Days count back from 3/10/26: 366 back is 3/9/25 and passes as an end, while 365 back is
    // 3/10/25 and is refused. {300, 200} and {365, 100} break both limits and must report Start.
    const QList<Case> cases = {
        {731, 366, SpanRefusal::None},  {731, 365, SpanRefusal::End},    {400, 400, SpanRefusal::Order},
        {300, 200, SpanRefusal::Start}, {366, 367, SpanRefusal::Order},  {367, 366, SpanRefusal::None},
        {365, 100, SpanRefusal::Start},
    };
    // The 0.9 puts the end late in its day; {400, 400} is still Order, so the time of day must not
    // count.
    for (const Case& c : cases)
        EXPECT_EQ(CheckDeleteSpan(today - c.startBack, today - c.endBack + 0.9, today), c.refusal)
            << c.startBack << " " << c.endBack;
    EXPECT_TRUE(SpanRefusalText(SpanRefusal::End).startsWith("Invalid time span selection."));
    EXPECT_TRUE(ConfirmDeleteText(vb::DateSerial(2024, 3, 9), vb::DateSerial(2025, 3, 9))
                    .contains("time period:\r\n\r\n3/9/24 to 3/9/25\r\n\r\n"));
}

TEST_F(DeleteRecords, DeletesWholeDaysOfTheThreeTablesTogether) {
    const vb::Date start = vb::DateSerial(2024, 1, 10), end = vb::DateSerial(2024, 1, 20);
    // Four of the six dates fall in the span; end + 0.75 is 6 PM on the last day and must go too.
    for (const vb::Date d : {start - 1, start, start + 5, end, end + 0.75, end + 1}) {
        db().Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, '')", {d});
        db().Execute("INSERT INTO [Work Journal] ([name], [Date]) VALUES ('Anne', ?)", {d});
        db().Execute("INSERT INTO [Payment Journal] ([Payee], [Date]) VALUES ('Anne', ?)", {d});
    }
    // A refused write leaves every table as it was.
    db().Execute("CREATE TRIGGER refuse BEFORE DELETE ON [Payment Journal] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(DeleteOldRecords(start, end));
    for (const char* table : {"Routine Schedule", "Work Journal", "Payment Journal"})
        EXPECT_EQ(Count(table), 6) << table;

    db().Execute("DROP TRIGGER refuse");
    EXPECT_TRUE(DeleteOldRecords(start, end));
    for (const char* table : {"Routine Schedule", "Work Journal", "Payment Journal"})
        EXPECT_EQ(Count(table), 2) << table; // the day before and the day after stay
    // The session recordset has to show the delete as well, not just the table.
    EXPECT_EQ(quorvtest::SessionRecordset("Work Journal")->RecordCount(), 2);
}
