// The Transaction Journal tab: the posted checks listed newest first, the
// Transaction Journal page and the Transaction Viewer of the selected check.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlv3.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/ui/reportlist.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "model/payroll/payrollrecords.h"
#include "payroll/frmtransdetails.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "shell/frmmdimain.h"

#include <QScrollBar>
#include <QTreeWidgetItem>
#include <exception>
#include <memory>

namespace modPaymentManager {

using namespace modPayrollRecords;

namespace {
const QString kFinancial = QStringLiteral("Financial");
QString Chosen(const QvCboList3* list) { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }
vb::Date PickerDay(const QvDT3* picker) { return picker->Value().toDate().datePart(); }
} // namespace

int frmMDIPaymentManager::FillTransactionJournal(QvLV3* list, const QString& payee, const QString& start,
                                                 const QString& end) {
    if (!list)
        return 0;
    vb::Hourglass busy;
    std::optional<JournalListing> listing;
    if (modMain::gdbMain)
        listing = ReadTransactionJournal(*modMain::gdbMain, payee, start, end);
    // A date text that is no date, or a query the data file refuses, leaves the
    // list and the last search as they were; the refusal is said.
    if (!listing)
        return list->ListItemsCount();
    if (!listing->opened) {
        modValidation::ShowUnableToRead(JournalNotListedMessage());
        return list->ListItemsCount();
    }
    list->Reset();
    JournalSearchParams = JournalSearchParamsOf(payee, start, end);
    m_journalRows = listing->rows;
    modUI::ShowReportRows(*list, m_journalRows);
    // The newest check is selected.
    if (list->ListItemsCount() > 1)
        list->setListIndex(1);
    if (auto it = qvcmd.find(502); it != qvcmd.end())
        it->second->setEnabled(list->ListItemsCount() > 0);
    // Checks that could not be read are said so, not left out unseen.
    if (!listing->complete)
        modValidation::ShowUnableToRead(JournalNotReadMessage());
    return list->ListItemsCount();
}

QString frmMDIPaymentManager::BuildTransactionJournalHtml(const QString& typeCode, const QString& assistant,
                                                          const QString& date) {
    try {
        JournalPage page;
        page.typeCode = typeCode;
        page.assistant = assistant;
        page.date = date;
        page.payeeLine = JournalPayeeLine(qvcbol[500]->ListIndex(), Chosen(qvcbol[500]));
        // The heading shows the pickers' period, also after a listing of every check.
        page.start = PickerDay(qvdt[500]);
        page.end = PickerDay(qvdt[501]);
        page.rows = m_journalRows;
        return modPayrollRecords::BuildTransactionJournalHtml(page);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// The rows are sorted in the model and listed again in their new order. A text
// sort keeps the selected check selected and the list scrolled where it was;
// the date and number sorts keep the selected place, as the list's sorts do.
void frmMDIPaymentManager::SortTransactionJournal(int column) {
    QvLV3* list = qvlv[501];
    const modReports::Columns& columns = TransactionJournalColumns();
    if (column < 1 || column > columns.size())
        return;
    const bool byText = columns[column - 1].sort == modReports::SortKind::Text;
    const int16_t selected = list->ListIndex();
    const QString selectedKey = QvLV3::ItemKey(list->SelectedItem());
    QScrollBar* bar = list->InnerView()->verticalScrollBar();
    const int scrolled = bar->value();
    modReports::SortRows(m_journalRows, columns, column, list->SortOrder() == 1, list->SortKey() + 1);
    if (byText)
        list->setSortKey(int16_t(column - 1));
    if (list->ListItemsCount() == 0)
        return;
    list->Reset();
    modUI::ShowReportRows(*list, m_journalRows);
    if (!byText) {
        list->setListIndex(selected);
        return;
    }
    const QTreeWidgetItem* item = selectedKey.isEmpty() ? nullptr : list->ItemByKey(selectedKey);
    list->setListIndex(item ? int16_t(QvLV3::ItemIndex(item)) : int16_t(-1));
    bar->setValue(scrolled);
}

void frmMDIPaymentManager::OpenTransactionJournalAsWebPage() {
    QString page = BuildTransactionJournalHtml(QStringLiteral("tj"), Chosen(qvcbol[500]), vb::FormatDateTime(vb::Now()));
    if (page.isEmpty()) {
        vb::MsgBox(PageNotBuiltMessage(), vb::vbExclamation);
        return;
    }
    modFileIO::EnsureDataFolder(kFinancial);
    const QString name = QStringLiteral("TransactionJournal.htm");
    modFileIO::WriteAndShowDocument(kFinancial, kFinancial, page, modMain::gstrDataPath + "/" + kFinancial + "/" + name,
                                    name);
}

void frmMDIPaymentManager::ShowTransactionDetails(QvLV3* list) {
    if (!list || list->ListIndex() == -1) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Transaction"), list);
        return;
    }
    QString key = QvLV3::ItemKey(list->SelectedItem());
    key.remove(QLatin1Char('\''));
    bool numeric = false;
    const long id = key.trimmed().toLong(&numeric);
    modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
    std::unique_ptr<frmTransDetails> viewer;
    bool found = false;
    {
        vb::Hourglass busy;
        viewer = std::make_unique<frmTransDetails>(main ? static_cast<QWidget*>(main) : this);
        found = numeric && viewer->InitForm(id);
    }
    // A check that is no longer in the journal is said so, one that could not be
    // read was said by the viewer; the viewer stays closed.
    if (!found) {
        if (!viewer->ReadFailed())
            vb::MsgBox(TransactionNotFoundMessage(), vb::vbExclamation);
        return;
    }
    vb::ShowModal(viewer.get(), main ? static_cast<QWidget*>(main) : this);
    if (main)
        main->RefreshScreen();
    vb::Hourglass busy;
    viewer.reset();
}

} // namespace modPaymentManager
