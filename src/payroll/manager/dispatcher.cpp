// The Payroll Manager's command table: every button, menu item, list key and
// double-click reaches its action through qvcmd_click by index. Indices 0 to 4
// select a tab (the base's), 5 is help and 7 the options menu.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/validationmsg.h"
#include "documents/doccommands.h"
#include "documents/taxreferences.h"
#include "documents/ui/docsearchui.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/payrollforms.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"

#include <QTreeWidgetItem>

namespace modPaymentManager {

namespace {
// Binds command indices to handlers once, then routes each click through the base window, which
// runs the handler stored under that index. Most handlers hand straight on to the tab's own
// operation. The commands on filed documents share one method that derives the list from the index
// and keeps the per-tab lists and the documents list in step after a delete. Button states are
// worked out from list row counts, so they are refreshed after the lists have changed.
const QString kFinancial = QStringLiteral("Financial");
// Gives an empty string when no entry is chosen, since a negative list index cannot be used to
// look up a text.
QString Chosen(const QvCboList3* list) { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }
} // namespace

// The handlers capture the window and read choosers and lists when they run, so a choice made
// after this call still counts.
void frmMDIPaymentManager::BuildCommands() {
    SetCommand(5, [this] { ShowTabHelp(); });
    SetCommand(100, [this] { AddSupplementalPayment(qvPayCheck->Payee()); });
    SetCommand(102, [this] { PayCheck(); });
    SetCommand(103, [this] { OpenCheckStub(); });
    SetCommand(104, [this] { SaveCheckStubAsWebPage(); });
    SetCommand(105, [this] { VoidCheck(); });
    // The index is captured by value, because the loop variable is gone by the time a handler
    // runs.
    for (int i : {106, 107, 108, 302, 303, 304, 404, 405, 406})
        SetCommand(i, [this, i] { DocumentCommand(i); });
    SetCommand(201, [this] { StatementReset(); });
    SetCommand(202, [this] { SaveStatementAsWebPage(); });
    SetCommand(203, [this] { OpenStatementAsWebPage(); });
    SetCommand(300, [this] {
        modProbDomainFinancial::OpenTimeSheetDocument(Chosen(qvcbol[300]), qvlv[300]);
    });
    SetCommand(301, [this] { SaveTimeSheetAsWebPage(); });
    SetCommand(305, [this] { OpenTimeSheetEntry(QStringLiteral("View"), qvlv[300]); });
    SetCommand(306, [this] { OpenTimeSheetEntry(QStringLiteral("Edit"), qvlv[300]); });
    SetCommand(307, [this] { DeleteTimeSheetEntry(qvlv[300]); });
    SetCommand(401, [this] { documents->Search(); });
    SetCommand(402, [this] {
        documents->Clear();
        // Focus goes to the search box only when it can take input at once.
        if (qvtxt[400]->isVisible() && qvtxt[400]->isEnabled())
            qvtxt[400]->setFocus();
    });
    SetCommand(403, [this] { BrowseAllFinancialDocuments(); });
    SetCommand(407, [this] { BrowseDocumentList(qvlst, qvlv[400]); });
    SetCommand(408, [this] { RenameOrSend(); });
    SetCommand(500, [this] { OpenTransactionJournalAsWebPage(); });
    SetCommand(501, [this] { SaveTransactionJournalAsWebPage(); });
    SetCommand(502, [this] { ShowTransactionDetails(qvlv[501]); });
    // The tax tool bar: the index is the reference's own (1000 the calculator).
    for (int i = 1000; i <= 1004; ++i)
        SetCommand(i, [i] { modFileIO::OpenTaxReference(i); });
}

void frmMDIPaymentManager::qvcmd_click(int index) {
    // The base goes first, so that the tool bar is placed against the newly selected tab.
    QvManagerWindow::qvcmd_click(index);
    // Selecting a tab also moves the tax tool bar onto it.
    if (index >= 0 && index < 5)
        PositionTaxToolBar();
}

void frmMDIPaymentManager::DocumentCommand(int index) {
    // Picks the list the command belongs to: 107 gives list 100, 303 gives 301 and 405 gives 400.
    // A row selected in another list does not count.
    const int group = index < 300 ? 100 : index < 400 ? 301 : 400;
    QvLV3* list = qvlv[group];
    QTreeWidgetItem* row = list->SelectedItem();
    if (!row) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document"), list);
        return;
    }
    // Copied before any command runs, because a delete may take the row away and the key is still
    // needed for the other lists.
    const QString file = QvLV3::ItemKey(row);
    QvLV3DocumentList docs(*list);
    QvListFolderList folders(*qvlst);
    switch (index) {
    case 106:
    case 302:
        modFileIO::ShowDocument(kFinancial, kFinancial, file);
        return;
    case 404:
        modFileIO::ShowDocument(kFinancial, kFinancial, file, &folders);
        return;
    case 107:
    case 303:
        modFileIO::EditSavedDocument(kFinancial, kFinancial, file);
        return;
    case 406:
        // Folder and name are passed empty here, and both list adapters go along instead.
        modFileIO::EditSavedDocument(kFinancial, QString(), QString(), &docs, &folders);
        return;
    case 108:
    case 304:
        // The other list loses the row only once the file is gone (the delete asks first).
        if (modFileIO::DeleteSavedDocument(kFinancial, kFinancial, file, &docs)) {
            QvLV3DocumentList all(*qvlv[400]);
            modFileIO::RemoveListViewItemByKey(all, file);
        }
        // Runs after a declined delete too. With the last stub gone, list 100 counts 0 rows and
        // commands 106 to 108 go off.
        UpdateFileButtonState();
        return;
    case 405:
        if (modFileIO::DeleteSavedDocument(kFinancial, QString(), QString(), &docs, &folders)) {
            // The document may be a check stub or a time sheet, so its key is tried in both filed
            // lists.
            QvLV3DocumentList stubs(*qvlv[100]);
            QvLV3DocumentList sheets(*qvlv[301]);
            modFileIO::RemoveListViewItemByKey(stubs, file);
            modFileIO::RemoveListViewItemByKey(sheets, file);
        }
        UpdateFileButtonState();
        return;
    default:
        return;
    }
}

void frmMDIPaymentManager::StatementReset() {
    for (int i : {200, 201, 202}) {
        // Read before the index is set, since afterwards it could not tell a real move from an
        // entry that was already first.
        const int before = qvcbol[i]->ListIndex();
        qvcbol[i]->setListIndex(0);
        // Each setting runs the choice's handling, also when the entry was already chosen.
        if (before == 0)
            qvcbol_Click(i);
    }
    // Read only after the loop, so the values reflect whatever the choice handling changed. They
    // are named variables because DoStatement takes them by non-const reference.
    QString type = Chosen(qvcbol[200]);
    QString payee = Chosen(qvcbol[202]);
    QString start = vb::TextOf(qvdt[200]->Value());
    QString end = vb::TextOf(qvdt[201]->Value());
    // Stored before the call, so it holds the values as requested. Each of the four fields ends in
    // a bar, so blank type and payee give "||start|end|".
    StatementSearchParams = type + '|' + payee + '|' + start + '|' + end + '|';
    DoStatement(type, payee, start, end);
}

void frmMDIPaymentManager::RenameOrSend() {
    documents->RenameSend();
    // A rename can change what the filed lists should show, so they are refilled before the button
    // states are taken from their row counts.
    RefillFiledLists();
    UpdateFileButtonState();
}

} // namespace modPaymentManager
