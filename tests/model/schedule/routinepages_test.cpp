// The Routine Manager's pages from a real data file: row numbers and the
// stripe class, the empty cells, escaping, Null fields, the e-mail link.
#include "model/schedule/routinepages.h"

#include "scheduledb.h"
#include "sessionguard.h"

#include <QRegularExpression>

using namespace modProbDomainScheduleRoutines;

namespace {
class RoutinePagesTest : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        // The page's file name date comes from this clock: ProposedNameDate gives "3 3 26" for it
        // below. The base SetUp has to run first, since it creates and opens the data file.
        SetClock("3/3/26", 9, 0, 0);
        quorvtest::SessionRecordset("Assistants") = quorvtest::SessionDb().OpenRecordset("Assistants", dao::dbOpenDynaset);
    }
    void TearDown() override {
        // A failed close must not keep the base TearDown from running, because that resets the
        // clock and closes the database.
        try {
            quorvtest::SessionRecordset("Assistants")->Close();
        } catch (const std::exception&) {
        }
        ScheduleDb::TearDown();
    }
    // The heading row and the numbered rows of a page's table (the employer
    // header has rows of its own).
    static QStringList Rows(const QString& page) {
        // A numbered row is told by its first cell: digits, a full stop and two blanks, with or
        // without the stripe class. Each row has to stand on a line of its own, or it is not
        // found.
        static const QRegularExpression row("^<tr( class=\"e\")?><td>\\d+\\.  |^<tr><th");
        QStringList rows;
        for (const QString& line : page.split("\r\n"))
            if (row.match(line).hasMatch())
                rows << line;
        return rows;
    }
};
} // namespace

// Gamma is added before Delta but expected after it, so the page goes by name and not by the order
// of adding. Even numbers carry the stripe class.
TEST_F(RoutinePagesTest, MasterListNumbersStripesAndFillsEmptyCells) {
    AddRoutine("Alpha", "Line one\r\nLine two", "Morning|Evening|");
    AddRoutine("Beta", "", "|");
    AddRoutine("Gamma <b>", vb::Variant(), vb::Variant());
    AddRoutine("Delta", "Tea & <cake>", "");
    const auto page = BuildMasterListHtml("ml", "All Assistants", "3/3/2026 9:00:00 AM");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->contains("<title>Master Routines List</title>"));
    EXPECT_TRUE(page->contains("<body class=masterlist>"));
    EXPECT_TRUE(page->contains("<h1>MASTER ROUTINES LIST</h1>"));
    EXPECT_TRUE(page->contains("<p class=printdate>Generated "));
    const QStringList rows = Rows(*page);
    ASSERT_EQ(rows.size(), 5);
    // The bar after the last category adds no entry: "Morning|Evening|" becomes "Morning,
    // Evening". The line break turns into a br tag, which also keeps the row on one line for Rows.
    EXPECT_EQ(rows[1], "<tr><td>1.  </td><td>Alpha</td><td>Line one<br>Line two</td><td>Morning, Evening</td></tr>");
    // A category of "|" gives a blank filler, while the empty text of Delta in the next row leaves
    // the cell bare.
    EXPECT_EQ(rows[2], "<tr class=\"e\"><td>2.  </td><td>Beta</td><td>&nbsp;</td><td>&nbsp;</td></tr>");
    EXPECT_EQ(rows[3], "<tr><td>3.  </td><td>Delta</td><td>Tea &amp; &lt;cake&gt;</td><td></td></tr>");
    // A Null description and category read as empty: the page goes on.
    EXPECT_EQ(rows[4], "<tr class=\"e\"><td>4.  </td><td>Gamma &lt;b&gt;</td><td>&nbsp;</td><td></td></tr>");
}

