// The worksheet grid's model without its window: the day string, the visit
// layouts, routine commits, the Delete edits, validation and undo.
#include "model/routines/worksheetgrid.h"
#include "model/schedule/schedulestring.h"

#include <gtest/gtest.h>

using namespace modWorksheetGrid;

namespace {

// Index 0 of the result is row 1 of the day, so a check such as mid(3, 6) starts at row 4, the
// "Routine(s)" label.
QStringList Texts(const WorksheetGridModel& g, int day) {
    QStringList out;
    for (const GridRow& r : g.Rows(day))
        out << r.text;
    return out;
}

// The kind is the first entry in the list that the key starts with, so "RoutineItem" has to stand
// before "Routine". With the two swapped, a key such as "RoutineItem1" would come back as
// "Routine". A key of no listed kind gives "?".
QString KindOf(const QString& key) {
    for (const char* kind : {"RoutineItem", "Previous Visit", "Add Visit", "Start Time", "End Time", "Assistant",
                             "Routine", "Space"})
        if (key.startsWith(kind))
            return kind;
    return "?";
}

// Commits the in-place editor on row r of the day.
void Commit(WorksheetGridModel& g, int day, int row, const QString& choice, QTime time = {}) {
    // The row is selected first, as a user would do, and its key is read from the grid at that
    // moment, so callers need to know row numbers only. For a time row the choice is an empty
    // string and the time carries the value.
    g.Select(day, row);
    g.CommitEdit(day, g.Row(day, row).key, choice, time);
}

// One visit on the day: start, routines, assistant, end.
void Visit(WorksheetGridModel& g, int day, const QString& start, const QStringList& routines,
           const QString& assistant, const QString& end) {
    // The last row of a day is its "Add visit..." row, so the new visit goes after the ones
    // already there.
    g.Select(day, g.RowCount(day));
    g.InsertVisit(day, "End");
    // InsertVisit leaves the new visit's start time row selected, and the "Start Time" label is
    // one row above it. On a new day row 2 is selected and base is 1; for a second visit after one
    // without routines, row 17 is selected and base is 16.
    const int base = g.Selected(day) - 1; // the block's first row
    // The time text must be readable, because the result of ReadTimeOfDay is dereferenced without
    // a test.
    Commit(g, day, base + 1, {}, *ReadTimeOfDay(start));
    for (const QString& routine : routines) {
        // The search starts again for each routine, since a commit on the "Add new..." row pushes
        // that row down. Without routines it is at base + 5, after the first at base + 7, after
        // the second at base + 8. Starting inside the block keeps the search out of earlier
        // visits.
        int a = base + 1;
        while (g.Row(day, a).text != "Add new...")
            ++a;
        Commit(g, day, a, routine);
    }
    // The label row "Assistant" has a key of the kind "Space", so a search by key passes it and
    // stops at the row that holds the value. The same goes for "End Time" below, which is why
    // neither search looks at the text.
    int r = base + 1;
    while (!g.Row(day, r).key.startsWith("Assistant"))
        ++r;
    g.SetAttendant(day, r, assistant);
    while (!g.Row(day, r).key.startsWith("End Time"))
        ++r;
    Commit(g, day, r, {}, *ReadTimeOfDay(end));
}

} // namespace

