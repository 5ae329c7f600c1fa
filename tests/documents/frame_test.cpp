/*
 * Tests the HTML frame that the printed documents share: header table, footer, date line, style
 * sheet, and the doctype and meta tags before them. The fixture creates a data file with an empty
 * Master table, seeds the options and freezes the clock. A test then usually adds a row through
 * openMaster, switches header parts on through turnOn, and compares whole strings, so spacing and
 * line ends count. Options, recordset, database and clock are globals, which is why set-up and
 * tear-down have to stay paired. One test passes plain structs to the header builder and needs
 * none of that state.
 */
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/sessionuser.h"
#include "docfixture.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "platform/vbdate.h"

using namespace modHTML;

namespace {

// Each name becomes a text column of 50 characters. openMaster puts the names it is given straight
// into an INSERT, so a test can only fill fields listed here.
const char* const kMasterFields[] = {"title",       "first_name",    "last_name",     "address1",
                                     "address2",    "city",          "state",         "zip",
                                     "country",     "email",         "day_phone_a",   "day_phone_b",
                                     "day_phone_c", "night_phone_a", "night_phone_b", "night_phone_c"};

// A data file with a `Master` table open as grcsMaster, options of our own and a fixed clock.
class FrameTest : public DocStoreTest {
protected:
    void SetUp() override {
        DocStoreTest::SetUp();
        modMain::gintColorScheme = 20;
        // The seed text holds no header switch, so a header part shows up only after a test turns
        // it on.
        modMain::gAppOptions.Init("Seed`True`");
        modMain::gdbMain = dao::Workspace::Default()->CreateDatabase(dataPath("Quorv.dat"));
        QList<dao::FieldDef> fields;
        for (const char* name : kMasterFields) {
            dao::FieldDef f;
            f.name = name;
            f.type = dao::dbText;
            f.size = 50;
            fields << f;
        }
        modMain::gdbMain->CreateTable("Master", fields);
        // This moment reaches the output in three forms: "3/15/2024" in the date line, "3/15/2024
        // 9:41:07 AM" in the Creation_Date tag and the year 2024 in the footer.
        vb::SetClockForTests(QDateTime(QDate(2024, 3, 15), QTime(9, 41, 7)));
    }
    void TearDown() override {
        // Takes the fixed time away again, so that the 2024 or 2025 of one test does not carry
        // over into the next.
        vb::SetClockForTests(std::nullopt);
        // The pointer can be null here, because one test resets it to try a header without a
        // recordset. The recordset is closed before the database it was opened from.
        if (modMain::grcsMaster)
            modMain::grcsMaster->Close();
        modMain::gdbMain->Close();
        DocStoreTest::TearDown();
    }
    // Adds the Master row (field name, value pairs) and opens grcsMaster on the table.
    void openMaster(const QList<std::pair<QString, QString>>& values) {
        // An empty list skips the INSERT, which leaves the recordset open on a table without rows.
        if (!values.isEmpty()) {
            QStringList names, marks;
            dao::Params params;
            // Names, marks and parameters grow in step, since each mark takes the parameter at its
            // own position. Two pairs give "INSERT INTO [Master] ([first_name], [last_name])
            // VALUES (?, ?)". Passing the values as parameters lets text with quotes or angle
            // brackets reach the table unchanged.
            for (const auto& [name, value] : values) {
                names << "[" + name + "]";
                marks << "?";
                params << value;
            }
            modMain::gdbMain->Execute(
                "INSERT INTO [Master] (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", params);
        }
        modMain::grcsMaster = modMain::gdbMain->OpenRecordset("Master", dao::dbOpenDynaset);
    }
    // The option name is the category followed by the suffix: "TimeSheets" and "Email" set
    // "TimeSheetsEmail". Options already on stay on, so a test can add parts step by step.
    static void turnOn(const QString& category, std::initializer_list<const char*> suffixes) {
        for (const char* s : suffixes)
            modMain::gAppOptions.SetProperty(category + s, "True");
    }
    // Builds the expected header, with the first text in the left cell and the second in the
    // right. Both go in as they are, so callers pass escaped HTML, and "&nbsp;" for a cell with
    // nothing to show.
    static QString table(const QString& first, const QString& second) {
        return "<table width='100%' cellspacing=0>\r\n<tr><td align=left><span class=master>" + first +
               "</span></td></tr><tr><td class=\"headerblankline\" align=right><span class=master>" + second +
               "</span></td></tr>\r\n</table>";
    }
    // A row with every Master field filled. It is returned by value, so a test can blank or
    // replace entries in its own copy before inserting it.
    static QList<std::pair<QString, QString>> ada() {
        return {{"title", "Ms."},          {"first_name", "Ada"},    {"last_name", "Lovell"},
                {"address1", "12 Oak St"}, {"address2", "Apt 4"},    {"city", "Springfield"},
                {"state", "IL"},           {"zip", "62704"},         {"country", "United States"},
                {"email", "ada@home.com"}, {"day_phone_a", "217"},   {"day_phone_b", "555"},
                {"day_phone_c", "0101"},   {"night_phone_a", "217"}, {"night_phone_b", "555"},
                {"night_phone_c", "0199"}};
    }
};

} // namespace

