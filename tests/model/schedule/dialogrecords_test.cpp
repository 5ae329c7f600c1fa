/*
 * Exercises the rules behind scheduling dialogs: the date limits and wording of a time span, its
 * saved state line, category renames, and the checking and storing of titled items. The time span
 * tests work on plain values and need no database. The other tests put rows in through the session
 * database, run the function under test, and read the tables back through a new recordset. Titled
 * items first need a mode from TitledModeOf, which CheckTitledItem and StoreTitledItem both take;
 * the check also hands back the trimmed title and text.
 */
#include "model/schedule/namedrecords.h"
#include "model/schedule/timespan.h"
#include "model/schedule/titleditems.h"

#include "scheduledb.h"
#include "sessionguard.h"

using namespace modProbDomainScheduleRoutines;

namespace {
// The parse result is dereferenced unchecked, so pass a month/day/year text that is sure to parse.
vb::Date D(const char* mdy) { return *vb::ParseDate(mdy); }
} // namespace

// Fault A is a start not after today, B an end before the start, C a start too far ahead, D a span
// that is too long. Months are counted by calendar month, whatever the day: from January 15, July
// 31 is 6 months ahead and passes, August 1 is 7 and fails. Likewise 2/1/2027 to 2/29/2028 is 393
// days but 12 months and passes, while 1/31/2027 to 2/1/2028 is 366 days but 13 months.
TEST(TimeSpan, DateChecksCountDaysAndCalendarMonths) {
    const vb::Date today = D("1/15/2027");
    struct Case {
        const char *start, *end;
        std::optional<char> fault;
    } cases[] = {
        {"1/15/2027", "1/20/2027", 'A'}, {"1/16/2027", "1/16/2027", std::nullopt}, {"1/20/2027", "1/19/2027", 'B'},
        {"7/31/2027", "8/1/2027", std::nullopt}, {"8/1/2027", "8/2/2027", 'C'},
        {"2/1/2027", "2/29/2028", std::nullopt}, // 12 calendar months
        {"1/31/2027", "2/1/2028", 'D'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTimeSpanDates(D(c.start), D(c.end), today), c.fault) << c.start << " " << c.end;
    // January 1 to the next year's January 31 is 395 days and 12 months: it passes.
    EXPECT_EQ(CheckTimeSpanDates(D("1/1/2028"), D("1/31/2029"), D("12/1/2027")), std::nullopt);
    EXPECT_EQ(TimeSpanDateMessage('B'), "Invalid date selection.\r\n\r\nThe start date is after the end date.   ");
}

TEST(TimeSpan, ElementsAndDisplayTexts) {
    TimeSpanValue v{D("3/2/2027"), D("3/30/2027"), true, true, {"Monday"}};
    // All Days plans every weekday, whatever the lists were left holding.
    EXPECT_EQ(v.Elements(), QStringList({"3/2/2027", "3/30/2027", "All", "every",
                                         "Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|",
                                         "3/2/2027 - 3/30/2027  Every Day"}));
    v.every = false;
    EXPECT_TRUE(v.DisplayText().endsWith("  Every Other Day"));
    v.allDays = false;
    v.days = {"Tuesday"};
    EXPECT_TRUE(v.DisplayText().endsWith("  Every Other Tuesday"));
    v.days = {"Saturday", "Sunday"};
    EXPECT_TRUE(v.DisplayText().endsWith("SaSun"));
    v.days = WeekdaysMondayFirst();
    EXPECT_TRUE(v.DisplayText().endsWith("MTuWThFSaSun"));
    EXPECT_EQ(v.Elements()[4], "Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|");

    // Reading takes the first five elements without the display text and accepts a two-digit year.
    // With "some" in place of "All" the listed days are kept, and "other" clears the every flag.
    const auto back = TimeSpanValue::FromElements({"3/2/27", "3/30/2027", "some", "other", "Monday|Friday|"});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->days, QStringList({"Monday", "Friday"}));
    EXPECT_FALSE(back->every);
    // An unreadable start date gives no value at all rather than a span with some default date.
    EXPECT_FALSE(TimeSpanValue::FromElements({"x", "3/30/2027", "All", "every", ""}));
}

