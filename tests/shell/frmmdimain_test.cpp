#include "controls/menukeys.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "core/ui/locindephotkeys.h"
#include "shell_test_util.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMenuBar>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <functional>
#include <new>

using namespace shelltest;
using modShell::frmMDIMain;

namespace {

class MainWindowTest : public ShellFixture {};

QStringList Captions(frmMDIMain* m) {
    QStringList out;
    for (int i = 0; i < 12; ++i)
        out << m->qvcmd[i]->Caption();
    return out;
}

TEST_F(MainWindowTest, MasterAndAssistantButtonSets) {
    StartSession();
    EXPECT_EQ(Captions(main.get()), QStringList({"&Schedule", "&Routines", "&Payroll", "&Employees", "Re&cruit ",
                                                 "&Large", "&Normal", "&User", "&Send...", "&Inbox", "Lo&g Off",
                                                 "&Help"}));
    EXPECT_EQ(main->qvcmd[10]->toolTip(), "Log Off  (F12)");
    EXPECT_TRUE(main->qvcmd[11]->isVisible());
    EXPECT_EQ(main->qvcmd[8]->WhatsThisHelpId(), 24208);
    EXPECT_TRUE(main->mnuFile[70]->isVisible());
    EXPECT_TRUE(main->mnuHelp[30]->isVisible());
    main.reset();

    modMain::gstrCurrentUser = "Ann Lee";
    StartSession();
    EXPECT_EQ(Captions(main.get()), QStringList({"&Checklist", "&Schedule", "&Time Sheet", "&File", "&Inbox",
                                                 "&Large", "&Normal", "&Urgent Contacts", "&Send...", "Lo&g Off",
                                                 "&Help", "&Help"}));
    EXPECT_EQ(main->qvcmd[7]->toolTip(), "Urgent phone numbers and special instructions (F9)");
    EXPECT_FALSE(main->qvcmd[11]->isVisible());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(main->qvcmd[i]->WhatsThisHelpId(), 24200 + i);
    EXPECT_EQ(main->qvcmd[0]->property("HelpContextID").toLongLong(), 15010);
    // Items for the Master only are hidden; Log Off stays.
    EXPECT_FALSE(main->mnuFile[70]->isVisible());
    EXPECT_FALSE(main->mnuHelp[30]->isVisible());
    EXPECT_TRUE(main->mnuFile[60]->isVisible());
    EXPECT_EQ(main->windowTitle(), "Checklist - Quorvane");
    EXPECT_EQ(Cur()->Name(), "frmMDIAssistantChecklist");
}

TEST_F(MainWindowTest, StartModuleFromCommandLine) {
    const std::pair<const char*, int> cases[] = {{"", -1},  {"   ", -1}, {" 0", 0},   {" 4", 4}, {"7", 0},
                                                 {"5", 0},  {"x", -1},   {"2.5", 2},  {"3.5", 4}, {"-3", -3}};
    for (const auto& [arg, expected] : cases) {
        modMain::gstrCommandLine = arg;
        EXPECT_EQ(frmMDIMain::GetStartModuleFromCommandLine(), expected) << arg;
    }
    modMain::gstrCurrentUser = "Ann Lee";
    modMain::gstrCommandLine = " 3";
    EXPECT_EQ(frmMDIMain::GetStartModuleFromCommandLine(), -1);
}

TEST_F(MainWindowTest, FirstStartOpensModuleHiddenUntilSessionShowsIt) {
    modMain::gstrCommandLine = " 4";
    modMain::gintColorScheme = 30;
    modMain::gbMainLoading = true;
    main = std::make_unique<frmMDIMain>();
    main->RestoreState();
    ASSERT_TRUE(Cur());
    EXPECT_EQ(Cur()->Name(), "frmMDIRecruit");
    EXPECT_FALSE(Cur()->isVisible());
    EXPECT_EQ(modMain::gintColorScheme, 20);
    EXPECT_EQ(log.calls, QStringList({"Load 4", "RestoreState 4"}));
    modMain::gbMainLoading = false;
    main->UpdateFont();
    EXPECT_EQ(log.count("UpdateFont 4"), 1);
    main->ShowCurrentModuleWindow();
    main->show();
    EXPECT_TRUE(Cur()->isVisible());
    EXPECT_EQ(main->windowTitle(), "Recruitment Manager - Quorvane");
    // The module's menus stand in the menu bar.
    EXPECT_TRUE(Cur()->MenuBar()->isVisible());
}

TEST_F(MainWindowTest, SwitchingSavesAndRestoresModuleState) {
    StartSession();
    ASSERT_EQ(Cur()->ModuleIndex(), 0);
    Cur()->qvcmd_click(3);  // pane 3 of the Schedule Manager
    log.calls.clear();
    main->qvcmd_click(2);
    const QStringList contract = log.calls.filter(QRegularExpression("^(SaveState|Destroyed|Load|RestoreState)"));
    EXPECT_EQ(contract.mid(0, 4), QStringList({"SaveState 0", "Destroyed 0", "Load 2", "RestoreState 2"}));
    EXPECT_EQ(main->findChildren<modShell::QvModuleWindow*>().size(), 1);
    EXPECT_EQ(main->windowTitle(), "Payroll Manager - Quorvane");
    // Its own button only focuses the window shown.
    log.calls.clear();
    main->qvcmd_click(2);
    EXPECT_TRUE(log.calls.isEmpty());
    main->HandleFunctionKeyCheck(113);  // F2: back to the Schedule Manager, on its pane
    EXPECT_EQ(Cur()->ModuleIndex(), 0);
    EXPECT_EQ(Cur()->Pane(), 3);
}

// The bar's button that had the focus when the state was saved has it again at
// the first activation when no module window shows; with one shown, the focus
// goes straight to the module window's control, never through that button.
TEST_F(MainWindowTest, TheSavedBarButtonTakesTheFocusOnlyWithNoModuleWindowShown) {
    for (const QString module : {QString("-1"), QString("0")}) {
        SCOPED_TRACE(module.toStdString());
        ASSERT_TRUE(quorvtest::WriteFile(StatePath(), module + "|9|8|20|0|0|9000|7000|0|True|"));
        QList<QWidget*> focused;
        const auto watch = QObject::connect(qApp, &QApplication::focusChanged,
                                            [&focused](QWidget*, QWidget* now) { focused << now; });
        StartSession();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QApplication::processEvents();
        QObject::disconnect(watch);
        QvCmd3* button = nullptr;
        for (const auto& [index, b] : main->qvcmd)
            if (b->TabIndex() == 9)
                button = b;
        ASSERT_NE(button, nullptr);
        if (module == "-1") {
            EXPECT_EQ(QApplication::focusWidget(), button);
        } else {
            ASSERT_NE(Cur(), nullptr);
            EXPECT_FALSE(focused.contains(button));
        }
        main.reset();
    }
}

TEST_F(MainWindowTest, MainStateRoundTripAndCommandLineWins) {
    StartSession();
    main->qvcmd_click(2);
    main->qvcmd_click(5);  // large font
    main->ViewMenuClick(30);
    main->SaveState();
    const QString line = quorvtest::ReadFile(StatePath());
    EXPECT_TRUE(line.startsWith("2|0|10|30|")) << line.toStdString();
    EXPECT_TRUE(line.endsWith("|0|False|")) << line.toStdString();
    main.reset();

    modMain::gsngFontSize = 8;
    modMain::gintColorScheme = 20;
    StartSession();
    EXPECT_EQ(Cur()->ModuleIndex(), 2);
    EXPECT_EQ(modMain::gsngFontSize, 10.0f);
    EXPECT_EQ(modMain::gintColorScheme, 30);
    EXPECT_TRUE(main->qvcmd[5]->Value());
    EXPECT_FALSE(main->qvcmd[6]->Value());
    main.reset();

    modMain::gstrCommandLine = " 4";
    StartSession();
    EXPECT_EQ(Cur()->ModuleIndex(), 4);
    main.reset();
    // An assistant's own file is separate, and the command line does not count.
    modMain::gstrCurrentUser = "Ann Lee";
    StartSession();
    EXPECT_EQ(Cur()->ModuleIndex(), 0);
    EXPECT_TRUE(StatePath().endsWith("/AnnLeeQuorv.tmp"));
}

TEST_F(MainWindowTest, DamagedStateFileStopsAndIsDeleted) {
    quorvtest::WriteFile(dataFolder() + "/Quorv.tmp", "3|0|10|x|0|0|9700|6900|0|True|");
    StartSession();
    EXPECT_EQ(main->frmCur(), nullptr);
    EXPECT_EQ(modMain::gsngFontSize, 10.0f);  // value 2 stays in force
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Quorv.tmp"));
    EXPECT_EQ(main->windowTitle(), "Quorvane");
}

TEST_F(MainWindowTest, RestoredBoundsStayOnTheScreen) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    quorvtest::WriteFile(dataFolder() + "/Quorv.tmp", "-1|0|8|20|900000|900000|9700|6900|0|True|");
    StartSession();
    const QRect g = main->geometry();
    EXPECT_TRUE(avail.intersects(g));
    EXPECT_LE(g.right(), std::max(avail.right(), avail.left() + g.width()));
    EXPECT_EQ(main->frmCur(), nullptr);
    EXPECT_EQ(main->windowState(), Qt::WindowNoState);
}