TEST(WorksheetGrid, WorkedMondayRoundTripsThroughItsDayString) {
    WorksheetGridModel g;
    Visit(g, 1, "8:00 AM", {"Breakfast"}, "Pat", "9:30 AM");
    // Row 1 is the first text here. One routine adds two rows to the 14 of an empty visit, the
    // routine itself and a blank after it, which makes 16.
    EXPECT_EQ(Texts(g, 1), QStringList({"Start Time", "8:00 AM", "", "Routine(s)", "", "Breakfast", "", "Add new...",
                                        "", "Assistant", "Pat", "", "End Time", "9:30 AM", "", "Add visit..."}));
    QStringList kinds;
    for (const GridRow& r : g.Rows(1))
        kinds << KindOf(r.key);
    EXPECT_EQ(kinds, QStringList({"Space", "Start Time", "Space", "Space", "Space", "RoutineItem", "Space", "Routine",
                                  "Space", "Space", "Assistant", "Space", "Space", "End Time", "Space", "Add Visit"}));
    const QString monday = g.OutputBarDelimitedString("monday");
    // A row is written as text and key with a bar after both. The 16 rows give 32 fields, and the
    // bar at the end adds an empty one, hence 33.
    EXPECT_EQ(monday.split('|').size(), 33);
    EXPECT_TRUE(monday.startsWith("Start Time|" + g.Row(1, 1).key + "|8:00 AM|"));
    // Day names are matched whole, without regard to case. An abbreviation is no day and gives an
    // empty string.
    EXPECT_EQ(g.OutputBarDelimitedString("Mon"), "");

    WorksheetGridModel copy;
    // Comparing whole rows checks the keys as well as the texts. Loading selects no row and does
    // not count as a change, so a worksheet just opened needs no saving.
    copy.InitializeWithBarDelimitedString("MONDAY", monday);
    EXPECT_EQ(copy.Rows(1), g.Rows(1));
    EXPECT_EQ(copy.Selected(1), 0);
    EXPECT_FALSE(copy.HasChanged());
    EXPECT_TRUE(g.IsWorksheetValid());

    // The page rows: Monday's texts, blanks and the Add Visit row as "&nbsp;".
    const QStringList lines = g.OutputHTMLTableRows().split("\r\n");
    // Row r of the grid is in lines[r + 1], so row 1 is in lines[2] and row 16 in lines[17]. The
    // page has as many rows as the longest day.
    ASSERT_EQ(lines.size(), 2 + 16 + 1);
    EXPECT_EQ(lines[0], "<tr><th>Sunday</th><th>Monday</th><th>Tuesday</th><th>Wednesday</th><th>Thursday</th>"
                        "<th>Friday</th><th>Saturday</th></tr>");
    const QString blank = "<td>&nbsp;</td>";
    // The other six days hold an "Add visit..." row in this same grid row, yet their cells are
    // blank, because that row is never shown on the page.
    EXPECT_EQ(lines[2], "<tr>" + blank + "<td>Start Time</td>" + blank.repeated(5) + "</tr>");
    EXPECT_EQ(lines[3], "<tr>" + blank + "<td>8:00 AM</td>" + blank.repeated(5) + "</tr>");
    EXPECT_EQ(lines[17], "<tr>" + blank.repeated(7) + "</tr>");
}

TEST(WorksheetGrid, TheScheduleModelReadsTheGridsDayStrings) {
    WorksheetGridModel g;
    // Two routines share the 90 minutes from 8:00 to 9:30, so the second starts 45 minutes later,
    // at 8:45 AM. The assistant is repeated in the groups of the visit, and the end time becomes a
    // Departure group with an empty description, for which the describe function is not used.
    Visit(g, 3, "8:00 AM", {"Breakfast", "Bath"}, "Pat", "9:30 AM");
    Visit(g, 3, "2:00 PM", {"Walk"}, "Sam", "3:00 PM");
    const auto describe = [](const QString& routine) { return "about " + routine; };
    EXPECT_EQ(modProbDomainScheduleRoutines::ExpandWorksheetDayWith(g.DayString(3), describe).toStdString(),
              "8:00 AM|Breakfast|about Breakfast|Pat|8:45 AM|Bath|about Bath|Pat|9:30 AM|Departure||Pat|"
              "2:00 PM|Walk|about Walk|Sam|3:00 PM|Departure||Sam|");
}

