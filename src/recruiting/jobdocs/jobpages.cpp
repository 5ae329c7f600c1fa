/*
 * Builds two HTML pages, a job description and a job application, as strings from plain values
 * that the caller passes in. Both page builders start from the same page head, then walk the check
 * list in its order, skip unchecked entries and append what belongs to each entry inside a single
 * layout table. The description looks each entry up in the rows for its text, while the
 * application first tries its fixed sections by name and only then the rows. Nothing is kept
 * between calls but constants, so the caller settles the list's order, with the two certification
 * helpers, before it builds.
 */
#include "recruiting/jobdocs/jobpages.h"

#include "core/validation.h"
#include "documents/fileio.h"

namespace modJobDocs {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The count is a number of underscores, so the printed width depends on the font of the page.
QString Blank(int n) {
    return QStringLiteral("<span class=writeline>") + QString(n, QLatin1Char('_')) + QStringLiteral("</span>");
}

// Zero or a negative count gives an empty string. The lines are empty blocks, so they show only
// through the style of their class.
QString WriteLines(int n) {
    QString lines;
    for (int i = 0; i < n; ++i)
        lines += QStringLiteral("<div class=writeline></div>");
    return lines;
}

// It closes a paragraph that it did not open: the text put before it must start with "<p>" and
// must not end it.
const QString kYesNo = QStringLiteral("&nbsp;&nbsp;&nbsp;<span class=bold>YES&nbsp;&nbsp;&nbsp;NO</span></p>");

// Takes off one CR LF at most; a text ending in two keeps the first.
QString ChopLineBreak(QString text) {
    if (text.endsWith(kCrLf))
        text.chop(2);
    return text;
}

// The head and the start of a page: doctype, "<html><head>", meta lines,
// title, styles, body and employer header.
QString PageHead(const QString& typeCode, const QString& assistant, const QString& date, const QString& title,
                 const QString& styleKind, const QString& headerGroup) {
    // The string starts at "<html>"; both page builders put the doctype in front themselves. The
    // title and the style kind go in unescaped, so they must be fixed texts such as the literals
    // both builders pass. The style kind picks the style sheet and is also the class of the body,
    // so the two cannot drift apart.
    return QStringLiteral("<html><head>") + kCrLf + modFileIO::GetHtmlMetaTags() + kCrLf +
           modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf + QStringLiteral("<title>") + title +
           QStringLiteral("</title>") + kCrLf + modHTML::GetDocumentStyleSheet(styleKind) + kCrLf +
           QStringLiteral("</head>") + kCrLf + QStringLiteral("<body class=") + styleKind + QStringLiteral(">") +
           kCrLf + modHTML::GetDocumentHeaderHtml(headerGroup) + kCrLf;
}
} // namespace

// The pointer leads into the caller's list: it holds only while that list lives and is not
// changed, so a temporary list must not be passed.
const JobRow* FindJobRow(const QList<JobRow>& rows, const QString& key) {
    for (const JobRow& row : rows)
        if (Same(row.key, key))
            return &row;
    return nullptr;
}

// ---- Job description ----

QString JobDescriptionSectionBody(const QString& text) {
    // Two CR LF in a row are what counts as an empty line; a single one stays inside its paragraph
    // and is left to TextToHtml.
    if (text.contains(kCrLf + kCrLf)) {
        // Each paragraph a bullet; the bullet marks go in after the text is escaped.
        QStringList bullets;
        qsizetype from = 0;
        // For "A", two CR LF and "B", the first pass finds the separator at 1, adds "A" and goes
        // on from 5; the second finds none, adds "B" and stops. There is thus one bullet more than
        // there are separators. With three CR LF in a row the third stays at the start of the next
        // bullet.
        while (true) {
            const qsizetype at = text.indexOf(kCrLf + kCrLf, from);
            if (at < 0) {
                bullets << modHTML::TextToHtml(text.mid(from));
                break;
            }
            bullets << modHTML::TextToHtml(text.mid(from, at - from));
            // Four is the length of the two CR LF just found, so the separator lands in neither
            // piece.
            from = at + 4;
        }
        return QStringLiteral("<ul><li>") + bullets.join(QStringLiteral("</li><li>")) + QStringLiteral("</ul>") + kCrLf;
    }
    QString body = modHTML::TextToHtml(text);
    // The converted text may already hold paragraphs; wrapping it again would nest them.
    if (!body.contains(QLatin1String("<p>"), Qt::CaseInsensitive))
        body = QStringLiteral("<p>") + body + QStringLiteral("</p>");
    return body + kCrLf;
}

