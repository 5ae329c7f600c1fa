// The life of a session on real data folders: first run through the wizard,
// returning starts, the login, log-off with restart, and Emulating. Dialogs
// and message boxes are scripted.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/frmlogin.h"
#include "core/ui/frmselectmasterpasscode.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/settings.h"
#include "platform/vbdate.h"
#include "schedule/frmassistantselector.h"
#include "schedule/scheduleforms.h"
#include "sessionguard.h"
#include "testsupport.h"
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace modMain;

namespace {

// Runs the start, login and log-off code against a data folder of its own, with boxes, dialogs,
// help and shell calls recorded. SetUp puts the global state back to that of a fresh start, so a
// test with several cases can call TearDown and SetUp between them.
class SessionTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Tests that run a case table start each case afresh.
        msgBoxes.clear();
        // Answers queued by one case but not used would otherwise be given to the boxes of the
        // next.
        msgBoxes.answers.clear();
        helpCalls.clear();
        shellCalls.clear();
        shellCalls.results.clear();
        modalDialogs.clear();
        menus.clear();
        ends = 0;
        // Ending the program is only counted. The code under test therefore returns to the test,
        // which can look at what was left behind.
        SetEndProgramHandler([this](int) { ++ends; });
        ResetServices();
        gbEmulating = false;
        gbFirstRun = false;
        gstrCurrentUser.clear();
        // Menu choices are noted by index instead of opening windows, so a test can compare the
        // order of the wizard's steps.
        Services().fileMenuClick = [this](int index) { menus << index; };
        // No tip windows unless a test asks for them.
        vb::SaveSetting("Show Tips at Startup Master", "0");
    }
    void TearDown() override {
        quorvtest::EndSession();
        Fixture::TearDown();
    }
    QString dataFile() const { return dataFolder() + "/Quorv.dat"; }
    // A data file with the Master row and assistants ("name|login|password|active").
    void makeDataFile(bool bypass = false, const QStringList& assistants = {}) {
        // The template is itself a data file, whatever its extension says, and its copy starts
        // without a Master row.
        ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", dataFile()));
        // QFile::copy takes over the permissions of its source, so a read-only template would give
        // a data file that cannot be written.
        QFile::setPermissions(dataFile(), QFile::permissions(dataFile()) | QFileDevice::WriteOwner);
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        // option_7 holds the by-pass choice: when it is true, Main opens the main window without
        // showing the login.
        db->Execute("INSERT INTO [Master] ([name], [Login], [Password], [option_7]) VALUES (?, ?, ?, ?)",
                    {vb::Variant("Pat"), vb::Variant("BossLogin"), vb::Variant("Secret1"), vb::Variant(bypass)});
        for (const QString& a : assistants) {
            // All four parts must be there, since they are read without a check. "Amy|amy|pw|0"
            // gives the name Amy, login amy, passcode pw and an inactive assistant, as only "1"
            // means active.
            const QStringList f = a.split('|');
            db->Execute("INSERT INTO [Assistants] ([name], [login], [password], [active]) VALUES (?, ?, ?, ?)",
                        {vb::Variant(f[0]), vb::Variant(f[1]), vb::Variant(f[2]), vb::Variant(f[3] == "1")});
        }
        db->Close();
    }
    vb::Variant scalar(const QString& sql) {
        // Opens the file anew for each query, so the answer is what was stored and not what a
        // running session holds in memory.
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        vb::Variant v = db->Scalar(sql);
        db->Close();
        return v;
    }
    QString errLog() { return quorvtest::ReadFile(dataFolder() + "/err.log"); }
    // Types into the login window and presses OK.
    void login(const QString& user, const QString& pass) {
        frmLogin* window = LoginWindow();
        // A failed ASSERT leaves only this helper and not the calling test, which goes on with its
        // own checks.
        ASSERT_NE(window, nullptr);
        window->cbo->setText(user);
        window->txt->setText(pass);
        // Button 0 is OK and 1 is Cancel. The handler is called directly, without key or mouse
        // events.
        window->cmd_Click(0);
    }
    // The inception date as stored: four digits, read back as the same day after 2029.
    static QString today() { return vb::FormatDate(vb::Today(), "m/d/yyyy"); }
    // Starts a Master session on a data file with the given assistants.
    void startMasterSession(const QStringList& assistants) {
        makeDataFile(false, assistants);
        ASSERT_TRUE(quorvtest::StartMasterSession());
    }
    int ends = 0;
    QList<int> menus;
};

