/*
 * Builds the menu bar of a module window, with one set of menus for a Master and another for an
 * assistant, and sends clicks to the main window. A click passes just the item's number, so the
 * numbers are the contract, while captions may differ between windows. BuildSharedMenus picks
 * those differences by the window's name, hangs the bar on the window and fills it; numbered
 * actions also land in the window's arrays. A Master's own module menu comes last, because its
 * place is found through the finished Tools menu.
 */
#include "shell/sharedmenus.h"

#include "core/sessionuser.h"
#include "platform/variant.h"
#include "shell/frmmdimain.h"

#include <QMenu>
#include <QMenuBar>

namespace modShell {

// A separator gets a number and an array entry like any other item, so it can be shown or hidden
// by number. Adding a number twice to one array replaces the entry, while the earlier action stays
// in the menu.
QAction* AddMenuItem(QMenu* menu, MenuArray& array, int index, const QString& caption) {
    QAction* action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setData(index);
    array[index] = action;
    return action;
}

namespace {

using Handler = void (frmMDIMain::*)(int);

struct Item {
    int index;
    const char* caption;
};

// Runs a menu item's command on the main window.
template <class Command> void OnTriggered(QAction* action, QObject* context, Command command) {
    // The main window is looked up on each click, so an item does nothing when there is none.
    // Destroying the context object ends the connection.
    QObject::connect(action, &QAction::triggered, context, [command] {
        if (frmMDIMain* main = frmMDIMain::Instance())
            command(main);
    });
}

// Appends the items in list order, so several calls can fill one menu and one array in turn, as
// the Help menu does. menu must not be null.
QMenu* AddMenu(QMenu* menu, MenuArray& array, std::initializer_list<Item> items, Handler handler) {
    for (const Item& item : items) {
        QAction* action = AddMenuItem(menu, array, item.index, QString::fromUtf8(item.caption));
        if (action->isSeparator())
            continue;
        // Copied, because the item list is gone by the time the action is triggered.
        const int index = item.index;
        OnTriggered(action, menu, [handler, index](frmMDIMain* main) { (main->*handler)(index); });
    }
    return menu;
}

QMenu* NamedMenu(QMenu* parent, const char* caption, const char* name) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* NamedMenu(QMenuBar* bar, const char* caption, const char* name) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The captions and separator numbers in which the windows' copies of the
// shared menus differ from one another.
struct Variant {
    // The separators keep their places and change just their numbers: the first stands between
    // File items 40 and 50, the second between 50 and 55. Both possible values of each fall inside
    // that gap, so they do not clash with a real item.
    int fileSeparator1 = 45, fileSeparator2 = 54; // 42 or 45, 52 or 54
    int helpSeparator = 42;                       // 41 or 42
    const char* toolsCaption = "&Tools";
    const char* toolsSubmenus[5] = {"&Schedule Manager", "Routine &Manager", "&Payroll Manager", "&Employee Manager",
                                    "&Recruitment Manager"};
    const char* masterRoutinesList = "&Master Routines List";
    const char* urgentContacts = "&Urgent Contacts And Instructions";
    const char* calculator = "&Calculator";
    const char* tips = "&Tips";
    const char* tutorials = "&Tutorials";
    const char* webSite = "Product &Web Site";
    const char* support = "&Online Product Support";
    const char* postWantedPage = "Post Assistant &Wanted Page...";
    bool checklistHelp = false; // the routine checklist: 46 "-" in place of 45 "-"
    bool ownWindowItemEnabled = false;
};

// Starts from the defaults and changes just what differs in the named window, ignoring case.
// frmMDIEmployees, for example, ends with File separators 42 and 54 and Help separator 42; a name
// not listed keeps all defaults.
Variant VariantOf(const QString& name) {
    Variant v;
    auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("frmMDISchedule")) {
        v.fileSeparator1 = 42;
        v.fileSeparator2 = 52;
        v.helpSeparator = 41;
        v.tips = "Ti&ps";
        v.webSite = "Product Web Site";
        v.support = "Online Product Support";
    } else if (is("frmMDIRoutineManager")) {
        v.tutorials = "&Tutorial";
    } else if (is("frmMDIEmployees")) {
        v.fileSeparator1 = 42;
        v.toolsSubmenus[1] = "&Routine Manager";
        v.toolsSubmenus[2] = "Payroll &Manager";
        v.masterRoutinesList = "&Master Routiines List";
        v.support = "&Online Technical Support";
    } else if (is("frmMDIRecruit")) {
        v.toolsSubmenus[0] = "Schedule &Manager";
        v.postWantedPage = "Post Nessary &Wanted Page...";
    } else if (is("frmMDIAssistantChecklist")) {
        v.checklistHelp = true;
    } else if (is("frmMDIAssistantSchedule")) {
        v.urgentContacts = "&Urgent Contacts && Instructions";
        v.ownWindowItemEnabled = true;
    } else if (is("frmMDIAssistantTimeSheet")) {
        v.calculator = "Calculator";
    } else if (is("frmMDIAssistantContact")) {
        v.toolsCaption = "&Tool";
        v.calculator = "Calculator";
    }
    return v;
}

// The Master window's own module menu, which goes to the same handler as its Tools submenu.
void AddOwnModuleMenu(QvModuleWindow* w) {
    // Numbers shared with the matching Tools submenu stand for the same command, so one handler
    // serves both. The arrays are separate because both menus sit on the same bar. An index
    // outside 0 to 4 adds no menu.
    switch (w->ModuleIndex()) {
    case 0:
        AddMenu(AddOwnMenu(w, QStringLiteral("&Schedule"), QStringLiteral("mnuCalendarMain")), w->mnuCalendar2,
                {{10, "Scheduling &Calendar"},
                 {20, "&Schedule Search && Analyze"},
                 {30, "&Monthly Schedules"},
                 {40, "Scheduling &Documents"}},
                &frmMDIMain::ScheduleMenuClick);
        break;
    case 1:
        AddMenu(AddOwnMenu(w, QStringLiteral("&Routines"), QStringLiteral("mnuRoutinesMain2")), w->mnuRoutines2,
                {{10, "Routine &Journal"},
                 {20, "&Master Routines List"},
                 {30, "Routine &Category Lists"},
                 {40, "&Assistant Preferred Routines"},
                 {50, "Needs Assessment &Worksheets"},
                 {60, "Routines &Documents"}},
                &frmMDIMain::RoutinesMenuClick);
        break;
    case 2:
        AddMenu(AddOwnMenu(w, QStringLiteral("&Payroll"), QStringLiteral("mnuPayrollMain2")), w->mnuPayroll2,
                {{10, "&Time Sheets"},
                 {20, "&Check Stubs"},
                 {30, "Transaction &Journal"},
                 {40, "Financial &Statements"},
                 {50, "Financial &Documents"}},
                &frmMDIMain::PayrollMenuClick);
        break;
    case 3:
        AddMenu(AddOwnMenu(w, QStringLiteral("&Employees"), QStringLiteral("mnuEmployeesMain2")), w->mnuEmployees2,
                {{10, "&Personal && Payroll Settings"},
                 {20, "&Training Manuals"},
                 {30, "Performance &Evaluations"},
                 {40, "Helpful &Lists"},
                 {50, "Employee &Folders && Documents"}},
                &frmMDIMain::EmployeesMenuClick);
        break;
    case 4:
        // Items 10 to 60 repeat the Tools submenu. Those from 120 on are in this menu alone, so
        // RecruitingMenuClick gets such numbers from the Recruitment Manager's window.
        AddMenu(AddOwnMenu(w, QStringLiteral("&Recruitment"), QStringLiteral("mnuRecruitingMain2")), w->mnuRecruitment2,
                {{10, "&Recruitment Contacts"},
                 {20, "&Employer Preferences"},
                 {30, "&Job Descriptions"},
                 {40, "Job &Applications"},
                 {50, "&Screenings && Interviews"},
                 {60, "Recruitment &Documents"},
                 {70, "-"},
                 {120, "&Basic PCA Available Search..."},
                 {130, "&Advanced PCA Available Search..."},
                 {140, "&PCA Available Index"},
                 {150, "-"},
                 {160, "&Place Nessary Wanted Page..."},
                 {170, "&Edit Nessary Wanted Page..."},
                 {175, "-"},
                 {180, "&Import Nessary Page..."},
                 {190, "Import &Nessary Search Results..."}},
                &frmMDIMain::RecruitingMenuClick);
        break;
    default:
        break;
    }
}

void BuildToolsMenu(QvModuleWindow* w, QMenu* tools, bool master, const Variant& v) {
    if (!master) {
        // The same number can mean different things by user kind: 10 is Leave Message here and a
        // separator for a Master. Separators are not connected, so the handler gets 10 from an
        // assistant's menu alone.
        AddMenu(tools, w->mnuTools, {{10, "&Leave Message..."}, {20, v.urgentContacts}, {30, v.calculator}},
                &frmMDIMain::ToolsMenuClick);
        return;
    }
    AddMenu(NamedMenu(tools, v.toolsSubmenus[0], "mnuSheduleMain"), w->mnuSchedule,
            {{10, "Scheduling &Calendar"},
             {20, "&Schedule Search && Analyze"},
             {30, "&Monthly Schedules"},
             {40, "Scheduling &Documents"}},
            &frmMDIMain::ScheduleMenuClick);
    AddMenu(NamedMenu(tools, v.toolsSubmenus[1], "mnuRoutinesMain"), w->mnuRoutines,
            {{10, "Routine &Journal"},
             {20, v.masterRoutinesList},
             {30, "Routine &Category Lists"},
             {40, "&Assistant Preferred Routines"},
             {50, "Needs Assessment &Worksheets"},
             {60, "Routines &Documents"}},
            &frmMDIMain::RoutinesMenuClick);
    AddMenu(NamedMenu(tools, v.toolsSubmenus[2], "mnuPayMenu"), w->mnuPay,
            {{10, "&Time Sheets"},
             {20, "&Check Stubs"},
             {30, "Transaction &Journal"},
             {40, "&Financial Statements"},
             {50, "Financial &Documents"},
             {60, "-"},
             {70, "C&alculator"}},
            &frmMDIMain::PayrollMenuClick);
    AddMenu(NamedMenu(tools, v.toolsSubmenus[3], "mnuEmployeesMenu"), w->mnuEmployees,
            {{10, "&Personal && Payroll Settings"},
             {20, "&Training Manuals"},
             {30, "Performance &Evaluations"},
             {40, "Employee &Lists"},
             {50, "Employee &Folders && Documents"}},
            &frmMDIMain::EmployeesMenuClick);
    AddMenu(NamedMenu(tools, v.toolsSubmenus[4], "mnuRecruitingMain"), w->mnuRecruiting,
            {{10, "&Recruitment Contacts"},
             {20, "&Employer Preferences"},
             {30, "&Job Descriptions"},
             {40, "Job &Applications"},
             {50, "&Screenings && Interviews"},
             {60, "Recruitment &Documents"}},
            &frmMDIMain::RecruitingMenuClick);
    AddMenu(tools, w->mnuTools,
            {{10, "-"}, {60, "Simulate &Log In..."}, {65, "-"}, {70, "&Send..."}, {80, "&Memo Inbox"}},
            &frmMDIMain::ToolsMenuClick);
}

// Both kinds send numbers 20 to 70 to one handler, which is passed nothing else: 20 is a PCA
// Available search for a Master but a PCA Wanted search for an assistant, so the handler must find
// out the user kind itself.
void BuildNSMenu(QvModuleWindow* w, QMenu* ns, bool master, const Variant& v) {
    if (master)
        AddMenu(ns, w->mnuNS,
                {{20, "&PCA Available Search..."},
                 {30, "&Advanced PCA Available Search..."},
                 {40, "P&CA Available Index"},
                 {50, "-"},
                 {60, v.postWantedPage},
                 {70, "&Edit Nessary Wanted Page..."}},
                &frmMDIMain::NSMenuClick);
    else
        AddMenu(ns, w->mnuNS,
                {{20, "&Basic PCA Wanted Search"},
                 {30, "&Advanced PCA Wanted Search"},
                 {40, "&PCA Wanted Index"},
                 {50, "-"},
                 {60, "&Post Nessary Available Page..."},
                 {70, "&Edit Nessary Available Page..."}},
                &frmMDIMain::NSMenuClick);
}

// The order of calls is the order on screen, which is why the items are added in pieces around the
// submenus. A Master's numbers run 30, 40, 41 or 42, 43 to 45, 46 (tutorials), 48, 49 (Nessary),
// then 50 and up.
void BuildHelpMenu(QvModuleWindow* w, QMenu* help, bool master, const Variant& v) {
    const Item separator = {v.helpSeparator, "-"};
    if (master) {
        AddMenu(help, w->mnuHelp,
                {{30, "&Help Topics"},
                 {40, "Help Topics For &Assistants"},
                 separator,
                 {43, "&Getting Started With Quorvane"},
                 {44, v.tips},
                 {45, "-"}},
                &frmMDIMain::HelpMenuClick);
        QMenu* tips = NamedMenu(help, v.tutorials, "mnuTipsMain");
        // A submenu is stored by its menu action, so it can be hidden or greyed by number like an
        // item. Unlike an item, it carries no number in its data and has no handler.
        w->mnuHelp[46] = tips->menuAction();
        AddMenu(tips, w->mnuTips,
                {{10, "&Starting  A Personal Care Service"},
                 {20, "&Training Assistants"},
                 {30, "&Managing Assistants"},
                 {40, "&Solving Employment Problems"},
                 {50, "&Ending The Relationship"}},
                &frmMDIMain::TipsMenuClick);
        AddMenuItem(help, w->mnuHelp, 48, QStringLiteral("-"));
    } else {
        AddMenu(help, w->mnuHelp, {{40, "Help &Topics"}, {41, "-"}, {43, "&How To..."}, {44, v.tips}},
                &frmMDIMain::HelpMenuClick);
        // The line before the Nessary submenu. 48 is not free for it, as an assistant's submenu
        // takes that number below, where a Master's takes 49.
        AddMenuItem(help, w->mnuHelp, v.checklistHelp ? 46 : 45, QStringLiteral("-"));
    }
    QMenu* ns = NamedMenu(help, "Nessary", "mnuNSMain");
    w->mnuHelp[master ? 49 : 48] = ns->menuAction();
    BuildNSMenu(w, ns, master, v);
    if (master)
        AddMenu(help, w->mnuHelp,
                {{50, "-"},
                 {60, v.webSite},
                 {62, v.support},
                 {65, "&Email Technical Support..."},
                 {70, "-"},
                 {80, "&About Quorvane"}},
                &frmMDIMain::HelpMenuClick);
    else
        AddMenu(help, w->mnuHelp, {{50, "-"}, {60, v.webSite}, {70, "-"}, {80, "&About Quorvane"}},
                &frmMDIMain::HelpMenuClick);
    // Both branches above add item 44; without it the [] lookup would insert a null action and
    // this call would crash.
    w->mnuHelp[44]->setCheckable(true);
}

} // namespace

