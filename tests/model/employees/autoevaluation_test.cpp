/*
 * Checks the evaluation report, from its small calculations up to the finished rows, against plans
 * and visits written straight into the data file. Plan and Visit store the input,
 * BuildAutoEvaluationReport fills a Rows sink, and Value picks a figure out by its topic. Most
 * report tests use January 2026 as the period, so a row is placed inside or outside it by its date
 * alone. Times are given in minutes after midnight, which lets the expected differences be worked
 * out by subtraction.
 */
#include "model/employees/autoevaluation.h"

#include "core/dataschema.h"
#include "employeesdb.h"

using namespace modEvaluations;

namespace {
// The report rows as topic and value.
class Rows : public modProbDomainScheduleRoutines::ScheduleRowSink {
public:
    QList<QStringList> rows;
    // Holds the index last passed to SelectRow, so a test can tell which row the report leaves
    // selected.
    int selected = 0;
    void Reset() override { rows.clear(); }
    void AddRow(const QStringList& columns) override { rows.append(columns); }
    int RowCount() const override { return int(rows.size()); }
    void SelectRow(int index) override { selected = index; }
    // The value of the first row with the topic at or after the first row with the heading.
    QString Value(const QString& topic, const QString& after = QString()) const {
        int i = 0;
        if (!after.isEmpty())
            while (i < rows.size() && rows[i][0] != after)
                ++i;
        for (; i < rows.size(); ++i)
            if (rows[i][0] == topic)
                return rows[i][1];
        return "<none>";
    }
};
} // namespace

class AutoEvaluation : public EmployeesDb {
protected:
    static QString Groups(int n, const QString& who, const QString& time = "8:00 AM") {
        // Repeats one group n times: 2 for Anne gives "8:00 AM|Bath||Anne|8:00 AM|Bath||Anne|",
        // and 0 gives an empty text.
        QString s;
        for (int i = 0; i < n; ++i)
            s += time + "|Bath||" + who + "|";
        return s;
    }
    static void Plan(vb::Date day, const QString& routines) {
        db().Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)", {day, routines});
    }
    // A visit on the day: arrival on the time sheet, log-in, log-out and departure as minutes after midnight.
    static void Visit(const QString& who, vb::Date day, const vb::Variant& routines, int timeIn = 480, int login = 480,
                      int logout = 600, int timeOut = 600, int regCents = 200) {
        // Splits the minutes into hours and minutes: 495 becomes 8:15 AM. The defaults describe a
        // visit from 8:00 to 10:00 that agrees with the 2.00 hours on the sheet.
        auto at = [&](int minutes) { return vb::TimeSerial(minutes / 60, minutes % 60, 0); };
        db().Execute("INSERT INTO [Work Journal] ([name], [Date], [RegHours], [OTHours], [TimeInDate], [TimeInTime], "
                     "[loginDate], [loginTime], [LogoutDate], [LogoutTime], [TimeOutDate], [TimeOutTime], [Routines]) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {who, day, vb::Currency::fromCents(regCents), vb::Currency::fromCents(0), day, at(timeIn), day,
                      at(login), day, at(logout), day, at(timeOut), routines});
    }
    static Rows Report(const QString& who = "Anne") {
        Rows rows;
        // The period is fixed here; a test that needs other dates calls the builder itself.
        BuildAutoEvaluationReport(rows, who, "1/1/26", "1/31/26");
        return rows;
    }
};

