/*
 * Compares the style sheets that documents embed with their literal CSS text, so a changed space
 * or a reordered rule fails a test. The palette and the sheets depend on the program-wide colour
 * scheme and options, which the fixture sets before each test and the tests then change. A sheet
 * is built as the style tag, the common rules, the rules of the requested kind and the closing
 * tag. The checks go from the bare palettes through single kinds and the printer-friendly choice
 * to the "All" sheet with its groups in order.
 */
#include "core/appoptions.h"
#include "core/sessionuser.h"
#include "documents/html.h"
#include "model/payroll/timesheetlist.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace modHTML;

namespace {

// Options as the options object holds them, and the colour scheme, for one test.
class StyleTest : public ::testing::Test {
protected:
    // Both values outlive a test, so they are set anew each time. Scheme 20 is the one whose
    // colours kCommonStandard spells out; a test that changes the scheme can't compare with that
    // text until it sets 20 again.
    void SetUp() override {
        modMain::gintColorScheme = 20;
        modMain::gAppOptions.Init("Seed`True`"); // these options only, no defaults
    }
    static void setOption(const QString& name, const QString& value) { modMain::gAppOptions.SetProperty(name, value); }
};

// The common rules in the Standard palette.
const char* const kCommonStandard =
    "body{color:#000;font:normal normal normal xx-small Verdana, Arial, 'Sans Serif';}\r\n"
    "p,td,li,div{font:normal normal normal xx-small Verdana, Arial, 'Sans Serif';}\r\n"
    "th{color:#f00;background:#f5f5f5;padding:6px .062in;text-align:center;font-weight:bold;}\r\n"
    "td{padding:3px .062in;}\r\n"
    "td.center{text-align:center !important;}\r\n"
    "tr.e td{background-color:#f8f8f8 !important;}\r\n"
    "h1{color:#f00;font-size:small;text-align:center;}\r\n"
    "h2{color:#f00;font-weight:bold;font-size:x-small;}\r\n"
    "span.bold{font-weight:bold;}\r\n"
    "span.subtext{font-size:x-small;font-weight:bold;text-align:center;}\r\n"
    "p.printdate{color:#bbb;font-size:xx-small;}\r\n"
    "a:active, a:link, a{color:#00f;text-decoration:underline;}\r\n"
    "a:visited{color:#4169e1;text-decoration:underline;}\r\n"
    "a:hover{color:#00f;text-decoration:none;}\r\n"
    "a.copyright:active,a.copyright:link,a.copyright,a.copyright:visited{color:#bbb;text-decoration:none;}\r\n"
    "a.copyright:hover{color:#bbb;text-decoration:underline;}\r\n"
    "p.master,span.master{color:#00f;font-weight:bold;}\r\n"
    "td.headerblankline{padding-bottom:12px;border-top:1px solid #d4d4d4;}\r\n"
    "div.writeline{margin:1px 0px;width:100%;height:1.5em;border-top:1px solid #000;}\r\n"
    "hr.blankline{color:#000;background-color:#000;}\r\n";

// Matching is case-sensitive. The pieces counted here begin with a line break and can't overlap
// themselves, so each hit is a separate place in the sheet.
int countOf(const QString& text, const QString& piece) {
    return int(text.count(piece));
}

} // namespace