const QString kWelcome = "Welcome to the First Run Wizard.";
// "or" is the wording when one of the two texts is blank, "and" when both are given but fit no
// active user.
const QString kNoUserOr = "Invalid user name or passcode.\r\n\r\nThe user name or passcode you entered\r\n";
const QString kNoUserAnd = "Invalid user name or passcode.\r\n\r\nThe user name and passcode you entered\r\n";

// A first run on an empty data folder, through the wizard, for a Master in the
// United States (federal tax editor) and elsewhere (shorter tax message).
TEST_F(SessionTest, FirstRunCreatesMasterAndWalksTheWizard) {
    for (const bool us : {false, true}) {
        SCOPED_TRACE(us ? "United States" : "elsewhere");
        // The wizard of the pass before has left a data file and a current user, and a first run
        // needs neither to be there.
        TearDown();
        SetUp();
        ASSERT_FALSE(QFile::exists(dataFile()));
        onModal([](QDialog* d) {
            auto* dialog = qobject_cast<frmSelectMasterPasscode*>(d);
            EXPECT_NE(dialog, nullptr);
            // The blanks around both texts are typed on purpose: the row read back at the end
            // holds "boss|password1" without them.
            dialog->txt[0]->setText("  boss  ");
            dialog->txt[1]->setText(" password1 ");
            dialog->cmd[0]->ButtonClick();
            return QDialog::Accepted;
        });
        Services().fileMenuClick = [&](int index) {
            menus << index;
            // Plays the part of the user filling in the country at step 10. The wizard reads it
            // afterwards to choose the tax step: "united states", in lower case, leads to the
            // menus 10, 20, 40, and "Canada" to 10, 40.
            if (index == 10)
                gdbMain->Execute("UPDATE [Master] SET [country] = ?", {vb::Variant(us ? "united states" : "Canada")});
        };
        onModal([](QDialog*) { return QDialog::Accepted; }); // the tip window after "No"
        Main();
        EXPECT_EQ(ends, 0);
        EXPECT_FALSE(gbFirstRun);
        EXPECT_EQ(gstrCurrentUser, "Master");
        EXPECT_EQ(modalDialogs, QStringList({"frmSelectMasterPasscode", "QDialog"}));
        EXPECT_EQ(menus, us ? QList<int>({10, 20, 40}) : QList<int>({10, 40}));
        ASSERT_GE(msgBoxes.size(), 5u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(kWelcome));
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbInformation);
        EXPECT_EQ(msgBoxes.shown("Federal tax settings."), us);
        EXPECT_EQ(msgBoxes.shown("manually if the available forumulas are not"), !us);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Thank you!\r\n\r\n"));
        // No answer is queued for this question and the outcome is No, its default button, which
        // is why a tip window is the second dialog.
        EXPECT_EQ(msgBoxes.last().buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        QStringList expected = {"Quorv.chm|FirstRun.htm", "Quorv.chm|GettingStartedWithUserSettings.htm"};
        if (us)
            expected << "Quorv.chm|GettingStartedConfiguringFederalTaxes.htm";
        expected << "Quorv.chm|GettingStartedConfiguringTaxes.htm"
                 << "Quorv.chm|UsingOtherAssistantEditor.htm"
                 << "Quorv.chm|GettingStartedWithService.htm";
        EXPECT_EQ(helpCalls.topics(), expected);
        // The session lets go of the data file before scalar opens it.
        Services().unloadMainWindow();
        CloseDataStore();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM [Master]").toLong(), 1);
        EXPECT_EQ(scalar("SELECT [Login] || '|' || [Password] FROM [Master]").toString(), "boss|password1");
        EXPECT_EQ(scalar("SELECT [PayrollPeriod] || '|' || [PayrollBiweeklyDay] || '|' || [EICReduce] "
                         "FROM [Tax Settings]")
                      .toString(),
                  "1|5|1");
        EXPECT_EQ(vb::GetSetting("InceptionDate"), today());
        // FedTaxes.dat is asked for only when the program folder holds its template; without the
        // template the check passes.
        EXPECT_TRUE(QFile::exists(dataFolder() + "/FedTaxes.dat") ||
                    !QFile::exists(programFolder() + "/usrfttempl.dll"));
    }
}

