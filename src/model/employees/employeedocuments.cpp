/*
 * Turns rows of the `Assistants` table into an employee card page and into employee lists. The
 * card is built in one pass from a single row, while a list takes two steps: EmployeeListLines
 * reads the table into plain lines, and BuildEmployeeListHtml wraps lines it is given without
 * touching the table. Both list steps pass the kind text through KindOf, so they agree on what a
 * kind means. The small readers Text, Money and IsActive log a failed field and fall back to a
 * default, so one unreadable field does not end a page or a list.
 */
#include "model/employees/employeedocuments.h"

#include "core/datafile.h"
#include "core/formatters.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/variant.h"

#include <optional>

namespace modEmployeeDocuments {

namespace {
// Formatted searches for this exact pair to place its "<br>" tags, so it is more than the line
// ending of the pages.
const QString kCrLf = QStringLiteral("\r\n");
using modValidation::IsBlank;

// Only letter case is ignored; a leading or trailing space still makes two texts differ.
bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
QString Esc(const QString& text) {
    return modHTML::EscapeHtml(text);
}
// A field that cannot be read is logged and comes back as "", which callers cannot tell from a
// field that is really empty.
QString Text(const dao::Recordset& rs, const QString& field) {
    try {
        return vb::TextOf(rs.Get(field));
    } catch (...) {
        modFileIO::LogCaught();
        return QString();
    }
}
// A blank or unreadable country comes back from Text as "", so it counts as not the United States.
bool IsUnitedStates(const dao::Recordset& rs) {
    return Same(Text(rs, QStringLiteral("country")), QStringLiteral("United States"));
}
// A formatter's lines escaped, each line break a "<br>".
QString Formatted(const QString& text) {
    // Escaping has to come first: in the other order the inserted "<br>" tags would themselves be
    // escaped and show up as text.
    return Esc(text).replace(kCrLf, QStringLiteral("<br>"));
}
// A money field in the currency format; nothing for a field without a value.
std::optional<QString> Money(const dao::Recordset& rs, const QString& field) {
    try {
        const vb::Variant v = rs.Get(field);
        // Null and Empty are sorted out before CCur, so a missing rate gives no line at all, while
        // a stored 0 is a value and is formatted as an amount.
        if (vb::IsNull(v) || vb::IsEmpty(v))
            return std::nullopt;
        return vb::FormatCurrency(vb::CCur(v));
    } catch (...) {
        modFileIO::LogCaught();
        return std::nullopt;
    }
}
bool IsActive(const dao::Recordset& rs) {
    try {
        const vb::Variant v = rs.Get(QStringLiteral("active"));
        // The Null test must stay in front, because it keeps CBool from being called on Null. A
        // Null counts as inactive, the same reading as the "(Inactive Only)" filter in
        // EmployeeListLines.
        return !vb::IsNull(v) && vb::CBool(v);
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
}
// One column serves two labels, chosen by country. The United States label is written even with
// nothing after it; the other label says "unknown" for a blank number. The card repeats this
// choice with markup around it.
QString IdentificationLine(const dao::Recordset& rs) {
    const QString ssn = Text(rs, QStringLiteral("social_security_number"));
    if (IsUnitedStates(rs))
        return QStringLiteral("Social Security Number: ") + ssn;
    return IsBlank(ssn) ? QStringLiteral("Employee ID No.: unknown") : QStringLiteral("Employee ID No.: ") + ssn;
}
} // namespace

// Looks the assistant up, then appends the page from top to bottom: head, contact details,
// employment details, withholdings, notes. Paragraphs and table cells are opened in one statement
// and closed in a later one, so moving a block means moving its opening and closing tags with it.
QString BuildEmployeeCardHtml(const QString& typeCode, const QString& assistant, const QString& date,
                              const QString& name) {
    // Without a name or an open data file there is nothing to look up, and the empty result is the
    // same one given for an unknown name.
    if (IsBlank(name) || !modMain::gdbMain)
        return QString();
    dao::RecordsetPtr rs;
    try {
        // The name is bound as a parameter, so quotes inside it do not disturb the statement. The
        // recordset is never moved, so when several rows share the name the first one returned
        // fills the card.
        rs = modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Assistants] WHERE [name] = ? COLLATE NOCASE"),
                                             dao::dbOpenSnapshot, {name});
        if (rs->IsEOF())
            return QString();
    } catch (...) {
        modFileIO::LogCaught();
        return QString();
    }
    // This reference and the two lambdas below point into the recordset held by rs, so rs has to
    // stay alive until the page is finished.
    const dao::Recordset& r = *rs;
    // Gives the raw text, which is what the IsBlank tests need; the lambda after it gives the
    // escaped text that goes into the page.
    const auto field = [&r](const char* f) { return Text(r, QLatin1String(f)); };
    const auto esc = [&field](const char* f) { return Esc(field(f)); };

