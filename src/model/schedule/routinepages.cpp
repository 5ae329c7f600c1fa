/*
 * Builds three complete HTML documents as strings from the Routines table: all routines, those of
 * one category, and those named by a list of timed items. The two lists share ReadAllRoutines,
 * which copies the table into memory before any markup is made; the preferred schedule looks up
 * one routine per item instead. Each builder turns its data into numbered lines with Row, collects
 * them in a body and hands that to Page, which adds head, header and footer. A failed read of the
 * routines is logged and yields nullopt, while a failed email lookup only costs the page its mail
 * link.
 */
#include "model/schedule/routinepages.h"

#include "core/usermail.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

namespace modProbDomainScheduleRoutines {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Plain text as stored, not yet escaped; escaping happens where a field is put into a cell.
struct RoutineRow {
    QString name;
    QString description;  // Null reads as ""
    QString category;     // Null reads as ""
};

// Null is caught before TextOf is called, so a column never filled in reads like an empty one.
QString TextOrEmpty(const vb::Variant& v) { return v.isNull() ? QString() : vb::TextOf(v); }

// Every routine by name; throws when the rows cannot be read.
QList<RoutineRow> ReadAllRoutines() {
    QList<RoutineRow> rows;
    // The printed lists keep this order and their numbers follow it. NOCASE puts "bath" beside
    // "Bath"; a binary sort would put it after "Walk".
    const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
        QStringLiteral("SELECT * FROM [Routines] ORDER BY [name] COLLATE NOCASE ASC"), dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext())
        rows.append({TextOrEmpty(rs->Get(QStringLiteral("name"))), TextOrEmpty(rs->Get(QStringLiteral("Description"))),
                     TextOrEmpty(rs->Get(QStringLiteral("category")))});
    return rows;
}

// Title, kind and body go in unescaped, so callers pass fixed words or finished HTML. kind selects
// the style sheet and is also the class of the body tag, where it stands without quotes and so
// must be one word without blanks.
QString Page(const QString& typeCode, const QString& assistant, const QString& date, const QString& title,
             const QString& kind, const QString& header, bool breakAfterStyles, const QString& body) {
    QString page = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() + kCrLf;
    page += modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf;
    page += QStringLiteral("<title>") + title + QStringLiteral("</title>") + kCrLf;
    page += modHTML::GetDocumentStyleSheet(kind);
    if (breakAfterStyles)
        page += kCrLf;
    page += QStringLiteral("</head>") + kCrLf;
    page += QStringLiteral("<body class=") + kind + QStringLiteral(">") + kCrLf;
    page += modHTML::GetDocumentHeaderHtml(header) + kCrLf;
    page += body;
    page += QStringLiteral("<p class=printdate>Generated ") +
            vb::Format(vb::Variant(vb::Today()), QStringLiteral("Short Date")) + modHTML::GetDocumentFooter() +
            QStringLiteral("</p>") + kCrLf;
    page += QStringLiteral("</body></html>");
    return page;
}

// Cells are inserted as they come, so each must already be HTML. n is the printed number and also
// picks the class: Row(2, {"Bath"}) gives a row of class "e" with the cells "2.  " and "Bath",
// while an odd n gives no class.
QString Row(int n, const QStringList& cells) {
    QString row = QStringLiteral("<tr") + (n % 2 == 0 ? QStringLiteral(" class=\"e\"") : QString()) +
                  QStringLiteral("><td>") + QString::number(n) + QStringLiteral(".  ");
    for (const QString& cell : cells)
        row += QStringLiteral("</td><td>") + cell;
    return row + QStringLiteral("</td></tr>") + kCrLf;
}

// The categories cell: "&nbsp;" for "|", escaped names joined by ", ".
QString Categories(const QString& list) {
    // Only the exact "|" is caught here; any other text, the empty one included, goes on to
    // FormatCategoryList and is escaped after the joining.
    if (list == QLatin1String("|"))
        return QStringLiteral("&nbsp;");
    return modHTML::EscapeHtml(FormatCategoryList(list));
}

} // namespace

