/*
 * Assembles the day checklist and the monthly page as HTML strings and writes the first to the
 * current user's folder. The day page starts from the stored plan: its groups become checklist
 * rows, the same plan passes through the visit listing for the work hours, and the arrival and
 * leaving texts come from the Training table. The monthly page takes finished grid rows from its
 * caller. Both share one head and one closing part, while each builder opens and closes the body
 * itself. A failed read of the plan or of a Training text is logged and the page is still built.
 */
#include "model/schedule/scheduledocuments.h"

#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "model/schedule/routinepages.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/format.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNbsp = QStringLiteral("&nbsp;");

// Takes raw text and escapes it here, so callers must not escape it first. Blank text becomes a
// non-breaking space, which keeps the table cell from being empty.
QString CellText(const QString& text) {
    return modValidation::IsBlank(text) ? kNbsp : modHTML::EscapeHtml(text);
}

// A paragraph of converted text unless it holds paragraphs already.
QString AsParagraphs(const QString& html) {
    // Blank input comes back as it is, so a caller can still test the result for blank and leave
    // out its section. The search is for the bare tag, in either case.
    if (modValidation::IsBlank(html) || html.contains(QStringLiteral("<p>"), Qt::CaseInsensitive))
        return html;
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

// The f2 text of a Training row, "" when missing.
QString TrainingText(const QString& f1) {
    try {
        // The name is bound, not joined into the SQL, and compared without regard to case. A
        // forward-only recordset is enough because just the first row is read.
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
            QStringLiteral("SELECT [f2] FROM [Training] WHERE [F1] = ? COLLATE NOCASE"), dao::dbOpenForwardOnly, {f1});
        if (!rs->IsEOF())
            return vb::TextOf(rs->Get(QStringLiteral("f2")));
    } catch (const std::exception& caught) {
        // After a failure the function falls through to the empty text, the same result as a
        // missing row, so one unreadable text does not stop the page.
        modFileIO::LogCaught(caught);
    }
    return QString();
}

// Gives a complete table row or nothing at all, so the caller can append the result without a
// test. The heading is inserted unescaped and has to be fixed text, as both callers pass it.
QString InstructionsRow(const QString& heading, const QString& f1) {
    const QString text = TrainingText(f1);
    if (modValidation::IsBlank(text))
        return QString();
    return QStringLiteral("<tr><td class=\"subsection\" valign=top><h2>") + heading + QStringLiteral("</h2>") +
           AsParagraphs(modHTML::TextToHtml(text)) + QStringLiteral("</td></tr>") + kCrLf;
}

// Looks the routine up again for each checklist row. A routine without a library row shows the
// "Routine not found." text in its cell.
QString CategoriesCell(const QString& routine) {
    return CellText(GetRoutineCategoriesText(routine));
}

// Opens the html element and closes the head, but writes neither doctype nor body: the builders
// put the doctype before it and the body tag after it. Title and styleKind go in as they are, so
// they must be literals and not stored text.
QString PageHead(const QString& code, const QString& assistant, const QString& date, const QString& title,
                 const QString& styleKind) {
    return QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() + kCrLf +
           modFileIO::GetDocumentMetaTags(code, assistant, date) + kCrLf + QStringLiteral("<title>") + title +
           QStringLiteral("</title>") + kCrLf + modHTML::GetDocumentStyleSheet(styleKind) + QStringLiteral("</head>") +
           kCrLf;
}

// Ends before the closing body and html tags, which the builders append. The date is the day of
// printing, not the day or month the page is about.
QString PageEnd() {
    return QStringLiteral("<p class=thankyou>Thank you!</p>") + kCrLf +
           QStringLiteral("<p class=printdate>Generated ") +
           vb::Format(vb::Variant(vb::Today()), QStringLiteral("Short Date")) + modHTML::GetDocumentFooter() +
           QStringLiteral("</p>") + kCrLf;
}

} // namespace

