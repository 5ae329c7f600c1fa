// The routine journal and the Worksheets table on a real data file: the
// journal query's four shapes, its rows, the page, the viewer's text, the
// editor's checks and save, and writing, reading and deleting worksheets.
#include "model/routines/routinejournal.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "model/routines/worksheetgrid.h"
#include "model/routines/worksheetstore.h"

#include "model/schedule/scheduledb.h"
#include "platform/format.h"

using namespace modRoutineJournal;

namespace {

// Fixture for the tests below: they put visits into the Work Journal table with Add, run journal,
// editor or worksheet functions on them, and compare the returned values, page text or stored
// rows. The data file is shared through the globals in modMain, so a test that needs failing
// writes calls MakeReadOnly last, once its rows are in place.
class JournalDb : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        modMain::gstrDataPath = dataFolder();
        // The clock is pinned after the base setup so that results do not depend on the day the
        // tests run.
        vb::SetClockForTests(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    }
    // A visit; returns its ID.
    int32_t Add(const QString& name, const QString& date, const QString& in, const QString& out, double reg,
                double ot, const vb::Variant& routines = vb::Variant(QString()), bool paid = false) {
        // The eighteen values must stay in column order. One date fills the creation, time in,
        // time out, login, logout and payment dates, and login and logout repeat the in and out
        // times. PaymentDate is filled even when paid is false, and the amount is 100.00 whatever
        // the hours, so tests must not expect it to match them. [Hours] is left unset.
        modMain::gdbMain->Execute(
            "INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [TimeInTime], [TimeOutDate], [TimeOutTime], "
            "[loginDate], [loginTime], [LogoutDate], [LogoutTime], [RegHours], [OTHours], [regrate], [otrate], "
            "[Amount], [PaidFor], [PaymentDate], [Routines]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {name, Day(date), Day(date), vb::TimeValue(in), Day(date), vb::TimeValue(out), Day(date), vb::TimeValue(in),
             Day(date), vb::TimeValue(out), vb::Currency::fromDouble(reg), vb::Currency::fromDouble(ot),
             vb::Currency::fromCents(1250), vb::Currency::fromCents(1875), vb::Currency::fromCents(10000), paid,
             Day(date), routines});
        // The row went in by SQL, past the global recordsets that were already open, so they are
        // refreshed here.
        Requery();
        // The highest ID is taken as the new row's, which relies on IDs rising with each insert.
        return vb::CLng(modMain::gdbMain->Scalar("SELECT Max([ID]) FROM [Work Journal]"));
    }
    // Turns entries into short strings such as "Ann@3/3/09", so that one comparison covers both
    // which rows came back and their order. A missing result and an empty list both become an
    // empty list here.
    static QStringList Names(const std::optional<QList<JournalEntry>>& entries) {
        QStringList out;
        for (const JournalEntry& e : entries.value_or(QList<JournalEntry>()))
            out << e.name + "@" + vb::FormatDate(vb::CDate(e.date), "m/d/yy");
        return out;
    }
    // Reopens the data file read-only, so that every write fails.
    void MakeReadOnly() {
        // The path has to be read before the database is closed, because the same file is opened
        // again below.
        const QString path = modMain::gdbMain->Name();
        // These recordsets belong to the database being replaced, so they are closed before it.
        // The list must name the same seven globals as the reopening loop, or one would be left
        // tied to the old connection.
        for (dao::RecordsetPtr* rs : {&modMain::grcsRoutineSchedule, &modMain::grcsRoutines, &modMain::grcsWorksheets,
                                      &modMain::grcsWorkJournal, &modMain::grcsRoutineCategories,
                                      &modMain::grcsDefaultCategories, &modMain::grcsTraining})
            (*rs)->Close();
        modMain::gdbMain->Close();
        // The second argument turns exclusive use off and the third asks for read-only access;
        // reads still work, which lets tests check that a failed write left its row alone.
        modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path, false, true);
        for (auto [rs, table] : {std::pair{&modMain::grcsRoutineSchedule, "Routine Schedule"},
                                 {&modMain::grcsRoutines, "Routines"}, {&modMain::grcsWorksheets, "Worksheets"},
                                 {&modMain::grcsWorkJournal, "Work Journal"},
                                 {&modMain::grcsRoutineCategories, "Routine Categories"},
                                 {&modMain::grcsDefaultCategories, "Default Categories"},
                                 {&modMain::grcsTraining, "Training"}})
            *rs = modMain::gdbMain->OpenRecordset(table, dao::dbOpenDynaset);
    }
};