// The category's Header option governs the whole table: the other four parts are on here and still
// produce nothing. A missing value, "False" and "Yes" all count as off.
TEST_F(FrameTest, HeaderIsEmptyWithoutItsHeaderOption) {
    openMaster(ada());
    turnOn("TimeSheets", {"Email", "Address", "DayPhone", "NightPhone"});
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), "");
    modMain::gAppOptions.SetProperty("TimeSheetsHeader", "False");
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), "");
    modMain::gAppOptions.SetProperty("TimeSheetsHeader", "Yes");
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), "");
}

TEST_F(FrameTest, HeaderRowsFollowTheOptionsAndTheMasterRow) {
    openMaster(ada());
    modMain::grcsMaster->MoveLast(); // the header reads the first row whatever the position
    turnOn("TimeSheets", {"Header"});
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), table("Ms. Ada Lovell", "&nbsp;"));

    // Header is still on from the step above. The address follows the name with commas, except
    // that state and zip are joined by a space, and the country "United States" is not printed.
    // Phone parts "217", "555" and "0101" become "(217) 555-0101".
    turnOn("TimeSheets", {"Address", "Email", "DayPhone", "NightPhone"});
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"),
              table("Ms. Ada Lovell, 12 Oak St, Apt 4, Springfield, IL 62704",
                    "Email: <a href=\"mailto:ada@home.com\">ada@home.com</a>, Day: (217) 555-0101, Night: (217) "
                    "555-0199"));
    // Reading the first row must not leave the shared recordset past its end.
    EXPECT_FALSE(modMain::grcsMaster->IsEOF());
}

// The employer's e-mail line mails the address it shows, dots and all.
TEST_F(FrameTest, TheEmailLineLinksTheWholeAddress) {
    auto row = ada();
    // Binding by reference changes the value inside the row itself, so the list still names each
    // column once.
    for (auto& [name, value] : row)
        if (name == "email")
            value = "ada.lovell+care@home.example.org";
    openMaster(row);
    turnOn("Memos", {"Header", "Email"});
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"),
              table("Ms. Ada Lovell", "Email: <a href=\"mailto:ada.lovell+care@home.example.org\">"
                                      "ada.lovell+care@home.example.org</a>"));
}

// Blank text counts as unknown, just as an empty field would. The day phone disappears altogether
// although only its area code is blank, and no comma is left where a part is missing.
TEST_F(FrameTest, UnknownPartsAreLeftOut) {
    auto row = ada();
    for (auto& [name, value] : row) {
        if (name == "email" || name == "day_phone_a" || name.startsWith("address") || name == "city" ||
            name == "state" || name == "zip")
            value = "  ";
    }
    openMaster(row);
    turnOn("Memos", {"Header", "Address", "Email", "DayPhone", "NightPhone"});
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"), table("Ms. Ada Lovell", "Night: (217) 555-0199"));
}

