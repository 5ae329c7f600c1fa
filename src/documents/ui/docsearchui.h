#pragma once
// The document search as the module windows use it: fills a window's document
// list (a qvLV3 with the columns "Name", "Desc." and "Date", the row key being
// the file name), counts it, selects its first row, remembers the search in the
// window and asks the window to update its document buttons. The window's
// optional members are found by capability (documents/ui/documentwindow.h); a window
// without one is skipped at that step.
#include "documents/docsearch.h"

#include <QString>
#include <functional>

class QWidget;
class QvLV3;
class QvLabel3;

namespace modFileIO {

// The count above a documents list once a listing wrote it: "<n> Doc&uments:".
QString DocumentCountCaption(int count);
// Whether the caption is such a count, not the bare caption of a list not yet listed.
bool IsDocumentCountCaption(const QString& caption);

// Lists the documents of rootFolder (search.folder blank) or of
// "Employee Documents/" + search.folder into documentList, in the order the
// file system gives them. With remember: the window keeps the search as asked,
// the rows are sorted by date (earliest first), countLabel reads
// "<n> Doc&uments:" and row 1 is selected when there are several rows. The
// window's UpdateFileButtonState runs in any case.
void SearchDocuments(QWidget* window, QvLV3& documentList, const QString& rootFolder, const DocumentSearch& search,
                     QvLabel3* countLabel, bool remember);
void SearchDocuments(QWidget* window, QvLV3& documentList, const QString& rootFolder, const QString& folder,
                     const QString& typeFilter, const QString& monthFilter, const QString& findText,
                     QvLabel3* countLabel, bool remember);

// The body of a window's DoPreviousDocumentSearch: repeats the window's
// remembered search with remember on; a window that remembers none lists
// nothing.
void RepeatDocumentSearch(QWidget* window, QvLV3& documentList, const QString& rootFolder, QvLabel3* countLabel);

// Calls the window's DoPreviousDocumentSearch; false when it has none.
bool CallDoPreviousDocumentSearch(QWidget* window);
// The same as a callable for the routines that take one (save as, the remote
// update); it does nothing once the window is gone.
std::function<void()> PreviousDocumentSearchOf(QWidget* window);

} // namespace modFileIO