EditorValues Values(const QString& in, const QString& out, const QString& reg, const QString& ot,
                    const QString& regRate = "12.50", const QString& otRate = "18.75", const QString& amount = "") {
    // Hours, rates and amount stay as text, as typed into the editor's boxes, so that blank and
    // malformed input can be tested. The dates are all 3/3/09, which makes the two times alone
    // decide the length of the visit.
    EditorValues v;
    v.created = vb::DateValue("3/3/09");
    v.timeInDate = v.timeOutDate = v.loginDate = v.logoutDate = v.paymentDate = vb::DateValue("3/3/09");
    v.timeInTime = v.loginTime = vb::TimeValue(in);
    v.timeOutTime = v.logoutTime = vb::TimeValue(out);
    v.regHours = reg;
    v.otHours = ot;
    v.regRate = regRate;
    v.otRate = otRate;
    v.amount = amount;
    return v;
}

} // namespace

TEST_F(JournalDb, QueryShapesBindNamesAndWholeDays) {
    Add("Ann", "3/1/09", "8:00 AM", "9:00 AM", 1, 0);
    Add("Bob", "3/2/09", "8:00 AM", "9:00 AM", 1, 0);
    Add("Ann", "3/3/09", "8:00 AM", "9:00 AM", 1, 0);
    Add("O\"Hare", "3/4/09", "8:00 AM", "9:00 AM", 1, 0);
    // Expected rows run from newest to oldest, and both end dates count: 3/2/09 to 3/3/09 keeps a
    // visit on either day. Names match without regard to case. A blank start, even one of spaces,
    // drops the date limits altogether, so the end date 1/1/01 hides nothing. An unreadable start
    // such as "someday" gives no rows, and the quote in O"Hare must not break the query.
    struct Case {
        QString assistant, start, end;
        QStringList expected;
    } cases[] = {
        {"ann", "3/2/09", "3/3/09", {"Ann@3/3/09"}},
        {"Ann", "", "1/1/01", {"Ann@3/3/09", "Ann@3/1/09"}},
        {"ALL ASSISTANTS", "3/2/09", "3/3/09", {"Ann@3/3/09", "Bob@3/2/09"}},
        {"All Assistants", "  ", "3/1/09", {"O\"Hare@3/4/09", "Ann@3/3/09", "Bob@3/2/09", "Ann@3/1/09"}},
        {"O\"Hare", "", "", {"O\"Hare@3/4/09"}},
        {"Nobody", "", "", {}},
        {"Ann", "someday", "3/3/09", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(QueryJournal(c.assistant, c.start, c.end)), c.expected) << c.assistant.toStdString() << c.start.toStdString();
}

TEST_F(JournalDb, RowsKeysAndIds) {
    const int32_t id = Add("Ann", "3/3/09", "8:00 AM", "3:45 PM", 7.5, 0.25);
    Add("Bob", "3/3/09", "8:00 AM", "9:00 AM", 0, 0);
    const auto entries = QueryJournal("All Assistants", "", "");
    ASSERT_EQ(entries->size(), 2);
    // Both visits share a date and a time in, so the test picks them by name and does not rely on
    // which comes first.
    const JournalRow ann = MakeJournalRow(entries->at(0).name == "Ann" ? entries->at(0) : entries->at(1));
    const JournalRow bob = MakeJournalRow(entries->at(0).name == "Bob" ? entries->at(0) : entries->at(1));
    EXPECT_EQ(ann.columns[2], "3/3/09 3:45 PM");
    EXPECT_TRUE(ann.columns[1].endsWith(" 8:00 AM"));
    // The hours column adds regular and overtime hours, 7.5 + 0.25 = 7.75, and a visit with no
    // hours still shows two decimals.
    EXPECT_EQ(ann.columns[3], "7.75");
    EXPECT_EQ(bob.columns[3], "0.00");
    EXPECT_EQ(ann.key, "|" + QString::number(id));
    // The flag says whether the key carries the leading bar that row keys have. With it, "|57"
    // gives 57; without it, the text must be a plain number, so "5|7" gives no ID, as do letters
    // and blanks.
    EXPECT_EQ(EntryIdOfKey("|57", true), 57);
    EXPECT_EQ(EntryIdOfKey("57", false), 57);
    EXPECT_EQ(EntryIdOfKey("|abc", true), std::nullopt);
    EXPECT_EQ(EntryIdOfKey("5|7", false), std::nullopt);
    EXPECT_EQ(EntryIdOfKey("  ", true), std::nullopt);
}

TEST_F(JournalDb, DeleteAndAFailingDelete) {
    // This entry is marked paid, which shows that payment does not block a delete.
    const int32_t id = Add("Ann", "3/3/09", "8:00 AM", "9:00 AM", 1, 0, vb::Variant(QString()), true);
    EXPECT_EQ(DeleteEntry(id), std::nullopt);
    EXPECT_FALSE(ReadEntry(id));
    const int32_t kept = Add("Ann", "3/4/09", "8:00 AM", "9:00 AM", 1, 0);
    MakeReadOnly();
    // A failed delete comes back as a value, where success gives nullopt, and the entry can still
    // be read afterwards.
    EXPECT_TRUE(DeleteEntry(kept).has_value());
    EXPECT_TRUE(ReadEntry(kept));
}

TEST_F(JournalDb, ViewerLines) {
    // The last piece, "9:00 AM|Walk|", is an unfinished group. RoutineItems leaves it out and
    // returns the two complete ones.
    const QString routines = G("7:30 AM", "Breakfast", "Pat", "Eat") + G("8:00 AM", "Bath", "Pat") + "9:00 AM|Walk|";
    const int32_t unpaid = Add("Ann", "3/3/09", "8:00 AM", "9:15 AM", 1.25, 0.5, routines);
    const int32_t paid = Add("Bob", "3/3/09", "8:00 AM", "9:15 AM", 1.25, 0, QString(), true);
    const QStringList lines = EntryDetailsText(*ReadEntry(unpaid)).split("\r\n");
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], "Routine Journal Entry");
    EXPECT_EQ(lines[1], "Ann");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[5], "Time Out: 3/3/09 9:15 AM");
    EXPECT_EQ(lines[6], "Log In: 3/3/09 8:00 AM");
    EXPECT_EQ(lines[9], "Regular Hours: 1.25");
    EXPECT_EQ(lines[10], "Overtime Hours: 0.50");
    // The total is worked out from the two stored figures: 1.25 + 0.50 = 1.75.
    EXPECT_EQ(lines[11], "Total Hours: 1.75");
    EXPECT_EQ(lines[12], "Regular Rate/Hr.: $12.50, O.T. Rate/Hr.: $18.75");
    // The unpaid visit also has a payment date and amount stored, yet the line shows neither; they
    // appear only after "Yes".
    EXPECT_EQ(lines[13], "Paid For: No");
    EXPECT_TRUE(EntryDetailsText(*ReadEntry(paid)).split("\r\n").last().startsWith("Paid For: Yes, $100.00 on "));
    EXPECT_EQ(RoutineItems(routines), QStringList({"7:30 AM: Breakfast", "8:00 AM: Bath"}));
    EXPECT_TRUE(RoutineItems("").isEmpty());
}

