#pragma once
// The document store's file services: the folders of the document tree under
// the data folder, whole text files, the reserved names of generated documents,
// the meta block every saved document carries, the head lines of a page, the
// error log and the temporary files of the data folder.
//
// Encoding: HTML pages (".htm", ".html") are written in the charset their head
// declares (iso-8859-1), characters outside it as numeric character references;
// every other text file (state files, the log, the tax file) is UTF-8.
#include <QString>
#include <QStringList>
#include <exception>
#include <source_location>

namespace modFileIO {

// ---- Folders of the document tree ----

// Creates gstrDataPath + "/" + subFolder (only its last level) when missing.
// Failures (missing parent, a file of that name, no rights) are ignored.
void EnsureDataFolder(const QString& subFolder);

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

// ---- Text files ----

// Replaces the file at path by the text: writes a temporary file beside it and
// renames it over the old one, so a failed write leaves the old file whole.
// A read-only file is replaced too. On success the caller's text is emptied
// and true returned. A denied access shows the "permission was denied" box;
// every other failure is silent. On failure the text keeps its value.
bool WriteTextFile(QString& text, const QString& path);
bool WriteTextFile(const QString& text, const QString& path);
// The same; deniedShown tells the caller that the failure was a denied access
// whose box has been shown, so that it does not report the failure again.
bool WriteTextFile(QString& text, const QString& path, bool& deniedShown);

// Adds the text at the end of the file (created when missing). The caller's
// text is always emptied. Returns whether the text was written.
bool AppendTextFile(QString& text, const QString& path);

// The whole content of the text file, or "" when missing, locked or empty.
QString ReadTextFile(const QString& path);

// True when a file (not a folder) exists at path.
bool FileExists(const QString& path);

// The file name without its last extension / the last extension in upper case.
QString GetFileBaseName(const QString& fileName);
QString GetFileExtension(const QString& fileName);

// True for the fixed file names of the generated documents (ignoring case).
bool IsReservedDocumentName(const QString& fileName);
const QStringList& ReservedDocumentNames();

// The bytes a text becomes in the file at path, and back (see the top).
QByteArray EncodeTextForFile(const QString& text, const QString& path);
QString DecodeTextFromFile(const QByteArray& bytes, const QString& path);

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

// ---- Error log and temporary files ----

// Appends message + CRLF to gstrDataPath + "/err.log", then deletes the window
// state files of the data folder (every ".tmp" file but the remote data copy).
void LogError(const QString& message);

// Notes a failure that the code catches and gets over, as one line of
// err.log: where it was caught (file, line and function) and its cause (the
// error number and description, or the exception's text). The window state
// files stay. Without a data folder the line goes to the standard error.
void LogCaught(const std::exception& e, std::source_location where = std::source_location::current());
// The same inside a catch of anything: the cause is the exception in flight,
// when it is a std::exception.
void LogCaught(std::source_location where = std::source_location::current());

// Deletes every file directly in the data folder whose extension is TMP (any
// case). Stops at the first file that cannot be deleted and returns false.
bool DeleteTempFiles();

// Deletes the window state files: DeleteTempFiles less the remote data copy
// "QuorvDat.tmp", which the workstation pull keeps between its runs.
bool DeleteStateFiles();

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