QString BuildJobDescriptionHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                const QString& title, bool flyer, const QList<JobItem>& items,
                                const QList<JobRow>& rows) {
    QString html = modFileIO::GetHtmlDoctype() +
                   PageHead(typeCode, assistant, date, QStringLiteral("Job Description"), "jobdescription",
                            "JobDescriptions");
    html += QStringLiteral("<h1>") + modHTML::EscapeHtml(title) + QStringLiteral("</h1>") + kCrLf;
    html += QStringLiteral("<table class=jobdescription cellspacing=0 align=center>") + kCrLf;
    // The flyer layout differs only in the class of this cell and of the headings; the sections
    // and their order are the same.
    html += flyer ? QStringLiteral("<tr><td class=flyer>") : QStringLiteral("<tr><td>");
    for (const JobItem& item : items) {
        if (!item.checked)
            continue;
        html += QStringLiteral("<h2") + (flyer ? QStringLiteral(" class=flyer") : QString()) + QStringLiteral(">") +
                modHTML::EscapeHtml(item.text) + QStringLiteral("</h2>") + kCrLf;
        // The lookup takes the entry's text as it stands, not the escaped form written in the
        // heading. An entry without a row keeps its heading and gets no body.
        if (const JobRow* row = FindJobRow(rows, item.text))
            html += JobDescriptionSectionBody(row->text);
    }
    html += QStringLiteral("</td></tr></table>") + kCrLf;
    html += QStringLiteral("</body></html>");
    return html;
}

// The result is plain text, not HTML, so it still has to be escaped before it goes into a page.
// The name goes in as it comes, with no break added: the first phone line starts on a line of its
// own only if the name brings its CR LF. Without a master the text is empty.
QString EmployerContactText(const std::optional<modHTML::MasterContactTexts>& master) {
    if (!master)
        return QString();
    QString text = master->fullName;
    // A line is dropped when it is blank or has "unknown" anywhere in it, in either case of
    // letters.
    for (const QString& line : {master->dayPhoneLine, master->nightPhoneLine, master->emailLine})
        if (!modValidation::IsBlank(line) && !line.contains(QLatin1String("unknown"), Qt::CaseInsensitive))
            text += line + kCrLf;
    return text;
}

// ---- Job application ----

const QStringList& FixedApplicationSections() {
    // BuildJobApplicationHtml compares with the same names, written out again there. A name
    // changed in one place only would miss its fixed section and fall through to the row lookup.
    static const QStringList names = {"Instructions",
                                      "Personal Information",
                                      "Education",
                                      "Employment Eligibility",
                                      "Date Available",
                                      "Able To Travel",
                                      "Felony Conviction",
                                      "Special Training Skills",
                                      "Describe Additional Information",
                                      "Capable of Duties In Job Description",
                                      "Employment Experience",
                                      "References",
                                      "Certification"};
    return names;
}

// Unchecked entries do not count, since they are not printed. With Certification checked and an
// unchecked References after it the answer is false; checking References makes it true. A second
// checked Certification after the first also counts as out of place.
bool CertificationOutOfPlace(const QList<JobItem>& items) {
    bool certificationChecked = false;
    for (const JobItem& item : items) {
        if (!item.checked)
            continue;
        // Tested before the flag is set below, so that the certification entry does not count as
        // coming after itself.
        if (certificationChecked)
            return true;
        if (Same(item.text, QStringLiteral("Certification")))
            certificationChecked = true;
    }
    return false;
}