TEST_F(JournalDb, EditorChecks) {
    // Worked hours are compared in quarter hours: 8:00 to 3:40 is 460 minutes, about 7.67 hours,
    // so 7.75 passes and 7.5 fails, while six minutes count as 0. The amount is hours times rate,
    // with half a cent going up: 7.25 x 12.10 = 87.725 becomes 87.73. Several failing cases also
    // leave the amount blank but expect an earlier message, so the order of the checks matters:
    // hours, rates and times are reported before the amount.
    struct Case {
        const char* name;
        EditorValues values;
        QString firstLine; // "" : passes to the confirmation
        EditorField focus;
    } cases[] = {
        {"460 minutes, 7.75", Values("8:00 AM", "3:40 PM", "7.75", "", "12.50", "18.75", "96.88"), "", EditorField::None},
        {"460 minutes, 7.5", Values("8:00 AM", "3:40 PM", "7.5", "0", "12.50", "18.75", "93.75"),
         "Invalid hours total.", EditorField::RegHours},
        {"8 x 12.50, blank overtime", Values("8:00 AM", "4:00 PM", "8", "", "12.50", "18.75", "100.00"), "",
         EditorField::None},
        {"half a cent", Values("8:00 AM", "3:15 PM", "7.25", "", "12.10", "18.75", "87.73"), "", EditorField::None},
        {"both hours blank", Values("8:00 AM", "9:00 AM", " ", "", "12.50"), "Invalid hours total.",
         EditorField::RegHours},
        {"letters for hours", Values("8:00 AM", "9:00 AM", "abc", ""), "Invalid regular hours.",
         EditorField::RegHours},
        {"comma decimal", Values("8:00 AM", "9:00 AM", "1,5", ""), "Invalid regular hours.", EditorField::RegHours},
        {"overtime letters", Values("8:00 AM", "9:00 AM", "1", "x"), "Invalid overtime hours.",
         EditorField::OTHours},
        {"no rate", Values("8:00 AM", "9:00 AM", "1", "", ""), "Invalid regular hourly rate.", EditorField::RegRate},
        {"no overtime rate", Values("8:00 AM", "9:00 AM", "1", "", "12.50", ""), "Invalid overtime hourly rate.",
         EditorField::OTRate},
        {"no amount", Values("8:00 AM", "9:00 AM", "1", "", "12.50", "18.75", ""), "Invalid gross amount.",
         EditorField::Amount},
        {"wrong amount", Values("8:00 AM", "9:00 AM", "1", "", "12.50", "18.75", "$1,000.00"),
         "Invalid gross amount.", EditorField::Amount},
        {"out before in", Values("9:00 AM", "8:00 AM", "1", ""), "Warning!", EditorField::TimeInDate},
        {"six minutes", Values("8:00 AM", "8:06 AM", "0", "0", "12.50", "18.75", "0"), "", EditorField::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgBoxes.clear();
        msgBoxes.answers.clear();
        // Yes is queued for the box that asks a question. For a valid entry it accepts the update;
        // for "out before in" it stops the save and sends the focus to the time-in date.
        msgBoxes.answer(vb::vbYes);
        const EditorCheck check = ValidateEntry(c.values);
        // Exactly one box per case: checking stops at the first problem, and the confirmation
        // appears only when there was none.
        ASSERT_EQ(msgBoxes.size(), 1u);
        if (c.firstLine.isEmpty()) {
            EXPECT_TRUE(check.ok);
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update."));
        } else {
            EXPECT_FALSE(check.ok);
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.firstLine)) << msgBoxes[0].prompt.toStdString();
            EXPECT_EQ(check.focus, c.focus);
        }
    }
    // Check 12 names the expected amount and corrects the box.
    msgBoxes.clear();
    // The entry is one cent off, 87.72 against 87.73. The corrected text comes back without a
    // dollar sign, ready to go into the amount box.
    const EditorCheck wrong = ValidateEntry(Values("8:00 AM", "3:15 PM", "7.25", "", "12.10", "18.75", "87.72"));
    EXPECT_TRUE(msgBoxes[0].prompt.contains("The amount should be $87.73 based\r\non the current hours."));
    EXPECT_EQ(wrong.amount, "87.73");
    // A creation date after the time out, answered No: the time-in date goes into Created.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    EditorValues late = Values("8:00 AM", "9:00 AM", "1", "");
    // The creation date is two days after the 3/3/09 time out, which triggers the warning.
    late.created = vb::DateValue("3/5/09");
    const EditorCheck corrected = ValidateEntry(late);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Warning!\r\n\r\nThe entry creation date is after   "));
    ASSERT_TRUE(corrected.created.has_value());
    EXPECT_EQ(vb::FormatDate(*corrected.created, "m/d/yy"), "3/3/09");
    // No to the confirmation writes nothing.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    // The entry itself is valid, as 8 x 12.50 is 100 and "100" equals "100.00", so the refusal
    // comes from the answer No.
    EXPECT_FALSE(ValidateEntry(Values("8:00 AM", "4:00 PM", "8", "", "12.50", "18.75", "100")).ok);
    // The blank amount and blank overtime do not matter here: the result comes from the hours and
    // rates, with blank overtime counting as zero.
    EXPECT_EQ(ExpectedAmount(Values("8:00 AM", "4:00 PM", "8", "", "12.50", "18.75")), vb::Currency::fromCents(10000));
}