// Returns null when the window has no menu bar yet. AddMenu does not check for that, so the bar
// must be set before the own module menu is built.
QMenu* AddOwnMenu(QvModuleWindow* w, const QString& caption, const QString& name) {
    QMenuBar* bar = w->MenuBar();
    if (!bar)
        return nullptr;
    // insertMenu and addMenu do not take ownership of a given menu, so the bar is made its parent
    // and deletes it.
    auto* menu = new QMenu(caption, bar);
    menu->setObjectName(name);
    // Searching direct children is enough, as QMenuBar::addMenu makes the bar the parent of its
    // menus. With no Tools menu the new one goes to the end.
    QMenu* tools = bar->findChild<QMenu*>(QStringLiteral("mnuToolsMain"), Qt::FindDirectChildrenOnly);
    if (tools)
        bar->insertMenu(tools->menuAction(), menu);
    else
        bar->addMenu(menu);
    return menu;
}

// w must already have its name and module index, which decide the captions, the own module menu
// and the greyed entry. A second call would build another bar and point the arrays at its actions.
void BuildSharedMenus(QvModuleWindow* w, bool master) {
    const Variant v = VariantOf(w->Name());
    auto* bar = new QMenuBar(w);
    bar->setObjectName(QStringLiteral("menuBar"));
    // Esc on the bar (a menu closed with Esc leaves it highlighted) lets the bar go.
    bar->setProperty(kOwnsEscapeProperty, true);
    bar->hide();
    w->setMenuBar(bar);

    // An assistant gets Log Off alone, under the same number 60 as a Master's, so one handler
    // serves both.
    QMenu* file = NamedMenu(bar, "&File", "mnuFileMain");
    if (master)
        AddMenu(file, w->mnuFile,
                {{10, "&User Settings..."},
                 {15, "-"},
                 {20, "&Federal Taxes..."},
                 {40, "&Other Tax Settings..."},
                 {v.fileSeparator1, "-"},
                 {50, "&Payroll Backup..."},
                 {v.fileSeparator2, "-"},
                 {55, "&Delete Records..."},
                 {56, "-"},
                 {57, "&Update Workstation"},
                 {59, "-"},
                 {60, "&Log Off"},
                 {70, "&Shut Down"}},
                &frmMDIMain::FileMenuClick);
    else
        AddMenu(file, w->mnuFile, {{60, "&Log Off"}}, &frmMDIMain::FileMenuClick);

    QMenu* view = NamedMenu(bar, "&View", "mnuViewMenu");
    AddMenu(view, w->mnuView,
            {{0, "&Normal Font"}, {1, "&Large Font"}, {9, "-"}, {10, "&Sporty"}, {20, "S&tandard"}, {30, "&Domestic"}},
            &frmMDIMain::ViewMenuClick);
    // Each number must be one added just above, as [] would insert a null action for an unknown
    // one; 9 is left out as the separator.
    for (int i : {0, 1, 10, 20, 30})
        w->mnuView[i]->setCheckable(true);

    BuildToolsMenu(w, NamedMenu(bar, v.toolsCaption, "mnuToolsMain"), master, v);

    QMenu* window = NamedMenu(bar, "&Window", "mnuWindowMain");
    const char* const masterWindows[5] = {"&Schedule Manager", "Routine &Manager", "&Payroll Manager",
                                          "&Employee Manager", "&Recruitment Manager"};
    const char* const assistantWindows[5] = {"Routine &Checklist", "&Schedule Manager", "&Time Sheet Manager",
                                             "&Employee File Manager", "Message &Inbox"};
    // i is the module index and also the number given to qvcmd_click, so both caption lists must
    // stay in module order: 2 is Payroll for a Master and Time Sheet for an assistant.
    for (int i = 0; i < 5; ++i) {
        QAction* a =
            AddMenuItem(window, w->mnuWindow, i, QString::fromLatin1(master ? masterWindows[i] : assistantWindows[i]));
        OnTriggered(a, window, [i](frmMDIMain* main) { main->qvcmd_click(i); });
    }
    // An assistant's window greys its own entry (the schedule window keeps it: it only focuses the window).
    if (!master && !v.ownWindowItemEnabled && w->mnuWindow.count(w->ModuleIndex()))
        w->mnuWindow[w->ModuleIndex()]->setEnabled(false);

    BuildHelpMenu(w, NamedMenu(bar, "&Help", "mnuHelpMenu"), master, v);

    if (master) {
        // Needs the Tools menu to exist, so that the own menu lands to its left: File, View, own
        // menu, Tools, Window, Help.
        AddOwnModuleMenu(w);
    } else {
        w->mnuReturn = bar->addAction(QStringLiteral("&Return"));
        w->mnuReturn->setObjectName(QStringLiteral("mnuReturn"));
        // Read once, while the bar is built; a later change of gbEmulating does not reach the item
        // by itself.
        w->mnuReturn->setVisible(modMain::gbEmulating);
        // 11 lies beyond the module numbers 0 to 4, so it cannot be mistaken for a window switch.
        OnTriggered(w->mnuReturn, bar, [](frmMDIMain* main) { main->qvcmd_click(11); });
    }
}

} // namespace modShell
