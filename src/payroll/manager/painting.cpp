// The Payroll Manager's help, its statement types made anew, the check
// recomputed for the main window, and what unloading releases.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcombo.h"
#include "controls/qvlv3.h"
#include "core/datafile.h"
#include "core/startup.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "documents/htmlhelp.h"
#include "model/payroll/payrollrecords.h"
#include "payroll/paycheck/aopaycheck.h"
#include "shell/frmmdimain.h"

#include <QKeyEvent>
#include <QPaintEvent>

namespace modPaymentManager {

// Hands help, painting and key releases to the base window, keeps the tax tool bar on the pane
// that shows, and refills the statement types without losing the chosen one.
// UpdateFinancialStatements makes a new FinStmnts first, while RefillStatementTypes reuses the
// present one; both then go through FillStatementTypes, which clears the choice, so they note its
// text beforehand.
void frmMDIPaymentManager::ShowTabHelp() { ShowPaneHelp(); }

const QWidget* frmMDIPaymentManager::MouseMoveSpare() const {
    // Looked up with find, since a const method can't use the inserting operator; null is returned
    // if list 200 hasn't been made.
    auto it = qvcbol.find(200);
    return it == qvcbol.end() ? nullptr : it->second;
}

void frmMDIPaymentManager::paintEvent(QPaintEvent* event) { QvManagerWindow::paintEvent(event); }

bool frmMDIPaymentManager::eventFilter(QObject* watched, QEvent* event) {
    // However a pane comes to show (its button, a menu item, the saved state),
    // the tax tool bar moves onto it.
    if (event->type() == QEvent::Show)
        for (int i = 0; i < 5; ++i)
            if (auto it = fra.find(i); it != fra.end() && it->second == watched) {
                PositionTaxToolBar();
                break;
            }
    // The event goes on to the base class even after the tool bar has moved, so the pane's Show is
    // not swallowed.
    return QvManagerWindow::eventFilter(watched, event);
}

void frmMDIPaymentManager::keyReleaseEvent(QKeyEvent* event) { QvManagerWindow::keyReleaseEvent(event); }

// Runs the assistant list's click handler, as if the assistant had been chosen again.
void frmMDIPaymentManager::UpdatePayCheck() { qvcbol_Click(100); }

void frmMDIPaymentManager::UpdateFinancialStatements() {
    QvCboList3* types = qvcbol[200];
    // Kept as text, because a type may stand at another index once the list is refilled.
    const QString kept = types->ListIndex() >= 0 ? types->List(types->ListIndex()) : QString();
    if (!modMain::gdbMain)
        return;
    modMain::TryStep([this] {
        FinStmnts = std::make_unique<clsFinStmnts>();
        FinStmnts->Init(modMain::gdbMain, m_statementSink.get());
    });
    FillStatementTypes();
    modUI::SelectListItemByText(*types, kept);
}

void frmMDIPaymentManager::RefillStatementTypes() {
    QvCboList3* types = qvcbol[200];
    const QString kept = types->ListIndex() >= 0 ? types->List(types->ListIndex()) : QString();
    if (!FinStmnts)
        return;
    FillStatementTypes();
    // Chosen under IsLoading, unlike in UpdateFinancialStatements: RefreshRecordViews builds the
    // statement itself right afterwards. The old value is put back, not false, so a call made
    // during loading leaves the flag set.
    const bool was = IsLoading;
    IsLoading = true;
    modUI::SelectListItemByText(*types, kept);
    IsLoading = was;
}

void frmMDIPaymentManager::FillStatementTypes() {
    QvCboList3* types = qvcbol[200];
    modMain::TryStep([this, types] {
        // Refilled quietly: the caller chooses the type again.
        const bool was = IsLoading;
        IsLoading = true;
        const bool read = FinStmnts->PopulateStatementTypes(*types);
        types->setListIndex(-1);
        IsLoading = was;
        if (!read)
            modValidation::ShowUnableToRead(modPayrollRecords::StatementTypesNotReadMessage());
    });
}

QString frmMDIPaymentManager::SelectedPeriodText() const { return PeriodPresetText(); }
// False when there is no check control, so callers need not test for one.
bool frmMDIPaymentManager::PayCheckPaid() const { return qvPayCheck && qvPayCheck->Paid(); }
bool frmMDIPaymentManager::PayCheckHasSuppPay() const { return qvPayCheck && qvPayCheck->HasSuppPay(); }

} // namespace modPaymentManager