TEST_F(JournalDb, EditorSavesEveryValueInOneUpdate) {
    const int32_t id = Add("Ann", "3/3/09", "8:00 AM", "9:00 AM", 1, 0);
    // Add leaves [Hours] unset, so a marker value of 9 is stored to prove later that UpdateEntry
    // does not touch that column.
    modMain::gdbMain->Execute("UPDATE [Work Journal] SET [Hours] = ? WHERE [ID] = ?", {vb::Currency::fromUnits(9), id});
    // A blank overtime box is saved as zero, and a dollar sign or thousands comma is accepted. The
    // amount does not fit 8 x 12.50 = 100, yet it is stored: UpdateEntry does not repeat the
    // checks made by ValidateEntry.
    EditorValues v = Values("8:00 AM", "4:00 PM", "8", " ", "12.50", "$18.75", "1,100.00");
    v.paid = true;
    v.routines = G("8:00 AM", "Bath", "Ann");
    EXPECT_EQ(UpdateEntry(id, v), std::nullopt);
    const JournalEntry e = *ReadEntry(id);
    EXPECT_EQ(vb::CCur(e.regHours), vb::Currency::fromUnits(8));
    EXPECT_EQ(vb::CCur(e.otHours), vb::Currency());
    EXPECT_EQ(vb::CCur(e.otRate), vb::Currency::fromCents(1875));
    EXPECT_EQ(vb::CCur(e.amount), vb::Currency::fromUnits(1100));
    EXPECT_TRUE(vb::CBool(e.paidFor));
    EXPECT_EQ(vb::TextOf(e.routines), G("8:00 AM", "Bath", "Ann"));
    EXPECT_EQ(vb::FormatDate(vb::CDate(e.timeOutTime), "h:Nn AMPM"), "4:00 PM");
    EXPECT_EQ(Column("SELECT [Hours] FROM [Work Journal] WHERE [ID] = ?", "Hours", {id}), "9");
    // A value that is no number writes nothing; a gone entry is reported.
    v.amount = "12,34";
    // A comma that does not group thousands, as in "12,34", makes the text unreadable as money,
    // and the earlier 1100 stays stored.
    EXPECT_TRUE(UpdateEntry(id, v).has_value());
    EXPECT_EQ(vb::CCur(ReadEntry(id)->amount), vb::Currency::fromUnits(1100));
    v.amount = "100";
    // No row has this ID, and an update that matches nothing is returned as an error rather than
    // passing for success.
    EXPECT_TRUE(UpdateEntry(id + 100, v).has_value());
    // Box text has two decimals and no thousands comma or currency sign.
    EXPECT_EQ(BoxText(vb::Variant(vb::Currency::fromUnits(1234))), "1234.00");
}

