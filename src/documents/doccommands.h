#pragma once
// The commands on saved documents: show, edit, delete, rename and send. They
// work on the window's lists through the small interfaces below, so the logic
// stays free of widgets; the list views and list boxes adapt to them.
#include <QString>
#include <QStringList>
#include <functional>

namespace modFileIO {

// A window's list of saved documents; rows are numbered from 1, a row's key is
// the document's file name.
class DocumentListRef {
public:
    virtual ~DocumentListRef() = default;
    virtual int Count() const = 0;
    virtual int SelectedIndex() const = 0; // 0 when no row is selected
    virtual QString Key(int index) const = 0;
    virtual void Select(int index) = 0;
    virtual void Remove(int index) = 0;
    // Appends a row (selecting it): text, then the further columns.
    virtual void AddEntry(const QString& key, const QString& text, const QStringList& columns) = 0;
    virtual bool IsVisible() const { return true; }
    virtual void SetFocus() {}
};

// A window's folder list (item 0 its own folder, the rest folders of
// "Employee Documents").
class FolderListRef {
public:
    virtual ~FolderListRef() = default;
    virtual int ListIndex() const = 0; // -1 when nothing is selected
    virtual QString List(int index) const = 0;
    virtual bool IsVisible() const { return true; }
    virtual void SetFocus() {}
};

// Shows a document in the preferred browser ("Browser"), else with QuorvUtil.
void ShowDocument(const QString& kind, const QString& folder, const QString& fileName,
                  const FolderListRef* folderList = nullptr);
// Writes the text (emptied on success) and shows the file. A failed write is
// reported by the write and a stale file is not shown as the new one.
void WriteAndShowDocument(const QString& kind, const QString& folder, QString& text, const QString& path,
                          const QString& fileName);
// Opens a document in the preferred HTML editor ("HTMLEditer").
void EditSavedDocument(const QString& kind, const QString& folder, const QString& fileName,
                       DocumentListRef* documentList = nullptr, const FolderListRef* folderList = nullptr);
// Deletes a document after the confirmation; the list row goes only when the
// file is gone. Returns true when the file was deleted.
bool DeleteSavedDocument(const QString& kind, const QString& folder, const QString& fileName,
                         DocumentListRef* documentList = nullptr, const FolderListRef* folderList = nullptr);
// Removes the first row whose key equals key ignoring case.
void RemoveListViewItemByKey(DocumentListRef& documentList, const QString& key);

// ---- Rename and send ----

// What the file name and folder dialog is asked and answers.
struct FilePathRequest {
    QString caption;
    QString rootFolder;    // the window's own top-level folder
    QString currentFolder; // the folder item selected now
    QString proposedName;
    bool showCopyBox = false;
};
struct FilePathAnswer {
    QString response;     // "OK" or "Cancel"
    QString relativePath; // the chosen folder item
    QString fileName;     // the chosen name, without extension
    bool copy = false;    // "Send/move copy" ticked
};
using FilePathAsker = std::function<FilePathAnswer(const FilePathRequest&)>;
// Installs the dialog (the shell installs frmGetFilePath); returns the previous
// one. Without one every request is answered "Cancel".
FilePathAsker SetFilePathAsker(FilePathAsker asker);
FilePathAnswer AskFilePath(const FilePathRequest& request);

// A file name is coded ("pc-3 15 24-Alpha;Smith.htm") when it has exactly
// three "-" parts and the first is a known document type code.
bool IsCodedFileName(const QString& fileName);

// Renames, moves or copies the selected document (copying or moving into an
// assistant's folder sends it) and updates the document list to match disk.
void RenameOrSendDocument(const QString& kind, const QString& rootFolder, FolderListRef& folderList,
                          DocumentListRef& documentList);

// Replaces (or creates) target with a copy of source: the copy is complete
// before it takes the target's name. False when it failed (target unchanged).
bool CopyFileReplacing(const QString& source, const QString& target);
// Moves source to target, replacing target only once the move is sure.
bool MoveFileReplacing(const QString& source, const QString& target);
// Deletes a file, also a read-only one. True when no file is left at path.
bool DeleteFileForced(const QString& path);

} // namespace modFileIO

namespace modFileIO {

// ---- Save as ----

// The suggestion made unique among folder's ".htm" files (a short "-n" ending
// is cut first), the dialog asked; the chosen folder item, the name and the
// copy box ("True"/"False"), all "" unless the answer was OK.
QStringList PromptForFilePath(const QString& rootFolder, const QString& folder, const QString& fileName,
                              bool showCopyBox);
// The suggestion made unique in gstrDataPath/folder (no dialog).
QString UniqueDocumentName(const QString& folder, const QString& fileName);
// Saves text as a named ".htm" document in folder or an assistant's folder;
// 0 when folder or text is blank. A failed write is reported and adds no row.
int SaveDocumentAs(const QString& folder, const QString& fileName, QString& text,
                   DocumentListRef* documentList = nullptr, bool sameFolder = true);
// SaveDocumentAs, then the caller's text is "" and the window's last document
// search is repeated (doPreviousSearch: the window's DoPreviousDocumentSearch).
void SaveDocumentAsPrompt(const QString& fileName, const QString& folder, QString& text,
                          DocumentListRef* documentList = nullptr, bool sameFolder = true,
                          const std::function<void()>& doPreviousSearch = {});

} // namespace modFileIO