bool MoveCertificationToEnd(QList<JobItem>& items) {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (Same(items.at(i).text, QStringLiteral("Certification"))) {
            // Taking the entry out shifts those behind it, which does no harm because the loop is
            // left at once. An entry that is already last goes through the same steps and ends up
            // checked.
            JobItem item = items.takeAt(i);
            item.checked = true;
            items.append(item);
            return true;
        }
    return false;
}

QString GetInstructionsHtml(const std::optional<modHTML::MasterContactTexts>& master) {
    // Without a master the default texts stand in, so the section is written all the same.
    const modHTML::MasterContactTexts m = master.value_or(modHTML::MasterContactTexts{});
    // Turns a line that says "unknown" into an empty one, so that the blank tests below cover both
    // cases.
    auto known = [](const QString& line) {
        return line.contains(QLatin1String("unknown"), Qt::CaseInsensitive) ? QString() : line;
    };
    const QString day = known(m.dayPhoneLine);
    const QString night = known(m.nightPhoneLine);
    QString contact;
    // Both numbers are joined with a comma, and one alone stands without it. When neither is known
    // the last branch adds the blank day line, which shows nothing.
    if (!modValidation::IsBlank(day) && !modValidation::IsBlank(night))
        contact = modHTML::EscapeHtml(day) + ", " + modHTML::EscapeHtml(night);
    else if (!modValidation::IsBlank(night))
        contact = modHTML::EscapeHtml(night);
    else
        contact = modHTML::EscapeHtml(day);
    // Whether the e-mail appears rests on the emailBlank flag alone; the "unknown" test for the
    // phone lines is not applied to it.
    if (!m.emailBlank)
        contact += " " + modHTML::TextToHtml(m.emailLine);
    QString address = m.address;
    // Puts the address on one line: "1 Main St", CR LF, "Town", CR LF becomes "1 Main St, Town, ".
    // The comma and space at the end are then cut and a full stop is added, giving "1 Main St,
    // Town.".
    address.replace(kCrLf, QStringLiteral(", "));
    if (address.endsWith(QStringLiteral(", ")))
        address.chop(2);
    if (!modValidation::IsBlank(address))
        address += ".";
    // The name's own line break is cut first, so that the comma follows it directly.
    return QStringLiteral("<h2>INSTRUCTIONS</h2><p>Please print legibly and return to: ") +
           modHTML::EscapeHtml(ChopLineBreak(m.fullName)) + ", " + modHTML::EscapeHtml(address) + " " + contact +
           QStringLiteral("</p>") + kCrLf;
}

QString GetPersonalInformationHtml() {
    // The blanks on one line share its width with their labels, so they have to be changed
    // together: City 39, State 19 and Zip 14 make 72 underscores, next to the 71 of the street
    // line above.
    return QStringLiteral("<h2>PERSONAL INFORMATION</h2>") + kCrLf + "<p>Name (last, first, M.I.):" + Blank(64) +
           "<br>" + kCrLf + "Street Address " + Blank(71) + "<br>" + kCrLf + "City " + Blank(39) + " State " +
           Blank(19) + " Zip " + Blank(14) + "<br>" + kCrLf + "Day Telephone No.  (&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;)" +
           Blank(19) + "  Night Telephone No.  (&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;)" + Blank(19) + "<br>" + kCrLf +
           "Email " + Blank(20) + " Social Security No. " + Blank(19) + "  Driver License or ID No.  " + Blank(20) +
           "  <br>" + kCrLf + "Date of Birth  " + Blank(23) +
           "  Sex (circle one)&nbsp;&nbsp;&nbsp;  <span class=bold>M&nbsp;&nbsp;&nbsp;&nbsp;F</span></p>" + kCrLf;
}