// Yes to the tutorial question: the tutorial's help page comes to the front
// again after the answer (it opened behind the main window) and stays open.
TEST_F(SessionTest, FirstRunYesToTheTutorialBringsItsPageToTheFront) {
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmSelectMasterPasscode*>(d);
        EXPECT_NE(dialog, nullptr);
        dialog->txt[0]->setText("boss");
        dialog->txt[1]->setText("password1");
        dialog->cmd[0]->ButtonClick();
        return QDialog::Accepted;
    });
    Services().fileMenuClick = [](int) {};
    size_t helpBefore = 0;
    // Wraps the usual recorder: every box is still recorded and answered by it, and only the
    // tutorial question gets Yes instead.
    vb::SetMsgBoxHandler([&](const vb::MsgBoxCall& call) {
        const int result = msgBoxes(call);
        if (!call.prompt.startsWith("Thank you!"))
            return result;
        // Taken at the moment of the question, so calls from this index on were made after the
        // answer.
        helpBefore = helpCalls.size();
        return int(vb::vbYes);
    });
    Main();
    EXPECT_FALSE(gbFirstRun);
    ASSERT_TRUE(msgBoxes.last().prompt.startsWith("Thank you!"));
    // Still zero if the question never came or no help page was opened before it.
    ASSERT_GT(helpBefore, 0u);
    ASSERT_GT(helpCalls.size(), helpBefore);
    const vb::HelpCall& after = helpCalls.calls[helpBefore];
    EXPECT_EQ(after.kind, vb::HelpCall::Topic);
    EXPECT_EQ(after.topic, "GettingStartedWithService.htm");
    // A CloseAll after the answer would shut the tutorial page that was just brought forward.
    for (size_t i = helpBefore; i < helpCalls.size(); ++i)
        EXPECT_NE(helpCalls[i].kind, vb::HelpCall::CloseAll);
    EXPECT_EQ(modalDialogs, QStringList({"frmSelectMasterPasscode"})); // no tip window
}

TEST_F(SessionTest, CancelledPasscodeDialogEndsWithoutWriting) {
    msgBoxes.answer(vb::vbYes); // "Continue to quit the program?"
    onModal([](QDialog* d) {
        // Button 1 is Cancel. It leads to the warning box, where the queued Yes confirms quitting.
        static_cast<frmSelectMasterPasscode*>(d)->cmd[1]->ButtonClick();
        return QDialog::Rejected;
    });
    Main();
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Warning!\r\n\r\nThe Master User Name and Passcode are \r\n"));
    // The data file can be queried by now, but no Master has been written to it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM [Master]").toLong(), 0);
    EXPECT_EQ(LoginWindow(), nullptr);
}

TEST_F(SessionTest, DerivesMasterNamesFromTheOwner) {
    // The first word is the first name, the last word the last name and the rest the middle: "Home
    // Care Services Office" gives Home, Care Services, Office. A single word becomes the last
    // name, with "User" as first name. A blank at the end counts as a separator too, so "Home
    // Office " has an empty last name and Office in the middle.
    const struct {
        QString owner, first, middle, last;
    } cases[] = {{"Owner", "User", "", "Owner"},
                 {"Home Office", "Home", "", "Office"},
                 {"Home Care Office", "Home", "Care", "Office"},
                 {"Home Care Services Office", "Home", "Care Services", "Office"},
                 {"Home Office ", "Home", "Office", ""},
                 {"", "User", "", ""}};
    for (const auto& c : cases) {
        const MasterNames n = DeriveMasterNames(c.owner);
        EXPECT_EQ(QStringList({n.first, n.middle, n.last}), QStringList({c.first, c.middle, c.last}))
            << c.owner.toStdString();
    }
}

TEST_F(SessionTest, ReturningStartShowsLoginOrBypasses) {
    for (const bool bypass : {false, true}) {
        SCOPED_TRACE(bypass ? "by-pass" : "login");
        TearDown();
        SetUp();
        makeDataFile(bypass);
        // With a usable date stored, the start has nothing to reset, and the check for no message
        // boxes can hold.
        vb::SaveSetting("InceptionDate", "1/2/20");
        Main();
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(msgBoxes.empty());
        EXPECT_EQ(gstrInceptionDate, "1/2/20");
        EXPECT_EQ(LoginWindow() != nullptr, !bypass);
        EXPECT_EQ(Services().mainWindowLoaded(), bypass);
        EXPECT_EQ(gstrCurrentUser, bypass ? "Master" : "");
        EXPECT_EQ(modalDialogs, QStringList());
        if (!bypass) {
            // The Master's login is offered as the first item of the user name list.
            EXPECT_EQ(LoginWindow()->cbo->List(0), "BossLogin");
        }
    }
}

