/*
 * Lets the current user write a memo, preview it in the browser and send it to a recipient picked
 * from a list. Send runs ValidateMemo, a confirmation, DeliverMemo and Finish in that order, and a
 * refusal on the way leaves the dialog open with its text. Preview and Send both take their data
 * from CurrentMemo. The recipient is found by position, so m_recipients and the entries of qvcbol
 * must stay in the same order.
 */
#include "memos/frmwritememo.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "model/employees/assistantrecords.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "platform/format.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "shell/controlfit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Decides which help the dialog offers. The name is compared without regard to case.
bool IsMasterUser() {
    return modMain::gstrCurrentUser.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The controls come first, then layout, Tab order, hot keys and fitting, and the data last.
// FillRecipientList can show a message, so a message box may appear before the dialog itself does.
frmWriteMemo::frmWriteMemo(QWidget* parent) : QDialog(parent) {
    setObjectName("frmWriteMemo");
    setWindowTitle("Memo Editor");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(103, true)));

    auto* outer = new QVBoxLayout(this);
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    auto* g = new QGridLayout(fra);
    auto label = [&](int index, const QString& caption, long help) {
        qvlbl[index] = new QvLabel3(fra);
        qvlbl[index]->setObjectName(QString("qvlbl(%1)").arg(index));
        qvlbl[index]->setCaption(caption);
        qvlbl[index]->setWhatsThisHelpId(help);
        modControls::ShowHelpOnWhatsThis(qvlbl[index]);
        return qvlbl[index];
    };
    label(0, "&To:", 24100);
    label(1, "&From:", 24101);
    label(2, "S&ubject:", 24102);
    label(3, "&Message:", 24104);
    label(4, "&Date:", 24103);
    qvcbol = new QvCboList3(fra);
    qvcbol->setObjectName("qvcbol");
    qvcbol->setWhatsThisHelpId(24100);
    modControls::ShowHelpOnWhatsThis(qvcbol);
    for (int i = 0; i < 2; ++i) {
        qvtxt[i] = new QvText3(fra);
        qvtxt[i]->setObjectName(QString("qvtxt(%1)").arg(i));
        // The help numbers follow the labels: box 0, the sender, gets 24101 like label 1, and box
        // 1, the subject, gets 24102 like label 2.
        qvtxt[i]->setWhatsThisHelpId(24101 + i);
    }
    // The sender is filled in below from SenderName and cannot be typed over.
    qvtxt[0]->setLocked(true);
    qvdt = new QvDT3(fra);
    qvdt->setObjectName("qvdt");
    qvdt->setWhatsThisHelpId(24103);
    qvtxtm = new QvTextMultiline3(fra);
    qvtxtm->setObjectName("qvtxtm");
    qvtxtm->setWhatsThisHelpId(24104);
    qvtxtm->setMinimumSize(360, 160);
    qvchk = new QvChk3(fra);
    qvchk->setObjectName("qvchk");
    qvchk->setCaption("&Save Copy");
    qvchk->setWhatsThisHelpId(24105);
    modControls::ShowHelpOnWhatsThis(qvchk);
    qvcmd = new QvCmd3(fra);
    qvcmd->setObjectName("qvcmd");
    qvcmd->setCaption("&Preview");
    qvcmd->setContainerToolTipText("Preview in browser");
    qvcmd->setToolTip("Preview in browser");
    qvcmd->setWhatsThisHelpId(24107);
    modControls::ShowHelpOnWhatsThis(qvcmd);
    connect(qvcmd, &QvControl::Click, this, [this] { PreviewMemo(); });

    g->addWidget(qvlbl[0], 0, 0);
    g->addWidget(qvcbol, 0, 1, 1, 3);
    g->addWidget(qvlbl[1], 1, 0);
    g->addWidget(qvtxt[0], 1, 1, 1, 3);
    g->addWidget(qvlbl[2], 2, 0);
    g->addWidget(qvtxt[1], 2, 1);
    g->addWidget(qvlbl[4], 2, 2);
    g->addWidget(qvdt, 2, 3);
    g->addWidget(qvlbl[3], 3, 0, 1, 4);
    g->addWidget(qvtxtm, 4, 0, 1, 4);
    g->addWidget(qvchk, 5, 0, 1, 2);
    g->addWidget(qvcmd, 5, 3);
    g->setColumnStretch(1, 1);
    outer->addWidget(fra);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QStringList captions = {"&Send", "&Cancel", "&Help"};
    // The position is the index that cmd_Click switches on: 0 sends, 1 cancels, 2 opens the help.
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QPushButton(captions[i], this);
        cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press Send.
        cmd[i]->setAutoDefault(false);
        buttons->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    outer->addLayout(buttons);

    // Tab order of the editor: labels first to give their hot keys to the field after them.
    const QList<QWidget*> order = {qvlbl[0], qvcbol, qvlbl[1], qvtxt[0], qvlbl[2], qvtxt[1], qvlbl[4], qvdt,
                                   qvlbl[3], qvtxtm, qvchk,    qvcmd,    cmd[0],   cmd[1],   cmd[2]};
    for (int i = 0; i < order.size(); ++i)
        modControls::SetControlTabIndex(order[i], i);
    // Applied after the loop has numbered the controls from 0 to 14, as it works from those
    // numbers.
    modControls::ApplyTabOrder(this);

    modControls::EndRolloversOnMouseMove(this, {fra, qvchk, qvtxtm});
    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
    m_hotKeys->InitLocIndepHK(this);
    m_hotKeys->Attach(this);
    // A subject of a few words shows whole at either font.
    modShell::SetLeastText(qvtxt[1], QStringLiteral("Schedule change for the week of December 28, 2026"));
    modShell::FitControlsToLayout(this);

    FillRecipientList();
    qvtxt[0]->setText(modProbDomainMail::SenderName());
    // The Master keeps the dialog's usual help context; other users get their own.
    if (!IsMasterUser())
        setProperty("HelpContextID", 20005);
    qvdt->setValue(vb::Today().datePart());
}

