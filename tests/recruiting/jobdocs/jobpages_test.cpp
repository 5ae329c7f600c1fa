/*
 * Checks the HTML and plain text built for job descriptions and job applications by comparing it
 * with literal strings, so a changed space, tag or CR LF fails a test. The page builders take two
 * lists: the items give order, check marks and printed headings, and the rows give the stored
 * texts. Smaller tests pin the pieces that the whole-page tests then reuse, such as the
 * certification and education sections. The last test reads the seed rows, which must agree with
 * the sections the application builder has built in.
 */
#include "recruiting/jobdocs/jobpages.h"

#include "core/seedrows.h"
#include "documents/fileio.h"
#include "recruitdb.h"

using namespace modJobDocs;

namespace {
const QString kCrLf = "\r\n";

// An inline blank of n underscores; the counts passed in below are the printed widths, so they
// change only together with the page text. A full-width line to write on is the div in kWriteLine
// instead.
QString Blank(int n) {
    return "<span class=writeline>" + QString(n, '_') + "</span>";
}
const QString kWriteLine = "<div class=writeline></div>";

// The part of a page between its table start and its end.
QString Sections(const QString& page, const QString& start) {
    // The search runs from the first start marker to the last end marker, because a section may
    // hold a table of its own: the references section closes with the same tags. A marker that
    // isn't found gives an empty string, which then fails the comparison with the expected
    // sections.
    const qsizetype from = page.indexOf(start);
    const qsizetype to = page.lastIndexOf("</td></tr></table>");
    return from < 0 || to < 0 ? QString() : page.mid(from + start.size(), to - from - start.size());
}

// One known phone, one unknown phone and a known email, so a single contact shows both kept and
// dropped lines. Name and address carry their CR LF ends, which the instructions must turn into
// commas. Tests change their own copy.
modHTML::MasterContactTexts Master() {
    modHTML::MasterContactTexts m;
    m.fullName = "Ms. Ana Lind\r\n";
    m.address = "9 Oak Ave\r\nTroy, NY 12180\r\n";
    m.dayPhoneLine = "Day: (518) 555-0199";
    m.nightPhoneLine = "Night Phone: unknown";
    m.emailLine = "Email: ana@lind.org";
    m.emailBlank = false;
    return m;
}
} // namespace

class JobPages : public RecruitDb {};

TEST_F(JobPages, ADescriptionWritesItsCheckedSectionsInListOrder) {
    const QList<JobRow> rows = {{"Duties", "Bathing and dressing.\r\n\r\nMeals\r\nand errands.", "Write In"},
                                {"Summary", "Help at home.", "Write In"},
                                {"Pay", "Hourly.", "Write In"}};
    // The order here differs from the rows on purpose. "summary" finds the row "Summary" whatever
    // the case, but prints as spelled in the item; "Pay" is unchecked and left out; "Gone" has no
    // row and still gets its heading, with no body.
    const QList<JobItem> items = {{"summary", true}, {"Pay", false}, {"Duties", true}, {"Gone", true}};
    const QString page = BuildJobDescriptionHtml("jd", "All Assistants", "3/10/26", "HELP <WANTED> & more", false,
                                                 items, rows);
    EXPECT_TRUE(page.startsWith(modFileIO::GetHtmlDoctype() + "<html><head>\r\n"));
    EXPECT_TRUE(page.endsWith("</td></tr></table>\r\n</body></html>"));
    EXPECT_TRUE(page.contains("<title>Job Description</title>\r\n"));
    EXPECT_TRUE(page.contains("<body class=jobdescription>\r\n"));
    EXPECT_TRUE(page.contains("<h1>HELP &lt;WANTED&gt; &amp; more</h1>\r\n"));
    EXPECT_TRUE(page.contains("<meta content=\"Type\" description=\"jd\">"));
    // In the Duties text the blank line starts a new list item, while the single CR LF inside the
    // second item becomes a br. The one-paragraph Summary stays a plain p.
    EXPECT_EQ(Sections(page, "<table class=jobdescription cellspacing=0 align=center>\r\n"),
              "<tr><td><h2>summary</h2>\r\n<p>Help at home.</p>\r\n"
              "<h2>Duties</h2>\r\n<ul><li>Bathing and dressing.</li><li>Meals<br>and errands.</ul>\r\n"
              "<h2>Gone</h2>\r\n");

    // The flyer differs only by its two class attributes.
    const QString flyer = BuildJobDescriptionHtml("jd", "All Assistants", "3/10/26", "HELP <WANTED> & more", true,
                                                  items, rows);
    QString back = flyer;
    back.replace("<td class=flyer>", "<td>").replace("<h2 class=flyer>", "<h2>");
    EXPECT_EQ(back, page);
    // If the flyer flag did nothing, the comparison above would still pass. The count proves the
    // class is written, once for each of the three checked sections.
    EXPECT_EQ(flyer.count("<h2 class=flyer>"), 3);
}

