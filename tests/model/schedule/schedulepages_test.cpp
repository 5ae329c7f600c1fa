/*
 * Checks the HTML text of the day schedule and search results pages by looking for fragments, so
 * titles, headings, line breaks and the place of the rows handed in are fixed, but not the whole
 * page.
 */
#include "model/schedule/schedulepages.h"

#include "testsupport.h"

using namespace modProbDomainScheduleRoutines;

class SchedulePagesTest : public quorvtest::Fixture {};

TEST_F(SchedulePagesTest, PagesCarryTheirMetaHeadingAndRowsInOrder) {
    const QString rows = "<tr><td class=col1>8:00 AM</td></tr>\r\n";
    const QString day = BuildDayScheduleHtml("ds", "Ann & <Bo>", "12/16/2026", QDate(2026, 12, 20), rows);
    EXPECT_TRUE(day.contains("<title>Routine Schedule</title>"));
    EXPECT_TRUE(day.contains("<body class=dayschedule>"));
    // The heading takes the QDate, 12/20/2026, not the 12/16/2026 given as text, and the name is
    // escaped so that it cannot open a tag.
    EXPECT_TRUE(day.contains("DAY SCHEDULE<br>12/20/2026<span class=subtext><br>Ann &amp; &lt;Bo&gt;</span></h1>"));
    EXPECT_TRUE(day.contains("Current&nbsp;Status</th></tr>\r\n" + rows + "</table>\r\n<p class=printdate>Generated "));
    EXPECT_TRUE(day.endsWith("</body></html>"));

    const QString search = BuildSearchResultsHtml("sr", "All Assistants", "12/16/2026",
                                                  "ROUTINE SEARCH REPORT<br><span class=subtext>x</span>", rows);
    EXPECT_TRUE(search.contains("\r\n<title>Routine Search Results</title>\r\n"));
    // This heading arrives as finished markup, so it must not be escaped again.
    EXPECT_TRUE(search.contains("<h1>ROUTINE SEARCH REPORT<br><span class=subtext>x</span></h1>\r\n"
                                "<table class=routinesearch align=center cellspacing=0>"));
    EXPECT_TRUE(search.contains("nowrap>Current&nbsp;Status</th></tr>\r\n" + rows + "</table>\r\n"));
    EXPECT_LT(search.indexOf("<meta content=\"Type\" description=\"sr\">"), search.indexOf("<title>"));
}
