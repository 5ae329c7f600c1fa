#pragma once
// Pieces of every generated page: escaping and text conversion, the style
// element of a page's style kind with its colour palette, the employer header
// and the footer. A page is built as (CRLF where the builder likes):
//   GetHtmlDoctype() + "<html><head>" + GetHtmlMetaTags() + GetDocumentMetaTags(...)
//   + "<title>" + EscapeHtml(title) + "</title>" + GetDocumentStyleSheet(kind) + "</head>"
//   + "<body class=" + kind + ">" + GetDocumentHeaderHtml(category)
//   + content + GetDocumentDateLine() + "</body></html>"
// Index pages leave out the meta block and the header.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modHTML {

// ---- Escaping and text conversion ----

// "&", "<", ">" and '"' as entities: for every user or stored text put into a page.
QString EscapeHtml(const QString& text);
// EscapeHtml plus "'" as "&#39;": for text put into a single-quoted attribute.
QString EscapeHtmlAttribute(const QString& text);
// Undoes EscapeHtml and numeric character references; other "&" stay as they are.
QString UnescapeHtml(const QString& text);

// Plain text to HTML: escapes it, then paragraphs for runs of empty lines,
// "<br>" for line breaks, five "&nbsp;" for a tab, and links for web and
// e-mail addresses where they stand. A blank text gives "".
QString TextToHtml(const QString& text);

// Table rows as the report list view writes them: each row's cells, the first
// column then the further ones, escaped and converted by TextToHtml with every
// blank outside the markup a "&nbsp;"; a blank cell is "<td>&nbsp;</td>"; the
// rows counted from 1 carry class "e" when even, and with classColNumber each
// cell class colN. Rows before firstRow are left out but keep the count, so a
// page that drops a list's heading rows keeps its rows' shading.
QString TableRowsHtml(const QList<QStringList>& rows, bool classColNumber, int firstRow = 1);

// Percent-encodes a query value: all but letters, digits and "_", as the
// UTF-8 bytes of each character (a blank as "%20", "ë" as "%C3%AB").
QString UrlEncode(QString& text);
// Removes the backslash escapes of a web reply: \" \' and \\.
QString UnescapeText(QString& text);

// ---- Style sheets ----

struct DocumentPalette {
    QString strBorderColor;
    QString strShadeColor;
    QString strAltRowColor;
    QString strCellHeadColor;
    QString strHeadingColor;
    QString strPrintDateColor;
    QString strMasterColor;
    QString strLinkColor;
    QString strVisitedColor;
    QString strHoverColor;
};

// Black on white when printer-friendly, else the colours of gintColorScheme.
DocumentPalette GetDocumentPalette(bool printerFriendly);
// The document category whose preferences a style kind follows ("" for none).
QString DocumentCategoryOfStyleKind(const QString& styleKind);
// One complete <style> element: the common rules and the style kind's group
// ("All": every group), in the palette the category's PrinterFriendly option asks.
QString GetDocumentStyleSheet(const QString& styleKind);
// The same for a given palette (what GetDocumentStyleSheet writes).
QString BuildDocumentStyleSheet(const QString& styleKind, const DocumentPalette& palette);

// ---- Document preferences ----

// A document preference of the options object (category + "Header", "Email",
// ..., "PrinterFriendly"): true only for "True" in any case; absent, anything
// else or options that cannot be read give false.
bool GetDocumentOption(const QString& name);

// ---- Employer header, footer and date line ----

struct DocumentHeaderOptions {
    bool header = false;
    bool email = false;
    bool address = false;
    bool dayPhone = false;
    bool nightPhone = false;
};
DocumentHeaderOptions ReadDocumentHeaderOptions(const QString& category);

// The Master user's contact texts as the record formatters give them: name and
// address with their line breaks, the e-mail and phone lines without.
struct MasterContactTexts {
    QString fullName;
    QString address;
    QString emailLine;
    bool emailBlank = true; // the `email` field itself is blank
    QString dayPhoneLine;
    QString nightPhoneLine;
};
// The texts of the Master row: moves grcsMaster to its first row (unless it
// has no rows or stands before its first row) and reads it through the record
// formatters; a part that cannot be read stays empty. None without grcsMaster.
std::optional<MasterContactTexts> ReadMasterContactTexts();

// The employer header table for the options and the Master's texts.
QString BuildDocumentHeaderHtml(const DocumentHeaderOptions& options, const std::optional<MasterContactTexts>& master);
// The employer header of a document category, "" when its Header option is off.
QString GetDocumentHeaderHtml(const QString& category);

// The maker's web site, linked from every footer.
inline const QString kMakerWebAddress = QStringLiteral("http://www.quorvane.com/");
// "<br>" and the notice with the current year and the link of class copyright.
QString GetDocumentFooter();
// "<p class=printdate>Generated " + today's short date + the footer + "</p>".
QString GetDocumentDateLine();

} // namespace modHTML
