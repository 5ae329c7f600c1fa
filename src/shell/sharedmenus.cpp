#include "shell/sharedmenus.h"

#include "core/globals.h"
#include "shell/frmmdimain.h"

#include <QMenu>
#include <QMenuBar>

namespace modShell {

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

QMenu* AddMenu(QMenu* menu, MenuArray& array, std::initializer_list<Item> items, Handler handler) {
    for (const Item& item : items) {
        QAction* action = AddMenuItem(menu, array, item.index, QString::fromUtf8(item.caption));
        if (action->isSeparator())
            continue;
        const int index = item.index;
        QObject::connect(action, &QAction::triggered, menu, [handler, index] {
            if (frmMDIMain* main = frmMDIMain::Instance())
                (main->*handler)(index);
        });
    }
    return menu;
}

} // namespace

void BuildSharedMenus(QvModuleWindow* w, bool master) {
    auto* bar = new QMenuBar(w);
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->hide();
    w->setMenuBar(bar);

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    if (master)
        AddMenu(file, w->mnuFile,
                {{10, "&User Settings..."}, {15, "-"}, {20, "&Federal Taxes..."}, {40, "&Other Tax Settings..."},
                 {45, "-"}, {50, "&Payroll Backup..."}, {54, "-"}, {55, "&Delete Records..."}, {56, "-"},
                 {57, "&Update Workstation"}, {59, "-"}, {60, "&Log Off"}, {70, "&Shut Down"}},
                &frmMDIMain::FileMenuClick);
    else
        AddMenu(file, w->mnuFile, {{60, "&Log Off"}}, &frmMDIMain::FileMenuClick);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    AddMenu(view, w->mnuView,
            {{0, "&Normal Font"}, {1, "&Large Font"}, {9, "-"}, {10, "&Sporty"}, {20, "S&tandard"}, {30, "&Domestic"}},
            &frmMDIMain::ViewMenuClick);
    for (int i : {0, 1, 10, 20, 30})
        w->mnuView[i]->setCheckable(true);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    if (master) {
        AddMenu(tools->addMenu(QStringLiteral("&Schedule Manager")), w->mnuSchedule,
                {{10, "Scheduling &Calendar"}, {20, "&Schedule Search && Analyze"}, {30, "&Monthly Schedules"},
                 {40, "Scheduling &Documents"}},
                &frmMDIMain::ScheduleMenuClick);
        AddMenu(tools->addMenu(QStringLiteral("Routine &Manager")), w->mnuRoutines,
                {{10, "Routine &Journal"}, {20, "&Master Routines List"}, {30, "Routine &Category Lists"},
                 {40, "&Assistant Preferred Routines"}, {50, "Needs Assessment &Worksheets"},
                 {60, "Routines &Documents"}},
                &frmMDIMain::RoutinesMenuClick);
        AddMenu(tools->addMenu(QStringLiteral("&Payroll Manager")), w->mnuPay,
                {{10, "&Time Sheets"}, {20, "&Check Stubs"}, {30, "Transaction &Journal"},
                 {40, "&Financial Statements"}, {50, "Financial &Documents"}, {60, "-"}, {70, "C&alculator"}},
                &frmMDIMain::PayrollMenuClick);
        AddMenu(tools->addMenu(QStringLiteral("&Employee Manager")), w->mnuEmployees,
                {{10, "&Personal && Payroll Settings"}, {20, "&Training Manuals"}, {30, "Performance &Evaluations"},
                 {40, "Employee &Lists"}, {50, "Employee &Folders && Documents"}},
                &frmMDIMain::EmployeesMenuClick);
        AddMenu(tools->addMenu(QStringLiteral("&Recruitment Manager")), w->mnuRecruiting,
                {{10, "&Recruitment Contacts"}, {20, "&Employer Preferences"}, {30, "&Job Descriptions"},
                 {40, "Job &Applications"}, {50, "&Screenings && Interviews"}, {60, "Recruitment &Documents"}},
                &frmMDIMain::RecruitingMenuClick);
        AddMenu(tools, w->mnuTools,
                {{10, "-"}, {60, "Simulate &Log In..."}, {65, "-"}, {70, "&Send..."}, {80, "&Memo Inbox"}},
                &frmMDIMain::ToolsMenuClick);
    } else {
        AddMenu(tools, w->mnuTools,
                {{10, "&Leave Message..."}, {20, "&Urgent Contacts And Instructions"}, {30, "&Calculator"}},
                &frmMDIMain::ToolsMenuClick);
    }

    QMenu* window = bar->addMenu(QStringLiteral("&Window"));
    const char* const masterWindows[5] = {"&Schedule Manager", "Routine &Manager", "&Payroll Manager",
                                          "&Employee Manager", "&Recruitment Manager"};
    const char* const assistantWindows[5] = {"Routine &Checklist", "&Schedule Manager", "&Time Sheet Manager",
                                             "&Employee File Manager", "Message &Inbox"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = AddMenuItem(window, w->mnuWindow, i,
                                 QString::fromLatin1(master ? masterWindows[i] : assistantWindows[i]));
        QObject::connect(a, &QAction::triggered, window, [i] {
            if (frmMDIMain* main = frmMDIMain::Instance())
                main->qvcmd_click(i);
        });
    }

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    if (master) {
        AddMenu(help, w->mnuHelp,
                {{30, "&Help Topics"}, {40, "Help Topics For &Assistants"}, {42, "-"},
                 {43, "&Getting Started With Quorvane"}, {44, "&Tips"}, {45, "-"}},
                &frmMDIMain::HelpMenuClick);
        QMenu* tips = help->addMenu(QStringLiteral("&Tutorials"));
        w->mnuHelp[46] = tips->menuAction();
        AddMenu(tips, w->mnuTips,
                {{10, "&Starting  A Personal Care Service"}, {20, "&Training Assistants"},
                 {30, "&Managing Assistants"}, {40, "&Solving Employment Problems"}, {50, "&Ending The Relationship"}},
                &frmMDIMain::TipsMenuClick);
        AddMenuItem(help, w->mnuHelp, 48, QStringLiteral("-"));
    } else {
        AddMenu(help, w->mnuHelp, {{40, "Help &Topics"}, {42, "-"}, {43, "&How To..."}, {44, "&Tips"}, {45, "-"}},
                &frmMDIMain::HelpMenuClick);
    }
    QMenu* ns = help->addMenu(QStringLiteral("Nessary"));
    w->mnuHelp[master ? 49 : 48] = ns->menuAction();
    if (master)
        AddMenu(ns, w->mnuNS,
                {{20, "&PCA Available Search..."}, {30, "&Advanced PCA Available Search..."},
                 {40, "P&CA Available Index"}, {50, "-"}, {60, "Post Assistant &Wanted Page..."},
                 {70, "&Edit Nessary Wanted Page..."}},
                &frmMDIMain::NSMenuClick);
    else
        AddMenu(ns, w->mnuNS,
                {{20, "&Basic PCA Wanted Search"}, {30, "&Advanced PCA Wanted Search"}, {40, "&PCA Wanted Index"},
                 {50, "-"}, {60, "&Post Nessary Available Page..."}, {70, "&Edit Nessary Available Page..."}},
                &frmMDIMain::NSMenuClick);
    if (master)
        AddMenu(help, w->mnuHelp,
                {{50, "-"}, {60, "Product &Web Site"}, {62, "&Online Product Support"},
                 {65, "&Email Technical Support..."}, {70, "-"}, {80, "&About Quorvane"}},
                &frmMDIMain::HelpMenuClick);
    else
        AddMenu(help, w->mnuHelp, {{50, "-"}, {60, "Product &Web Site"}, {70, "-"}, {80, "&About Quorvane"}},
                &frmMDIMain::HelpMenuClick);
    w->mnuHelp[44]->setCheckable(true);

    if (!master) {
        w->mnuReturn = bar->addAction(QStringLiteral("&Return"));
        w->mnuReturn->setVisible(modMain::gbEmulating);
        QObject::connect(w->mnuReturn, &QAction::triggered, bar, [] {
            if (frmMDIMain* main = frmMDIMain::Instance())
                main->qvcmd_click(11);
        });
    }
}

} // namespace modShell