TEST(WorksheetGrid, ReadingDayStringsOfOddShapes) {
    WorksheetGridModel g;
    // An empty string gives a day without rows, not a new day with its "Add visit..." row.
    g.InitializeWithBarDelimitedString("Sunday", "");
    EXPECT_EQ(g.RowCount(0), 0);
    // Fields are read in pairs of text and key. "Stray" has no key after it and is dropped.
    g.InitializeWithBarDelimitedString("Sunday", "Add visit...|k1|Stray");
    ASSERT_EQ(g.RowCount(0), 1);
    EXPECT_EQ(g.Row(0, 1), (GridRow{"Add visit...", "k1"}));
    // Keys are unique within a day without regard to case. "SPACE1" meets "Space1", so the row "b"
    // is dropped and the first one stays.
    g.InitializeWithBarDelimitedString("Sunday", "a|Space1|b|SPACE1|c|Space2|");
    EXPECT_EQ(Texts(g, 0), QStringList({"a", "c"}));
    // A name that is no weekday is ignored, and Sunday keeps the rows it got just before.
    g.InitializeWithBarDelimitedString("Someday", "x|y|");
    EXPECT_EQ(Texts(g, 0), QStringList({"a", "c"}));
    // A new day writes as its Add Visit row alone: three fields, the last empty.
    EXPECT_EQ(g.DayString(3).split('|').size(), 3);
    EXPECT_TRUE(g.DayString(3).startsWith("Add visit...|Add Visit"));
}

TEST(WorksheetGrid, PageCellsAreEscapedAndSeparatorsSubheaded) {
    WorksheetGridModel g;
    // The separator's key begins with "Previous Visit" although its text is "Next Visit". The text
    // with markup characters stands in an assistant row, where a name typed by a user would be.
    g.InitializeWithBarDelimitedString("Sunday", "Next Visit|Previous Visit1|Tom & <Jerry>|Assistant1|  |Space1|");
    const QString rows = g.OutputHTMLTableRows();
    EXPECT_TRUE(rows.contains("<td class=WorksheetSubheading>Next Visit</td>"));
    EXPECT_TRUE(rows.contains("<td>Tom &amp; &lt;Jerry&gt;</td>"));
    EXPECT_FALSE(rows.contains("<Jerry>"));
}

TEST(WorksheetGrid, VisitLayoutsOfResetAppendAndInsert) {
    WorksheetGridModel g;
    // Row 1 is the lone "Add visit..." row of a new day. The visit's 13 rows go in before it,
    // which makes 14, and the start time in row 2 is selected.
    g.Select(2, 1);
    g.InsertVisit(2, "End");
    EXPECT_EQ(g.RowCount(2), 14);
    EXPECT_EQ(g.Selected(2), 2);
    EXPECT_TRUE(g.HasChanged());
    // A visit that follows another brings a separator and a blank besides its 13 rows, so 14 grows
    // by 15 to 29. The new start time is in row 17, which is 2 + 15.
    g.Select(2, 14);
    g.InsertVisit(2, "End");
    EXPECT_EQ(g.RowCount(2), 29);
    EXPECT_EQ(g.Selected(2), 17);
    EXPECT_EQ(g.Row(2, 14).text, "Next Visit");
    EXPECT_TRUE(g.Row(2, 14).key.startsWith("Previous Visit"));
    EXPECT_EQ(g.Row(2, 15).text, "");
    EXPECT_EQ(g.Row(2, 29).text, "Add visit...");
    EXPECT_EQ(g.UndoState().caption, "Add visit");

    // Insert at the separator: the new visit becomes the second of three.
    g.SetAttendant(2, 9, "First");
    g.SetAttendant(2, 24, "Second");
    // With the separator in row 14 selected, the insert pushes the later visit down by 15 rows, so
    // "Second" goes from row 24 to 39. Row 24 now belongs to the new visit and is still unset.
    g.Select(2, 14);
    g.InsertVisit(2, "Insert...");
    EXPECT_EQ(g.RowCount(2), 44);
    EXPECT_EQ(g.Selected(2), 17);
    EXPECT_EQ(g.Row(2, 9).text, "First");
    EXPECT_EQ(g.Row(2, 24).text, "Select...");
    EXPECT_EQ(g.Row(2, 29).text, "Next Visit");
    EXPECT_EQ(g.Row(2, 39).text, "Second");
    // The undo record keeps the command's caption with its dots, while the text for the menu drops
    // them and puts "Undo" in front.
    EXPECT_EQ(g.UndoState().caption, "Insert Visit...");
    EXPECT_EQ(g.UndoCaption(), "Undo Insert Visit");

    // Reset: one empty visit.
    g.ResetDay(2);
    EXPECT_EQ(g.RowCount(2), 14);
    EXPECT_EQ(g.Selected(2), 2);
    EXPECT_EQ(Texts(g, 2).mid(0, 14),
              QStringList({"Start Time", "Set...", "", "Routine(s)", "", "Add new...", "", "Assistant", "Select...", "",
                           "End Time", "Set...", "", "Add visit..."}));
    EXPECT_EQ(g.UndoState().caption, "Reset Day");

    // Keys of one kind never meet, whatever the case.
    QStringList keys;
    for (const GridRow& r : g.Rows(2))
        keys << r.key.toLower();
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 14);
}

