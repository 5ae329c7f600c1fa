#pragma once
// The Master's manager windows (Schedule, Routine, Payroll, Employee and
// Recruitment Manager) share one frame: a title band with the menu button and
// the shown pane's caption, a pane bar of option-mode buttons and a help
// button, and panes of which exactly one shows. QvManagerWindow gives them
// that frame and its behaviour (the assistant windows build on it too, with
// their own title and help buttons: assistantwindow.h):
//  - pane selection (frame, button, check mark, help context, caption);
//  - the command dispatcher qvcmd_click: a table, in which an unknown index
//    does nothing; buttons and menu items route through it;
//  - the Resize skeleton (minimum normal size, usable W and H, the panes and
//    the pane bar) before the window's own placement table (LayoutPanes);
//  - the painted chrome with the main window's module picture;
//  - UpdateFont (8.5 points for the title button and the caption);
//  - Activate (the saved focus index, used once; menu check marks);
//  - EndOtherRollovers with one repaint per resize;
//  - status texts on focus from a table;
//  - pop-up menus: enabled states and captions copied from the buttons,
//    "What's This?" only for a control with a help id above 0, the right
//    button and application key rules;
//  - the state file: a writer (QueryUnload, then the values) and a restore
//    stepper that stops at the first missing or unreadable value.
//
// A manager builds itself in this order: BuildSharedMenus and setModuleMenu;
// BuildPaneBar; its pane menus (RegisterPaneMenu, RouteMenuItem); AddPane for
// each pane; its controls, with RouteButton for every qvcmd, SetStatusText and
// ControlMouseUp for the right button; SetCommand for each command index;
// StyleWithHotKeys. It overrides LayoutPanes, StateValues, StateFileName and
// RestoreState (with StateReader), and MouseMoveSpare when its own mouse moves
// spare a control.
#include "controls/qvcontrol.h"
#include "platform/ui/scopedconnection.h"
#include "shell/modulewindow.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QvCmd3;
class QvOpt3;
class QvLabel3;
class QvLV3;
class QMenu;

namespace modShell {

// The usable area of a manager window (twips) for its outer size: the panes
// take W x H, their contents are laid out for at least the inner minimum.
struct ManagerArea {
    int W = 0, H = 0;            // the panes' size
    int innerW = 0, innerH = 0;  // what the contents are laid out for
};
ManagerArea ComputeManagerArea(int widthTwips, int heightTwips, int heightOffset);
// Places in twips (controls/qvcontrol.h), by the names the windows use.
using modControls::PlaceTwips;
using modControls::TwipsHeight;
using modControls::TwipsLeft;
using modControls::TwipsRect;
using modControls::TwipsTop;
using modControls::TwipsWidth;
// The outer size a window in the normal state is raised to.
inline constexpr int kManagerMinWidth = 8200, kManagerMinHeight = 5885;

// Reading a window's state file value by value. Nothing to restore (no file,
// RecallDialogState off, a failed read, or fewer values than the window needs)
// is no saved state; otherwise a step that asks for a value that is missing or
// cannot be read ends the restore: the file is deleted, the pointer reset, and
// what was applied so far stays.
class StateReader {
public:
    enum class Outcome { NoState, Restored, Stopped };
    StateReader(const QStringList& values, QString fileName) : m_values(values), m_file(std::move(fileName)) {}

    // ReadStateFile's answers that mean "nothing saved".
    static bool IsNoState(const QStringList& values);

    QString Text(int index) const;
    int Int(int index) const;
    bool Bool(int index) const;  // "True" / "False", any case; "-1" / "0" too
    QDate Date(int index) const; // any form vb::ParseDate reads
    // A date text that reads as no date is no failure: none, and the picker
    // keeps its value. A missing value still is.
    std::optional<QDate> ReadableDate(int index) const;
    int Count() const { return int(m_values.size()); }
    // A value written after those a file of an earlier version held: its text,
    // or nothing when the file ends before it (the piece after the last
    // terminator is no value).
    std::optional<QString> Added(int index) const;

