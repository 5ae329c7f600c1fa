#include "controls/qvcmd3.h"
#include "shell_test_util.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>

using namespace shelltest;

namespace {

class MainHelpTest : public ShellFixture {
protected:
    void StartAs(const QString& user) {
        modMain::gstrCurrentUser = user;
        modMain::gstrHelpFile = programFolder() + (user == "Master" ? "/Quorv.chm" : "/QuorvAtten.chm");
        StartSession();
        helpCalls.clear();
    }
    static void PressF1(QObject* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    // F1 on a menu with the item highlighted (none: the menu itself).
    static void F1OnMenu(QMenu* menu, QAction* item) {
        menu->popup(QPoint(0, 0));
        if (item)
            menu->setActiveAction(item);
        PressF1(menu);
        menu->close();
    }
    QString LastContext() const {
        if (helpCalls.empty())
            return "none";
        const vb::HelpCall& c = helpCalls.last();
        return QStringLiteral("%1|%2|%3").arg(c.helpFile, c.topic).arg(c.helpId);
    }
};

TEST_F(MainHelpTest, F1OnTheAssistantsMenusOpensTheirContexts) {
    quorvtest::WriteFile(programFolder() + "/help/QuorvAtten/context.tsv",
                         "# context numbers\n14100\tAttenLoggingOff.htm\n18000\tAttenHelp.htm\n");
    StartAs("Ann Lee");
    msgBoxes.answer(vb::vbYes);
    main->EscapeForm(); // no module window: the main window's own menus show
    auto* file = main->findChild<QMenu*>("mnuFileMain");
    auto* help = main->findChild<QMenu*>("mnuHelpMenu");
    auto* view = main->findChild<QMenu*>("mnuViewMenu");
    ASSERT_TRUE(file && help && view);

    F1OnMenu(file, main->mnuFile[60]);
    EXPECT_EQ(LastContext(), "QuorvAtten.chm|AttenLoggingOff.htm|14100");
    F1OnMenu(file, nullptr);
    EXPECT_EQ(LastContext(), "QuorvAtten.chm|index.htm|15000"); // not in the map: the first page
    F1OnMenu(view, main->mnuView[30]);
    EXPECT_EQ(LastContext(), "QuorvAtten.chm|index.htm|15100"); // the item has none: its menu's
    F1OnMenu(help, main->mnuHelp[60]);
    EXPECT_EQ(LastContext(), "QuorvAtten.chm|index.htm|18010");
    F1OnMenu(help, main->mnuHelp[80]);
    EXPECT_EQ(LastContext(), "QuorvAtten.chm|index.htm|13000");
    F1OnMenu(help, main->mnuHelp[40]);
    EXPECT_EQ(LastContext(), "QuorvAtten.chm|AttenHelp.htm|18000");
    EXPECT_FALSE(file->isVisible());
}

TEST_F(MainHelpTest, F1OnButtonsAndModuleWindowMenus) {
    StartAs("Master");
    PressF1(main->qvcmd[3]);
    EXPECT_EQ(LastContext(), "Quorv.chm|index.htm|4000");
    PressF1(main->qvcmd[7]); // the shipped map has a page for User Settings
    EXPECT_EQ(LastContext(), "Quorv.chm|GettingStartedWithUserSettings.htm|31");
    PressF1(main->qvcmd[11]); // none anywhere: the help file's first page
    EXPECT_EQ(LastContext(), "Quorv.chm|index.htm|0");

    // A module window's menu item without a number of its own: the window's number.
    Cur()->setProperty("HelpContextID", 14002);
    QMenu* tools = Cur()->MenuBar()->findChild<QMenu*>("mnuToolsMain");
    ASSERT_NE(tools, nullptr);
    F1OnMenu(tools, Cur()->mnuTools[70]);
    EXPECT_EQ(LastContext(), "Quorv.chm|UsingScheduleManagerMonthly.htm|14002");
    Cur()->mnuTools[70]->setProperty("HelpContextID", 40);
    F1OnMenu(tools, Cur()->mnuTools[70]);
    EXPECT_EQ(LastContext(), "Quorv.chm|UsingOtherSendMemo.htm|40");

    main.reset();
    StartAs("Ann Lee");
    PressF1(main->qvcmd[9]);
    EXPECT_EQ(LastContext(), "QuorvAtten.chm|index.htm|14100");

    // F1 in a window of its own is not the main window's to answer.
    QWidget other;
    PressF1(&other);
    EXPECT_EQ(helpCalls.size(), 1u);
}

TEST_F(MainHelpTest, WhatsThisShowsTheButtonTexts) {
    StartAs("Master");
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(vb::WhatsThisText(main->qvcmd[i]->WhatsThisHelpId()).trimmed().isEmpty()) << i;
    main->qvcmd[2]->FireWhatsThis();
    ASSERT_EQ(helpCalls.size(), 1u);
    EXPECT_EQ(helpCalls[0].kind, vb::HelpCall::WhatsThis);
    EXPECT_EQ(helpCalls[0].text, "Press this button to open Payroll Manager for check stubs, the Transaction "
                                 "Journal,  financial statements, time sheets, and financial documents. ");
    EXPECT_EQ(helpCalls[0].foreColor, modMain::glngPopupForeColor);
    main->qvcmd[11]->FireWhatsThis();
    EXPECT_EQ(helpCalls.last().text, "Press this button to open help for Quorvane");

    main.reset();
    StartAs("Ann Lee");
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(vb::WhatsThisText(main->qvcmd[i]->WhatsThisHelpId()).trimmed().isEmpty()) << i;
    main->qvcmd[10]->FireWhatsThis();
    EXPECT_EQ(helpCalls.last().text, "Press this button to open help for Assistant Manager.");
    main->qvcmd[9]->FireWhatsThis();
    EXPECT_EQ(helpCalls.last().text, "Press this button to log off the program.   Select to create a time sheet "
                                     "entry before completing the log off. ");
}

TEST_F(MainHelpTest, ToolbarEdgesGripAndSeparators) {
    const QPalette pal = QApplication::palette();
    auto check = [&](bool master) {
        SCOPED_TRACE(master);
        const QImage bar = main->pic[1]->grab().toImage();
        const int h = bar.height();
        auto at = [&](int x, int y) { return bar.pixel(x, y); };
        auto right = [&](int i) { return main->qvcmd[i]->x() + main->qvcmd[i]->width(); };
        EXPECT_EQ(at(3, 0), pal.color(QPalette::Dark).rgb());         // soft sunken line on top
        EXPECT_EQ(at(3, h - 1), pal.color(QPalette::Midlight).rgb()); // and at the bottom
        EXPECT_EQ(at(1, h / 2), pal.color(QPalette::Light).rgb());    // the panel's raised left side
        EXPECT_EQ(at(4, h / 2), pal.color(QPalette::Light).rgb());    // the grip
        EXPECT_EQ(at(6, h / 2), pal.color(QPalette::Dark).rgb());
        const int panelEnd = right(master ? 11 : 10) + modControls::TwipsToPixelsX(120);
        EXPECT_EQ(at(panelEnd - 1, h / 2), pal.color(QPalette::Dark).rgb());
        for (int i : {6, 8, 9}) {
            EXPECT_EQ(at(right(i) + 3, h / 2), pal.color(QPalette::Dark).rgb()) << i;
            EXPECT_EQ(at(right(i) + 4, h / 2), pal.color(QPalette::Light).rgb()) << i;
        }
        // The button of the font size in use stays down; the other buttons show no edges while idle.
        EXPECT_EQ(main->qvcmd[6]->CurrentBevel(), QvCmd3::Bevel::Sunken);
        EXPECT_EQ(main->qvcmd[5]->CurrentBevel(), QvCmd3::Bevel::Flat);
        EXPECT_EQ(main->qvcmd[8]->CurrentBevel(), QvCmd3::Bevel::Flat);
        // The Master's toolbar also parts Log Off from Help.
        EXPECT_EQ(at(right(10) + 3, h / 2) == pal.color(QPalette::Dark).rgb(), master);
    };
    StartAs("Master");
    check(true);
    main.reset();
    StartAs("Ann Lee");
    check(false);
}

} // namespace
