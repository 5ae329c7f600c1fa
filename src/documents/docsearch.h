#pragma once
// Listing the saved documents of one folder of the document tree: each text
// document becomes an entry (base name, type description, date) read from its
// meta block, narrowed by assistant, document type, month and a text the file
// must contain. The list view that shows the rows is filled by the widgets
// side (documents/ui/docsearchui.h); this part only reads files.
#include <QList>
#include <QString>
#include <optional>

namespace modFileIO {

// A window's remembered document search: the four values exactly as the search
// was asked (before "All Types" and the month are normalised). Kept as a
// structure so any character of a find text repeats unchanged.
struct DocumentSearch {
    QString folder;      // a sub-folder of "Employee Documents", or "" for the window's own folder
    QString typeFilter;  // a filter title, "All Types" or ""
    QString monthFilter; // a text naming a month ("3/15/2024", "03/2024"), or ""
    QString findText;    // a text the file must contain, or ""
    bool operator==(const DocumentSearch&) const = default;
};

// The remembered search as one text value (for a window's state file) and
// back. Fields are joined by "'" each followed by it; "'", "|", "`" and "%"
// inside a field are written as %27, %7C, %60 and %25, so the value never holds
// a state file's separators. An empty text, or fewer than four fields, reads
// as no search.
QString DocumentSearchToText(const DocumentSearch& search);
std::optional<DocumentSearch> DocumentSearchFromText(const QString& text);

// One file as a document list sees it. A file that is not listed has an empty
// name (description and date may still be filled).
struct DocumentEntry {
    QString name;        // the base name
    QString description; // the title of the meta block's type code
    QString date;        // the meta block's date, as stored
    bool IsListed() const { return !name.isEmpty(); }
};

// The entry of the file at path. A blank filter is not applied. Only names
// ending in "htm", "html" or "txt" are read; reserved document names are not
// listed. The find text is looked for, ignoring case, in the whole text and in
// the text with its character references decoded (so "O'Brien" finds the
// escaped "O&#39;Brien"). monthFilter is any text naming a month; one that
// names none lists nothing.
DocumentEntry ReadDocumentEntry(const QString& path, const QString& assistantFilter, const QString& typeFilter,
                                const QString& monthFilter, const QString& findText);

// A month text as "mm/yyyy" ("3/15/2024" and "3/2024" give "03/2024"); a blank
// text gives "" and a text that names no month is returned unchanged.
QString NormalizeMonthFilter(const QString& monthFilter);

// A listed document: the row text, type description, date and the row key
// (the file name with its extension).
struct DocumentRow {
    QString key;
    QString name;
    QString description;
    QString date;
};

// The folder a search reads, relative to the data folder: rootFolder when
// folder is blank, else "Employee Documents/" + folder. "" when folder could
// leave "Employee Documents" (a path character, "." or "..").
QString SearchFolderOf(const QString& rootFolder, const QString& folder);

// Ensures rootFolder, then reads every file of the searched folder in the
// order the file system gives them and returns the listed ones. A missing or
// unusable folder gives no rows.
QList<DocumentRow> FindDocuments(const QString& rootFolder, const DocumentSearch& search);

} // namespace modFileIO
