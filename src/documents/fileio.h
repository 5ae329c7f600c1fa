#pragma once
// The document store's file services: the folders of the document tree under
// the data folder, the meta block every saved document carries and the head
// lines of a page. Whole text files, the error log and the reserved names of
// generated documents are the core's (core/textfiles.h, core/errorlog.h,
// core/documentnames.h), in the same namespace.
#include <QString>
#include <QStringList>

namespace modFileIO {

// ---- Folders of the document tree ----

// The per-assistant folders of the document tree: reads the assistants'
// names from the session's data file (in name order) and, for each,
// ensures "Employee Documents/<name> Inbox" and "Employee Documents/Private
// <name>", then "My Inbox". With no assistants only "Employee Documents".
// A failure ends it silently.
void CreateAssistantFolders();
// The same for the given names, in their order. A name that could leave its
// folder (a path character, "." or "..") gets no folders.
void CreateAssistantFolders(const QStringList& assistantNames);

// The entries of a folder list: firstEntry (when not blank), then the
// sub-folders of "Employee Documents" sorted ignoring case. Ensures firstEntry's
// folder and the assistants' folders first.
QStringList DocumentFolderEntries(const QString& firstEntry);

// Fills a folder list box (any list with Clear, AddItem, ListCount and
// setListIndex) with DocumentFolderEntries and selects item 0.
template <class List> void FillDocumentFolderList(const QString& firstEntry, List& list) {
    const QStringList entries = DocumentFolderEntries(firstEntry);
    list.Clear();
    for (const QString& entry : entries)
        list.AddItem(entry);
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

// The sub-folder name of a folder list's selection: "" for no selection (-1)
// and for item 0 (the window's own folder).
template <class List> QString GetSelectedFolderName(const List& list) {
    const int index = list.ListIndex();
    return index > 0 ? list.List(index) : QString();
}

// The folder relative to the data folder of a folder list entry: entry 0 is a
// top-level folder, any other "Employee Documents/" + the entry; "" for -1.
QString RelativeFolderOfEntry(const QString& entryText, int listIndex);

// ---- Document meta block and type codes ----

// The three meta lines (type code, assistant, date as the short date), CRLF
// between them. Values are HTML-escaped.
QString GetDocumentMetaTags(const QString& typeCode, const QString& assistant, const QString& date);

struct DocumentMeta {
    QString typeCode;
    QString assistant;
    QString date;
};
// Reads the meta block back from a document's text (lines anywhere, any case);
// a missing or unterminated field reads as "".
DocumentMeta ParseDocumentMetaTags(const QString& text);
void ParseDocumentMetaTags(const QString& text, QString& typeCode, QString& assistant, QString& date);

// The description of a type code ("" when not in the table) and its filter
// title (the extension in upper case + " Document" when not in the table).
QString GetDocumentTypeTitle(const QString& typeCode);
QString GetDocumentTypeFilterTitle(const QString& typeCode, const QString& fileName);

// ---- Head of a page ----

// "<!DOCTYPE HTML PUBLIC ...>" (HTML 4.01 Transitional), no line break after it.
QString GetHtmlDoctype();
// Content type, generator and creation date meta lines, CRLF between them.
QString GetHtmlMetaTags();

// ---- Lists ----

// The text made unique among the items (ignoring case): a short "-n" ending
// (at most two characters after the last "-") is cut, then "", "-1", "-2"...
// are tried in turn.
QString GetUniqueListText(const QStringList& items, const QString& text);
template <class List> QString GetUniqueListText(const List& list, const QString& text) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.List(i);
    return GetUniqueListText(items, text);
}

} // namespace modFileIO