TEST(WorksheetGrid, RoutineCommitsMoveTheAddRoutineRowDown) {
    WorksheetGridModel g;
    g.ResetDay(0);
    g.SetChanged(false);
    // Row 6 is "Add new..." in an empty visit. The first routine takes that place and a blank
    // follows it, so "Add new..." goes to row 8.
    Commit(g, 0, 6, "Breakfast");
    EXPECT_EQ(Texts(g, 0).mid(3, 6), QStringList({"Routine(s)", "", "Breakfast", "", "Add new...", ""}));
    EXPECT_TRUE(g.Row(0, 6).key.startsWith("RoutineItem"));
    EXPECT_EQ(g.UndoState().caption, "Add New Routine");
    EXPECT_TRUE(g.HasChanged());
    // A second routine goes directly below the first and uses the blank that is already there.
    // That adds one row, not two: 14, then 16, then 17.
    Commit(g, 0, 8, "Bath");
    EXPECT_EQ(Texts(g, 0).mid(3, 7), QStringList({"Routine(s)", "", "Breakfast", "Bath", "", "Add new...", ""}));
    EXPECT_EQ(g.RowCount(0), 17);
    // Editing a routine row replaces its text.
    Commit(g, 0, 7, "Shower");
    EXPECT_EQ(g.Row(0, 7).text, "Shower");
    EXPECT_EQ(g.UndoCaption(), "Undo Edit Routine");
    // No choice: nothing moves.
    g.Select(0, 9);
    // No value at all stands for a cancelled editor. It differs from the empty string that Commit
    // passes for a time row.
    g.CommitEdit(0, g.Row(0, 9).key, std::nullopt, {});
    EXPECT_EQ(g.RowCount(0), 17);
}

TEST(WorksheetGrid, TimeCommitsWriteTwelveHourTimes) {
    WorksheetGridModel g;
    g.ResetDay(4);
    // Row 2 holds the start time and row 12 the end time while the visit has no routines. The hour
    // is written without a leading zero.
    Commit(g, 4, 2, {}, QTime(13, 5));
    EXPECT_EQ(g.Row(4, 2).text, "1:05 PM");
    EXPECT_EQ(g.UndoCaption(), "Undo Set Start Time");
    Commit(g, 4, 12, {}, QTime(7, 0));
    EXPECT_EQ(g.Row(4, 12).text, "7:00 AM");
    // Half past midnight has hour 0 and is written as 12 AM.
    Commit(g, 4, 12, {}, QTime(0, 30));
    EXPECT_EQ(g.Row(4, 12).text, "12:30 AM");
}

