// The Payroll Manager's record tabs without widgets: the journal listing on a
// real data file, the journal and statement pages, the time sheet refresh
// rule and the names proposed for filed pages.
#include "vbtest.h"
#include "documents/html.h"
#include "model/payroll/payrollrecords.h"
#include "model/payroll/timesheetfixture.h"

using namespace modPayrollRecords;

namespace {

// The tests call the functions behind the record tabs directly and compare rows, HTML and texts.
// The two assistants have email addresses, which the payee lines look up; Zazi Vev is used as a
// payee without being added here, which gives the case of a payee with no address.
class PayrollRecords : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        // The year is that of the test checks, and the time is the one the journal page test uses
        // in its Generated line.
        vb::SetClockForTests(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
        AddAssistant("Ann", Dollars(10), Dollars(15), kFederalList);
        // The apostrophe and angle brackets in the name, and the apostrophe in the address below,
        // exercise escaping in text and in a quoted attribute.
        AddAssistant("O'Brien <Bo>", Dollars(10), Dollars(15), kFederalList);
        db->Execute("UPDATE [Assistants] SET email = ? WHERE name = ?", {"ann@example.com", "Ann"});
        db->Execute("UPDATE [Assistants] SET email = ? WHERE name = ?", {"bo'b@x.org", "O'Brien <Bo>"});
    }
    // A posted check dated at the given moment.
    int32_t AddCheck(const QString& payee, const QString& when, int64_t netCents, bool isVoid = false) {
        // The check number is derived from the amount, so different checks get different numbers
        // without another argument: 30000 cents leave 27 when divided by 97, giving 127.
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid, Void) "
                    "VALUES (?, ?, ?, ?, 1, ?)",
                    {*vb::ParseDate(when), payee, int(100 + netCents % 97), Cents(netCents), isVoid});
        // The highest id is that of the row just inserted; tests use it to build the expected key.
        return db->Scalar("SELECT MAX([id]) FROM [Payment Journal]").toLong();
    }
    // Returns the row keys in listing order. A listing that was never queried gives the single
    // text "no query", so it cannot be mistaken for a query that found nothing.
    QStringList Keys(const QString& payee, const QString& start, const QString& end) {
        const auto listing = ReadTransactionJournal(*db, payee, start, end);
        QStringList keys;
        if (!listing)
            return {"no query"};
        for (const JournalRow& r : listing->rows)
            keys << r.key;
        return keys;
    }
};

} // namespace

TEST_F(PayrollRecords, JournalListsByPayeeAndWholeDaysNewestFirst) {
    // Two payees alternate in time, so a wrong filter and a wrong order both show. The check of
    // 11:00 PM on 12/5 is void and must still be listed.
    const int32_t a1 = AddCheck("Ann", "12/1/2026", 10000);
    const int32_t b1 = AddCheck("Zazi Vev", "12/3/2026 4:15 PM", 20000);
    const int32_t a2 = AddCheck("Ann", "12/5/2026 11:00 PM", 30000, true);
    const int32_t b2 = AddCheck("Zazi Vev", "12/8/2026", 40000);
    // A row key is the id with a leading apostrophe.
    auto k = [](int32_t id) { return "'" + QString::number(id); };
    struct Case {
        QString payee, start, end;
        QStringList keys;
    } cases[] = {
        {"", "", "", {k(b2), k(a2), k(b1), k(a1)}},
        {"all assistants", "", "", {k(b2), k(a2), k(b1), k(a1)}},
        {"ALL ASSISTANTS", "", "", {k(b2), k(a2), k(b1), k(a1)}},
        {"  ann ", "", "", {k(a2), k(a1)}},
        {"Ann", " 12/1/2026 ", "12/5/2026  ", {k(a2), k(a1)}},
        // One day, the check written late in the afternoon included.
        {"All Assistants", "12/3/2026", "12/3/2026", {k(b1)}},
        {"Zazi Vev", "12/3/26", "12/3/26", {k(b1)}},
        {"Nobody", "", "", {}},
        {"Ann", "12/9/2026", "12/31/2026", {}},
        // A date text that is no date opens no query.
        {"Ann", "soon", "12/31/2026", {"no query"}},
    };
    // The cases also fix that blanks around the texts are ignored, that payee names match in
    // either case, and that an end date covers its whole day: 12/5/2026 still includes 11:00 PM.
    for (const Case& c : cases)
        EXPECT_EQ(Keys(c.payee, c.start, c.end), c.keys) << c.payee.toStdString() << " " << c.start.toStdString();

    // Two empty dates mean no limit, so both of Ann's checks come back, the void one first because
    // it is newer.
    const auto listing = ReadTransactionJournal(*db, "Ann", "", "");
    ASSERT_TRUE(listing && listing->complete);
    // Date, Check No., Amount, Payee, Void.
    EXPECT_EQ(listing->rows[0].cells, QStringList({"12/5/2026 11:00:00 PM", "127", "$300.00", "Ann", "Void"}));
    EXPECT_EQ(listing->rows[1].cells, QStringList({"12/1/2026", "109", "$100.00", "Ann", ""}));
    // A payee text reaches the query bound, never as statement text.
    EXPECT_EQ(Keys("Ann\" OR \"1\"=\"1", "", ""), QStringList());

    // A journal the data file refuses is a listing not opened, not an empty one.
    db->Execute("ALTER TABLE [Payment Journal] RENAME TO [Payment Journal Aside]");
    // Renaming the table makes the query fail. A result is still returned, with opened false,
    // whereas a bad date text returns no result at all; callers have to tell the two apart.
    const auto refused = ReadTransactionJournal(*db, "Ann", "", "");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->opened);
    EXPECT_FALSE(refused->complete);
    EXPECT_TRUE(refused->rows.isEmpty());
}

