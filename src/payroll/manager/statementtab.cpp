// The Financial Statements tab's page: the statement on show written as the
// Financial Statement page and shown; building the statement into the list.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlv3.h"
#include "core/folders.h"
#include "core/ui/unreadmsg.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "model/payroll/payrollrecords.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"

#include <exception>

namespace modPaymentManager {

using namespace modPayrollRecords;

namespace {
const QString kFinancial = QStringLiteral("Financial");
QString Chosen(const QvCboList3* list) { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }
} // namespace

QString frmMDIPaymentManager::BuildStatementHtml(const QString& typeCode, const QString& assistant,
                                                 const QString& date) {
    // An empty list of a statement that could not be read is no statement to keep.
    if (m_statementUnread)
        return QString();
    try {
        StatementPage page;
        page.typeCode = typeCode;
        page.assistant = assistant;
        page.date = date;
        page.statementType = Chosen(qvcbol[200]);
        // The heading names the payee chosen now, whatever the document's subject.
        page.payeeLines = StatementPayeeLines(Chosen(qvcbol[202]));
        page.startText = vb::TextOf(qvdt[200]->Value());
        page.endText = vb::TextOf(qvdt[201]->Value());
        page.rowsHtml = qvlv[200]->OutputHTMLTableRows(true);
        return modPayrollRecords::BuildStatementHtml(page);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

void frmMDIPaymentManager::DoStatement(QString& type, QString& payee, QString& start, QString& end) {
    if (!FinStmnts)
        return;
    vb::Hourglass busy; // a statement over years of checks takes a while
    m_statementUnread = !FinStmnts->DoStatement(type, payee, start, end);
    if (m_statementUnread)
        modValidation::ShowUnableToRead(StatementNotReadMessage());
}

void frmMDIPaymentManager::OpenStatementAsWebPage() {
    QString page = BuildStatementHtml(QStringLiteral("fs"), Chosen(qvcbol[202]), vb::FormatDateTime(vb::Now()));
    if (page.isEmpty()) {
        vb::MsgBox(PageNotBuiltMessage(), vb::vbExclamation);
        return;
    }
    modFileIO::EnsureDataFolder(kFinancial);
    const QString name = QStringLiteral("FinancialStatement.htm");
    modFileIO::WriteAndShowDocument(kFinancial, kFinancial, page, modMain::gstrDataPath + "/" + kFinancial + "/" + name,
                                    name);
}

} // namespace modPaymentManager