TEST_F(JobPages, SectionTextsAndHeadingsAreEscaped) {
    EXPECT_EQ(JobDescriptionSectionBody("a < b & c"), "<p>a &lt; b &amp; c</p>\r\n");
    // The typed tags come out escaped while the list's own tags stay markup, and the blank line
    // still splits the text in two.
    EXPECT_EQ(JobDescriptionSectionBody("<li>x\r\n\r\n</ul>y"), "<ul><li>&lt;li&gt;x</li><li>&lt;/ul&gt;y</ul>\r\n");
    const QString page =
        BuildJobDescriptionHtml("jd", "All Assistants", "3/10/26", "T", false, {{"<script>", true}}, {});
    EXPECT_TRUE(page.contains("<h2>&lt;script&gt;</h2>"));
    EXPECT_FALSE(page.contains("<script>"));
}

TEST_F(JobPages, TheEmployerContactTextKeepsTheKnownLines) {
    const QString text = EmployerContactText(Master());
    // The address is not part of this text, and the unknown night phone leaves no empty line
    // behind.
    EXPECT_EQ(text, "Ms. Ana Lind\r\nDay: (518) 555-0199\r\nEmail: ana@lind.org\r\n");
    modHTML::MasterContactTexts m = Master();
    // emailBlank is still false here, so it is the wording of the line that drops it.
    m.emailLine = "Email: unknown@x.org";
    EXPECT_EQ(EmployerContactText(m), "Ms. Ana Lind\r\nDay: (518) 555-0199\r\n");
    EXPECT_EQ(EmployerContactText(std::nullopt), "");
}

