/*
 * Maintains the factor list in the `Evaluations` table and builds the page of a finished
 * evaluation. The two sides do not call each other: the first reads, deletes and restores rows,
 * the second works only from the EvaluationEntries it is handed. Reading a factor's guidelines is
 * passed on to modTraining::ListRowText, since both tables keep the title in F1 and the text in
 * f2. Functions that change rows requery the session's evaluations recordset, but only after the
 * change has succeeded.
 */
#include "model/employees/evaluations.h"

#include "core/datafile.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "model/employees/assistantrecords.h"
#include "model/employees/training.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/vbdate.h"

namespace modEvaluations {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
// Text for a single-quoted attribute: escaped, with the apostrophe as a reference.
QString Attr(const QString& text) {
    return modHTML::EscapeHtmlAttribute(text);
}
// Converted text wrapped in a paragraph unless it already holds paragraphs.
QString Paragraphs(const QString& html) {
    // A paragraph cannot hold another paragraph in HTML, so text that already brings its own is
    // returned unchanged.
    if (html.contains(QStringLiteral("<p>"), Qt::CaseInsensitive))
        return html;
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}
} // namespace

// BuildEvaluationHtml compares against the same three names to choose their special sections, so a
// renamed option has to be changed in both places.
bool IsEvaluationOption(const QString& name) {
    return Same(name, QStringLiteral("Employee Comments")) || Same(name, QStringLiteral("Employer Signature")) ||
           Same(name, QStringLiteral("Employee Signature"));
}

QStringList EvaluationFactorNames(bool* read) {
    if (read)
        *read = true;
    QStringList names;
    // A closed data file gives an empty list with *read still true; only a failed query sets it to
    // false.
    if (!modMain::gdbMain)
        return names;
    try {
        // [Index] is the position that modTraining::SaveListOrder writes for this table.
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [F1] FROM [Evaluations] ORDER BY [Index]"), dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            names << vb::TextOf(rs->Get(QStringLiteral("F1")));
    } catch (...) {
        modFileIO::LogCaught();
        if (read)
            *read = false;
        // Names read before the failure are dropped, so a caller gets the full list or none of it.
        return {};
    }
    return names;
}

std::optional<QString> FactorGuidelines(const QString& name, bool* read) {
    return modTraining::ListRowText(QStringLiteral("Evaluations"), name, read);
}

QString FactorUnreadText(const QString& name) {
    return modValidation::UnableToReadText(QStringLiteral("evaluation factor"),
                                           {"The evaluation factor " + name + " could not   ", "be read from your records."});
}

