/*
 * Checks the routine search from its date range to the result rows, the caption, the report
 * subtitle and the saved state. The fixture fixes the clock at noon on 3/10/26; Quick and Advanced
 * then run RunScheduleSearchRows over the stored days and return what the RecordingRows sink
 * collected. Quick derives its range from the option, Advanced is given one. Both share one sink,
 * so its rows and selection are those of the latest search. The range, subtitle and state tests
 * call their functions directly and store no days.
 */
#include "model/schedule/schedulesearch.h"

#include "platform/format.h"
#include "scheduledb.h"
#include "vbtest.h"
#include "sessionguard.h"

using namespace modProbDomainScheduleRoutines;

namespace {

// Stands in for the results list and keeps each row as one comma-joined text, so a whole search
// can be compared with a list of strings.
class RecordingRows : public ScheduleRowSink {
public:
    QStringList rows;
    int selected = 0;
    void Reset() override {
        rows.clear();
        selected = 0;
    }
    void AddRow(const QStringList& columns) override {
        rows << columns.join(",");
        // Each new row becomes the selected one, counted from 1, so a later SelectRow(1) can be
        // told apart from no selection call at all.
        selected = int(rows.size());
    }
    int RowCount() const override { return int(rows.size()); }
    void SelectRow(int index) override { selected = index; }
};

} // namespace

class ScheduleSearchTest : public ScheduleDb {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the one of ScheduleDb, so it has to be called here.
        ScheduleDb::SetUp();
        SetClock("3/10/26", 12, 0, 0);
    }
    // Quick search for a viewer.
    QStringList Quick(const QString& routine, const QString& option, const ScheduleViewer& viewer) {
        const SearchRange range = QuickSearchRange(option, vb::Now());
        // The assistant is left at "Anyone": in a quick search it is the viewer who narrows the
        // rows.
        ScheduleSearch s{routine, option, "Anyone", false, range.start, range.end};
        RunScheduleSearchRows(rows, s, viewer, vb::Now());
        return rows.rows;
    }
    QStringList Advanced(const QString& routine, const QString& option, const QString& assistant, const QString& from,
                         const QString& to) {
        ScheduleSearch s{routine, option, assistant, true, Day(from), Day(to)};
        // Running as the Master leaves the assistant argument as the only limit on whose groups
        // are found.
        RunScheduleSearchRows(rows, s, {"Master", false}, vb::Now());
        return rows.rows;
    }
    RecordingRows rows;
    const ScheduleViewer master{"Master", false};
};

