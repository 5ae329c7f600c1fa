#include "payroll/frmtransdetails.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/datafile.h"
#include "core/ui/dialogkit.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "model/payroll/transaction.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/help.h"
#include "platform/variant.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QGroupBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QIcon>
#include <QPushButton>
#include <algorithm>

using modControls::PixelsToTwipsX;
using modControls::PixelsToTwipsY;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

namespace {
constexpr int kMinWidth = 7365, kMinHeight = 5790;

// The pixels a list lacks to show every row under its header; 0 when it has room.
int RowsShortfall(QTreeWidget* list) {
    const int rows = list->topLevelItemCount();
    if (rows == 0)
        return 0;
    int need = 2 * list->frameWidth() + (list->isHeaderHidden() ? 0 : list->header()->sizeHint().height());
    for (int i = 0; i < rows; ++i)
        need += std::max(list->sizeHintForRow(i), list->visualItemRect(list->topLevelItem(i)).height());
    if (list->horizontalScrollBar()->isVisible())
        need += list->horizontalScrollBar()->height();
    return std::max(0, need - list->height());
}

// The pixels the first column of a list lacks to show its widest name whole; 0 when it has room.
int NamesShortfall(QTreeWidget* list) {
    if (list->topLevelItemCount() == 0)
        return 0;
    const QAbstractItemView* view = list; // the tree's own measure, public through its base
    return std::max(0, view->sizeHintForColumn(0) - list->columnWidth(0));
}
} // namespace

frmTransDetails::frmTransDetails(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransDetails"));
    setWindowTitle(QStringLiteral("Transaction Viewer"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QFont designFont(QStringLiteral("Verdana"));
    designFont.setPointSizeF(8.25);
    setFont(designFont);
    setWindowIcon(QIcon(modUI::LoadResPicture(111, true)));
    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra"));
    qvPayCheck = new aoPayCheck(fra);
    qvPayCheck->setForeColor(0x80000008L); // the system's window text
    qvPayCheck->setObjectName(QStringLiteral("qvPayCheck"));
    qvlv = new QvLV3(fra);
    qvlv->setObjectName(QStringLiteral("qvlv"));
    qvlv->setFullRowSelect(true);
    qvlv->setGridLines(true);
    qvlv->setLabelEdit(1);
    QFont listFont(QStringLiteral("Verdana"));
    listFont.setPointSizeF(7.5);
    qvlv->setFontObject(listFont);
    qvlv->setWhatsThisHelpId(23800);
    qvlv->resize(qvlv->width(), TwipsToPixelsY(1000));
    qvlv->AddHeadings(QStringLiteral("Employer Liabilities"), 0.785, {{QStringLiteral("Amount"), 1, 0.2}});
    qvlv->setColumnKinds({modControls::ColumnKind::Word, modControls::ColumnKind::Figure});
    qvlbl = new QvLabel3(fra);
    qvlbl->setObjectName(QStringLiteral("qvlbl"));
    // The total line has its place and reads from its right end: it is not sized to its caption.
    qvlbl->setAutoSize(false);
    qvlbl->setAlignment(1);
    qvlbl->setCaption(QStringLiteral("Total:"));
    qvlbl->setWhatsThisHelpId(23801);
    qvlbl->resize(qvlbl->width(), TwipsToPixelsY(255));
    modControls::ShowHelpOnWhatsThis(qvlv);
    modControls::ShowHelpOnWhatsThis(qvlbl);
    const char* captions[2] = {"&Done", "&Help"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        QFont buttonFont(QStringLiteral("Verdana"));
        buttonFont.setPointSizeF(6.75);
        b->setFont(buttonFont);
        b->resize(TwipsToPixelsX(1215), TwipsToPixelsY(372));
        b->setAutoDefault(false);
        cmd[i] = b;
    }
    cmd[0]->setDefault(true);
    modDialogKit::NumberTabIndexes({qvPayCheck, qvlv, cmd[0], cmd[1]});
    connect(cmd[0], &QPushButton::clicked, this, [this] {
        Response = QStringLiteral("OK");
        accept();
    });
    connect(cmd[1], &QPushButton::clicked, this,
            [] { vb::ShowHelpTopic(QStringLiteral("Quorv.chm"), QStringLiteral("UsingOtherTransDetails.htm")); });
    setMinimumSize(TwipsToPixelsX(kMinWidth), TwipsToPixelsY(kMinHeight));
    resize(minimumSize());
    Layout();
}

frmTransDetails::~frmTransDetails() = default;

bool frmTransDetails::InitForm(long rcsID) {
    bool found = false;
    vb::Currency total;
    m_unread = false;
    // Nothing of a check shown before stays under this one.
    qvlv->Reset();
    qvlbl->setCaption(QStringLiteral("Total:"));
    if (!modMain::gdbMain)
        return false;
    QStringList unread;
    try {
        clsTransaction transaction;
        if (modMain::grcsPaymentJournal)
            unread = transaction.DisplayPaidCheck(qvPayCheck, *modMain::grcsPaymentJournal, int32_t(rcsID));
        qvPayCheck->setPaid(false);
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [withholding_liability_data] FROM [Payment Journal] WHERE [id] = ?"),
            dao::dbOpenForwardOnly, {qlonglong(rcsID)});
        if (!rs->IsEOF()) {
            found = true;
            const QStringList fields = vb::TextOf(rs->Get(QStringLiteral("withholding_liability_data"))).split('|');
            qvlv->setSorted(true);
            for (int i = 0; i + 2 <= int(fields.size()) - 1; i += 3) {
                if (modValidation::IsBlank(fields[i + 2]))
                    continue;
                // A damaged liability is no amount: it is left out, never listed as nothing owed.
                const std::optional<vb::Currency> amount = modProbDomainFinancial::ParseAmount(fields[i + 2]);
                if (!amount)
                    continue;
                qvlv->AddEntry(fields[i], qvlv->ListItemsCount() + 1, {vb::FormatCurrency(*amount)});
                total = total + *amount;
            }
            // One row stays unselected; of several the first is selected.
            qvlv->setListIndex(qvlv->ListItemsCount() > 1 ? 1 : -1);
            qvlbl->setCaption(QStringLiteral("Total:  ") + vb::FormatCurrency(total) + QStringLiteral(" "));
        }
    } catch (const std::exception& caught) {
        // Not "no such check": the check is said unreadable, and nothing of it is shown.
        modFileIO::LogCaught(caught);
        m_unread = true;
        found = false;
        qvPayCheck->Clear();
        qvlv->Reset();
        qvlbl->setCaption(QStringLiteral("Total:"));
        modValidation::ShowUnableToRead(QStringLiteral("pay check"),
                                        {"The pay check could not be read   ", "from your records."});
    }
    if (found && !unread.isEmpty())
        modValidation::ShowUnableToRead(modValidation::UnreadValuesText(QStringLiteral("pay check"), unread));
    if (found && !m_hotKeys)
        m_hotKeys = modDialogKit::StyleDialog(this);
    return found;
}

void frmTransDetails::Layout() {
    const int W = int(PixelsToTwipsX(width()));
    const int H = int(PixelsToTwipsY(height()));
    fra->setGeometry(TwipsToPixelsX(120), 0, TwipsToPixelsX(W - 360), TwipsToPixelsY(H - 1150));
    cmd[1]->move(TwipsToPixelsX(W - 1458), TwipsToPixelsY(H - 1030));
    cmd[0]->move(cmd[1]->x() - cmd[0]->width() - TwipsToPixelsX(60), cmd[1]->y());
    const int fw = int(PixelsToTwipsX(fra->width()));
    const int fh = int(PixelsToTwipsY(fra->height()));
    // The liabilities list may have grown past its 1000 twips to show every row.
    const int liabilitiesExtra = std::max(0, int(PixelsToTwipsY(qvlv->height())) - 1000);
    qvPayCheck->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(240), TwipsToPixelsX(fw - 240),
                            std::max(0, TwipsToPixelsY(fh - 1940 - liabilitiesExtra)));
    qvlv->setGeometry(TwipsToPixelsX(60), qvPayCheck->y() + qvPayCheck->height(),
                      qvPayCheck->width() + TwipsToPixelsX(120), qvlv->height());
    // At least as high as its caption at the font of the day.
    const int captionHeight = qvlbl->InnerLabel()->sizeHint().height() + TwipsToPixelsY(60);
    qvlbl->setGeometry(TwipsToPixelsX(130), qvlv->y() + qvlv->height(), std::max(0, TwipsToPixelsX(fw - 560)),
                       std::max(TwipsToPixelsY(255), captionHeight));
}

