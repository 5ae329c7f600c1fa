// The Financial Documents tab's repeated listing and browsing, through the
// documents pane: the browse pages go into the browsed folder, and browsing
// the whole folder puts the listing choice, search and row back.
#include "payroll/manager/frmmdipaymentmanager.h"

namespace modPaymentManager {

void frmMDIPaymentManager::DoPreviousDocumentSearch() {
    if (documents)
        documents->DoPreviousDocumentSearch();
}

// The pane browses its own folder list and documents list (qvlst and qvlv(400)).
void frmMDIPaymentManager::BrowseDocumentList(QvList3* folders, QvLV3* list) {
    (void)folders;
    (void)list;
    if (documents)
        documents->BrowseDocumentList();
}

void frmMDIPaymentManager::BrowseAllFinancialDocuments() {
    if (documents)
        documents->BrowseFolder();
}

} // namespace modPaymentManager
