/*
 * Wraps table rows that the caller has already made into two complete HTML pages, the day schedule
 * and the routine search results. Both builders run the same course, from doctype, head and page
 * header through title and table to the generated line, and return the text without reading
 * schedule data or saving anything. The column headings come from the lists that also belong to
 * the views, so the rows passed in must follow the same columns in the same order.
 */
#include "model/schedule/schedulepages.h"

#include "documents/fileio.h"
#include "documents/html.h"
#include "documents/reportpage.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/schedulesearch.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

namespace modProbDomainScheduleRoutines {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString ShortDate(const vb::Date& d) { return vb::Format(vb::Variant(d), QStringLiteral("Short Date")); }

// Prints today's date, whatever day the page covers, and puts the document footer inside the same
// paragraph.
QString GeneratedLine() {
    return QStringLiteral("<p class=printdate>Generated ") + ShortDate(vb::Today()) + modHTML::GetDocumentFooter() +
           QStringLiteral("</p>") + kCrLf;
}
} // namespace

// The heading shows day, while metaDate goes just into the meta block, so the caller must keep the
// two in step. The assistant is passed raw and escaped for the heading; tableRows is inserted
// unchanged and must already be escaped HTML.
QString BuildDayScheduleHtml(const QString& code, const QString& assistant, const QString& metaDate,
                             const QDate& day, const QString& tableRows) {
    QString page = modFileIO::GetHtmlDoctype() + kCrLf;
    page += QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() +
            modFileIO::GetDocumentMetaTags(code, assistant, metaDate) + kCrLf;
    page += QStringLiteral("<title>Routine Schedule</title>") +
            modHTML::GetDocumentStyleSheet(QStringLiteral("dayschedule")) + QStringLiteral("</head>") + kCrLf;
    page += QStringLiteral("<body class=dayschedule>") +
            modHTML::GetDocumentHeaderHtml(QStringLiteral("DayRoutineSchedules")) + kCrLf;
    page += QStringLiteral("<h1>PERSONAL ASSISTANT<br>DAY SCHEDULE<br>") + ShortDate(vb::Date::fromQDate(day)) +
            QStringLiteral("<span class=subtext><br>") + modHTML::EscapeHtml(assistant) +
            QStringLiteral("</span></h1>") + kCrLf;
    page += QStringLiteral("<table class=dayschedule cellspacing=0 cellpadding=0>") + kCrLf;
    page += modReports::HeadingRowHtml(DayScheduleColumns()) + kCrLf;
    page += tableRows + QStringLiteral("</table>") + kCrLf;
    page += GeneratedLine();
    page += QStringLiteral("</body></html>");
    return page;
}

// Here the heading is inserted as HTML, unlike the assistant in the day schedule, so any stored or
// typed text in it has to be escaped by the caller. The same holds for tableRows.
QString BuildSearchResultsHtml(const QString& code, const QString& assistant, const QString& metaDate,
                               const QString& heading, const QString& tableRows) {
    QString page = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() +
                   modFileIO::GetDocumentMetaTags(code, assistant, metaDate);
    page += kCrLf + QStringLiteral("<title>Routine Search Results</title>") + kCrLf;
    page += modHTML::GetDocumentStyleSheet(QStringLiteral("routinesearch"));
    page += QStringLiteral("</head>") + kCrLf + QStringLiteral("<body class=routinesearch>") + kCrLf;
    page += modHTML::GetDocumentHeaderHtml(QStringLiteral("ScheduleReports")) + kCrLf;
    page += QStringLiteral("<h1>") + heading + QStringLiteral("</h1>") + kCrLf;
    page += QStringLiteral("<table class=routinesearch align=center cellspacing=0>") + kCrLf;
    page += modReports::HeadingRowHtml(ScheduleSearchColumns()) + kCrLf;
    page += tableRows + QStringLiteral("</table>") + kCrLf;
    page += GeneratedLine() + QStringLiteral("</body></html>");
    return page;
}

} // namespace modProbDomainScheduleRoutines