TEST_F(SessionTest, BlankInceptionDateIsResetWithWarning) {
    makeDataFile();
    // A setting of blanks alone counts as invalid. Both the value in use and the stored setting
    // have to become today's date, or the warning would come back at the next start.
    vb::SaveSetting("InceptionDate", "   ");
    Main();
    EXPECT_EQ(gstrInceptionDate, today());
    EXPECT_EQ(vb::GetSetting("InceptionDate"), today());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Warning! The inception date was invalid and\r\nwas reset to today.\r\n\r\n");
    EXPECT_NE(LoginWindow(), nullptr);
}

TEST_F(SessionTest, WrongDatabasePasswordEndsStartUp) {
    // A sound data file made with another password, so that opening it fails on the password and
    // not on its contents. It is closed at once to leave it to Main.
    dao::Workspace::Default()->CreateDatabase(dataFile(), ";pwd=another one")->Close();
    Main();
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Error starting program.\r\n\r\nNumber: 3031.  "));
    EXPECT_TRUE(msgBoxes[0].prompt.endsWith(".\r\n\r\nThe program is shutting down.\r\n\r\n"));
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbCritical);
    EXPECT_TRUE(errLog().startsWith("Error in modMain main. Error.number: 3031.  ")) << errLog().toStdString();
    EXPECT_EQ(LoginWindow(), nullptr);
    EXPECT_FALSE(Services().mainWindowLoaded());
}

// The description ends its own sentence: one full stop after "damaged".
TEST_F(SessionTest, ADamagedDataFileEndsStartUpWithOneFullStop) {
    QFile file(dataFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 'x'));
    // Closing writes the bytes out, so that Main meets the full 1000 and not an empty file.
    file.close();
    Main();
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgBoxes.size(), 1u);
    // Compared as a whole, because a second full stop would stand in the middle of the text, where
    // a check of its start would miss it.
    EXPECT_EQ(msgBoxes[0].prompt, "Error starting program.\r\n\r\nNumber: 3343.  Unrecognized database format '" +
                                      dataFile() +
                                      "'. The data file is damaged.\r\n\r\nThe program is shutting down.\r\n\r\n");
}

TEST_F(SessionTest, LoginChecksCredentials) {
    // An empty who marks a try that must be refused with the given message; otherwise who is the
    // expected current user.
    const struct {
        QString user, pass, message, who;
    } cases[] = {
        {"", "Secret1", kNoUserOr, ""},
        {"BossLogin", "   ", kNoUserOr, ""},
        {"Boss", "Secret1", kNoUserAnd, ""},      // a part of the Master's login is not the login
        {"bosslogin", "Secret1", kNoUserAnd, ""}, // case matters
        {"BossLogin", "secret1", kNoUserAnd, ""},
        {"amy", "pw", kNoUserAnd, ""}, // inactive assistant
        {"  jo  ", " pw2 ", "", "Jo"}, // blanks around the texts
        {" BossLogin ", "Secret1", "", "Master"},
    };
    // Jo's name is stored with blanks around it, yet the current user and the name in the tips
    // setting are plain "Jo".
    makeDataFile(false, {"Amy|amy|pw|0", " Jo |jo|pw2|1"});
    vb::SaveSetting("InceptionDate", "1/2/20");
    vb::SaveSetting("Show Tips at Startup Jo", "0");
    for (const auto& c : cases) {
        SCOPED_TRACE((c.user + "/" + c.pass).toStdString());
        msgBoxes.clear();
        Main();
        login(c.user, c.pass);
        if (c.who.isEmpty()) {
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.message));
            EXPECT_EQ(msgBoxes[0].buttons, vb::vbCritical);
            EXPECT_TRUE(LoginWindow()->isVisible());
            EXPECT_FALSE(Services().mainWindowLoaded());
            // A refused login leaves its window open. It is removed here so that the next case
            // gets a new one from Main.
            delete LoginWindow();
        } else {
            EXPECT_TRUE(msgBoxes.empty());
            EXPECT_EQ(gstrCurrentUser, c.who);
            EXPECT_TRUE(Services().mainWindowLoaded());
            // The Master and the assistants have separate help files, chosen at login.
            EXPECT_TRUE(gstrHelpFile.endsWith(c.who == "Master" ? "/Quorv.chm" : "/QuorvAtten.chm"));
            // The login window is deleted later, through a posted event. No event loop runs here
            // to deliver it, so it is sent by hand before the check that the window is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(LoginWindow(), nullptr);
            // Unloads the session, so that the next Main finds neither a main window nor an open
            // data file.
            Services().unloadMainWindow();
            CloseDataStore();
        }
    }
    EXPECT_EQ(errLog(), ""); // failed attempts leave no trace
    EXPECT_EQ(ends, 0);
}