TEST_F(JournalDb, JournalPageRowsSummariesAndEscaping) {
    // Builds n routine groups, "1:00 AM R1" onwards, so the number in the last item shows where a
    // summary stopped.
    auto groups = [](int n) {
        QString s;
        for (int i = 1; i <= n; ++i)
            s += G(QString("%1:00 AM").arg(i), QString("R%1").arg(i), "Pat");
        return s;
    };
    // Empty and null routines both give a non-breaking space, so the table cell is not left
    // without content.
    EXPECT_EQ(RoutinesSummary(vb::Variant(QString())), "&nbsp;");
    EXPECT_EQ(RoutinesSummary(vb::Variant(vb::Null())), "&nbsp;");
    EXPECT_EQ(RoutinesSummary(groups(1)), "1:00 AM R1.");
    EXPECT_TRUE(RoutinesSummary(groups(5)).endsWith("5:00 AM R5."));
    // A summary lists at most six routines. Five end with a full stop; from six on it ends with
    // three dots, so six and seven groups give the same text.
    EXPECT_TRUE(RoutinesSummary(groups(6)).endsWith("6:00 AM R6..."));
    EXPECT_EQ(RoutinesSummary(groups(7)), RoutinesSummary(groups(6)));
    EXPECT_EQ(RoutinesSummary(G("7:30 PM", "Bed & <Bath>", "Pat")), "7:30 PM Bed &amp; &lt;Bath&gt;.");

    // The three visits fall on different days so that their order on the page is fixed: Tom's, the
    // newest, is row 1. His name holds markup characters to check escaping.
    Add("Tom & <Jerry>", "3/3/09", "8:00 AM", "9:00 AM", 1, 0, groups(2), true);
    Add("Ann", "3/2/09", "8:00 AM", "9:00 AM", 1, 0);
    Add("Ann", "3/1/09", "8:00 AM", "9:00 AM", 1, 0);
    const QString page = BuildRoutineJournalHtml("rj", "12/10/26 9:00 AM", "All Assistants", "3/1/09", "3/3/09");
    EXPECT_TRUE(page.contains("<h1>ROUTINE JOURNAL<br><span class=subtext>ACTIVITY FOR ALL ASSISTANTS<br>3/1/2009 To "
                              "3/3/2009</span></h1>"));
    EXPECT_TRUE(page.contains("<td>Tom &amp; &lt;Jerry&gt;</td>"));
    EXPECT_FALSE(page.contains("<Jerry>"));
    EXPECT_TRUE(page.contains("<tr><td>1.</td>"));
    // Even-numbered rows carry the class "e" for alternate shading, and odd ones have no class.
    EXPECT_TRUE(page.contains("<tr class=\"e\"><td>2.</td>"));
    EXPECT_TRUE(page.contains("<tr><td>3.</td>"));
    EXPECT_TRUE(page.contains("<td align=center>Yes</td><td align=center nowrap>3/3/09</td>"));
    // An unpaid visit shows "n/a" although Add stored a payment date for it.
    EXPECT_TRUE(page.contains("<td align=center>No</td><td align=center nowrap>n/a</td>"));
    EXPECT_TRUE(page.contains("<th class=Heading width='24%'>Routines</th></tr>\r\n<tr>"));
    EXPECT_TRUE(page.endsWith("</body></html>"));
    // With no matching visits the page still has its heading row, followed directly by the end of
    // the table.
    const QString none = BuildRoutineJournalHtml("rj", "now", "Nobody", "", "");
    EXPECT_TRUE(none.contains("<th class=Heading width='24%'>Routines</th></tr>\r\n</table>"));
}

