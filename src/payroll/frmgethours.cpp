/*
 * Asks for regular and overtime hours in two boxes and shows their sum in a third, disabled one. A
 * change in a box runs UpdateTotal, key presses pass through BoxKeyPress, and the event filter
 * reformats a number when focus enters or leaves. The OK button and Enter in the overtime box both
 * end in Finish, which checks the hours before it records the response and closes. The caller sets
 * the two rates before showing the dialog, since Finish prices the hours with them, and afterwards
 * reads Response and the hour getters.
 */
#include "payroll/frmgethours.h"
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/ui/dialogkit.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "platform/format.h"
#include "platform/ui/fixedborder.h"
#include "shell/controlfit.h"
#include <QPushButton>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace modDialogKit;

namespace {

// Text that does not parse gives 0 here without a message, so the getters are meaningful after
// Finish has accepted the boxes. The parsed double is narrowed to float, and Finish prices the
// hours through the same narrowing.
float HoursOf(const QvText3* box) {
    const auto v = modProbDomainFinancial::ParseNumber(box->Text());
    return v ? float(*v) : 0.0f;
}

} // namespace

frmGetHours::frmGetHours(QWidget* parent) : QDialog(parent) {
    setObjectName("frmGetHours");
    setWindowTitle("Hours Editor");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(1002, true)));

    auto* frame = new QFrame(this);
    frame->setObjectName("fra");
    auto* grid = new QGridLayout(frame);
    qvlbl[3] = new QvLabel3(frame);
    qvlbl[3]->setObjectName("qvlbl(3)");
    qvlbl[3]->setCaption("Please enter the regular and overtime hours for the pay check.");
    qvlbl[3]->setRolloverActive(false);
    grid->addWidget(qvlbl[3], 0, 0, 1, 2);
    const char* captions[] = {"&Regular Hours:", "O&vertime Hours:", "Total Hours:"};
    for (int i = 0; i < 3; ++i) {
        qvlbl[i] = new QvLabel3(frame);
        qvlbl[i]->setObjectName(QString("qvlbl(%1)").arg(i));
        qvlbl[i]->setCaption(captions[i]);
        qvtxt[i] = MakeBox(frame, QString("qvtxt(%1)").arg(i), true);
        grid->addWidget(qvlbl[i], i + 1, 0);
        grid->addWidget(qvtxt[i], i + 1, 1);
        connect(qvtxt[i], &QvControl::Change, this, [this] { UpdateTotal(); });
    }
    // The total is output only: UpdateTotal writes it, and it gets neither the event filter nor
    // the key handler set up below for boxes 0 and 1.
    qvtxt[2]->setEnabledState(false);
    cmd[0] = modDialogKit::MakeCommandButton(this, "cmd(0)", "&OK");
    cmd[1] = modDialogKit::MakeCommandButton(this, "cmd(1)", "&Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd[0]);
    buttons->addWidget(cmd[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // Each caption is numbered directly before its own box; the instruction label, which belongs
    // to no box, comes last.
    NumberTabIndexes({qvlbl[0], qvtxt[0], qvlbl[1], qvtxt[1], qvlbl[2], qvtxt[2], cmd[0], cmd[1], qvlbl[3]});
    connect(cmd[0], &QPushButton::clicked, this, [this] { Finish("OK"); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { Finish("Cancel"); });

    m_hotKeys = StyleDialog(this);
    // The program's controls give the layout no size of their own: without this the
    // dialog opens as a sliver.
    modShell::FitControlsToLayout(this);
    for (auto& [i, b] : cmd)
        modShell::FitCommandButton(b);
    for (int i : {0, 1}) {
        qvtxt[i]->InnerBox()->installEventFilter(this);
        connect(qvtxt[i], &QvControl::KeyPress, this, [this, i](int16_t& keyAscii) { BoxKeyPress(i, keyAscii); });
    }
    modControls::EndRolloversOnMouseMove(this, {this, frame, qvlbl[0], qvlbl[1], qvlbl[2], qvlbl[3], qvtxt[0], qvtxt[1],
                                   qvtxt[2]});
}

float frmGetHours::GetRegHours() const { return HoursOf(qvtxt.at(0)); }
float frmGetHours::GetOTHours() const { return HoursOf(qvtxt.at(1)); }

// Works from the text as it stands while the user is still typing, so half-entered or unreadable
// input is normal here and raises no message; refusing it is left to Finish.
void frmGetHours::UpdateTotal() {
    const QString regText = qvtxt[0]->Text(), otText = qvtxt[1]->Text();
    const auto reg = modProbDomainFinancial::ParseAmount(regText);
    const auto ot = modProbDomainFinancial::ParseAmount(otText);
    // Both boxes must hold an amount, otherwise the total is emptied instead of showing a partial
    // sum. With 40 and 2.5 the total is 42.5, shown with two decimals; with 40 and a blank box it
    // stays empty.
    if (!reg || !ot || modValidation::IsBlank(regText) || modValidation::IsBlank(otText)) {
        qvtxt[2]->setText(QString());
        return;
    }
    qvtxt[2]->setText(vb::FormatNumber((*reg + *ot).toDouble(), 2));
}

// Cancel skips the checks altogether. For OK the first bad box stops the method before Response is
// set, so the dialog stays open and the caller sees no result yet. A blank box is allowed.
void frmGetHours::Finish(const QString& response) {
    if (response == "OK") {
        // Hours that are no number ("7,5") are refused, never read as 0 or as 75; so
        // are hours no check can pay: negative, beyond any visit's sum, or priced
        // beyond a money value.
        const QString names[] = {"Regular Hours", "Overtime Hours"};
        const vb::Currency rates[] = {RegRate, OTRate};
        for (int i : {0, 1}) {
            const QString text = qvtxt[i]->Text();
            if (modValidation::IsBlank(text))
                continue;
            const std::optional<double> hours = modProbDomainFinancial::ParseNumber(text);
            // Both limits are included: 0 and 9999.99 pass, -1 and 10000 do not. The test for a
            // parsed value comes first because reading an empty optional would be undefined.
            bool valid = hours && *hours >= 0.0 && *hours <= 9999.99;
            // The product is thrown away; the multiplication is done for the error it raises when
            // the price does not fit a money value. It uses the float value because that is what
            // the getters hand to the caller.
            if (valid)
                try {
                    (void)(rates[i] * double(float(*hours)));
                } catch (const vb::VBError& caught) {
                    modFileIO::LogCaught(caught);
                    valid = false;
                }
            if (!valid) {
                modValidation::ShowInvalidValueMsg(this, names[i], qvtxt[i]);
                return;
            }
        }
    }
    // Set before done(), so the answer is in place when the dialog's result reaches the caller.
    Response = response;
    done(response == "OK" ? QDialog::Accepted : QDialog::Rejected);
}

void frmGetHours::keyPressEvent(QKeyEvent* event) {
    // Neither button is the default or the cancel button: Enter and Esc do nothing here.
    const int16_t ascii = KeyAscii(event);
    // Passed on to QDialog, Esc would close the dialog through reject() and leave Response unset.
    if (ascii == modControls::vbKeyReturn || ascii == modControls::vbKeyEscape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing the window counts as Cancel, so Response is set before the base class ends the dialog.
void frmGetHours::closeEvent(QCloseEvent* event) {
    Response = "Cancel";
    QDialog::closeEvent(event);
}

// Enter steps through the form: from the regular hours to the overtime hours, and from there to
// Finish. Setting keyAscii to 0 swallows the key, both for Enter and for characters the numeric
// filter refuses.
void frmGetHours::BoxKeyPress(int index, int16_t& keyAscii) {
    if (keyAscii == modControls::vbKeyReturn) {
        keyAscii = 0;
        if (index == 0)
            qvtxt[1]->setFocus();
        else
            Finish("OK");
        return;
    }
    if (RefusedByFilter(qvtxt[index], "Numeric", keyAscii))
        keyAscii = 0;
}

// Focus formatting of the hour boxes: the number with two decimals on the way in and out.
bool frmGetHours::eventFilter(QObject* watched, QEvent* event) {
    // Other events go to the base class. The focus events handled below end in false, so the box
    // still receives them and its own focus handling runs.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    for (int i : {0, 1}) {
        // The filter is installed on the inner edit box, so the watched object is compared with
        // that and not with the surrounding control.
        if (watched != qvtxt[i]->InnerBox())
            continue;
        const QString text = qvtxt[i]->Text();
        // Blank or unreadable text is left as typed for Finish to judge. A readable number is
        // rewritten, so 7.5 gains a second decimal and 7.126 is rounded to 7.13, which is then the
        // value the getters read.
        if (!modValidation::IsBlank(text))
            if (const auto v = modProbDomainFinancial::ParseNumber(text))
                qvtxt[i]->setText(vb::FormatNumber(*v, 2)); // the locale shows two decimals either way
    }
    return false;
}