TEST_F(MainWindowTest, FunctionKeysFromAModuleWindow) {
    StartSession();
    QWidget* inside = Cur()->findChild<QLabel*>("lblModule");
    ASSERT_TRUE(inside);
    // Pressed and released there: a key acts where it went down.
    QTest::keyPress(inside, Qt::Key_F5);
    EXPECT_EQ(Cur()->Name(), "frmMDISchedule");
    QTest::keyRelease(inside, Qt::Key_F5);
    EXPECT_EQ(Cur()->Name(), "frmMDIEmployees");
    main->HandleFunctionKeyCheck(123);  // F12: the Master's Log Off
    main->HandleFunctionKeyCheck(112);  // F1 is not ours
    EXPECT_EQ(log.calls.filter("LogOff"), QStringList({"LogOff 0 1"}));
    main.reset();

    modMain::gstrCurrentUser = "Ann Lee";
    StartSession();
    log.calls.clear();
    main->HandleFunctionKeyCheck(122);  // F11: an assistant's Log Off
    main->HandleFunctionKeyCheck(123);  // F12: help
    EXPECT_EQ(log.calls, QStringList({"LogOff 0 1"}));
    EXPECT_EQ(helpCalls.topics().last(), "QuorvAtten.chm|AttenIntroduction.htm");
}

