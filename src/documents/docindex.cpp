/*
 * Builds the two pages for browsing a document folder and saves them there.
 * WriteDocumentIndexPages drives the work: it writes the link table first, then the frameset that
 * loads it, and returns the frameset's path only when both writes succeed. Both pages start from
 * PageHead, and file paths go through InFolder before EncodedFileUrl turns them into addresses.
 */
#include "documents/docindex.h"

#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QDir>
#include <QUrl>

namespace modFileIO {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Takes the title as plain text and escapes it here, so callers must not escape it first. The
// break after the closing head tag is unconditional; the others follow the layout switches.
QString PageHead(const QString& title, const QString& styleKind, const IndexPageHead& layout) {
    const auto lineEnd = [](bool on) { return on ? kCrLf : QString(); };
    return GetHtmlDoctype() + lineEnd(layout.breakAfterDoctype) + QStringLiteral("<html><head>") +
           lineEnd(layout.breakAfterHtmlHead) + (layout.metaTags ? GetHtmlMetaTags() + kCrLf : QString()) +
           QStringLiteral("<title>") + modHTML::EscapeHtml(title) + QStringLiteral("</title>") +
           lineEnd(layout.breakAfterTitle) + modHTML::GetDocumentStyleSheet(styleKind) +
           lineEnd(layout.breakAfterStyles) + QStringLiteral("</head>") + kCrLf;
}

// Adds a slash only when the folder ends in neither kind, so "C:/Docs" and "C:/Docs/" both give
// "C:/Docs/a.htm". An empty folder gives "/a.htm".
QString InFolder(const QString& folderPath, const QString& name) {
    QString folder = folderPath;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return QDir::cleanPath(folder + name);
}
} // namespace

// The encoded form is plain ASCII, so the Latin-1 conversion loses nothing. A "#" in a file name
// becomes "%23"; left alone, it would cut the address short.
QString EncodedFileUrl(const QString& path) {
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

QString BuildDocumentIndexPage(const DocumentIndexTexts& texts, const QString& folderPath,
                               const QList<DocumentIndexRow>& rows) {
    const QString kind = texts.styleKind;
    QString page = PageHead(texts.title, kind, texts.indexHead);
    const QString heading = QStringLiteral("<h1>") +
                            modHTML::EscapeHtml(texts.heading.isEmpty() ? texts.title : texts.heading) +
                            QStringLiteral("</h1>");
    // The style kind is written unquoted, so it must be a single word, and tableAttributes goes in
    // unescaped as ready attribute text.
    const QString table = QStringLiteral("<table class=") + kind + QLatin1Char(' ') + texts.tableAttributes + QLatin1Char('>');
    if (texts.tableBeforeHeading) {
        page += QStringLiteral("<body class=") + kind + QStringLiteral(">") + table + heading + kCrLf;
    } else {
        page += QStringLiteral("<body class=") + kind + QStringLiteral(">") + kCrLf;
        page += heading + kCrLf;
        page += table + kCrLf;
    }
    page += QStringLiteral("<tr><th>No.</th><th>File Name</th></tr>") + (texts.breakAfterHeaderRow ? kCrLf : QString());
    for (int i = 0; i < rows.size(); ++i) {
        const DocumentIndexRow& r = rows[i];
        // Percent-encoding leaves an ampersand as it is, hence the second escaping for the
        // attribute. The link target "body" must match the frame name in BuildDocumentFramePage,
        // or documents stop opening in the right-hand frame.
        page += QStringLiteral("<tr><td>") + QString::number(i + 1) + texts.numberEnd + QStringLiteral("</td><td><a href=\"") +
                modHTML::EscapeHtmlAttribute(EncodedFileUrl(InFolder(folderPath, r.key))) +
                QStringLiteral("\" target=body title='") + modHTML::EscapeHtmlAttribute(r.text) +
                QStringLiteral("'>") + modHTML::EscapeHtml(r.text) + QStringLiteral("</a></td></tr>") + kCrLf;
    }
    page += QStringLiteral("</table>") + kCrLf;
    page += QStringLiteral("<p class=printdate>Generated ") +
            vb::Format(vb::Variant(vb::Today()), QStringLiteral("Short Date")) + modHTML::GetDocumentFooter() +
            QStringLiteral("</p>") + kCrLf;
    page += QStringLiteral("</body></html>");
    return page;
}

QString BuildDocumentFramePage(const DocumentIndexTexts& texts, const QString& indexSource,
                               const QString& bodySource) {
    QString page = PageHead(texts.frameTitle.isEmpty() ? texts.title : texts.frameTitle, texts.styleKind,
                            texts.frameHead);
    page += QStringLiteral("<frameset cols='20%, 80%, *'>") + kCrLf;
    page += QStringLiteral("<frame scrolling=auto name='index' frameborder=0 src='") +
            modHTML::EscapeHtmlAttribute(indexSource) + QStringLiteral("'>") + kCrLf;
    page += QStringLiteral("<frame name=body id='body' frameborder=0 ") + texts.bodySourceAttribute + QStringLiteral("='") +
            modHTML::EscapeHtmlAttribute(bodySource) + QStringLiteral("'>") + kCrLf;
    page += QStringLiteral("</frameset></html>") + (texts.frameEndsWithBreak ? kCrLf : QString());
    return page;
}

QString WriteDocumentIndexPages(const DocumentIndexTexts& texts, const QString& folderPath,
                                const QList<DocumentIndexRow>& rows) {
    // Leaves pages from an earlier run untouched when there is nothing to list, and guards the
    // rows.first() calls below.
    if (rows.isEmpty())
        return QString();
    if (!WriteTextFile(BuildDocumentIndexPage(texts, folderPath, rows), InFolder(folderPath, QStringLiteral("doc-index.htm"))))
        return QString();
    const QString frame = InFolder(folderPath, QStringLiteral("default.htm"));
    // The relative form encodes the key alone: "a b.htm" becomes "a%20b.htm". A slash would be
    // encoded too, so the key has to be a bare file name.
    const QString body = texts.relativeBody
                             ? QString::fromLatin1(QUrl::toPercentEncoding(rows.first().key))
                             : EncodedFileUrl(InFolder(folderPath, rows.first().key));
    // The index is named without a folder because both pages lie side by side. If this write
    // fails, the new doc-index.htm stays on disk although "" is returned.
    if (!WriteTextFile(BuildDocumentFramePage(texts, QStringLiteral("doc-index.htm"), body), frame))
        return QString();
    return frame;
}

} // namespace modFileIO