    QString html = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + kCrLf;
    html += modFileIO::GetHtmlMetaTags() + kCrLf;
    html += modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf;
    html += QStringLiteral("<title>Employee Card File</title>") + kCrLf;
    html += modHTML::GetDocumentStyleSheet(QStringLiteral("employeecard")) + kCrLf;
    html += QStringLiteral("</head>") + kCrLf;
    html += QStringLiteral("<body class=employeecard>") + kCrLf;
    html += modHTML::GetDocumentHeaderHtml(QStringLiteral("EmployeeCardFiles")) + kCrLf;
    html += QStringLiteral("<h1><br></h1>") + kCrLf + QStringLiteral("<table class=employeecard cellspacing=0>") + kCrLf +
            QStringLiteral("<tr><th colspan=\"2\">Employee Card File</th></tr>") + kCrLf +
            QStringLiteral("<tr><td style=\"border-right:0px solid #fff;border-bottom:0px solid #fff\"><p>") + kCrLf;
    // The formatters' results are handled as plain text with line breaks, so each one goes through
    // Formatted before it joins the markup.
    html += Formatted(modDataOps::FormatLastFirstName(r, true)) + kCrLf;
    html += Formatted(modDataOps::FormatAddress(r, true)) + kCrLf;
    html += QStringLiteral("<p class=Employees>") + kCrLf;
    html += Formatted(modDataOps::FormatDayPhoneLine(r, true)) + kCrLf;
    html += Formatted(modDataOps::FormatNightPhoneLine(r, true)) + kCrLf;
    html += Formatted(modDataOps::FormatEmailLine(r, false)) + kCrLf + QStringLiteral("</p>") + kCrLf;

    // Same choice of label as IdentificationLine, but each branch also opens the paragraph that
    // runs on to the "Last Raise" line, where it is closed.
    const QString ssn = field("social_security_number");
    if (IsUnitedStates(r))
        html += QStringLiteral("<p>Social Security Number: ") + Esc(ssn);
    else
        html += IsBlank(ssn) ? QStringLiteral("<p>Employee ID No.: unknown") : QStringLiteral("<p>Employee ID No.: ") + Esc(ssn);
    html += QStringLiteral("<br>") + kCrLf;
    html += (IsBlank(field("official_id")) ? QStringLiteral("Offical ID No.: unknown")
                                           : QStringLiteral("Offical ID No.: ") + esc("official_id")) +
            QStringLiteral("<br>") + kCrLf;
    html += (IsBlank(field("dob")) ? QStringLiteral("D.O.B.: unknown") : QStringLiteral("D.O.B.: ") + esc("dob")) +
            QStringLiteral("<br>") + kCrLf;
    html += QStringLiteral("Hire Date:  ") + esc("hire_date");
    // The release date is read only for an inactive assistant, since the conditional evaluates
    // just the branch it takes.
    html += (IsActive(r) ? QStringLiteral("<br>Status: ACTIVE")
                         : QStringLiteral("<br>Status: INACTIVE as of ") + esc("release_date")) +
            kCrLf;
    // A rate without a value leaves out its whole line. The "<br>" stands at the front of the
    // line, so skipping it leaves no gap.
    if (const auto rate = Money(r, QStringLiteral("regular_hourly_rate")))
        html += QStringLiteral("<br>Reg. Hourly Rate: ") + Esc(*rate) + kCrLf;
    if (const auto rate = Money(r, QStringLiteral("overtime_hourly_rate")))
        html += QStringLiteral("<br>Overtime Hourly Rate: ") + Esc(*rate) + kCrLf;
    html += QStringLiteral("<br>Last Raise: ") + esc("last_raise") + QStringLiteral("</p>") + kCrLf;

