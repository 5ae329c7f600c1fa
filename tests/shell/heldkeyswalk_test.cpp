// A key acts once per press, where it went down, in every registered window of
// a running session: each command button, with Enter and with Space; each report
// list and list box, with Enter and with Space; and the window's own keys, Esc
// and F1 to F12. The program's real boxes ask (each declined by a click once the
// keys queued before it are taken) and its dialogs stay up while those keys come
// (then closed), so that a key meets them as it meets a person's. For each key
// that does something when tapped (asks, opens a window, a document or help,
// switches or closes the window, writes to the file):
//  - held (its press, repeats the display marks, repeat pairs it gives without
//    the mark, its release), it does the same, once, and no box or dialog it
//    opened is answered or closed by the key still down;
//  - where it opened a box or a dialog, released while that blocked the window
//    (the program never sees the release) and pressed again, it acts again.
// A window that closes at a key is shown again for each try.
#include "captions.h"
#include "heldkeys.h"
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/tabkeys.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace registrywalk;
using quorvtest::KeyOf;

namespace {

std::string KeyName(Qt::Key key) {
    switch (key) {
    case Qt::Key_Return:
        return "Enter";
    case Qt::Key_Space:
        return "Space";
    case Qt::Key_Escape:
        return "Esc";
    default:
        return "F" + std::to_string(key - Qt::Key_F1 + 1);
    }
}

class HeldKeysWalk : public SessionWalk {
protected:
    // What a key did: what it asked, opened or wrote, whether it switched or closed the window.
    struct Seen {
        qsizetype boxes = 0, dialogs = 0;
        size_t inputs = 0, programs = 0, help = 0, menus = 0;
        QPointer<modShell::QvModuleWindow> module;
        bool shown = false;
        qint64 changes = 0;
        int beeps = 0;
    };
    Seen Now(QWidget* window) {
        return Seen{boxes ? boxes->asked.size() : 0,
                    dialogs ? dialogs->shown.size() : 0,
                    inputBoxes.size(),
                    shellCalls.size(),
                    helpCalls.size(),
                    popups.calls.size(),
                    main ? main->frmCur() : nullptr,
                    window && window->isVisible(),
                    Changes(),
                    beeps};
    }
    // The actions between two looks, and what they were.
    static int Actions(const Seen& a, const Seen& b, std::string* what, bool* modal) {
        int n = 0;
        const auto add = [&](qint64 count, const char* name) {
            if (count > 0) {
                n += int(count);
                *what += " " + std::to_string(count) + " " + name + ";";
            }
        };
        add(b.boxes - a.boxes, "question(s)");
        add(b.dialogs - a.dialogs, "dialog(s)");
        add(qint64(b.inputs - a.inputs), "input box(es)");
        add(qint64(b.programs - a.programs), "document(s) or program(s)");
        add(qint64(b.help - a.help), "help");
        add(qint64(b.menus - a.menus), "menu(s)");
        add(b.module != a.module || (a.shown && !b.shown) ? 1 : 0, "switch or closing of the window");
        add(b.changes != a.changes ? 1 : 0, "write(s) to the file");
        add(b.beeps - a.beeps, "beep(s)");
        *modal = b.boxes > a.boxes || b.dialogs > a.dialogs || b.inputs > a.inputs;
        return n;
    }

