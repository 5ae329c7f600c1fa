/*
 * Collects the name and amount of one extra payment and joins them with the payee's withholding
 * list into a single apostrophe-separated string. The caller runs InitForm with the payee's name
 * to load the withholdings, shows the dialog, and after an "OK" response takes the entry from
 * GetTaxString. The OK button and Enter in the amount box both lead to OK(), which closes the
 * dialog once Validate accepts the two fields. Because the apostrophe separates the fields, it is
 * kept out of the name both while typing and again in Validate.
 */
#include "payroll/frmselectsupplementalwage.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/ui/dialogkit.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "platform/dao/dao.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "shell/controlfit.h"
#include <QPushButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <exception>

using namespace modDialogKit;

namespace {
// What's This texts of the name label, the name box and the amount label.
constexpr long kWhatsThisName = 25200;
} // namespace

frmSelectSupplementalWage::frmSelectSupplementalWage(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSelectSupplementalWage");
    setWindowTitle("Supplemental Payment Editor");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(1002, true)));

    auto* frame = new QFrame(this);
    frame->setObjectName("fra");
    auto* grid = new QGridLayout(frame);
    qvlbl[0] = new QvLabel3(frame);
    qvlbl[0]->setObjectName("qvlbl(0)");
    qvlbl[0]->setCaption("Payment &Name:");
    qvcbo = new QvCbo3(frame);
    qvcbo->setObjectName("qvcbo");
    qvlbl[1] = new QvLabel3(frame);
    // The amount's label and box share index 1; the name has a combo box instead, so there is no
    // qvtxt[0].
    qvlbl[1]->setObjectName("qvlbl(1)");
    qvlbl[1]->setCaption("&Amount: $");
    qvtxt[1] = MakeBox(frame, "qvtxt(1)");
    grid->addWidget(qvlbl[0], 0, 0);
    grid->addWidget(qvcbo, 1, 0);
    grid->addWidget(qvlbl[1], 2, 0);
    grid->addWidget(qvtxt[1], 3, 0);

    cmd[0] = modDialogKit::MakeCommandButton(this, "cmd(0)", "&OK");
    cmd[1] = modDialogKit::MakeCommandButton(this, "cmd(1)", "&Cancel");
    cmd[2] = modDialogKit::MakeCommandButton(this, "cmd(2)", "&Help");
    auto* buttons = new QHBoxLayout;
    // A std::map is walked in key order, so the buttons appear as OK, Cancel, Help whatever order
    // they were created in.
    for (auto& [i, b] : cmd)
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(cmd[0], &QPushButton::clicked, this, [this] { OK(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(cmd[2], &QPushButton::clicked, this,
            [] { vb::ShowHelpTopic("Quorv.chm", "UsingOtherSupplementalPayment.htm"); });

    m_hotKeys = StyleDialog(this);
    // The program's controls give the layout no size of their own: without this the
    // dialog opens as a sliver.
    modShell::FitControlsToLayout(this);
    for (auto& [i, b] : cmd)
        modShell::FitCommandButton(b);
    // These names are suggestions: Validate reads the text of the box and does not compare it with
    // the list, so other names are accepted too.
    for (const char* name : {"Back Pay", "Bonus", "Commission", "Retroactive Pay Increase", "Sick Pay",
                             "Severence Pay", "Tip", "Vacation Pay"})
        qvcbo->AddItem(name);
    // No payment is preselected. The user has to choose or type a name, as Validate refuses a
    // blank one.
    qvcbo->setText(QString());
    connect(qvcbo, &QvControl::KeyPress, this, [this](int16_t& keyAscii) { NameKeyPress(keyAscii); });
    connect(qvtxt[1], &QvControl::KeyPress, this, [this](int16_t& keyAscii) { AmountKeyPress(keyAscii); });

    NumberTabIndexes({qvlbl[0], qvcbo, qvlbl[1], qvtxt[1], cmd[0], cmd[1], cmd[2]});
    // The topics are consecutive: 25200 for the name label, 25201 for the name box and 25202 for
    // the amount label.
    AnswerWhatsThis(qvlbl[0], kWhatsThisName);
    AnswerWhatsThis(qvcbo, kWhatsThisName + 1);
    AnswerWhatsThis(qvlbl[1], kWhatsThisName + 2);
    modControls::EndRolloversOnMouseMove(this, {frame, qvlbl[0], qvlbl[1], qvcbo, qvtxt[1]});
    EndRolloversOnFocus(this, {cmd[0], cmd[1], cmd[2]});
}

frmSelectSupplementalWage::~frmSelectSupplementalWage() = default;

// The old list is cleared first, so a second call never keeps the withholdings of an earlier
// payee. True means that nothing failed, not that the payee was found: with no open recordset or
// no matching name the list is simply empty.
bool frmSelectSupplementalWage::InitForm(const QString& strAtten) {
    m_withholdings.clear();
    try {
        const auto& rs = modMain::grcsAssistants;
        if (!rs)
            return true;
        // The recordset is the program's shared one, and the search moves its current record; code
        // that relies on its position must not assume it unchanged after this call.
        rs->FindFirst("[name] = ?", {strAtten});
        if (!rs->NoMatch()) {
            // A null field is turned into an empty list, the same result as for a payee who is not
            // found.
            const vb::Variant v = rs->Get("Withholdings");
            m_withholdings = v.isNull() ? QString() : v.toDisplayString();
        }
        return true;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        m_withholdings.clear();
    }
    // A payment without the payee's withholdings would be taxed as if she had none.
    modValidation::ShowUnableToRead(QStringLiteral("withholdings"),
                                    {"The assistant's withholdings could not be   ", "read from your records."});
    return false;
}

// Each of the three fields is closed by an apostrophe, the last one included. For the name Bonus
// and a withholding list W the result is Bonus, apostrophe, amount, apostrophe, W, apostrophe. The
// typed amount is used as it stands if it does not parse, which Validate rules out for an entry
// confirmed with OK.
QString frmSelectSupplementalWage::GetTaxString() const {
    // The amount is kept as a plain number so that every reader of the list reads it back alike.
    const auto amount = modProbDomainFinancial::ParseAmount(qvtxt.at(1)->Text());
    const QString amountText = amount ? modProbDomainFinancial::AmountText(*amount) : qvtxt.at(1)->Text();
    return qvcbo->Text() + "'" + amountText + "'" + m_withholdings + "'";
}

// Checks the name first and then the amount, and stops at the first problem, so the user gets one
// message at a time with the focus on the field to correct.
bool frmSelectSupplementalWage::Validate() {
    const QString name = qvcbo->Text();
    if (modValidation::IsBlank(name)) {
        vb::MsgBox("Invalid payment name.\r\n\r\nEnter a name for this payment.\r\n\r\n"
                   "Note: The name will be used in your   \r\nfinancial statements to identify\r\n"
                   "this payment.\r\n\r\n",
                   vb::vbExclamation);
        qvcbo->setFocus();
        return false;
    }
    if (!modValidation::ValidateNoBarOrQuote(name, true, this, "Payment Name", qvcbo)) {
        qvcbo->setFocus();
        return false;
    }
    // The apostrophe separates the fields of the supplemental pay list.
    if (name.contains('\'')) {
        modValidation::ShowInvalidNameCharsMsg(this, "Payment Name", qvcbo);
        qvcbo->setFocus();
        return false;
    }
    const QString amountText = qvtxt[1]->Text();
    const auto amount = modProbDomainFinancial::ParseAmount(amountText);
    // The order of the tests matters: the amount is examined for zero after it is known to have
    // parsed, since reading an empty optional would be undefined. An entry of 0.00 parses but is
    // refused as zero.
    if (modValidation::IsBlank(amountText) || amountText.contains('\'') || !amount || amount->isZero()) {
        vb::MsgBox("Invalid supplemental wage amount.\r\n\r\n"
                   "Type an amount for this payment and try again.  \r\n\r\n",
                   vb::vbExclamation);
        qvtxt[1]->setFocus();
        return false;
    }
    return true;
}

// After a refusal Response is untouched and the dialog stays open for correction.
void frmSelectSupplementalWage::OK() {
    if (!Validate())
        return;
    Response = "OK";
    done(QDialog::Accepted);
}

// Both the Cancel button and QDialog's own handling of Esc come through this override, so Response
// is set in one place for them. The base call is what closes the dialog.
void frmSelectSupplementalWage::reject() {
    Response = "Cancel";
    QDialog::reject();
}

void frmSelectSupplementalWage::closeEvent(QCloseEvent* event) {
    Response = "Cancel";
    QDialog::closeEvent(event);
}

// Enter moves on to the amount once a name is present; with a blank name it is swallowed and the
// focus stays. Text that gets into the box without a key press is not seen here, which is why
// Validate repeats the apostrophe check.
void frmSelectSupplementalWage::NameKeyPress(int16_t& keyAscii) {
    if (keyAscii == modControls::vbKeyReturn) {
        keyAscii = 0;
        if (!modValidation::IsBlank(qvcbo->Text()))
            qvtxt[1]->setFocus();
        return;
    }
    // The apostrophe separates the fields of the supplemental pay list.
    if (keyAscii == '\'' || RefusedByFilter(qvcbo, "Name", keyAscii))
        keyAscii = 0;
}

// Enter confirms the dialog as the OK button does, but with a blank amount it does nothing, so no
// message appears before anything was typed. The key is cleared before OK() runs, as that may show
// a message or close the dialog.
void frmSelectSupplementalWage::AmountKeyPress(int16_t& keyAscii) {
    if (keyAscii == modControls::vbKeyReturn) {
        keyAscii = 0;
        if (!modValidation::IsBlank(qvtxt[1]->Text()))
            OK();
        return;
    }
    if (RefusedByFilter(qvtxt[1], "Numeric", keyAscii))
        keyAscii = 0;
}
