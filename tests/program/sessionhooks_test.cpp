// A Master session started with the real main window in place of the
// session's stand-in: the window loads, shows its start module and unloads.
#include "sessionguard.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "platform/dao/dao.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "shell/assistantwindow.h"
#include "shell/frmmdimain.h"
#include "shell/managerwindow.h"
#include "shell/modulewindow.h"
#include "shell/frmtip.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"
#include "assistant/frmmdiassistantschedule.h"
#include "assistant/frmtimesheetentry.h"
#include "controls/columnfit.h"
#include "controls/qvlv3.h"
#include "controls/qvcmd3.h"
#include "sessionguard.h"
#include "testsupport.h"
#include "whenup.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace modMain;

namespace {

class SessionHooksTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        SetEndProgramHandler([this](int) { ++ends; });
        ResetServices();
        modProgram::InstallSessionHooks();
        vb::SaveSetting("Show Tips at Startup Master", "0");
    }
    void TearDown() override {
        quorvtest::EndSession();
        Fixture::TearDown();
    }
    // The data file with the Master row.
    void MakeDataFile() {
        auto db = quorvtest::MakeMasterDataFile(programFolder(), dataFolder() + "/Quorv.dat");
        ASSERT_TRUE(db);
        db->Close();
    }
    // The Master session on the data file made: the main window it shows, or
    // null (with a test failure) when the session did not start.
    static modShell::frmMDIMain* StartMasterSession() {
        if (!quorvtest::StartMasterSession())
            return nullptr;
        modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
        EXPECT_NE(main, nullptr) << "the Master session shows no main window";
        return main;
    }
    int ends = 0;
};

TEST_F(SessionHooksTest, MasterSessionLoadsTheMainWindowAndUnloadsIt) {
    MakeDataFile();
    modShell::frmMDIMain* main = StartMasterSession();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(Services().currentModule(), nullptr);
    EXPECT_EQ(ends, 0);

    // The Tip of the Day is the real one, over the main window.
    onModal([](QDialog* dialog) {
        EXPECT_STREQ(dialog->metaObject()->className(), "frmTip");
        return QDialog::Accepted;
    });
    Services().showTip();

    // The shared menus reach the real User Settings; its close box is a cancel.
    onModal([](QDialog* dialog) {
        EXPECT_STREQ(dialog->metaObject()->className(), "frmUserInfo");
        return QDialog::Rejected;
    });
    EXPECT_EQ(modShell::ShowShellDialog(modShell::ShellDialog::UserInfo, main, true), "Cancel");

    Services().unloadMainWindow();
    EXPECT_EQ(modShell::frmMDIMain::Instance(), nullptr);
    EXPECT_FALSE(Services().mainWindowLoaded());
}

// At every login the tip position moves on, shown or not; Help > Tips opens the
// real window from the shared menus.
TEST_F(SessionHooksTest, LoginAdvancesTheTipAndHelpTipsOpensIt) {
    MakeDataFile();
    quorvtest::WriteFile(programFolder() + "/QuorvTOD.dll", "tip 1\ntip 2\ntip 3\n");
    vb::SaveSetting("Current Tip Master", "1");
    modShell::frmMDIMain* main = StartMasterSession(); // tips are off: nothing shown
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(vb::GetSetting("Current Tip Master"), "2");
    EXPECT_EQ(vb::GetSetting("Show Tips at Startup Master"), "0");

    QString shown;
    onModal([&](QDialog* dialog) {
        shown = dialog->metaObject()->className();
        return QDialog::Rejected;
    });
    main->HelpMenuClick(44);
    EXPECT_EQ(shown, "frmTip");

    // With tips on, the login shows the window; Done stores the next position.
    Services().unloadMainWindow();
    CloseDataStore();
    vb::SaveSetting("Show Tips at Startup Master", "1");
    onModal([&](QDialog* dialog) {
        shown = dialog->metaObject()->className() + QStringLiteral(" again");
        if (auto* tip = qobject_cast<frmTip*>(dialog))
            tip->Done();
        return QDialog::Accepted;
    });
    StartSession();
    EXPECT_EQ(shown, "frmTip again");
    EXPECT_EQ(vb::GetSetting("Current Tip Master"), "3");
}