    // Both branches open a paragraph and leave it open for the emergency phone line, which closes
    // it.
    if (IsBlank(field("emergency_first_name")))
        html += QStringLiteral("<p>Emergency Contact Name: unknown<br>") + kCrLf;
    else
        html += QStringLiteral("<p>Emergency Contact: ") + esc("emergency_first_name") + QStringLiteral(" ") +
                esc("emergency_last_name") + QStringLiteral("<br>") + kCrLf;
    html += Formatted(modDataOps::FormatEmergencyPhoneLine(r, true)) + kCrLf + QStringLiteral("</p>") + kCrLf;

    // Ends the left cell begun before the name and opens the right one, which holds the
    // withholdings table nested inside the card's table.
    html += QStringLiteral("</td><td style=\"border-bottom:0px solid #fff\">") + kCrLf +
            QStringLiteral("<table class=\"withholdings\" align=\"center\"><caption>Withholdings &amp; "
                           "Deductions</caption>") +
            kCrLf +
            QStringLiteral("<tr><th>Tax Or Deduction Name</th><th>Filing Status</th><th>Exemptions</th></tr>") + kCrLf;
    // The field is one flat text of parts separated by "|", three parts to a table row: name,
    // filing status, exemptions.
    const QString withholdings = field("Withholdings");
    if (IsBlank(withholdings)) {
        html += QStringLiteral("<tr><td> - </td><td> - </td><td> - </td></tr>") + kCrLf;
    } else {
        const QStringList entries = withholdings.split(QLatin1Char('|'));
        const auto cell = [](const QString& t) { return IsBlank(t) ? QStringLiteral("&nbsp;") : Esc(t); };
        // Only complete groups of three are shown. "A|B|C|" splits into four parts: i = 0 passes
        // since 2 < 4, then i = 3 fails since 5 is not below 4, so the empty part after the last
        // "|" makes no row.
        for (int i = 0; i + 2 < entries.size(); i += 3)
            html += QStringLiteral("<tr><td>") + cell(entries[i]) + QStringLiteral("</td><td>") + cell(entries[i + 1]) +
                    QStringLiteral("</td><td class=\"right\">") + cell(entries[i + 2]) + QStringLiteral("</td></tr>") +
                    kCrLf;
    }
    // Closes the nested table and its cell, then starts a second row spanning both columns for the
    // notes.
    html += QStringLiteral("</table>") + kCrLf +
            QStringLiteral("</td></tr><tr><td colspan=\"2\" style=\"padding-top:6px;padding-bottom:6px\">") + kCrLf +
            QStringLiteral("Notes: ") + modHTML::TextToHtml(field("Annotations")) + kCrLf +
            QStringLiteral("</td></tr>") + kCrLf + QStringLiteral("</table>") + kCrLf;
    html += modHTML::GetDocumentDateLine() + kCrLf + QStringLiteral("</body></html>");
    return html;
}

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Five families times three suffixes give the fifteen kinds, with the suffix changing
// fastest: "Address", "Address (Active Only)", "Address (Inactive Only)", then "Phone".
const QStringList& EmployeeListKinds() {
    static const QStringList kinds = [] {
        QStringList k;
        for (const char* family : {"Address", "Phone", "Phone & Email", "Email", "Detailed Information"})
            for (const char* suffix : {"", " (Active Only)", " (Inactive Only)"})
                k << QLatin1String(family) + QLatin1String(suffix);
        return k;
    }();
    return kinds;
}