TEST_F(AutoEvaluation, BandsAndAverages) {
    // Pairs of minutes and expected band, taken at both edges of each band. For arrivals band 0
    // runs from 9 minutes early to on time, and band 6 collects what lies outside the range on
    // either side, such as -10 and 121.
    const QList<std::pair<long long, int>> arrival = {{-9, 0}, {-10, 6}, {0, 0},  {1, 1},  {10, 1},  {11, 2}, {20, 2},
                                                      {21, 3}, {30, 3},  {31, 4}, {60, 4}, {61, 5},  {120, 5},
                                                      {121, 6}};
    for (const auto& [d, band] : arrival)
        EXPECT_EQ(PunctualityBand(d, true), band) << d;
    // The other comparisons allow 15 minutes below zero before a value falls into band 6.
    EXPECT_EQ(PunctualityBand(-15, false), 0);
    EXPECT_EQ(PunctualityBand(-16, false), 6);

    const PunctualityStats outliers = PunctualityStatistics({5, 15, 200}, false);
    // The first seven figures count the bands and the eighth is the average. Here 5 falls in band
    // 1, 15 in band 2 and 200 in band 6; the last is counted but left out of the average, so (5 +
    // 15) / 2 gives 10.
    EXPECT_EQ(outliers, (PunctualityStats{0, 1, 1, 0, 0, 0, 1, 10}));
    EXPECT_EQ(PunctualityStatistics({-15}, false)[7], -15);
    EXPECT_EQ(PunctualityStatistics({10, 15}, false)[7], 12.5);
    EXPECT_DOUBLE_EQ(PunctualityStatistics({10, 12, 15}, true)[7], 37.0 / 3);
    // On time adds nothing to the arrival block's sum.
    EXPECT_EQ(PunctualityStatistics({-5, 10}, true)[7], 5);
    EXPECT_EQ(PunctualityStatistics({-5}, true)[7], 0);
    // Both values are outside the range, so nothing is left to average and the result is 0, not a
    // division by zero.
    EXPECT_EQ(PunctualityStatistics({300, -300}, false)[7], 0);

    EXPECT_EQ(WorkWeeksText(2.5), "2.5");
    // A whole number keeps its decimal point with nothing after it.
    EXPECT_EQ(WorkWeeksText(2.0), "2.");
    EXPECT_EQ(WorkWeeksText(0.0), "0.");
    EXPECT_EQ(EarliestRoutineTime("9:00 AM|A||x|7:30 AM|B||x|")->toQTime(), QTime(7, 30));
    // With no routines the answer is the last second of the day, later than any real routine.
    EXPECT_EQ(EarliestRoutineTime("")->toQTime(), QTime(23, 59, 59));
}

TEST_F(AutoEvaluation, CompletionFiguresCountScheduledAndDoneGroupsApart) {
    struct Case {
        int scheduled, done;
        QString incomplete, complete, incompletePercent;
    };
    // The third row has more done than planned, so the figures pass 100% and the incomplete ones
    // turn negative. The last has nothing planned and must give zeros and not divide by zero.
    const QList<Case> cases = {
        {4, 3, "1", "75%", "25%"}, {5, 0, "5", "0%", "100%"}, {2, 3, "-1", "150%", "-50%"}, {0, 0, "0", "0%", "0%"}};
    const vb::Date day = vb::DateSerial(2026, 1, 15);
    for (const Case& c : cases) {
        // Both tables are emptied for each row, as the figures add up all that lies in the period.
        db().Execute("DELETE FROM [Routine Schedule]");
        db().Execute("DELETE FROM [Work Journal]");
        // Anne's groups are written in capitals and must count. The one for "Anne " with a
        // trailing space and Bob's two must not, so the total equals c.scheduled.
        Plan(day, Groups(c.scheduled, "ANNE") + Groups(1, "Anne ") + Groups(2, "Bob"));
        Visit("Anne", day, Groups(c.done, "Anne"));
        const Rows rows = Report();
        EXPECT_EQ(rows.Value("Total Scheduled"), QString::number(c.scheduled));
        EXPECT_EQ(rows.Value("Incomplete Routines"), c.incomplete) << c.scheduled << "/" << c.done;
        EXPECT_EQ(rows.Value("Percent Complete"), c.complete) << c.scheduled << "/" << c.done;
        EXPECT_EQ(rows.Value("Percent Incomplete"), c.incompletePercent) << c.scheduled << "/" << c.done;
        EXPECT_EQ(rows.selected, 1);
    }
}

TEST_F(AutoEvaluation, ShareOfAllAssistantsWork) {
    const vb::Date day = vb::DateSerial(2026, 1, 15);
    // Anne's shares: 3 of 12 hours is 25%, 1 of 2 visits is 50%, and 2 of 8 completed groups is
    // 25%.
    Plan(day, Groups(4, "Anne") + Groups(36, "Bob"));
    Visit("Anne", day, Groups(2, "Anne"), 480, 480, 600, 600, 300);
    Visit("Bob", day, Groups(6, "Bob"), 480, 480, 600, 600, 900);
    // Falls on February 24, so its hours, visit and routines must not enter the totals.
    Visit("Bob", day + 40, Groups(6, "Bob")); // outside the period
    const Rows rows = Report();
    EXPECT_EQ(rows.Value("Total Hours"), "3.00");
    EXPECT_EQ(rows.Value("Percent Of All Hours"), "25%");
    EXPECT_EQ(rows.Value("Percent Of All Visits"), "50%");
    EXPECT_EQ(rows.Value("Percent Of All Completed Routines"), "25%");
    EXPECT_EQ(rows.Value("Percent Of All Incomplete"), "5%");
}

