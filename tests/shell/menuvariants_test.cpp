/*
 * Pins the menus of the module windows down to item numbers, separators, shortcut markers and
 * order. Two table-driven tests build a placeholder window for each index from 0 to 4, flatten its
 * menu arrays and menu bar into strings through the helpers, and compare them with templates
 * filled in per row. The last test works on a started session instead: it triggers items and reads
 * the shown window, its pane and the call log, so its steps depend on their order.
 */
#include "shell/sharedmenus.h"
#include "shell_test_util.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace shelltest;
using modShell::MenuArray;
using modShell::PlaceholderModuleWindow;
using modShell::QvModuleWindow;

namespace {

class MenuVariantsTest : public ShellFixture {};

// The captions of a menu array in item order ("-" for separators, the submenu's title for a submenu).
QString Items(const MenuArray& array) {
    QStringList out;
    // The text is the raw caption, ampersands included, so a shortcut that moves to another letter
    // ("Ti&ps" against "&Tips") makes the comparison fail. The item number is filled in before the
    // caption, so a percent sign in a caption is never taken for a marker.
    for (const auto& [index, action] : array)
        out << QStringLiteral("%1 %2").arg(index).arg(action->isSeparator() ? QStringLiteral("-") : action->text());
    return out.join(QStringLiteral(", "));
}

QStringList TopMenus(QvModuleWindow* w) {
    QStringList out;
    for (QAction* a : w->MenuBar()->actions())
        out << a->text();
    return out;
}

// Needs a menu with the object name mnuToolsMain below the bar, since the lookup's result is used
// at once. Plain items and separators have no menu of their own and are left out.
QString ToolsSubmenus(QvModuleWindow* w) {
    QStringList out;
    for (QAction* a : w->MenuBar()->findChild<QMenu*>("mnuToolsMain")->actions())
        if (a->menu())
            out << a->text();
    return out.join(QStringLiteral(", "));
}

// The two markers are the numbers of separators that differ between windows: arg(42).arg(52) gives
// "42 -" before Payroll Backup and "52 -" after it.
const QString kMasterFile = "10 &User Settings..., 15 -, 20 &Federal Taxes..., 40 &Other Tax Settings..., %1 -, "
                            "50 &Payroll Backup..., %2 -, 55 &Delete Records..., 56 -, 57 &Update Workstation, "
                            "59 -, 60 &Log Off, 70 &Shut Down";
// Filled in two steps: the number replaces %1, the lowest marker, and the call with four strings
// then replaces %2 to %5 together. Swapping the steps would put the captions in the wrong places.
const QString kMasterHelp = "30 &Help Topics, 40 Help Topics For &Assistants, %1 -, 43 &Getting Started With "
                            "Quorvane, 44 %2, 45 -, 46 %3, 48 -, 49 Nessary, 50 -, 60 %4, 62 %5, 65 &Email "
                            "Technical Support..., 70 -, 80 &About Quorvane";
const QString kToolsSubmenus = "&Schedule Manager, Routine &Manager, &Payroll Manager, &Employee Manager, "
                               "&Recruitment Manager";

TEST_F(MenuVariantsTest, MasterWindowsCarryTheirOwnCaptions) {
    struct Case {
        int index;
        QString file, help, tools, ownMenu;
    };
    const Case cases[] = {
        {0, kMasterFile.arg(42).arg(52),
         kMasterHelp.arg(41).arg("Ti&ps", "&Tutorials", "Product Web Site", "Online Product Support"), kToolsSubmenus,
         "&Schedule"},
        {1, kMasterFile.arg(45).arg(54),
         kMasterHelp.arg(42).arg("&Tips", "&Tutorial", "Product &Web Site", "&Online Product Support"), kToolsSubmenus,
         "&Routines"},
        {2, kMasterFile.arg(45).arg(54),
         kMasterHelp.arg(42).arg("&Tips", "&Tutorials", "Product &Web Site", "&Online Product Support"), kToolsSubmenus,
         "&Payroll"},
        {3, kMasterFile.arg(42).arg(54),
         kMasterHelp.arg(42).arg("&Tips", "&Tutorials", "Product &Web Site", "&Online Technical Support"),
         "&Schedule Manager, &Routine Manager, Payroll &Manager, &Employee Manager, &Recruitment Manager",
         "&Employees"},
        {4, kMasterFile.arg(45).arg(54),
         kMasterHelp.arg(42).arg("&Tips", "&Tutorials", "Product &Web Site", "&Online Product Support"),
         "Schedule &Manager, Routine &Manager, &Payroll Manager, &Employee Manager, &Recruitment Manager",
         "&Recruitment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PlaceholderModuleWindow w(true, c.index);
        EXPECT_EQ(Items(w.mnuFile), c.file);
        EXPECT_EQ(Items(w.mnuHelp), c.help);
        EXPECT_EQ(ToolsSubmenus(&w), c.tools);
        EXPECT_EQ(TopMenus(&w), QStringList({"&File", "&View", c.ownMenu, "&Tools", "&Window", "&Help"}));
        // With the first argument true, a window's own entry in the Window menu stays enabled too,
        // unlike in most rows of the assistant test.
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(w.mnuWindow[i]->isEnabled());
    }

    PlaceholderModuleWindow employees(true, 3);
    EXPECT_EQ(employees.mnuRoutines[20]->text(), "&Master Routiines List");
    EXPECT_EQ(Items(employees.mnuEmployees2), "10 &Personal && Payroll Settings, 20 &Training Manuals, "
                                              "30 Performance &Evaluations, 40 Helpful &Lists, "
                                              "50 Employee &Folders && Documents");
    EXPECT_EQ(employees.mnuEmployees[40]->text(), "Employee &Lists");
    PlaceholderModuleWindow payroll(true, 2);
    EXPECT_EQ(payroll.mnuPayroll2[40]->text(), "Financial &Statements");
    EXPECT_EQ(payroll.mnuPay[40]->text(), "&Financial Statements");
    EXPECT_EQ(payroll.mnuRoutines[20]->text(), "&Master Routines List");
    PlaceholderModuleWindow recruit(true, 4);
    EXPECT_EQ(recruit.mnuNS[60]->text(), "Post Nessary &Wanted Page...");
    // The payroll window is still alive after the recruitment window was built, so this also shows
    // that the later window left its caption alone.
    EXPECT_EQ(payroll.mnuNS[60]->text(), "Post Assistant &Wanted Page...");
    // Section 6 counts from zero, so the first six items are skipped and the comparison starts at
    // the seventh, the separator 70. It relies on no caption containing a comma followed by a
    // space.
    EXPECT_EQ(Items(recruit.mnuRecruitment2).section(", ", 6),
              "70 -, 120 &Basic PCA Available Search..., 130 &Advanced PCA Available Search..., "
              "140 &PCA Available Index, 150 -, 160 &Place Nessary Wanted Page..., 170 &Edit Nessary Wanted "
              "Page..., 175 -, 180 &Import Nessary Page..., 190 Import &Nessary Search Results...");
}

TEST_F(MenuVariantsTest, AssistantWindowsCarryTheirOwnCaptions) {
    struct Case {
        int index;
        QString tools, tools20, tools30, help;
        // Whether the window's own entry in the Window menu can be chosen; true only for index 1.
        bool ownItemEnabled;
    };
    const QString help = "40 Help &Topics, 41 -, 43 &How To..., 44 &Tips, %1 -, 48 Nessary, 50 -, "
                         "60 Product &Web Site, 70 -, 80 &About Quorvane";
    const Case cases[] = {
        {0, "&Tools", "&Urgent Contacts And Instructions", "&Calculator", help.arg(46), false},
        {1, "&Tools", "&Urgent Contacts && Instructions", "&Calculator", help.arg(45), true},
        {2, "&Tools", "&Urgent Contacts And Instructions", "Calculator", help.arg(45), false},
        {3, "&Tool", "&Urgent Contacts And Instructions", "Calculator", help.arg(45), false},
        {4, "&Tools", "&Urgent Contacts And Instructions", "&Calculator", help.arg(45), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PlaceholderModuleWindow w(false, c.index);
        EXPECT_EQ(TopMenus(&w), QStringList({"&File", "&View", c.tools, "&Window", "&Help", "&Return"}));
        EXPECT_EQ(Items(w.mnuTools), "10 &Leave Message..., 20 " + c.tools20 + ", 30 " + c.tools30);
        EXPECT_EQ(Items(w.mnuHelp), c.help);
        EXPECT_EQ(Items(w.mnuFile), "60 &Log Off");
        // An entry must be enabled unless it is the window's own and the row says otherwise. For
        // index 0 only entry 0 is disabled; for index 1 all five are enabled.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w.mnuWindow[i]->isEnabled(), i != c.index || c.ownItemEnabled) << i;
        EXPECT_EQ(w.mnuNS[60]->text(), "&Post Nessary Available Page...");
    }
}

TEST_F(MenuVariantsTest, OwnMenusForwardAndSitBeforeTools) {
    StartSession();
    log.calls.clear();
    // Cur() is asked again for every step because a triggered item can replace the shown window,
    // as the recruiting item does below.
    Cur()->mnuCalendar2[30]->trigger(); // the Schedule Manager's own menu: pane 2
    EXPECT_EQ(Cur()->Pane(), 2);
    Cur()->mnuRecruiting[10]->trigger();
    EXPECT_EQ(Cur()->Name(), "frmMDIRecruit");
    Cur()->mnuRecruitment2[60]->trigger();
    EXPECT_EQ(Cur()->Pane(), 3);
    Cur()->mnuRecruitment2[130]->trigger();
    EXPECT_EQ(log.calls.filter("Open ").last(),
              "Open " + modShell::Services().JobBoardWebSite + "/advsearcha.php?cmd=fromApp");

    QMenu* own = modShell::AddOwnMenu(Cur(), "&Contacts", "mnuContactsMain");
    ASSERT_NE(own, nullptr);
    const QStringList tops = TopMenus(Cur());
    // The new menu must sit directly left of Tools. Were both missing, the sides would be 0 and
    // -1, so the check would still fail.
    EXPECT_EQ(tops.indexOf("&Contacts") + 1, tops.indexOf("&Tools"));
}

} // namespace
