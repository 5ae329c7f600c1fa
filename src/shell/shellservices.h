#pragma once
// What the main window and its shared menus reach outside the shell: the
// session routines, the memo sender, the remote update, the web pages, and the
// module windows and dialogs that other parts of the program build. Each entry
// has a working default; the owners of those parts (and the tests) replace the
// entries they provide.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace modShell {

class QvModuleWindow;

struct ShellServices {
    // modMain::LogOff: 1 when the user cancelled; otherwise it ends the session.
    std::function<int(bool saveState, std::optional<bool> logOffCommand)> LogOff;
    std::function<void(QWidget* caller)> StartEmulating;
    std::function<void()> EndEmulating;
    std::function<void(const QString& address)> OpenWebPage;
    // modProbDomainMail::SendMemo with the calling window.
    std::function<void(QWidget* caller)> SendMemo;
    // modFileIO::UpdateRemoteWorkstation (quiet flag, the window to requery or null).
    std::function<void(bool quiet, QWidget* window)> UpdateRemoteWorkstation;
    // modFileIO::GetCalculatorPath; blank when none is found.
    std::function<QString()> GetCalculatorPath;
    // Builds the module window of a user kind and index (0 to 4) as a child of parent.
    std::function<QvModuleWindow*(bool master, int index, QWidget* parent)> CreateModuleWindow;
    // Web base addresses of the product site and the job-board service.
    QString ProductWebSite = QStringLiteral("https://www.quorvane.example");
    QString JobBoardWebSite = QStringLiteral("https://www.nessary.example");
};

// The services in force; defaults installed on first use.
ShellServices& Services();

// The job-board service's base address: the setting "JobBoardWebSite" when it
// holds an http or https address, else ShellServices::JobBoardWebSite.
QString JobBoardWebSite();
// The base and the path joined by exactly one "/" ("" path: the base as it is).
QString JoinWebPath(const QString& base, const QString& path);
// JoinWebPath(JobBoardWebSite(), path).
QString JobBoardUrl(const QString& path);
// Puts every entry back to its default (tests).
void ResetServices();

// The dialogs the main window and the shared menus open. A dialog may offer
// the slot-free members below by Qt property or by the IShellDialog interface.
enum class ShellDialog {
    UserInfo,      // frmUserInfo, User Settings
    FederalTaxes,  // frmFederalTaxes
    TaxSettings,   // frmTaxSettings
    BackupPayroll, // frmBackupPayroll
    Archive,       // frmArchive, Delete Records
    Inbox,         // frmInbox, the Master's memo inbox
    Tip,           // frmTip, Tip of the Day
    About,         // frmAbout
    Emergency,     // frmEmergency, urgent contacts
};

// Optional members of a dialog shown by the protocol below.
class IShellDialog {
public:
    virtual ~IShellDialog() = default;
    virtual void RestoreState() {}
    virtual QString Response() const { return QString(); }
};

using DialogFactory = std::function<QDialog*(QWidget* owner)>;
// Registers the builder of a dialog; the part that owns it calls this (a
// default builder exists for none: an unregistered dialog is not shown).
void RegisterDialog(ShellDialog which, DialogFactory factory);
DialogFactory RegisteredDialog(ShellDialog which);

// Shows a dialog by the protocol of the main window: hourglass while it loads,
// RestoreState when asked and offered, modal over the owner, RefreshScreen on
// the main window when it closes, then its Response is read and the dialog is
// destroyed. A dialog closed from its title bar (or one with no Response)
// answers "Cancel". An unregistered dialog answers "Cancel" and shows nothing.
QString ShowShellDialog(ShellDialog which, QWidget* owner, bool restoreState);

// Every window and dialog of the program, by its class name ("frmUserInfo"), with a
// builder that makes it unshown as a child of parent (null: top level). The layout
// test walks this list, so a window registered here is checked without editing the
// test. Each module registers its windows from its install function, which
// InstallSessionHooks calls; registering a name again replaces its builder.
using FormFactory = std::function<QWidget*(QWidget* parent)>;
void RegisterForm(const QString& name, FormFactory factory);
FormFactory RegisteredForm(const QString& name);
// The registered names, sorted.
QStringList RegisteredFormNames();

} // namespace modShell
