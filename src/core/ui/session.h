#pragma once
// The life of a session: start-up (modMain::Main), the first run and its
// wizard, the session start, the log-off with the restart for the next user,
// and Emulating. The windows of other parts are reached through
// SessionServices; each entry starts with a least stand-in that the owning
// part replaces by installing its own.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace modMain {

struct AssistantChoice {
    bool autoSelect = false;
    QString assistant;
    QString response;
};

struct SessionServices {
    // frmMDIMain
    std::function<QWidget*()> mainWindow; // creates it, hidden, when not loaded
    std::function<bool()> mainWindowLoaded;
    std::function<void()> unloadMainWindow; // its module windows save their states on the way
    std::function<void()> restoreState;     // restores the saved state and opens the start module (frmCur)
    std::function<void()> saveState;
    std::function<void()> updateFont;
    std::function<void()> refresh;
    std::function<void()> refreshScreen;
    std::function<void()> updateViewMenuState;
    std::function<void(int)> fileMenuClick;
    std::function<void(int)> qvcmdClick;
    std::function<QWidget*()> currentModule; // frmCur, nullptr when none
    // frmMDIAssistantChecklist
    std::function<int()> checklistCount;
    std::function<bool()> checklistAllChecked;
    std::function<QString()> completedRoutines;
    std::function<void()> resetChecklist; // unticks every item, selects the first
    // frmTimeSheetEntry for a new entry ("-1"): its Response
    std::function<QString()> timeSheetEntry;
    // frmTip
    std::function<bool()> tipShowOnStartUp;
    std::function<void()> showTip; // loads, shows modally over the main window, unloads
    // At login: loads the tip window (which moves the user's tip position on by
    // one), shows it only when the user's setting asks for it, and unloads it,
    // so the position advances whether or not the window was shown.
    std::function<void()> loginTip;
    // frmAssistantSelector in mode "Checklist"
    std::function<AssistantChoice()> selectAssistant;
    // modProbDomainEmployees.AddAssistantsLoop
    std::function<void(QWidget* caller)> addAssistantsLoop;
    // frmMDISchedule.UpdateViewForNewAssistantAdded when it is open and visible
    std::function<void()> assistantsAdded;
    // modFileIO remote workstation
    std::function<void(bool silent)> updateRemoteWorkstation;
    std::function<void()> syncFromRemoteWorkstation;
    // modProbDomainMail
    std::function<void()> saveMessageCount;
    std::function<void()> notifyNewMail;
};

// The services in use; they start as the stand-ins.
SessionServices& Services();
// Puts every service back to its stand-in (tests).
void ResetServices();

// The program's entry procedure.
void Main();
// Turns the current user (gstrCurrentUser) into a running session.
void StartSession();
// The one orderly end of the program. saveState non-zero saves the Master's
// main window state first; logOffToLogin true for Log Off, false for Exit,
// absent when the main window is being closed. 1 when the user cancelled; else
// the program ends (0 where the end was only recorded).
int16_t LogOff(int16_t& saveState, std::optional<bool> logOffToLogin = std::nullopt);
// Opens a web address or document through the companion program QuorvUtil.
void OpenWebPage(const QString& address);
void StartEmulating(QWidget* window);
void EndEmulating();

// The first run, start to end: the Master passcode dialog and the first rows.
// True when this start is the first run. Does not return normally when the
// user cancels or an error occurs (the program ends; false then).
bool CreateMasterOnFirstRun();
void RunFirstRunWizard();

} // namespace modMain
