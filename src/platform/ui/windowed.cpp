// The windowed answers of the platform: message box, input box, beep, help
// window and What's This pop-ups, installed by the programs at start.
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/progress.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/modal.h"
#include "platform/ui/windowedmsgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/whatsthis.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

namespace vb {

namespace {
// Turns a VB result code into the Qt button that stands for it; a code not listed gives NoButton.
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

// The mask cuts the icon bits out of the VB flags, so the bits for the button set and the default
// button cannot disturb the comparison.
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
} // namespace

int WindowedMsgBox(const MsgBoxCall& call) {
    // A box under a modal progress window would answer no key: the progress
    // window goes first (a later step of the work shows it again).
    ShowProgressWindow(QString(), 100);
    // Declared before the box, so it is destroyed after the box is gone.
    const ReturnToOpener back;
    QMessageBox box(icon(call.buttons), call.title, call.prompt, QMessageBox::NoButton, QApplication::activeWindow());
    // Prompts carry user text (names, file names): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // Remembers which VB result each added button stands for, so the answer is looked up by the
    // button clicked and not worked back from Qt's code.
    QMap<QAbstractButton*, int> results;
    for (const int result : MsgBoxButtons(call.buttons))
        results.insert(box.addButton(standardButton(result)), result);
    box.setDefaultButton(standardButton(MsgBoxDefaultResult(call.buttons)));
    // A result of 0 means that the button set has no escape answer, and no escape button is set.
    if (const int escape = MsgBoxEscapeResult(call.buttons))
        box.setEscapeButton(box.button(standardButton(escape)));
    box.exec();
    // Without a known clicked button the lookup gives 0. The caller still needs one of the offered
    // answers, so the escape result is used, or the last button of the set when there is none.
    const int clicked = results.value(box.clickedButton(), 0);
    if (clicked)
        return clicked;
    const int escape = MsgBoxEscapeResult(call.buttons);
    return escape ? escape : MsgBoxButtons(call.buttons).constLast();
}

namespace {
// Cancelling returns an empty text, so a caller that tests for emptiness cannot tell it from an
// empty text that was accepted.
QString windowedInputBox(const InputBoxCall& call) {
    const ReturnToOpener back;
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

// Below 100 percent the window is created if needed and updated; at 100 or more it is closed and
// deleted, and the caption is ignored. The window belongs to whichever window was active when it
// was created. If that owner is destroyed first, the QPointer turns null and the next call makes a
// new window.
void ShowProgressWindow(const QString& caption, int percent) {
    static QPointer<QProgressDialog> window;
    if (percent >= 100) {
        if (window) {
            window->close();
            delete window.data();
        }
        return;
    }
    if (!window) {
        window = new QProgressDialog(caption, QString(), 0, 100, QApplication::activeWindow());
        window->setObjectName(QStringLiteral("frmProgress"));
        window->setWindowTitle(QApplication::applicationName());
        window->setWindowModality(Qt::ApplicationModal);
        window->setCancelButton(nullptr);  // the work cannot stop half-way
        // Closing is left to the branch for 100 percent above, so the dialog must not hide or
        // reset itself.
        window->setAutoClose(false);
        window->setAutoReset(false);
        window->setMinimumDuration(300);  // short work shows nothing
    }
    window->setLabelText(caption);
    window->setValue(percent);
    // The work runs on this thread without returning to the event loop, so the window is repainted
    // from here. User input is left waiting, or a click could start other work in the middle of
    // this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Call this after the QApplication exists: the two window rules for captions and screen fit
// install nothing without it.
void InstallWindowedPlatform() {
    SetMsgBoxHandler(WindowedMsgBox);
    SetInputBoxHandler(windowedInputBox);
    SetBeepHandler([] { QApplication::beep(); });
    // Qt keeps override cursors on a stack, so each call with true needs a matching call with
    // false before the normal cursor returns.
    SetBusyHandler([](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    SetHelpHandler(windowedHelp);
    SetProgressSink(ShowProgressWindow);
    WidenWindowsToCaptions();
    KeepWindowsOnScreen();
    KeepToOfferedBoxes();
}

} // namespace vb