QString BuildDayInstructionsHtml(const QString& code, const QString& date, const QString& assistant) {
    // The empty text is the signal for "no page", which WriteDayInstructions tests before it
    // touches the disk.
    if (modValidation::IsBlank(assistant) || !vb::IsDate(date))
        return QString();
    vb::Date day;
    QString routines;
    try {
        // The day is set before the plan is read, so the heading keeps its date even when
        // FindDayPlan throws. A day without a plan gives empty text and so an empty checklist.
        day = ScheduleDay(date);
        routines = FindDayPlan(day).value_or(QString());
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    const bool all = SameText(assistant, kAllAssistants);
    QList<ScheduleGroup> kept;
    // The checklist keeps the order in which ReadScheduleGroups returns the groups; no sorting by
    // time happens here, unlike in the work hours below.
    for (const ScheduleGroup& g : ReadScheduleGroups(routines))
        if (all || SameText(g.Assistant, assistant))
            kept.append(g);

    // The whole plan is passed, not the kept groups, because the listing selects the assistant
    // itself. Its text ends with two line breaks after the last visit, so it is trimmed before it
    // is turned into HTML.
    QString visits = FormatScheduleByAssistant(assistant, routines);
    visits = AsParagraphs(modHTML::TextToHtml(modValidation::TrimWhiteSpace(visits)));

    QString page =
        modFileIO::GetHtmlDoctype() + PageHead(code, assistant, date, QStringLiteral("Instructions And Checklist"),
                                               QStringLiteral("dayinstructions"));
    page += QStringLiteral("<body class=dayinstructions>") + kCrLf +
            modHTML::GetDocumentHeaderHtml(QStringLiteral("DayInstructions&Checklists")) + kCrLf;
    page += QStringLiteral("<h1>PERSONAL ASSISTANT<br>DAY INSTRUCTIONS AND CHECKLIST<br><span class=subtext>") +
            vb::Format(vb::Variant(day), QStringLiteral("Short Date")) + QStringLiteral("<br>") +
            modHTML::EscapeHtml(assistant) + QStringLiteral("</span></h1>") + kCrLf;
    page += QStringLiteral("<table class=dayinstructions cellspacing=0>") + kCrLf;
    if (!modValidation::IsBlank(visits))
        page += QStringLiteral("<tr><td class=\"subsection\"><h2>Work Schedule</h2>") + visits +
                QStringLiteral("</td></tr>") + kCrLf;
    page += InstructionsRow(QStringLiteral("On Arrival"), QStringLiteral("Arrival Instructions"));
    // The checklist is a table nested in one cell of the outer table. It has six columns: the
    // "Check" heading spans two, the running number and the box, followed by time, routine,
    // instructions and categories. The row for an empty day spans the same six, so a new column
    // changes that number too.
    page += QStringLiteral("<tr><td valign=top colspan=6>") + kCrLf + QStringLiteral("<h2>Checklist</h2>") + kCrLf +
            QStringLiteral("<table class=checklist align=center cellspacing=0>") + kCrLf +
            QStringLiteral("<tr valign=middle><th colspan=\"2\">Check</th><th>Time</th><th>Routine</th>"
                           "<th>Instructions</th><th>Categories</th></tr>") +
            kCrLf;
    if (kept.isEmpty()) {
        page += QStringLiteral("<tr valign=middle><td colspan=6>Nothing scheduled for today.</td></tr>") + kCrLf;
    } else {
        int n = 0;
        for (const ScheduleGroup& g : kept) {
            ++n;
            // The counter is raised before use, so numbering starts at 1 and rows 2, 4, 6 get the
            // shaded class "e".
            page += QStringLiteral("<tr") + (n % 2 == 0 ? QStringLiteral(" class=\"e\"") : QString()) +
                    QStringLiteral(" valign=middle><td class=\"left\">") + QString::number(n) +
                    QStringLiteral(". </td><td class=\"checkbox\">") +
                    QStringLiteral("<input type=\"checkbox\" name=\"chk\" value=\"\" title=\"Check as complete "
                                   "(checks not saved with document)\">") +
                    QStringLiteral("</td><td nowrap width=10%>") + CellText(g.Time) +
                    QStringLiteral("</td><td nowrap width=20%>") + CellText(g.Routine) +
                    QStringLiteral("</td><td width=50%>") + RoutineInstructionsHtml(g.Description, kNbsp) +
                    QStringLiteral("</td><td width=23%>") + CategoriesCell(g.Routine) + QStringLiteral("</td></tr>") +
                    kCrLf;
        }
    }
    // Closes the inner table with its cell and row, but not the outer table, which still takes the
    // leaving instructions.
    page += QStringLiteral("</table></td></tr>") + kCrLf;
    page += InstructionsRow(QStringLiteral("When Leaving"), QStringLiteral("Leaving Instructions"));
    page += QStringLiteral("</table>") + kCrLf + PageEnd();
    return page + QStringLiteral("</body></html>");
}

QString DayInstructionsFolder(const QString& currentUser) {
    if (SameText(currentUser, QStringLiteral("Master")))
        return QStringLiteral("Schedule");
    return modUserMail::InboxFolder(currentUser);
}

bool WriteDayInstructions(const QString& date, const QString& assistant) {
    // The page is not const because the write call empties it. An empty page therefore means
    // "nothing to write" before the call and "written" after it, and the early return has to stay
    // ahead of the write to keep the two apart.
    QString page = BuildDayInstructionsHtml(QStringLiteral("ds"), date, assistant);
    const QString folder = DayInstructionsFolder(modMain::gstrCurrentUser);
    if (page.isEmpty() || folder.isEmpty())
        return false;
    // Each level in turn: the inbox lies under "Employee Documents".
    const QStringList levels = folder.split(QLatin1Char('/'));
    // Parents come first: for "A/B/C" the passes k = 1, 2, 3 ensure "A", "A/B" and "A/B/C". A
    // plain "Schedule" takes one pass.
    for (int k = 1; k <= levels.size(); ++k)
        modFileIO::EnsureDataFolder(levels.mid(0, k).join(QLatin1Char('/')));
    modFileIO::WriteAndShowDocument(QStringLiteral("Schedule"), folder, page,
                                    modMain::gstrDataPath + QLatin1Char('/') + folder + QLatin1Char('/') +
                                        kDayInstructionsFile,
                                    kDayInstructionsFile);
    // A successful write takes the text.
    return page.isEmpty();
}

QString MonthlyScheduleAssistantLine(const MonthlyScheduleChoice& choice) {
    if (choice.index < 0)
        return QString();
    const QString name = modHTML::EscapeHtml(choice.text);
    // Position 0 shows its name alone even if an address is set, and so does a later position with
    // a blank address. The address is escaped twice in different ways, once for the quoted
    // attribute and once for the visible text.
    if (choice.index == 0 || modValidation::IsBlank(choice.email))
        return name;
    return name + QStringLiteral("<br><a href='mailto:") + modHTML::EscapeHtmlAttribute(choice.email) +
           QStringLiteral("'>") + modHTML::EscapeHtml(choice.email) + QStringLiteral("</a>");
}

// The grid rows are inserted unchanged, so the caller must hand over complete table rows that are
// already escaped. The date reaches just the meta block; the title is made from month.
QString BuildMonthlyScheduleHtml(const QString& code, const QString& assistantText, const QString& date,
                                 const QString& gridRows, const MonthlyScheduleChoice& choice, const QString& month) {
    QString page = modFileIO::GetHtmlDoctype() + PageHead(code, assistantText, date, QStringLiteral("Monthly Schedule"),
                                                          QStringLiteral("monthlyschedule"));
    page += QStringLiteral("<body class=monthlyschedule>") + kCrLf +
            modHTML::GetDocumentHeaderHtml(QStringLiteral("MonthlySchedules")) + kCrLf;
    QString monthText;
    try {
        // Any day of the month will do, since the format keeps just the month name and year. Text
        // that DateValue rejects is logged and leaves that title line empty.
        monthText = vb::Format(vb::Variant(vb::DateValue(month)), QStringLiteral("mmmm yyyy"));
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    page += QStringLiteral("<h1>MONTHLY SCHEDULE<br><span class=subtext>") + monthText + QStringLiteral("<br>") +
            MonthlyScheduleAssistantLine(choice) + QStringLiteral("</span></h1>") + kCrLf;
    page += QStringLiteral("<table class=monthlyschedule cellspacing=0>") + kCrLf + gridRows +
            QStringLiteral("</table>") + kCrLf + PageEnd();
    return page + QStringLiteral("</body></html>");
}

} // namespace modProbDomainScheduleRoutines