TEST_F(AutoEvaluation, PunctualityBlocksFromTheVisits) {
    const vb::Date day = vb::DateSerial(2026, 1, 15);
    // Arrivals 10, 12 and 15 minutes after the earliest routine at 8:00; a visit
    // without routines is skipped rather than dropping the block.
    Visit("Anne", day, "9:00 AM|A||Anne|8:00 AM|B||Anne|", 490, 480, 600, 615);
    Visit("Anne", day + 1, Groups(1, "Anne"), 492, 480, 600, 600);
    Visit("Anne", day + 2, Groups(1, "Anne"), 495, 480, 580, 600);
    Visit("Anne", day + 3, vb::Variant::null(), 495, 480, 580, 600);
    const Rows rows = Report();
    // The average is (10 + 12 + 15) / 3, shown to 15 significant digits. The visit without
    // routines has no time to be late for.
    EXPECT_EQ(rows.Value("Average Tardiness"), "12.3333333333333 mins.");
    EXPECT_EQ(rows.Value("11-20 Mins. Late"), "2");
    EXPECT_EQ(rows.Value("Completed Routines"), "4");
    // The visit without routines is left out of the tardiness block but still counts as a visit
    // and in the blocks below.
    EXPECT_EQ(rows.Value("Number of Visits"), "4");
    // Log-in minus arrival: -10, -12, -15 and -15.
    EXPECT_EQ(rows.Value("-15 to 0", "Time sheet arrival"), "4");
    // The sum of -52 over four visits gives -13.
    EXPECT_EQ(rows.Value("Average Difference", "Time sheet arrival"), "-13 mins.");
    // Departure after log-out: 15, 0, 20, 20.
    EXPECT_EQ(rows.Value("11-20 Mins.", "Time sheet departure"), "3");
    // Two hours on the sheet against 120, 120, 100 and 100 logged minutes.
    EXPECT_EQ(rows.Value("11-20 Mins.", "Time sheet hours in"), "2");
    // The differences are 0, 0, 20 and 20 minutes, an average of 10.
    EXPECT_EQ(rows.Value("Average Difference", "Time sheet hours in"), "10 mins.");
}

TEST_F(AutoEvaluation, NoDataGivesZerosAndPayInfoNeedsItsFields) {
    db().Execute("INSERT INTO [Assistants] ([name], [hire_date]) VALUES ('Anne', ?)", {vb::DateSerial(2024, 2, 3)});
    Rows rows = Report();
    EXPECT_EQ(rows.Value("Total Hours"), "0.00");
    EXPECT_EQ(rows.Value("Percent Of All Visits"), "0%");
    EXPECT_EQ(rows.Value("Average Tardiness"), "0 mins.");
    EXPECT_EQ(rows.Value("Average Difference"), "0 mins.");
    EXPECT_EQ(rows.Value("Hire Date"), "2/3/2024");
    // A rate or a raise that was not filled in leaves its row out altogether, while the figures
    // above show zeros.
    EXPECT_EQ(rows.Value("Current Reg. Rate/Hr."), "<none>");
    EXPECT_EQ(rows.Value("since last raise"), "<none>");
    const QList<QStringList> first = rows.rows;
    rows = Report();
    // A second run gives the same rows, so building the report changes nothing it reads.
    EXPECT_EQ(rows.rows, first);
    // A start after the end selects nothing, as no data does.
    Visit("Anne", vb::DateSerial(2026, 1, 15), "8:00 AM|Bath||Anne|");
    Rows reversed;
    BuildAutoEvaluationReport(reversed, "Anne", "1/31/26", "1/1/26");
    EXPECT_EQ(reversed.rows, first);
    db().Execute("DELETE FROM [Work Journal]");

    // Hours since the last raise, whatever the report's period.
    db().Execute("UPDATE [Assistants] SET [last_raise] = ?, [regular_hourly_rate] = ?",
                 {vb::DateSerial(2026, 3, 1), vb::Currency::fromCents(1250)});
    // Ten visits of 10.00 hours from March 1 to 10 make 100 hours, or 2.5 weeks of 40. The day of
    // the raise is included; without it the result would be 2.25.
    for (int i = 0; i < 10; ++i)
        Visit("Anne", vb::DateSerial(2026, 3, 1) + i, "", 480, 480, 600, 600, 1000);
    rows = Report();
    EXPECT_EQ(rows.Value("Current Reg. Rate/Hr."), "$12.50");
    EXPECT_EQ(rows.Value("since last raise"), "2.5");
    EXPECT_EQ(Report("Nobody").Value("PAY INFO."), "<none>");
}