TEST_F(StyleTest, PalettesOfTheSchemesAndForPrinting) {
    // Flattens a palette into a list so that one comparison covers it. The expected lists below
    // depend on this order: border, shade, alternate row, cell head, heading, print date, master,
    // link, visited, hover.
    auto fields = [](const DocumentPalette& p) {
        return QStringList{p.strBorderColor,  p.strShadeColor,     p.strAltRowColor, p.strCellHeadColor,
                           p.strHeadingColor, p.strPrintDateColor, p.strMasterColor, p.strLinkColor,
                           p.strVisitedColor, p.strHoverColor};
    };
    // Scheme 0 and the unknown scheme 99 both give this palette. Schemes 10 and 30 differ from it
    // in the shade alone, the second entry; scheme 20 changes the first seven and keeps the three
    // link colours.
    const QStringList base = {"#ddd", "#fff", "#fff", "#000", "#000", "#000", "#000", "#00f", "#4169e1", "#00f"};
    struct Case {
        int scheme;
        QStringList colours;
    } cases[] = {
        {0, base},
        {10, {"#ddd", "#F0F8FF", "#fff", "#000", "#000", "#000", "#000", "#00f", "#4169e1", "#00f"}},
        {20, {"#d4d4d4", "#f5f5f5", "#f8f8f8", "#f00", "#f00", "#bbb", "#00f", "#00f", "#4169e1", "#00f"}},
        {30, {"#ddd", "#FFE4E1", "#fff", "#000", "#000", "#000", "#000", "#00f", "#4169e1", "#00f"}},
        {99, base},
    };
    // Black on white for paper, except that the hover colour stays blue. It is checked under each
    // scheme because printing must override the scheme.
    const QStringList printing = {"#000", "#fff", "#fff", "#000", "#000", "#000", "#000", "#000", "#000", "#00f"};
    for (const Case& c : cases) {
        modMain::gintColorScheme = int16_t(c.scheme);
        EXPECT_EQ(fields(GetDocumentPalette(false)), c.colours) << c.scheme;
        EXPECT_EQ(fields(GetDocumentPalette(true)), printing) << c.scheme;
    }
}

// The page adds its cells' alignments, from the time sheet's columns, at the end.
TEST_F(StyleTest, TimeSheetPageGetsTheCommonRulesAndItsGroupOnly) {
    // The alignment rules are put in before the closing tag, so the sheet stays one valid style
    // block. The expected text goes from col1 to col4 because columns 2 and 3 need no rule of
    // their own.
    const QString css = modReports::WithCellAlignmentRules(GetDocumentStyleSheet("timesheet"), "timesheet",
                                                           modProbDomainFinancial::TimeSheetColumns());
    // Equality of the whole text also proves that no other kind's rules slipped in.
    EXPECT_EQ(css, QString("<style type=\"text/css\">") + kCommonStandard +
                       "table.timesheet{width:100%; border-left:1px solid #d4d4d4; border-top:1px solid #d4d4d4;}\r\n"
                       "table.timesheet th{white-space:nowrap; border-bottom:1px solid #d4d4d4; border-right:1px "
                       "solid #d4d4d4;}\r\n"
                       "table.timesheet th.left{text-align:left;}\r\n"
                       "table.timesheet td{border-right:1px solid #d4d4d4; border-bottom:1px solid #d4d4d4;}\r\n"
                       "table.timesheet td.col1{text-align:center;}\r\n"
                       "table.timesheet td.col4{text-align:right;}\r\n"
                       "table.timesheet td.col5{text-align:right;}\r\n"
                       "table.timesheet td.col6{text-align:right;}\r\n"
                       "</style>");
}