namespace {
// Holds the spelling used in this code, not the caller's, so the family can be compared with ==
// afterwards. The suffix keeps its leading space and is empty for a kind that covers everyone.
struct Kind {
    QString family, suffix;
};
// The whole text has to equal a family plus a suffix, letter case aside. "phone & email (active
// only)" gives the family "Phone & Email" and the suffix " (Active Only)"; a text with anything
// extra gives nothing.
std::optional<Kind> KindOf(const QString& kind) {
    // The longer family first: "Phone & Email" before "Phone".
    for (const char* family : {"Phone & Email", "Detailed Information", "Address", "Phone", "Email"})
        for (const char* suffix : {"", " (Active Only)", " (Inactive Only)"})
            if (Same(kind, QLatin1String(family) + QLatin1String(suffix)))
                return Kind{QLatin1String(family), QLatin1String(suffix)};
    return std::nullopt;
}

// Used for the name and address lines, where an empty part such as a missing second address line
// should leave no gap.
void AddNotBlank(QStringList& lines, const QString& line) {
    if (!IsBlank(line))
        lines << line;
}
} // namespace

QStringList EmployeeListLines(const QString& kind, bool* read) {
    // Set before the early return, so an unknown kind or a closed data file yields no lines with
    // *read still true; false is kept for a read that failed.
    if (read)
        *read = true;
    const auto k = KindOf(kind);
    if (!k || !modMain::gdbMain)
        return {};
    // Each filter ends in a space because the ORDER BY text is joined straight onto it; left
    // empty, it selects everyone.
    QString filter;
    // The opening parenthesis is part of the search text, which is why "(Inactive Only)" does not
    // match here. The inactive filter also takes Null, in line with IsActive.
    if (kind.contains(QStringLiteral("(Active Only)"), Qt::CaseInsensitive))
        filter = QStringLiteral("WHERE [active] <> 0 ");
    else if (kind.contains(QStringLiteral("(Inactive Only)"), Qt::CaseInsensitive))
        filter = QStringLiteral("WHERE ([active] = 0 OR [active] IS NULL) ");
    QStringList lines;
    try {
        // A forward-only recordset is enough, since the rows are visited once and in order.
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT * FROM Assistants ") + filter + QStringLiteral("ORDER BY last_name ASC, first_name ASC"),
            dao::dbOpenForwardOnly);
        const QString family = k->family;
        const bool address = family == QLatin1String("Address");
        const bool detailed = family == QLatin1String("Detailed Information");
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const dao::Recordset& r = *rs;
            const QString name = modDataOps::FormatLastFirstName(r, false);
            if (address || detailed) {
                AddNotBlank(lines, name);
                AddNotBlank(lines, Text(r, QStringLiteral("address1")));
                AddNotBlank(lines, Text(r, QStringLiteral("address2")));
                AddNotBlank(lines, modDataOps::FormatCityStateZip(r, false));
                // The country line is written only for addresses outside the United States.
                if (!IsUnitedStates(r))
                    lines << Text(r, QStringLiteral("country"));
            } else {
                lines << name;
            }
            // These two tests exclude one family each, so "Address", "Phone & Email" and "Detailed
            // Information" get both the phone lines and the email line.
            if (family != QLatin1String("Email")) {
                lines << modDataOps::FormatDayPhoneLine(r, false);
                lines << modDataOps::FormatNightPhoneLine(r, false);
            }
            if (family != QLatin1String("Phone"))
                lines << modDataOps::FormatEmailLine(r, false);
            if (detailed) {
                lines << IdentificationLine(r);
                lines << QStringLiteral("Date of Birth: ") + Text(r, QStringLiteral("dob"));
                const QString id = Text(r, QStringLiteral("official_id"));
                lines << (IsBlank(id) ? QStringLiteral("ID No.: unknown") : QStringLiteral("ID No.: ") + id);
                lines << QStringLiteral("Hire Date: ") + Text(r, QStringLiteral("hire_date"));
                lines << (IsActive(r) ? QStringLiteral("Status: ACTIVE")
                                      : QStringLiteral("Status: INACTIVE as of ") + Text(r, QStringLiteral("release_date")));
                if (const auto rate = Money(r, QStringLiteral("regular_hourly_rate")))
                    lines << QStringLiteral("Regular Hourly Rate: ") + *rate;
                if (const auto rate = Money(r, QStringLiteral("overtime_hourly_rate")))
                    lines << QStringLiteral("Overtime Hourly Rate: ") + *rate;
                lines << QStringLiteral("Last Raise: ") + Text(r, QStringLiteral("last_raise"));
                // The list only tells whether there is an entry here and in the notes below; the
                // contents themselves appear on the card.
                lines << QStringLiteral("Has withholdings or deductions: ") +
                             (IsBlank(Text(r, QStringLiteral("Withholdings"))) ? QStringLiteral("No")
                                                                               : QStringLiteral("Yes"));
                lines << QStringLiteral("Special Notes: ") +
                             (IsBlank(Text(r, QStringLiteral("Annotations"))) ? QStringLiteral("No") : QStringLiteral("Yes"));
                // Together with the empty line added after every assistant, this leaves two empty
                // lines between detailed entries and one between the others.
                lines << QString();
            }
            lines << QString();
        }
    } catch (...) {
        modFileIO::LogCaught();
        // Lines collected before the failure are kept and returned, so *read is the only sign that
        // the list is incomplete.
        if (read)
            *read = false;
    }
    return lines;
}

