#include "core/globals.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "platform/vbdate.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace modHTML;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::gintColorScheme = 20;
        m_previousOptions = SetDocumentOptionReader([this](const QString& name) -> std::optional<QString> {
            if (!options.contains(name))
                return std::nullopt;
            return options.value(name);
        });
        m_previousMaster = SetMasterContactReader([this] { return master; });
        vb::SetClockForTests(QDateTime(QDate(2024, 3, 15), QTime(9, 41, 7)));
    }
    void TearDown() override {
        vb::SetClockForTests(std::nullopt);
        SetMasterContactReader(m_previousMaster);
        SetDocumentOptionReader(m_previousOptions);
    }
    void turnOn(const QString& category, std::initializer_list<const char*> suffixes) {
        for (const char* s : suffixes)
            options[category + s] = "True";
    }
    static QString table(const QString& first, const QString& second) {
        return "<table width='100%' cellspacing=0>\r\n<tr><td align=left><span class=master>" + first +
               "</span></td></tr><tr><td class=\"headerblankline\" align=right><span class=master>" + second +
               "</span></td></tr>\r\n</table>";
    }

    QMap<QString, QString> options;
    std::optional<MasterContactTexts> master =
        MasterContactTexts{"Ms. Ada Lovell\r\n",  "12 Oak St\r\nApt 4\r\nSpringfield, IL 62704\r\n",
                           "Email: ada@home.com", false,
                           "Day: (217) 555-0101", "Night: (217) 555-0199"};

private:
    OptionReader m_previousOptions;
    MasterContactReader m_previousMaster;
};

} // namespace

TEST_F(FrameTest, HeaderIsEmptyWithoutItsHeaderOption) {
    turnOn("TimeSheets", {"Email", "Address", "DayPhone", "NightPhone"});
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), "");
    options["TimeSheetsHeader"] = "False";
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), "");
    options["TimeSheetsHeader"] = "Yes";
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), "");
}

TEST_F(FrameTest, HeaderRowsFollowTheOptions) {
    turnOn("TimeSheets", {"Header"});
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), table("Ms. Ada Lovell", "&nbsp;"));

    turnOn("TimeSheets", {"Address", "Email", "DayPhone", "NightPhone"});
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"),
              table("Ms. Ada Lovell, 12 Oak St, Apt 4, Springfield, IL 62704",
                    "Email: <a href=\"mailto:ada@home.com\">ada@home.com</a>, Day: (217) 555-0101, Night: (217) "
                    "555-0199"));

    master->emailBlank = true;
    master->emailLine = "Email: unknown";
    master->dayPhoneLine = "Day Phone: unknown";
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"),
              table("Ms. Ada Lovell, 12 Oak St, Apt 4, Springfield, IL 62704", "Night: (217) 555-0199"));

    master->nightPhoneLine = "Night Phone: unknown";
    master->address = "";
    EXPECT_EQ(GetDocumentHeaderHtml("TimeSheets"), table("Ms. Ada Lovell", "&nbsp;"));
}

TEST_F(FrameTest, HeaderWithoutAMasterRowStillHasItsTable) {
    turnOn("Memos", {"Header", "Email", "Address", "DayPhone"});
    master.reset();
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"), table("&nbsp;", "&nbsp;"));
    SetMasterContactReader([]() -> std::optional<MasterContactTexts> { throw std::runtime_error("no row"); });
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"), table("&nbsp;", "&nbsp;"));
    master = MasterContactTexts{};
    SetMasterContactReader([this] { return master; });
    turnOn("Memos", {"NightPhone"});
    master->address = "\r\n";
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"), table("&nbsp;", "&nbsp;"));
}

TEST_F(FrameTest, StoredMasterTextIsEscaped) {
    turnOn("Memos", {"Header", "Address", "Email", "DayPhone"});
    master = MasterContactTexts{
        "<b>Bo & \"Jo\"</b>\r\n", "<script>x()</script>\r\n", "Email: <i>@x.com", false, "Day: <u>1</u>", ""};
    EXPECT_EQ(GetDocumentHeaderHtml("Memos"),
              table("&lt;b&gt;Bo &amp; &quot;Jo&quot;&lt;/b&gt;, &lt;script&gt;x()&lt;/script&gt;",
                    "Email: &lt;i&gt;@x.com, Day: &lt;u&gt;1&lt;/u&gt;"));
}

TEST_F(FrameTest, FooterAndDateLineCarryTheClock) {
    const QString footer = GetDocumentFooter();
    EXPECT_TRUE(footer.startsWith("<br>"));
    EXPECT_TRUE(footer.contains("2024"));
    EXPECT_TRUE(footer.contains("<a class=copyright target=\"_blank\" href=\"" + kMakerWebAddress + "\">"));
    EXPECT_EQ(GetDocumentDateLine(), "<p class=printdate>Generated 3/15/2024" + footer + "</p>");
    vb::SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
    EXPECT_TRUE(GetDocumentFooter().contains("2025"));
    EXPECT_FALSE(GetDocumentFooter().contains("2024"));
}

// A page of each kind put together in the standard frame.
TEST_F(FrameTest, PagesOfEveryKindInTheStandardFrame) {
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
        options.clear();
        turnOn(category, {"Header"});
        EXPECT_EQ(DocumentCategoryOfStyleKind(kind), category);
        const QString page = modFileIO::GetHtmlDoctype() + "<html><head>" + modFileIO::GetHtmlMetaTags() +
                             modFileIO::GetDocumentMetaTags("ts", "Zazi Vev", "3/15/2024") + "\r\n<title>" +
                             EscapeHtml("Time Sheet <Zazi>") + "</title>" + GetDocumentStyleSheet(kind) +
                             "</head>\r\n<body class=" + kind + ">" + GetDocumentHeaderHtml(category) +
                             "\r\n<h1>TIME SHEET</h1>\r\n" + GetDocumentDateLine() + "\r\n</body></html>";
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
