/*
 * Takes one memo from the editor dialog to the refreshed document list, and installs the memo
 * windows and mail functions in the shell. InstallForms has to run before the shell can reach them
 * through the entries it sets. SendMemo then shows the dialog, copies its answers out before
 * destroying it, and repeats a document search only when a memo was sent and a copy kept.
 */
#include "memos/memoforms.h"

#include "core/sessionuser.h"
#include "core/ui/session.h"
#include "memos/frminbox.h"
#include "memos/frmmdiassistantdocuments.h"
#include "memos/frmwritememo.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "shell/modulewindow.h"
#include "shell/placeholdermodule.h"
#include "shell/shellservices.h"

#include <memory>

namespace modProbDomainMail {

namespace {

// A null window also passes: dynamic_cast of a null pointer gives null, so SendMemo needs no check
// for a missing caller.
void RepeatSearch(QWidget* window) {
    // A window that lists no documents is passed over.
    if (auto* lister = dynamic_cast<modShell::IDocumentSearchWindow*>(window))
        lister->DoPreviousDocumentSearch();
}

} // namespace

void SendMemo(QWidget* caller) {
    const bool fromMain = caller && caller->objectName().compare("frmMDIMain", Qt::CaseInsensitive) == 0;
    QString response;
    bool saveCopy = false;
    {
        std::unique_ptr<frmWriteMemo> editor;
        {
            vb::Hourglass busy;
            editor = std::make_unique<frmWriteMemo>(caller);
        }
        vb::ShowModal(editor.get(), caller);
        if (fromMain)
            modMain::Services().refreshScreen();
        else if (caller)
            caller->update();
        // Both answers live in the dialog, so they are copied before reset destroys it.
        response = editor->Response;
        saveCopy = editor->SaveCopy();
        vb::Hourglass busy;
        // Reset by hand so the dialog is destroyed while busy still exists; at the end of the
        // scope busy, declared later, would go first.
        editor.reset();
    }
    if (response.compare("OK", Qt::CaseInsensitive) != 0)
        return;
    modMain::Services().refreshScreen();
    vb::MsgBox("The message was placed in the recipient's Inbox.  \r\n\r\n", vb::vbInformation | vb::vbOKOnly);
    if (!saveCopy)
        return;
    if (!fromMain) {
        RepeatSearch(caller);
        return;
    }
    QWidget* active = modMain::Services().currentModule();
    // For the main window the list belongs to the active module: the assistant documents window
    // for any user, another window only when the Master is signed in.
    if (active && (active->objectName() == "frmMDIAssistantDocuments" ||
                   modMain::gstrCurrentUser.compare("Master", Qt::CaseInsensitive) == 0))
        RepeatSearch(active);
}

} // namespace modProbDomainMail

namespace modMemos {

void InstallForms() {
    modShell::RegisterForm("frmWriteMemo", [](QWidget* parent) -> QWidget* { return new frmWriteMemo(parent); });
    // The Master's Memo Inbox, as a form and as the shell's Inbox dialog.
    modShell::RegisterForm(QStringLiteral("frmInbox"), [](QWidget* parent) -> QWidget* { return new frmInbox(parent); });
    modShell::RegisterDialog(modShell::ShellDialog::Inbox, [](QWidget* owner) -> QDialog* { return new frmInbox(owner); });
    modShell::RegisterForm("frmMDIAssistantDocuments",
                           [](QWidget* parent) -> QWidget* { return new frmMDIAssistantDocuments(parent); });
    modShell::RegisterModuleWindow(false, 4, [](QWidget* parent) -> modShell::QvModuleWindow* {
        return new frmMDIAssistantDocuments(parent);
    });
    modShell::Services().SendMemo = [](QWidget* caller) { modProbDomainMail::SendMemo(caller); };
    modMain::Services().saveMessageCount = modProbDomainMail::SaveMessageCount;
    modMain::Services().notifyNewMail = modProbDomainMail::NotifyNewMail;
}

} // namespace modMemos