void frmTransDetails::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Layout();
}

void frmTransDetails::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_fitted) {
        m_fitted = true;
        FitToRows();
    }
}

// A check with many lines opens tall enough to show every row of its earnings,
// deductions and liabilities, and wide enough to show each earning's and deduction's
// name whole, within the screen, rather than cut at the least size. The stub's lists
// grow with the dialog; the liabilities list by its own height.
void frmTransDetails::FitToRows() {
    // The stub shares its width among equal columns (the earnings' five take five
    // eighths of it, the deductions' three the other three): a column grows by about
    // an eighth of what the dialog grows, so the widening is repeated until the names fit.
    const int widest = screen() ? screen()->availableGeometry().width() - (frameGeometry().width() - width()) : width();
    for (int round = 0; round < 4; ++round) {
        const int lack = std::max(NamesShortfall(qvPayCheck->lv(0)), NamesShortfall(qvPayCheck->lv(1)));
        const int wider = std::min(width() + 8 * lack + 8, std::max(width(), widest));
        if (lack <= 0 || wider <= width())
            break;
        resize(wider, height());
        Layout();
    }
    const int stub = std::max(RowsShortfall(qvPayCheck->lv(0)), RowsShortfall(qvPayCheck->lv(1)));
    QTreeWidget* liabilities = qvlv->findChild<QTreeWidget*>();
    const int more = liabilities ? RowsShortfall(liabilities) : 0;
    if (stub + more <= 0)
        return;
    int height = this->height() + stub + more;
    if (const QScreen* screen = this->screen())
        height = std::min(height, std::max(this->height(), screen->availableGeometry().height() -
                                                                (frameGeometry().height() - this->height())));
    if (more > 0)
        qvlv->resize(qvlv->width(), qvlv->height() + more);
    resize(width(), height);
    Layout();
}

void frmTransDetails::closeEvent(QCloseEvent* event) {
    Response.clear();
    QDialog::closeEvent(event);
}

void frmTransDetails::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape press Done.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmd[0]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
