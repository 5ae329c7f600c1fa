/*
 * Runs a document search for a window and puts the result into its list. Both SearchDocuments
 * forms end in the one that takes a DocumentSearch; with remember on it stores that search in the
 * window, which is what RepeatDocumentSearch later reads back. Windows are reached through
 * dynamic_cast to small interfaces, so a plain QWidget is accepted and the steps it does not
 * support drop out.
 */
#include "documents/ui/docsearchui.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/ui/listhelpers.h"
#include "documents/ui/documentwindow.h"

#include <QPointer>

namespace modFileIO {

namespace {
const QString kCountSuffix = QStringLiteral(" Doc&uments:");
} // namespace

QString DocumentCountCaption(int count) {
    return QString::number(count) + kCountSuffix;
}

// The suffix test must come first: it fails on an empty caption, for which front() would not be
// valid. "12 Doc&uments:" passes; "Doc&uments:" fails, as the suffix starts with a blank.
bool IsDocumentCountCaption(const QString& caption) {
    return caption.endsWith(kCountSuffix) && caption.front().isDigit();
}

using modFileIO::IDocumentSearchWindow;
using modFileIO::IFileButtonStateWindow;

void SearchDocuments(QWidget* window, QvLV3& documentList, const QString& rootFolder, const DocumentSearch& search,
                     QvLabel3* countLabel, bool remember) {
    // The window may go away while the list is filled (a nested event loop); hold it weakly.
    const QPointer<QWidget> caller(window);
    // The search is stored before the list is filled, so code that runs during the filling already
    // sees the new one.
    if (remember)
        if (auto* w = dynamic_cast<IDocumentSearchWindow*>(window))
            w->DocumentSearchParams = search;

    const QList<DocumentRow> rows = FindDocuments(rootFolder, search);
    QList<QvLV3::Entry> entries;
    entries.reserve(rows.size());
    for (const DocumentRow& row : rows)
        entries.append({row.name, {row.description, row.date}, row.key});
    if (remember) {
        // By date: the rows added once, already in the date sort's order.
        modDataOps::ListEntriesByDate(documentList, entries, 2, 0);
        // The count is taken from the filled list, so caption and list agree.
        const int count = documentList.ListItemsCount();
        if (countLabel)
            countLabel->setCaption(DocumentCountCaption(count));
        if (count > 1)
            documentList.setListIndex(1);
    } else {
        // This listing leaves the remembered search, the count label and the selection rule out,
        // and the rows keep the order FindDocuments gave.
        documentList.Reset();
        documentList.AddEntries(entries);
    }
    if (caller)
        if (auto* w = dynamic_cast<IFileButtonStateWindow*>(caller.data()))
            w->UpdateFileButtonState();
}

void SearchDocuments(QWidget* window, QvLV3& documentList, const QString& rootFolder, const QString& folder,
                     const QString& typeFilter, const QString& monthFilter, const QString& findText,
                     QvLabel3* countLabel, bool remember) {
    SearchDocuments(window, documentList, rootFolder, DocumentSearch{folder, typeFilter, monthFilter, findText},
                    countLabel, remember);
}

void RepeatDocumentSearch(QWidget* window, QvLV3& documentList, const QString& rootFolder, QvLabel3* countLabel) {
    auto* w = dynamic_cast<IDocumentSearchWindow*>(window);
    // A null window also ends here, since dynamic_cast of a null pointer gives null.
    if (!w || !w->DocumentSearchParams)
        return;
    // A copy: the search stores it again.
    const DocumentSearch search = *w->DocumentSearchParams;
    SearchDocuments(window, documentList, rootFolder, search, countLabel, true);
}

bool CallDoPreviousDocumentSearch(QWidget* window) {
    auto* w = dynamic_cast<IDocumentSearchWindow*>(window);
    if (!w)
        return false;
    w->DoPreviousDocumentSearch();
    return true;
}

std::function<void()> PreviousDocumentSearchOf(QWidget* window) {
    // The callable holds a QPointer, which turns null when the window is destroyed, so it may be
    // kept longer than the window lives.
    return [caller = QPointer<QWidget>(window)] {
        if (caller)
            CallDoPreviousDocumentSearch(caller.data());
    };
}

} // namespace modFileIO