// The login by typed keys, as the user meets the window: the user name typed
// into its box stays as typed (no item of the box's list finishes it), Tab,
// the passcode, Enter. An assistant's name is matched exactly and with its
// case, the Master's whole and trimmed, never a part of it nor another case:
// a Master "master1" does not take the assistant's "mast", nor "Master1" or "m".
// After a refusal the next try is typed in the same window over what was left.
TEST_F(SessionTest, ALoginTypedIsCheckedAsTyped) {
    const struct {
        QString user, pass, who;
    } cases[] = {
        {"Master1", "pass1", ""},       // the Master's name in another case
        {"m", "pass1", ""},             // a part of the Master's name
        {"maste", "pass1", ""},         // a longer part
        {"Mast", "miapass", ""},        // the assistant's name in another case
        {"mast", "miapass", "Mia"},     // a start of the Master's name, the assistant's own
        {" master1 ", "pass1", "Master"},
    };
    makeDataFile(false, {"Mia|mast|miapass|1"});
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        // Gives the Master a login that begins with the assistant's whole login, "mast", so that a
        // match by part would let the wrong user in or refuse the right one.
        db->Execute("UPDATE [Master] SET [Login] = ?, [Password] = ?", {vb::Variant("master1"), vb::Variant("pass1")});
        db->Close();
    }
    vb::SaveSetting("InceptionDate", "1/2/20");
    vb::SaveSetting("Show Tips at Startup Mia", "0");
    // What the box holds taken back by keys, then the text typed.
    const auto typeOver = [](const QString& text) {
        QWidget* box = QApplication::focusWidget();
        // End before each Backspace removes the last character wherever the cursor was. Forty
        // rounds are more than any text here needs, and further presses on an empty box do
        // nothing.
        for (int k = 0; k < 40; ++k) {
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        QTest::keyClicks(box, text);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(("\"" + c.user + "\" / " + c.pass).toStdString());
        msgBoxes.clear();
        // After a refusal the same window is still open and is used again. Only the first case and
        // those after a successful login need a new start.
        if (!LoginWindow())
            Main();
        frmLogin* window = LoginWindow();
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        // Focus and typed keys need an active window, so the test waits for it before asking which
        // box has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* name = QApplication::focusWidget();
        // The focus may be on the box itself or on the edit field inside it.
        ASSERT_TRUE(name && (name == window->cbo || window->cbo->isAncestorOf(name)));
        typeOver(c.user);
        EXPECT_EQ(window->cbo->Text(), c.user);
        const QLineEdit* field = window->cbo->InnerBox()->lineEdit();
        // A list that completes the text would add the rest as a selection, such as "er1" after
        // "mast", so there must be none.
        EXPECT_FALSE(field->hasSelectedText()) << field->selectedText().toStdString();
        QTest::keyClick(name, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->txt->InnerBox());
        EXPECT_EQ(window->cbo->Text(), c.user);
        typeOver(c.pass);
        EXPECT_EQ(window->txt->Text(), c.pass);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (c.who.isEmpty()) {
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_EQ(msgBoxes[0].prompt, "Invalid user name or passcode.\r\n\r\nThe user name and passcode you "
                                          "entered\r\nis not associated with a program user.\r\n\r\n"
                                          "Check your spelling and capitalization\r\nand try again.\r\n\r\n");
            EXPECT_EQ(msgBoxes[0].buttons, vb::vbCritical);
            EXPECT_EQ(gstrCurrentUser, "");
            EXPECT_FALSE(Services().mainWindowLoaded());
            // The very same window, not a new one that looks like it.
            ASSERT_EQ(LoginWindow(), window);
            EXPECT_TRUE(window->isVisible());
            // The name stays for another try, in its box with the focus.
            EXPECT_EQ(window->cbo->Text(), c.user);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && (focus == window->cbo || window->cbo->isAncestorOf(focus)));
        } else {
            EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
            EXPECT_EQ(gstrCurrentUser, c.who);
            EXPECT_TRUE(Services().mainWindowLoaded());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(LoginWindow(), nullptr);
            Services().unloadMainWindow();
            CloseDataStore();
        }
        // Emptied after each case, since a name left by a successful login would spoil the check
        // that a refusal sets none.
        gstrCurrentUser.clear();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(SessionTest, LoginWithDataFileGoneEndsTheProgram) {
    makeDataFile();
    vb::SaveSetting("InceptionDate", "1/2/20");
    Main();
    // The start has gone well and the login window is waiting, so the loss shows only when OK
    // needs the file.
    ASSERT_TRUE(QFile::remove(dataFile()));
    login("BossLogin", "Secret1");
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgBoxes.size(), 1u);
    // A missing file has its own message, unlike the general one shown for other errors at login.
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Missing file.\r\n\r\nThe program could not find\r\n"));
    EXPECT_TRUE(errLog().startsWith("Error in frmLogin cmd_click. Error.number: 3024")) << errLog().toStdString();
}

