/*
 * Checks the HTML of the day instructions and of the monthly schedule, and into which folder the
 * day page is written. The fixture stores a plan of four groups for one date, and the tests build
 * pages from it for everyone or for one assistant. Checklist rows are picked out of the page by
 * their left cell and compared as text. The writing test changes the current user, who decides the
 * folder, and counts the shell calls to see whether a page was shown.
 */
#include "model/schedule/scheduledocuments.h"

#include "core/sessionuser.h"
#include "scheduledb.h"
#include "vbtest.h"

using namespace modProbDomainScheduleRoutines;

namespace {

// The checklist rows of a page: its <tr ...><td class="left"> rows.
QStringList ChecklistRows(const QString& page) {
    // Each checklist row has to stand on one line for this, since the page is split at its line
    // ends.
    QStringList out;
    for (const QString& line : page.split("\r\n"))
        if (line.contains("<td class=\"left\">"))
            out << line;
    return out;
}

} // namespace

class ScheduleDocuments : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        SetClock("3/10/26", 9, 0, 0);
        // This user's day pages go to the Schedule folder; a test that needs another user sets the
        // name itself.
        modMain::gstrCurrentUser = "Master";
        AddRoutine("Bath", "", "Personal Care|Ann's <list>|");
        // Anne stands next to Ann to catch a comparison by the start of a name. Tea and Walk have
        // no row in Routines, and O'Neil's visit has no Departure group.
        AddPlan("3/10/26", G("9:00 AM", "Bath", "Ann", "Use the <b>blue</b> towel") + G("9:30 AM", "Tea", "Anne", "") +
                               G("10:00 AM", "Departure", "Ann", "Time to leave.") +
                               G("11:00 AM", "Walk", "O'Neil", "Park"));
    }
};

TEST_F(ScheduleDocuments, DayInstructionsForEveryoneAndForOne) {
    AddTraining("Arrival Instructions", "Ring twice.\r\nWipe your feet.");
    const QString all = BuildDayInstructionsHtml("ds", "3/10/26", "All Assistants");
    EXPECT_TRUE(all.startsWith("<!DOCTYPE"));
    EXPECT_TRUE(all.endsWith("</body></html>"));
    EXPECT_TRUE(all.contains("<title>Instructions And Checklist</title>"));
    EXPECT_TRUE(all.contains("<body class=dayinstructions>"));
    EXPECT_TRUE(all.contains("<h1>PERSONAL ASSISTANT<br>DAY INSTRUCTIONS AND CHECKLIST<br><span class=subtext>"
                             "3/10/2026<br>All Assistants</span></h1>"));
    // Visits of everyone, in arrival order.
    EXPECT_TRUE(all.contains("<tr><td class=\"subsection\"><h2>Work Schedule</h2><p>Ann<br>9:00 AM-10:00 AM"));
    // No Departure follows Walk, so the second form expects a question mark as the end of that
    // visit. Either way of writing the apostrophe will do.
    EXPECT_TRUE(all.contains("O&#39;Neil") || all.contains("O'Neil<br>11:00 AM-?"));
    EXPECT_TRUE(all.contains("<h2>On Arrival</h2><p>Ring twice.<br>Wipe your feet.</p></td></tr>"));
    EXPECT_FALSE(all.contains("When Leaving")); // no Leaving Instructions row

    const QStringList rows = ChecklistRows(all);
    ASSERT_EQ(rows.size(), 4);
    // The description comes from the plan: the row of Bath in Routines has an empty one. Angle
    // brackets are escaped in both texts, while the apostrophe in the category stays as it is.
    EXPECT_EQ(
        rows[0],
        "<tr valign=middle><td class=\"left\">1. </td><td class=\"checkbox\"><input type=\"checkbox\" name=\"chk\" "
        "value=\"\" title=\"Check as complete (checks not saved with document)\"></td><td nowrap width=10%>9:00 "
        "AM</td><td nowrap width=20%>Bath</td><td width=50%>Use the &lt;b&gt;blue&lt;/b&gt; towel</td>"
        "<td width=23%>Personal Care, Ann's &lt;list&gt;</td></tr>");
    EXPECT_TRUE(rows[1].startsWith("<tr class=\"e\" valign=middle><td class=\"left\">2. </td>"));
    // Tea has no description in the plan, which gives the blank filler, and no row in Routines,
    // which gives the not found text in the category cell.
    EXPECT_TRUE(rows[1].contains("<td width=50%>&nbsp;</td><td width=23%>Routine not found.</td>"));
    EXPECT_TRUE(rows[2].startsWith("<tr valign=middle><td class=\"left\">3. </td>"));
    EXPECT_TRUE(rows[2].contains("Departure"));
    EXPECT_TRUE(rows[3].startsWith("<tr class=\"e\" valign=middle><td class=\"left\">4. </td>"));

    // Added only now, so the first page had no such part and the next one, built anew, has it.
    AddTraining("Leaving Instructions", "Lock the door.");
    const QString ann = BuildDayInstructionsHtml("ds", "3/10/26", "ann");
    // The heading repeats the name as it was passed, while the visit further down shows it as
    // stored in the plan.
    EXPECT_TRUE(ann.contains("3/10/2026<br>ann</span></h1>"));
    const QStringList annRows = ChecklistRows(ann);
    // Bath and Departure are Ann's. The Tea group of Anne must not be among them.
    ASSERT_EQ(annRows.size(), 2);
    EXPECT_TRUE(annRows[0].contains(">Bath<") && annRows[1].contains(">Departure<"));
    EXPECT_TRUE(ann.contains("<h2>Work Schedule</h2><p>Ann<br>9:00 AM-10:00 AM</p></td></tr>"));
    EXPECT_TRUE(ann.contains("<tr><td class=\"subsection\" valign=top><h2>When Leaving</h2><p>Lock the door.</p>"));

    // The apostrophe in the name must not upset the search; Walk is the one group found.
    const QString oneil = BuildDayInstructionsHtml("ds", "3/10/26", "O'Neil");
    EXPECT_EQ(ChecklistRows(oneil).size(), 1);
}