TEST_F(ScheduleSearchTest, QuickSearchByViewerOptionAndOrder) {
    AddPlan("3/8/26", G("9:00 AM", "Bath", "Ann") + G("9:30 AM", "Departure", "Ann") + G("8:00 AM", "Tea", "Bob"));
    AddPlan("3/10/26", G("6:00 PM", "Bath", "Anne") + G("8:00 AM", "Bath", "Ann"));
    AddPlan("3/12/26", G("9:00 AM", "Bath", "O'Neil"));
    AddPlan("12/9/25", G("9:00 AM", "Bath", "Ann")); // 91 days back: outside
    // Recorded in other letter case, the visit must still make the 9:00 AM bath of 3/8 complete.
    AddVisit("3/8/26", "Ann", G("9:00 AM", "BATH", "ann"));

    // The second column is the short date, two blanks and the time, so the expected rows start
    // from these prefixes.
    const QString d8 = vb::FormatDateTime(Day("3/8/26"), vb::vbShortDate) + "  ";
    const QString d10 = vb::FormatDateTime(Day("3/10/26"), vb::vbShortDate) + "  ";
    // The prefixes come from the formatter itself, so this pins the date form they would otherwise
    // follow unnoticed.
    EXPECT_EQ(d8, "3/8/2026  ");

    // The Master: newest day first, groups in string order, never Departure.
    EXPECT_EQ(Quick("All Routines", "Last scheduled", master),
              QStringList({"Bath," + d10 + "6:00 PM,Anne,Incomplete", "Bath," + d10 + "8:00 AM,Ann,Incomplete",
                           "Bath," + d8 + "9:00 AM,Ann,Complete", "Tea," + d8 + "8:00 AM,Bob,Incomplete"}));
    // After four added rows the sink would stand at 4; the value 1 shows that the search selects
    // the first row at the end.
    EXPECT_EQ(rows.selected, 1);
    EXPECT_EQ(Quick("bath", "Complete", master), QStringList({"Bath," + d8 + "9:00 AM,Ann,Complete"}));
    // Today's routines not yet due count as incomplete.
    EXPECT_EQ(Quick("Bath", "Incomplete", master).size(), 2);
    // Next scheduled takes today as a whole day: the 8:00 AM bath is listed although the clock
    // says noon. Days run forward here, not newest first.
    EXPECT_EQ(
        Quick("All Routines", "Next scheduled", master),
        QStringList({"Bath," + d10 + "6:00 PM,Anne,Scheduled", "Bath," + d10 + "8:00 AM,Ann,Scheduled",
                     "Bath," + vb::FormatDateTime(Day("3/12/26"), vb::vbShortDate) + "  9:00 AM,O'Neil,Scheduled"}));

    // An assistant sees the own groups (Ann, not Anne) unless option_3 is on.
    EXPECT_EQ(Quick("All Routines", "Last scheduled", {"Ann", false}),
              QStringList({"Bath," + d10 + "8:00 AM,Ann,Incomplete", "Bath," + d8 + "9:00 AM,Ann,Complete"}));
    // With the flag on, Ann gets the same four rows as the Master.
    EXPECT_EQ(Quick("All Routines", "Last scheduled", {"Ann", true}).size(), 4);
    EXPECT_EQ(Quick("All Routines", "Next scheduled", {"O'Neil", false}).size(), 1);
    // Departure gives no rows even when it is asked for by name.
    EXPECT_EQ(Quick("Departure", "Last scheduled", master), QStringList());
}

TEST_F(ScheduleSearchTest, TheScanStopsAfterTheDayThatReaches100Rows) {
    // 99 groups on 3/9, 5 on 3/8, more on 3/7.
    auto groups = [](int n, const QString& who) {
        QString s;
        // Times run one minute apart from 1:00 AM, so k = 98 gives 2:38 AM and no two groups of a
        // day share a time.
        for (int k = 0; k < n; ++k)
            s += G(QString("%1:%2 AM").arg(1 + k / 60).arg(k % 60, 2, 10, QChar('0')), "Walk", who);
        return s;
    };
    AddPlan("3/9/26", groups(99, "Ann"));
    AddPlan("3/8/26", groups(5, "Ann"));
    AddPlan("3/7/26", groups(3, "Ann"));
    // The 99 rows of 3/9 are below the limit, so 3/8 is read as well and keeps all its five rows:
    // 104. The three of 3/7 are not reached.
    EXPECT_EQ(Quick("All Routines", "Last scheduled", master).size(), 104);
    EXPECT_EQ(SearchResultCaption(int(rows.rows.size())), "Res&ults (100+):");

    // The first set of days has to go, or its rows would count in the second run.
    quorvtest::SessionDb().Execute("DELETE FROM [Routine Schedule]");
    AddPlan("3/9/26", groups(99, "Ann"));
    AddPlan("3/8/26", groups(1, "Ann"));
    AddPlan("3/7/26", groups(3, "Ann"));
    // 99 + 1 is exactly 100, which already ends the scan; reading on to 3/7 would give 103.
    EXPECT_EQ(Quick("All Routines", "Last scheduled", master).size(), 100);
    EXPECT_EQ(SearchResultCaption(100), "Res&ults (100):");
    EXPECT_EQ(SearchResultCaption(0), "Res&ults (0):");
}

