/*
 * Runs a real session for the window tests and walks a form through the states a user can click it
 * into. SessionOpened swaps the reading walk's open data file for a started session and keeps its
 * main window in main, which the later steps click on. WithFormShown and OpenAsUser choose between
 * the main window, a module window and a dialog; the first shows the form only while a callback
 * runs, the second leaves it open. States clicks through the shown window once and returns
 * replayable closures, which ForEachState and ForEachStateAtEachFont then run. The closures hold
 * raw window pointers, so they are good only while that window lives.
 */
#include "sessionwalk.h"

#include "core/datafile.h"
#include "core/ui/session.h"
#include "platform/settings.h"
#include "captions.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "core/ui/frmlogin.h"
#include "controls/qvcombo.h"
#include "platform/ui/modal.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frmmdirecruit.h"
#include "shell/managerwindow.h"

#include <QAbstractButton>
#include <QTabBar>

#include <QTest>

namespace registrywalk {

// Waits for the window system to report the window active, since key presses sent earlier could go
// elsewhere. A timeout is recorded as a failure but does not stop the test.
void SessionWalk::Activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    QApplication::processEvents();
}

// The globals are set between InitProcess and StartSession, which takes no arguments. An open
// gdbMain is the sign that the session started; without it, or without a main window, a failure is
// recorded and null returned, so callers must check.
modShell::frmMDIMain* StartUserSession(QString user, const QString& sessionStart) {
    modMain::InitProcess();
    modMain::gstrCurrentUser = user;
    modMain::gbEmulating = false;
    modMain::gstrSessionStart = sessionStart;
    modMain::StartSession();
    if (!modMain::gdbMain) {
        ADD_FAILURE() << "the session of " << user.toStdString() << " did not open the data file";
        return nullptr;
    }
    // Deferred deletions are sent explicitly, because processEvents alone may leave them pending
    // outside a running event loop. The rounds repeat since one deletion can post further events.
    // The main window is looked up only afterwards.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
    if (!main) {
        ADD_FAILURE() << "the session of " << user.toStdString() << " shows no main window";
        return nullptr;
    }
    SessionWalk::Activate(main);
    return main;
}

void SessionWalk::SessionOpened() {
    ReadingWalk::SessionOpened();
    // The session opens the file itself, as the log-in does.
    modMain::CloseDataStore();
    // An empty handler, so a request to end the program does nothing while the walk runs.
    modMain::SetEndProgramHandler([](int) {});
    for (const QString& user : {QString("Master"), QString("Ann")})
        vb::SaveSetting("Show Tips at Startup " + user, "0");
    // A copy taken before the session starts, from which two fields are put back once it is
    // running.
    const auto options = modMain::gudtOptions;
    main = StartUserSession(modMain::gstrCurrentUser, "3/13/2024 9:00 AM");
    ASSERT_NE(main, nullptr);
    // What the reading walk lets an assistant see.
    modMain::gudtOptions.option_5 = options.option_5;
    modMain::gudtOptions.option_6 = options.option_6;
    // Messages recorded while the session started are dropped, so a test sees only its own.
    msgBoxes.clear();
}

// The window in own goes first, while the session under it still exists, then left-over handlers
// and popups, then the session. main is a plain pointer that owns nothing, so it is cleared once
// the session has ended.
void SessionWalk::TearDown() {
    own.reset();
    dropModalHandlers();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    quorvtest::EndSession();
    main = nullptr;
    ReadingWalk::TearDown();
}

// The same index serves as the module's button number in ShowModule, and the name at an index
// depends on whether the user is the Master. Numbers 0 to 4 are modules; buttons 5 and 6 of the
// same bar set the font.
int SessionWalk::ModuleIndex() const {
    const bool master = User() == "Master";
    for (int index = 0; index < 5; ++index)
        if (modShell::ModuleWindowName(master, index) == Form())
            return index;
    return -1;
}