// A has another category, C only begins with the wanted word and D has Null, so B and E alone are
// written.
TEST_F(RoutinePagesTest, CategoryListCountsWrittenRowsOnly) {
    AddRoutine("A", "x", "Other|");
    AddRoutine("B", "x", "Bath|Morning|");
    AddRoutine("C", "x", "Bathroom|");
    AddRoutine("D", "x", vb::Variant());
    AddRoutine("E", "y", "bath|Bath|");
    const auto page = BuildCategoryListHtml("cl", "All Assistants", "now", "Bath");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->contains("<h1>ROUTINE CATEGORY LIST<br><span class=subtext>Bath</span></h1>"));
    const QStringList rows = Rows(*page);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], "<tr><td>1.  </td><td>B</td><td>x</td><td>Bath, Morning</td></tr>");
    // E is the fifth routine but the second one written, so number and stripe follow the count of
    // written rows. Its two matching entries still give one row.
    EXPECT_EQ(rows[2], "<tr class=\"e\"><td>2.  </td><td>E</td><td>y</td><td>bath, Bath</td></tr>");
    // An empty library gives the heading row only.
    EXPECT_EQ(Rows(*BuildCategoryListHtml("cl", "All Assistants", "now", "<none>")).size(), 1);
}

// The time has a colon of its own. In "8:00 AM: Bath" the split has to fall on the second one; the
// first would leave "8" as the time.
TEST_F(RoutinePagesTest, PreferredScheduleSplitsAtTheColonAfterTheTimeAndEscapes) {
    AddRoutine("Bath", "", "Morning|");
    AddRoutine("Tea", "Hot", "|");
    quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [email]) VALUES (?, ?)",
                              {"Jo <Ann>", "jo&ann o'x@example.com"});
    // The heading and the e-mail look-up go by the fourth argument, the name as stored in
    // Assistants, not by the second with its semicolon.
    const auto page = BuildPreferredScheduleHtml("dl", "Jo;<Ann>", "now", "Jo <Ann>", "  8:00 AM-9:00 AM\r\n  ",
                                                 {"8:00 AM: Bath", "10:30 PM: Tea", "11:00 PM: Gone"});
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->contains("<title>Attedant Preferred Routine Schedule</title>"));
    // The address is a quoted attribute: a blank or a quote in it keeps the link whole.
    EXPECT_TRUE(page->contains("<span class=subtext>Jo &lt;Ann&gt;<br><a href='mailto:jo&amp;ann o&#39;x@example.com'>"
                               "jo&amp;ann o'x@example.com</a></span>"));
    EXPECT_TRUE(page->contains("<div class=\"indent\"><p>8:00 AM-9:00 AM</p></div>"));
    const QStringList rows = Rows(*page);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], "<tr><td>1.  </td><td>8:00 AM</td><td>Bath</td><td>No details.</td><td>Morning</td></tr>");
    EXPECT_EQ(rows[2], "<tr class=\"e\"><td>2.  </td><td>10:30 PM</td><td>Tea</td><td>Hot</td><td>&nbsp;</td></tr>");
    // A routine without a row in Routines keeps its place and number. Its details read the same as
    // those of Bath, whose row has an empty description.
    EXPECT_EQ(rows[3], "<tr><td>3.  </td><td>11:00 PM</td><td>Gone</td><td>No details.</td><td>&nbsp;</td></tr>");
    EXPECT_EQ(ProposedNameDate(), "3 3 26");
}

TEST_F(RoutinePagesTest, AnUnreadableLibraryGivesNoPage) {
    quorvtest::SessionDb().Execute("DROP TABLE [Routines]");
    EXPECT_FALSE(BuildMasterListHtml("ml", "All Assistants", "now"));
    EXPECT_FALSE(BuildCategoryListHtml("cl", "All Assistants", "now", "Bath"));
    // Unlike the unknown routine above, which still gets a row, a failed read of the table gives
    // no page at all.
    EXPECT_FALSE(BuildPreferredScheduleHtml("dl", "Vev", "now", "Vev", "", {"8:00 AM: Bath"}));
}
