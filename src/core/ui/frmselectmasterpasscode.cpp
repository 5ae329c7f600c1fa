#include "core/ui/frmselectmasterpasscode.h"
#include "core/globals.h"
#include "core/validation.h"
#include "platform/msgbox.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmSelectMasterPasscode::frmSelectMasterPasscode(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSelectMasterPasscode");
    setWindowTitle("Master User Name & Passcode Required");
    modMain::gintColorScheme = 20;
    modMain::gstrHelpFile = modMain::gstrProgramPath + "/QuorvPwd.chm";
    auto* form = new QFormLayout(this);
    txt[0] = new QLineEdit(this);
    txt[1] = new QLineEdit(this);
    txt[1]->setEchoMode(QLineEdit::Password);
    form->addRow("&User Name:", txt[0]);
    form->addRow("&Passcode:", txt[1]);
    auto* buttons = new QHBoxLayout;
    cmd[0] = new QPushButton("&OK", this);
    cmd[1] = new QPushButton("&Cancel", this);
    cmd[0]->setDefault(true);
    buttons->addWidget(cmd[0]);
    buttons->addWidget(cmd[1]);
    form->addRow(buttons);
    connect(cmd[0], &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { OnCancel(); });
}

void frmSelectMasterPasscode::OnOK() {
    if (modValidation::IsBlank(txt[0]->text())) {
        vb::MsgBox("Invalid User Name.\r\n\r\nType a user name and try again.\r\n\r\n", vb::vbCritical);
        txt[0]->setFocus();
        return;
    }
    if (modValidation::IsBlank(txt[1]->text())) {
        vb::MsgBox("Invalid Passcode.\r\n\r\nType a passcode and try again.\r\n\r\n", vb::vbCritical);
        txt[1]->setFocus();
        return;
    }
    Response = "OK";
    accept();
}

void frmSelectMasterPasscode::OnCancel() {
    const int answer = vb::MsgBox("Warning!\r\n\r\nThe Master User Name and Passcode are\r\n"
                                  "required to continue with the program.\r\n\r\n"
                                  "Continue to quit the program?\r\n\r\n",
                                  vb::vbYesNo | vb::vbQuestion);
    if (answer != vb::vbYes)
        return;
    Response = "Cancel";
    reject();
}