modShell::QvModuleWindow* SessionWalk::ShowModule(int index) {
    main->qvcmd_click(index);
    QApplication::processEvents();
    modShell::QvModuleWindow* module = main->frmCur();
    // A wrong or absent module is only recorded here, so the result can be null. The main window
    // is the one activated, as the module sits inside it.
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
// Pane 1 has its Edit button at qvcmd 203 and its list at qvcbol 200, pane 2 at 305 and 300. The
// numbers hold for frmMDIRecruit only, so States uses the table only after a cast to that window.
const SheetPane kSheetPanes[] = {{1, 203, 200}, {2, 305, 300}};

// The window's button shown and enabled with one of the captions, access keys aside.
QWidget* Captioned(QWidget* window, const QStringList& captions) {
    // The ampersand is removed before comparing, so a caption "&Next >" matches "Next >". A hidden
    // or disabled button does not count, which is how the wizard loops notice the first or last
    // page.
    for (QWidget* w : modControls::WindowControls(window))
        if (w->isVisible() && w->isEnabled() && captions.contains(QString(CaptionOf(w)).remove('&')))
            return w;
    return nullptr;
}

// States compares two of these lists to tell whether a click changed the page. They hold pointers,
// so new text in the same controls counts as no change.
QList<QWidget*> ShownControls(QWidget* window) {
    QList<QWidget*> shown;
    for (QWidget* w : modControls::WindowControls(window))
        if (w->isVisibleTo(window))
            shown << w;
    return shown;
}

// The first tab strip the window shows with more than one page.
QTabBar* TabStrip(QWidget* window) {
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisibleTo(window) && bar->count() > 1)
            return bar;
    return nullptr;
}

} // namespace

QWidget* NextButton(QWidget* window) {
    return Captioned(window, {"Next >", "Next->"});
}
QWidget* BackButton(QWidget* window) {
    return Captioned(window, {"< Back", "<-Back"});
}

// The form is shown afresh for each font, so its states are found anew at that size. After a full
// run the main window is left at the Large font.
bool SessionWalk::ForEachStateAtEachFont(
    const std::function<void(QWidget* window, const QString& font, const QString& state)>& fn) {
    for (const auto& [button, font] : {std::pair{6, "Normal"}, std::pair{5, "Large"}}) {
        SCOPED_TRACE(font);
        main->qvcmd_click(button);
        QApplication::processEvents();
        const bool shown = WithFormShown([&, font = QString::fromLatin1(font)](QWidget* window) {
            ForEachState(window, [&](const QString& state) { fn(window, font, state); });
        });
        if (!shown)
            return false;
    }
    return true;
}

void SessionWalk::ExpectNoFaults(QWidget* window, const char* shots, const QString& form, const QString& font,
                                 const QString& state, const QStringList& faults) {
    // The picture takes in the whole top-level window, while the size in the message is that of
    // the window passed in. A file is named like frmTip-Large-as opened.png.
    if (const QString folder = qEnvironmentVariable(shots); !folder.isEmpty())
        window->window()->grab().save(QStringLiteral("%1/%2-%3-%4.png").arg(folder, form, font, state));
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << " at " << window->width() << " x " << window->height()
                                  << ":\n  " << faults.join("\n  ").toStdString();
}

// Handlers queued by the caller are dropped on entry, so none set before this call survives it.
// Events are run before the final drop, so a dialog opened by a posted event still finds a
// cancelling answer.
void SessionWalk::Clicking(const std::function<void()>& clicks) {
    dropModalHandlers();
    for (int i = 0; i < 4; ++i)
        onModal([](QDialog*) { return int(QDialog::Rejected); });
    clicks();
    QApplication::processEvents();
    dropModalHandlers();
}