// Simulate Log In through the module window's real Tools menu, as a user picks
// it by its key, then Return by the main window's button. Each tears down the
// main window with the menu or button whose handler asked for it; the switch
// waits until that handler has returned, and the windows of both sessions paint.
TEST_F(SessionHooksTest, SimulateLogInAndReturnThroughTheRealMenuAndButton) {
    MakeDataFile();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password]) "
                    "VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1')");
        db->Close();
    }
    quorvtest::WriteFile(programFolder() + "/QuorvTODA.dll", "tip 1\ntip 2\n");
    vb::SaveSetting("Show Tips at Startup Emulating Master", "1");
    QPointer<modShell::frmMDIMain> master = StartMasterSession();
    ASSERT_TRUE(master);
    auto* module = master->frmCur();
    ASSERT_NE(module, nullptr);
    QAction* simulate = module->mnuTools[60];
    ASSERT_NE(simulate, nullptr);
    QMenu* menu = nullptr;
    for (QObject* o : simulate->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            menu = m;
    ASSERT_NE(menu, nullptr);
    QPointer<QMenu> menuAlive = menu;
    menu->popup(master->mapToGlobal(QPoint(10, 10)));
    QTest::keyClick(menu, Qt::Key_L);
    // The menu's key press has returned and nothing of the Master session is gone yet.
    EXPECT_TRUE(master);
    EXPECT_FALSE(gbEmulating);
    QStringList tips;
    onModal([&](QDialog* dialog) {
        tips << dialog->metaObject()->className();
        return QDialog::Accepted;
    });
    // The switch comes once the menu's handler has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !master; }));
    EXPECT_FALSE(master);
    EXPECT_FALSE(menuAlive);
    EXPECT_TRUE(gbEmulating);
    EXPECT_EQ(gstrCurrentUser, "Jo");
    EXPECT_EQ(tips, QStringList({"frmTip"}));
    QPointer<modShell::frmMDIMain> emulated = modShell::frmMDIMain::Instance();
    ASSERT_TRUE(emulated);
    EXPECT_TRUE(emulated->windowTitle().endsWith("  [Emulating Jo]"));
    emulated->repaint();
    QCoreApplication::processEvents();

    // Return, by the main window's own button.
    auto button = emulated->qvcmd.find(11);
    ASSERT_NE(button, emulated->qvcmd.end());
    QTest::mouseClick(button->second, Qt::LeftButton);
    EXPECT_TRUE(emulated);
    EXPECT_TRUE(gbEmulating);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !emulated; }));
    EXPECT_FALSE(emulated);
    EXPECT_FALSE(gbEmulating);
    EXPECT_EQ(gstrCurrentUser, "Master");
    modShell::frmMDIMain* back = modShell::frmMDIMain::Instance();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->windowTitle().contains("Emulating"));
    back->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
}