    // Runs the steps unless there is no state (fewer than minimumCount values,
    // or exactly expectedCount when that is above 0).
    Outcome Run(const std::function<void(StateReader&)>& steps, QWidget* window, int minimumCount = 3,
                int expectedCount = 0);

private:
    const QString& At(int index) const;
    QStringList m_values;
    QString m_file;
};

// Dates in state files: written M/d/yyyy whatever the locale.
QString StateDateText(const QDate& date);
// A report list's selected row as state files keep it: its place (from 1) as
// the next opening lists the rows, whatever order a heading gave them; -1 for
// none or no list.
QString StateRowText(const QvLV3* list);

class QvManagerWindow : public QvModuleWindow, public IPaneWindow {
    Q_OBJECT
public:
    struct Config {
        int helpContextBase = 0;      // 14000 + pane for the Schedule Manager
        int heightOffset = 1730;      // 1760 for the Schedule and Routine Managers
        int headerIndex = 5;          // the title button "Sched&ule Manager"
        int helpIndex = 4;            // the help button of the pane bar
        QString helpFile = QStringLiteral("Quorv.chm");
        QString noPaneHelpTopic;      // the help page when no pane shows
        bool captionFixedFont = true; // UpdateFont keeps qvlbl(0) at 8.5 points too
        QString initialCaption;       // qvlbl(0) before a pane is chosen
        int iconId = 0;               // the window's icon resource; 0: none
        bool buttonRolloverBevel = false; // the panes' command buttons raise a bevel under the pointer
        // The pane bar's buttons from the left, where they are not the panes
        // in order or are more than the panes (two tabs sharing one pane).
        std::vector<int> barOrder;
        // How far right of and below the release point (twips) a right click on
        // a kind of control pops the pane menu; the Schedule Manager's by default.
        struct MenuOffsets {
            int list = 60;   // list views and lists
            int option = 60;
            int picker = 60;
            int button = 0;
            int label = 0;
            int other = 0;   // check boxes, check lists and the rest
        } menuOffsets;
    };
    struct Pane {
        QWidget* frame = nullptr;     // fra(i)
        QString caption;              // qvlbl(0) while the pane shows
        QString helpTopic;            // the help button's page
        QMenu* menu = nullptr;        // the pane's pop-up menu
        int menuItem = -1;            // its item of the window's module menu (checked while shown)
        int pictureId = 0;            // the pane button's picture resource; 0: none
    };
    // A pop-up item that copies a button's state when its menu pops up.
    struct MenuLink {
        QAction* item = nullptr;
        int button = -1;
        bool caption = false;        // the caption too, not only Enabled
    };

    QvManagerWindow(const QString& name, int moduleIndex, Config config, QWidget* parent = nullptr);

    const Config& config() const { return m_config; }

    // ---- Controls: arrays by index, as each window names them ----
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvOpt3*> qvopt;
    std::map<int, QWidget*> fra;
    // The window's module menu items (mnuCalendar2 and the like), checked by the pane shown.
    MenuArray* ModuleMenu() const { return m_moduleMenu; }
    void setModuleMenu(MenuArray* items, QMenu* menu) {
        m_moduleMenu = items;
        m_moduleMenuWidget = menu;
    }