TEST(TimeSpan, StateLineRoundTripAndBadFields) {
    TimeSpanState s;
    s.quickRange = 3;
    s.start = "3/2/2027";
    s.end = "3/30/2027";
    s.allDays = false;
    s.someDays = true;
    s.excluded = {"Sunday"};
    s.included = {"Monday", "Tuesday"};
    s.worksheet = "1";
    const QString line = s.ToLine();
    // Thirteen fields each end in a backtick, so splitting gives 14 pieces with an empty last one.
    // The day lists keep their own bars inside a field.
    EXPECT_EQ(line, "3`3/2/2027`3/30/2027`False`True`True`False`Sunday|`Monday|Tuesday|`False`1`False`True`");
    const TimeSpanStateRead read = ReadTimeSpanState(line.split('`'));
    ASSERT_EQ(read.kind, TimeSpanStateRead::Read);
    EXPECT_EQ(read.state.included, s.included);
    EXPECT_EQ(read.state.ToLine(), line);
    // 12 or 14 fields: nothing to restore; a bad field: damaged.
    QStringList fields = line.split('`');
    // Dropping the first piece leaves 13 of the 14, and the next case adds a fifteenth.
    EXPECT_EQ(ReadTimeSpanState(fields.mid(1)).kind, TimeSpanStateRead::NoState);
    EXPECT_EQ(ReadTimeSpanState(fields + QStringList{"x"}).kind, TimeSpanStateRead::NoState);
    fields[0] = "x";
    EXPECT_EQ(ReadTimeSpanState(fields).kind, TimeSpanStateRead::Damaged);
    // The number is put back so that the next damage comes from the True/False field alone.
    fields[0] = "3";
    fields[9] = "maybe";
    EXPECT_EQ(ReadTimeSpanState(fields).kind, TimeSpanStateRead::Damaged);
}

// Adds an open session recordset on the categories to the base fixture. It is opened after the
// base setup and closed before the base teardown, and that nesting must be kept.
class DialogRecords : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        quorvtest::SessionRecordset("Routine Categories") = quorvtest::SessionDb().OpenRecordset("Routine Categories", dao::dbOpenDynaset);
    }
    void TearDown() override {
        quorvtest::SessionRecordset("Routine Categories")->Close();
        ScheduleDb::TearDown();
    }
    // Reads the table through a new recordset, so the position of a shared one does not matter.
    // The routine must exist, since nothing tests for an empty result before the read.
    static QString CategoryOf(const QString& routine) {
        const dao::RecordsetPtr rs = quorvtest::SessionDb().OpenRecordset(
            "SELECT [category] FROM [Routines] WHERE [name] = ?", dao::dbOpenForwardOnly, {routine});
        return vb::TextOf(rs->Get("category"));
    }
};

TEST_F(DialogRecords, RenameTouchesWholeEntriesOnlyAndNamesAreParameters) {
    quorvtest::SessionDb().Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Bath'), ('Bathing'), ('name')");
    AddRoutine("Wash", "w", "Bath|Morning|");
    AddRoutine("Soak", "s", "Bathing|");
    AddRoutine("Other", "o", "BATH|");
    EXPECT_EQ(NameInUse("Routine Categories", "name", "bath"), true);
    // Spliced into the SQL text, [name] would compare the column with itself and match every row;
    // as a bound value it matches no category.
    EXPECT_EQ(NameInUse("Routine Categories", "name", "[name]"), false);
    // A failed query gives no answer, which is kept apart from false, the answer for a free name.
    EXPECT_EQ(NameInUse("No Such Table", "name", "x"), std::nullopt);

    ASSERT_TRUE(RenameRoutineCategory("Bath", "Washing"));
    EXPECT_EQ(CategoryOf("Wash"), "Washing|Morning|");
    EXPECT_EQ(CategoryOf("Soak"), "Bathing|");
    EXPECT_EQ(CategoryOf("Other"), "Washing|");
    EXPECT_EQ(NameInUse("Routine Categories", "name", "Washing"), true);
    EXPECT_EQ(NameInUse("Routine Categories", "name", "Bathing"), true);
}

TEST_F(DialogRecords, AFailingRenameChangesNothing) {
    quorvtest::SessionDb().Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Bath')");
    AddRoutine("Wash", "w", "Bath|");
    // A trigger makes the second write fail after the first succeeded.
    quorvtest::SessionDb().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Routines] BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(RenameRoutineCategory("Bath", "Washing"));
    // The category can read Bath again only if both writes share one transaction that was rolled
    // back.
    EXPECT_EQ(NameInUse("Routine Categories", "name", "Bath"), true);
    EXPECT_EQ(NameInUse("Routine Categories", "name", "Washing"), false);
    EXPECT_EQ(CategoryOf("Wash"), "Bath|");
}