// With every part on but no row to read, each cell falls back to "&nbsp;". A null recordset has to
// give the same table as an empty one.
TEST_F(FrameTest, HeaderWithoutAMasterRowStillHasItsTable) {
    turnOn("Memos", {"Header", "Email", "Address", "DayPhone", "NightPhone"});
    openMaster({});
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"), table("&nbsp;", "&nbsp;"));
    modMain::grcsMaster.reset();
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"), table("&nbsp;", "&nbsp;"));
}

// Markup in stored fields has to come out as visible text. The address "<i>@x.com" is printed
// without a mailto link, unlike the well-formed ones above. Phone parts are escaped inside the
// usual pattern, giving "(&lt;u&gt;) 1-2". The row has no title, so the name starts without a
// space.
TEST_F(FrameTest, StoredMasterTextIsEscaped) {
    openMaster({{"first_name", "<b>Bo"},
                {"last_name", "& \"Jo\"</b>"},
                {"address1", "<script>x()</script>"},
                {"country", "United States"},
                {"email", "<i>@x.com"},
                {"day_phone_a", "<u>"},
                {"day_phone_b", "1"},
                {"day_phone_c", "2"}});
    turnOn("Memos", {"Header", "Address", "Email", "DayPhone"});
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"),
              table("&lt;b&gt;Bo &amp; &quot;Jo&quot;&lt;/b&gt;, &lt;script&gt;x()&lt;/script&gt;",
                    "Email: &lt;i&gt;@x.com, Day: (&lt;u&gt;) 1-2"));
}

// All five parts are switched on, so what is left out here depends on the texts. The name loses
// its trailing line break, and an address of nothing but a line break is dropped. The e-mail text,
// passed with the flag after it set, and the "unknown" night phone are dropped too, which leaves
// only the day phone on the right.
TEST(DocumentHeader, BuiltFromTheContactTexts) {
    DocumentHeaderOptions all{true, true, true, true, true};
    MasterContactTexts ada{"Ada Lovell\r\n", "\r\n", "Email: a@b.com", true, "Day: 1 2 3", "Night Phone: unknown"};
    const QString head = "<table width='100%' cellspacing=0>\r\n<tr><td align=left><span class=master>";
    EXPECT_EQ(BuildDocumentHeaderHtml(all, ada),
              head + "Ada Lovell</span></td></tr><tr><td class=\"headerblankline\" align=right><span "
                     "class=master>Day: 1 2 3</span></td></tr>\r\n</table>");
    // Default options give no header, however full the contact texts are.
    EXPECT_EQ(BuildDocumentHeaderHtml(DocumentHeaderOptions{}, ada), "");
}

TEST_F(FrameTest, FooterAndDateLineCarryTheClock) {
    const QString footer = GetDocumentFooter();
    EXPECT_TRUE(footer.startsWith("<br>"));
    EXPECT_TRUE(footer.contains("2024"));
    EXPECT_TRUE(footer.contains("<a class=copyright target=\"_blank\" href=\"" + kMakerWebAddress + "\">"));
    EXPECT_EQ(GetDocumentDateLine(), "<p class=printdate>Generated 3/15/2024" + footer + "</p>");
    // Moving the clock must change the very next footer, so the year cannot be kept from an
    // earlier call.
    vb::SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
    EXPECT_TRUE(GetDocumentFooter().contains("2025"));
    EXPECT_FALSE(GetDocumentFooter().contains("2024"));
}