QString BuildEmployeeListHtml(const QString& kind, const QStringList& lines, const QString& typeCode,
                              const QString& assistant, const QString& date) {
    if (IsBlank(kind))
        return QString();
    // An unknown kind is used as its own family. It matches none of the branches below, so heading
    // and column stay empty, but the page is still built around the given lines.
    const auto k = KindOf(kind);
    const QString family = k ? k->family : kind;
    const QString suffix = k ? k->suffix : QString();
    // Both are ready markup, with "&amp;" and "<br>" already in place, and are added as they
    // stand; running them through Esc would show the tags as text.
    QString heading, column;
    if (family == QLatin1String("Address")) {
        heading = QStringLiteral("Employee Address List<br>");
        column = QStringLiteral("Employee Name &amp; Address");
    } else if (family == QLatin1String("Phone")) {
        heading = QStringLiteral("Employee Phone List<br>");
        column = QStringLiteral("Employee Name &amp; Phone Number");
    } else if (family == QLatin1String("Phone & Email")) {
        heading = QStringLiteral("Employee Phone &amp; Email List<br>");
        column = QStringLiteral("Employee Name, Phone Number, &amp; Email Address");
    } else if (family == QLatin1String("Email")) {
        heading = QStringLiteral("Employee Email List<br>");
        column = QStringLiteral("Employee Name &amp; Email Address");
    } else if (family == QLatin1String("Detailed Information")) {
        heading = QStringLiteral("Employee List<br>Detailed Information<br>");
        column = QStringLiteral("Employee Name &amp; Details");
    }
    // TableRowsHtml takes rows of cells, so each line becomes a row with one cell, including the
    // empty lines that separate assistants.
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows << QStringList{line};
    QString html = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + kCrLf;
    html += modFileIO::GetHtmlMetaTags() + kCrLf;
    html += modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf;
    html += QStringLiteral("<title>Employee List</title>") + kCrLf;
    html += modHTML::GetDocumentStyleSheet(QStringLiteral("employeelist")) + kCrLf;
    html += QStringLiteral("</head>") + kCrLf;
    html += QStringLiteral("<body class=employeelist>") + kCrLf;
    html += modHTML::GetDocumentHeaderHtml(QStringLiteral("EmployeeLists")) + kCrLf;
    // The headings above end in "<br>", which puts the suffix, such as " (Active Only)", on a line
    // of its own.
    html += QStringLiteral("<h1>") + heading + Esc(suffix) + QStringLiteral("</h1>") + kCrLf;
    html += QStringLiteral("<table class=employeelist cellspacing=0>") + kCrLf;
    html += QStringLiteral("<tr><th>") + column + QStringLiteral("</th></tr>") + kCrLf;
    html += modHTML::TableRowsHtml(rows, false);
    html += QStringLiteral("</table>") + kCrLf;
    html += modHTML::GetDocumentDateLine() + kCrLf;
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace modEmployeeDocuments
