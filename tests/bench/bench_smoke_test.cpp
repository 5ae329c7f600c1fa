// The benchmark on a small household: every command runs and produces the rows
// it should, so that the benchmark never rots. No time is asserted.
#include "benchcommands.h"
#include "household.h"

#include "platform/dao/dao.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Gives each test its own data folder and closes whatever session the test opened. The sessions
// and the clock are state of the whole process, so they must not outlive a test.
class BenchSmoke : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        quorvbench::UseFolders(QCoreApplication::applicationDirPath(), dataFolder());
    }
    // The sessions are closed while the fixture's folder still stands, the window session before
    // the data session it is paired with. Passing nullopt clears a clock a command may have set,
    // so the next test starts on the real one.
    void TearDown() override {
        quorvbench::CloseWindowSession();
        quorvbench::CloseSession();
        vb::SetClockForTests(std::nullopt);
        Fixture::TearDown();
    }
    // Only the seed varies between callers, so two households from here differ by their seed
    // alone. The counts asserted below follow from these options: 4 assistants are 3 active and 1
    // inactive.
    static quorvbench::HouseholdOptions Small(uint32_t seed = 7) {
        quorvbench::HouseholdOptions o;
        o.years = 1;
        o.assistants = 4;
        o.seed = seed;
        o.documents = 40;
        return o;
    }
    // The rows that make the file's content, in a fixed order.
    static QString Content(const QString& folder) {
        const dao::DatabasePtr db = dao::Workspace::Default()->OpenDatabase(folder + "/Quorv.dat", false, true);
        QString text;
        // Rows are compared as text instead of the files as bytes, so the layout of pages does not
        // matter. In SQL a NULL operand makes the whole || chain NULL, hence the COALESCE for
        // checks without supplemental pay.
        for (const char* sql : {"SELECT [Date] || [Routines] AS t FROM [Routine Schedule] ORDER BY [Date]",
                                "SELECT [name] || [TimeInDate] || [PaidFor] || [Routines] AS t FROM [Work Journal] ORDER BY [ID]",
                                "SELECT [Payee] || [check_number] || [net_pay] || [withholding_liability_data] || "
                                "COALESCE([supplemental_pay_data], '') AS t FROM [Payment Journal] ORDER BY [id]"})
            for (const dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenForwardOnly); !rs->IsEOF();
                 rs->MoveNext())
                text += vb::TextOf(rs->Get("t")) + "\n";
        db->Close();
        return text;
    }
};

TEST_F(BenchSmoke, TheHouseholdHoldsAYearOfRecordsAndTheSameSeedGivesTheSameFile) {
    const quorvbench::Household h = quorvbench::GenerateHousehold(dataFolder(), Small());
    EXPECT_EQ(h.scheduleDays, 365);
    // Two to four visits a day give 730 to 1460 rows; the range leaves the exact number to the
    // seed.
    EXPECT_GE(h.journalRows, 2 * 365);
    EXPECT_LE(h.journalRows, 4 * 365);
    EXPECT_EQ(h.active.size(), 3);
    EXPECT_EQ(h.inactive.size(), 1);
    EXPECT_EQ(h.routines.size(), 60);
    EXPECT_GE(h.checks, 3 * 48);
    EXPECT_EQ(h.documents, 40);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();

    // Read back from the file as the benchmark does.
    const quorvbench::Household back = quorvbench::DescribeHousehold(dataFolder());
    // The description is rebuilt from the file alone, so it must agree with what the generator
    // reported while writing.
    EXPECT_EQ(back.active, h.active);
    EXPECT_EQ(back.first, h.first);
    EXPECT_EQ(back.checks, h.checks);
    EXPECT_EQ(back.journalRows, h.journalRows);
    EXPECT_EQ(back.documents, h.documents);

    const QString again = scratchPath("again");
    // Seed 7 again in another folder must repeat the content, and seed 8 must change it.
    quorvbench::GenerateHousehold(again, Small());
    const QString other = scratchPath("other");
    quorvbench::GenerateHousehold(other, Small(8));
    const QString content = Content(dataFolder());
    EXPECT_EQ(Content(again), content);
    EXPECT_NE(Content(other), content);
    // Checks are posted with supplemental pay and the user tax, and the last
    // two weeks are left unpaid.
    EXPECT_TRUE(content.contains("Bonus'25'"));
    EXPECT_TRUE(content.contains("City Tax|"));
    // Every row in the text ends with a newline, so this finds a row that begins with the name.
    EXPECT_TRUE(content.contains("\n" + h.active[0]));
}

TEST_F(BenchSmoke, EveryCommandRunsAndProducesItsRows) {
    const quorvbench::Household h = quorvbench::GenerateHousehold(dataFolder(), Small());
    // The session must be open before the commands are built, because building them already asks
    // it for the statement types.
    quorvbench::OpenSession(dataFolder());
    const QString scratch = scratchPath("copies");
    // The folder must exist first, since building the commands copies files into it.
    QDir().mkpath(scratch);
    QList<quorvbench::Command> commands = quorvbench::Commands(h, dataFolder(), scratch);
    commands << quorvbench::WindowCommands(h, dataFolder(), scratch);
    const QList<quorvbench::Timing> timings = quorvbench::TimeCommands(commands, 3, 1);
    // Timings pair with commands by index, so a differing count stops the test before the loop.
    ASSERT_EQ(timings.size(), commands.size());
    QStringList names;
    for (int i = 0; i < commands.size(); ++i) {
        const quorvbench::Command& c = commands[i];
        const quorvbench::Timing& t = timings[i];
        names << c.name;
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_GT(t.rows, 0);
        // A negative count means the command promises no exact number of rows.
        if (c.expectedRows >= 0)
            EXPECT_EQ(t.rows, c.expectedRows);
        if (c.floor)
            EXPECT_GT(t.floorRows, 0);
    }
    // The statements of every tax and form are among the commands.
    for (const char* name : {"Statement: Summary", "Statement: Detailed", "Statement: Form 941", "Statement: Form 940",
                             "Statement: FIT", "Statement: City Tax", "Statement: Bonus", "Schedule search, 90 days",
                             "Compute a pay check", "Start to the login window", "Post and void a check",
                             "Compact the whole file", "Push to the remote copy", "Pull from the remote copy",
                             "Log off to the login window, Master", "Log off to the login window, assistant",
                             "Window first show: Payroll", "Window Payroll > Schedule"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    // Nothing the commands did changed the data file.
    quorvbench::CloseWindowSession();
    // The sessions are closed before the file is described again from disk.
    quorvbench::CloseSession();
    EXPECT_EQ(quorvbench::DescribeHousehold(dataFolder()).checks, h.checks);
    EXPECT_TRUE(quorvbench::FormatTable(timings).contains("Statement: Form 941"));
}

} // namespace