QString GetEducationHtml() {
    return QStringLiteral("<h2>EDUCATION</h2>") + kCrLf +
           "<p>What is your highest educational level (circle one)?:&nbsp;&nbsp;&nbsp;<span class=bold "
           "style=\"font-size:7.5pt\">Less Than H.S.&nbsp;&nbsp;&nbsp;H.S./GED&nbsp;&nbsp;&nbsp;&nbsp;Some "
           "College&nbsp;&nbsp;&nbsp;&nbsp;College Degree&nbsp;&nbsp;&nbsp;&nbsp;Post Gradudate</span></p>" +
           kCrLf + "<p>Currently attending school: (institution name) " + Blank(50) + "<br>" + kCrLf +
           "Expected graduation date: " + Blank(31) + "</p>" + kCrLf;
}

QString GetEmploymentEligibilityHtml() {
    // Each question opens its paragraph and leaves the closing to kYesNo. No heading is written,
    // so the questions follow straight on the entry before.
    return QStringLiteral("<p>If you are under 18 year old, can you provide proof of your eligibility to work?") +
           kYesNo + kCrLf +
           "<p>Are you prevented from becoming lawfully employed in this country because of visa or immigtration "
           "status?" +
           kYesNo + kCrLf + "<p>Can you provide proof of immigration status or citizenship for employment?" + kYesNo +
           kCrLf;
}

QString GetFelonyConvictionHtml() {
    return QStringLiteral("<p>Have you been convicted of a felony within the last 7 years?") + kYesNo + kCrLf +
           "<p>If yes, please explain:</p>" + kCrLf + WriteLines(4) + kCrLf;
}

QString GetEmploymentExperienceHtml() {
    QString html = QStringLiteral("<h2>EMPLOYMENT HISTORY</h2>") + kCrLf +
                   "<p>Please start with your present or last job.  Include any military or volunteer work that may "
                   "be job related.</p>" +
                   kCrLf;
    // The pass number is printed in the block's caption, so the count runs from 1.
    for (int n = 1; n <= 4; ++n)
        html += "<p>EMPLOYER " + QString::number(n) + "</p>" + "<p>Dates:  From " + Blank(21) + " To " + Blank(21) +
                "<br>" + kCrLf + "Name: " + Blank(82) + "<br>" + kCrLf + "Address: " + Blank(80) + "<br>" + kCrLf +
                "Job Title: " + Blank(27) + " Supervisor/Phone No. " + Blank(29) + "<br>" + kCrLf +
                "</p><p>Work Performed:</p>" + kCrLf + WriteLines(4) + kCrLf + kCrLf;
    return html;
}

QString GetReferencesHtml() {
    // The same block fills all four cells of a table of two by two; the number is put in front of
    // it outside, which keeps the block itself alike.
    const QString block = "Name: " + Blank(35) + "<br>Phone No.: " + Blank(33) + "<br>Address: " + Blank(35) + "<br>" +
                          Blank(43) + "<br>" + Blank(43) + kCrLf;
    return QStringLiteral("<h2>REFERENCES</h2>") + kCrLf + "<table cellspacing=3 cellpadding=3><tr><td>" + kCrLf +
           "1.  " + block + "</td><td>" + "2.  " + block + "</td></tr>" + kCrLf + "<tr><td>" + "3.  " + block +
           "</td><td>4.  " + block + "</td></tr></table>" + kCrLf;
}

QString GetCertificationHtml() {
    return QStringLiteral("<h2>CERTIFICATION</h2>") + kCrLf +
           "<p>I certify that all answers given here are true and complete to the best of my knowledge. I authorize "
           "investigation of all statements contained in this application for employment as may be necessary in "
           "determining my suitability for employment as a personal assistant.</p>" +
           kCrLf + "<p>" + Blank(61) + "<br>Signature and date</p>" + kCrLf;
}