TEST(WorksheetGrid, DeleteEdits) {
    WorksheetGridModel g;
    Visit(g, 0, "8:00 AM", {"Breakfast", "Bath"}, "Pat", "9:30 AM");
    Visit(g, 0, "10:00 AM", {"Lunch"}, "Sam", "11:00 AM");
    g.SetChanged(false);

    // The last of two routines: the one above is selected.
    g.Select(0, 7);
    EXPECT_TRUE(g.DeleteEdit(0));
    EXPECT_EQ(g.Selected(0), 6);
    EXPECT_EQ(g.UndoState().caption, "Delete Routine");
    EXPECT_TRUE(g.HasChanged());
    // The only routine: "Routine(s)", blank, "Add new..." again, which is selected.
    EXPECT_TRUE(g.DeleteEdit(0));
    EXPECT_EQ(Texts(g, 0).mid(3, 4), QStringList({"Routine(s)", "", "Add new...", ""}));
    EXPECT_EQ(g.Selected(0), 6);

    // An assistant, a start time; "Select..." and "Set..." rows change nothing.
    g.Select(0, 9);
    EXPECT_TRUE(g.DeleteEdit(0));
    EXPECT_EQ(g.Row(0, 9).text, "Select...");
    // A delete that does nothing must leave the undo record alone, or the user would lose the
    // chance to undo the last real edit.
    const UndoRecord before = g.UndoState();
    EXPECT_FALSE(g.DeleteEdit(0));
    EXPECT_EQ(g.UndoState(), before);
    g.Select(0, 2);
    EXPECT_TRUE(g.DeleteEdit(0));
    EXPECT_EQ(g.Row(0, 2).text, "Set...");
    EXPECT_EQ(g.UndoState().caption, "Delete Start Time");
    g.Select(0, 4); // a label row
    EXPECT_FALSE(g.DeleteEdit(0));

    // The separator takes the visit after it; the Add Visit row is selected.
    g.Select(0, 14);
    ASSERT_EQ(g.Row(0, 14).text, "Next Visit");
    EXPECT_TRUE(g.DeleteEdit(0));
    EXPECT_EQ(g.RowCount(0), 14);
    EXPECT_EQ(g.Selected(0), 14);
    EXPECT_EQ(g.Row(0, 14).text, "Add visit...");
    EXPECT_EQ(g.UndoCaption(), "Undo Delete Visit");
}

TEST(WorksheetGrid, DayValidation) {
    // The fault is the resource number of the message, with 0 for a valid day. Both an unset and
    // an unreadable time give the same number. A visit may not run past midnight, since its end
    // must be later than its start on the same day.
    struct Case {
        const char* name;
        QString start, end;
        QStringList routines;
        QString assistant;
        int fault;
    } cases[] = {
        {"valid", "8:00 AM", "9:00 AM", {"Breakfast"}, "Pat", 0},
        {"start unset", "Set...", "9:00 AM", {"Breakfast"}, "Pat", 443},
        {"start unreadable", "soon", "9:00 AM", {"Breakfast"}, "Pat", 443},
        {"assistant unset", "8:00 AM", "9:00 AM", {"Breakfast"}, "Select...", 444},
        {"end unset", "8:00 AM", "Set...", {"Breakfast"}, "Pat", 445},
        {"end unreadable", "8:00 AM", "25:99", {"Breakfast"}, "Pat", 445},
        {"equal times", "9:00 AM", "9:00 AM", {"Breakfast"}, "Pat", 446},
        {"past midnight", "10:00 PM", "2:00 AM", {"Breakfast"}, "Pat", 446},
        {"no routines", "8:00 AM", "9:00 AM", {}, "Pat", 447},
        {"duplicate", "8:00 AM", "9:00 AM", {"Breakfast", "Bath", "breakfast"}, "Pat", 448},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A day string written out by hand, so that any text can stand in a row.
        QStringList fields = {"Start Time", "Space1", c.start, "Start Time1", "", "Space2", "Routine(s)", "Space3",
                              "", "Space4"};
        // The number makes each routine's key different. Equal keys would make the grid drop rows
        // on loading, and the duplicate case would then never reach the validation.
        int n = 0;
        for (const QString& r : c.routines)
            fields << r << QString("RoutineItem%1").arg(++n);
        // The blank after the routines exists only if there are any, as in a grid filled by
        // commits.
        if (n > 0)
            fields << "" << "Space5";
        fields << "Add new..." << "Routine1" << "" << "Space6" << "Assistant" << "Space7" << c.assistant
               << "Assistant1" << "" << "Space8" << "End Time" << "Space9" << c.end << "End Time1" << ""
               << "Space10" << "Add visit..." << "Add Visit1";
        WorksheetGridModel g;
        g.InitializeWithBarDelimitedString("Tuesday", fields.join('|') + '|');
        // A list of n routines puts n + 1 rows above the assistant, the extra one being the blank.
        // With one routine the shift is 2, so the assistant is in row 11 and the end time in row
        // 14.
        const int shift = c.routines.isEmpty() ? 0 : int(c.routines.size()) + 1;
        const DayFault fault = g.ValidateDay(2);
        EXPECT_EQ(fault.resourceId, c.fault);
        int expectedRow = 0;
        // The fault also names the row to go to. For times in the wrong order it is the start
        // time, for missing routines the "Add new..." row. For a duplicate it is the later one:
        // Breakfast is in row 6, Bath in 7 and the repeated "breakfast" in 8.
        switch (c.fault) {
        case 443: case 446: expectedRow = 2; break;
        case 444: expectedRow = 9 + shift; break;
        case 445: expectedRow = 12 + shift; break;
        case 447: expectedRow = 6; break;
        case 448: expectedRow = 8; break;
        }
        EXPECT_EQ(fault.row, expectedRow);
        // The other days hold no visit and are valid, so Tuesday alone decides the result for the
        // worksheet.
        EXPECT_EQ(g.IsWorksheetValid(), c.fault == 0);
    }
    EXPECT_EQ(LoadWorksheetMessage(443, "Monday"),
              "Invalid start time.\r\n\r\nYou did not select a start time\r\nfor Monday.\r\n\r\nPlease select a start "
              "time and\r\ntry again.\r\n\r\n");
}