    // Numbers the pane buttons and then the help button from `first` on, after
    // the panes' own controls: the header button keeps TabIndex 0.
    void NumberPaneBar(int first);
    // Builds the title band and the pane bar: the title button (header index,
    // a menu button), the caption label qvlbl(0), the pane buttons 0..n-1 in
    // option mode and the help button. Call once with the pane buttons'
    // captions and tool tips, then AddPane for each pane.
    void BuildPaneBar(const QString& headerCaption, const QString& headerTip,
                      const QList<QPair<QString, QString>>& paneButtons, const QString& helpTip);
    // The Master's managers: their font (Verdana 8), the shared menus with the
    // Master's captions, BuildPaneBar, and the menu bar's module menu of that
    // name as the menu the shown pane checks. Returns that menu (null: none).
    QMenu* BuildMasterFrame(const QString& headerCaption, const QString& headerTip,
                            const QList<QPair<QString, QString>>& paneButtons, const QString& helpTip,
                            MenuArray* moduleItems, const QString& moduleMenuName);
    void AddPane(int index, const Pane& pane);
    int PaneCount() const { return int(m_panes.size()); }
    // The first visible pane, PaneCount() when none shows.
    int ShownPane() const;
    // The pop-up menu of the shown pane (a window with one pop-up returns that).
    virtual QMenu* PaneMenu() const;
    // A frame whose right-button release pops the pane menu without What's
    // This and whose mouse moves end the rollovers (panes are frames already).
    void AddFrame(QWidget* frame);
    bool IsFrame(const QWidget* control) const;
    void SelectPane(int index);
    // Before panes hide: where one of them holds the focus, the button of the pane
    // coming into view takes it, so that it never passes out to the main window.
    void FocusPaneButtonBeforeHiding(const std::vector<QWidget*>& hiding, int pane);
    // A command that chose the pane and its control outranks the control the
    // window would bring back from its last closing when it comes to the front.
    void ForgetClosingFocus() { FocusTabIndex = 0; }

    // ---- Dispatcher ----
    void SetCommand(int index, std::function<void()> command) { m_commands[index] = std::move(command); }
    bool HasCommand(int index) const { return m_commands.count(index) > 0; }
    void qvcmd_click(int index) override;
    // Connects a button's Click (and its status text = its tool tip) to the dispatcher.
    void RouteButton(int index, QvCmd3* button);
    // Connects a menu item to a dispatcher index.
    void RouteMenuItem(QAction* item, int index);

    // Styles the window with the current colours and font and registers its
    // Alt+letter hot keys (LocIndepHK), which then see every key press.
    void StyleWithHotKeys();

    // ---- Layout and painting ----
    void Form_Resize() override;
    void UpdateFont() override;
    bool RolloverCleared = false;

    // ---- Activation, focus and status ----
    int FocusTabIndex = 0;
    virtual void Activate();
    void EndOtherRollovers(const QWidget* control);
    // Every program control of the window answers What's This with its help
    // text (once each; controls added later are wired at the next call).
    void WireWhatsThis();
    // The end of building: What's This for every control, mouse moves over the
    // list views and check lists end the other rollovers, the Tab order of the TabIndex values.
    void FinishBuilding();
    // The status text shown when the control (a program control or a platform
    // widget) gets the focus; a null function leaves the status bar alone.
    void SetStatusText(QWidget* control, std::function<QString()> text, bool endRollovers = true);
    void SetStatusText(QWidget* control, const QString& text, bool endRollovers = true);
    // The status text of a control without an entry of its own; null: none.
    virtual QString StatusTextOf(QWidget* control) const {
        (void)control;
        return QString();
    }
    // An option button of a pane (the documents panes' listing modes): named
    // "qvopt(index)", placed in twips, with its tool tip as status text and the
    // pane menu on its right button.
    QvOpt3* AddPaneOption(QWidget* pane, int index, const QString& caption, const QString& tip, QRect twips, long help,
                          int tabIndex = -1);
    // Command buttons of a pane, each routed through the dispatcher (RouteButton).
    struct ButtonSpec {
        int index;
        const char* caption; // UTF-8
        const char* tip;
        QRect place; // twips; only the size counts where the layout moves it
        long help;
        int tab = -1; // -1: the tab order as created
    };
    void AddButtons(QWidget* parent, std::initializer_list<ButtonSpec> buttons);
    // An auto-sized label of a pane at a point in twips, with the pane menu on its right button.
    QvLabel3* AddLabel(QWidget* parent, int index, const QString& caption, QPoint twips, long help);