TEST_F(StyleTest, GroupsWithParts) {
    // Holds what each kind's sheet starts with; the expected texts below add the kind's own rules
    // and the closing tag.
    const QString prefix = QString("<style type=\"text/css\">") + kCommonStandard;
    // The palette is worked into the group's rules: under scheme 20 the border colour gives
    // #d4d4d4 and the shade gives the #f5f5f5 of the subheading.
    EXPECT_EQ(
        GetDocumentStyleSheet("assistantdefaults"),
        prefix + "table.assistantdefaults{width:100%; border-left:1px solid #d4d4d4; border-top:1px solid #d4d4d4;}\r\n"
                 "div.indent{padding-left:.25in;}\r\n"
                 "table.assistantdefaults th{vertical-align:top; white-space:nowrap; border-bottom:1px solid "
                 "#d4d4d4; border-right:1px solid #d4d4d4;}\r\n"
                 "table.assistantdefaults td.subheading{background-color:#f5f5f5; white-space:nowrap; "
                 "border-bottom:1px solid #d4d4d4; border-right:1px solid #d4d4d4;}\r\n"
                 "table.assistantdefaults td{border-right:1px solid #d4d4d4; border-bottom:1px solid #d4d4d4;}\r\n"
                 "</style>");
    // Not every colour here follows the palette: the body's #f5f6f5 is not the shade #f5f5f5, and
    // the links say "blue". The closing p.printdate rule only centres, so the colour and size from
    // the common rule still apply beside it.
    EXPECT_EQ(GetDocumentStyleSheet("memoindex"),
              prefix + "body.memoindex{background:#f5f6f5}\r\n"
                       "table.memoindex{width:100%; border-left:1px solid #d4d4d4; border-top:1px solid #d4d4d4;}\r\n"
                       "table.memoindex th{background-color:#fff; border-bottom:1px solid #d4d4d4; border-right:1px "
                       "solid #d4d4d4;}\r\n"
                       "table.memoindex td{vertical-align:top; background:#fff; border-right:1px solid #d4d4d4; "
                       "border-bottom:1px solid #d4d4d4;}\r\n"
                       "table.memoindex a, table.memoindex a:link, table.memoindex a:active, table.memoindex "
                       "a:visited{color:blue; text-decoration:none;}\r\n"
                       "table.memoindex a:hover{background-color:#f5f5f5; text-decoration:underline;}\r\n"
                       "p.printdate{text-align:center;}\r\n"
                       "</style>");
    // This rule is scoped to the page's body class, unlike the bare p.printdate of memoindex, so
    // in a sheet with several groups it touches index pages of this kind only.
    EXPECT_TRUE(GetDocumentStyleSheet("scheduleindex")
                    .endsWith("body.scheduleindex p.printdate{text-align:center}\r\n</style>"));
    // The journal's cells are aligned to the top and the worksheet's below are not. Each text runs
    // from selector to closing brace, so an added or dropped property fails the check.
    EXPECT_TRUE(GetDocumentStyleSheet("routinejournal")
                    .contains("table.routinejournal td{vertical-align:top; border-right:1px solid #d4d4d4; "
                              "border-bottom:1px solid #d4d4d4;}"));
    EXPECT_TRUE(GetDocumentStyleSheet("worksheet")
                    .contains("table.worksheet td{border-right:1px solid #d4d4d4; border-bottom:1px solid #d4d4d4;}"));
}

TEST_F(StyleTest, PrinterFriendlyFollowsTheKindsCategory) {
    // The three options disagree on purpose: with the plain "PrinterFriendly" on, a day schedule
    // must still follow its own category's "false".
    setOption("MonthlySchedulesPrinterFriendly", "True");
    setOption("DayRoutineSchedulesPrinterFriendly", "false");
    setOption("PrinterFriendly", "True");
    const QString month = GetDocumentStyleSheet("monthlyschedule");
    EXPECT_TRUE(month.contains("th{color:#000;background:#fff;"));
    // The day cells take their text, background and border colours from the printing palette too,
    // not only the common rules.
    EXPECT_TRUE(month.contains("table.monthlyschedule td.day{vertical-align:middle; color:#000; background:#fff; "
                               "border-right:1px solid #000; border-top:1px solid #000;"));
    EXPECT_TRUE(month.contains("a:active, a:link, a{color:#000;"));
    EXPECT_TRUE(month.contains("a:visited{color:#000;"));
    EXPECT_TRUE(month.contains("a:hover{color:#00f;"));
    // #d4d4d4 is the border colour of scheme 20 on screen, while printing uses #000. Its presence
    // or absence tells the two palettes apart throughout this test.
    EXPECT_FALSE(month.contains("#d4d4d4"));
    modMain::gintColorScheme = 10;
    EXPECT_EQ(GetDocumentStyleSheet("monthlyschedule"), month); // the scheme makes no difference

    // Needed before the checks that follow: under scheme 10 the screen border is #ddd, and looking
    // for #d4d4d4 would say nothing.
    modMain::gintColorScheme = 20;
    EXPECT_TRUE(GetDocumentStyleSheet("dayschedule").contains("#d4d4d4")); // "false": screen colours
    // The option's text is read without regard to case, so "TRUE" turns it on as "True" does.
    setOption("DayRoutineSchedulesPrinterFriendly", "TRUE");
    EXPECT_FALSE(GetDocumentStyleSheet("dayschedule").contains("#d4d4d4"));
    setOption("DayRoutineSchedulesPrinterFriendly", "yes"); // not a Boolean text: off
    EXPECT_TRUE(GetDocumentStyleSheet("dayschedule").contains("#d4d4d4"));

    // Index pages have no category: they read "PrinterFriendly" alone, which the settings never write.
    EXPECT_FALSE(GetDocumentStyleSheet("scheduleindex").contains("#d4d4d4"));
    // Switching the plain option off brings the screen colours back, which shows that the index
    // page really reads it.
    setOption("PrinterFriendly", "False");
    EXPECT_TRUE(GetDocumentStyleSheet("scheduleindex").contains("#d4d4d4"));
    // The schedule options above are named by a category followed by "PrinterFriendly", so an
    // empty category leaves just the plain name.
    EXPECT_EQ(DocumentCategoryOfStyleKind("scheduleindex"), "");
    EXPECT_EQ(DocumentCategoryOfStyleKind("dayinstructions"), "DayInstructions&Checklists");
    EXPECT_EQ(DocumentCategoryOfStyleKind("contactdirectory"), "ContactDirectories");
}