bool frmWriteMemo::SaveCopy() const {
    return qvchk->Value();
}

// Fills the combo in the order of m_recipients, which CurrentMemo relies on to turn the selected
// position back into a recipient. Sorting or filtering one without the other would address the
// memo to the wrong person.
void frmWriteMemo::FillRecipientList() {
    bool read = true;
    m_recipients = modProbDomainMail::MemoRecipients(&read);
    qvcbol->Clear();
    // A failed read is reported, but the recipients that did come back are still offered below.
    if (!read)
        modValidation::ShowUnableToRead(modProbDomainEmployees::AssistantsUnreadText());
    for (const modProbDomainMail::MemoRecipient& r : m_recipients)
        qvcbol->AddItem(r.name);
    // With no recipients nothing is selected, and ValidateMemo then refuses to send.
    if (qvcbol->ListCount() > 0)
        qvcbol->setListIndex(0);
}

// Gathers the fields without checking them; that is the work of ValidateMemo. The result is empty
// when no recipient is selected, which callers must test before use.
std::optional<modProbDomainMail::Memo> frmWriteMemo::CurrentMemo() const {
    const int index = qvcbol->ListIndex();
    if (index < 0 || index >= m_recipients.size())
        return std::nullopt;
    // Today is the fallback: if the date control's value cannot be converted, the error is logged
    // and the memo carries today's date.
    vb::Date day = vb::Today().datePart();
    try {
        day = qvdt->Value().toDate().datePart();
    } catch (...) {
        modFileIO::LogCaught();
    }
    return modProbDomainMail::Memo{m_recipients[index], qvtxt.at(0)->Text(), day, qvtxt.at(1)->Text(),
                                   qvtxtm->Text()};
}

// An empty text means that no recipient is selected, and PreviewMemo depends on that.
QString frmWriteMemo::BuildMemoHtml() const {
    const auto memo = CurrentMemo();
    return memo ? modProbDomainMail::BuildMemoHtml(*memo) : QString();
}

// Checks the recipient, subject, sender and message in that order and stops at the first one that
// fails, after showing its message.
bool frmWriteMemo::ValidateMemo() {
    if (qvcbol->ListCount() == 0 || qvcbol->ListIndex() < 0)
        return modValidation::ShowInvalidSelectionMsg(this, "Memo Recipient", qvcbol);
    // A blank subject is not refused: "None" is written into the box, where the user can see it,
    // and is sent as the subject.
    if (modValidation::IsBlank(qvtxt[1]->Text()))
        qvtxt[1]->setText("None");
    else if (!modValidation::ValidateNoBarOrQuote(qvtxt[1]->Text(), true, this, "Subject Line", qvtxt[1]))
        return false;
    // Checked although the box is locked, because the name comes from SenderName and may be blank
    // or hold a character that is not accepted.
    const QString sender = qvtxt[0]->Text();
    if (modValidation::IsBlank(sender))
        return modValidation::ShowMissingValueMsg(this, "Sender Name", qvtxt[0]);
    if (!modValidation::HasNoBarOrQuote(sender))
        return modValidation::ShowInvalidValueMsg(this, "Sender", qvtxt[0]);
    if (modValidation::IsBlank(qvtxtm->Text()))
        return modValidation::ShowMissingValueMsg(this, "Message Text", qvtxtm);
    return true;
}