// Works in three passes: panes become bases, bases are split by tab, and tabs are followed through
// Next. Each pass wraps the show closure of the one before, so a state replays its whole path and
// does not depend on the state shown last. The window is left wherever the search ended.
QList<SessionWalk::State> SessionWalk::States(QWidget* window) {
    // A wizard's first page again, before a state's own clicks.
    const auto firstPage = [this, window] {
        Clicking([window] {
            // Eight steps back match the limit of eight Next steps below. The button is looked up
            // again each time, and rounds without one do nothing.
            for (int i = 0; i < 8; ++i)
                if (QWidget* back = BackButton(window))
                    ClickButton(back);
        });
    };
    // Each pane the user sees, or the window as it opened.
    QList<State> bases;
    if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(window); manager && manager->PaneCount() > 1) {
        auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(window);
        for (int pane = 0; pane < manager->PaneCount(); ++pane) {
            const SheetPane* sheet = nullptr;
            // The pointer goes into a static table, so closures may keep it after this loop.
            for (const SheetPane& p : kSheetPanes)
                if (recruit && p.pane == pane)
                    sheet = &p;
            // A pane with a sheet shows the first one its list offers.
            const auto show = [this, manager, recruit, pane, sheet] {
                Clicking([&] { ClickButton(manager->qvcmd.at(pane)); });
                if (!sheet)
                    return;
                QvCboList3* chooser = recruit->qvcbol.at(sheet->chooser);
                // A choice already made is kept, and an empty list leaves the pane without a
                // sheet.
                if (chooser->ListCount() > 0 && chooser->ListIndex() < 0) {
                    chooser->setListIndex(0);
                    QApplication::processEvents();
                }
            };
            show();
            if (manager->ShownPane() != pane)
                continue; // a pane this user does not see
            bases << State{"pane " + std::to_string(pane), show};
            if (sheet)
                bases << State{"pane " + std::to_string(pane) + " editing", [this, recruit, show, sheet] {
                                   show();
                                   Clicking([&] { ClickButton(recruit->qvcmd.at(sheet->edit)); });
                               }};
        }
    } else {
        bases << State{"as opened", firstPage};
    }
    // In each, every page of its tab strip, the one it shows first first.
    QList<State> paged;
    for (const State& base : bases) {
        base.show();
        QTabBar* bar = TabStrip(window);
        if (!bar) {
            paged << base;
            continue;
        }
        const int opening = bar->currentIndex();
        for (int k = 0; k < bar->count(); ++k) {
            // With four tabs opening on 2, the order is 2, 3, 0, 1.
            const int tab = (opening + k) % bar->count();
            if (!bar->isTabEnabled(tab) || !bar->isTabVisible(tab))
                continue;
            // A tab Notes is named "tab Notes" in a window as opened and "pane 2, tab Notes" in a
            // pane.
            const std::string name = (base.name == "as opened" ? "" : base.name + ", ") + "tab " +
                                     bar->tabText(tab).toStdString();
            paged << State{name, [this, window, show = base.show, firstPage, tab] {
                               show();
                               firstPage();
                               // The strip is looked up again, since the clicks just replayed can
                               // change which one is shown.
                               QTabBar* bar = TabStrip(window);
                               if (!bar)
                                   return;
                               Clicking([&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center()); });
                               // Sets the tab directly when the click did not select it, as can
                               // happen with one scrolled out of the strip.
                               if (bar->currentIndex() != tab) {
                                   bar->setCurrentIndex(tab);
                                   QApplication::processEvents();
                               }
                           }};
        }
    }
    // After each, the pages a wizard's Next button shows.
    QList<State> states;
    for (const State& state : paged) {
        states << state;
        state.show();
        // Ends at the first page without a usable Next, or when a click leaves the same controls
        // shown. A wizard of three differing pages adds "Next 1" and "Next 2" to its state.
        for (int step = 1; step <= 8; ++step) {
            QWidget* next = NextButton(window);
            if (!next)
                break;
            const QList<QWidget*> before = ShownControls(window);
            Clicking([next] { ClickButton(next); });
            if (ShownControls(window) == before)
                break;
            states << State{state.name + ", Next " + std::to_string(step), [this, window, show = state.show, step] {
                                show();
                                for (int k = 0; k < step; ++k)
                                    if (QWidget* next = NextButton(window))
                                        Clicking([next] { ClickButton(next); });
                            }};
        }
    }
    return states;
}

void SessionWalk::ForEachState(QWidget* window, const std::function<void(const QString& state)>& fn) {
    for (const State& state : States(window)) {
        state.show();
        fn(QString::fromStdString(state.name));
    }
}

// The caller does not own the result: a window opened on its own belongs to own, and is replaced
// by the next such call or destroyed in TearDown.
QWidget* SessionWalk::OpenAsUser() {
    QWidget* window = nullptr;
    if (Form() == "frmMDIMain") {
        // The main window itself, no module window in it: one the session
        // showed goes by its close box, which asks nothing.
        if (modShell::QvModuleWindow* shown = main->frmCur(); shown && shown->CloseBox()) {
            ClickButton(shown->CloseBox());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(main->frmCur(), nullptr);
        window = main;
    } else if (const int index = ModuleIndex(); index >= 0) {
        window = ShowModule(index);
    } else {
        own = Open();
        window = own.get();
        // The login window takes its user list and its access keys when it loads.
        if (auto* login = qobject_cast<frmLogin*>(window))
            login->Load();
    }
    if (!window)
        return nullptr;
    // A module window is not top-level, so the window holding it is activated.
    Activate(window->window());
    return window;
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
        // An interview stored by an earlier showing fills the sheet: the form is chosen again.
        if (recruit->qvInterview->Completed())
            sheets->setListIndex(-1);
        sheets->setListIndex(0);
        bool ran = false;
        // The answer and the handler must both be in place before the click on 303, because a
        // modal dialog keeps that click from returning until it closes. ran stays false when no
        // dialog came up.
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
    // The dialog is made and shown over a module window, so the first module is opened when none
    // is there.
    if (!main->frmCur())
        ShowModule(0);
    QWidget* made = modShell::RegisteredForm(Form())(main->frmCur());
    if (!made) {
        dropModalHandlers();
        return false;
    }
    // Owned from here, so the window is destroyed on each return below, also when it turns out not
    // to be a plain dialog.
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
    // Returns once the handler above has run inside and rejected the dialog, so ran is settled by
    // then.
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