TEST_F(JournalDb, WorksheetsAreWrittenReadAndDeletedWhole) {
    modWorksheetGrid::WorksheetGridModel grid;
    grid.ResetDay(1);
    modWorksheets::WeekStrings days;
    // The week is stored as seven day strings, indexed from 0, and written together under one
    // name.
    for (int d = 0; d < 7; ++d)
        days[size_t(d)] = grid.DayString(d);
    EXPECT_EQ(modWorksheets::WriteWorksheet("Week A", days, false), std::nullopt);
    // Names match without regard to case, so this replaces the first worksheet instead of adding a
    // second. The row keeps its first spelling, "Week A", while the last argument replaces the
    // stored Valid flag.
    EXPECT_EQ(modWorksheets::WriteWorksheet("week a", days, true), std::nullopt);
    EXPECT_EQ(CountRows("Worksheets"), 1);
    EXPECT_EQ(Column("SELECT [Valid] FROM [Worksheets]", "Valid"), "True");
    const auto read = modWorksheets::ReadWorksheet("WEEK A");
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[1], days[1]);
    EXPECT_EQ(modWorksheets::WorksheetNames(), QStringList({"Week A"}));
    EXPECT_FALSE(modWorksheets::ReadWorksheet("Week B"));
    MakeReadOnly();
    // Both a write and a delete report failure through their return value, and the count below
    // shows that the table is unchanged.
    EXPECT_TRUE(modWorksheets::WriteWorksheet("Week B", days, true).has_value());
    EXPECT_TRUE(modWorksheets::DeleteWorksheet("Week A").has_value());
    EXPECT_EQ(CountRows("Worksheets"), 1);
}

TEST_F(JournalDb, WorksheetPageEscapesItsName) {
    modWorksheetGrid::WorksheetGridModel grid;
    // The grid is used as constructed, without ResetDay, to see what an empty week prints.
    const QString page = modWorksheets::BuildWorksheetHtml("ws", "All Assistants", "now", "A & <B>",
                                                           grid.OutputHTMLTableRows());
    EXPECT_TRUE(page.contains("<h1>NEEDS ASSESSMENT WORKSHEET<br><span class=subtext>A &amp; &lt;B&gt;</span></h1>"));
    EXPECT_TRUE(page.contains("<table class=worksheet cellspacing=0>\r\n<tr><th>Sunday</th>"));
    // An empty grid still gives one row of seven blank cells, one per day.
    EXPECT_TRUE(page.contains("<tr>" + QString("<td>&nbsp;</td>").repeated(7) + "</tr>\r\n</table>"));
    // The slashes in the date become spaces in the proposed name.
    EXPECT_EQ(modWorksheets::ProposedName("12/10/26"), "Assessment 12 10 26");
}
