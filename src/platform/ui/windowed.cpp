// The windowed answers of the platform: message box, input box, beep, help
// window and What's This pop-ups, installed by the programs at start.
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/modal.h"
#include "platform/ui/whatsthis.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vb {

namespace {
QMessageBox::StandardButton standardButton(int result) {
    switch (result) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

QMessageBox::Icon icon(int buttons) {
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int windowedMsgBox(const MsgBoxCall& call) {
    QMessageBox box(icon(call.buttons), call.title, call.prompt, QMessageBox::NoButton, QApplication::activeWindow());
    // Prompts carry user text (names, file names): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    QMap<QAbstractButton*, int> results;
    for (const int result : MsgBoxButtons(call.buttons))
        results.insert(box.addButton(standardButton(result)), result);
    box.setDefaultButton(standardButton(MsgBoxDefaultResult(call.buttons)));
    if (const int escape = MsgBoxEscapeResult(call.buttons))
        box.setEscapeButton(box.button(standardButton(escape)));
    box.exec();
    const int clicked = results.value(box.clickedButton(), 0);
    if (clicked)
        return clicked;
    const int escape = MsgBoxEscapeResult(call.buttons);
    return escape ? escape : MsgBoxButtons(call.buttons).constLast();
}

QString windowedInputBox(const InputBoxCall& call) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(call.title);
    dialog.setLabelText(call.prompt);
    dialog.setTextValue(call.defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void windowedHelp(const HelpCall& call) {
    switch (call.kind) {
    case HelpCall::Topic:
        HelpWindow::showTopic(call.helpFile, call.topic);
        break;
    case HelpCall::WhatsThis:
        ShowWhatsThisPopup(call.text, call.pos, PopupLook{call.foreColor, call.backColor, call.font, call.margins});
        break;
    case HelpCall::CloseAll:
        HelpWindow::closeAll();
        break;
    }
}
} // namespace

void InstallWindowedPlatform() {
    SetMsgBoxHandler(windowedMsgBox);
    SetInputBoxHandler(windowedInputBox);
    SetBeepHandler([] { QApplication::beep(); });
    SetBusyHandler([](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    SetHelpHandler(windowedHelp);
    KeepWindowsOnScreen();
}

} // namespace vb