// The Recruitment Manager's first visit at the Large font, from the Payroll
// Manager's Statements pane: each empty table gets its samples and its notice,
// answered one after another, and the window then lays out and paints.
TEST_F(SessionHooksTest, FirstRecruitVisitAtLargeFontSeedsWithItsNotices) {
    MakeDataFile();
    modShell::frmMDIMain* main = StartMasterSession();
    ASSERT_NE(main, nullptr);
    main->qvcmd_click(5); // Large
    EXPECT_EQ(gsngFontSize, gsngLargeFontSize);
    main->qvcmd_click(2); // Payroll
    auto* payroll = dynamic_cast<modShell::IPaneWindow*>(main->frmCur());
    ASSERT_NE(payroll, nullptr);
    payroll->qvcmd_click(3); // Statements
    QCoreApplication::processEvents();
    main->qvcmd_click(4); // Recruit
    EXPECT_TRUE(QTest::qWaitFor([&] { return msgBoxes.size() >= 5; }));
    QCoreApplication::processEvents();
    const QStringList prompts = msgBoxes.prompts();
    ASSERT_EQ(prompts.size(), 5) << prompts.join("|").toStdString();
    EXPECT_TRUE(prompts[0].startsWith("Sample employee preference worksheets created."));
    EXPECT_TRUE(prompts[4].startsWith("Free online recruitment services at "));
    EXPECT_TRUE(main->windowTitle().startsWith("Recruitment Manager"));
    for (const char* table : {"Preferences", "Interview Sheets", "Job Description", "Job Application"})
        EXPECT_GT(quorvtest::SessionDb().Scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toLong(), 0) << table;
    main->frmCur()->repaint();
    // The second visit finds the tables filled and says nothing.
    main->qvcmd_click(2);
    main->qvcmd_click(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(msgBoxes.prompts().size(), 5);
}

// The Recruitment Manager reached by a click on its button, on its first visit (its
// sample tables made, each notice answered) and again after another manager: it
// shows its Contacts pane, and the status bar shows the focus text of the control
// that has the focus there, not that of a control on a pane it passed through.
TEST_F(SessionHooksTest, ArrivingAtTheRecruitmentContactsShowsTheFocusedControlsText) {
    MakeDataFile();
    modShell::frmMDIMain* main = StartMasterSession();
    ASSERT_NE(main, nullptr);
    for (const char* visit : {"first", "second"}) {
        SCOPED_TRACE(visit);
        QTest::mouseClick(main->qvcmd[2], Qt::LeftButton); // Payroll
        QCoreApplication::processEvents();
        QTest::mouseClick(main->qvcmd[4], Qt::LeftButton); // Recruit
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->StatusMsg() == "Recruitment contacts"; }));
        auto* recruit = qobject_cast<modShell::QvManagerWindow*>(main->frmCur());
        ASSERT_NE(recruit, nullptr);
        EXPECT_EQ(recruit->ShownPane(), 0);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QWidget* contacts = recruit->findChild<QWidget*>(QStringLiteral("qvlstnochk(100)"));
        ASSERT_NE(contacts, nullptr);
        // The first time the samples' panes took the focus on the way; the next time
        // the window gives back the control it last had: the contacts list both times.
        EXPECT_TRUE(focused == contacts || contacts->isAncestorOf(focused)) << focused->objectName().toStdString();
        EXPECT_EQ(main->StatusMsg(), "Recruitment contacts");
    }
}

} // namespace

// An assistant's first window after the log-in is drawn as the same window is after
// a switch to it: every control in the font size and colours the styler and the
// window's frame give (the set font, the red title), at either font.
TEST_F(SessionHooksTest, AnAssistantsFirstWindowIsStyledAsAfterASwitch) {
    MakeDataFile();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password], [active]) "
                    "VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1', 1)");
        db->Close();
    }
    // What a person sees of each control: its name, font size, boldness and colours.
    const auto looks = [](QWidget* window) {
        QStringList seen;
        for (QvControl* c : window->findChildren<QvControl*>())
            seen << QStringLiteral("%1 %2pt%3 fore %4 back %5")
                        .arg(c->objectName())
                        .arg(c->Font().pointSizeF())
                        .arg(c->Font().bold() ? " bold" : "")
                        .arg(c->ForeColor())
                        .arg(c->BackColor());
        return seen;
    };
    for (const float size : {gsngLargeFontSize, gsngNormalFontSize}) {
        SCOPED_TRACE(size);
        onModal([](QDialog*) { return int(QDialog::Accepted); });  // the tip of the day
        InitProcess();
        gstrCurrentUser = "Jo";
        gsngFontSize = size;
        StartSession();
        modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
        ASSERT_NE(main, nullptr);
        QApplication::processEvents();
        modShell::QvModuleWindow* first = main->frmCur();
        ASSERT_NE(first, nullptr);
        const int index = first->ModuleIndex();
        const QStringList atLogIn = looks(first);
        if (auto* assistant = qobject_cast<modShell::QvAssistantWindow*>(first)) {
            const QvCmd3* title = assistant->qvcmd.at(assistant->Values().titleIndex);
            EXPECT_EQ(title->ForeColor(), 255);
            EXPECT_TRUE(title->Font().bold());
        }
        main->qvcmd_click(index == 1 ? 2 : 1);
        main->qvcmd_click(index);
        QApplication::processEvents();
        ASSERT_NE(main->frmCur(), nullptr);
        ASSERT_EQ(main->frmCur()->ModuleIndex(), index);
        const QStringList afterSwitch = looks(main->frmCur());
        EXPECT_EQ(atLogIn, afterSwitch);
        quorvtest::EndSession();
        SetEndProgramHandler([this](int) { ++ends; });
        ResetServices();
        modProgram::InstallSessionHooks();
    }
}

