// Every kind of document the program writes, loaded in headless Chromium: the
// page loads without console errors, every local link, frame, style sheet and
// picture the browser resolved names a file that exists, the fixture's texts
// show as text (its markup makes no element), the page fits 1024 pixels, and a
// one-page document prints on one Letter page. Screenshots go to the build
// folder. A later document kind is one more row of DocumentKinds().
#include "browserdriver.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/sessionuser.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "model/employees/evaluations.h"
#include "model/payroll/timesheetlist.h"
#include "model/payroll/wagestatement.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/scheduledocuments.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/vbdate.h"
#include "model/employees/employeesdb.h"
#include "model/payroll/recordedcheck.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>
#include <functional>
#include "buildpaths.h"

using namespace quorvtest;

namespace {

// The fixture's texts: a name with "&", "'" and accented letters, and a note
// with markup that must stay text.
const QString kName = QStringLiteral("Zoë O'Neil & Sons");
// The apostrophe would end a single-quoted attribute early if a builder wrote the address
// unescaped.
const QString kEmail = QStringLiteral("zoe.o'neil@example.org");
const QString kNote = QStringLiteral("Use the <b>blue</b> towel & the café soap");
const QString kEmployer = QStringLiteral("Jane & Jo Doe-Ruíz"); // the employer header's name
// Its bold word differs from the note's, so a reported "list" points to the category and "blue" to
// the note.
const QString kCategory = QStringLiteral("Zoë's <b>list</b>");
// The texts the fixture's <b> would make bold.
const QStringList kMarkupWords = {QStringLiteral("blue"), QStringLiteral("list")};

// Both macros must expand to string literals, because QStringLiteral builds its data at compile
// time.
QString ShotsFolder() { return QStringLiteral(QUORV_DOCUMENT_SHOTS); }
QString HelpFolder() { return QStringLiteral(QUORV_RESOURCES_DIR) + QStringLiteral("/help"); }

// What is wrong with a loaded page; empty when nothing is.
QStringList PageFaults(const PageReport& r, const QStringList& shown, bool onePage) {
    // A page that did not load is reported by that one fault. Checking the other fields would only
    // add noise, such as the page showing nothing.
    if (!r.loadError.isEmpty())
        return {QStringLiteral("the browser could not load it: ") + r.loadError};
    QStringList faults;
    for (const QString& e : r.consoleErrors)
        faults << QStringLiteral("console error: ") + e;
    // The second argument is both the label in the fault and the switch for the stricter file test
    // below. Faults go straight into the list above, captured by reference.
    auto local = [&faults](const QStringList& urls, const QString& what) {
        for (const QString& u : urls) {
            const QUrl url(u);
            // Web and mail addresses are passed over, so the test does not depend on a network.
            if (!url.isLocalFile())
                continue;
            // A link such as sound.htm#top is tested as the file sound.htm. Places within the
            // loaded page are covered by missingAnchors.
            const QFileInfo file(url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toLocalFile());
            // A link may also name a folder. A frame, style sheet or picture must be a regular
            // file.
            if (!file.exists() || (what != QLatin1String("link") && !file.isFile()))
                faults << QStringLiteral("%1 to a missing file: %2").arg(what, u);
        }
    };
    local(r.links, QStringLiteral("link"));
    local(r.frames, QStringLiteral("frame"));
    local(r.styleSheets, QStringLiteral("style sheet"));
    local(r.pictures, QStringLiteral("picture"));
    // A picture file can exist and still hold nothing the browser can draw, so the file test above
    // does not cover this.
    for (const QString& p : r.brokenPictures)
        faults << QStringLiteral("picture that does not show: ") + p;
    for (const QString& a : r.missingAnchors)
        faults << QStringLiteral("link to a missing place on the page: ") + a;
    // A frameset has no text of its own, since its frames show other documents. It is excused here
    // and from the width check below.
    if (!r.frameset && r.text.trimmed().isEmpty())
        faults << QStringLiteral("the page shows nothing");
    // Report lists write their blanks as no-break spaces.
    const QString text = QString(r.text).replace(QChar(0x00A0), QLatin1Char(' '));
    // Texts are compared as stored, tags included. If the note's markup were taken as markup, the
    // page would read "Use the blue towel" and the search for "Use the <b>blue</b> towel" would
    // fail.
    for (const QString& t : shown)
        if (!text.contains(t))
            faults << QStringLiteral("text not shown: ") + t;
    // The list is searched for a whole entry equal to the word, so bold headings of the page's own
    // that merely contain "blue" or "list" are not reported.
    for (const QString& word : kMarkupWords)
        if (r.boldTexts.contains(word))
            faults << QStringLiteral("stored markup became an element: <b>") + word + QStringLiteral("</b>");
    // The content width is compared with the width of the view the browser reported, not with a
    // fixed 1024.
    if (!r.frameset && r.scrollWidth > r.viewWidth)
        faults << QStringLiteral("needs horizontal scrolling: %1 pixels wide at %2").arg(r.scrollWidth).arg(r.viewWidth);
    // The PDF is there only if the page was loaded with print on, so a caller must give Load and
    // this check the same flag.
    if (onePage) {
        const int pages = PdfPageCount(r.pdf);
        if (pages != 1)
            faults << QStringLiteral("prints on %1 Letter pages, not one").arg(pages);
    }
    return faults;
}

// Loads each file and checks it; the failures name the file.
void CheckPages(Browser& browser, const QStringList& files, const QStringList& shown, bool onePage,
                const QString& shotPrefix) {
    for (const QString& file : files) {
        // The trace adds the file's path to each failure raised in this pass of the loop.
        SCOPED_TRACE(file.toStdString());
        // A missing file ends this function, so later files of the same kind are not looked at.
        // The caller still goes on to the next kind.
        ASSERT_TRUE(QFileInfo(file).isFile()) << "not written";
        const PageReport r = browser.Load(file, onePage);
        const QStringList faults = PageFaults(r, shown, onePage);
        // This check does not stop the function, so the screenshot of a faulty page is still
        // written and can be looked at.
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        QDir().mkpath(ShotsFolder());
        const QFileInfo info(file);
        // The name joins the kind, the file's folder and the file, as in
        // Time-Sheet-Payroll-TimeSheet.png. The folder part keeps help pages of the same name in
        // different folders from overwriting each other.
        WriteBytes(ShotsFolder() + "/" + shotPrefix + "-" + info.dir().dirName() + "-" + info.completeBaseName() + ".png",
                   r.screenshot);
    }
}

// A month grid that writes its rows as the report lists do.
class ListedGrid : public modProbDomainScheduleRoutines::MonthScheduleSink {
public:
    // Each entry becomes four columns, with the two times joined into one, such as "9:00 AM-1:00
    // PM". The texts are kept raw here.
    void AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime, const QString& eTime,
                       const QString& category) override {
        rows << QStringList{fDate, asst, sTime + "-" + eTime, category};
    }
    // The HTML is built on request from all rows held so far, so rows added by hand after the
    // month is filled are included.
    QString OutputHTMLTableRows() const override { return modHTML::TableRowsHtml(rows, true); }
    QList<QStringList> rows;
};

