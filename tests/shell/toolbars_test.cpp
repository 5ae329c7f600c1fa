// Every button of every tool bar of every window of a running session, clicked
// as the user clicks it, reaches its command: the calculator and the tax
// references each linked in the settings start or open, and the main window's
// buttons show their window, their question, their help or their font. A
// window that shows a tool bar only on some panes or tabs is walked through each.
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "core/programrun.h"
#include "documents/taxreferences.h"
#include "platform/settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

using namespace registrywalk;

namespace {

// Click clears the fixture's recorders of shell calls, windows, messages and help before it
// presses a button, and the checks then read them, so whatever they hold belongs to that one
// button. A check must therefore come before the next Click.
class ToolBars : public SessionWalk {
protected:
    void SessionOpened() override {
        SessionWalk::SessionOpened();
        // A calculator and four references linked, each its own file.
        calculator = scratchPath("calculator");
        ASSERT_TRUE(quorvtest::WriteFile(calculator, "#!/bin/sh\n"));
        // The execute bit is added to the permissions the file already has, so it stays readable
        // and writable as before.
        QFile::setPermissions(calculator, QFile::permissions(calculator) | QFileDevice::ExeOwner);
        vb::SaveSetting("PathToCalc", calculator);
        vb::SaveSetting("Browser", "");
        for (int n = 1; n <= 4; ++n) {
            // Reference n lies at position n - 1 of the list, an order the button checks rely on.
            references << scratchPath(QString("reference%1.htm").arg(n));
            ASSERT_TRUE(quorvtest::WriteFile(references.last(), "<html>" + QString::number(n) + "</html>"));
            vb::SaveSetting(modFileIO::TaxReferenceKey(n), references.last());
        }
    }

    // What the last click reached, for a failure message.
    std::string Reached() const {
        QStringList lines;
        for (const vb::ShellCall& call : shellCalls)
            lines << QString(call.kind == vb::ShellCall::Start ? "started " : "opened ") + call.program;
        for (const QString& dialog : modalDialogs)
            lines << "window " + dialog;
        for (const QString& prompt : msgBoxes.prompts())
            lines << "message " + prompt.left(40);
        for (const QString& topic : helpCalls.topics())
            lines << "help " + topic;
        return lines.isEmpty() ? "nothing" : lines.join('\n').toStdString();
    }
    // Handlers left waiting from an earlier step are dropped too, or they would answer a window
    // that a later click opens.
    void Forget() {
        shellCalls.clear();
        modalDialogs.clear();
        msgBoxes.clear();
        helpCalls.clear();
        dropModalHandlers();
    }
    void Click(QWidget* button) {
        // Must come before the handlers are queued, since it drops them.
        Forget();
        // A window the button shows is closed again at once.
        for (int i = 0; i < 3; ++i)
            onModal([](QDialog*) { return int(QDialog::Rejected); });
        // Answering No declines what a command asks, such as the log-off question, so the session
        // lasts for the buttons still to be clicked.
        msgBoxes.answer({vb::vbNo, vb::vbNo, vb::vbNo});
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // Work the command has queued runs here, while the handlers and answers are still in
        // place.
        QApplication::processEvents();
        dropModalHandlers();
        msgBoxes.answers.clear(); // the No answers a button's command did not ask for
    }

    // The tax tool bars shown in the window: each button's own command.
    int ClickTaxToolBars(QWidget* window, const std::string& where) {
        int clicked = 0;
        // The search also finds bars on panes or tabs not in front, hence the visibility test;
        // those get their turn when the caller brings up their pane or tab.
        for (QWidget* bar : window->findChildren<QWidget*>("fra(1000)")) {
            if (!bar->isVisible())
                continue;
            for (QvCmd3* button : bar->findChildren<QvCmd3*>()) {
                // A name containing "(1002)" gives 1002. A name with no number in brackets gives
                // 0, which the range test below drops.
                const int index = QRegularExpression("\\((\\d+)\\)").match(button->objectName()).captured(1).toInt();
                if (!button->isVisible() || !button->isEnabled() || index < 1000 || index > 1004)
                    continue;
                Click(button);
                const std::string name = button->objectName().toStdString() + where;
                ++clicked;
                // Exactly one call is required before shellCalls[0] is read. A miss is reported
                // and the loop goes on, so the other buttons are still tried.
                if (shellCalls.size() != 1) {
                    ADD_FAILURE() << name << " reached:\n" << Reached();
                    continue;
                }
                if (index == 1000) {
                    EXPECT_EQ(shellCalls[0].kind, vb::ShellCall::Start) << name;
                    EXPECT_EQ(shellCalls[0].program, calculator) << name;
                } else {
                    // Button 1003 must open references[2], the file reference3.htm. The range test
                    // above keeps the position within 0 to 3.
                    EXPECT_EQ(shellCalls[0].program, references[index - 1001]) << name << " reached:\n" << Reached();
                }
                // A message shown beside the right call still counts as a failure.
                EXPECT_TRUE(msgBoxes.empty()) << name << " reached:\n" << Reached();
            }
        }
        return clicked;
    }