TEST_F(MainWindowTest, EscapeAsksAndClosesTheModuleWindow) {
    StartSession();
    main->qvcmd_click(1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    msgBoxes.answer(vb::vbNo);
    QApplication::sendEvent(Cur(), &esc);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm close window.\r\n\r\nAre you sure you want to close this window   \r\n"
                                  "and shift focus to the main toolbar?\r\n\r\n");
    ASSERT_TRUE(Cur());
    msgBoxes.answer(vb::vbYes);
    QApplication::sendEvent(Cur(), &esc);
    EXPECT_EQ(main->frmCur(), nullptr);
    EXPECT_EQ(main->windowTitle(), "Quorvane");
    EXPECT_EQ(log.count("SaveState 1"), 1);
}

TEST_F(MainWindowTest, StatusTextAndCloseBox) {
    StartSession();
    main->SetStatusMsg("Choose a routine & press Enter");
    EXPECT_EQ(main->lbl->text(), "Choose a routine & press Enter");
    main->SetStatusMsg("");
    EXPECT_EQ(main->StatusMsg(), "");
    main->qvcmd[9]->setFocus();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(main->qvcmd[9], &in);
    EXPECT_EQ(main->StatusMsg(), "Memo Inbox (F11)");
    Cur()->CloseByUser();
    EXPECT_EQ(main->frmCur(), nullptr);
    EXPECT_EQ(main->windowTitle(), "Quorvane");
    EXPECT_EQ(main->StatusMsg(), "Ready");
}

// The module window's own close box runs the closing path of a user's close.
TEST_F(MainWindowTest, TheModuleWindowsCloseBoxClosesItAsTheUserWould) {
    StartSession();
    main->qvcmd_click(2);
    ASSERT_TRUE(Cur());
    ASSERT_NE(Cur()->CloseBox(), nullptr);
    EXPECT_TRUE(Cur()->CloseBox()->isVisible());
    EXPECT_EQ(Cur()->CloseBox()->geometry().right(), Cur()->width() - 1);
    Cur()->CloseBox()->click();
    EXPECT_EQ(main->frmCur(), nullptr);
    EXPECT_EQ(main->windowTitle(), "Quorvane");
    EXPECT_EQ(main->StatusMsg(), "Ready");
    EXPECT_EQ(log.count("SaveState 2"), 1);
    EXPECT_TRUE(msgBoxes.empty());
}

// Esc that closes an open drop-down or menu of the module window does nothing
// more; with nothing open, Esc asks to close the window as before.
TEST_F(MainWindowTest, EscapeThatClosesADropDownOrAMenuAsksNothing) {
    StartSession();
    main->qvcmd_click(1);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto* combo = new QvCboList3(Cur());
    combo->AddItem("One");
    combo->AddItem("Two");
    combo->show();
    auto* menu = new QMenu(Cur());
    menu->addAction("Item");
    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == combo->InnerBox(); }));
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"drop-down", [&] { combo->InnerBox()->showPopup(); }},
        {"menu", [&] { menu->popup(Cur()->mapToGlobal(QPoint(10, 10))); }},
        {"drop-down again", [&] { combo->InnerBox()->showPopup(); }}};
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        open();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        // The keyboard's keys go to the open pop-up's focus widget.
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyPress(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // The release goes where the keyboard sends it once the pop-up has gone.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyRelease(focus ? focus : main.get(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        ASSERT_TRUE(main->frmCur());
        EXPECT_TRUE(Cur()->isVisible());
    }
    // With nothing open, Esc at the focus asks as before; No keeps the window.
    msgBoxes.answer(vb::vbNo);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : combo->InnerBox();
    QTest::keyClick(focus, Qt::Key_Escape);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm close window."));
    EXPECT_TRUE(main->frmCur());
}

