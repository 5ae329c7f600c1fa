#pragma once
// The browsable index of a document folder: "doc-index.htm", a numbered table
// of links to the listed documents, and "default.htm", a frameset with the
// index on the left and a document on the right. The windows give their own
// title and style kind and the rows they list; names are escaped and every
// link is an encoded file address.
#include <QList>
#include <QString>

namespace modFileIO {

// How a page's head is laid out, piece by piece: the DOCTYPE line,
// "<html><head>", the head meta lines, the title, the style rules, "</head>"
// and a line break; each window lays out its own pages' heads.
struct IndexPageHead {
    bool breakAfterDoctype = true;
    bool breakAfterHtmlHead = false;
    bool metaTags = true;          // the meta lines and a line break after them
    bool breakAfterTitle = true;
    bool breakAfterStyles = false;
};

struct DocumentIndexTexts {
    QString title;      // "Schedule Documents Index"
    QString styleKind;  // "scheduleindex"
    QString frameTitle; // the frame page's title where it differs ("Memos")
    // The body frame names the first document by its encoded name, relative
    // to the frame page, instead of its file address.
    bool relativeBody = false;
    IndexPageHead indexHead;  // doc-index.htm
    IndexPageHead frameHead;  // default.htm
    // The index table opened before the heading with its own attributes.
    bool tableBeforeHeading = false;
    QString tableAttributes = QStringLiteral("cellspacing=0");
    QString bodySourceAttribute = QStringLiteral("src"); // the body frame's attribute as written ("SRC")
    // Last, so that the windows that list the first fields in braces keep them.
    QString heading;    // the index page's heading where it differs from the title
    bool breakAfterHeaderRow = true; // a line break after the index table's header row
    bool frameEndsWithBreak = false; // a line break after the frame page's "</frameset></html>"
    QString numberEnd = QStringLiteral(". "); // what follows a row's number in its cell ("1. </td>")
};

struct DocumentIndexRow {
    QString text;  // the shown name (the list's first column)
    QString key;   // the file name in the folder
};

// The file address of a path, percent-encoded ("file:///a/b%20c.htm").
QString EncodedFileUrl(const QString& path);

// doc-index.htm: one link per row, numbered from 1, to folderPath + key.
QString BuildDocumentIndexPage(const DocumentIndexTexts& texts, const QString& folderPath,
                               const QList<DocumentIndexRow>& rows);
// default.htm: the index frame showing indexSource, the body frame showing bodySource
// (both written into single-quoted attributes as given, escaped).
QString BuildDocumentFramePage(const DocumentIndexTexts& texts, const QString& indexSource,
                               const QString& bodySource);

// Writes both pages into the folder (the body frame opens the first row's
// document). Returns the frame page's path, or "" when a write failed (the
// write reports it) or there are no rows.
QString WriteDocumentIndexPages(const DocumentIndexTexts& texts, const QString& folderPath,
                                const QList<DocumentIndexRow>& rows);

} // namespace modFileIO