TEST_F(JobPages, TheCertificationIsOutOfPlaceOnlyBeforeAnotherCheckedEntry) {
    // Case is ignored, and unchecked entries after the certification don't count. In the last case
    // "Q" is passed over, but the checked "R" behind it makes the result true.
    struct Case {
        QList<JobItem> items;
        bool outOfPlace;
    } cases[] = {
        {{{"Certification", true}, {"Education", true}}, true},
        {{{"certification", true}, {"Education", false}}, false},
        {{{"Certification", false}, {"Education", true}}, false},
        {{{"Education", true}}, false},
        {{{"Education", true}, {"Certification", true}}, false},
        {{{"Education", true}, {"Certification", true}, {"Q", false}, {"R", true}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CertificationOutOfPlace(c.items), c.outOfPlace);
    // The entry starts unchecked: the move also checks it. Without such an entry the call returns
    // false.
    QList<JobItem> items = {{"Certification", false}, {"Education", true}};
    EXPECT_TRUE(MoveCertificationToEnd(items));
    EXPECT_EQ(items.last().text, "Certification");
    EXPECT_TRUE(items.last().checked);
    QList<JobItem> none = {{"Education", true}};
    EXPECT_FALSE(MoveCertificationToEnd(none));
}

TEST_F(JobPages, AnApplicationWritesItsFixedSectionsAsTheyStand) {
    EXPECT_EQ(GetPersonalInformationHtml().section(kCrLf, 0, 1),
              "<h2>PERSONAL INFORMATION</h2>\r\n<p>Name (last, first, M.I.):" + Blank(64) + "<br>");
    EXPECT_TRUE(GetPersonalInformationHtml().endsWith(
        "Date of Birth  " + Blank(23) +
        "  Sex (circle one)&nbsp;&nbsp;&nbsp;  <span class=bold>M&nbsp;&nbsp;&nbsp;&nbsp;F</span></p>\r\n"));
    EXPECT_EQ(GetFelonyConvictionHtml().section(kCrLf, 2, 2), kWriteLine + kWriteLine + kWriteLine + kWriteLine);
    // With no end given, section() returns everything from the third line on, including the final
    // CR LF.
    EXPECT_EQ(GetCertificationHtml().section(kCrLf, 2), "<p>" + Blank(61) + "<br>Signature and date</p>\r\n");
    const QString history = GetEmploymentExperienceHtml();
    EXPECT_EQ(history.count("<p>EMPLOYER "), 4);
    EXPECT_TRUE(history.contains("<p>EMPLOYER 2</p><p>Dates:  From " + Blank(21) + " To " + Blank(21) + "<br>\r\n"));
    EXPECT_TRUE(history.endsWith("</p><p>Work Performed:</p>\r\n" + kWriteLine.repeated(4) + "\r\n\r\n"));
    const QString block = "Name: " + Blank(35) + "<br>Phone No.: " + Blank(33) + "<br>Address: " + Blank(35) +
                          "<br>" + Blank(43) + "<br>" + Blank(43) + kCrLf;
    EXPECT_EQ(GetReferencesHtml(), "<h2>REFERENCES</h2>\r\n<table cellspacing=3 cellpadding=3><tr><td>\r\n1.  " +
                                       block + "</td><td>2.  " + block + "</td></tr>\r\n<tr><td>3.  " + block +
                                       "</td><td>4.  " + block + "</td></tr></table>\r\n");
}

TEST_F(JobPages, TheInstructionsNameWhereToReturnTheApplication) {
    EXPECT_EQ(GetInstructionsHtml(Master()).toStdString(), QString(
              "<h2>INSTRUCTIONS</h2><p>Please print legibly and return to: Ms. Ana Lind, 9 Oak Ave, Troy, NY 12180. "
              "Day: (518) 555-0199 Email: <a href=\"mailto:ana@lind.org\">ana@lind.org</a></p>\r\n").toStdString());
    modHTML::MasterContactTexts m = Master();
    // Two known phones are joined by a comma; with neither phone nor email, as below, the text
    // stops after the address and its full stop.
    m.nightPhoneLine = "Night: (518) 555-0100";
    EXPECT_TRUE(GetInstructionsHtml(m).contains("12180. Day: (518) 555-0199, Night: (518) 555-0100 Email: <a"))
        << GetInstructionsHtml(m).toStdString();
    m.dayPhoneLine = "Day Phone: unknown";
    m.nightPhoneLine = "Night Phone: unknown";
    m.emailBlank = true;
    m.emailLine = "Email: unknown";
    m.fullName = "Dr. <Ann>\r\n";
    EXPECT_EQ(GetInstructionsHtml(m), "<h2>INSTRUCTIONS</h2><p>Please print legibly and return to: Dr. &lt;Ann&gt;, 9 "
                                      "Oak Ave, Troy, NY 12180. </p>\r\n");
}

TEST_F(JobPages, UserQuestionsArePrintedByTheirAnswerKind) {
    EXPECT_EQ(UserQuestionHtml("Do you smoke? yes/no"),
              "<p>Do you smoke? &nbsp;&nbsp;&nbsp;<span class=bold>YES&nbsp;&nbsp;&nbsp;NO</span></p>\r\n");
    EXPECT_EQ(UserQuestionHtml("Why <us>?Write In"), "<p>Why &lt;us&gt;?</p>" + kWriteLine.repeated(4) + "\r\n");
    // The answer kind is read from the end of the text in any case and is not printed. A text
    // without one gives an empty string.
    EXPECT_EQ(UserQuestionHtml("First.\r\n\r\nSecond.WRITE IN"),
              "<p>First.</p><p>Second.</p>" + kWriteLine.repeated(4) + "\r\n");
    EXPECT_EQ(UserQuestionHtml("No kind at all"), "");
}

TEST_F(JobPages, AnApplicationWritesItsCheckedEntriesInListOrder) {
    // "Odd" has the type "Write In" but no such ending in its text, so it prints nothing: the type
    // column doesn't decide. The "EDUCATION" row is ignored because the built-in section of that
    // name wins.
    const QList<JobRow> rows = {{"Smoke", "Do you smoke? Yes/No", "Yes/No"},
                                {"Why", "Why here?Write In", "Write In"},
                                {"Odd", "No kind", "Write In"},
                                {"EDUCATION", "ignored Yes/No", "Yes/No"}};
    const QList<JobItem> items = {{"Date Available", true}, {"Smoke", false}, {"education", true},
                                  {"Why", true},           {"Odd", true},    {"Certification", true}};
    const QString page = BuildJobApplicationHtml("ja", "All Assistants", "3/10/26", "APP <1>", items, rows, Master());
    EXPECT_TRUE(page.startsWith(modFileIO::GetHtmlDoctype() + "<html><head>\r\n"));
    EXPECT_TRUE(page.endsWith("</td></tr></table>\r\n</body></html>"));
    EXPECT_FALSE(page.contains("Generated "));
    EXPECT_TRUE(page.contains("<title>Job Application</title>\r\n"));
    EXPECT_TRUE(page.contains("<h1>APP &lt;1&gt;</h1>\r\n<table class=jobapplication cellspacing=0>\r\n<tr><td>\r\n"));
    // Built-in sections are followed by an extra CR LF; the user question brings only its own.
    EXPECT_EQ(Sections(page, "<table class=jobapplication cellspacing=0>\r\n<tr><td>\r\n"),
              "<p>On what date would you be available for employment? ____________________________</p>\r\n" +
                  GetEducationHtml() + kCrLf + "<p>Why here?</p>" + kWriteLine.repeated(4) + kCrLf +
                  GetCertificationHtml() + kCrLf);
}

TEST(JobSeeds, TheDefaultsHoldTheContactSectionAndTheBuiltInItems) {
    const modDataSchema::SeedRows description = modDataSchema::LoadSeedRows("Default Job Description");
    QStringList headings;
    for (const QStringList& row : description.rows)
        headings << row.at(description.columns.indexOf("Heading"));
    EXPECT_TRUE(headings.contains("Contact"));

    const modDataSchema::SeedRows application = modDataSchema::LoadSeedRows("Default Job Application");
    QStringList items;
    for (const QStringList& row : application.rows) {
        items << row.at(application.columns.indexOf("Item"));
        EXPECT_EQ(row.at(application.columns.indexOf("Type")), "Option");
        // The item is already appended, so size less one is this row's position, counted from 0. A
        // gap or a swapped index fails here.
        EXPECT_EQ(row.at(application.columns.indexOf("Index")).toInt(), items.size() - 1);
    }
    QStringList fixed = FixedApplicationSections();
    // Only the copy is sorted, since the check on the last item needs the seed order. Comparing
    // sorted lists also catches a missing or doubled section.
    QStringList sorted = items;
    fixed.sort();
    sorted.sort();
    EXPECT_EQ(sorted, fixed);
    // Last place keeps the default list from counting as out of place, whichever entries are
    // checked.
    EXPECT_EQ(items.last(), "Certification");
}
