// User Settings on a real data file: load and save of the Master row, the
// entry checks, the linked fields, the document options and the programs.
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "dialog_util.h"
#include "documents/html.h"
#include "platform/help.h"
#include "platform/settings.h"
#include "core/remotesync.h"
#include "shell/frmuserinfo.h"
#include "shell/placeholdermodule.h"
#include "shell/shellservices.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

using namespace modMain;
using vb::Variant;

namespace {

// Puts PATH back and drops XDG_DATA_DIRS when a test that stands in for the
// desktop's programs ends.
struct DesktopEnvironmentRestore {
    QByteArray path = qgetenv("PATH");
    ~DesktopEnvironmentRestore() {
        qputenv("PATH", path);
        qunsetenv("XDG_DATA_DIRS");
    }
};

class UserInfoTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        gbFirstRun = false;
        gAppOptions.Init(QString());
        const QString file = dataFolder() + "/Quorv.dat";
        ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", file));
        auto db = dao::Workspace::Default()->OpenDatabase(file);
        db->Execute("INSERT INTO Master (name, first_name, last_name, Login, Password, country, state, zip, "
                    "address1, city, email, day_phone_a, day_phone_b, day_phone_c, contact_1, medical_condition, "
                    "option_1, option_10, additional_options) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?)",
                    {"Boss", "Jo", "Smith", "boss", "Secret1", "United States", "OR", "97201", "1 Main St", "Portland",
                     "jo@example.org", "503", "555", "1234", "503 555 0000 Dr. Lee", "Asthma", true, false,
                     "RecallDialogState`False`"});
        db->Close();
        ASSERT_TRUE(OpenDataStore());
        gAppOptions.Init("RecallDialogState`False`"); // as the session loads it from the row
    }
    void TearDown() override {
        CloseDataStore();
        Fixture::TearDown();
    }
    QString Stored(const QString& field) { return grcsMaster->Get(field).toDisplayString(); }
    // Opens the dialog shown (messages need it visible).
    std::unique_ptr<frmUserInfo> Open() {
        auto dialog = std::make_unique<frmUserInfo>();
        dialog->show();
        return dialog;
    }
    // Chooses the country by keys in its list, as the user types its name.
    static void ChooseCountry(frmUserInfo* d, const QString& typed, const QString& wanted) {
        QComboBox* country = d->qvcbol[101]->InnerBox();
        country->setFocus();
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not more of the last
        QTest::keyClicks(country, typed); // no blank: a blank opens the list
        const auto chosen = [&] { return d->qvcbol[101]->List(d->qvcbol[101]->ListIndex()); };
        for (int step = 0; step < 8 && chosen() != wanted; ++step)
            QTest::keyClick(country, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(chosen(), wanted);
    }
    QString Executable(const QString& name) {
        const QString path = scratchPath("bin/" + name);
        quorvtest::WriteFile(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

} // namespace

TEST_F(UserInfoTest, LoadsTheMasterRowOptionsAndPrograms) {
    vb::SaveSetting("Browser", "");
    vb::SaveSetting("BrowserUseShortFileName", "True");
    vb::SaveSetting("PathToAcrobat", "/opt/reader");
    vb::SaveSetting("AcrobatUseShortFileName", "True");
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), "User Settings");
    EXPECT_EQ(d->qvtxt[100]->Text(), "Jo");
    EXPECT_EQ(d->qvtxt[117]->Text(), "Boss");
    EXPECT_EQ(d->qvtxt[300]->Text(), "boss");
    EXPECT_EQ(d->qvtxt[301]->Text(), "Secret1");
    EXPECT_EQ(d->qvtxt[302]->Text(), "Secret1");
    EXPECT_EQ(d->qvtxt[302]->PasswordChar(), "*");
    EXPECT_EQ(d->qvtxt[301]->PasswordChar(), "");
    // The passcode shows as typed, but never pops up as a tip.
    d->qvtxt[301]->setText("Other22");
    for (int i : {301, 302}) {
        EXPECT_TRUE(d->qvtxt[i]->Secret()) << i;
        EXPECT_FALSE(d->qvtxt[i]->InnerBox()->toolTip().contains("Secret1")) << i;
        EXPECT_FALSE(d->qvtxt[i]->InnerBox()->toolTip().contains("Other22")) << i;
    }
    EXPECT_EQ(d->qvtxt[300]->InnerBox()->toolTip(), "boss");  // other boxes keep their text tips
    EXPECT_EQ(d->qvtxtm[1]->Text(), "Asthma");
    EXPECT_EQ(d->qvcbol[101]->List(d->qvcbol[101]->ListIndex()), "United States");
    EXPECT_EQ(d->qvcbol[100]->List(d->qvcbol[100]->ListIndex()), "OR");
    EXPECT_TRUE(d->qvchk[2]->Value());   // option_1
    EXPECT_FALSE(d->qvchk[11]->Value()); // option_10
    EXPECT_FALSE(d->qvchk[15]->isEnabled());
    EXPECT_FALSE(d->qvchk[1]->Value()); // blank browser: its flag is not read
    EXPECT_TRUE(d->qvchk[13]->Value());
    EXPECT_EQ(d->qvtxt[4]->Text(), "/opt/reader");
    EXPECT_EQ(d->qvlbl[12]->Caption(), dataFolder());
    EXPECT_EQ(d->qvcbol[600]->ListCount(), 43);
    EXPECT_EQ(d->qvcbol[600]->List(34), "Contact Directories");
    EXPECT_FALSE(d->qvchk[21]->isEnabled());
    EXPECT_TRUE(d->cmd[3]->isVisible());
    d->SelectTab(2);
    EXPECT_FALSE(d->cmd[3]->isVisible());
    EXPECT_TRUE(d->fra[2]->isVisible());
    EXPECT_FALSE(d->fra[1]->isVisible());
}

