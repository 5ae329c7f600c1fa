#include "sessionwalk.h"

#include "core/datafile.h"
#include "core/ui/session.h"
#include "platform/settings.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "platform/ui/modal.h"
#include "recruiting/window/frmmdirecruit.h"
#include "shell/managerwindow.h"

#include <QTabBar>

#include <QTest>

namespace registrywalk {

void SessionWalk::SessionOpened() {
    ReadingWalk::SessionOpened();
    // The session opens the file itself, as the log-in does.
    modMain::CloseDataStore();
    modMain::SetEndProgramHandler([](int) {});
    for (const QString& user : {QString("Master"), QString("Ann")})
        vb::SaveSetting("Show Tips at Startup " + user, "0");
    const QString user = modMain::gstrCurrentUser;
    const auto options = modMain::gudtOptions;
    modMain::InitProcess();
    modMain::gstrCurrentUser = user;
    modMain::gbEmulating = false;
    modMain::gstrSessionStart = "3/13/2024 9:00 AM";
    modMain::StartSession();
    ASSERT_TRUE(modMain::gdbMain);
    // What the reading walk lets an assistant see.
    modMain::gudtOptions.option_5 = options.option_5;
    modMain::gudtOptions.option_6 = options.option_6;
    main = modShell::frmMDIMain::Instance();
    ASSERT_NE(main, nullptr);
    Activate(main);
    msgBoxes.clear();
}

void SessionWalk::TearDown() {
    dropModalHandlers();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    quorvtest::EndSession();
    main = nullptr;
    ReadingWalk::TearDown();
}

int SessionWalk::ModuleIndex() const {
    const bool master = User() == "Master";
    for (int index = 0; index < 5; ++index)
        if (modShell::ModuleWindowName(master, index) == Form())
            return index;
    return -1;
}

void SessionWalk::Activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    QApplication::processEvents();
}

modShell::QvModuleWindow* SessionWalk::ShowModule(int index) {
    main->qvcmd_click(index);
    QApplication::processEvents();
    modShell::QvModuleWindow* module = main->frmCur();
    EXPECT_TRUE(module && module->ModuleIndex() == index) << index;
    Activate(main);
    return module;
}

namespace {

void ClickButton(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
}

// The Recruitment Manager's panes that show a sheet, with the button that opens
// it for editing and the list that chooses it.
struct SheetPane {
    int pane, edit, chooser;
};
const SheetPane kSheetPanes[] = {{1, 203, 200}, {2, 305, 300}};

QList<QTabBar*> VisibleTabBars(QWidget* window) {
    QList<QTabBar*> bars;
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisible())
            bars << bar;
    return bars;
}

} // namespace

QList<SessionWalk::State> SessionWalk::States(QWidget* window) {
    // The state once for every tab of the tab strips shown in it: every tab page is shown.
    const auto eachTab = [](const State& state, const QList<QTabBar*>& bars) {
        QList<State> tabs;
        const std::string prefix = state.name.empty() ? "" : state.name + " ";
        for (QTabBar* bar : bars)
            for (int tab = 0; tab < bar->count(); ++tab)
                if (bar->isTabEnabled(tab))
                    tabs << State{prefix + "tab " + bar->tabText(tab).toStdString(), [show = state.show, bar, tab] {
                                      show();
                                      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                                      QApplication::processEvents();
                                  }};
        return tabs;
    };
    auto* manager = qobject_cast<modShell::QvManagerWindow*>(window);
    if (!manager || manager->PaneCount() <= 1) {
        const QList<QTabBar*> bars = VisibleTabBars(window);
        return bars.isEmpty() ? QList<State>{State{"as opened", [] {}}} : eachTab(State{"", [] {}}, bars);
    }
    QList<State> states;
    auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(window);
    for (int pane = 0; pane < manager->PaneCount(); ++pane) {
        const SheetPane* sheet = nullptr;
        for (const SheetPane& p : kSheetPanes)
            if (recruit && p.pane == pane)
                sheet = &p;
        // A pane with a sheet shows the first one its list offers.
        const auto show = [manager, recruit, pane, sheet] {
            ClickButton(manager->qvcmd.at(pane));
            if (!sheet)
                return;
            QvCboList3* chooser = recruit->qvcbol.at(sheet->chooser);
            if (chooser->ListCount() > 0 && chooser->ListIndex() < 0) {
                chooser->setListIndex(0);
                QApplication::processEvents();
            }
        };
        const std::string name = "pane " + std::to_string(pane);
        QList<State> paneStates{State{name, show}};
        if (sheet)
            paneStates << State{name + " editing", [recruit, show, sheet] {
                                    show();
                                    ClickButton(recruit->qvcmd.at(sheet->edit));
                                }};
        // A pane that shows tab strips stands for each of their tabs.
        ClickButton(manager->qvcmd.at(pane));
        const QList<QTabBar*> bars = VisibleTabBars(window);
        for (const State& state : paneStates)
            states << (bars.isEmpty() ? QList<State>{state} : eachTab(state, bars));
    }
    return states;
}

bool SessionWalk::WithFormShown(const std::function<void(QWidget*)>& inside) {
    if (Form() == "frmMDIMain") {
        inside(main);
        return true;
    }
    if (const int index = ModuleIndex(); index >= 0) {
        modShell::QvModuleWindow* module = ShowModule(index);
        if (!module)
            return false;
        inside(module);
        return true;
    }
    if (Form() == "frmInterview") {
        // The Telephone Interviewer on a sample interview sheet, as its command opens it.
        auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(ShowModule(4));
        if (!recruit)
            return false;
        ClickButton(recruit->qvcmd.at(2));
        QvCboList3* sheets = recruit->qvcbol.at(300);
        if (sheets->ListCount() == 0)
            return false;
        sheets->setListIndex(0);
        bool ran = false;
        inputBoxes.answer("Pat Doe");
        onModal([&](QDialog* d) {
            Activate(d);
            inside(d);
            ran = true;
            return int(QDialog::Rejected);
        });
        ClickButton(recruit->qvcmd.at(303));
        dropModalHandlers();
        return ran;
    }
    if (!main->frmCur())
        ShowModule(0);
    QWidget* made = modShell::RegisteredForm(Form())(main->frmCur());
    if (!made) {
        dropModalHandlers();
        return false;
    }
    std::unique_ptr<QWidget> owned(made);
    auto* dialog = qobject_cast<QDialog*>(made);
    if (!dialog || dynamic_cast<modShell::QvModuleWindow*>(made))
        return false;
    bool ran = false;
    onModal([&](QDialog* d) {
        Activate(d);
        inside(d);
        ran = true;
        return int(QDialog::Rejected);
    });
    vb::ShowModal(dialog, main->frmCur());
    dropModalHandlers();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    return ran;
}

std::vector<QString> SessionForms() {
    std::vector<QString> forms = RegisteredNames();
    const std::vector<QString> assistant = AssistantRuns();
    forms.insert(forms.end(), assistant.begin(), assistant.end());
    return forms;
}

} // namespace registrywalk
