// Filing the window's pages as documents: the transaction journal, the check
// stub of a paid check, the financial statement and the time sheet, each
// built with today's date and offered under a proposed name in the Financial
// folder or an assistant's folder.
#include "core/errorlog.h"
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcombo.h"
#include "controls/qvlv3.h"
#include "documents/doccommands.h"
#include "documents/ui/docsearchui.h"
#include "documents/ui/listadapters.h"
#include "model/payroll/payrollrecords.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/payrollforms.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/variant.h"

#include <exception>

namespace modPaymentManager {

using namespace modPayrollRecords;

namespace {

const QString kFinancial = QStringLiteral("Financial");
const QString kAllAssistants = QStringLiteral("All Assistants");

QString Chosen(const QvCboList3* list) { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }
QString NowText() { return vb::FormatDateTime(vb::Now()); }

// Hands a built page to the save-as prompt; a page that could not be built is
// reported and nothing is filed.
void File(frmMDIPaymentManager* window, QString& page, const QString& proposedName,
          modFileIO::DocumentListRef* filedList) {
    if (page.isEmpty()) {
        vb::MsgBox(PageNotBuiltMessage(), vb::vbExclamation);
        return;
    }
    modFileIO::SaveDocumentAsPrompt(proposedName, kFinancial, page, filedList, true,
                                    modFileIO::PreviousDocumentSearchOf(window));
}

} // namespace

void frmMDIPaymentManager::SaveTransactionJournalAsWebPage() {
    const QString chosen = Chosen(qvcbol[500]);
    QString page = BuildTransactionJournalHtml(QStringLiteral("tj"), chosen.isEmpty() ? kAllAssistants : chosen,
                                               NowText());
    File(this, page, ProposedDocumentName(chosen, QStringLiteral("Trans Journal"), vb::Today()), nullptr);
}

void frmMDIPaymentManager::SaveCheckStubAsWebPage() {
    // Only a posted check is a record worth filing.
    if (!qvPayCheck->Paid()) {
        if (isVisible())
            vb::MsgBox(UnpaidCheckFilingMessage(), vb::vbExclamation);
        return;
    }
    const QString payee = qvPayCheck->Payee();
    const QString checkDate = qvPayCheck->CheckDate();
    const std::optional<vb::Date> day = vb::ParseDate(checkDate);
    const QString name = day ? ProposedDocumentName(payee, QStringLiteral("check stub for"), *day)
                             : payee + QStringLiteral(" check stub for ") + QString(checkDate).replace('/', ' ');
    QString page;
    try {
        page = BuildWageStatementHtml(QStringLiteral("pc"), payee, NowText());
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        page.clear();
    }
    QvLV3DocumentList filed(*qvlv[100]);
    File(this, page, name, &filed);
}

void frmMDIPaymentManager::SaveStatementAsWebPage() {
    const QString payee = Chosen(qvcbol[202]);
    const QString type = Chosen(qvcbol[200]);
    QString page = BuildStatementHtml(QStringLiteral("fs"), payee.isEmpty() ? kAllAssistants : payee, NowText());
    File(this, page,
         ProposedDocumentName(type.isEmpty() ? QStringLiteral("Financial") : type, QStringLiteral("Statement"),
                              vb::Today()),
         nullptr);
}

void frmMDIPaymentManager::SaveTimeSheetAsWebPage() {
    const QString chosen = Chosen(qvcbol[300]);
    QString page;
    try {
        page = modProbDomainFinancial::TimeSheetPage(QStringLiteral("ts"), chosen.isEmpty() ? kAllAssistants : chosen,
                                                     qvlv[300]);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        page.clear();
    }
    QvLV3DocumentList filed(*qvlv[301]);
    File(this, page, ProposedDocumentName(chosen, QStringLiteral("Time Sheet"), vb::Today()), &filed);
}

} // namespace modPaymentManager
