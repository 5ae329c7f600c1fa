/*
 * Fills the form registry with a builder for each window named below. No window is constructed at
 * registration: a builder runs when someone fetches it through RegisteredForm and calls it, and a
 * non-null parent then owns the result. Several builders also style or initialise the window
 * before handing it over.
 */
#include "shell/shellforms.h"

#include "core/ui/frmlogin.h"
#include "core/ui/frmselectmasterpasscode.h"
#include "core/ui/styleform.h"
#include "documents/ui/frmgetfilepath.h"
#include "platform/ui/helpwindow.h"
#include "shell/frmabout.h"
#include "shell/frmmdimain.h"
#include "shell/frmtip.h"
#include "shell/frmuserinfo.h"
#include "shell/shellservices.h"

#include <memory>

namespace modShell {

void InstallForms() {
    RegisterForm(QStringLiteral("frmLogin"), [](QWidget* parent) -> QWidget* {
        // The login's Load reads the data file; its look is complete once styled.
        auto* login = new frmLogin(parent);
        modUI::StyleForm(login, nullptr);
        return login;
    });
    RegisterForm(QStringLiteral("frmSelectMasterPasscode"),
                 [](QWidget* parent) -> QWidget* { return new frmSelectMasterPasscode(parent); });
    RegisterForm(QStringLiteral("frmGetFilePath"), [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmGetFilePath(parent);
        dialog->InitForm(QString(), QString(), QStringLiteral("Document"));
        return dialog;
    });
    RegisterForm(QStringLiteral("frmHelp"), [](QWidget* parent) -> QWidget* {
        auto* window = new vb::HelpWindow(QStringLiteral("Quorv.chm"));
        // The one-argument setParent would reset the window flags and embed the help window inside
        // its parent; passing the current flags keeps it a separate window.
        if (parent)
            window->setParent(parent, window->windowFlags());
        window->home();
        return window;
    });
    RegisterForm(QStringLiteral("frmMDIMain"), [](QWidget* parent) -> QWidget* {
        // Styled as the session shows it once loaded: scheme colours and the bars' pictures.
        auto* main = new frmMDIMain(parent);
        main->UpdateFont();
        return main;
    });
    RegisterForm(QStringLiteral("frmUserInfo"), [](QWidget* parent) -> QWidget* {
        auto dialog = std::make_unique<frmUserInfo>(parent);
        // Callers must expect null from this builder. On that path the unique_ptr deletes the
        // dialog; otherwise release hands it over undeleted.
        if (!dialog->Loaded())
            return nullptr;
        dialog->RestoreState();
        return dialog.release();
    });
    RegisterForm(QStringLiteral("frmTip"), [](QWidget* parent) -> QWidget* { return new frmTip(parent); });
    RegisterForm(QStringLiteral("frmAbout"), [](QWidget* parent) -> QWidget* { return new frmAbout(parent); });
}

} // namespace modShell
