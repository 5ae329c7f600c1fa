#include "core/ui/frmselectmasterpasscode.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "core/globals.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/usersettingschecks.h"
#include "platform/msgbox.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

frmSelectMasterPasscode::frmSelectMasterPasscode(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSelectMasterPasscode");
    setWindowTitle("Master User Name & Passcode Required");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    modMain::gintColorScheme = 20;

    auto* outer = new QVBoxLayout(this);
    auto* fra = new QGroupBox(this);
    fra->setObjectName("fra");
    auto* grid = new QGridLayout(fra);
    lbl[3] = new QvLabel3(fra);
    lbl[3]->setCaption("The program requires a Master User Name and Passcode to activate Master User features on "
                       "login. Caution! If you forget the login, you may have to re-install the program.");
    lbl[0] = new QvLabel3(fra);
    lbl[0]->setCaption("&User Name:");
    lbl[1] = new QvLabel3(fra);
    lbl[1]->setCaption("&Passcode:");
    for (int i : {0, 1}) {
        txt[i] = new QLineEdit(fra);
        txt[i]->setObjectName(QString("txt(%1)").arg(i));
        connect(txt[i], &QLineEdit::returnPressed, this, &frmSelectMasterPasscode::OnOK);
    }
    txt[1]->setEchoMode(QLineEdit::Password);
    grid->addWidget(lbl[3], 0, 0, 1, 2);
    grid->addWidget(lbl[0], 1, 0);
    grid->addWidget(txt[0], 1, 1);
    grid->addWidget(lbl[1], 2, 0);
    grid->addWidget(txt[1], 2, 1);
    outer->addWidget(fra);
    auto* buttons = new QHBoxLayout;
    for (int i : {0, 1}) {
        cmd[i] = new QvCmd3(this);
        cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        cmd[i]->setCaption(i == 0 ? "&OK" : "&Cancel");
        cmd[i]->setRolloverBevel(true);
        buttons->addWidget(cmd[i]);
    }
    outer->addLayout(buttons);
    connect(cmd[0], &QvCmd3::Click, this, &frmSelectMasterPasscode::OnOK);
    connect(cmd[1], &QvCmd3::Click, this, &frmSelectMasterPasscode::OnCancel);
    for (auto& [i, l] : lbl)
        l->setObjectName(QString("lbl(%1)").arg(i));

    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
}

void frmSelectMasterPasscode::OnOK() {
    // Checked as the login window and User Settings check them, so that the
    // stored login can be typed again and kept in User Settings.
    if (!modUserChecks::IsValidLoginEntry(txt[0]->text().trimmed())) {
        vb::MsgBox("Invalid User Name." + kCrLf + kCrLf + "User Names are between 4 and 14 alpha numeric " + kCrLf +
                       "characters." + kCrLf + kCrLf + "Type a valid User Name and try again." + kCrLf + kCrLf,
                   vb::vbCritical);
        txt[0]->setFocus();
        return;
    }
    if (!modUserChecks::IsValidLoginEntry(txt[1]->text().trimmed())) {
        vb::MsgBox("Invalid Passcode." + kCrLf + kCrLf + "Passcodes are between 4 and 14 alpha numeric " + kCrLf +
                       "characters." + kCrLf + kCrLf + "Type a valid Passcode and try again." + kCrLf + kCrLf,
                   vb::vbCritical);
        txt[1]->setFocus();
        return;
    }
    Response = "OK";
    accept();
}

void frmSelectMasterPasscode::OnCancel() {
    const int answer = vb::MsgBox("Warning!" + kCrLf + kCrLf + "The Master User Name and Passcode are " + kCrLf +
                                      "required to continue with the program." + kCrLf + kCrLf +
                                      "Continue to quit the program?" + kCrLf + kCrLf,
                                  vb::vbYesNo | vb::vbQuestion);
    if (answer != vb::vbYes)
        return;
    Response = "Cancel";
    reject();
}

void frmSelectMasterPasscode::closeEvent(QCloseEvent* event) {
    if (Response.isEmpty()) {
        // The close box is Cancel: ask, and stay open on No.
        OnCancel();
        if (Response.isEmpty()) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

void frmSelectMasterPasscode::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        OnCancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // the boxes run OK themselves
    QDialog::keyPressEvent(event);
}