TEST_F(ScheduleDocuments, DayInstructionsWithoutASchedule) {
    // Instructions of blanks only count as none, so their heading is left out too.
    AddTraining("Arrival Instructions", "   ");
    const QString page = BuildDayInstructionsHtml("ds", "3/20/26", "Ann");
    EXPECT_TRUE(page.contains("<tr valign=middle><td colspan=6>Nothing scheduled for today.</td></tr>"));
    EXPECT_FALSE(page.contains("Work Schedule"));
    EXPECT_FALSE(page.contains("On Arrival"));
    // This date has a plan, but no group for Zed, and the page says the same as for a date without
    // a plan.
    EXPECT_TRUE(BuildDayInstructionsHtml("ds", "3/10/26", "Zed").contains("Nothing scheduled for today."));
    // An empty date or a name of blanks gives no page at all, unlike a day on which nothing is
    // planned.
    EXPECT_EQ(BuildDayInstructionsHtml("ds", "", "Ann"), "");
    EXPECT_EQ(BuildDayInstructionsHtml("ds", "3/10/26", "  "), "");
}

TEST_F(ScheduleDocuments, DayInstructionsGoToTheUsersFolder) {
    // The user name is compared without case.
    EXPECT_EQ(DayInstructionsFolder("MASTER"), "Schedule");
    EXPECT_EQ(DayInstructionsFolder("Ann"), "Employee Documents/Ann Inbox");
    // A name with a slash in it cannot name a single folder, so the result is empty.
    EXPECT_EQ(DayInstructionsFolder("../Ann"), "");

    EXPECT_TRUE(WriteDayInstructions("3/10/26", "O'Neil"));
    const QString masterFile = dataFolder() + "/Schedule/DayInstructions.htm";
    EXPECT_TRUE(quorvtest::ReadFile(masterFile).contains("<br>O'Neil</span></h1>"));
    // One shell call stands for one page shown, so this count must grow with each page written and
    // with nothing else.
    ASSERT_EQ(shellCalls.size(), 1u);

    // An assistant user's page, even for another assistant, goes to the own inbox.
    modMain::gstrCurrentUser = "Ann";
    EXPECT_TRUE(WriteDayInstructions("3/10/26", "Anne"));
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Employee Documents/Ann Inbox/DayInstructions.htm")
                    .contains("<br>Anne</span></h1>"));
    EXPECT_EQ(shellCalls.size(), 2u);

    // No page: the last one stays and nothing is shown.
    EXPECT_FALSE(WriteDayInstructions("", "Anne"));
    EXPECT_FALSE(WriteDayInstructions("3/10/26", ""));
    // This name gives no folder, so nothing is written although date and assistant are good.
    modMain::gstrCurrentUser = "a/b";
    EXPECT_FALSE(WriteDayInstructions("3/10/26", "Anne"));
    EXPECT_EQ(shellCalls.size(), 2u);
    // The page written first is still there: neither the other user's page nor the failed calls
    // replaced it.
    EXPECT_TRUE(quorvtest::ReadFile(masterFile).contains("O'Neil"));
}

TEST_F(ScheduleDocuments, MonthlySchedule) {
    const QString rows = "<tr><td>grid</td></tr>\r\n";
    // The month in the heading comes from the last argument, February, and not from the time of
    // printing in March. With no assistant chosen, index -1, the second line of the heading stays
    // empty.
    const QString none = BuildMonthlyScheduleHtml("ms", "", "3/10/26 9:00:00 AM", rows, {-1, "", ""}, "2/14/26");
    EXPECT_TRUE(none.contains("<title>Monthly Schedule</title>"));
    EXPECT_TRUE(none.contains("<body class=monthlyschedule>"));
    EXPECT_TRUE(none.contains("<h1>MONTHLY SCHEDULE<br><span class=subtext>February 2026<br></span></h1>"));
    // The rows are put into the table unchanged, so they have to be finished HTML when passed.
    EXPECT_TRUE(none.contains("<table class=monthlyschedule cellspacing=0>\r\n" + rows + "</table>\r\n"));
    // The time of printing is written with a four-digit year, 3/10/26 as 3/10/2026.
    EXPECT_TRUE(none.contains("<p class=thankyou>Thank you!</p>\r\n<p class=printdate>Generated 3/10/2026"));
    EXPECT_TRUE(none.endsWith("</body></html>"));

    // Index 0 is the entry for all assistants. It gets no mail link, although an address is passed
    // with it.
    EXPECT_TRUE(
        BuildMonthlyScheduleHtml("ms", "All Assistants", "3/10/26", rows, {0, "All Assistants", "x@y.org"}, "3/1/26")
            .contains("March 2026<br>All Assistants</span></h1>"));
    // The address is a quoted attribute: a blank or a quote in it keeps the link whole.
    EXPECT_TRUE(
        BuildMonthlyScheduleHtml("ms", "O'Neil", "3/10/26", rows, {2, "O'Neil <Jr>", "o'n m&c@x.org"}, "3/1/26")
            .contains("March 2026<br>O'Neil &lt;Jr&gt;<br><a href='mailto:o&#39;n m&amp;c@x.org'>o'n m&amp;c@x.org</a>"
                      "</span></h1>"));
    // An address of blanks counts as none, so the line is the name alone, without a break or a
    // link.
    EXPECT_EQ(MonthlyScheduleAssistantLine({1, "Bob", " "}), "Bob");
}