// The marker at the end of the text picks the form and is cut off: "Can you drive? Yes/No" prints
// "Can you drive? " followed by the circle-one choice. The marker must be the very end, so a space
// or full stop after it makes the question neither kind, and nothing is printed.
QString UserQuestionHtml(const QString& text) {
    // Six and, further down, eight are the lengths of the two markers and must change with them.
    if (text.right(6).compare(QLatin1String("Yes/No"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("<p>") + modHTML::TextToHtml(text.left(text.size() - 6)) + kYesNo + kCrLf;
    if (text.right(8).compare(QLatin1String("Write In"), Qt::CaseInsensitive) == 0) {
        QString t = modHTML::TextToHtml(text.left(text.size() - 8));
        // The paragraph has to be complete here, since the write-in lines that follow are blocks
        // of their own; in the yes/no case kYesNo closes it.
        if (!t.contains(QLatin1String("<p>"), Qt::CaseInsensitive))
            t = QStringLiteral("<p>") + t + QStringLiteral("</p>");
        return t + WriteLines(4) + kCrLf;
    }
    return QString();
}

QString BuildJobApplicationHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                const QString& title, const QList<JobItem>& items, const QList<JobRow>& rows,
                                const std::optional<modHTML::MasterContactTexts>& master) {
    // The doctype is missing here and is put in front when the page is returned.
    QString html = PageHead(typeCode, assistant, date, QStringLiteral("Job Application"), "jobapplication",
                            "JobApplications");
    html += QStringLiteral("<h1>") + modHTML::EscapeHtml(title) + QStringLiteral("</h1>") + kCrLf;
    html += QStringLiteral("<table class=jobapplication cellspacing=0>") + kCrLf;
    html += QStringLiteral("<tr><td>") + kCrLf;
    for (const JobItem& item : items) {
        if (!item.checked)
            continue;
        const QString& name = item.text;
        // The fixed names are tried before the rows, so a row whose key equals one of them is
        // never used. An entry that matches neither a fixed name nor a row adds nothing to the
        // page.
        if (Same(name, "Instructions"))
            html += GetInstructionsHtml(master) + kCrLf;
        else if (Same(name, "Personal Information"))
            html += GetPersonalInformationHtml() + kCrLf;
        else if (Same(name, "Education"))
            html += GetEducationHtml() + kCrLf;
        else if (Same(name, "Employment Eligibility"))
            html += GetEmploymentEligibilityHtml() + kCrLf;
        else if (Same(name, "Date Available"))
            html += "<p>On what date would you be available for employment? ____________________________</p>" + kCrLf;
        else if (Same(name, "Able To Travel"))
            html += "<p>Can you travel occassionally if the job requires it?" + kYesNo + kCrLf;
        else if (Same(name, "Felony Conviction"))
            html += GetFelonyConvictionHtml() + kCrLf;
        else if (Same(name, "Special Training Skills"))
            html += "<p>Describe any special training or skills:</p>" + kCrLf + WriteLines(5) + kCrLf;
        else if (Same(name, "Describe Additional Information"))
            html += "<p>State any additional information you think might be helpful in evaluating your "
                    "application:</p>" +
                    kCrLf + WriteLines(5) + kCrLf;
        else if (Same(name, "Capable of Duties In Job Description"))
            html += "<p>Are you capable of performing the job duties in a reasonable manner for the job you "
                    "have<br>applied for?  A job description is attached" +
                    kYesNo + kCrLf;
        else if (Same(name, "Employment Experience"))
            html += GetEmploymentExperienceHtml() + kCrLf;
        else if (Same(name, "References"))
            html += GetReferencesHtml() + kCrLf;
        else if (Same(name, "Certification"))
            html += GetCertificationHtml() + kCrLf;
        else if (const JobRow* row = FindJobRow(rows, name))
            html += UserQuestionHtml(row->text);
    }
    html += QStringLiteral("</td></tr></table>") + kCrLf;
    html += QStringLiteral("</body></html>");
    return modFileIO::GetHtmlDoctype() + html;
}

} // namespace modJobDocs