TEST_F(StyleTest, AllGroupsInOrderAndUnknownKinds) {
    // Each rule ends in one line break and the style tags add none, so counting line breaks counts
    // rules.
    const QString all = GetDocumentStyleSheet("All");
    EXPECT_TRUE(all.startsWith(QString("<style type=\"text/css\">") + kCommonStandard));
    EXPECT_TRUE(all.endsWith("}\r\n</style>"));
    // 20 common rules and 202 of the 31 groups; the journal's, the time sheet's and
    // the statement's cell rules come with their pages.
    EXPECT_EQ(countOf(all, "\r\n"), 222);
    // The leading line break ties the selector to the start of a rule, so a longer selector that
    // merely ends in it, such as "body.scheduleindex p.printdate", is not counted.
    EXPECT_EQ(countOf(all, "\r\np.thankyou{"), 2);
    EXPECT_EQ(countOf(all, "\r\np.printdate{"), 3); // the common rule, memoindex and assistantindex
    // The first rule of each group, in the order the groups must appear. The brace belongs to the
    // search text: without it "table.contact" would also match "table.contactdirectory". A new
    // group needs an entry here and a new rule count above.
    const char* firsts[] = {"table.monthlyschedule{",
                            "table.dayinstructions{",
                            "table.dayschedule{",
                            "table.routinesearch{",
                            "body.scheduleindex{",
                            "table.routinejournal{",
                            "table.masterlist{",
                            "table.categorylist{",
                            "table.assistantdefaults{",
                            "table.worksheet{",
                            "body.routinesindex{",
                            "table.timesheet{",
                            "table.paycheckframe{",
                            "table.paymentjournal{",
                            "table.financialstatement{",
                            "body.financialindex{",
                            "table.employeecard{",
                            "table.manual{",
                            "table.evaluation{",
                            "table.employeelist{",
                            "body.employeeindex{",
                            "table.contact{",
                            "table.contactdirectory{",
                            "table.preferenceworksheet{",
                            "table.jobdescription{",
                            "body.jobapplication h1{",
                            "table.interview{",
                            "body.recruitmentindex{",
                            "table.memo{",
                            "body.memoindex{",
                            "body.assistantindex{"};
    // Starting at -1 lets one comparison catch both faults: a missing group gives -1, which is
    // never greater than last, and a misplaced one gives a position too early. After a missing
    // group last is -1 again, so the next group is not reported along with it.
    qsizetype last = -1;
    for (const char* first : firsts) {
        const qsizetype at = all.indexOf(QString("\r\n") + first);
        EXPECT_GT(at, last) << first;
        last = at;
    }
    // Colour words that no palette changes.
    EXPECT_TRUE(all.contains("table.payrollitems td.void{text-align:center; color:red;"));
    // The common rule for tr.e cells is marked !important as well; this one wins through its more
    // specific selector, so the statement's alternate rows stay white.
    EXPECT_TRUE(all.contains("table.financialstatement tr.e td{background:#fff !important;}"));

    // Kinds are matched by exact case, so "all" is not "All". An unknown or empty kind is no error
    // and still gets the common rules.
    const QString commonOnly = QString("<style type=\"text/css\">") + kCommonStandard + "</style>";
    for (const char* kind : {"all", "MonthlySchedule", "", "nonsense"})
        EXPECT_EQ(GetDocumentStyleSheet(kind), commonOnly) << kind;
}