// A table that cannot be read, or a date or hours stored as a word (such a
// visit or day may be of the period, such hours would be summed as none), give
// no report rather than the figures of the rest; once back, the same report.
TEST_F(AutoEvaluation, RecordsThatCannotBeReadGiveNoReport) {
    db().Execute("INSERT INTO [Assistants] ([name], [hire_date]) VALUES ('Anne', ?)", {vb::DateSerial(2024, 2, 3)});
    Plan(vb::DateSerial(2026, 1, 15), Groups(2, "Anne"));
    Visit("Anne", vb::DateSerial(2026, 1, 15), Groups(1, "Anne"));
    Plan(vb::DateSerial(2025, 6, 1), Groups(1, "Anne"));
    Visit("Anne", vb::DateSerial(2025, 6, 1), Groups(1, "Anne"));
    // The report that every repaired state below must reproduce. It counts one visit because the
    // rows of June 2025 lie outside the period.
    Rows whole;
    ASSERT_TRUE(BuildAutoEvaluationReport(whole, "Anne", "1/1/26", "1/31/26"));
    ASSERT_EQ(whole.Value("Number of Visits"), "1");
    const auto same = [&] {
        Rows rows;
        EXPECT_TRUE(BuildAutoEvaluationReport(rows, "Anne", "1/1/26", "1/31/26"));
        EXPECT_EQ(rows.rows, whole.rows);
    };
    for (const QString table : {"Work Journal", "Routine Schedule", "Assistants"}) {
        SCOPED_TRACE(table.toStdString());
        db().Execute("ALTER TABLE [" + table + "] RENAME TO [Aside]");
        Rows rows;
        // Rows left from an earlier report must be cleared when building fails, so that old
        // figures are not taken for new ones.
        rows.rows = {{"stale", "row"}};
        EXPECT_FALSE(BuildAutoEvaluationReport(rows, "Anne", "1/1/26", "1/31/26"));
        EXPECT_TRUE(rows.rows.isEmpty());
        db().Execute("ALTER TABLE [Aside] RENAME TO [" + table + "]");
        same();
    }
    // The word in the row of June 2025, outside the period.
    const struct {
        const char *table, *column;
    } words[] = {{"Work Journal", "Date"}, {"Routine Schedule", "Date"}, {"Work Journal", "RegHours"},
                 {"Work Journal", "OTHours"}};
    for (const auto& w : words) {
        SCOPED_TRACE(std::string(w.table) + "." + w.column);
        const QString table = w.table, column = w.column;
        // Saves the column's values by rowid so they can be put back exactly after the test has
        // written over them.
        db().Execute("CREATE TEMP TABLE [Kept] AS SELECT rowid AS [at], [" + column + "] AS [value] FROM [" + table +
                     "]");
        // The condition reaches the June 2025 row alone. Even outside the period, a word in that
        // row is enough to stop the report.
        db().Execute("UPDATE [" + table + "] SET [" + column + "] = 'garbled' WHERE [Date] < ?",
                     {vb::DateSerial(2026, 1, 1)});
        Rows rows;
        EXPECT_FALSE(BuildAutoEvaluationReport(rows, "Anne", "1/1/26", "1/31/26"));
        EXPECT_TRUE(rows.rows.isEmpty());
        // Restores by rowid, because the Date column may itself be the one holding the word and
        // could not pick out the row.
        db().Execute("UPDATE [" + table + "] SET [" + column + "] = (SELECT [value] FROM [Kept] WHERE [at] = [" +
                     table + "].rowid)");
        db().Execute("DROP TABLE [Kept]");
        // The full report returns after the repair, so the failure came from the stored word and
        // left nothing behind.
        same();
    }
}