// Returns true once the memo is in the recipient's Inbox. A failed copy just gives a warning,
// since returning false would keep the dialog open and invite sending the same memo twice.
bool frmWriteMemo::DeliverMemo() {
    const auto memo = CurrentMemo();
    if (!memo)
        return false;
    modProbDomainMail::MemoDelivery delivery;
    {
        // The inner block ends the hourglass before one of the message boxes below can appear.
        vb::Hourglass busy;
        delivery = modProbDomainMail::DeliverMemo(*memo, SaveCopy());
    }
    if (!delivery.placed) {
        vb::MsgBox("The memo was not sent." + kCrLf + kCrLf + "It could not be written into the recipient's Inbox.   " +
                       kCrLf + "Check the data folder and try again." + kCrLf + kCrLf,
                   vb::vbExclamation);
        return false;
    }
    if (delivery.copyFailed)
        vb::MsgBox("The copy of the memo could not be saved in your Inbox.   " + kCrLf + kCrLf, vb::vbExclamation);
    return true;
}

void frmWriteMemo::cmd_Click(int index) {
    switch (index) {
    case 0: {
        if (!ValidateMemo())
            return;
        const QString prompt = "Confirm send memo." + kCrLf + kCrLf + "Are you sure you want to send this   " + kCrLf +
                               "memo to " + qvcbol->List(qvcbol->ListIndex()) + "?" + kCrLf + kCrLf;
        if (vb::MsgBox(prompt, vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
        // On failure the dialog stays open with the memo intact, so the user can try again.
        if (!DeliverMemo())
            return;
        Finish("OK");
        break;
    }
    case 1:
        Finish("Cancel");
        break;
    case 2:
        if (IsMasterUser())
            vb::ShowHelpTopic("Quorv.chm", "UsingOtherSendMemo.htm", parentWidget());
        else
            vb::ShowHelpTopic("QuorvAtten.chm", "AttenUsingOtherSendMemo.htm", parentWidget());
        break;
    default:
        break;
    }
}

// Needs a recipient but runs no other check, so an unfinished memo can be previewed too. The page
// is written to the current user's own inbox folder under one fixed file name.
void frmWriteMemo::PreviewMemo() {
    QString text = BuildMemoHtml();
    if (text.isEmpty()) {
        modValidation::ShowInvalidSelectionMsg(this, "Recipient", qvcbol);
        return;
    }
    const QString folder = modUserMail::InboxFolder(modMain::gstrCurrentUser);
    if (folder.isEmpty())
        return;
    // The parent folders are ensured before the inbox folder, which may lie inside one of them.
    modFileIO::EnsureDataFolder("Employee Documents");
    modFileIO::EnsureDataFolder("My Inbox");
    modFileIO::EnsureDataFolder(folder);
    modFileIO::WriteAndShowDocument("memo", folder, text,
                                    modMain::gstrDataPath + "/" + folder + "/" + modProbDomainMail::kPreviewFileName,
                                    modProbDomainMail::kPreviewFileName);
}

// Response and the dialog's result code are set together so that they agree: "OK" gives Accepted,
// other text gives Rejected.
void frmWriteMemo::Finish(const QString& response) {
    Response = response;
    hide();
    done(response == "OK" ? QDialog::Accepted : QDialog::Rejected);
}

void frmWriteMemo::closeEvent(QCloseEvent* event) {
    // The close box leaves Response empty: the caller treats it as Cancel.
    QDialog::closeEvent(event);
}

void frmWriteMemo::keyPressEvent(QKeyEvent* event) {
    // Esc takes the path of the Cancel button, so Response becomes "Cancel". QDialog's own
    // handling would close the dialog without setting it.
    if (event->key() == Qt::Key_Escape) {
        cmd_Click(1);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmWriteMemo::UpdateFont() { modShell::RefitToFont(this); }
