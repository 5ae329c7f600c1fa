/*
 * Takes the program from start-up through its sessions to its end. Main leads to the first-run
 * wizard, a direct Master session or the login window. StartSession builds a session for whoever
 * gstrCurrentUser names, so that global and gbEmulating must be set before it is called. Emulating
 * swaps the user within the same process by unloading the main window, closing the data store and
 * calling StartSession again, while LogOff closes everything and may start a new instance. Windows
 * are reached through Services(), and most steps run inside their own TryStep.
 */
#include "core/ui/session.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/frmlogin.h"
#include "core/ui/frmselectmasterpasscode.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/ui/modal.h"
#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>
#include <memory>

namespace modMain {

namespace {

bool IsMaster() {
    return gstrCurrentUser.compare("Master", Qt::CaseInsensitive) == 0;
}

// The calls need not be paired: each "on" stacks one more override cursor, and a single "off"
// removes them all. The wizard and StartSession both turn it on, for example, and the one "off" in
// StartSession clears both.
void SetHourglass(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

// A missing record set, a null and an empty field all come back as an empty text, so callers need
// only one test.
QString MasterText(const char* field) {
    if (!grcsMaster)
        return QString();
    const vb::Variant value = grcsMaster->Get(field);
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

bool RemotePathSet() {
    return !modValidation::IsBlank(MasterText("remote_path"));
}

// The wizard's steps: the main window takes the focus before each message and
// is repainted after each message and dialog.
int WizardMessage(const QString& text, int buttons = vb::vbInformation) {
    SessionServices& s = Services();
    QWidget* main = s.mainWindow();
    if (main && main->isVisible())
        main->activateWindow();
    const int answer = vb::MsgBox(text, buttons);
    if (main && main->isVisible())
        TryStep([&] { s.refreshScreen(); });
    return answer;
}

void WizardTopic(const QString& topic) {
    vb::ShowHelpTopic(gstrProgramPath + "/Quorv.chm", topic);
}

void WizardDialog(int fileMenuIndex) {
    TryStep([&] { Services().fileMenuClick(fileMenuIndex); });
    TryStep([] { Services().refreshScreen(); });
}

} // namespace

// True only once the first rows have been written. False covers three cases, a master table that
// already has rows, a cancelled dialog and an error, so the caller must ask ProgramEnding() to
// tell an ordinary start from an ending one.
bool CreateMasterOnFirstRun() {
    try {
        if (!MasterTableIsEmpty())
            return false;
        QString login, passcode;
        for (;;) {
            // Each round makes a new dialog, so nothing typed earlier is carried over. A login of
            // only blanks is trimmed to an empty text and leads to another round.
            frmSelectMasterPasscode dialog;
            vb::ShowModal(&dialog);
            if (dialog.Response.compare("Cancel", Qt::CaseInsensitive) == 0) {
                EndProgram();
                return false;
            }
            login = dialog.txt[0]->Text().trimmed();
            passcode = dialog.txt[1]->Text().trimmed();
            // Ended without an answer (the close box asks like Cancel, so only when the
            // system closed it): ask again rather than store an unusable login.
            if (dialog.Response == "OK" && !login.isEmpty() && !passcode.isEmpty())
                break;
        }
        CreateFirstRunRows(login, passcode);
        return true;
    } catch (const vb::VBError& error) {
        StartupFailed(error);
        return false;
    }
}

void RunFirstRunWizard() {
    SessionServices& s = Services();
    TryStep([] { modFileIO::DeleteTempFiles(); });
    // Set before StartSession, which picks the help file by the user. gbFirstRun is still true at
    // that point, so StartSession leaves out the login tip.
    gstrCurrentUser = "Master";
    SetHourglass(true);
    TryStep([&] { s.mainWindow(); });
    WizardTopic("FirstRun.htm");
    StartSession();
    WizardMessage("Welcome to the First Run Wizard.\r\n\r\n"
                  "The Wizard will prompt you for important\r\n"
                  "information the program needs to begin\r\n"
                  "helping you with your personal care.\r\n\r\n"
                  "This will only take a few minutes.\r\n\r\n");
    WizardTopic("GettingStartedWithUserSettings.htm");
    WizardMessage("The Wizard will now prompt you for\r\n"
                  "name and contact information needed\r\n"
                  "by other users and documents\r\n"
                  "created by the program.\r\n\r\n"
                  "Required fields are in italics.\r\n\r\n");
    WizardDialog(10);
    QString country;
    // The settings dialog may have changed the master row, so it is read again before the country
    // is looked at. If no country is read, the text stays empty and the general tax branch is
    // taken.
    TryStep([&] {
        grcsMaster->Requery();
        country = MasterText("country");
    });
    // The whole text must match, apart from case: "united states" gets the Federal step, "USA"
    // does not. Both branches end with menu item 40.
    if (country.compare("United States", Qt::CaseInsensitive) == 0) {
        WizardTopic("GettingStartedConfiguringFederalTaxes.htm");
        WizardMessage("The Wizard will now prompt you for\r\n"
                      "Federal tax settings.\r\n\r\n"
                      "The preloaded settings are for the tax year\r\n"
                      "indicated.  Update the tables and amounts\r\n"
                      "for a different tax year, if needed.\r\n\r\n"
                      "You can come back to this later.\r\n\r\n");
        WizardDialog(20);
        WizardTopic("GettingStartedConfiguringTaxes.htm");
        WizardMessage("The Wizard will now prompt you for\r\n"
                      "the payroll period.\r\n\r\n"
                      "Note: The program does not support all state\r\n"
                      "tax formulas.  You may have to calculate taxes\r\n"
                      "manually for each payment. See the Tax Setting\r\n"
                      "Help Topic for more information.\r\n\r\n"
                      "Select your payroll period and other tax\r\n"
                      "options now or later.\r\n\r\n");
        WizardDialog(40);
    } else {
        WizardTopic("GettingStartedConfiguringTaxes.htm");
        WizardMessage("The Wizard will now prompt you for\r\n"
                      "tax settings.\r\n\r\n"
                      "You may have to calculate taxes or deductions\r\n"
                      "manually if the available forumulas are not\r\n"
                      "suitable. See the Help Topic for more\r\n"
                      "information.\r\n\r\n"
                      "Select your payroll period and configure\r\n"
                      "your taxes or deductions now or later.\r\n\r\n");
        WizardDialog(40);
    }
    WizardTopic("UsingOtherAssistantEditor.htm");
    WizardMessage("The Wizard will now prompt you to add an\r\n"
                  "attendant and create their login\r\n"
                  "information.\r\n\r\n"
                  "Caution: Friendly Names cannot be changed\r\n"
                  "later.\r\n\r\n");
    TryStep([&] { s.addAssistantsLoop(s.mainWindow()); });
    TryStep([&] { s.refreshScreen(); });
    WizardTopic("GettingStartedWithService.htm");
    const int answer = WizardMessage("Thank you!\r\n\r\n"
                                     "You can change your information at any\r\n"
                                     "time by selecting from the File menu or\r\n"
                                     "left menu bar.\r\n\r\n"
                                     "Would you like to continue with the tutorial\r\n"
                                     "on starting a personal care service?\r\n\r\n",
                                     vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    // The second button, No, is the default, so pressing Enter declines the tutorial. Any answer
    // but Yes closes the help windows and shows the tip that StartSession left out.
    if (answer != vb::vbYes) {
        vb::CloseAllHelpWindows();
        TryStep([&] {
            s.showTip();
            s.refreshScreen();
        });
    } else {
        // The tutorial went behind the main window with the question: bring it to the front.
        WizardTopic("GettingStartedWithService.htm");
    }
    // Cleared only after the whole wizard, so that a later StartSession in this process, such as
    // the one on return from emulating, shows the login tip again.
    gbFirstRun = false;
    TryStep([&] { s.assistantsAdded(); });
}

void Main() {
    if (!InitProcess())
        return;
    gbFirstRun = CreateMasterOnFirstRun();
    // CreateMasterOnFirstRun also returns false when the user cancelled or an error occurred;
    // without this check the start would go on to the login.
    if (ProgramEnding())
        return;
    if (gbFirstRun) {
        RunFirstRunWizard();
        return;
    }
    if (ProgramEnding())
        return;
    bool bypass = false;
    // If the flag or the date check fails, neither a session nor the login window is opened.
    try {
        bypass = ReadBypassFlag();
        CheckInceptionDate();
    } catch (const vb::VBError& error) {
        StartupFailed(error);
        return;
    }
    if (bypass) {
        gstrCurrentUser = "Master";
        StartSession();
    } else {
        ShowLoginWindow();
    }
}

void StartSession() {
    SessionServices& s = Services();
    SetHourglass(true);
    SetSessionDate();
    gstrHelpFile = gstrProgramPath + (IsMaster() ? "/Quorv.chm" : "/QuorvAtten.chm");
    // The main window can already exist here, since the wizard creates it before calling this
    // function. It is unloaded before the data store is closed.
    if (!OpenDataStore()) {
        // The session cannot run without its data: end in order.
        SetHourglass(false);
        TryStep([&] {
            if (s.mainWindowLoaded())
                s.unloadMainWindow();
        });
        CloseDataStore();
        EndProgram(1);
        return;
    }
    TryStep([] { gudtOptions = modDataOps::ReadMasterOptions(); });
    TryStep([] { gAppOptions.Init(grcsMaster->Get("additional_options").toString()); });
    // Marks the time in which the main window is created and its state restored. It is cleared
    // outside the step, not as the last line within it.
    gbMainLoading = true;
    QWidget* main = nullptr;
    TryStep([&] {
        main = s.mainWindow();
        s.restoreState();
    });
    gbMainLoading = false;
    TryStep([&] { s.updateFont(); });
    // A checklist that the restored state brought up is reset before it is shown. The module is
    // shown first and the main window after it.
    TryStep([&] {
        if (QWidget* module = s.currentModule()) {
            if (module->objectName().compare("frmMDIAssistantChecklist", Qt::CaseInsensitive) == 0)
                s.resetChecklist();
            module->show();
        }
    });
    if (main)
        main->show();
    SetHourglass(false);
    // The first run and emulating show their tip themselves, in RunFirstRunWizard and
    // StartEmulating, so it is left out here.
    if (!gbFirstRun && !gbEmulating) {
        TryStep([&] { s.loginTip(); });
        TryStep([&] { s.updateViewMenuState(); });
    }
    TryStep([&] {
        if (RemotePathSet())
            s.syncFromRemoteWorkstation();
    });
    TryStep([&] { s.notifyNewMail(); });
    // The damage scans of the managers' first loads, while the user looks at the
    // first window; a later session's file is not this one's.
    if (IsMaster())
        QTimer::singleShot(0, [db = std::weak_ptr<dao::Database>(gdbMain)] {
            if (const dao::DatabasePtr open = db.lock(); open && open == gdbMain)
                ScanForDamageAhead();
        });
}

// What is asked depends on the user. Emulating asks nothing and restarts. The Master is asked only
// when logOffToLogin is true, and only then is there a restart; with false or no value the program
// just ends. Any other user goes through the time sheet questions whatever logOffToLogin says, and
// restarts. saveState is read for the Master alone and is not changed. Up to the point where the
// windows are unloaded, a return of 1 leaves the session running.
int16_t LogOff(int16_t& saveState, std::optional<bool> logOffToLogin) {
    // A second press of Log Off (the rest of a double click) can arrive while the
    // first log-off waits in a dialog or closes the session, or once it has
    // closed the data file: it would read a session already closed. It is ignored.
    static bool loggingOff = false;
    if (loggingOff || !gdbMain)
        return 1;
    // Resets the flag on every way out, including the early returns after a cancelled question, so
    // the user can log off again later.
    const QScopedValueRollback<bool> underWay(loggingOff, true);
    SessionServices& s = Services();
    const auto ask = [](const QString& text, bool noDefault = false) {
        return vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion | (noDefault ? vb::vbDefaultButton2 : 0)) == vb::vbYes;
    };
    bool restart = false;
    if (gbEmulating) {
        TryStep([&] { s.syncFromRemoteWorkstation(); });
        restart = true;
    } else if (IsMaster()) {
        if (saveState != 0)
            TryStep([&] { s.saveState(); });
        if (logOffToLogin.has_value() && !*logOffToLogin) {
            TryStep([&] { s.saveState(); });
        } else if (logOffToLogin.has_value()) {
            if (!ask("Confirm log off.\r\n\r\nAre you sure you want to log off the\r\nprogram?\r\n\r\n"))
                return 1;
            TryStep([&] {
                grcsMaster->MoveFirst();
                // The question comes only when the option is on. Yes leaves it on; No stores false
                // in the master row, before the Requery below reads the row again.
                const vb::Variant bypass = grcsMaster->Get("option_7");
                if (!bypass.isNull() && bypass.toBool() &&
                    !ask("The by pass log in option is active.\r\n\r\n"
                         "Do you want to continue to by pass the\r\nlog in?\r\n\r\n")) {
                    grcsMaster->Edit();
                    grcsMaster->Set("option_7", false);
                    grcsMaster->Update();
                }
            });
            TryStep([] { grcsMaster->Requery(); });
            TryStep([&] { s.saveState(); });
            TryStep([&] { s.updateRemoteWorkstation(false); });
            restart = true;
        }
        TryStep([&] { s.saveMessageCount(); });
    } else {
        TryStep([&] { s.saveState(); });
        bool skipEntry = false;
        // A checklist that could not be read says so; the visit is entered all
        // the same, with no routine marked done, rather than asked about as a
        // visit with nothing scheduled.
        int scheduled = 0;
        {
            // Showing the checklist reads the day, and counting it reads it again:
            // a day that could not be read is said once.
            const modValidation::UnreadSaidOnce once;
            TryStep([&] { s.qvcmdClick(0); });
            scheduled = s.checklistCount();
        }
        // The count has three meanings: negative for a checklist that could not be read, zero for
        // nothing scheduled, positive for items to check. With -1 both checklist questions are
        // skipped, the routines stay empty and an entry is made without asking.
        const bool unread = scheduled < 0;
        // No is the default here. Yes goes on to the entry; No leads to a second question, where
        // Yes logs off without an entry and No cancels the log-off.
        if (scheduled == 0) {
            if (!ask("Confirm time sheet entry.\r\n\r\nDo you want to create a time sheet\r\n"
                     "entry despite no routines\r\nbeing scheduled?\r\n\r\n",
                     true)) {
                if (!ask("Confirm log off.\r\n\r\nAre you sure you are ready to\r\nlog off now?\r\n\r\n"))
                    return 1;
                skipEntry = true;
            }
        }
        if (!skipEntry) {
            if (!unread && !s.checklistAllChecked() &&
                !ask("Confirm all completed items\r\nfor this visit are checked.\r\n\r\n"
                     "Are you sure you have checked all\r\ncompleted items for this visit?\r\n\r\n"))
                return 1;
            bool required = false;
            TryStep([&] { required = OptionIsTrue(gAppOptions.GetProperty("RequireTimeSheetEntryAtLogoff")); });
            const QString routines = unread ? QString() : s.completedRoutines();
            // The user is asked only when the checklist was read, no routine was completed and the
            // option does not require an entry. With one completed routine, for example, the entry
            // window opens at once.
            bool makeEntry = unread || !routines.isEmpty() || required;
            if (!makeEntry)
                makeEntry = ask("Confirm time sheet entry.\r\n\r\nWould you like to add a time sheet entry?\r\n\r\n");
            if (makeEntry) {
                SetHourglass(true);
                SetHourglass(false);
                const QString response = s.timeSheetEntry();
                TryStep([&] { s.refreshScreen(); });
                // The log-off depends on the entry: any response but OK, an empty one included,
                // keeps the session open.
                if (response.compare("OK", Qt::CaseInsensitive) != 0)
                    return 1;
            } else if (!ask("Confirm logoff.\r\n\r\nContinue to logoff the program?\r\n\r\n")) {
                return 1;
            }
        }
        // Every end of her session counts the inbox as seen, a visit entered or
        // not: her next log-in announces only what came after.
        TryStep([&] { s.saveMessageCount(); });
        restart = true;
    }

    // The end: windows first (each saving its state), help windows, data store, compaction, restart.
    SetHourglass(true);
    TryStep([&] { s.unloadMainWindow(); });
    // Listed after the main window is unloaded, so the list holds no pointer to a window already
    // deleted by that step. The remaining windows are only hidden, not destroyed.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->isVisible())
            (*it)->hide();
    vb::CloseAllHelpWindows();
    CloseDataStore();
    bool compacted = true;
    // Compaction comes after the data store is closed. If it fails, the error is logged and no new
    // instance is started, but the program still ends.
    try {
        CompactDataFile();
    } catch (...) {
        modFileIO::LogCaught();
        compacted = false;
    }
    // A result of 0 means the new instance did not start. The user is told to restart by hand, and
    // this instance ends all the same.
    if (restart && compacted && StartNewInstance() == 0) {
        vb::MsgBox("An error has occurred attempting\r\nto log in as a different user.\r\n\r\n" + RestartErrorText() +
                       "\r\n\r\nYou will have to restart the application\r\nmanually.\r\n\r\n",
                   vb::vbOKOnly | vb::vbExclamation);
    }
    SetHourglass(false);
    EndProgram();
    return 0;
}

void OpenWebPage(const QString& address) {
    // Any failed start of the helper, reported as 0, leads to this message.
    if (vb::StartProgram(gstrProgramPath + "/QuorvUtil", {address}) == 0) {
        vb::MsgBox("Unable to open web browser.\r\n\r\n"
                   "The program was unable to open your web browser\r\n"
                   "because a helper program was not found.\r\n\r\n"
                   "Be sure 'QuorvUtil' is in\r\nthe program's folder and try again.\r\n\r\n",
                   vb::vbCritical | vb::vbOKOnly);
    }
}

void StartEmulating(QWidget* window) {
    SessionServices& s = Services();
    Q_UNUSED(window);
    SetHourglass(true);
    AssistantChoice choice;
    TryStep([&] { choice = s.selectAssistant(); });
    TryStep([&] { s.refreshScreen(); });
    SetHourglass(false);
    // A choice that was never filled in has an empty response and ends here too, with the Master's
    // session untouched.
    if (choice.response.compare("OK", Qt::CaseInsensitive) != 0 || choice.assistant.isEmpty())
        return;
    TryStep([&] { s.updateRemoteWorkstation(true); });
    SetHourglass(true);
    // The state is saved and the main window unloaded while gstrCurrentUser is still the Master.
    // Unloading also matters for what follows: StartSession asks for the main window again, and it
    // is then created for the new user.
    TryStep([&] { s.saveState(); });
    TryStep([&] { s.unloadMainWindow(); });
    gstrCurrentUser = choice.assistant;
    gbEmulating = true;
    // The emulated session opens the data store anew: close the old connection first.
    CloseDataStore();
    StartSession();
    // StartSession shows no login tip while emulating, so the tip is shown here if the setting
    // asks for it.
    TryStep([&] {
        if (s.tipShowOnStartUp()) {
            s.showTip();
            s.refreshScreen();
        }
    });
    SetHourglass(false);
}

// Undoes StartEmulating in the same order: save and unload as the emulated user, then switch the
// globals, close the data store and start the Master's session.
void EndEmulating() {
    SessionServices& s = Services();
    SetHourglass(true);
    TryStep([&] {
        // The path is read from the master record set, so this has to come before CloseDataStore.
        if (RemotePathSet())
            s.updateRemoteWorkstation(true);
    });
    TryStep([&] { s.saveState(); });
    TryStep([&] { s.unloadMainWindow(); });
    gstrCurrentUser = "Master";
    gbEmulating = false;
    CloseDataStore();
    StartSession();
    SetHourglass(false);
}

} // namespace modMain