// Keys of a control the window creates after it was shown still reach the main window.
TEST_F(MainWindowTest, ControlsAddedLaterAreInTheKeyPreview) {
    StartSession();
    main->qvcmd_click(1);
    auto* panel = new QWidget(Cur());
    auto* late = new QLineEdit(panel);
    panel->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    msgBoxes.answer(vb::vbNo);
    QApplication::sendEvent(late, &esc);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm close window."));

    // A control that gives Esc its own meaning (the document search text) keeps the key.
    panel->setProperty(modShell::kOwnsEscapeProperty, true);
    Cur()->activateWindow();
    late->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == late; }));
    QApplication::sendEvent(late, &esc);
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(main->frmCur());

    // A control whose Esc follows the window's: asked once, though the box
    // leaves the key to its parents; No keeps the window, Yes closes it.
    panel->setProperty(modShell::kOwnsEscapeProperty, false);
    panel->setProperty(modControls::kEscapeAfterWindowProperty, true);
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    QTest::keyClick(late, Qt::Key_Escape);
    EXPECT_EQ(msgBoxes.size(), 1u);
    ASSERT_TRUE(main->frmCur());
    msgBoxes.answer(vb::vbYes);
    QTest::keyClick(late, Qt::Key_Escape);
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(main->frmCur(), nullptr);
}

// After a resize the first mouse move repaints the window and the main window's bars, once.
TEST_F(MainWindowTest, FirstMouseMoveAfterAResizeRefreshes) {
    StartSession();
    auto move = [&] {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Cur(), &e);
    };
    move();
    log.calls.clear();
    Cur()->resize(Cur()->width() - 10, Cur()->height() - 10);
    move();
    move();
    EXPECT_EQ(log.count("Refresh 0"), 1);
}

// A move of the pointer onto the empty work area (no module window open) ends
// the rollover of a toolbar button.
TEST_F(MainWindowTest, APointerOnTheEmptyWorkAreaEndsTheRollover) {
    StartSession();
    Cur()->CloseByUser();
    ASSERT_EQ(main->frmCur(), nullptr);
    auto move = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    move(main->qvcmd[9]);
    ASSERT_TRUE(main->qvcmd[9]->InRollover());
    QWidget* area = main->findChild<QWidget*>("workArea");
    ASSERT_NE(area, nullptr);
    move(area);
    EXPECT_FALSE(main->qvcmd[9]->InRollover());
}

// A failed module window load is logged in the main window's load form.
TEST_F(MainWindowTest, AModuleWindowThatCannotLoadIsLogged) {
    StartSession();
    modShell::Services().CreateModuleWindow = [](bool, int, QWidget*) -> modShell::QvModuleWindow* { return nullptr; };
    main->qvcmd_click(3);
    EXPECT_EQ(main->frmCur(), nullptr);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log")
                    .startsWith("0: The module window 3 could not be loaded. Reported from MDIForm load.\r\n"))
        << quorvtest::ReadFile(dataFolder() + "/err.log").toStdString();
}

// Running out of memory while a module window loads is said in a box and
// written to the error log, and the main window stays without a module.
TEST_F(MainWindowTest, OutOfMemoryWhileAModuleLoadsIsShownAndLogged) {
    StartSession();
    modShell::Services().CreateModuleWindow = [](bool, int, QWidget*) -> modShell::QvModuleWindow* {
        throw std::bad_alloc();
    };
    main->qvcmd_click(2);
    EXPECT_EQ(main->frmCur(), nullptr);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Your computer is out of memory.   \r\n\r\n"));
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
    const QString err = quorvtest::ReadFile(dataFolder() + "/err.log");
    EXPECT_TRUE(err.startsWith("Caught at shell/frmmdimain.cpp:")) << err.toStdString();
    EXPECT_TRUE(err.contains("bad_alloc")) << err.toStdString();
}