TEST(WorksheetGrid, TwoVisitsOfOneDayAndTheEmptyWorksheet) {
    WorksheetGridModel g;
    // A new worksheet can be valid and hold no visit, so a caller that needs one has to ask
    // HasVisit as well.
    EXPECT_TRUE(g.IsWorksheetValid());
    EXPECT_FALSE(g.HasVisit());
    Visit(g, 5, "8:00 AM", {"Breakfast"}, "Pat", "9:00 AM");
    // Breakfast may appear in both visits, because duplicates are looked for within one visit.
    Visit(g, 5, "10:00 AM", {"Breakfast"}, "Pat", "11:00 AM");
    EXPECT_TRUE(g.ValidateDay(5).valid());
    EXPECT_TRUE(g.HasVisit());
    // A second visit without routines: 447 at its "Add new..." row.
    g.Select(5, g.RowCount(5));
    g.InsertVisit(5, "End");
    // Without routines the offsets from the "Start Time" label are fixed: 1 for the start time, 5
    // for "Add new...", 8 for the assistant and 11 for the end time. The other values are filled
    // in so that the missing routines are the one fault left.
    const int base = g.Selected(5) - 1;
    Commit(g, 5, base + 1, {}, QTime(12, 0));
    g.SetAttendant(5, base + 8, "Pat");
    Commit(g, 5, base + 11, {}, QTime(13, 0));
    const DayFault f = g.ValidateDay(5);
    EXPECT_EQ(f.resourceId, 447);
    EXPECT_EQ(f.row, base + 5);
    // A day without rows is valid and counts as holding a visit.
    WorksheetGridModel h;
    h.InitializeWithBarDelimitedString("Friday", "");
    EXPECT_TRUE(h.IsWorksheetValid());
    EXPECT_TRUE(h.HasVisit());
}