// An assistant logging off from another window with the day's routines
// unreadable: the log-off shows the checklist, which reads the day, and counts
// it, which reads it again; the failed read is said once. The Time Sheet
// Editor then opens; Cancel keeps her logged on, in the checklist.
TEST_F(SessionHooksTest, LoggingOffFromAnotherWindowSaysAnUnreadableChecklistOnce) {
    MakeDataFile();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password], [active], "
                    "[regular_hourly_rate], [overtime_hourly_rate]) VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1', 1, "
                    "12, 18)");
        db->Close();
    }
    onModal([](QDialog*) { return int(QDialog::Accepted); });  // the tip of the day
    InitProcess();
    gstrCurrentUser = "Jo";
    StartSession();
    modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
    ASSERT_NE(main, nullptr);
    dropModalHandlers();
    QApplication::processEvents();
    QTest::mouseClick(main->qvcmd[2], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(main->frmCur(), nullptr);
    ASSERT_EQ(main->frmCur()->ModuleIndex(), 2);
    quorvtest::SessionDb().Execute("ALTER TABLE [Routine Schedule] RENAME TO [Aside]");
    int editors = 0;
    onModal([&editors](QDialog* d) {
        auto* editor = qobject_cast<frmTimeSheetEntry*>(d);
        EXPECT_NE(editor, nullptr) << d->metaObject()->className();
        if (editor) {
            ++editors;
            editor->cmd[1]->click();
        }
        return d->result();
    });
    msgBoxes.clear();
    QTest::mouseClick(main->qvcmd[9], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(editors, 1);
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n---\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read checklist.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(ends, 0);
    ASSERT_EQ(modShell::frmMDIMain::Instance(), main);
    ASSERT_NE(main->frmCur(), nullptr);
    EXPECT_EQ(main->frmCur()->ModuleIndex(), 0);
    quorvtest::SessionDb().Execute("ALTER TABLE [Aside] RENAME TO [Routine Schedule]");
    EXPECT_EQ(vb::CLng(quorvtest::SessionDb().Scalar("SELECT count(*) FROM [Work Journal]")), 0);
}

namespace {

// One log-off asked for: the boxes it shows, by the start of their texts, each
// answered by the key of its button as a person presses it on the real box,
// and whether the session ends.
struct LogOffTry {
    QList<std::pair<QString, Qt::Key>> boxes;
    bool ends = true;
    bool byCloseBox = false; // the main window closed rather than Log Off pressed
};

// Each message box that shows next is answered by the next key, the box's
// text recorded (its lines as the box shows them). A box whose button the key
// pressed stays up a moment: the next key waits for the next box.
void AnswerBoxesByKeys(QStringList* asked, QList<Qt::Key> keys, QPointer<QWidget> answered = nullptr) {
    if (keys.isEmpty())
        return;
    WhenUp(
        [answered] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal == answered ? nullptr : modal;
        },
        [asked, keys](QWidget* modal) mutable {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << modal->metaObject()->className();
                modal->close();
                return;
            }
            *asked << box->text().replace("\r\n", "\n");
            const Qt::Key key = keys.takeFirst();
            AnswerBoxesByKeys(asked, keys, box);
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
        });
}

} // namespace