    // A key given to a widget of the window: a button or a list, or none for the window's own keys.
    struct Target {
        QString path;
        Qt::Key key;
    };
    static QString PathOf(QWidget* window, const QWidget* w) {
        QStringList names;
        for (const QWidget* at = w; at && at != window; at = at->parentWidget())
            names.prepend(at->objectName() + ":" + at->metaObject()->className());
        return names.join('/');
    }
    static QWidget* Find(QWidget* window, const QString& path) {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (PathOf(window, w) == path && w->isVisible() && w->isEnabled())
                return w;
        return nullptr;
    }
    static QList<Target> Targets(QWidget* window) {
        QList<Target> targets;
        for (QWidget* w : modControls::WindowControls(window)) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != window->window())
                continue;
            const bool button = qobject_cast<QvCmd3*>(w) || qobject_cast<QPushButton*>(w);
            const auto* lv = qobject_cast<QvLV3*>(w);
            const auto* list = qobject_cast<QvList3*>(w);
            if (button || (lv && lv->ListItemsCount() > 0) || (list && list->ListCount() > 0))
                for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space})
                    targets << Target{PathOf(window, w), key};
        }
        targets << Target{QString(), Qt::Key_Escape};
        for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f)
            targets << Target{QString(), Qt::Key(f)};
        return targets;
    }

    // Shows the state, focuses the target (the window's own focus for its own
    // keys) and gives the keys, each group once the program has taken those
    // before; the actions, or -1 when the target is not there.
    int Try(QWidget* window, const State& state, const Target& target, const std::vector<std::function<void()>>& keys,
            std::string* what, bool* modal) {
        state.show();
        const QPointer<QWidget> alive(window);
        const auto focusTarget = [&] {
            if (!alive || !alive->isVisible())
                return false;
            if (QApplication::activeWindow() != window->window())
                Activate(window->window());
            if (!target.path.isEmpty()) {
                QWidget* w = Find(window, target.path);
                if (!w)
                    return false;
                modControls::FocusTaker(w)->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
            }
            const QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == window->window();
        };
        if (!focusTarget())
            return -1;
        const Seen before = Now(window);
        for (const auto& queue : keys) {
            // Pressed again where it was pressed first.
            if (&queue != &keys.front() && !focusTarget())
                break;
            queue();
            EXPECT_TRUE(quorvtest::TakeKeys(10000)) << "the keys were still waiting after 10 s";
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
        return Actions(before, Now(alive), what, modal);
    }

    // The tries of a key: tapped; held; and, where the tap asked or opened a
    // window, released where that blocked it, and pressed again once it closed.
    static std::vector<std::function<void()>> Keys(const Target& target, int attempt) {
        const quorvtest::DisplayKey key = KeyOf(target.key);
        switch (attempt) {
        case 0:
            return {[key] { quorvtest::QueueTappedKey(key); }};
        case 1:
            return {[key] { quorvtest::QueueHeldKey(key); }};
        default:
            return {[key] { quorvtest::QueueHeldKey(key, 0, 0, true, QGuiApplication::focusWindow()); },
                    [key] { quorvtest::QueueTappedKey(key); }};
        }
    }
    static constexpr const char* kAttempts[] = {"tapped", "held",
                                                "pressed again after its release went to the window its box blocked"};

    // Walks every key of every state of the form shown as the user meets it,
    // showing it again wherever a key closed it or switched it away.
    int WalkForm() {
        struct Tried {
            int tapped = 0;
            bool modal = false;
            bool stays = false; // the window is still as shown after the tap
            std::string what;
            bool again[3] = {};
        };
        std::map<std::pair<QString, int>, Tried> tried; // by target and key
        std::vector<std::pair<std::string, QList<Target>>> offered;
        size_t atState = 0, atTarget = 0;
        int attempt = 0, walked = 0, showings = 0;
        bool done = false;
        while (!done) {
            const bool shown = WithFormShown([&](QWidget* window) {
                ++showings;
                const bool bare = Form() == "frmMDIMain";
                // The main window itself, no module window in it: one a key showed goes by its close box.
                if (modShell::QvModuleWindow* shown = main->frmCur(); bare && shown && shown->CloseBox()) {
                    QTest::mouseClick(shown->CloseBox(), Qt::LeftButton);
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                const QPointer<QWidget> alive(window);
                const QPointer<modShell::QvModuleWindow> module = main->frmCur();
                // Still as the walk showed it: else it is shown again for the next try.
                const auto here = [&] {
                    return alive && alive->isVisible() && ((ModuleIndex() < 0 && !bare) || main->frmCur() == module);
                };
                shelltest::KeyedDialogs keyedDialogs;
                dialogs = &keyedDialogs;
                const QList<State> states = States(window);
                for (; atState < size_t(states.size()); ++atState, atTarget = 0) {
                    const State& state = states[int(atState)];
                    if (offered.size() <= atState) {
                        // Each button and list once, in the first state that shows it; the window's own keys in its
                        // first.
                        state.show();
                        QList<Target> targets;
                        for (const Target& t : Targets(window))
                            if ((t.path.isEmpty() && atState == 0) ||
                                (!t.path.isEmpty() && !tried.count({t.path, t.key}))) {
                                tried[{t.path, t.key}];
                                targets << t;
                            }
                        offered.emplace_back(state.name, targets);
                    }
                    const QList<Target>& targets = offered[atState].second;
                    for (; atTarget < size_t(targets.size()); ++atTarget, attempt = 0) {
                        const Target& target = targets[int(atTarget)];
                        Tried& t = tried[{target.path, target.key}];
                        const std::string where = state.name + ", " + KeyName(target.key) + " on " +
                                                  (target.path.isEmpty() ? std::string("the window")
                                                                         : target.path.section('/', -1).toStdString());
                        for (; attempt < 3; ++attempt) {
                            if ((attempt == 1 && t.tapped <= 0) || (attempt == 2 && !(t.modal && t.stays)))
                                break;
                            std::string what;
                            bool modal = false;
                            const int actions = Try(window, state, target, Keys(target, attempt), &what, &modal);
                            EXPECT_TRUE(keyedDialogs.closedByHeldKey.isEmpty())
                                << where << ", " << kAttempts[attempt] << ": a dialog closed by the key still down: "
                                << keyedDialogs.closedByHeldKey.join(", ").toStdString();
                            keyedDialogs.closedByHeldKey.clear();
                            if (actions < 0)
                                break;
                            if (attempt == 0) {
                                t.tapped = actions;
                                t.modal = modal;
                                t.what = what;
                                t.stays = here();
                                walked += actions > 0 ? 1 : 0;
                            } else {
                                const int expected = attempt == 1 ? t.tapped : 2 * t.tapped;
                                if (actions != expected && !t.again[attempt]) {
                                    // A command that toggles (Edit, then Update) does another thing
                                    // every other time: the key is tried once more.
                                    t.again[attempt] = true;
                                    if (!here()) {
                                        dialogs = nullptr;
                                        return;
                                    }
                                    --attempt;
                                    continue;
                                }
                                EXPECT_EQ(actions, expected) << where << ", " << kAttempts[attempt] << ":" << what
                                                             << " (tapped:" << t.what << ")";
                            }
                            if (!here()) {
                                ++attempt;
                                dialogs = nullptr;
                                return; // shown again for the next try
                            }
                        }
                    }
                }
                done = true;
                dialogs = nullptr;
            });
            if (!shown) {
                EXPECT_GT(showings, 0)
                    << "a window of the session that the walk neither shows nor names in kNotShownInTheSession";
                break;
            }
            if (showings > 200) {
                ADD_FAILURE() << "the window closed at more than 200 tries";
                break;
            }
        }
        return walked;
    }

    shelltest::KeyedBoxes* boxes = nullptr;
    shelltest::KeyedDialogs* dialogs = nullptr;
};

TEST_P(HeldKeysWalk, AKeyActsOncePerPressWhereItWentDown) {
    if (User() == "Master" && kNotShownInTheSession.count(Form()))
        GTEST_SKIP() << kNotShownInTheSession.at(Form()).toStdString();
    shelltest::KeyedBoxes keyedBoxes;
    boxes = &keyedBoxes;
    // Each module window's first showing asks and writes what later ones do not: done before the keys.
    for (int index = 0; index < 5; ++index)
        ShowModule(index);
    const int walked = WalkForm();
    EXPECT_TRUE(keyedBoxes.answeredByHeldKey.isEmpty())
        << "answered by a key held from before: " << keyedBoxes.answeredByHeldKey.join("\n/ ").toStdString();
    boxes = nullptr;
    RecordProperty("Walked", walked);
}

INSTANTIATE_TEST_SUITE_P(Session, HeldKeysWalk, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