TEST_F(ScheduleSearchTest, AdvancedSearchByAssistantRoutineAndDay) {
    AddPlan("3/9/26", G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Walk", "Anne"));
    AddPlan("3/10/26", G("8:00 AM", "Bath", "Ann") + G("9:00 AM", "Walk", "Ann") + G("9:30 AM", "Departure", "Ann"));
    AddPlan("3/11/26", G("8:00 AM", "Bath", "Ann") + G("8:00 AM", "Bath", "O'Neil"));

    // Next scheduled from today: today's groups only without a named assistant and routine.
    EXPECT_EQ(Advanced("Bath", "Next scheduled", "Ann", "3/10/26", "3/20/26").size(), 1);
    // Ann's bath of today and the two baths of 3/11.
    EXPECT_EQ(Advanced("Bath", "Next scheduled", "Anyone", "3/10/26", "3/20/26").size(), 3);
    // Ann's bath and walk of today and her bath of 3/11; her Departure is not counted.
    EXPECT_EQ(Advanced("All Routines", "Next scheduled", "Ann", "3/10/26", "3/20/26").size(), 3);
    EXPECT_EQ(rows.rows.first().section(',', 0, 0), "Bath"); // oldest first
    // A named assistant: Ann, never Anne; an apostrophe in a name.
    EXPECT_EQ(Advanced("Walk", "Last scheduled", "ann", "3/1/26", "3/10/26").size(), 1);
    EXPECT_EQ(Advanced("All Routines", "Next scheduled", "O'Neil", "3/10/26", "3/20/26").size(), 1);
    // Complete with both named has no day condition; with Anyone not after today.
    AddVisit("3/11/26", "Ann", G("8:00 AM", "Bath", "Ann"));
    EXPECT_EQ(Advanced("Bath", "Complete", "Ann", "3/1/26", "3/20/26").size(), 1);
    EXPECT_EQ(Advanced("Bath", "Complete", "Anyone", "3/1/26", "3/20/26").size(), 0);
}

TEST_F(ScheduleSearchTest, RangeFitsTheOption) {
    auto adjusted = [](const QString& option, const QString& from, const QString& to, const QString& now) {
        // An empty result means the range already fits the option.
        const std::optional<SearchRange> r = AdjustedSearchRange(option, Day(from), Day(to), Day(now));
        return r ? vb::FormatDate(r->start, "m/d/yy") + "-" + vb::FormatDate(r->end, "m/d/yy") : QString("unchanged");
    };
    // A start before today moves the range to today and three months on.
    EXPECT_EQ(adjusted("Next scheduled", "5/30/26", "6/5/26", "5/31/26"), "5/31/26-8/31/26");
    // Three months after 11/30 would be 2/30, so the end falls back to the last day of February.
    EXPECT_EQ(adjusted("Next scheduled", "11/29/26", "12/5/26", "11/30/26"), "11/30/26-2/28/27");
    EXPECT_EQ(adjusted("Next scheduled", "5/31/26", "6/30/26", "5/31/26"), "unchanged");
    EXPECT_EQ(adjusted("Last scheduled", "5/30/26", "5/31/26", "5/31/26"), "unchanged");
    // A single day is too short for a search into the past, so the range becomes the three months
    // up to today; 2/31 falls back to 2/28.
    EXPECT_EQ(adjusted("Last scheduled", "5/31/26", "5/31/26", "5/31/26"), "2/28/26-5/31/26");
    // An end after today is replaced as well, since Complete looks back.
    EXPECT_EQ(adjusted("Complete", "5/1/26", "6/1/26", "5/31/26"), "2/28/26-5/31/26");
    EXPECT_EQ(adjusted("Incomplete", "11/30/26", "11/30/26", "11/30/26"), "8/30/26-11/30/26");
    EXPECT_EQ(adjusted("Other", "1/1/20", "1/1/30", "5/31/26"), "unchanged");
    // The time of day is kept.
    const std::optional<SearchRange> r =
        AdjustedSearchRange("Next scheduled", Day("1/1/26"), Day("1/1/26"), Day("5/31/26") + 0.5);
    ASSERT_TRUE(r);
    // Adding 0.5 to a date is half a day, so today is taken at noon and the end three months later
    // must also be at 12.
    EXPECT_EQ(vb::Hour(r->end), 12);
}

TEST_F(ScheduleSearchTest, SubtitleAndState) {
    const vb::Date from = Day("1/5/26"), to = Day("4/5/26");
    // The last argument picks the form: false gives the fixed period line and no assignee, true
    // gives the assignee and both dates.
    EXPECT_EQ(BuildSearchReportSubtitle(0, "All Routines", "Complete", "Anyone", "", from, to, false),
              "ROUTINE SEARCH REPORT<br><span class=subtext>All Completed Routines<br>Within 3 Month Period</span>");
    // The routine name is escaped, so its tags show as text, while the apostrophe stays as it is.
    EXPECT_EQ(BuildSearchReportSubtitle(3, "Ann's <b>bath</b>", "Next scheduled", "Anyone", "", from, to, true),
              "ROUTINE SEARCH REPORT<br><span class=subtext>Next Scheduled Ann's &lt;b&gt;bath&lt;/b&gt;<br>"
              "Assigned To Any Assistant<br>From 1/5/26 To 4/5/26</span>");
    // The address is a quoted attribute: a blank or a quote in it keeps the link whole.
    EXPECT_EQ(BuildSearchReportSubtitle(0, "All Routines", "Last scheduled", "O'Neil", "o'n e@x.org", from, to, true),
              "ROUTINE SEARCH REPORT<br><span class=subtext>All Last Scheduled Routines<br>Assigned To O'Neil<br>"
              "<a href='mailto:o&#39;n e@x.org'>o'n e@x.org</a><br>From 1/5/26 To 4/5/26</span>");
    // The user's own name at position 0 of an assistant's window names the user.
    EXPECT_EQ(BuildSearchReportSubtitle(1, "Bath", "Incomplete", "Ann", " ", from, to, true),
              "ROUTINE SEARCH REPORT<br><span class=subtext>Incomplete Bath<br>Assigned To Ann<br>"
              "From 1/5/26 To 4/5/26</span>");
    // An unknown option leaves out the line about routines.
    EXPECT_EQ(BuildSearchReportSubtitle(0, "All Routines", "Other", "Anyone", "", from, to, false),
              "ROUTINE SEARCH REPORT<br><span class=subtext>Within 3 Month Period</span>");

    // Seven values in a fixed order, three places, two dates and two names, each closed by an
    // apostrophe, the last one included.
    EXPECT_EQ(
        BuildSearchState(0, 2, 0, vb::Variant(Day("1/5/2024")), vb::Variant(Day("4/5/2024")), "All Routines", "Anyone"),
        "0'2'0'1/5/2024'4/5/2024'All Routines'Anyone'");
}

// The saved search read back: the names after the places, a name with "'"
// whole; a search saved before the names were kept gives the places alone.
TEST_F(ScheduleSearchTest, ASavedSearchReadsBackItsNamesOrThePlacesAlone) {
    // Three different places show up any swap between them, and the assistant's name contains the
    // separator itself.
    const QString state = BuildSearchState(3, 2, 1, vb::Variant(Day("1/5/2024")), vb::Variant(Day("4/5/2024")),
                                           "Night Check", "O'Hara, Jo");
    std::optional<SavedSearch> saved = ReadSearchState(state);
    ASSERT_TRUE(saved);
    EXPECT_EQ((QList<int>{saved->routineIndex, saved->optionIndex, saved->assistantIndex}), (QList<int>{3, 2, 1}));
    EXPECT_EQ(saved->start, "1/5/2024");
    EXPECT_EQ(saved->end, "4/5/2024");
    EXPECT_EQ(saved->routine, "Night Check");
    EXPECT_EQ(saved->assistant, "O'Hara, Jo");

    saved = ReadSearchState("3'2'1'1/5/2024'4/5/2024'");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->routineIndex, 3);
    // Names that were not saved come back as empty optionals, so a caller can tell them from empty
    // names.
    EXPECT_FALSE(saved->routine);
    EXPECT_FALSE(saved->assistant);

    EXPECT_FALSE(ReadSearchState(""));
    // A text that ends before the second date is no saved search, but a place that is not a number
    // throws.
    EXPECT_FALSE(ReadSearchState("3'2'1'1/5/2024'"));
    EXPECT_THROW(ReadSearchState("x'2'1'1/5/2024'4/5/2024'"), std::runtime_error);
}