    // ---- Pop-up menus ----
    // The control whose What's This the open pop-up menu offers.
    QPointer<QWidget> WhatsThisTarget;
    void RegisterPaneMenu(QMenu* menu, std::vector<MenuLink> links, QAction* whatsThisSeparator,
                          QAction* whatsThisItem);
    // Pops the menu at a point in twips of the window; only for the right button (2).
    void ShowPaneMenu(QMenu* menu, int button, QPointF twips);
    // The title button: the window's module menu right under it, without What's This.
    void PopModuleMenu();
    // The right-button release over a control or frame of the window (X, Y in
    // twips of the control): picks the control for What's This and pops the pane menu.
    virtual void ControlMouseUp(QWidget* control, int16_t button, float x, float y);
    // The application key with the control that has the focus (null: none).
    void AppsKey(QWidget* focused);
    // The What's This item: the control's WhatsThis, or the window's own pop-up for platform widgets.
    virtual void ShowWhatsThisOfControl();
    static long HelpIdOf(const QWidget* control);
    static void SetHelpId(QWidget* control, long id);

    // ---- Help ----
    void ShowPaneHelp();

    // ---- State file ----
    // The values in their order; the writer adds the terminators.
    virtual QStringList StateValues() const { return {}; }
    virtual QString StateFileName() const { return QString(); }
    // Runs before the state is written when the window closes; the close is never cancelled.
    virtual void QueryUnload(int unloadMode) { (void)unloadMode; }
    void SaveState() override;
    bool WriteStateFile(const QStringList& values) const;
    // The first two values of a manager's state file: the pane shown (one out of
    // 0..count-1 opens the first) and the control the next activation focuses.
    // Returns the pane.
    int RestorePaneAndFocus(StateReader& s, int count);

protected:
    // The window's own placement table for the inner W x H.
    virtual void LayoutPanes(int W, int H) { (void)W; (void)H; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The control the window's own mouse moves spare (qvcbol(200) in the Schedule Manager).
    virtual const QWidget* MouseMoveSpare() const { return nullptr; }
    // Button indexes whose application key does nothing (the pane bar and the title button).
    bool IsBarButton(const QWidget* control) const;
    // The application key released in this window with no pop-up open: a key
    // pressed in an open menu is that menu's alone, never a second menu over it.
    bool AppsKeyReleased(const QEvent* event) const;
    // Focused controls that keep the application key: text boxes, the bar's
    // buttons and the controls with a menu of their own.
    virtual bool AppsKeyIgnores(const QWidget* control) const;
    // The offset of ControlMouseUp's menu for a control (not a frame), twips.
    virtual int MenuOffset(const QWidget* control) const;
    // Before a pop-up menu shows: the window brings its items up to date.
    virtual void BeforePaneMenu(QMenu* menu) { (void)menu; }

private:
    void FocusChanged(QWidget* now);
    void PrepareMenu(QMenu* menu, bool showWhatsThis);

    Config m_config;
    std::vector<Pane> m_panes;
    std::map<int, std::function<void()>> m_commands;
    MenuArray* m_moduleMenu = nullptr;
    QMenu* m_moduleMenuWidget = nullptr;
    struct MenuInfo {
        std::vector<MenuLink> links;
        QAction* separator = nullptr;
        QAction* whatsThis = nullptr;
    };
    std::map<QMenu*, MenuInfo> m_menus;
    std::map<const QWidget*, std::pair<std::function<QString()>, bool>> m_status;
    bool m_wasActive = false;
    bool m_behindDialog = false;   // it went inactive for a modal dialog or box of the program
    vb::ScopedConnection m_focusWatch;
    QPointer<QWidget> m_lastFocus; // the window's control that last took the focus
    bool m_focusAway = false;      // the focus has left for another window since
    std::vector<QPointer<QWidget>> m_frames;
};

} // namespace modShell
