// The Time Sheets tab's actions: the chosen assistant's unpaid entries listed,
// viewed, edited and deleted; an edit or a deletion reads every view again and
// brings the unpaid check on the Check Stubs tab up to date when an entry of
// its payee really changed.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "model/payroll/payrollrecords.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/payrollforms.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"

#include <QPointer>

namespace modPaymentManager {

using namespace modPayrollRecords;

namespace {

QString Chosen(const QvCboList3* list) { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }

// Recomputes the check as a choice of its period preset would, when the rule
// says so; a check with supplemental pay only after the Master agreed, since
// the new check carries none.
void RefreshCheckAfterTimeSheetChange(frmMDIPaymentManager& w, bool entryChanged, const QString& assistant) {
    UnpaidCheckState check;
    check.payee = w.qvPayCheck->Payee();
    check.preset = Chosen(w.qvcbol[101]);
    check.paid = w.qvPayCheck->Paid();
    check.hasSuppPay = w.qvPayCheck->HasSuppPay();
    switch (CheckRefreshAfterTimeSheetChange(entryChanged, assistant, check)) {
    case CheckRefresh::Leave:
        return;
    case CheckRefresh::AskFirst:
        if (w.isVisible())
            w.repaint();
        if (vb::MsgBox(ConfirmUpdatePayCheckMessage(), vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
        break;
    case CheckRefresh::Refresh:
        break;
    }
    vb::Hourglass busy;
    w.qvcbol_Click(101);
}

} // namespace

void frmMDIPaymentManager::ListUnpaidTimeSheetEntries(QvLV3* list, const QString& assistant) {
    modProbDomainFinancial::FillUnpaidTimeSheet(this, list, assistant, qvlbl[301]);
    unsetCursor();
}

void frmMDIPaymentManager::OpenTimeSheetEntry(const QString& mode, QvLV3* list) {
    const int row = list ? list->ListIndex() : -1;
    const QPointer<frmMDIPaymentManager> alive(this);
    const bool done = modProbDomainFinancial::ShowTimeSheetEntry(this, mode, list);
    if (!alive)
        return;  // closed while the dialog was open: nothing of it to bring up to date
    if (!done || mode.compare(QStringLiteral("Edit"), Qt::CaseInsensitive) != 0 || !list) {
        unsetCursor();
        return;
    }
    const QString assistant = Chosen(qvcbol[300]);
    {
        vb::Hourglass busy;
        // The edited row, whatever the editor left selected.
        list->setListIndex(int16_t(row));
        RefreshRecordViews();
    }
    RefreshCheckAfterTimeSheetChange(*this, true, assistant);
    unsetCursor();
}

bool frmMDIPaymentManager::DeleteTimeSheetEntry(QvLV3* list) {
    const QString assistant = Chosen(qvcbol[300]);
    const bool deleted = modProbDomainFinancial::DeleteTimeSheetEntry(this, list);
    if (deleted) {
        vb::Hourglass busy;
        RefreshRecordViews();
    }
    // The check follows only a deletion that happened, of its own payee's entry.
    RefreshCheckAfterTimeSheetChange(*this, deleted, assistant);
    const bool entries = list && list->ListItemsCount() > 0;
    for (int i : {305, 306, 307})
        if (auto it = qvcmd.find(i); it != qvcmd.end())
            it->second->setEnabled(entries);
    unsetCursor();
    return deleted;
}

} // namespace modPaymentManager