TEST_F(DialogRecords, TitledItemChecksAndStores) {
    const TitledMode topic = *TitledModeOf("new", "Topic");
    EXPECT_EQ(TitledLabelWord(topic), "topic name");
    EXPECT_EQ(TitledLabelWord(*TitledModeOf("Edit", "instruction")), "if...,");
    TitledCheck c = CheckTitledItem(topic, "   ", "x", "");
    EXPECT_EQ(c.fault, TitledCheck::BlankTitle);
    EXPECT_EQ(c.message, "Invalid topic name.\r\n\r\nType a valid topic name and try again.   \r\n\r\n");
    EXPECT_EQ(CheckTitledItem(topic, "A \"b\"", "x", "").fault, TitledCheck::QuoteInTitle);
    EXPECT_EQ(CheckTitledItem(topic, "A", " ", "").fault, TitledCheck::BlankText);
    EXPECT_EQ(CheckTitledItem(*TitledModeOf("New Evaluation Factor", "Evaluation Factor"), "Punctual", "", "").fault,
              TitledCheck::None);

    c = CheckTitledItem(topic, "  Lifting  ", "Bend the knees", "");
    EXPECT_EQ(c.title, "Lifting");
    ASSERT_EQ(StoreTitledItem(*TitledModeOf("New", "Instruction"), "If it rains", "Close windows", "", 0),
              TitledStore::Stored);
    // Topics and instructions share one set of titles.
    c = CheckTitledItem(topic, "IF IT RAINS", "x", "");
    EXPECT_EQ(c.fault, TitledCheck::InUse);
    EXPECT_EQ(c.inUseField, "name");
    // An edit that only changes the case runs no uniqueness check, and finds its row by the old title.
    const TitledMode edit = *TitledModeOf("Edit", "Instruction");
    EXPECT_EQ(CheckTitledItem(edit, "If It Rains", "x", "If it rains").fault, TitledCheck::None);
    EXPECT_EQ(StoreTitledItem(edit, "If It Rains", "Shut them", "if it rains", 4), TitledStore::Stored);
    const dao::RecordsetPtr rs = quorvtest::SessionDb().OpenRecordset("SELECT * FROM [Training]", dao::dbOpenForwardOnly);
    EXPECT_EQ(vb::TextOf(rs->Get("F1")), "If It Rains");
    EXPECT_EQ(vb::TextOf(rs->Get("Type")), "Instruction");
    // ItemData reads Topic even for this instruction, so it is Type that tells the kinds apart.
    EXPECT_EQ(vb::TextOf(rs->Get("ItemData")), "Topic");
    EXPECT_EQ(vb::CLng(rs->Get("Index")), 4);
    EXPECT_EQ(StoreTitledItem(edit, "Gone", "x", "No such title", 0), TitledStore::NotFound);
    EXPECT_EQ(TitledNotFoundLogLine(edit),
              "Unable to locate training topic after validate in UpdateTrainingItem in frmTrainingTopic.");
    EXPECT_EQ(TitledNotFoundMessage(edit), "Error updating\r\ninstruction\r\n\r\nAn unexpected error occurred while   "
                                           "\r\nupdating instruction.  Data\r\nnot found.\r\n\r\n");
}

TEST_F(DialogRecords, JobApplicationQuestionsEndWithTheirAnswerKind) {
    const TitledMode question = *TitledModeOf("New Job Application", "");
    EXPECT_EQ(TitledConfirmation(question), "");
    TitledCheck c = CheckTitledItem(question, "Car", "Do you drive? yes/no   ", "");
    EXPECT_EQ(c.fault, TitledCheck::None);
    EXPECT_EQ(c.text, "Do you drive? yes/no");
    // Spaces at the end are trimmed before the ending is tested, but a line break is not, so this
    // text no longer ends in its answer kind.
    EXPECT_EQ(CheckTitledItem(question, "Car", "Do you drive? Yes/No\r\n", "").fault, TitledCheck::QuestionEnding);
    // An edit that keeps its label still needs the ending.
    const TitledMode edit = *TitledModeOf("Edit Job Application", "");
    EXPECT_EQ(CheckTitledItem(edit, "Car", "Do you drive?", "car").fault, TitledCheck::QuestionEnding);
    ASSERT_EQ(StoreTitledItem(question, "Car", "Do you drive? yes/no", "", 2), TitledStore::Stored);
    ASSERT_EQ(StoreTitledItem(*TitledModeOf("New Job Application", ""), "Why", "Tell us Write In", "", 3),
              TitledStore::Stored);
    const dao::RecordsetPtr rs =
        quorvtest::SessionDb().OpenRecordset("SELECT [Type] FROM [Job Application] ORDER BY [Index]", dao::dbOpenForwardOnly);
    // The kind is taken from the ending of the text and stored in one fixed spelling: yes/no
    // becomes Yes/No.
    EXPECT_EQ(vb::TextOf(rs->Get("Type")), "Yes/No");
    rs->MoveNext();
    EXPECT_EQ(vb::TextOf(rs->Get("Type")), "Write In");
}