TEST_F(UserInfoTest, SavesEveryFieldInOneGoAfterConfirmation) {
    vb::SaveSetting("PathToAcrobat", "/opt/reader"); // no longer there: must be cleared to save
    auto d = Open();
    const QString browser = Executable("browser");
    d->qvtxt[4]->setText(QString());
    d->qvtxt[1]->setText(browser);
    d->qvtxt[100]->setText("  Joanna ");
    d->qvtxt[112]->setText("joanna@example.org");
    d->qvtxt[205]->setText(" 911 ");
    d->qvtxtm[0]->setText("12-3456789");
    d->qvchk[3]->setValue(true);
    d->qvchk[11]->setValue(true);
    EXPECT_TRUE(d->qvchk[15]->isEnabled());
    d->qvchk[15]->setValue(true);
    d->qvchk[16]->setValue(true);
    d->qvcbol[100]->setListIndex(d->qvcbol[100]->ListIndex() + 1);
    const QString state = d->qvcbol[100]->List(d->qvcbol[100]->ListIndex());

    msgBoxes.answer(vb::vbNo); // first: not confirmed, nothing saved
    d->ClickOK();
    EXPECT_EQ(Stored("first_name"), "Jo");
    EXPECT_EQ(d->Response, "");
    msgBoxes.answer(vb::vbYes);
    d->ClickOK();
    ASSERT_EQ(d->Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm update master user settings."));
    EXPECT_EQ(Stored("first_name"), "Joanna");
    EXPECT_EQ(Stored("email"), "joanna@example.org");
    EXPECT_EQ(Stored("contact_6"), "911");
    EXPECT_EQ(Stored("other_eins_used"), "12-3456789");
    EXPECT_EQ(Stored("state"), state);
    EXPECT_TRUE(grcsMaster->Get("option_2").toBool());
    EXPECT_TRUE(grcsMaster->Get("option_10").toBool());
    const QString options = Stored("additional_options");
    EXPECT_TRUE(options.contains("AllowAssistantsToModifyMasterRoutinesList`True`"));
    EXPECT_TRUE(options.contains("RequireTimeSheetEntryAtLogoff`True`"));
    EXPECT_EQ(vb::GetSetting("Browser"), browser);
    EXPECT_EQ(vb::GetSetting("BrowserUseShortFileName"), "False");
    EXPECT_EQ(vb::GetSetting("PathToAcrobat"), "");
    EXPECT_EQ(vb::GetSetting("HTMLEditerUseShortFileName"), "False");
}

TEST_F(UserInfoTest, RefusesBadEntriesOnTheirTabAndSavesNothing) {
    struct Case {
        const char* what;
        std::function<void(frmUserInfo&)> change;
        int tab;
        QString message;
    };
    const std::vector<Case> cases{
        {"short first name", [](frmUserInfo& d) { d.qvtxt[100]->setText("J"); }, 1, "first name"},
        {"bad zip", [](frmUserInfo& d) { d.qvtxt[105]->setText("9720"); }, 1, "zip code"},
        {"bad area code", [](frmUserInfo& d) { d.qvtxt[106]->setText("50"); }, 1, "day area code"},
        {"bar in friendly name", [](frmUserInfo& d) { d.qvtxt[117]->setText("Bo|ss"); }, 1, "friendly name"},
        {"short login", [](frmUserInfo& d) { d.qvtxt[300]->setText("bos"); }, 3, "Invalid user name."},
        {"spaced passcode",
         [](frmUserInfo& d) {
             d.qvtxt[301]->setText("ab cd");
             d.qvtxt[302]->setText("ab cd");
         },
         3, "Invalid password."},
        {"confirmation differs", [](frmUserInfo& d) { d.qvtxt[302]->setText("Secret2"); }, 3, "password confirmation"},
        {"browser gone", [](frmUserInfo& d) { d.qvtxt[1]->setText("/no/such/browser"); }, 4, "Invalid browser path."},
    };
    for (const auto& c : cases) {
        msgBoxes.clear();
        auto d = Open();
        d->qvtxt[4]->setText(QString());
        c.change(*d);
        d->ClickOK();
        EXPECT_EQ(d->Response, "") << c.what;
        if (QString(c.what) != "bar in friendly name") {
            EXPECT_EQ(d->SelectedTab(), c.tab) << c.what;
        }
        ASSERT_EQ(msgBoxes.size(), 1u) << c.what;
        EXPECT_TRUE(msgBoxes[0].prompt.contains(c.message, Qt::CaseInsensitive))
            << c.what << ": " << msgBoxes[0].prompt.toStdString();
        if (QString(c.what) == "confirmation differs") {
            EXPECT_EQ(d->qvtxt[301]->Text(), "");
            EXPECT_EQ(d->qvtxt[302]->Text(), "");
        }
    }
    EXPECT_EQ(Stored("first_name"), "Jo");
    EXPECT_EQ(Stored("Login"), "boss");
}

TEST_F(UserInfoTest, ConfirmationIgnoresCaseAndAStoredLoginIsKept) {
    CloseDataStore();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        db->Execute("UPDATE Master SET Login = 'jo.smith'");
        db->Close();
    }
    ASSERT_TRUE(OpenDataStore());
    vb::SaveSetting("PathToAcrobat", "");
    auto d = Open();
    d->qvtxt[302]->setText("SECRET1");
    msgBoxes.answer(vb::vbYes);
    d->ClickOK();
    EXPECT_EQ(d->Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(Stored("Login"), "jo.smith");
}

// The boxes' limits bind typing only: every stored value comes back whole and
// is saved whole, whatever the country and however often the layout switches.
TEST_F(UserInfoTest, StoredValuesLoadAndSaveWholeAcrossCountrySwitches) {
    CloseDataStore();
    {
        auto db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        db->Execute("UPDATE Master SET Login = 'abcdefghijklmnop', country = 'Canada', state = 'Ontario', "
                    "zip = 'K1A 0B1', day_phone_a = '0207', day_phone_b = '79460958', day_phone_c = NULL, "
                    "night_phone_a = '0161', night_phone_b = '4960000'");
        db->Close();
    }
    ASSERT_TRUE(OpenDataStore());
    vb::SaveSetting("PathToAcrobat", "");
    modMain::gsngFontSize = 12;
    auto d = Open();
    EXPECT_EQ(d->ts->font().pointSizeF(), 12);
    EXPECT_EQ(d->qvtxt[300]->Text(), "abcdefghijklmnop");
    EXPECT_EQ(d->qvtxt[106]->Text(), "0207");
    EXPECT_EQ(d->qvtxt[107]->Text(), "79460958");
    auto select = [&](const QString& country) {
        for (int i = 0; i < d->qvcbol[101]->ListCount(); ++i)
            if (d->qvcbol[101]->List(i) == country)
                d->qvcbol[101]->setListIndex(i);
    };
    select("United States");
    EXPECT_EQ(d->qvtxt[106]->Text(), "0207");
    EXPECT_EQ(d->qvtxt[107]->Text(), "79460958");
    EXPECT_EQ(d->qvtxt[105]->Text(), "K1A 0B1");
    select("Canada");
    EXPECT_EQ(d->qvtxt[107]->Text(), "79460958");
    msgBoxes.answer(vb::vbYes);
    d->ClickOK();
    ASSERT_EQ(d->Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(Stored("Login"), "abcdefghijklmnop");
    EXPECT_EQ(Stored("day_phone_a"), "0207");
    EXPECT_EQ(Stored("day_phone_b"), "79460958");
    EXPECT_EQ(Stored("night_phone_b"), "4960000");
    EXPECT_EQ(Stored("zip"), "K1A 0B1");
}

// The remote path is the other installation's data folder for the User
// Settings check, the push and the pull alike.
TEST_F(UserInfoTest, TheChosenRemoteFolderServesThePushAndThePull) {
    const QString remote = scratchPath("remote data");
    ASSERT_TRUE(QDir().mkpath(remote));
    ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", remote + "/Quorv.dat"));
    quorvtest::WriteFile(remote + "/My Inbox/memo1.htm", "from the remote side");
    vb::SaveSetting("PathToAcrobat", "");
    auto d = Open();
    onModal([&](QDialog* dialog) { return shelltest::PickFile(dialog, remote + "/Quorv.dat"); });
    d->CommandClick(4);
    ASSERT_EQ(d->qvtxt[2]->Text(), QFileInfo(remote + "/Quorv.dat").absolutePath());
    msgBoxes.answer(vb::vbYes);
    d->ClickOK();
    ASSERT_EQ(d->Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    d.reset();

    modShell::PlaceholderModuleWindow window(true, 0);
    window.mnuFile[57] = new QAction("&Update Workstation", &window);
    window.mnuFile[57]->setEnabled(false);
    msgBoxes.clear();
    modShell::Services().UpdateRemoteWorkstation(false, &window);
    EXPECT_TRUE(window.mnuFile[57]->isEnabled());
    EXPECT_EQ(msgBoxes.prompts(), QStringList{"Update of remote workstation completed."});
    {
        auto far = dao::Workspace::Default()->OpenDatabase(remote + "/Quorv.dat");
        auto rs = far->OpenRecordset("SELECT first_name, remote_path FROM Master");
        EXPECT_EQ(rs->Get("first_name").toDisplayString(), "Jo");
        EXPECT_EQ(rs->Get("remote_path").toDisplayString(), "");
        rs->Close();
        far->Close();
    }
    msgBoxes.clear();
    modFileIO::SyncFromRemoteWorkstation();
    EXPECT_TRUE(msgBoxes.prompts().isEmpty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/My Inbox/memo1.htm"), "from the remote side");

    // A blank path disables the window's item.
    grcsMaster->Edit();
    grcsMaster->Set("remote_path", vb::Variant(QString()));
    grcsMaster->Update();
    modShell::Services().UpdateRemoteWorkstation(false, &window);
    EXPECT_FALSE(window.mnuFile[57]->isEnabled());
}

// A policy flag stored as a word or a blob is neither Yes nor No: the dialog
// opens, says once which boxes held such values, shows them greyed, and OK
// refuses each (on its tab) until the user checks or clears it. Cancel keeps
// what is stored.
TEST_F(UserInfoTest, FlagsOfTheWrongTypeShowGreyedUntilChosen) {
    gdbMain->Execute("UPDATE Master SET option_3 = 'perhaps', option_10 = x'00'");
    grcsMaster->Requery();
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "OK");
        msgBoxes.clear();
        auto d = Open();
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        const QString said = msgBoxes[0].prompt;
        EXPECT_TRUE(said.startsWith("Unable to read user settings.\r\n\r\n")) << said.toStdString();
        EXPECT_TRUE(said.contains("    Search other assistants' routine history\r\n")) << said.toStdString();
        EXPECT_TRUE(said.contains("    Allow assistants to modify the routine schedule\r\n")) << said.toStdString();
        EXPECT_EQ(said.count("\r\n    "), 2);
        EXPECT_EQ(d->qvchk[2]->CheckState(), 1); // option_1, stored Yes
        EXPECT_EQ(d->qvchk[4]->CheckState(), 2);
        EXPECT_EQ(d->qvchk[11]->CheckState(), 2);
        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        d->ClickOK();
        EXPECT_EQ(d->Response, "");
        EXPECT_EQ(d->SelectedTab(), 5);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid search other assistants' routine history selection."))
            << msgBoxes[0].prompt.toStdString();
        d->qvchk[4]->InnerButton()->click();
        EXPECT_EQ(d->qvchk[4]->CheckState(), 1);
        d->ClickOK();
        EXPECT_EQ(d->Response, "");
        ASSERT_EQ(msgBoxes.size(), 2u);
        EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Invalid allow assistants to modify the routine schedule selection."));
        d->qvchk[11]->InnerButton()->click();
        d->qvchk[11]->InnerButton()->click();
        EXPECT_EQ(d->qvchk[11]->CheckState(), 0);
        if (cancel) {
            d->ClickCancel();
            EXPECT_EQ(gdbMain->Scalar("SELECT option_3 || '/' || typeof(option_10) FROM Master").toString(),
                      "perhaps/blob");
            continue;
        }
        d->ClickOK();
        ASSERT_EQ(d->Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(gdbMain->Scalar("SELECT option_1 || option_3 || option_10 FROM Master").toString(), "110");
    }
}

TEST_F(UserInfoTest, AFailedSaveIsShownAndTheDialogStaysOpen) {
    auto d = Open();
    // A recordset that cannot be written stands in for a failing data file.
    grcsMaster = gdbMain->OpenRecordset("SELECT * FROM Master", dao::dbOpenSnapshot);
    msgBoxes.answer(vb::vbYes);
    d->ClickOK();
    EXPECT_EQ(d->Response, "");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to save the user settings."));
    EXPECT_EQ(vb::GetSetting("HTMLEditerUseShortFileName"), ""); // nothing else written either
}

TEST_F(UserInfoTest, CountryLayoutAndLinkedBoxes) {
    auto d = Open();
    auto select = [&](const QString& country) {
        for (int i = 0; i < d->qvcbol[101]->ListCount(); ++i)
            if (d->qvcbol[101]->List(i) == country)
                d->qvcbol[101]->setListIndex(i);
    };
    d->qvtxt[108]->setText("1234");
    select("Canada");
    EXPECT_FALSE(d->qvcbol[100]->isVisible());
    EXPECT_TRUE(d->qvtxt[118]->isVisible());
    EXPECT_FALSE(d->qvtxt[108]->isVisible());
    EXPECT_FALSE(d->qvtxt[114]->isVisible());
    EXPECT_EQ(d->qvtxt[105]->MaxLength(), 255);
    EXPECT_EQ(d->qvlbl[105]->Caption(), "&Postal Code:");
    EXPECT_EQ(d->qvlbl[104]->Caption(), "&City:");
    select("United States");
    EXPECT_TRUE(d->qvcbol[100]->isVisible());
    EXPECT_TRUE(d->qvtxt[108]->isVisible());
    EXPECT_EQ(d->qvtxt[108]->Text(), "1234");
    EXPECT_EQ(d->qvlbl[105]->Caption(), "Zi&p:");

    // Outside the United States the state box's text is saved.
    select("Canada");
    d->qvtxt[118]->setText("Ontario");
    d->qvtxt[105]->setText("K1A 0B1");
    d->qvtxt[4]->setText(QString());
    msgBoxes.answer(vb::vbYes);
    d->ClickOK();
    EXPECT_EQ(Stored("state"), "Ontario");
    EXPECT_EQ(Stored("country"), "Canada");
}

// Outside the United States the second day and night phone boxes take a whole
// local number: the width the country gives them stands on screen after the
// dialog's fit, and the United States gives back the width they opened with.
TEST_F(UserInfoTest, TheCountrysPhoneBoxWidthsSurviveTheFit) {
    auto d = Open();
    QApplication::processEvents();
    QvText3* day = d->qvtxt[107];
    QvText3* night = d->qvtxt[110];
    const int usDay = day->width(), usNight = night->width();
    ASSERT_LT(usDay, modControls::TwipsToPixelsX(1815));
    const auto choose = [&](const QString& typed, const QString& wanted) { ChooseCountry(d.get(), typed, wanted); };
    choose("Canada", "Canada");
    EXPECT_GE(day->width(), modControls::TwipsToPixelsX(1815));
    EXPECT_GE(night->width(), modControls::TwipsToPixelsX(1815));
    // A typed local number shows whole.
    day->InnerBox()->setFocus();
    QTest::keyClick(day->InnerBox(), Qt::Key_Home);
    QTest::keyClick(day->InnerBox(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(day->InnerBox(), "6135550123");
    EXPECT_EQ(day->Text(), "6135550123");
    EXPECT_GE(day->InnerBox()->width(),
              day->InnerBox()->fontMetrics().horizontalAdvance("6135550123") + 2 * 2);
    choose("United", "United States");
    EXPECT_EQ(day->width(), usDay);
    EXPECT_EQ(night->width(), usNight);
}

// Another country and then the United States again, chosen by keys in the
// country list: the dialog is as large as its layout after each choice (no
// empty band below the Window Options), and the United States gives back the
// size and places the dialog opened with.
TEST_F(UserInfoTest, ACountryAndBackLeaveTheDialogAtItsLayoutsSize) {
    auto d = Open();
    QApplication::processEvents();
    const QSize opened = d->size();
    ASSERT_EQ(opened, d->sizeHint());
    QWidget* options = d->fra[7];
    const QRect optionsOpened(options->mapTo(d.get(), QPoint(0, 0)), options->size());
    const auto choose = [&](const QString& typed, const QString& wanted) { ChooseCountry(d.get(), typed, wanted); };
    choose("Canada", "Canada");
    EXPECT_EQ(d->size(), d->sizeHint()) << "Canada";
    EXPECT_LE(d->height(), opened.height()) << "Canada";
    choose("United", "United States");
    EXPECT_EQ(d->size(), opened);
    EXPECT_EQ(QRect(options->mapTo(d.get(), QPoint(0, 0)), options->size()), optionsOpened);
}

TEST_F(UserInfoTest, RemotePathPolicyLinkAndWindowOption) {
    auto d = Open();
    d->qvtxt[2]->setText("/srv/q");
    EXPECT_TRUE(d->qvchk[9]->isEnabled());
    d->qvchk[9]->setValue(true);
    msgBoxes.answer(vb::vbNo);
    d->CommandClick(5);
    EXPECT_EQ(d->qvtxt[2]->Text(), "/srv/q");
    msgBoxes.answer(vb::vbYes);
    d->CommandClick(5);
    EXPECT_EQ(d->qvtxt[2]->Text(), "");
    EXPECT_FALSE(d->qvchk[9]->isEnabled());
    EXPECT_FALSE(d->qvchk[9]->Value());

    // Locate: a file in a folder without the program is refused, then one with it is taken.
    const QString other = scratchPath("other/readme.txt");
    quorvtest::WriteFile(other, "x");
    const QString remote = scratchPath("remote/Quorv.dat");
    quorvtest::WriteFile(remote, "x");
    quorvtest::WriteFile(scratchPath("remote/notes.txt"), "x");
    QString title, folder;
    onModal([&](QDialog* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        title = dialog->windowTitle();
        folder = chooser->directory().absolutePath();
        return shelltest::PickFile(dialog, other);
    });
    onModal([&](QDialog* dialog) { return shelltest::PickFile(dialog, scratchPath("remote/notes.txt")); });
    d->CommandClick(4);
    EXPECT_EQ(title, "Select Remote Quorvane Program Folder");
    EXPECT_EQ(folder, "/"); // a blank path starts at the top
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Invalid program folder selection."));
    EXPECT_EQ(d->qvtxt[2]->Text(), QFileInfo(remote).absolutePath());
    EXPECT_TRUE(d->qvchk[9]->isEnabled());
    // Cancel keeps the path.
    onModal([](QDialog*) { return QDialog::Rejected; });
    d->CommandClick(4);
    EXPECT_EQ(d->qvtxt[2]->Text(), QFileInfo(remote).absolutePath());

    d->qvchk[11]->setValue(true);
    d->qvchk[15]->setValue(true);
    d->qvchk[11]->setValue(false);
    EXPECT_FALSE(d->qvchk[15]->isEnabled());
    EXPECT_TRUE(d->qvchk[15]->Value());

    d->qvchk[17]->setValue(true);
    EXPECT_TRUE(gAppOptions.IsTrue("RecallDialogState"));
    d->ClickCancel();
    EXPECT_EQ(d->Response, "Cancel");
    EXPECT_FALSE(gAppOptions.IsTrue("RecallDialogState"));
}

TEST_F(UserInfoTest, DocumentOptionsReachTheDocumentHeader) {
    vb::SaveSetting("PathToAcrobat", "");
    auto d = Open();
    d->SelectTab(6);
    d->qvcbol[600]->setListIndex(2); // a heading: boxes off
    EXPECT_FALSE(d->qvchk[21]->isEnabled());
    d->qvcbol[600]->setListIndex(6); // Monthly Schedules
    EXPECT_TRUE(d->qvchk[21]->isEnabled());
    d->qvchk[21]->setValue(true);
    d->qvchk[23]->setValue(true);
    EXPECT_TRUE(gAppOptions.IsTrue("MonthlySchedulesAddress"));
    d->qvchk[21]->setValue(false);
    EXPECT_FALSE(d->qvchk[23]->isEnabled());
    EXPECT_TRUE(d->qvchk[23]->Value());
    d->qvchk[21]->setValue(true);
    d->qvcbol[600]->setListIndex(4);
    d->qvchk[21]->setValue(true);
    EXPECT_TRUE(gAppOptions.IsTrue("DayInstructions&ChecklistsHeader"));
    d->qvcbol[600]->setListIndex(6);
    EXPECT_TRUE(d->qvchk[23]->Value());

    msgBoxes.answer(vb::vbYes);
    d->ClickOK();
    ASSERT_EQ(d->Response, "OK");
    const QString header = modHTML::GetDocumentHeaderHtml("MonthlySchedules");
    EXPECT_TRUE(header.contains("Jo Smith")) << header.toStdString();
    EXPECT_TRUE(header.contains("1 Main St")) << header.toStdString();
    EXPECT_EQ(modHTML::GetDocumentHeaderHtml("TimeSheets"), "");
    EXPECT_TRUE(Stored("additional_options").contains("MonthlySchedulesHeader`True`"));
}

TEST_F(UserInfoTest, RestoreDefaultsThenCancelKeepsTheStoredOptions) {
    auto d = Open();
    msgBoxes.answer(vb::vbNo);
    d->CommandClick(11);
    EXPECT_EQ(d->qvcbol[600]->ListIndex(), 0);
    msgBoxes.answer(vb::vbYes);
    d->CommandClick(11);
    EXPECT_EQ(d->qvcbol[600]->ListIndex(), 4);
    EXPECT_TRUE(d->qvchk[21]->Value()); // the shipped defaults
    EXPECT_TRUE(gAppOptions.IsTrue("MonthlySchedulesHeader"));
    d->close(); // title bar: as Cancel
    EXPECT_EQ(d->Response, "Cancel");
    EXPECT_EQ(gAppOptions.GetMemoFieldData(), "RecallDialogState`False`");
}

TEST_F(UserInfoTest, StateFileRestoresTabAndDocumentType) {
    quorvtest::WriteFile(dataFolder() + "/QuorvUserSettings.tmp", "4|12|");
    gAppOptions.SetProperty("RecallDialogState", "True");
    {
        frmUserInfo d;
        d.RestoreState();
        EXPECT_EQ(d.SelectedTab(), 4);
        EXPECT_EQ(d.qvcbol[600]->List(d.qvcbol[600]->ListIndex()), "Master Lists");
        d.SelectTab(5);
    }
    EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/QuorvUserSettings.tmp"), "5|12|");
    quorvtest::WriteFile(dataFolder() + "/QuorvUserSettings.tmp", "9|12|");
    frmUserInfo bad;
    bad.RestoreState();
    EXPECT_EQ(bad.SelectedTab(), 1);
    EXPECT_FALSE(quorvtest::FileExists(dataFolder() + "/QuorvUserSettings.tmp"));
}

TEST_F(UserInfoTest, ProgramsDetectedInFirstRunAndByButtons) {
    const DesktopEnvironmentRestore restore;
    const QString firefox = Executable("firefox");
    const QString gedit = Executable("gedit");
    qputenv("PATH", QFileInfo(firefox).absolutePath().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", scratchPath("none").toLocal8Bit());
    gbFirstRun = true;
    {
        frmUserInfo d;
        EXPECT_EQ(d.windowTitle(), "First Run Wizard");
        QSignalSpy detected(&d, &frmUserInfo::ProgramsDetected);
        ASSERT_TRUE(detected.wait(20000));
        EXPECT_TRUE(msgBoxes.empty()); // nothing asked while loading
        EXPECT_EQ(d.qvtxt[1]->Text(), firefox);
        EXPECT_EQ(d.qvtxt[3]->Text(), gedit);
        EXPECT_EQ(d.qvtxt[0]->Text(), gedit); // no HTML editor: the text editor
        EXPECT_EQ(d.qvtxt[4]->Text(), "");
    }
    gbFirstRun = false;
    auto d = Open();
    d->qvchk[12]->setValue(true);
    msgBoxes.answer(vb::vbNo);
    d->CommandClick(14);
    EXPECT_EQ(d->qvtxt[3]->Text(), "");
    msgBoxes.answer(vb::vbYes);
    d->CommandClick(14);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm auto-detect preferred text editor."));
    EXPECT_EQ(d->qvtxt[3]->Text(), gedit);
    EXPECT_FALSE(d->qvchk[12]->Value()); // changed path, not a word processor
    d->qvchk[12]->setValue(true);
    msgBoxes.answer(vb::vbYes);
    d->CommandClick(14);
    EXPECT_TRUE(d->qvchk[12]->Value()); // same path: the box is left alone

    // Locate, cancelled, keeps the path and still ticks the short-name box; Clear asks and unticks.
    msgBoxes.answer(vb::vbYes);
    d->CommandClick(12);
    EXPECT_EQ(d->qvtxt[1]->Text(), firefox);
    EXPECT_FALSE(d->qvchk[1]->Value());
    QString title, folder;
    onModal([&](QDialog* dialog) {
        title = dialog->windowTitle();
        folder = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
        return QDialog::Rejected;
    });
    d->CommandClick(1);
    EXPECT_EQ(title, "Select Preferred Web Browser");
    EXPECT_EQ(folder, QFileInfo(firefox).absolutePath()); // starts where the present program is
    EXPECT_EQ(d->qvtxt[1]->Text(), firefox);
    EXPECT_TRUE(d->qvchk[1]->Value());
    msgBoxes.answer(vb::vbNo);
    d->CommandClick(2);
    EXPECT_EQ(d->qvtxt[1]->Text(), firefox);
    msgBoxes.answer(vb::vbYes);
    d->CommandClick(2);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm clear path to preferred   \r\nbrowser."));
    EXPECT_EQ(d->qvtxt[1]->Text(), "");
    EXPECT_FALSE(d->qvchk[1]->Value());
    // Clear on a blank path asks nothing and changes nothing.
    const size_t asked = msgBoxes.size();
    d->qvchk[1]->setValue(true);
    d->CommandClick(2);
    EXPECT_EQ(msgBoxes.size(), asked);
    EXPECT_TRUE(d->qvchk[1]->Value());

    // A chosen PDF reader goes into its row; its short-name box is left as it was.
    const QString reader = Executable("reader");
    onModal([&](QDialog* dialog) { return shelltest::PickFile(dialog, reader); });
    d->CommandClick(8);
    EXPECT_EQ(d->qvtxt[4]->Text(), reader);
    EXPECT_FALSE(d->qvchk[13]->Value());
}

// The first run's wizard while the desktop is still being asked: a box the
// user typed in keeps the typing, the others fill; OK or Cancel before the
// answer closes the window for good, and the late answer changes nothing.
TEST_F(UserInfoTest, FirstRunDetectionAnswersLateAfterTypingOkAndCancel) {
    const DesktopEnvironmentRestore restore;
    const QString firefox = Executable("firefox");
    const QString gedit = Executable("gedit");
    const QString bin = QFileInfo(firefox).absolutePath();
    // The desktop answers only once the test lets it (or half a minute has passed).
    const QString go = scratchPath("go");
    quorvtest::WriteFile(bin + "/xdg-mime", "#!/bin/sh\ni=0\nwhile [ ! -e '" + go +
                                                "' ] && [ $i -lt 600 ]; do /bin/sleep 0.05; i=$((i+1)); done\nexit 1\n");
    QFile::setPermissions(bin + "/xdg-mime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", scratchPath("none").toLocal8Bit());
    vb::SaveSetting("Browser", "");
    vb::SaveSetting("PathToTextEditer", "");
    gbFirstRun = true;
    const auto answer = [&] { ASSERT_TRUE(quorvtest::WriteFile(go, "")); };
    // Lets the desktop answer, and waits until the search of a closed window has ended.
    const auto searchEnded = [&] {
        answer();
        ASSERT_TRUE(QTest::qWaitFor([] { return frmUserInfo::ProgramSearchesRunning() == 0; }, 20000));
    };

    {
        auto d = Open();
        QSignalSpy detected(d.get(), &frmUserInfo::ProgramsDetected);
        EXPECT_TRUE(d->DetectingPrograms());
        d->qvtxt[3]->setText("/opt/my editor");
        answer();
        ASSERT_TRUE(detected.wait(20000));
        EXPECT_EQ(d->qvtxt[3]->Text(), "/opt/my editor"); // the typing stays
        EXPECT_EQ(d->qvtxt[1]->Text(), firefox);
        EXPECT_EQ(d->qvtxt[0]->Text(), gedit);
    }

    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        QFile::remove(go);
        auto d = Open();
        ASSERT_TRUE(d->DetectingPrograms());
        d->qvtxt[1]->setText(bin + "/firefox");
        if (ok) {
            msgBoxes.answer(vb::vbYes);
            d->ClickOK();
            ASSERT_EQ(d->Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
        } else {
            d->ClickCancel();
            EXPECT_EQ(d->Response, "Cancel");
        }
        d.reset();
        searchEnded();
        EXPECT_EQ(vb::GetSetting("Browser", ""), ok ? bin + "/firefox" : QString());
        EXPECT_EQ(vb::GetSetting("PathToTextEditer", ""), ""); // the late answer reached no one
    }
    gbFirstRun = false;
}

TEST_F(UserInfoTest, AddressLabelsAnswerWhatsThisByCountry) {
    for (long id : {23905, 23906, 23907, 23912, 27005, 27006})
        EXPECT_FALSE(vb::WhatsThisText(id).trimmed().isEmpty()) << id;
    auto d = Open();
    auto shown = [&](QvControl* control) {
        helpCalls.clear();
        control->FireWhatsThis();
        return helpCalls.empty() ? -1L : helpCalls.last().helpId;
    };
    EXPECT_EQ(shown(d->qvlbl[104]), 23906);
    EXPECT_EQ(shown(d->qvlbl[105]), 23907);
    EXPECT_EQ(shown(d->qvlbl[113]), 23912);
    EXPECT_TRUE(helpCalls.last().text.contains("federal employer identification number"));
    EXPECT_EQ(helpCalls.last().kind, vb::HelpCall::WhatsThis);
    EXPECT_EQ(helpCalls.last().foreColor, glngPopupForeColor);
    EXPECT_EQ(d->qvtxt[105]->WhatsThisHelpId(), 23907); // the box carries it too, but raises none
    for (int i = 0; i < d->qvcbol[101]->ListCount(); ++i)
        if (d->qvcbol[101]->List(i) == "Canada")
            d->qvcbol[101]->setListIndex(i);
    EXPECT_EQ(shown(d->qvlbl[104]), 23905);
    EXPECT_EQ(shown(d->qvlbl[105]), 27005);
    EXPECT_TRUE(helpCalls.last().text.contains("postal code"));
    EXPECT_EQ(shown(d->qvlbl[113]), 27006);
    // Controls without a help id show nothing.
    EXPECT_EQ(shown(d->qvlbl[100]), -1);
    EXPECT_EQ(shown(d->qvcmd[10]), -1);
    EXPECT_EQ(shown(d->qvchk[17]), -1);
}

TEST_F(UserInfoTest, MovesAndFocusEndTheOtherControlsRollovers) {
    using shelltest::MoveOver;
    auto d = Open();
    d->SelectTab(4);
    MoveOver(d->qvcmd[10]);
    ASSERT_TRUE(d->qvcmd[10]->InRollover());
    MoveOver(d->qvcmd[12]); // the button under the mouse keeps its own
    EXPECT_FALSE(d->qvcmd[10]->InRollover());
    EXPECT_TRUE(d->qvcmd[12]->InRollover());
    MoveOver(d->fra[4], false);
    EXPECT_FALSE(d->qvcmd[12]->InRollover());

    MoveOver(d->qvcmd[1]);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(d->qvchk[1]->focusProxy() ? d->qvchk[1]->focusProxy() : d->qvchk[1], &focus);
    EXPECT_FALSE(d->qvcmd[1]->InRollover());

    d->SelectTab(1);
    MoveOver(d->qvchk[17]);
    EXPECT_EQ(d->qvchk[17]->InnerForeColor(), d->qvchk[17]->RolloverColor());
    MoveOver(d->qvlbl[100]);
    EXPECT_EQ(d->qvchk[17]->InnerForeColor(), d->qvchk[17]->ForeColor());
    MoveOver(d->qvchk[17]);
    MoveOver(d->ts, false);
    EXPECT_EQ(d->qvchk[17]->InnerForeColor(), d->qvchk[17]->ForeColor());
}

TEST_F(UserInfoTest, ACaptionLetterMovesTheFocusToItsBox) {
    auto d = Open();
    QApplication::setActiveWindow(d.get());
    d->qvchk[17]->setFocus();
    ASSERT_TRUE(d->qvchk[17]->InnerButton()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I); // "Ema&il:"
    EXPECT_TRUE(d->qvtxt[112]->InnerBox()->hasFocus());
    d->qvchk[17]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P); // "&Policies"
    EXPECT_EQ(d->SelectedTab(), 5);
}

// "&City, State:" and "&Cancel" share C, "C&ountry/Region:" and "&OK" O: with an
// address typed, Alt+C moves the focus to the city box, then to Cancel, then round
// to the city box, the dialog open with what was typed and nothing pressed; Alt+O
// the same between the country list and OK. Then Space on Cancel ends it storing
// nothing; Space on OK with Yes stores the address; No leaves the dialog open, and
// Esc then ends it storing nothing.
TEST_F(UserInfoTest, ALetterALabelSharesWithAButtonMovesTheFocusAndPressesNothing) {
    struct Way {
        const char* name;
        char letter;      // the letter that reaches the button
        int button;       // 0 OK, 1 Cancel
        int answer;       // to the question OK asks; Cancel asks none
        const char* response;
        const char* stored;
    };
    const Way ways[] = {
        {"Cancel", 'c', 1, 0, "Cancel", "1 Main St"},
        {"OK, No, Esc", 'o', 0, vb::vbNo, "Cancel", "1 Main St"},
        {"OK, Yes", 'o', 0, vb::vbYes, "OK", "1 Main St Apt 2"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        msgBoxes.clear();
        auto d = Open();
        QApplication::setActiveWindow(d.get());
        QApplication::processEvents();
        ASSERT_EQ(d->qvlbl[104]->Caption(), "&City, State:");
        QLineEdit* street = d->qvtxt[103]->InnerBox();
        ASSERT_TRUE(street->isVisible());
        QTest::mouseClick(street, Qt::LeftButton, {}, street->rect().center());
        QTest::keyClick(street, Qt::Key_End);
        QTest::keyClicks(street, " Apt 2");
        const auto press = [](char letter) {
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
            QApplication::processEvents();
        };
        const auto in = [](QWidget* control) { return control->isAncestorOf(QApplication::focusWidget()); };
        press('c');
        EXPECT_TRUE(in(d->qvtxt[116]));
        press('c');
        EXPECT_EQ(QApplication::focusWidget(), d->cmd[1]);
        press('c');
        EXPECT_TRUE(in(d->qvtxt[116]));
        press('o');
        EXPECT_EQ(QApplication::focusWidget(), d->cmd[0]);
        press('o');
        EXPECT_TRUE(in(d->qvcbol[101]) || QApplication::focusWidget() == d->qvcbol[101]);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Response, "");
        EXPECT_EQ(d->qvtxt[103]->Text(), "1 Main St Apt 2");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();

        for (int i = 0; i < 3 && QApplication::focusWidget() != d->cmd[way.button]; ++i)
            press(way.letter);
        ASSERT_EQ(QApplication::focusWidget(), d->cmd[way.button]);
        if (way.answer)
            msgBoxes.answer(way.answer);
        QTest::keyClick(d->cmd[way.button], Qt::Key_Space);
        QApplication::processEvents();
        if (way.answer == vb::vbNo) {
            ASSERT_TRUE(d->isVisible()) << msgBoxes.prompts().join(" | ").toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        EXPECT_EQ(d->Response, way.response) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_FALSE(d->isVisible());
        d.reset();
        grcsMaster->Requery();
        EXPECT_EQ(Stored("address1"), way.stored);
    }
}

// The options ticked take effect while the window is open; leaving it puts the
// stored ones back. With the Master row unreadable by then, each way of leaving
// closes the window, notes the cause in err.log and puts back the options it
// opened with; the next opening reads the row again.
TEST_F(UserInfoTest, LeavingWithTheMasterRowUnreadablePutsBackTheOptionsItOpenedWith) {
    struct Case {
        const char* way;
        std::function<void(frmUserInfo*)> leave;
    } cases[] = {
        {"Cancel", [](frmUserInfo* d) { d->ClickCancel(); }},
        {"close box", [](frmUserInfo* d) { d->close(); }},
        {"Esc", [](frmUserInfo* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        QFile::remove(dataFolder() + "/err.log");
        auto d = Open();
        d->qvchk[17]->setValue(true);
        ASSERT_TRUE(gAppOptions.IsTrue("RecallDialogState"));
        gdbMain->Execute("ALTER TABLE [Master] RENAME TO [Master Aside]");
        msgBoxes.clear();
        EXPECT_NO_THROW(c.leave(d.get()));
        gdbMain->Execute("ALTER TABLE [Master Aside] RENAME TO [Master]");
        EXPECT_EQ(d->Response, "Cancel");
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(gAppOptions.GetMemoFieldData(), "RecallDialogState`False`");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_FALSE(quorvtest::ReadFile(dataFolder() + "/err.log").isEmpty());
        d.reset();
        // Back: the next opening shows the stored row, and Cancel reads it.
        d = Open();
        EXPECT_TRUE(d->Loaded());
        EXPECT_EQ(d->qvtxt[100]->Text(), "Jo");
        d->qvchk[17]->setValue(true);
        d->ClickCancel();
        EXPECT_EQ(gAppOptions.GetMemoFieldData(), "RecallDialogState`False`");
    }
}
