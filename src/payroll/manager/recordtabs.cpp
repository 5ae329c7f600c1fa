// The record tabs' operations: the transaction journal, the statement page,
// the time sheet tab's actions, the documents browsing and the filing of the
// window's pages. These are their least forms, kept so the window runs; the
// record tabs' own code replaces this file as a whole.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "payroll/timesheetcommands.h"

namespace modPaymentManager {

int frmMDIPaymentManager::FillTransactionJournal(QvLV3* list, const QString& payee, const QString& start,
                                                 const QString& end) {
    JournalSearchParams = payee.trimmed() + '|' + start + '|' + end + '|';
    if (list)
        list->Reset();
    if (auto it = qvcmd.find(502); it != qvcmd.end())
        it->second->setEnabled(list && list->ListItemsCount() > 0);
    return list ? list->ListItemsCount() : 0;
}

void frmMDIPaymentManager::OpenTransactionJournalAsWebPage() {}

void frmMDIPaymentManager::ShowTransactionDetails(QvLV3* list) { (void)list; }

void frmMDIPaymentManager::OpenStatementAsWebPage() {}

void frmMDIPaymentManager::ListUnpaidTimeSheetEntries(QvLV3* list, const QString& assistant) {
    modProbDomainFinancial::FillUnpaidTimeSheet(this, list, assistant, qvlbl[301]);
    unsetCursor();
}

void frmMDIPaymentManager::OpenTimeSheetEntry(const QString& mode, QvLV3* list) {
    modProbDomainFinancial::ShowTimeSheetEntry(this, mode, list);
}

bool frmMDIPaymentManager::DeleteTimeSheetEntry(QvLV3* list) {
    const bool deleted = modProbDomainFinancial::DeleteTimeSheetEntry(this, list);
    UpdateFileButtonState();
    return deleted;
}

void frmMDIPaymentManager::BrowseAllFinancialDocuments() {
    if (documents)
        documents->BrowseFolder();
}

void frmMDIPaymentManager::BrowseDocumentList(QvList3* folders, QvLV3* list) {
    (void)folders;
    (void)list;
    if (documents)
        documents->BrowseDocumentList();
}

void frmMDIPaymentManager::DoPreviousDocumentSearch() {
    if (documents)
        documents->DoPreviousDocumentSearch();
}

void frmMDIPaymentManager::SaveTransactionJournalAsWebPage() {}
void frmMDIPaymentManager::SaveCheckStubAsWebPage() {}
void frmMDIPaymentManager::SaveStatementAsWebPage() {}
void frmMDIPaymentManager::SaveTimeSheetAsWebPage() {}

} // namespace modPaymentManager