// Every end of a session stores the user's inbox count, whichever way the
// log-off goes, so that the next log-in announces only what came after it: an
// assistant with nothing scheduled answering No to the time sheet question and
// Yes to the log-off, or Yes to it, No to an entry and Yes to go on; the
// Master's Log Off, or the main window closed. A No that keeps the session
// stores nothing, and the log-off after it stores the count.
TEST_F(SessionHooksTest, EveryEndOfASessionStoresTheMailCountAndAChangeOfMindNothing) {
    MakeDataFile();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password], [active]) "
                    "VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1', 1)");
        db->Close();
    }
    vb::SaveSetting("Show Tips at Startup Jo", "0");
    for (const QString inbox : {"My Inbox", "Employee Documents/Jo Inbox"}) {
        QDir().mkpath(dataFolder() + "/" + inbox);
        for (const QString memo : {"From Pat 3 1 2026.htm", "From Bea 3 2 2026.htm"})
            ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/" + inbox + "/" + memo, "<p>memo</p>"));
    }
    const QString timeSheet = "Confirm time sheet entry.\n\nDo you want to create",
                  ready = "Confirm log off.\n\nAre you sure you are ready",
                  entry = "Confirm time sheet entry.\n\nWould you like", goOn = "Confirm logoff.",
                  masterLogOff = "Confirm log off.\n\nAre you sure you want";
    struct Case {
        const char* what;
        QString user;
        QList<LogOffTry> tries;
    };
    const Case cases[] = {
        {"No to the time sheet, Yes to the log-off", "Jo", {{{{timeSheet, Qt::Key_N}, {ready, Qt::Key_Y}}}}},
        {"No to the log-off first",
         "Jo",
         {{{{timeSheet, Qt::Key_N}, {ready, Qt::Key_N}}, false}, {{{timeSheet, Qt::Key_N}, {ready, Qt::Key_Y}}}}},
        {"Yes to the time sheet, No to an entry, No then Yes to go on",
         "Jo",
         {{{{timeSheet, Qt::Key_Y}, {entry, Qt::Key_N}, {goOn, Qt::Key_N}}, false},
          {{{timeSheet, Qt::Key_Y}, {entry, Qt::Key_N}, {goOn, Qt::Key_Y}}}}},
        {"the Master's Log Off, No then Yes",
         "Master",
         {{{{masterLogOff, Qt::Key_N}}, false}, {{{masterLogOff, Qt::Key_Y}}}}},
        {"the Master closes the main window", "Master", {{{}, true, true}}},
    };
    const auto stored = [this](const QString& user) {
        const QString sql = user == "Master" ? QStringLiteral("SELECT [message_count] FROM [Master]")
                                             : QStringLiteral("SELECT [message_count] FROM [Assistants]");
        if (gdbMain)
            return vb::CLng(quorvtest::SessionDb().Scalar(sql));
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        const int32_t count = vb::CLng(db->Scalar(sql));
        db->Close();
        return count;
    };
    const auto logIn = [this](const QString& user) {
        msgBoxes.clear();
        InitProcess();
        gstrCurrentUser = user;
        StartSession();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
        if (main) {
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        }
        return main;
    };
    vb::InstallWindowedPlatform(); // the fixture puts its own answerers back afterwards
    const vb::MsgBoxHandler realBoxes = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& c) { return msgBoxes(c); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
            db->Execute("UPDATE [Master] SET [message_count] = 0");
            db->Execute("UPDATE [Assistants] SET [message_count] = 0");
            db->Close();
        }
        ends = 0;
        modShell::frmMDIMain* main = logIn(c.user);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(msgBoxes.shown("You have 2 new messages in your Inbox."))
            << msgBoxes.prompts().join(" | ").toStdString();
        // Without the option an assistant may end with no entry.
        gAppOptions.SetProperty("RequireTimeSheetEntryAtLogoff", "False");
        for (const LogOffTry& attempt : c.tries) {
            QStringList asked;
            QList<Qt::Key> keys;
            for (const auto& box : attempt.boxes)
                keys << box.second;
            vb::SetMsgBoxHandler(realBoxes);
            AnswerBoxesByKeys(&asked, keys);
            if (attempt.byCloseBox)
                main->close();
            else
                QTest::mouseClick(main->qvcmd[c.user == "Master" ? 10 : 9], Qt::LeftButton);
            QApplication::processEvents();
            vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) { return msgBoxes(call); });
            ASSERT_EQ(asked.size(), attempt.boxes.size()) << asked.join(" | ").toStdString();
            for (int i = 0; i < asked.size(); ++i)
                EXPECT_TRUE(asked[i].startsWith(attempt.boxes[i].first)) << asked[i].toStdString();
            EXPECT_EQ(ends, attempt.ends ? 1 : 0);
            EXPECT_EQ(stored(c.user), attempt.ends ? 2 : 0);
            if (!attempt.ends)
                ASSERT_EQ(modShell::frmMDIMain::Instance(), main) << "the session goes on";
        }
        // The next log-in announces nothing: the same memos are not new again.
        ASSERT_NE(logIn(c.user), nullptr);
        EXPECT_FALSE(msgBoxes.shown("New mail notification.")) << msgBoxes.prompts().join(" | ").toStdString();
        quorvtest::EndSession();
        SetEndProgramHandler([this](int) { ++ends; });
        ResetServices();
        modProgram::InstallSessionHooks();
    }
}