bool RestoreDefaultEvaluationFactors() {
    if (!modMain::gdbMain)
        return false;
    try {
        dao::Database& db = *modMain::gdbMain;
        // The delete and the insert belong together: if either throws, Commit is never reached and
        // the old factors remain. Without the transaction, a failed insert would leave the table
        // empty.
        dao::Transaction transaction(db);
        db.Execute(QStringLiteral("DELETE FROM [Evaluations]"));
        db.Execute(QStringLiteral("INSERT INTO [Evaluations] ([F1], [f2], [Index]) "
                                  "SELECT [F1], [f2], [Index] FROM [Default Evaluations]"));
        transaction.Commit();
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
    // Stands after the try block so that the session's recordset is refreshed only once the new
    // rows are committed.
    modProbDomainEmployees::RequerySession(modMain::grcsEvaluations);
    return true;
}

bool DeleteEvaluationFactor(const QString& name) {
    if (!modMain::gdbMain)
        return false;
    try {
        // Removes every row with the name. A name that matches no row is not an error, so the
        // result is true in that case too.
        modMain::gdbMain->Execute(QStringLiteral("DELETE FROM [Evaluations] WHERE [F1] = ? COLLATE NOCASE"), {name});
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
    modProbDomainEmployees::RequerySession(modMain::grcsEvaluations);
    return true;
}

// Caps the position at count - 4 and then at 0. With 10 items, current 8 becomes 6 and current 2
// stays 2; with 3 items the cap is -1, which ends as 0, and so does a current of -1.
int NewFactorPosition(int current, int count) {
    int position = current;
    if (position > count - 4)
        position = count - 4;
    return position < 0 ? 0 : position;
}

QString DeleteFactorQuestion() {
    return QStringLiteral("Confirm delete evaluation\r\nfactor.\r\n\r\nAre you sure you want to delete\r\nthis "
                          "evaluation factor?\r\n\r\nNote: The delete cannot be undone.   \r\n\r\n");
}

QString RestoreFactorsQuestion() {
    return QStringLiteral("Confirm load default\r\nfactors.\r\n\r\nAre you sure you want to restore\r\nthe default "
                          "evaluation factors\r\nand guidelines?\r\n\r\nNote: All factors not on the defaults   "
                          "\r\nlist will be permenantly deleted.\r\n\r\n");
}

// Appends the page in order: head, heading, contents, rating scale, one section per step, print
// date. Parts that call helpers for the head, heading and footer go through piece; the rest is
// added directly, so an exception there leaves the function.
QString BuildEvaluationHtml(const EvaluationEntries& e) {
    using namespace modHTML;
    QString h;
    // Runs one generator and appends its result. make() finishes before anything is added, so a
    // throwing generator is logged and leaves out its whole piece, never half of one.
    auto piece = [&](auto make) {
        try {
            h += make();
        } catch (...) {
            modFileIO::LogCaught();
        }
    };
    piece([] { return modFileIO::GetHtmlDoctype(); });
    piece([&] {
        return QStringLiteral("<html><head>") + kCrLf + modFileIO::GetHtmlMetaTags() + kCrLf +
               modFileIO::GetDocumentMetaTags(e.typeCode, e.metaAssistant, e.metaDate) + kCrLf +
               QStringLiteral("<title>Personal Assistant Evaluation</title>") + kCrLf +
               GetDocumentStyleSheet(QStringLiteral("evaluation")) + kCrLf + QStringLiteral("</head>") + kCrLf;
    });
    piece([] {
        return QStringLiteral("<body class=evaluation>") + kCrLf +
               GetDocumentHeaderHtml(QStringLiteral("Evaluations")) + kCrLf;
    });
    piece([&] {
        QString contact;
        // Without a selected assistant the contact stays empty, even when an email address was
        // supplied.
        if (!e.assistant.isEmpty()) {
            contact = EscapeHtml(e.assistant);
            // The address is used twice and escaped in two ways: Attr inside the single-quoted
            // href, EscapeHtml for the visible text.
            if (!modValidation::IsBlank(e.email))
                contact += QStringLiteral("<br><a href='mailto:") + Attr(e.email) + QStringLiteral("'>") +
                           EscapeHtml(e.email) + QStringLiteral("</a>");
        }
        return QStringLiteral("<h1 align=center>PERSONAL ASSISTANT PERIODIC EVALUATION<br><span class=subtext>") +
               contact + QStringLiteral("<br>For Period<br>") + EscapeHtml(e.start) + QStringLiteral(" To ") +
               EscapeHtml(e.end) + QStringLiteral("</span></h1>") + kCrLf;
    });
    h += QStringLiteral("<table class=evaluation cellspacing=0>") + kCrLf + QStringLiteral("<tr><td>") + kCrLf +
         QStringLiteral("<h2>TABLE OF CONTENTS</h2>") + kCrLf + QStringLiteral("<table class=toc cellspacing=0>") +
         kCrLf +
         QStringLiteral("<tr><td><a href='#Rating Scale' title='Rating Scale'>Rating Scale</a></td></tr>") + kCrLf;
    // One link per step. The target after "#" is made by Attr from the same name as the section's
    // anchor further down; changing only one of them breaks the link.
    for (const QString& name : e.steps)
        h += QStringLiteral("<tr><td><a href='#") + Attr(name) + QStringLiteral("' title='") + Attr(name) +
             QStringLiteral("'>") + EscapeHtml(name) + QStringLiteral("</a></td></tr>") + kCrLf;
    h += QStringLiteral("</table>") + kCrLf + QStringLiteral("<a name='Rating Scale'></a><h2>RATING SCALE</h2>") +
         kCrLf;
    h += QStringLiteral("<p><span class=bold>5 - Far Exceeds.</span>&nbsp;&nbsp;Performance is exceptional with "
                        "initiative and commitement never in question.<br>") +
         kCrLf;
    h += QStringLiteral("<span class=bold>4 - Consistently Exceeds.</span>&nbsp;&nbsp;Performance consistently "
                        "exceeds job requirements.  Meets challenging work goals and takes on tasks "
                        "independently.<br>") +
         kCrLf;
    h += QStringLiteral("<span class=bold>3 - Fully Meets.</span>&nbsp;&nbsp;Performance meets and sometimes exceeds "
                        "job requirements.  Skills, initiative, and judgement are used appropriately.<br>") +
         kCrLf;
    h += QStringLiteral("<span class=bold>2 - Minimally Meets.</span>&nbsp;&nbsp;Performance is barely "
                        "satisfactory.  Repeated instruction is sometimes required.<br>") +
         kCrLf;
    h += QStringLiteral("<span class=bold>1 - Unsatisfactory.</span>&nbsp;&nbsp;Overall performance is below "
                        "minimum standards because of inability, lack of initiative, or some other factor.  "
                        "Immediate improvement is required or employment may be terminated.</p>") +
         kCrLf;
    for (int i = 0; i < e.steps.size(); ++i) {
        const QString& name = e.steps[i];
        const QString anchor = QStringLiteral("<a name='") + Attr(name) + QStringLiteral("'></a>");
        // Upper-casing comes before escaping; afterwards it would also change the references,
        // turning "&amp;" into "&AMP;".
        const QString heading = EscapeHtml(name.toUpper());
        // The ratings and written texts are matched to the steps by position. Either list may be
        // shorter than the steps; a missing entry counts as "".
        const QString rating = i < e.ratings.size() ? e.ratings[i] : QString();
        QString written = i < e.written.size() ? e.written[i] : QString();
        // Signature sections ignore the rating and the written text and print a line to be filled
        // in by hand.
        if (Same(name, QStringLiteral("Employee Signature")) || Same(name, QStringLiteral("Employer Signature"))) {
            h += anchor + QStringLiteral("<h2>") + heading + QStringLiteral("</h2>") + kCrLf +
                 QStringLiteral("<p>Name:_____________________________ Date__________</p>") + kCrLf;
        } else if (Same(name, QStringLiteral("Employee Comments"))) {
            h += anchor + QStringLiteral("<h2 style=\"margin-bottom:2em\">") + heading + QStringLiteral("</h2>") +
                 kCrLf;
            // Five ruled lines leave room for handwriting.
            for (int k = 0; k < 5; ++k)
                h += QStringLiteral("<div class=\"writeline\">&nbsp;</div>") + kCrLf;
        } else if (Same(name, QStringLiteral("Training Plan"))) {
            const QString plan = TextToHtml(written);
            h += anchor + QStringLiteral("<h2>") + heading + QStringLiteral("</h2>") +
                 (modValidation::IsBlank(plan) ? QStringLiteral("<p>None specified.</p>") : Paragraphs(plan)) + kCrLf;
        } else {
            // written is a local copy, so trimming it and replacing a blank text by "None." leaves
            // the caller's entries as they were.
            modValidation::TrimWhiteSpace(written);
            if (modValidation::IsBlank(written))
                written = QStringLiteral("None.");
            // The label is joined to the text before conversion, so both go through TextToHtml as
            // one text and the label is not cut off in a paragraph of its own by the wrapping.
            h += anchor + QStringLiteral("<h2>") + heading + QStringLiteral("</h2>") + QStringLiteral("<p>RATING: ") +
                 EscapeHtml(rating) + QStringLiteral("</p>") +
                 Paragraphs(TextToHtml(QStringLiteral("WRITTEN EVALUATION: ") + written)) + kCrLf;
        }
    }
    h += QStringLiteral("</td></tr></table>") + kCrLf;
    piece([] {
        return QStringLiteral("<p class=printdate>Generated ") + vb::FormatDateTime(vb::Today(), vb::vbShortDate) +
               GetDocumentFooter() + QStringLiteral("</p>") + kCrLf;
    });
    h += QStringLiteral("</body></html>");
    return h;
}

} // namespace modEvaluations