namespace {
// A loaded window with its own UpdateFont and hot-key object, shown or not.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog() {
        setObjectName("frmFontDialog");
        hotKeys = new clsLocIndepHotKeys(this);
        auto* label = new QvLabel3(this);
        label->setCaption("&Name:");
        label->setTabIndex(0);
        auto* button = new QvCmd3(this);
        button->setCaption("&Keep");
        button->setTabIndex(1);
    }
    Q_INVOKABLE void UpdateFont() { ++updates; }
    int updates = 0;
    clsLocIndepHotKeys* hotKeys = nullptr;
};
} // namespace

// Restyling styles every other loaded window with its own hot-key object, which
// then knows the window's "&" letters, and calls the window's UpdateFont.
TEST_F(MainWindowTest, RestylingReachesHiddenWindowsTheirHotKeysAndTheirUpdateFont) {
    StartSession();
    FontDialog hidden;
    main->UpdateFont();
    EXPECT_EQ(hidden.updates, 1);
    QStringList keys;
    for (int i = 0; i < hidden.hotKeys->EntryCount(); ++i)
        keys << QString(QChar(char16_t(hidden.hotKeys->KeyAt(i))));
    EXPECT_TRUE(keys.contains("N")) << keys.join(",").toStdString();
    EXPECT_TRUE(keys.contains("K")) << keys.join(",").toStdString();
}

TEST_F(MainWindowTest, LettersMoveTheFocusAmongButtons) {
    StartSession();
    main->activateWindow();
    int16_t t = 'T', shift = 0;
    emit main->qvcmd[0]->KeyUp(t, shift);
    EXPECT_EQ(QApplication::focusWidget(), main->qvcmd[8]);
    int16_t q = 'Q';
    emit main->qvcmd[8]->KeyUp(q, shift);
    EXPECT_EQ(QApplication::focusWidget(), main->qvcmd[8]);
}

TEST_F(MainWindowTest, FontSizeAndColourSchemeReachTheModuleWindow) {
    StartSession();
    log.calls.clear();
    main->ViewMenuClick(1);  // Large Font
    EXPECT_EQ(modMain::gsngFontSize, 10.0f);
    EXPECT_EQ(log.count("UpdateFont 0"), 1);
    EXPECT_EQ(log.count("Form_Resize 0"), 1);
    EXPECT_TRUE(main->qvcmd[5]->Value());
    EXPECT_FALSE(main->qvcmd[6]->Value());
    EXPECT_TRUE(Cur()->mnuView[1]->isChecked());
    EXPECT_FALSE(Cur()->mnuView[0]->isChecked());
    main->ViewMenuClick(1);  // again: nothing flips
    EXPECT_TRUE(main->qvcmd[5]->Value());
    EXPECT_FALSE(main->qvcmd[6]->Value());

    log.calls.clear();
    main->ViewMenuClick(30);
    EXPECT_EQ(modMain::gintColorScheme, 30);
    EXPECT_TRUE(Cur()->mnuView[30]->isChecked());
    EXPECT_FALSE(Cur()->mnuView[10]->isChecked());
    EXPECT_FALSE(Cur()->mnuView[20]->isChecked());
    // The Schedule Manager is laid out once more after a scheme change.
    EXPECT_EQ(log.count("UpdateFont 0"), 2);
}

TEST_F(MainWindowTest, ClosingTheMainWindowAsksLogOff) {
    StartSession();
    logOffResult = 1;
    main->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(log.calls.filter("LogOff"), QStringList({"LogOff 1 none"}));
    main->Unload();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->frmCur(), nullptr);
    EXPECT_EQ(log.calls.filter("LogOff").size(), 1);
}

TEST_F(MainWindowTest, ButtonElevenByUserKind) {
    StartSession();
    main->qvcmd_click(11);
    EXPECT_EQ(helpCalls.topics().last(), "Quorv.chm|Introduction.htm");
    main.reset();
    modMain::gstrCurrentUser = "Ann Lee";
    StartSession();
    main->qvcmd_click(11);
    EXPECT_EQ(log.count("EndEmulating"), 0);
    main.reset();
    modMain::gbEmulating = true;
    StartSession();
    EXPECT_EQ(main->windowTitle(), "Checklist - Quorvane  [Emulating Ann Lee]");
    ASSERT_TRUE(Cur()->mnuReturn);
    EXPECT_TRUE(Cur()->mnuReturn->isVisible());
    Cur()->mnuReturn->trigger();
    EXPECT_EQ(log.count("EndEmulating"), 0); // once the menu command has returned
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("EndEmulating"), 1);
    EXPECT_TRUE(StatePath().endsWith("/Quorve.tmp"));
}

} // namespace

#include "frmmdimain_test.moc"