// The assistant's routine calendar at the window's first size: at either font
// the day's list shows each status whole ("Compl.", "Incompl.") beside a
// routine column whose short names leave it room, the routines whole too.
TEST_F(SessionHooksTest, TheAssistantsCalendarShowsEachStatusWholeWhereTheRoutinesLeaveRoom) {
    MakeDataFile();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password], [active]) "
                    "VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1', 1)");
        db->Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                    {vb::Today().datePart(), QString("9:00 AM|Bath||Jo|10:30 AM|Walk||Jo|")});
        db->Execute("INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [Routines], [PaidFor]) "
                    "VALUES ('Jo', ?, ?, ?, 0)",
                    {vb::Today().datePart(), vb::Today().datePart(), QString("9:00 AM|Bath||Jo|")});
        db->Close();
    }
    vb::SaveSetting("Show Tips at Startup Jo", "0");
    InitProcess();
    gstrCurrentUser = "Jo";
    StartSession();
    modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
    ASSERT_NE(main, nullptr);
    int scheduleButton = -1;
    for (int i = 0; i < 5; ++i)
        if (modShell::ModuleWindowName(false, i) == "frmMDIAssistantSchedule")
            scheduleButton = i;
    ASSERT_GE(scheduleButton, 0);
    QTest::mouseClick(main->qvcmd[scheduleButton], Qt::LeftButton);
    QApplication::processEvents();
    auto* calendar = qobject_cast<frmMDIAssistantSchedule*>(main->frmCur());
    ASSERT_NE(calendar, nullptr);
    QTest::mouseClick(calendar->qvcmd.at(1), Qt::LeftButton); // the Routine Calendar pane
    QApplication::processEvents();
    for (const auto& [button, font] : {std::pair{6, "Normal"}, std::pair{5, "Large"}}) {
        SCOPED_TRACE(font);
        QTest::mouseClick(main->qvcmd[button], Qt::LeftButton);
        QApplication::processEvents();
        QvLV3* day = calendar->qvlv.at(100);
        ASSERT_TRUE(day->isVisible());
        QTreeWidget* view = day->InnerView();
        ASSERT_EQ(view->topLevelItemCount(), 2);
        QStringList shown;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < view->columnCount(); ++column) {
                const QString text = view->topLevelItem(row)->text(column);
                if (modControls::CellWidth(view, text) > view->columnWidth(column))
                    shown << QStringLiteral("%1 cut to %2 px").arg(text).arg(view->columnWidth(column));
            }
        EXPECT_TRUE(shown.isEmpty()) << shown.join(", ").toStdString();
    }
}