TEST_F(PayrollRecords, SearchParamsHoldTheTrimmedTexts) {
    // Each of the three texts is closed by a bar, so empty texts still leave three bars.
    EXPECT_EQ(JournalSearchParamsOf("", "", ""), "|||");
    EXPECT_EQ(JournalSearchParamsOf("  Ann ", " 12/1/2026", "12/5/2026 "), "Ann|12/1/2026|12/5/2026|");
}

TEST_F(PayrollRecords, JournalPageHeadingShowsThePickerDatesAndAnEscapedPayee) {
    // The dates are given as date values and come out with two-digit years, 1/5/26 to 12/31/26.
    // The one row has a single cell and the key '1.
    JournalPage page{"tj", "Ann", "12/10/2026 9:30:00 AM", JournalPayeeLine(2, "Ann"), vb::DateSerial(2026, 1, 5),
                     vb::DateSerial(2026, 12, 31), {{{"x"}, "'1"}}};
    const QString html = BuildTransactionJournalHtml(page);
    EXPECT_TRUE(html.contains("<h1>TRANSACTION JOURNAL<br><span class=subtext>Ann<br><a "
                              "href='mailto:ann@example.com'>ann@example.com</a><br>1/5/26 to 12/31/26</span></h1>\r\n"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<title>Transaction Journal</title>"));
    EXPECT_TRUE(html.contains("<body class=paymentjournal>"));
    // The row yields just the cell it has, without padding to five columns, and its key does not
    // appear in the markup.
    EXPECT_TRUE(html.contains("<tr><th width='13%'>Date</th><th width='13%'>Check No.</th><th width='13%'>Amount</th>"
                              "<th>Payee</th><th width='12%'>Void</th></tr>\r\n<tr><td class=col1>x</td></tr>\r\n"
                              "</table>\r\n<p class=printdate>Generated 12/10/2026"));
    EXPECT_TRUE(html.endsWith("</p>\r\n</body></html>"));

    // The chooser's item 0, nothing chosen, no address, and a name that needs escaping.
    EXPECT_EQ(JournalPayeeLine(0, "All Assistants"), "All Assistants");
    EXPECT_EQ(JournalPayeeLine(-1, ""), "");
    EXPECT_EQ(JournalPayeeLine(1, "Zazi Vev"), "Zazi Vev");
    // In the visible text the apostrophe may stay, but the href is enclosed in apostrophes, so
    // there it must become an entity or the attribute would end early.
    EXPECT_EQ(JournalPayeeLine(1, "O'Brien <Bo>"),
              "O'Brien &lt;Bo&gt;<br><a href='mailto:bo&#39;b@x.org'>bo'b@x.org</a>");
}

TEST_F(PayrollRecords, StatementPageCutsTheListsOwnThreeRowsAndEscapes) {
    // The first three rows are title, period and blank line. The page prints its own heading, so
    // they have to be cut from the table.
    QList<QStringList> rows = {{"Summary Statement", ""}, {"1/1/2026 - 12/31/2026", ""}, {"", ""},
                               {"Gross wages", "$100.00"}, {"Net <pay>", "$80.00"}};
    StatementPage page{"fs", "All Assistants", "now", "Summary", StatementPayeeLines("All Assistants"),
                       "1/1/2026", "12/31/2026", modHTML::TableRowsHtml(rows, true)};
    const QString html = BuildStatementHtml(page);
    // The title is put in capitals, and for all assistants no payee line stands between it and the
    // period.
    EXPECT_TRUE(html.contains("<h1>SUMMARY STATEMENT<span class=subtext><br>1/1/2026 TO 12/31/2026</span></h1>\r\n"))
        << html.toStdString();
    // The fourth row keeps its even-row class; the heading rows are gone.
    const QString table = html.section("<th width='15%'>Amount</th></tr>\r\n", 1).section("</table>", 0, 0);
    EXPECT_FALSE(table.contains("Summary Statement"));
    // Row classes are assigned before the cut, so Gross wages, the fourth row, keeps class e
    // although it is now first. The leading line break is the one that followed the third row.
    EXPECT_TRUE(table.startsWith("\r\n<tr class=\"e\">")) << table.toStdString();
    EXPECT_TRUE(table.contains("Net&nbsp;&lt;pay&gt;"));

    EXPECT_EQ(StatementPayeeLines("all assistants"), "");
    // Unlike the journal's payee line, this one ends with a break, because the period follows
    // directly; for all assistants it is empty and adds no blank line.
    EXPECT_EQ(StatementPayeeLines("Zazi Vev"), "Zazi Vev<br>");
    EXPECT_EQ(StatementPayeeLines("Ann"), "Ann<br><a href='mailto:ann@example.com'>ann@example.com</a><br>");
    StatementPage form{"fs", "Ann", "now", "Form 941 <x>", StatementPayeeLines("Ann"), "1/1/2026", "3/31/2026", ""};
    // Capitals have to come before escaping: done the other way round, &lt; would turn into &LT;.
    EXPECT_TRUE(BuildStatementHtml(form).contains("<h1>FORM 941 &lt;X&gt; STATEMENT<span class=subtext><br>Ann<br>"));

    // Three rows or fewer give the header row alone.
    const QString three = modHTML::TableRowsHtml(rows.mid(0, 3), true);
    // With exactly three rows the break after the last one remains; with two, as in the next line,
    // the third row end is not found and nothing remains.
    EXPECT_EQ(DropLeadingTableRows(three, 3), "\r\n");
    EXPECT_EQ(DropLeadingTableRows(modHTML::TableRowsHtml(rows.mid(0, 2), true), 3), "");
    // Row tags are matched in either case.
    EXPECT_EQ(DropLeadingTableRows("<TR><td>a</td></TR>\r\n<tr><td>b</td></tr>", 1), "\r\n<tr><td>b</td></tr>");
}

// A changed time sheet matters to the check on screen only if it is that payee's, still unpaid and
// made for a pay period choice. Supplemental pay would be lost in a refresh, so then the user is
// asked first.
TEST_F(PayrollRecords, TimeSheetChangesRefreshOnlyThePayeesUnpaidCheck) {
    struct Case {
        const char* what;
        bool changed;
        QString assistant;
        // The values are the payee, the period choice, whether the check is paid and whether it
        // has supplemental pay.
        UnpaidCheckState check;
        CheckRefresh expected;
    } cases[] = {
        {"payee's entry", true, "Ann", {"Ann", "This Pay Period", false, false}, CheckRefresh::Refresh},
        {"payee in other case", true, "ann", {"ANN", "All Unpaid", false, false}, CheckRefresh::Refresh},
        {"supplemental pay", true, "Ann", {"Ann", "Last Pay Period", false, true}, CheckRefresh::AskFirst},
        {"another assistant", true, "Zazi Vev", {"Ann", "This Pay Period", false, false}, CheckRefresh::Leave},
        {"Manual", true, "Ann", {"Ann", "manual", false, false}, CheckRefresh::Leave},
        {"None", true, "Ann", {"Ann", "None", false, true}, CheckRefresh::Leave},
        {"paid", true, "Ann", {"Ann", "This Pay Period", true, false}, CheckRefresh::Leave},
        {"declined delete", false, "Ann", {"Ann", "This Pay Period", false, false}, CheckRefresh::Leave},
        {"no assistant, blank check", true, "", {"", "This Pay Period", false, false}, CheckRefresh::Leave},
    };
    // The None case has supplemental pay and still expects Leave, so the period choice is decided
    // before the question of asking. A blank assistant equals a blank payee, yet that must not
    // count as a match.
    for (const Case& c : cases)
        EXPECT_EQ(CheckRefreshAfterTimeSheetChange(c.changed, c.assistant, c.check), c.expected) << c.what;
    // The whole text is compared, including the blanks before the line breaks.
    EXPECT_EQ(ConfirmUpdatePayCheckMessage(),
              "Confirm update pay check.\r\n\r\nThe time sheet changes may effect the   \r\nthe current check stub.\r\n"
              "\r\nDo you want to update the check stub and   \r\ndiscard the supplemental pay?\r\n\r\n");
}

TEST_F(PayrollRecords, ProposedNamesCarryTheDateWithBlanks) {
    // Blanks replace the slashes, which cannot stand in a file name. Month and day are not padded,
    // so 1/5/2027 gives "1 5 27".
    EXPECT_EQ(FileNameDate(vb::DateSerial(2026, 12, 10)), "12 10 26");
    EXPECT_EQ(ProposedDocumentName("Assistant 1", "Trans Journal", vb::DateSerial(2026, 12, 10)),
              "Assistant 1 Trans Journal 12 10 26");
    // An empty first part also drops the blank after it, so the name does not begin with one.
    EXPECT_EQ(ProposedDocumentName("", "Trans Journal", vb::DateSerial(2026, 12, 10)), "Trans Journal 12 10 26");
    EXPECT_EQ(ProposedDocumentName("Assistant 1", "check stub for", vb::DateSerial(2027, 1, 5)),
              "Assistant 1 check stub for 1 5 27");
    EXPECT_EQ(ProposedDocumentName("Summary", "Statement", vb::DateSerial(2027, 3, 3)), "Summary Statement 3 3 27");
    EXPECT_EQ(UnpaidCheckFilingMessage(), "Unable to file pay check.\r\n\r\nOnly paid checks can be filed.\r\n"
                                          "To file this check, pay it and  \r\ntry again.\r\n\r\n");
}
