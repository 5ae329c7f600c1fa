/*
 * Asks for a filing status and a number of allowances in a modal dialog, and fills or checks
 * payroll controls handed in by a caller. The constructor builds the form and copies the two list
 * selections into FilingStatus and Allowances, and a Click on either list keeps them current. OK
 * and the ways of cancelling set Response, and AskAllowances returns the three strings by value,
 * so its caller holds no pointer to the dialog. FillWithholdingList and ValidateAllowance share no
 * state with the form.
 */
#include "payroll/frmallowances.h"
#include "payroll/payrollforms.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "model/payroll/financial.h"
#include "model/payroll/withholdingchoices.h"
#include "core/ui/dialogkit.h"
#include "shell/controlfit.h"
#include "platform/msgbox.h"
#include "platform/vbnumtext.h"
#include <QPushButton>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

using namespace modDialogKit;

namespace {
// What's This texts: filing status label and list, then allowances label and list.
constexpr long kWhatsThisFirst = 25300;
} // namespace

frmAllowances::frmAllowances(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAllowances");
    setWindowTitle("Tax Preferences Editor");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(1004, true)));

    auto* frame = new QFrame(this);
    frame->setObjectName("fra");
    auto* inner = new QVBoxLayout(frame);
    const char* captions[] = {"&Filing Status", "&Exemption Allowances"};
    for (int i = 0; i < 2; ++i) {
        qvlbl[i] = new QvLabel3(frame);
        qvlbl[i]->setObjectName(QString("qvlbl(%1)").arg(i));
        qvlbl[i]->setCaption(captions[i]);
        qvcbol[i] = new QvCboList3(frame);
        qvcbol[i]->setObjectName(QString("qvcbol(%1)").arg(i));
        inner->addWidget(qvlbl[i]);
        inner->addWidget(qvcbol[i]);
    }
    cmd[0] = modDialogKit::MakeCommandButton(this, "cmd(0)", "&OK");
    cmd[1] = modDialogKit::MakeCommandButton(this, "cmd(1)", "&Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd[0]);
    buttons->addWidget(cmd[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(cmd[0], &QPushButton::clicked, this, [this] { OK(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { reject(); });
    // OK is the default button, Cancel the Esc key's (QDialog's reject).
    SetDefaultButton(this, cmd[0]);
    // Connected before the lists are filled, so a Click raised during the filling already updates
    // the answer. List is read at ListIndex, so the string kept is the caption of the selected
    // row.
    connect(qvcbol[0], &QvControl::Click, this, [this] { FilingStatus = qvcbol[0]->List(qvcbol[0]->ListIndex()); });
    connect(qvcbol[1], &QvControl::Click, this, [this] { Allowances = qvcbol[1]->List(qvcbol[1]->ListIndex()); });

    NumberTabIndexes({qvlbl[0], qvcbol[0], qvlbl[1], qvcbol[1], cmd[0], cmd[1]});
    for (int i = 0; i < 2; ++i) {
        // The ids run label, list, label, list: i = 0 gives 25300 and 25301, i = 1 gives 25302 and
        // 25303.
        AnswerWhatsThis(qvlbl[i], kWhatsThisFirst + 2 * i);
        AnswerWhatsThis(qvcbol[i], kWhatsThisFirst + 2 * i + 1);
    }
    modControls::EndRolloversOnMouseMove(this, {this, frame, qvlbl[0], qvlbl[1], qvcbol[0], qvcbol[1]});
    EndRolloversOnFocus(this, {qvcbol[0], qvcbol[1]});

    m_hotKeys = StyleDialog(this);
    // The program's controls give the layout no size of their own: without this the
    // dialog opens as a sliver.
    modShell::FitControlsToLayout(this);
    for (auto& [i, b] : cmd)
        modShell::FitCommandButton(b);
    // Row n holds the text of n, so list index and allowance count are the same number from 0 to
    // 30.
    for (int n = 0; n <= 30; ++n)
        qvcbol[1]->AddItem(QString::number(n));
    qvcbol[1]->setListIndex(0);
    for (const char* s : {"Not Filing", "Married", "Single", "Head of Household"})
        qvcbol[0]->AddItem(s);
    // Index 2 is "Single" in the list just filled; reordering the captions would change the
    // default.
    qvcbol[0]->setListIndex(2);
    // A selection made by code may not raise Click on every control version.
    FilingStatus = qvcbol[0]->List(qvcbol[0]->ListIndex());
    Allowances = qvcbol[1]->List(qvcbol[1]->ListIndex());
}

// Refuses while either list has no selection and leaves the dialog open. FilingStatus and
// Allowances are not read again here, since the Click handlers have kept them up to date.
void frmAllowances::OK() {
    if (qvcbol[0]->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, "Filing Status", qvcbol[0]);
        return;
    }
    if (qvcbol[1]->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, "Allowance", qvcbol[1]);
        return;
    }
    Response = "OK";
    done(QDialog::Accepted);
}

void frmAllowances::reject() {
    Response = "Cancel";
    QDialog::reject();
}

void frmAllowances::closeEvent(QCloseEvent* event) {
    // Closed without a button: the caller treats it as not confirmed.
    Response = "Cancel";
    QDialog::closeEvent(event);
}

namespace modProbDomainFinancial {

// Refills from scratch, so calling it again gives no duplicates. Names that were read are listed
// even when the read flag comes back false; the warning then follows, and the first row is
// selected if there is one.
void FillWithholdingList(QvListCheck3* list) {
    list->Clear();
    list->ClearStrItemData();
    bool read = true;
    for (const QString& name : WithholdingChoices(&read))
        list->AddItem(name);
    if (!read)
        modValidation::ShowUnableToRead(WithholdingsUnreadText());
    if (list->ListCount() > 0)
        list->setListIndex(0);
}

// The trimmed text goes back into the box before the test, so the box shows exactly what was
// judged. Focus is set just when the box can take it, as it may sit on a hidden page.
bool ValidateAllowance(QvText3* box, const QString& filers) {
    QString text = box->Text();
    modValidation::TrimWhiteSpace(text);
    box->setText(text);
    // Read as the tax engine reads it when it computes a check.
    if (ParseAmount(text))
        return true;
    vb::MsgBox("Invalid allowance amount.\r\n\r\nType the exemption allowance amount for   \r\n" + filers +
                   " and try again.\r\n\r\n",
               vb::vbExclamation);
    if (box->isVisible() && box->isEnabled())
        box->setFocus();
    return false;
}

} // namespace modProbDomainFinancial

namespace modPayroll {

AllowancesAnswer AskAllowances(QWidget* owner) {
    frmAllowances* prefs = nullptr;
    {
        // The hourglass covers building the dialog and ends with this block, before the user has
        // to work in it.
        vb::Hourglass busy;
        prefs = new frmAllowances(owner);
    }
    // Deletes the dialog on return although it has a parent. The answer's strings are taken from
    // it before that happens.
    const std::unique_ptr<frmAllowances> dialog(prefs);
    vb::ShowModal(dialog.get(), owner);
    return {dialog->Response, dialog->FilingStatus, dialog->Allowances};
}

} // namespace modPayroll
