#pragma once
// frmMDIMain: the one top-level window of a session. It shows one module
// window at a time filling its work area, framed by the toolbar (buttons 5 to
// 11), the left bar (buttons 0 to 4), the menu bar and the status bar. The
// Master and an assistant (the Emulating Master included) get their own
// button sets. It owns the behaviour of the menus that every module window
// carries and forwards to it.
//
// Session start, in this order: gbMainLoading = true; new frmMDIMain (runs its
// Load handling); RestoreState() (opens the start module window, hidden);
// gbMainLoading = false; UpdateFont(); ShowCurrentModuleWindow(); show().
#include "shell/modulewindow.h"

#include <QMainWindow>
#include <QPointer>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <map>

class QKeyEvent;
class QLabel;
class QPainter;
class QvCmd3;
class QvLabel3;
class QFrame;

namespace modShell {

class frmMDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDIMain(QWidget* parent = nullptr);
    ~frmMDIMain() override;

    // The loaded main window of the session, or null.
    static frmMDIMain* Instance();
    // Unloads the session's main window with its module window (each saves its
    // state) and deletes it; Instance() is null from then on. During a handler
    // of an event of the window, the window is hidden now and deleted once
    // the event has been handled.
    static void UnloadInstance();

    // The module window shown now; null when none.
    QvModuleWindow* frmCur() const { return m_frmCur; }
    void setFrmCur(QvModuleWindow* window) { m_frmCur = window; }
    // The active child window: frmCur while it is shown.
    QvModuleWindow* ActiveModuleWindow() const;

    // ---- Buttons, keys, module windows ----
    // Runs the command of button 0..11 for the current user kind.
    void qvcmd_click(int index);
    // F2..F12 (key codes 113..123) run buttons 0..10; other keys do nothing.
    void HandleFunctionKeyCheck(int keyCode);
    // Alt and the access key of a menu of the menu bar shown opens that menu,
    // before any control's access key: true when the event was such a key
    // (its shortcut check is then taken, its press opens the menu).
    bool MenuKeyCheck(QKeyEvent* event);
    void ShowUrgentInstructions();
    // Asks to close the current module window; closes it on Yes.
    void EscapeForm();
    // Forgets the current module window without closing it.
    void HideForm();
    // Shows the current module window after the session start (the window stays
    // hidden while gbMainLoading is set).
    void ShowCurrentModuleWindow();
    // Closes the main window by code (log off, Emulating): no questions; the
    // current module window is unloaded with it.
    void Unload();

    // ---- Painting and styling ----
    void UpdateFont();
    void Refresh();
    void RefreshScreen();
    void FraUpdate(QWidget* spare);
    void MDIForm_MouseMove(int16_t button = 0, int16_t shift = 0, float x = 0, float y = 0);
    void MDIForm_Resize();

    // ---- State and status bar ----
    void SetStatusMsg(const QString& msg);
    QString StatusMsg() const;
    void RestoreState();
    void SaveState();
    // The start module named by the program's argument (gstrCommandLine): -1 none.
    static int16_t GetStartModuleFromCommandLine();
    // The file the main window's state goes to, in the data folder.
    static QString StateFileName();

    // ---- Shared menus (item numbers as in every module window) ----
    void FileMenuClick(int index);
    void ViewMenuClick(int index);
    void ToolsMenuClick(int index);
    void ScheduleMenuClick(int index);
    void RoutinesMenuClick(int index);
    void PayrollMenuClick(int index);
    void EmployeesMenuClick(int index);
    void RecruitingMenuClick(int index);
    void HelpMenuClick(int index);
    void TipsMenuClick(int index);
    void NSMenuClick(int index);
    // Sets check marks, captions, visibility and enabled state of the shared
    // menus of the main window or a module window; null does nothing.
    void UpdateViewMenuState(QWidget* window);

    // ---- The window's controls (names as the styler and the tests know them) ----
    std::map<int, QvCmd3*> qvcmd;               // 0..4 left bar, 5..11 toolbar
    std::map<int, QWidget*> pic;                // 0 left bar, 1 toolbar, 2 status bar
    QFrame* fra0 = nullptr;                     // the left bar's button frame
    QLabel* lbl = nullptr;                      // the status text
    MenuArray mnuFile, mnuView, mnuHelp, mnuNS; // the main window's own menus
    int16_t intRestoreTabIndex = 0;
    float sngNormalLeft = 0, sngNormalTop = 0, sngNormalWidth = 0, sngNormalHeight = 0;

    // The window's bounds in twips (the state file's unit).
    QRectF BoundsTwips() const;
    void setBoundsTwips(const QRectF& twips);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MDIForm_Load();
    void BuildControls();
    void BuildMenus();
    void ShowModuleWindow(int index);
    void UnloadCurrent(int unloadMode);
    void SetFontSize(float size);
    void ShowMemoInbox();
    void ShowPayrollBackup();
    void ConfirmPayCheckUpdate(bool personalInfo);
    void SetColorScheme(int scheme);
    void ModuleMenu(int module, int pane, const QString& focusName);
    void StartCalculator();
    void ShowTipOfTheDay();
    void ActivateHandling();
    void PaintToolbar(QPainter& painter, int width, int height);
    void ButtonGotFocus(int index);
    void ButtonKeyUp(int index, int16_t keyCode);
    void RecordNormalBounds();
    void ShowModuleMenuBar(QvModuleWindow* window);
    // Runs a switch of user, which tears this window down with its menus and
    // buttons, once the click or menu command that asked for it has returned.
    static void SwitchUserLater(std::function<void()> step);

    QPointer<QvModuleWindow> m_frmCur;
    QWidget* m_workArea = nullptr;
    QMenuBar* m_ownMenuBar = nullptr;
    QWidget* m_menuHost = nullptr;
    bool m_master = true;
    bool m_closingByCode = false;
};

// Whether the current user is the Master (an Emulating Master is not).
bool IsMasterUser();
// A field of the session's Master row as text; blank without a row or a value.
QString MasterRowText(const QString& field);

} // namespace modShell