// The data file damaged while the login window waits (at the remote workstation, a
// file cut short): OK, typed and clicked, ends the program with the message and its
// description's one full stop.
TEST_F(SessionTest, ALoginOnADataFileDamagedSinceTheStartSaysSoWithOneFullStop) {
    makeDataFile();
    vb::SaveSetting("InceptionDate", "1/2/20");
    Main();
    frmLogin* window = LoginWindow();
    ASSERT_NE(window, nullptr);
    {
        QFile file(dataFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Keeps the beginning of the file and cuts off a large part of its end. The block closes
        // the file before the login reads it.
        ASSERT_TRUE(file.resize(file.size() / 2 + 100));
    }
    QApplication::setActiveWindow(window);
    // Keys are sent to the widget that takes the box's typing, since sending them to the outer
    // control would not be what a user does.
    QTest::keyClicks(window->cbo->focusProxy(), "BossLogin");
    QTest::keyClicks(window->txt->InnerBox(), "Secret1");
    QTest::mouseClick(window->cmd[0], Qt::LeftButton);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Critical error.\r\n\r\nAn unexpected error is preventing\r\nprogram execution.\r\n\r\n"
                                  "Error number 3343.  Unrecognized database format '" +
                                      dataFile() +
                                      "'. The data file is damaged.\r\n\r\nThe program will now shut down.\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbCritical);
    EXPECT_TRUE(errLog().startsWith("Error in frmLogin cmd_click. Error.number: 3343.  ")) << errLog().toStdString();
}

TEST_F(SessionTest, ADataFileThatFailsToOpenIsShownLoggedAndEndsTheProgram) {
    makeDataFile();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFile());
        // The file still opens as a data file, but a table the session needs is gone, so the
        // failure comes inside OpenDataStore.
        db->Execute("DROP TABLE [Work Journal]");
        db->Close();
    }
    // Does by hand what Main and the login would do, so that StartSession is the only step under
    // test.
    InitProcess();
    gstrCurrentUser = "Master";
    StartSession();
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgBoxes.size(), 1u);
    const QStringList lines = errLog().split("\n", Qt::SkipEmptyParts);
    // Exactly one line: the failure is logged where it happens and not a second time by the code
    // that called it.
    ASSERT_EQ(lines.size(), 1) << errLog().toStdString();
    EXPECT_TRUE(lines[0].contains("Error in OpenDataStore. ")) << lines[0].toStdString();
}

TEST_F(SessionTest, LoginCancelRestartsAndCloseEnds) {
    makeDataFile();
    vb::SaveSetting("InceptionDate", "1/2/20");
    Main();
    // Cancel ends this run and starts the program again, which gives the one shell call below.
    LoginWindow()->cmd_Click(1);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].program, programFolder() + "/Quorv");
    EXPECT_TRUE(shellCalls[0].arguments.isEmpty());
    // The end was only counted, so the window is still there and has to go before Main runs a
    // second time.
    delete LoginWindow();

    Main();
    LoginWindow()->close();
    // The count goes on from the Cancel above: one end from that and one from closing the window.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(shellCalls.size(), 1u); // no new instance
}

TEST_F(SessionTest, MasterLogOffConfirmsAndRestarts) {
    // With by-pass on, Main goes straight into the Master's session, and the log-off has a reason
    // to ask about by-passing.
    makeDataFile(true);
    vb::SaveSetting("InceptionDate", "1/2/20");
    Main();
    ASSERT_EQ(gstrCurrentUser, "Master");
    int16_t save = 0;
    msgBoxes.answer(vb::vbNo); // B6
    // A result of 1 means that the log-off was called off and the session goes on.
    EXPECT_EQ(LogOff(save, true), 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(shellCalls.empty());

    msgBoxes.answer({vb::vbYes, vb::vbNo}); // B6 yes, B7: stop by-passing
    LogOff(save, true);
    EXPECT_EQ(ends, 1);
    // Boxes are counted from the start of the test: 0 is the confirmation answered No, 1 the one
    // answered Yes, and 2 the by-pass question.
    EXPECT_TRUE(msgBoxes[2].prompt.startsWith("The by pass log in option is active.\r\n\r\n"));
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].program, programFolder() + "/Quorv");
    EXPECT_TRUE(shellCalls[0].arguments.isEmpty());
    EXPECT_FALSE(Services().mainWindowLoaded());
    EXPECT_FALSE(gdbMain);
    // No to the by-pass question is stored in the data file, so the next start shows the login
    // again.
    EXPECT_EQ(scalar("SELECT [option_7] FROM [Master]").toLong(), 0);
}