// A page of each kind put together in the standard frame.
TEST_F(FrameTest, PagesOfEveryKindInTheStandardFrame) {
    openMaster(ada());
    // Pairs each style kind with the option category it belongs to. The category cannot be worked
    // out from the kind: "paycheck" goes with "CheckStubs".
    const std::pair<const char*, const char*> kinds[] = {
        {"dayinstructions", "DayInstructions&Checklists"},
        {"monthlyschedule", "MonthlySchedules"},
        {"dayschedule", "DayRoutineSchedules"},
        {"routinesearch", "ScheduleReports"},
        {"timesheet", "TimeSheets"},
        {"paycheck", "CheckStubs"},
        {"masterlist", "MasterLists"},
        {"categorylist", "CategoryLists"},
        {"assistantdefaults", "PreferredSchedules"},
        {"worksheet", "Worksheets"},
        {"routinejournal", "RoutineJournals"},
        {"paymentjournal", "TransactionJournals"},
        {"financialstatement", "FinancialStatements"},
        {"evaluation", "Evaluations"},
        {"manual", "TrainingManuals"},
        {"employeelist", "EmployeeLists"},
        {"employeecard", "EmployeeCardFiles"},
        {"memo", "Memos"},
        {"preferenceworksheet", "PreferencesWorksheets"},
        {"interview", "InterviewSheets"},
        {"contact", "ContactCards"},
        {"contactdirectory", "ContactDirectories"},
        {"jobdescription", "JobDescriptions"},
        {"jobapplication", "JobApplications"},
    };
    for (const auto& [kind, category] : kinds) {
        // Each round seeds the options again and turns on the Header of its own category alone.
        modMain::gAppOptions.Init("Seed`True`");
        turnOn(category, {"Header"});
        EXPECT_EQ(DocumentCategoryOfStyleKind(kind), category);
        // The order of the pieces matters, because the checks below match text across their
        // joints. The kind also serves as the body class, and the title is escaped, so "<Zazi>" is
        // expected as "&lt;Zazi&gt;".
        const QString page = modFileIO::GetHtmlDoctype() + "<html><head>" + modFileIO::GetHtmlMetaTags() +
                             modFileIO::GetDocumentMetaTags("ts", "Zazi Vev", "3/15/2024") + "\r\n<title>" +
                             EscapeHtml("Time Sheet <Zazi>") + "</title>" + GetDocumentStyleSheet(kind) +
                             "</head>\r\n<body class=" + kind + ">" + GetDocumentHeaderHtml(category) +
                             "\r\n<h1>TIME SHEET</h1>\r\n" + GetDocumentDateLine() + "\r\n</body></html>";
        // The expected text stops at "body{", since the rules after it differ from kind to kind.
        const QString expectedHead = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"  "
                                     "\"http://www.w3.org/TR/html4/loose.dtd\"><html><head>"
                                     "<meta http-equiv='content-type' content='text/html; charset=iso-8859-1'>\r\n"
                                     "<meta name=\"Generator\" content=\"Quorvane\">\r\n"
                                     "<meta name=\"Creation_Date\" content=\"3/15/2024 9:41:07 AM\">"
                                     "<meta content=\"Type\" description=\"ts\">\r\n"
                                     "<meta content=\"Assistant\" description=\"Zazi Vev\">\r\n"
                                     "<meta content=\"Date\" description=\"3/15/2024\">\r\n"
                                     "<title>Time Sheet &lt;Zazi&gt;</title><style type=\"text/css\">body{";
        EXPECT_TRUE(page.startsWith(expectedHead)) << kind;
        EXPECT_TRUE(page.contains(QString("}\r\n</style></head>\r\n<body class=") + kind + ">" +
                                  table("Ms. Ada Lovell", "&nbsp;")))
            << kind;
        EXPECT_TRUE(page.endsWith("</h1>\r\n<p class=printdate>Generated 3/15/2024" + GetDocumentFooter() +
                                  "</p>\r\n</body></html>"))
            << kind;
        // The kind's own rules are in its page, no other kind's.
        EXPECT_EQ(GetDocumentStyleSheet(kind), BuildDocumentStyleSheet(kind, GetDocumentPalette(false))) << kind;
    }
}
