/*
 * Holds the shell's three shared tables: the replaceable service functions, the form builders and
 * the dialog builders. Each is created on first access and then changed in place, so a replaced
 * service or builder affects the lookups that come after it. ShowShellDialog uses the dialog table
 * to build a dialog, run it modally and turn its outcome into one answer string.
 */
#include "shell/shellservices.h"

#include "core/remotesync.h"
#include "core/ui/session.h"
#include "documents/taxreferences.h"
#include "documents/ui/docsearchui.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include "shell/frmmdimain.h"
#include "shell/placeholdermodule.h"

#include <QAction>
#include <QPointer>
#include <QUrl>
#include <map>
#include <memory>

namespace modShell {

namespace {
ShellServices Defaults() {
    ShellServices s;
    s.LogOff = [](bool save, std::optional<bool> logOff) {
        int16_t saveState = save ? 1 : 0;
        return int(modMain::LogOff(saveState, logOff));
    };
    s.StartEmulating = [](QWidget* caller) { modMain::StartEmulating(caller); };
    s.EndEmulating = [] { modMain::EndEmulating(); };
    s.OpenWebPage = [](const QString& address) { modMain::OpenWebPage(address); };
    s.SendMemo = [](QWidget*) {};
    s.UpdateRemoteWorkstation = [](bool quiet, QWidget* window) {
        modFileIO::RemoteUpdateCaller caller;
        caller.doPreviousDocumentSearch = modFileIO::PreviousDocumentSearchOf(window);
        // The QPointer turns null if the window is destroyed before this callback runs, and the
        // cast then yields null too, so nothing is touched. A window of another class is passed
        // over the same way.
        caller.setUpdateWorkstationEnabled = [w = QPointer<QWidget>(window)](bool enabled) {
            if (auto* module = qobject_cast<QvModuleWindow*>(w.data())) {
                const auto item = module->mnuFile.find(57);
                if (item != module->mnuFile.end() && item->second)
                    item->second->setEnabled(enabled);
            }
        };
        modFileIO::UpdateRemoteWorkstation(quiet, window ? &caller : nullptr);
    };
    s.GetCalculatorPath = [] { return modFileIO::GetCalculatorPath(); };
    s.CreateModuleWindow = &CreateDefaultModuleWindow;
    return s;
}

std::map<QString, FormFactory>& Forms() {
    static std::map<QString, FormFactory> forms;
    return forms;
}

std::map<ShellDialog, DialogFactory>& Dialogs() {
    static std::map<ShellDialog, DialogFactory> dialogs;
    return dialogs;
}
} // namespace

ShellServices& Services() {
    static ShellServices services = Defaults();
    return services;
}

void ResetServices() {
    // Assigns into the same object, so references taken from Services() stay valid. Registered
    // forms and dialogs are not cleared.
    Services() = Defaults();
}

QString JobBoardWebSite() {
    const QString setting = vb::GetSetting(QStringLiteral("JobBoardWebSite")).trimmed();
    const QUrl url(setting, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A bare host name parses as a path with an empty host, so it falls back to the service entry
    // just as an ftp address does.
    if (!setting.isEmpty() && url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https"))
        return setting;
    return Services().JobBoardWebSite;
}

QString JoinWebPath(const QString& base, const QString& path) {
    if (path.isEmpty())
        return base;
    QString head = base;
    // Slashes go from both sides of the joint: "a//" and "/b" give "a/b", and a path of "/" alone
    // gives "a/".
    while (head.endsWith(QLatin1Char('/')))
        head.chop(1);
    qsizetype start = 0;
    while (start < path.size() && path.at(start) == QLatin1Char('/'))
        ++start;
    return head + QLatin1Char('/') + path.mid(start);
}

QString JobBoardUrl(const QString& path) {
    return JoinWebPath(JobBoardWebSite(), path);
}

void RegisterForm(const QString& name, FormFactory factory) {
    Forms()[name] = std::move(factory);
}

FormFactory RegisteredForm(const QString& name) {
    auto it = Forms().find(name);
    // An unknown name gives an empty function, which must be tested before it is called.
    return it == Forms().end() ? FormFactory() : it->second;
}

QStringList RegisteredFormNames() {
    QStringList names;
    for (const auto& [name, factory] : Forms())
        names << name;
    return names;
}

void RegisterDialog(ShellDialog which, DialogFactory factory) {
    Dialogs()[which] = std::move(factory);
}

DialogFactory RegisteredDialog(ShellDialog which) {
    auto it = Dialogs().find(which);
    return it == Dialogs().end() ? DialogFactory() : it->second;
}

QString ShowShellDialog(ShellDialog which, QWidget* owner, bool restoreState) {
    DialogFactory factory = RegisteredDialog(which);
    if (!factory)
        return QStringLiteral("Cancel");
    std::unique_ptr<QDialog> dialog;
    {
        // The inner block ends this hourglass before the dialog is shown.
        vb::Hourglass wait;
        dialog.reset(factory(owner));
        if (!dialog)
            return QStringLiteral("Cancel");
        if (restoreState)
            if (auto* d = dynamic_cast<IShellDialog*>(dialog.get()))
                d->RestoreState();
    }
    const int result = vb::ShowModal(dialog.get(), owner);
    if (frmMDIMain* main = frmMDIMain::Instance())
        main->RefreshScreen();
    QString response;
    // The first source that exists decides. An IShellDialog with a blank Response ends as "Cancel"
    // even when accepted, because the result code counts only for dialogs with neither the
    // interface nor the property.
    if (auto* d = dynamic_cast<IShellDialog*>(dialog.get()))
        response = d->Response();
    else if (QVariant v = dialog->property("Response"); v.isValid())
        response = v.toString();
    else if (result == QDialog::Accepted)
        response = QStringLiteral("OK");
    // Closed from its title bar: nothing answered is a cancel, never an OK.
    if (response.trimmed().isEmpty())
        response = QStringLiteral("Cancel");
    vb::Hourglass wait;
    // Destroyed explicitly while the hourglass is up: left to scope exit, the dialog would go
    // after wait, which was declared later.
    dialog.reset();
    return response;
}

} // namespace modShell