TEST_F(SessionTest, MasterExitAndCloseEndWithoutRestart) {
    // Two ways to leave without a restart: false is the Exit command and an empty optional the
    // closing of the window.
    for (const std::optional<bool> how : {std::optional<bool>(false), std::optional<bool>()}) {
        TearDown();
        SetUp();
        int saves = 0;
        Services().saveState = [&] { ++saves; };
        startMasterSession({});
        // Tests whether the optional holds a value, not what the value is. The false of the first
        // case therefore gives 0, and the empty one gives -1.
        int16_t save = how ? 0 : -1;
        LogOff(save, how);
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(msgBoxes.empty());
        EXPECT_TRUE(shellCalls.empty());
        // The state is saved once on either way, even though nothing is asked.
        EXPECT_EQ(saves, 1);
    }
}

// The box names what went wrong with the program file, not always "not found".
TEST_F(SessionTest, RestartFailureIsReported) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString error;
    };
    // The error text depends on the state of the program file after the failed start: 53 when it
    // is gone, 70 when it may not be run, and 5 when nothing is wrong with the file itself.
    const std::vector<Case> cases = {
        {"refused", [] {}, "Error 5: Invalid procedure call or argument"},
        {"not runnable",
         [] { QFile::setPermissions(ProgramFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner); },
         "Error 70: Permission denied"},
        {"missing", [] { QFile::remove(ProgramFile()); }, "Error 53: File not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        startMasterSession({});
        ASSERT_TRUE(quorvtest::WriteFile(ProgramFile(), "#!/bin/sh\n"));
        // Starts each case with a file that can be run, so that what arrange does next is the only
        // fault.
        QFile::setPermissions(ProgramFile(), QFile::permissions(ProgramFile()) | QFileDevice::ExeOwner);
        c.arrange();
        // A shell result of 0 stands for a start that failed.
        shellCalls.result(0);
        msgBoxes.answer(vb::vbYes);
        int16_t save = 0;
        LogOff(save, true);
        // The program ends even though no new instance came up, which is why the box asks for a
        // manual restart.
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(msgBoxes.last().prompt.toStdString(),
                  ("An error has occurred attempting\r\nto log in as a different user.\r\n\r\n" + c.error +
                   "\r\n\r\nYou will have to restart the application\r\nmanually.\r\n\r\n")
                      .toStdString());
        EXPECT_EQ(msgBoxes.last().buttons, vb::vbOKOnly | vb::vbExclamation);
    }
}

TEST_F(SessionTest, AssistantLogOffAsksForTimeSheetEntry) {
    const auto start = [&] {
        vb::SaveSetting("Show Tips at Startup Jo", "0");
        makeDataFile(false, {"Jo|jo|pw|1"});
        InitProcess();
        // Names the user directly, so the session starts as Jo without the login window.
        gstrCurrentUser = "Jo";
        StartSession();
    };
    // Empty check list: B1 (No default), No, then B2 Yes restarts without an entry.
    start();
    int16_t save = 0;
    msgBoxes.answer({vb::vbNo, vb::vbYes});
    LogOff(save, true);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm time sheet entry.\r\n\r\nDo you want to create"));
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Confirm log off.\r\n\r\nAre you sure you are ready to"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shellCalls.size(), 1u);
    // No to the entry question means that no editor opens.
    EXPECT_TRUE(modalDialogs.isEmpty());

    // Items, none ticked: B3 yes, B4 yes, the entry editor; its Cancel keeps the session.
    TearDown();
    SetUp();
    // Two items with none ticked lead to the question about completed items first.
    Services().checklistCount = [] { return 2; };
    Services().checklistAllChecked = [] { return false; };
    start();
    // With the entry not required, the user is asked whether to make one, and this is the second
    // box checked below.
    gAppOptions.SetProperty("RequireTimeSheetEntryAtLogoff", "False");
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    // One answer for each opening of the editor: Cancel for the first log-off, OK for the second
    // one further down.
    QStringList entryAnswers = {"Cancel", "OK"};
    int entries = 0;
    Services().timeSheetEntry = [&] {
        ++entries;
        return entryAnswers.takeFirst();
    };
    EXPECT_EQ(LogOff(save, true), 1);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm all completed items\r\n"));
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Confirm time sheet entry.\r\n\r\nWould you like"));
    EXPECT_EQ(ends, 0);

    // Ticked routines: the editor opens without asking; OK ends with a restart and stores the mail count.
    Services().checklistAllChecked = [] { return true; };
    Services().completedRoutines = [] { return QString("9:00 AM|Bath|Morning bath|Jo|"); };
    QDir().mkpath(dataFolder() + "/Employee Documents/Jo Inbox");
    // One message in the inbox that bears the user's name gives the stored count of 1.
    quorvtest::WriteFile(dataFolder() + "/Employee Documents/Jo Inbox/Note from Pat.htm", "<p>hi</p>");
    msgBoxes.clear();
    LogOff(save, true);
    // Counts on from the cancelled log-off, so 2 means that the editor opened once more.
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shellCalls.size(), 1u);
    // Needs no condition on the name, as Jo is the only assistant in this file.
    EXPECT_EQ(scalar("SELECT [message_count] FROM [Assistants]").toLong(), 1);
}

