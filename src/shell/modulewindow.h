#pragma once
// The contract between the main window and its module windows (the five
// managers of the Master, the five windows of an assistant). A module window is
// a child of the main window that fills its work area; the main window shows
// one at a time, loads it, asks it to restore its state and to re-lay out its
// fonts, and destroys it when another one replaces it.
//
// F1 opens the session's help file at the number in the dynamic property
// "HelpContextID" of the focused control, else of the window (windows set
// theirs per pane); menu items and menus may carry one too.
//
// The members every module window offers are the virtuals of QvModuleWindow.
// The optional ones are the small interfaces below; callers find them with
// dynamic_cast and skip a window that lacks one.
#include "documents/ui/documentwindow.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>

class QAbstractButton;
class QAction;
class QMenu;
#include <QMenuBar>
class clsLocIndepHotKeys;

namespace modShell {

// A numbered menu: the item number decides the action, captions only show.
using MenuArray = std::map<int, QAction*>;

// Set to true on a control (or a widget inside one) that handles Esc itself.
using modFileIO::kOwnsEscapeProperty;

class QvModuleWindow : public QWidget {
    Q_OBJECT
public:
    // name: the window's class name ("frmMDISchedule"); moduleIndex 0 to 4 (its Tag).
    QvModuleWindow(const QString& name, int moduleIndex, QWidget* parent = nullptr);
    ~QvModuleWindow() override;

    QString Name() const { return objectName(); }
    QString Tag() const { return QString::number(m_moduleIndex); }
    int ModuleIndex() const { return m_moduleIndex; }
    clsLocIndepHotKeys* LocIndepHK() const { return m_hotKeys; }

    // Reloads the window's last saved state from its own state file.
    virtual void RestoreState() {}
    // Re-lays out the window after the styler changed its fonts and colours.
    virtual void UpdateFont() {}
    // Lays out the controls for the current size and font.
    virtual void Form_Resize() {}
    // The window's own repaint.
    virtual void Refresh() { update(); }
    // Writes the window's own state file; runs when the window is unloaded.
    virtual void SaveState() {}

    // The window's menus, built by BuildSharedMenus (shell/sharedmenus.h) or by
    // the window itself; items are numbered as the shared menus expect.
    QMenuBar* MenuBar() const { return m_menuBar; }
    void setMenuBar(QMenuBar* bar) { m_menuBar = bar; }
    MenuArray mnuFile, mnuView, mnuTools, mnuHelp, mnuTips, mnuNS;
    MenuArray mnuSchedule, mnuRoutines, mnuPay, mnuEmployees, mnuRecruiting;  // Master windows' Tools submenus
    // A Master window's own module menu (only its own one is filled).
    MenuArray mnuCalendar2, mnuRoutines2, mnuPayroll2, mnuEmployees2, mnuRecruitment2;
    MenuArray mnuWindow;  // items 0 to 4: switch module windows
    QAction* mnuReturn = nullptr;  // assistant windows: ends Emulating

    // Unloads the window as its close box does (unload mode 0): it saves its
    // state and resets the main window (modUI::ResetMainWindowOnClose), then
    // goes as every window closed under an event does (vb::DeleteWhenHandled).
    void CloseByUser();
    // Unload by code (unload mode 1); the main window uses it when switching.
    void Unload(int unloadMode);
    bool IsUnloaded() const { return m_unloaded; }

    // The window's close box: module windows are embedded in the main window
    // without a title bar, so the box sits in the window's own top right corner.
    QAbstractButton* CloseBox() const { return m_closeBox; }

protected:
    // Forwards Esc to the main window's EscapeForm and F2..F12 to its
    // HandleFunctionKeyCheck whatever control has the focus, also controls
    // created after the window was first shown.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PreviewKeysOf(QWidget* widget);
    bool InOwnWindow(const QObject* watched) const;
    bool OwnsEscape(QObject* watched, const char* property = kOwnsEscapeProperty) const;
    void PlaceCloseBox();

    int m_moduleIndex;
    clsLocIndepHotKeys* m_hotKeys;
    QPointer<QMenuBar> m_menuBar;
    QAbstractButton* m_closeBox = nullptr;
    bool m_unloaded = false;
    bool m_resized = false; // the next mouse move repaints the window and the main window's bars
};

// ---- Optional members, found by capability. ----

// Windows with a documents tab (documents/ui/documentwindow.h, where the
// documents code finds them).
using modFileIO::IDocumentSearchWindow;
using modFileIO::IFileButtonStateWindow;

// Windows with panes: shows pane 0..n; larger numbers are the window's own commands.
class IPaneWindow {
public:
    virtual ~IPaneWindow() = default;
    virtual void qvcmd_click(int index) = 0;
};

class INewAssistantView {
public:
    virtual ~INewAssistantView() = default;
    virtual void UpdateViewForNewAssistantAdded() = 0;
};

class IUserSettingsView {
public:
    virtual ~IUserSettingsView() = default;
    virtual void UpdateViewForUserSettingsChange() = 0;
};

// The Schedule Manager: refills the day list for the calendar's date.
class IScheduleCalendarWindow {
public:
    virtual ~IScheduleCalendarWindow() = default;
    virtual void calSchedule_AfterUpdate() = 0;
};

// The Payroll Manager's members that the shared menus and the pay check update use.
class IPayrollManagerWindow {
public:
    virtual ~IPayrollManagerWindow() = default;
    virtual void UpdatePayCheck() = 0;
    virtual void UpdateFinancialStatements() = 0;
    // Checks or time sheet hours changed under the window (old records deleted):
    // every list and statement it shows is read again.
    virtual void RefreshRecordViews() = 0;
    // Reloads the federal tax figures; false when they are invalid.
    virtual bool ReInitFedTaxes() = 0;
    virtual QString SelectedPeriodText() const = 0;  // qvcbol(101)'s selected item
    virtual bool PayCheckPaid() const = 0;           // qvPayCheck.Paid
    virtual bool PayCheckHasSuppPay() const = 0;     // qvPayCheck.HasSuppPay
};

// The Recruitment Manager's job-board import ("Screen Name" or "Search Results").
class IRecruitWindow {
public:
    virtual ~IRecruitWindow() = default;
    virtual void ImportNessaryPage(const QString& mode) = 0;
};

// The names of the module windows by user kind and index.
QString ModuleWindowName(bool master, int index);
// The caption's module name ("Payroll Manager", "Time Sheet").
QString ModuleCaptionName(bool master, int index);

} // namespace modShell