    // The main window's tool bar: each button's window, question, help or font.
    void ClickMainToolBar() {
        // Buttons 7, 9 and 10 have different commands for the Master and for other users, so the
        // table is completed by user.
        const bool master = User() == "Master";
        struct Expected {
            int index;
            std::function<bool(ToolBars&)> reached;
            const char* what;
        };
        const auto window = [](const char* name) {
            return [name](ToolBars& t) { return t.modalDialogs.contains(name); };
        };
        const auto asks = [](const char* text) { return [text](ToolBars& t) { return t.msgBoxes.shown(text); }; };
        const auto help = [](const char* topic) {
            return [topic](ToolBars& t) { return t.helpCalls.topics().contains(topic); };
        };
        // The size is held by reference and read only after the click, so the argument must be a
        // variable that outlives the table.
        const auto font = [](const float& size) {
            return [&size](ToolBars&) { return modMain::gsngFontSize == size; };
        };
        // The large font comes before the normal one, so button 6 has a change to undo and the
        // later buttons are clicked at the normal size.
        std::vector<Expected> expected = {
            {5, font(modMain::gsngLargeFontSize), "the large font"},
            {6, font(modMain::gsngNormalFontSize), "the normal font"},
            {8, window("frmWriteMemo"), "the memo editor"},
        };
        if (master) {
            expected.push_back({7, window("frmUserInfo"), "User Settings"});
            expected.push_back({9, window("frmInbox"), "the inbox"});
            expected.push_back({10, asks("Confirm log off."), "the log-off question"});
            expected.push_back({11, help("Quorv.chm|Introduction.htm"), "the help"});
        } else {
            expected.push_back({7, window("frmEmergency"), "the urgent contacts"});
            expected.push_back({9, asks("Confirm"), "the log-off question"});
            expected.push_back({10, help("QuorvAtten.chm|AttenIntroduction.htm"), "the help"});
        }
        for (const Expected& e : expected) {
            QvCmd3* button = main->qvcmd.at(e.index);
            // A failure here leaves this method at once and skips the remaining buttons, while a
            // wrong result below lets the loop continue.
            ASSERT_TRUE(button->isVisible() && button->isEnabled()) << e.index;
            Click(button);
            EXPECT_TRUE(e.reached(*this)) << "main tool bar " << e.index << " did not reach " << e.what
                                          << "; it reached:\n"
                                          << Reached();
        }
        // The Emulating Master's Return stays hidden in a session of one's own.
        if (!master)
            EXPECT_FALSE(main->qvcmd.at(11)->isVisible());
    }

    QString calculator;
    QStringList references;
};

TEST_P(ToolBars, EveryButtonReachesItsCommand) {
    int clicked = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        // The main window is checked against its own table, and its clicks are not added to the
        // recorded count.
        if (window == main) {
            ClickMainToolBar();
            return;
        }
        auto* manager = qobject_cast<modShell::QvManagerWindow*>(window);
        const QList<QTabBar*> tabs = window->findChildren<QTabBar*>();
        // Panes take precedence: a window with several panes is walked by pane, and its tab bars
        // are not clicked through.
        if (manager && manager->PaneCount() > 1) {
            for (int pane = 0; pane < manager->PaneCount(); ++pane) {
                manager->qvcmd_click(pane);
                QApplication::processEvents();
                clicked += ClickTaxToolBars(window, " (pane " + std::to_string(pane) + ")");
            }
        } else if (!tabs.isEmpty()) {
            for (QTabBar* bar : tabs)
                for (int tab = 0; tab < bar->count(); ++tab) {
                    // Visibility is tested anew for each tab, since an earlier click may have
                    // hidden this bar.
                    if (!bar->isVisible() || !bar->isTabEnabled(tab))
                        continue;
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                    QApplication::processEvents();
                    clicked += ClickTaxToolBars(window, " (tab " + bar->tabText(tab).toStdString() + ")");
                }
        } else {
            clicked += ClickTaxToolBars(window, "");
        }
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    // The count is recorded, not checked, so a window without a tax tool bar passes with 0.
    RecordProperty("Clicked", clicked);
}

// The main window is added as Ann, so that the table for users other than the Master is tried as
// well.
std::vector<QString> Forms() {
    std::vector<QString> forms = SessionForms();
    forms.push_back("frmMDIMain" + kAs + "Ann");
    return forms;
}

INSTANTIATE_TEST_SUITE_P(Session, ToolBars, ::testing::ValuesIn(Forms()), ParamName);

} // namespace