// blank is returned without escaping, so it must be HTML itself: the two lists pass a non-breaking
// space, the preferred schedule "No details.".
QString RoutineInstructionsHtml(const QString& description, const QString& blank) {
    return modValidation::IsBlank(description) ? blank : modHTML::TextToHtml(description);
}

// Month and day have no leading zero, so 7 March begins "3 7 ". The slashes go because a file name
// cannot hold them.
QString ProposedNameDate() {
    return vb::Format(vb::Variant(vb::Today()), QStringLiteral("m/d/yy")).replace(QLatin1Char('/'), QLatin1Char(' '));
}

// The read is complete before the body is begun, so a failure cannot leave a shortened table. An
// empty library is no failure: the page then has its column headings and no rows.
std::optional<QString> BuildMasterListHtml(const QString& typeCode, const QString& assistant, const QString& date) {
    QList<RoutineRow> rows;
    try {
        rows = ReadAllRoutines();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
    QString body = QStringLiteral("<h1>MASTER ROUTINES LIST</h1>") + kCrLf +
                   QStringLiteral("<table class=masterlist cellspacing=0>") + kCrLf +
                   QStringLiteral("<tr><th width='6%'>No.</th><th width='23%'>Routine</th><th "
                                  "width='53%'>Instructions</th><th width='16%'>Categories</th></tr>") +
                   kCrLf;
    int n = 0;
    for (const RoutineRow& r : rows)
        body += Row(++n, {modHTML::EscapeHtml(r.name), RoutineInstructionsHtml(r.description, QStringLiteral("&nbsp;")),
                          Categories(r.category)});
    body += QStringLiteral("</table>") + kCrLf;
    return Page(typeCode, assistant, date, QStringLiteral("Master Routines List"), QStringLiteral("masterlist"),
                QStringLiteral("MasterLists"), false, body);
}

std::optional<QString> BuildCategoryListHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                             const QString& category) {
    QList<RoutineRow> rows;
    try {
        rows = ReadAllRoutines();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
    QString body = QStringLiteral("<h1>ROUTINE CATEGORY LIST<br><span class=subtext>") + modHTML::EscapeHtml(category) +
                   QStringLiteral("</span></h1>") + kCrLf + QStringLiteral("<table class=categorylist cellspacing=0>") +
                   kCrLf +
                   QStringLiteral("<tr><th width='10%'>No.</th><th width='20%'>Routine</th><th "
                                  "width='50%'>Instructions</th><th width='20%'>Category</th></tr>") +
                   kCrLf;
    int n = 0;
    for (const RoutineRow& r : rows) {
        // An empty category lists nothing, whatever the routines hold. The test comes before n is
        // raised, so skipped routines leave no gap: if only the second and fifth match, they are
        // numbered 1 and 2.
        if (category.isEmpty() || !IsCategoryInList(r.category, category))
            continue;
        body += Row(++n, {modHTML::EscapeHtml(r.name), RoutineInstructionsHtml(r.description, QStringLiteral("&nbsp;")),
                          modValidation::IsBlank(r.category) ? QStringLiteral("&nbsp;") : Categories(r.category)});
    }
    body += QStringLiteral("</table>") + kCrLf;
    return Page(typeCode, assistant, date, QStringLiteral("Routine Category List"), QStringLiteral("categorylist"),
                QStringLiteral("CategoryLists"), true, body);
}

// Unlike the two lists, this page follows the order of items and does one query for each, so a
// routine named twice is shown twice. The heading is built first, then the visits, then the table.
std::optional<QString> BuildPreferredScheduleHtml(const QString& typeCode, const QString& assistant,
                                                  const QString& date, const QString& shownAssistant,
                                                  const QString& timeSummary, const QStringList& items) {
    QString subtitle;
    if (!shownAssistant.isEmpty()) {
        subtitle = modHTML::EscapeHtml(shownAssistant);
        QString email;
        // The address is an extra: when the lookup throws, email stays empty, the heading shows
        // the name alone and the page is still built.
        try {
            email = modUserMail::GetEmailForName(shownAssistant);
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
        if (!modValidation::IsBlank(email))
            subtitle += QStringLiteral("<br><a href='mailto:") + modHTML::EscapeHtmlAttribute(email) +
                        QStringLiteral("'>") + modHTML::EscapeHtml(email) + QStringLiteral("</a>");
    }
    QString summary = timeSummary;
    summary = modHTML::TextToHtml(modValidation::TrimWhiteSpace(summary));
    // TextToHtml may already have made paragraphs, and a second wrapping would nest them. A blank
    // summary is not wrapped either, which leaves the indented block empty.
    if (!summary.contains(QStringLiteral("<p>"), Qt::CaseInsensitive) && !modValidation::IsBlank(summary))
        summary = QStringLiteral("<p>") + summary + QStringLiteral("</p>");
    QString body = QStringLiteral("<h1>PREFERRED ROUTINE SCHEDULE<br><span class=subtext>") + subtitle +
                   QStringLiteral("</span></h1>") + kCrLf + QStringLiteral("<h2>Time In/Out</h2>") + kCrLf +
                   QStringLiteral("<div class=\"indent\">") + summary + QStringLiteral("</div>") + kCrLf +
                   QStringLiteral("<h2>Preferred Routines</h2>") + kCrLf +
                   QStringLiteral("<table class=assistantdefaults cellspacing=0>") + kCrLf +
                   QStringLiteral("<tr><th width='10%'>No.</th><th width='10%'>Time</th><th "
                                  "width='23%'>Routine</th><th width='43%'>Instructions</th><th "
                                  "width='15%'>Category</th></tr>") +
                   kCrLf;
    int n = 0;
    try {
        for (const QString& item : items) {
            // The search starts at index 3 to pass over the colon inside the clock time. In "8:00
            // AM: Bath" it skips index 1 and finds index 7, giving "8:00 AM" and "Bath"; in "10:00
            // AM: Bath" it skips index 2 and finds 8. Later colons stay in the routine's name.
            // Without a separator the whole item is shown as the time and the routine is empty.
            const int colon = item.indexOf(QLatin1Char(':'), 3);
            const QString time = colon < 0 ? item : item.left(colon);
            const QString routine = colon < 0 ? QString() : TrimBlanks(item.mid(colon + 1));
            const dao::RecordsetPtr rs =
                SessionDb().OpenRecordset(QStringLiteral("SELECT * FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                                          dao::dbOpenForwardOnly, {routine});
            // An item whose routine has no row in the library still gets its numbered line, so the
            // page shows as many lines as there are items.
            if (rs->IsEOF()) {
                body += Row(++n, {modHTML::EscapeHtml(time), modHTML::EscapeHtml(routine), QStringLiteral("No details."),
                                  QStringLiteral("&nbsp;")});
                continue;
            }
            body += Row(++n, {modHTML::EscapeHtml(time), modHTML::EscapeHtml(routine),
                              RoutineInstructionsHtml(TextOrEmpty(rs->Get(QStringLiteral("Description"))),
                                                      QStringLiteral("No details.")),
                              Categories(TextOrEmpty(rs->Get(QStringLiteral("category"))))});
        }
    } catch (const std::exception& caught) {
        // Lines already added are dropped with the body: one failed lookup gives up the whole
        // page.
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
    body += QStringLiteral("</table>") + kCrLf;
    return Page(typeCode, assistant, date, QStringLiteral("Attedant Preferred Routine Schedule"),
                QStringLiteral("assistantdefaults"), QStringLiteral("PreferredSchedules"), true, body);
}

} // namespace modProbDomainScheduleRoutines