TEST_F(SessionTest, EmulatingSwitchesUsersAndBack) {
    startMasterSession({"Amy|amy|pw|1", "Jo|jo|pw|1"});
    QWidget* masterWindow = Services().mainWindow();
    // SetUp turns tips off for the Master only. Turned on for Jo, they make a tip window part of
    // the switch, and the dialog handlers below have to allow for it.
    vb::SaveSetting("Show Tips at Startup Jo", "1");
    // The Select Assistant dialog in mode "Checklist".
    modSchedule::InstallForms();
    // Cancelled choice: nothing changes.
    onModal([](QDialog*) { return QDialog::Rejected; });
    StartEmulating(masterWindow);
    EXPECT_EQ(gstrCurrentUser, "Master");
    EXPECT_FALSE(gbEmulating);

    int pushes = 0;
    // Counts the pushes to the remote workstation and checks in the same place that each is asked
    // to be silent.
    Services().updateRemoteWorkstation = [&](bool silent) {
        EXPECT_TRUE(silent);
        ++pushes;
    };
    onModal([](QDialog* d) {
        auto* selector = static_cast<frmAssistantSelector*>(d);
        // Picks the second assistant by name, so that the switch cannot succeed just by taking the
        // first item.
        modUI::SelectListItemByText(*selector->listChange, "Jo");
        selector->cmdOK->click();
        return QDialog::Accepted;
    });
    onModal([](QDialog*) { return QDialog::Accepted; }); // Jo's tip window
    StartEmulating(masterWindow);
    EXPECT_EQ(gstrCurrentUser, "Jo");
    EXPECT_TRUE(gbEmulating);
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(gstrHelpFile.endsWith("/QuorvAtten.chm"));
    EXPECT_TRUE(Services().mainWindow()->windowTitle().endsWith("  [Emulating Jo]"));
    // The switch must leave the session with an open data store for the new user.
    EXPECT_TRUE(gdbMain && gdbMain->IsOpen());
    // The cancelled selection, the second selection and Jo's tip window.
    EXPECT_EQ(modalDialogs.size(), 3);

    EndEmulating();
    EXPECT_EQ(gstrCurrentUser, "Master");
    EXPECT_FALSE(gbEmulating);
    EXPECT_EQ(pushes, 1); // no remote path: no push on return
    EXPECT_TRUE(gstrHelpFile.endsWith("/Quorv.chm"));
    EXPECT_TRUE(gdbMain && gdbMain->IsOpen());

    // A log-off while Emulating asks nothing and restarts.
    onModal([](QDialog* d) { // the first assistant, Amy
        static_cast<frmAssistantSelector*>(d)->cmdOK->click();
        return QDialog::Accepted;
    });
    onModal([](QDialog*) { return QDialog::Accepted; }); // Amy's tip window (on by default)
    // Asks for the main window again, since the pointer kept at the start dates from before the
    // switch to Jo and back.
    StartEmulating(Services().mainWindow());
    // Drops what was recorded so far, so that the check below speaks of the log-off alone.
    msgBoxes.clear();
    int16_t save = 0;
    LogOff(save, true);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shellCalls.size(), 1u);
}

} // namespace