TEST(WorksheetGrid, PasteDayThenUndoAndTheWorksheetCommands) {
    WorksheetGridModel g;
    EXPECT_EQ(g.UndoCaption(), "Can't Undo");
    Visit(g, 1, "8:00 AM", {"Breakfast"}, "Pat", "9:30 AM");
    g.CopyDay(1);
    g.SetChanged(false);
    const QList<GridRow> tuesday = g.Rows(2);
    // The selection made here is what the undo has to bring back along with the rows.
    g.Select(2, 1);
    g.PasteDay(2);
    // Pasted rows keep the keys they were copied with, so two days may hold the same keys.
    EXPECT_EQ(g.Rows(2), g.Rows(1));
    EXPECT_TRUE(g.HasChanged());
    EXPECT_EQ(g.UndoCaption(), "Undo Paste");
    g.SetChanged(false);
    // Undo goes back one step and uses up its record, so a second call finds nothing. It sets the
    // changed mark again, because the worksheet differs from what it was when the mark was
    // cleared.
    EXPECT_TRUE(g.Undo());
    EXPECT_EQ(g.Rows(2), tuesday);
    EXPECT_EQ(g.Selected(2), 1);
    EXPECT_TRUE(g.HasChanged());
    EXPECT_EQ(g.UndoCaption(), "Can't Undo");
    EXPECT_FALSE(g.Undo());

    g.ClearDay(1);
    EXPECT_EQ(Texts(g, 1), QStringList({"Add visit..."}));
    EXPECT_EQ(g.UndoCaption(), "Undo Clear");
    // Commands for the whole worksheet cannot be undone and drop the record left by ClearDay. A
    // reset leaves an empty visit of 14 rows in each day, while a new worksheet has the "Add
    // visit..." row alone.
    g.ResetWorksheet();
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(g.RowCount(d), 14);
    EXPECT_FALSE(g.CanUndo());
    g.SetChanged(false);
    g.NewWorkSheet();
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(g.RowCount(d), 1);
    EXPECT_TRUE(g.HasChanged());
    EXPECT_FALSE(g.CanUndo());
    EXPECT_FALSE(g.Clipboard().isEmpty()); // nothing empties the day clipboard
}

TEST(WorksheetGrid, CellMenuFollowsTheSelectedRow) {
    WorksheetGridModel g;
    Visit(g, 0, "8:00 AM", {"Breakfast"}, "Pat", "9:30 AM");
    // One routine puts "Add visit..." in row 16. After the insert that row is the separator, the
    // second visit's start time is in row 19, its assistant in 26, its end time in 29 and "Add
    // visit..." in 31.
    g.Select(0, 16);
    g.InsertVisit(0, "End");
    struct Case {
        int row;
        QString item80, item90;
    } cases[] = {{2, "Edit Start Time...", "Delete Start Time"},
                 {6, "Edit Routine...", "Delete Routine"},
                 {8, "Add New Routine...", ""},
                 {11, "Select Assistant...", "Delete Assistant"},
                 {14, "Edit End Time...", "Delete End Time"},
                 {16, "Insert Visit...", "Delete Visit"},
                 {19, "Set Start Time...", ""},
                 {26, "Select Assistant...", ""},
                 {29, "Set End Time...", ""},
                 {31, "Add New Visit...", ""},
                 {4, "", ""}};
    // The second item is empty wherever there is nothing to delete, as for an unset value or an
    // "Add" row. A label row offers neither item.
    for (const Case& c : cases) {
        g.Select(0, c.row);
        const CellMenu m = g.CellMenuFor(0);
        EXPECT_EQ(m.item80, c.item80) << c.row;
        EXPECT_EQ(m.item90, c.item90) << c.row;
    }
    const auto hist = g.GetLeftRightNavHistory();
    EXPECT_EQ(QList<int16_t>(hist.begin(), hist.end()), QList<int16_t>(7, 1));
    // A list shorter than seven sets the first days and leaves the others: day 2 gets 7, while day
    // 3 keeps its 1. Days count from 0 here as in the grid.
    g.SetLeftRightNavHistory({5, 6, 7});
    EXPECT_EQ(g.History(2), 7);
    EXPECT_EQ(g.History(3), 1);
}