// The pay check as its control shows it: the texts escaped.
class ShownCheck : public RecordedCheck {
public:
    // The page builder takes the check's table from here. Each text goes through e(), while the
    // tags around it, such as the line break after the payee, stay outside so that they remain
    // markup.
    QString OutputHTMLTable() const override {
        const auto e = [](const QString& t) { return modHTML::EscapeHtml(t); };
        return "<table class=paycheck><tr><td>" + e(employer) + "</td><td>Check " + e(number) + "</td><td>" + e(date) +
               "</td></tr><tr><td colspan=3>Pay to " + e(payee) + "<br>" + e(employee) + "</td></tr><tr><td>" +
               e(start) + " - " + e(end) + "</td><td>Gross " + vb::FormatCurrency(gross) + "</td><td>Net " +
               vb::FormatCurrency(net) + "</td></tr></table>";
    }
};

} // namespace

// A small household: the Master, one assistant, a routine with a note, a
// day's plan and visit, and the session's recordsets the builders read.
class DocumentsInBrowser : public EmployeesDb {
protected:
    // The base sets up first because db() is used right after it. All rows are inserted before the
    // recordsets are refreshed and opened, so that the builders find them.
    void SetUp() override {
        EmployeesDb::SetUp();
        // First and last name are stored apart. Joined with a blank they give kEmployer, the text
        // the pages are searched for.
        db().Execute("INSERT INTO [Master] (name, last_name, first_name, country, email) VALUES (?, ?, ?, ?, ?)",
                     {"Master", "Doe-Ruíz", "Jane & Jo", "United States", "jane@example.org"});
        db().Execute("INSERT INTO [Tax Settings] (PayrollPeriod, EICReduce) VALUES (?, ?)", {0, true});
        db().Execute("INSERT INTO [Assistants] (name, last_name, first_name, country, email) VALUES (?, ?, ?, ?, ?)",
                     {kName, "O'Neil", "Zoë", "United States", kEmail});
        // The category column holds a list in which each name is followed by a bar, so this
        // routine belongs to two categories, one of them with markup in its name.
        db().Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)",
                     {"Bath", kNote, "Personal Care|" + kCategory + "|"});
        db().Execute("INSERT INTO [Training] ([F1], [f2]) VALUES (?, ?)", {"Arrival Instructions", kNote});
        // A day's plan is one string of bar-ended fields, four to an entry: time, routine, note
        // and assistant. This one holds two entries, Bath at 9:00 and Departure at 11:00.
        const QString plan = "9:00 AM|Bath|" + kNote + "|" + kName + "|" + "11:00 AM|Departure|Time to leave.|" +
                             kName + "|";
        db().Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                     {vb::Variant(vb::DateValue("3/10/26")), plan});
        // The entry is marked as not paid, which is what lets the Time Sheet row below find
        // exactly one line for this assistant.
        db().Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, OTHours, PaidFor) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {kName, vb::DateValue("3/9/26"), vb::DateValue("3/9/26 9:00 AM"), vb::Currency::fromDouble(4),
                      vb::Currency::fromDouble(0.5), false});
        Requery();
        // The pairs hold addresses of the session's globals, so assigning through rs sets the
        // recordsets the builders read.
        for (auto [rs, table] : ScheduleSessions())
            *rs = db().OpenRecordset(table, dao::dbOpenDynaset);
        // The session starts as the Master. A document kind that switches the user has to switch
        // back, since the kinds run one after another in one test.
        modMain::gstrCurrentUser = "Master";
    }
    // The schedule's recordsets the day pages read, beside the employee ones.
    static QList<std::pair<dao::RecordsetPtr*, QString>> ScheduleSessions() {
        return {{&modMain::grcsRoutines, "Routines"},
                {&modMain::grcsWorksheets, "Worksheets"},
                {&modMain::grcsRoutineCategories, "Routine Categories"},
                {&modMain::grcsDefaultCategories, "Default Categories"},
                {&modMain::grcsTraining, "Training"}};
    }

    // Creates the folder when needed and returns the path even if writing failed. The failure is
    // recorded here, and CheckPages then stops on the absent file.
    QString Write(const QString& relativePath, const QString& page) {
        const QString path = dataFolder() + "/" + relativePath;
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(modFileIO::WriteTextFile(page, path)) << relativePath.toStdString();
        return path;
    }

    // A browser that does not start is a failure of the test, not a reason to skip it. The result
    // is then null, so a caller must test it before use.
    std::unique_ptr<Browser> StartBrowser() {
        QString error;
        auto browser = Browser::Start(error);
        if (!browser)
            ADD_FAILURE() << "headless Chromium did not start: " << error.toStdString();
        return browser;
    }

    // One kind of document: writes its files (absolute paths) the way the
    // program's windows do, and names the fixture texts it must show. A new
    // kind is one more row of the table below; onePage also prints it to PDF
    // and asks for one Letter page.
    struct DocumentKind {
        // Also serves, with other characters turned into hyphens, as the start of the screenshot's
        // name.
        QString name;
        // Runs only when the test reaches this kind, so building the table writes nothing. Most of
        // these functions capture the fixture and must not outlive it.
        std::function<QStringList()> write;
        // Raw texts, searched for in each file the kind writes.
        QStringList shown;
        bool onePage = false;
    };

    QList<DocumentKind> DocumentKinds() {
        using namespace modProbDomainScheduleRoutines;
        using namespace modProbDomainFinancial;
        return {
            {"Day Instructions",
             [this] {
                 EXPECT_TRUE(WriteDayInstructions("3/10/26", "All Assistants"));
                 return QStringList{dataFolder() + "/Schedule/" + kDayInstructionsFile};
             },
             {kNote, kName, kEmployer, kCategory}},
            {"Day Instructions in an assistant's inbox",
             [this] {
                 // The page is written in the assistant's own session here. The check on the next
                 // line does not stop the function, so the Master is put back even when writing
                 // fails.
                 modMain::gstrCurrentUser = kName;
                 EXPECT_TRUE(WriteDayInstructions("3/10/26", kName));
                 modMain::gstrCurrentUser = "Master";
                 return QStringList{dataFolder() + "/" + DayInstructionsFolder(kName) + "/" + kDayInstructionsFile};
             },
             {kNote, kName}},
            {"Monthly Schedule",
             [this] {
                 ListedGrid grid;
                 FillMonthSchedule(grid, "All Assistants", "3/1/26");
                 // The stored plan alone need not put the note into the grid. This extra entry
                 // passes it as the category, so a text with markup is sure to go through the
                 // list's rows.
                 grid.AddToSchedule("3/20/26", kName, "9:00 AM", "1:00 PM", kNote);
                 const QString page = BuildMonthlyScheduleHtml("ms", kName, "3/10/26", grid.OutputHTMLTableRows(),
                                                               {1, kName, kEmail}, "3/1/26");
                 return QStringList{Write("Schedule/MonthlySchedule.htm", page)};
             },
             {kName, kEmail, kNote, kEmployer}},
            {"Time Sheet",
             [this] {
                 // The journal entry is the only source here for the date 3/9/2026 that the page
                 // must show, because the page's own date is 3/10/26.
                 const auto sheet = ReadUnpaidTimeSheet(kName);
                 EXPECT_TRUE(sheet && sheet->rows.size() == 1);
                 QList<QStringList> rows;
                 // If no sheet came back, an empty list stands in for its rows. The failure is
                 // already recorded and the null result is not dereferenced.
                 for (const TimeSheetRow& row : sheet ? sheet->rows : QList<TimeSheetRow>())
                     rows << row.columns;
                 const QString page =
                     BuildTimeSheetHtml("ts", kName, "3/10/26", kName, modHTML::TableRowsHtml(rows, true));
                 return QStringList{Write("Payroll/TimeSheet.htm", page)};
             },
             {kName, kEmail, kEmployer, "3/9/2026"},
             true},
            {"Wage Statement",
             [this] {
                 ShownCheck check;
                 check.setCheckNumber("101");
                 check.setCheckDate("3/10/26");
                 check.setPayee(kName);
                 // The note goes in as the employee's details so that markup passes through the
                 // check's table as well.
                 check.setEmployeeInfo(kNote);
                 check.setEmployerInfo(kEmployer);
                 check.setPeriodStartDate("3/1/26");
                 check.setPeriodEndDate("3/7/26");
                 check.setGrossPay(vb::Currency::fromDouble(100));
                 // Gross and net are simply given. The test looks at how the page shows, not at
                 // how pay is worked out.
                 check.setNetPay(vb::Currency::fromDouble(92.35));
                 return QStringList{
                     Write("Payroll/WageStatement.htm", BuildWageStatementHtml("pc", kName, "3/10/26", check))};
             },
             {kName, kNote, kEmployer},
             true},
            {"Evaluation",
             [this] {
                 modEvaluations::EvaluationEntries e;
                 // The three lists run in parallel: entry i of steps, ratings and written describe
                 // the same step, so they must stay equally long. The second step carries markup
                 // of its own, which tests the headings as well as the written remarks.
                 e.steps = {"Punctuality & Care", kName + " <b>blue</b>", "Training Plan", "Employer Signature"};
                 e.ratings = {"4", "5", "", ""};
                 e.written = {kNote, "Kind to Zoë's café friends.", "Learn the lift.", ""};
                 e.assistant = kName;
                 e.email = kEmail;
                 e.start = "1/1/26";
                 e.end = "3/31/26";
                 e.metaAssistant = kName;
                 e.metaDate = "3/10/26";
                 return QStringList{Write("Employee Documents/Evaluation.htm", modEvaluations::BuildEvaluationHtml(e))};
             },
             {kName, kEmail, kNote, kEmployer},
             true},
            {"Help pages",
             [] {
                 // These pages are checked where they lie in the resources folder, and nothing is
                 // written. No fixture text is expected in them.
                 QStringList files;
                 QDirIterator it(HelpFolder(), {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
                 while (it.hasNext())
                     files << it.next();
                 // A directory iterator promises no order, so sorting keeps the run and its
                 // messages the same each time.
                 files.sort();
                 // Without a lower limit, a wrong folder would give an empty list and the kind
                 // would pass with nothing checked.
                 EXPECT_GT(files.size(), 20);
                 return files;
             },
             {}},
        };
    }
};

TEST_F(DocumentsInBrowser, EveryDocumentKindLoadsWhole) {
    const auto browser = StartBrowser();
    // StartBrowser has already recorded the failure.
    if (!browser)
        return;
    for (const DocumentKind& kind : DocumentKinds()) {
        SCOPED_TRACE(kind.name.toStdString());
        const QStringList files = kind.write();
        QString prefix = kind.name;
        // Each run of other characters becomes one hyphen, so "Day Instructions in an assistant's
        // inbox" gives Day-Instructions-in-an-assistant-s-inbox.
        prefix.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
        CheckPages(*browser, files, kind.shown, kind.onePage, prefix);
    }
}

// The checks find the faults they are for: a missing style sheet, link,
// frame and picture, markup made of stored text, a page too wide and a page
// that prints long; a sound page passes.
TEST_F(DocumentsInBrowser, TheChecksCatchBrokenPages) {
    const auto browser = StartBrowser();
    if (!browser)
        return;
    const QString dir = dataFolder() + "/Broken";
    ASSERT_TRUE(WriteFile(dir + "/style.css", "body { font-family: sans-serif; }"));
    // The link to its own #top and the mail link are here to show that a place that exists and an
    // address that is no file raise no fault.
    ASSERT_TRUE(WriteFile(dir + "/sound.htm", "<!DOCTYPE html><html><head><link rel=stylesheet href='style.css'>"
                                              "<title>t</title></head><body><p>" +
                                                  modHTML::EscapeHtml(kNote) +
                                                  "</p><a href='sound.htm#top'>up</a><a name=top></a>"
                                                  "<a href='mailto:a@b.org'>mail</a></body></html>"));
    // The note goes in unescaped, which should raise two faults: a bold "blue" and the text
    // missing in its stored form. The 1500 pixel block exceeds the 1024 pixel view, and the 3000
    // pixel block exceeds a Letter sheet, whose 11 inches are 1056 CSS pixels.
    ASSERT_TRUE(WriteFile(dir + "/broken.htm",
                          "<!DOCTYPE html><html><head><link rel=stylesheet href='gone.css'><title>t</title></head>"
                          "<body><p>" + kNote + "</p><a href='nowhere.htm'>x</a><a href='#nothere'>y</a>"
                          "<img src='none.png'><iframe src='lost.htm'></iframe>"
                          "<div style='width:1500px'>wide</div>"
                          "<div style='height:3000px'>long</div></body></html>"));
    // One frame names a file that exists and one does not, so the check has to tell them apart.
    ASSERT_TRUE(WriteFile(dir + "/frames.htm", "<html><frameset cols='50%,50%'><frame src='sound.htm'>"
                                               "<frame src='absent.htm'></frameset></html>"));

    // Comparing with an empty list, rather than testing for emptiness, prints any faults when this
    // fails.
    EXPECT_EQ(PageFaults(browser->Load(dir + "/sound.htm", true), {kNote}, true), QStringList());

    // The faults are joined so that each expected piece can be looked for without fixing their
    // order or number.
    const QString broken = PageFaults(browser->Load(dir + "/broken.htm", true), {kNote}, true).join("\n");
    for (const char* fault : {"style sheet to a missing file: file://", "gone.css", "link to a missing file",
                              "nowhere.htm", "#nothere", "picture to a missing file", "frame to a missing file",
                              "console error", "text not shown: " , "markup became an element",
                              "needs horizontal scrolling", "Letter pages, not one"})
        EXPECT_TRUE(broken.contains(QString::fromUtf8(fault))) << fault << "\n" << broken.toStdString();

    // Loaded without print, so the one-page check must be off too.
    const QString frames = PageFaults(browser->Load(dir + "/frames.htm"), {}, false).join("\n");
    EXPECT_TRUE(frames.contains("frame to a missing file") && frames.contains("absent.htm")) << frames.toStdString();
    EXPECT_FALSE(frames.contains("sound.htm"));

    // Here the browser itself must report the error, and the report must turn it into the load
    // fault.
    const PageReport missing = browser->Load(dir + "/no-such-page.htm");
    EXPECT_FALSE(missing.loadError.isEmpty());
    EXPECT_TRUE(PageFaults(missing, {}, false).join("").contains("could not load"));
}
