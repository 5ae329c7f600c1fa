/*
 * Drives the program with invented keys, clicks and log-ins, or with a recorded list of steps, and
 * checks after the events that its data still adds up. Run installs handlers for message boxes,
 * input boxes, menus and dialogs, starts the program and then loops over Event, Settle and the
 * checks until the count, the replay's end or a first fault. Random choices come from Pick, and
 * each choice is recorded as a line of text before it is carried out, so a failed or killed walk
 * can print the steps that led there. A dialog nests: its handler calls Event again one level
 * deeper and then has to close it. When the program ends, Restart clears its state, checks the
 * file it left and starts it again at a later time of the walk's clock.
 */
#include "walk.h"

#include "httpserver.h"
#include "journeys/invariants.h"
#include "sessionguard.h"
#include "support/payrollinvariants.h"

#include "core/datafile.h"
#include "core/datastore.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/frmlogin.h"
#include "core/ui/session.h"
#include "controls/qvcombo.h"
#include "controls/qvtext3.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "platform/vbdate.h"
#include "program/sessionhooks.h"
#include "shell/frmmdimain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUORV_WALK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// A nested test, because a compiler without __has_feature could not parse the call if it stood on
// the line of the #elif.
#define QUORV_WALK_ASAN 1
#endif
#endif
#ifdef QUORV_WALK_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace walk {

namespace {

// ---- What a death prints ----
// The walk's seed and steps as they grow, ready for a death to write them out
// (a crash, a sanitizer's report, an abort, the watchdog): the steps of the
// table of replayed sequences.
std::string g_head, g_body;
// Milliseconds of Now() at the last Settle. Atomic, as the watchdog's thread reads it while the
// walk writes it.
std::atomic<int64_t> g_heartbeat{0};
// True only while Run is at work. It arms the watchdog and lets WriteTrail print, so a death
// outside a walk prints no steps.
std::atomic<bool> g_walking{false};

// Milliseconds of the steady clock, which does not jump when the machine's time is set. The walk's
// own `clock` is another thing: the date and time the program is told.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes straight to the descriptor, past any stream buffer that would be lost when the process
// dies. One write may take only part of the text, so the loop goes on from what was taken and
// gives up when nothing was.
void WriteOut(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

// Prints the steps once at most: the exchange clears the flag as it reads it. The watchdog writes
// the trail and then aborts, and the SIGABRT handler that follows finds the flag down and prints
// nothing more.
void WriteTrail() {
    if (!g_walking.exchange(false))
        return;
    // The head ends with an opening brace and the body holds the quoted steps, so with the closing
    // brace the output is a C++ list ready to paste.
    WriteOut(g_head);
    WriteOut(g_body);
    WriteOut("}\n");
}

void OnSignal(int signal) {
    WriteTrail();
    // With the default action back in place the signal raised again ends the process, so whoever
    // started the test sees the real signal as the cause of death.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Installed once: the sanitizers report first and then call back; without them
// the crash's signal writes the steps before the default action.
void InstallDeathReport() {
    // Run comes here for every walk of the process; without the flag each one would start another
    // watchdog thread.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
#ifdef QUORV_WALK_ASAN
    __sanitizer_set_death_callback([] { WriteTrail(); });
#else
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, OnSignal);
#endif
    // Needed in both builds: the watchdog's own std::abort arrives here too.
    std::signal(SIGABRT, OnSignal);
    // A walk stuck in one event (a loop, a wait nobody ends) for this long dies
    // with its steps.
    const int limit = qEnvironmentVariableIsSet("QUORV_WALK_HANG_SECONDS")
                          ? qEnvironmentVariableIntValue("QUORV_WALK_HANG_SECONDS")
                          : 240;
    // Detached, as it watches until the process ends and nobody joins it. The limit is captured by
    // value because this function has returned long before the thread is done with it.
    std::thread([limit] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            // With the limit at 240 the walk dies once 240000 ms have passed since the last
            // Settle. Time between walks does not count, as g_walking is down then.
            if (g_walking && Now() - g_heartbeat > int64_t(limit) * 1000) {
                WriteOut("The walk has waited " + std::to_string(limit) + " s for one event to end.\n");
                WriteTrail();
                std::abort();
            }
        }
    }).detach();
}

QString Quoted(const QString& step) {
    // Backslashes are doubled before the quotes are escaped. The other way round, the backslash
    // put before a quote would itself be doubled and the literal would end too early.
    QString s = step;
    s.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + s + '"';
}

// ---- Keys ----

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The spellings are part of the recorded steps: RandomEvent writes them and ParseKey compares them
// exactly, capitals included. A renamed key makes older replays lose that step.
const QList<std::pair<QString, Qt::Key>>& NamedKeys() {
    static const QList<std::pair<QString, Qt::Key>> keys = {
        {"Esc", Qt::Key_Escape}, {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space},   {"Tab", Qt::Key_Tab},
        {"Backspace", Qt::Key_Backspace}, {"Up", Qt::Key_Up},  {"Down", Qt::Key_Down},     {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},    {"Menu", Qt::Key_Menu},  {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
    };
    return keys;
}

// "a", "7", ".", "Alt+F", "Shift+Tab", "F5", "Esc"...
std::optional<KeyPress> ParseKey(QString name) {
    // Each prefix is tried once, in the order Alt, Shift, Ctrl, so several modifiers must be
    // written in that order: "Alt+Shift+Tab" is read, "Shift+Alt+Tab" gives no key. A name that is
    // not known gives nullopt, and Key then sends nothing.
    Qt::KeyboardModifiers modifiers;
    for (const auto& [prefix, modifier] : {std::pair{QString("Alt+"), Qt::AltModifier},
                                           std::pair{QString("Shift+"), Qt::ShiftModifier},
                                           std::pair{QString("Ctrl+"), Qt::ControlModifier}})
        if (name.startsWith(prefix)) {
            modifiers |= modifier;
            name = name.mid(prefix.size());
        }
    // The case of a letter does not matter: "a" and "A" are both Key_A with no Shift, which has to
    // be written as a prefix.
    if (name.size() == 1) {
        const QChar c = name[0].toUpper();
        if (c >= 'A' && c <= 'Z')
            return KeyPress{Qt::Key(Qt::Key_A + (c.unicode() - 'A')), modifiers};
        if (c >= '0' && c <= '9')
            return KeyPress{Qt::Key(Qt::Key_0 + (c.unicode() - '0')), modifiers};
        if (c == '.')
            return KeyPress{Qt::Key_Period, modifiers};
    }
    // A lone "F" is the letter and was taken above. "F12" gives n = 12 and so Key_F1 + 11; "F13"
    // falls through and ends as unknown.
    if (name.size() >= 2 && name[0] == 'F') {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12)
            return KeyPress{Qt::Key(Qt::Key_F1 + n - 1), modifiers};
    }
    for (const auto& [text, key] : NamedKeys())
        if (name == text)
            return KeyPress{key, modifiers};
    return std::nullopt;
}

// ---- Widgets by path ----

// A widget's name in a path: its object name, or its class (a menu's title with it).
QString NameOf(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    // The brackets mark a class name. A QMenu without an object name and titled "&File" becomes
    // "(QMenu:File)", with the mnemonic's ampersand taken out.
    QString name = "(" + QString::fromLatin1(w->metaObject()->className());
    if (auto* menu = qobject_cast<const QMenu*>(w))
        name += ":" + QString(menu->title()).remove('&');
    return name + ")";
}

// Children that are windows themselves, such as dialogs and menus, are left out, since their paths
// start at their own name. Segment and ChildBySegment both count in this order; if they used
// different lists, "#2" would find another widget.
QList<QWidget*> ChildWidgets(const QWidget* parent) {
    QList<QWidget*> children;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            children << w;
    return children;
}

// "name" or "name#2" (the third of its siblings of that name).
QString Segment(const QWidget* w, const QList<QWidget*>& siblings) {
    const QString name = NameOf(w);
    int index = 0;
    for (const QWidget* s : siblings) {
        if (s == w)
            break;
        if (NameOf(s) == name)
            ++index;
    }
    return index == 0 ? name : name + "#" + QString::number(index);
}

// The path of a widget from its window: "frmMDIMain/frmMDIPaymentManager/qvcmd(2)".
QString PathOf(const QWidget* w) {
    QStringList segments;
    // A widget without a parent is a window, so inside the loop parentWidget() is not null.
    for (; w && !w->isWindow(); w = w->parentWidget())
        segments.prepend(Segment(w, ChildWidgets(w->parentWidget())));
    if (w)
        segments.prepend(NameOf(w));
    return segments.join('/');
}

// The reverse of Segment, null when there is no such child.
QWidget* ChildBySegment(const QWidget* parent, const QString& segment) {
    const QString name = segment.section('#', 0, 0);
    const int index = segment.contains('#') ? segment.section('#', 1).toInt() : 0;
    // The && lets `seen` grow only at a child of the right name. For "qvcmd#2" the first two
    // matches make it 1 and 2, and the third, compared at 2, is returned.
    int seen = 0;
    for (QWidget* w : ChildWidgets(parent))
        if (NameOf(w) == name && seen++ == index)
            return w;
    return nullptr;
}

// The widget of a path, in the window in front when its name fits, else in any window shown.
QWidget* Resolve(const QString& path, QWidget* front) {
    // Returns null when no shown window has the whole path. Several windows may share a name, so
    // the rest of the path is tried in each of them, the front one first.
    const QStringList segments = path.split('/');
    QList<QWidget*> windows;
    if (front && NameOf(front) == segments.value(0))
        windows << front;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != front && w->isVisible() && NameOf(w) == segments.value(0))
            windows << w;
    for (QWidget* w : windows) {
        // Starts at 1 because segment 0 is the window's name; a path of one segment gives the
        // window itself.
        for (int i = 1; w && i < segments.size(); ++i)
            w = ChildBySegment(w, segments[i]);
        if (w)
            return w;
    }
    return nullptr;
}

// The window is compared because findChildren also returns the widgets of child windows, which a
// click on this window would not reach. The visible region is empty for a widget that is shown but
// wholly clipped away, for instance scrolled out of its area.
bool Clickable(const QWidget* w, const QWidget* window) {
    return w->window() == window && w->isVisible() && w->isEnabled() && w->width() > 2 && w->height() > 2 &&
           !w->visibleRegion().isEmpty();
}

// Where the user acts: controls that take the focus, buttons, bars and tabs.
bool Interactive(const QWidget* w) {
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenu*>(w);
}

// The items of a menu or menu bar one may click.
QList<QAction*> Items(const QWidget* w) {
    // Disabled items stay in the list, since a person can click on them as well; ChooseFromMenu
    // filters more strictly because its answer is carried out as a choice.
    QList<QAction*> items;
    for (QAction* a : w->actions())
        if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty())
            items << a;
    return items;
}

// An invalid rectangle for other widgets tells RandomEvent to choose a point in the widget
// instead.
QRect ItemRect(const QWidget* w, QAction* a) {
    if (auto* menu = qobject_cast<const QMenu*>(w))
        return menu->actionGeometry(a);
    if (auto* bar = qobject_cast<const QMenuBar*>(w))
        return bar->actionGeometry(a);
    return QRect();
}

// These words stand in the "box" steps and ButtonOf compares them on the way back, so both
// directions go through this one function.
QString ButtonWord(int result) {
    switch (result) {
    case vb::vbOK: return "OK";
    case vb::vbCancel: return "Cancel";
    case vb::vbAbort: return "Abort";
    case vb::vbRetry: return "Retry";
    case vb::vbIgnore: return "Ignore";
    case vb::vbYes: return "Yes";
    case vb::vbNo: return "No";
    default: return "Esc";
    }
}

// Turns a recorded word back into the result of this box. A word that no button of the box bears
// ends at the default button, which is how the "Enter" of a replay that ran out of matching steps
// is answered.
int ButtonOf(const QString& word, const vb::MsgBoxCall& call) {
    const QList<int> buttons = vb::MsgBoxButtons(call.buttons);
    for (int b : buttons)
        if (ButtonWord(b) == word)
            return b;
    if (word == "Esc" && vb::MsgBoxEscapeResult(call.buttons) != 0)
        return vb::MsgBoxEscapeResult(call.buttons);
    return vb::MsgBoxDefaultResult(call.buttons);
}

// A prompt's first line, for a person reading the steps.
QString FirstLine(const QString& prompt) {
    // Blank lines at the start are skipped. AnswerBox also compares the result with fixed prompts,
    // so a text to be recognised there must fit within the 60 characters.
    return prompt.section(QRegularExpression("[\r\n]"), 0, 0, QString::SectionSkipEmpty).trimmed().left(60);
}

QString Kind(const QString& step) {
    return step.section(' ', 0, 0);
}

} // namespace

// ---- Set-up ----

Walk::Walk() = default;
Walk::~Walk() = default;

void Walk::SetUp() {
    Household::SetUp();
    // A fatal assertion leaves only the function it stands in, so a failure in the base set-up has
    // to be looked for here.
    if (HasFatalFailure())
        return;
    // A week of the household's life through the journeys' commands: days
    // planned, visits, paid and unpaid time sheet entries.
    ASSERT_TRUE(RunSteps({"plan-day 0 OK 2", "plan-day 1 OK 0", "plan-day 2 OK 1", "visit Ann 0,1 All YYY OK",
                          "visit Bob 0 All YYY OK", "day 1", "visit Ann 0 All YYY OK", "visit Bob 0,1 All YYY OK",
                          "day 3", "visit Ann 0,2 All YYY OK", "pay Ann Unpaid -", "pay Bob Unpaid -", "day 2",
                          "visit Bob 0 All YYY OK", "visit Ann 1 All YYY OK", "plan-day 1 OK 2"}));
    // The program starts from nothing but its files: the household's session ends.
    CloseSession();
    modMain::gstrCurrentUser.clear();
    modMain::ResetServices();
    modProgram::InstallSessionHooks();
    // The end of the program only raises this flag. The loops of Run and RunDialog look at it
    // between events, and Run then calls Restart.
    modMain::SetEndProgramHandler([this](int) { ended = true; });
    // The job board answers from this machine; any relative path the user types
    // lands in the test's scratch folder.
    jobBoard = std::make_unique<quorvtest::HttpServer>();
    vb::SaveSetting("JobBoardWebSite", jobBoard->url(QString()));
    // The household began before the walk.
    vb::SaveSetting("InceptionDate", "11/1/2024");
    workingFolder = QDir::currentPath();
    QDir::setCurrent(scratchPath());
    // Taken last, when the settings above are saved and the session is closed; Restart calls
    // Restore on it before each new start.
    fresh = std::make_unique<quorvtest::SessionSnapshot>();
}

void Walk::TearDown() {
    // Disarms the watchdog first, in case Run was left before its own end.
    g_walking = false;
    // Menus may be open one within another; each pass closes the one on top until none is left.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QDir::setCurrent(workingFolder);
    Household::TearDown();
    fresh.reset();
    jobBoard.reset();
}

// ---- The walk ----

bool Walk::RunWalk(uint32_t walkSeed, int count) {
    // Seeding again here makes a walk depend on its own seed and not on walks run before it in the
    // same process.
    seed = walkSeed;
    rng.seed(walkSeed);
    replaying = false;
    return Run(count);
}

bool Walk::Replay(const QStringList& given) {
    // The seed is only a label in the messages here, as a replay draws nothing. With no limit on
    // the count, the end of the list is what stops it.
    seed = 0;
    replaying = true;
    replay = given;
    cursor = 0;
    return Run(std::numeric_limits<int>::max());
}

bool Walk::Run(int count) {
    // Each setter hands back the handler it replaces. The four are put back after the walk,
    // because these lambdas hold `this` and must not be called once the walk is gone.
    const vb::MsgBoxHandler boxes = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& c) { return AnswerBox(c); });
    const vb::InputBoxHandler inputs =
        vb::SetInputBoxHandler([this](const vb::InputBoxCall& c) { return AnswerInput(c); });
    const vb::PopupHandler popupMenus =
        vb::SetPopupHandler([this](QMenu* menu, const QPoint&) { return ChooseFromMenu(menu); });
    const vb::ModalHandler dialogs = vb::SetModalHandler([this](QDialog* d) { return RunDialog(d); });
    InstallDeathReport();
    // A control's own menu run in an event loop of its own (a scroll bar's, a
    // spin box's) waits for the user: Esc ends it, as a person would.
    QTimer nested;
    nested.setInterval(50);
    QObject::connect(&nested, &QTimer::timeout, [] {
        // Settle calls processEvents without an event loop of its own, so the level is 0 there and
        // a menu opened by the walk stays open for its next events. A level above 0 means that
        // something runs a loop and waits inside an event.
        if (QThread::currentThread()->loopLevel() == 0)
            return;
        if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->windowHandle())
            QTest::simulateEvent(popup->windowHandle(), true, Qt::Key_Escape, Qt::NoModifier, QString(), false);
    });
    nested.start();
    // Kept as a member because RunDialog's inner events count against the same limit.
    budget = count;
    g_head = "The walk of seed " + std::to_string(seed) +
             " died; its steps, for the table of replayed sequences:\n{";
    g_body.clear();
    // Set before g_walking goes up: otherwise the watchdog could measure from the end of an
    // earlier walk, or from zero, and abort at once.
    g_heartbeat = Now();
    g_walking = true;
    steps.clear();
    faults.clear();
    divergences.clear();
    events = depth = checks = 0;
    ended = false;
    handBefore.reset();
    hand = {};
    // Every walk begins at 08:00 and Event adds a minute each time, so the program's dates follow
    // from the steps and not from how fast the test runs.
    clock = QDateTime(Today(), QTime(8, 0));
    vb::SetClockForTests(clock);
    // What the household's week noted was checked by its steps.
    errorLogRead = 0;
    journeys::NewErrorLogLines(errorLogRead);

    modMain::Main();
    Settle();
    while (events < count && faults.isEmpty()) {
        if (replaying && cursor >= replay.size())
            break;
        // Looked at before the next event, as an ended program has no window to act on. A restart
        // does not count as an event.
        if (ended) {
            Restart();
            continue;
        }
        Event();
        Settle();
        // Comes after Settle, when the program has carried out the change confirmed in the box;
        // the difference to the reading made before it is then the user's own edit.
        TakeHandChanges();
        // The walk injects no failure: a line in err.log is a normal step that logs.
        for (const QString& line : journeys::NewErrorLogLines(errorLogRead))
            Fail("err.log gained: " + line);
        if (!ended && !Front())
            Fail("the program shows no window and has not ended");
        // The full check is slow to run after every event, so it runs only when the count stands
        // at a multiple of 25. Events inside a dialog count too: an event that starts at 23 and
        // leads to four inner ones leaves the count at 28 and passes 25 by.
        if (!ended && modMain::gdbMain && events % 25 == 0)
            for (const QString& f : Faults())
                Fail(f);
    }
    // What the walk left, read as the next start would, and counted to see that its events did something.
    if (faults.isEmpty()) {
        // The walk may stop while the program is ended or still at its login, with no data file
        // open. A session is then opened just for this reading and closed again; an open one is
        // used as it is.
        const bool closed = ended || !modMain::gdbMain;
        if (closed)
            OpenSession();
        for (const QString& f : Faults())
            Fail(f);
        dao::Database& db = *modMain::gdbMain;
        std::cout << "seed " << seed << ": " << db.Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong()
                  << " time sheet entries (" << db.Scalar("SELECT COUNT(*) FROM [Work Journal] WHERE [PaidFor] <> 0").toLong()
                  << " paid), " << db.Scalar("SELECT COUNT(*) FROM [Payment Journal]").toLong() << " checks ("
                  << db.Scalar("SELECT COUNT(*) FROM [Payment Journal] WHERE [Void] <> 0").toLong() << " void), "
                  << db.Scalar("SELECT COUNT(*) FROM [Routine Schedule]").toLong() << " planned days" << std::endl;
        if (closed)
            CloseSession();
    }
    g_walking = false;
    vb::SetMsgBoxHandler(boxes);
    vb::SetInputBoxHandler(inputs);
    vb::SetPopupHandler(popupMenus);
    vb::SetModalHandler(dialogs);

    QStringList quoted;
    for (const QString& s : steps)
        quoted << Quoted(s);
    if (!faults.isEmpty()) {
        // ADD_FAILURE does not leave the function, so all faults and the steps are printed.
        for (const QString& f : faults)
            ADD_FAILURE() << "seed " << seed << ", event " << events << ": " << f.toStdString();
        std::cout << "The walk of seed " << seed << " failed at event " << events
                  << "; its steps, for the table of replayed sequences:\n{" << quoted.join(",\n ").toStdString()
                  << "}" << std::endl;
    }
    std::cout << "seed " << seed << ": " << events << " events, " << steps.size() << " steps, " << checks
              << " checks" << std::endl;
    // Divergences are told but do not fail the walk: a program that has changed since the
    // recording may ask for other things and still be right.
    if (!divergences.isEmpty())
        std::cout << "the replay went its own way " << divergences.size() << " times, first: "
                  << divergences.first().toStdString() << std::endl;
    return faults.isEmpty();
}

// A lasting fault is found again by each later check, and is listed once.
void Walk::Fail(const QString& fault) {
    if (!faults.contains(fault))
        faults << fault;
}

// A number from 0 to n - 1, and 0 without a draw when there is nothing to choose from. Every draw
// moves the generator on, so a Pick added, removed or moved changes all that follows for the same
// seed; a recorded list of steps does not depend on it.
int Walk::Pick(int n) {
    return n <= 0 ? 0 : int(rng() % uint32_t(n));
}

// Called before the step is carried out, so the step that kills the process is already in g_body
// when the trail is written. The trace is indented by the depth of dialogs.
void Walk::Record(const QString& step) {
    steps << step;
    if (qEnvironmentVariableIsSet("QUORV_WALK_TRACE"))
        std::cout << std::string(size_t(depth) * 2, ' ') << step.toStdString() << std::endl;
    g_body += (steps.size() > 1 ? ",\n " : "") + Quoted(step).toStdString();
}

// Gives the handlers their answer. A random walk makes and records one. A replay takes the next
// step if it is of the kind asked for; if not, it notes the divergence, leaves the cursor where it
// is and returns the fallback, which is not recorded.
QString Walk::Next(const QString& kind, const std::function<QString()>& make, const QString& fallback) {
    if (!replaying) {
        const QString step = make();
        Record(step);
        return step;
    }
    if (cursor < replay.size() && Kind(replay[cursor]) == kind) {
        Record(replay[cursor]);
        return replay[cursor++];
    }
    divergences << QString("step %1 (%2) where the program asked for a %3")
                       .arg(cursor + 1)
                       .arg(replay.value(cursor, "none left"), kind);
    return fallback;
}

void Walk::Settle() {
    QCoreApplication::processEvents();
    // Outside any dialog the event loop is back at its top: what was deleted later goes now.
    if (depth == 0) {
        // Objects given to deleteLater wait for an event loop to come back to their level, which
        // plain processEvents does not do for them here. Inside a dialog this is skipped, as code
        // further up the stack may still use them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The sign of life for the watchdog: the event before it has ended.
    g_heartbeat = Now();
}

// The window that would get the user's input: an open menu or list goes before a modal dialog, and
// that before the active window. The later choices serve when no window is active. Null means
// nothing is shown, which Run counts as a fault unless the program has ended.
QWidget* Walk::Front() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (QWidget* main = modShell::frmMDIMain::Instance(); main && main->isVisible())
        return main;
    if (QWidget* login = modMain::LoginWindow(); login && login->isVisible())
        return login;
    // Tool tips are windows too, but nobody acts on them; their class is private to Qt, hence the
    // comparison by name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("QTipLabel"))
            return w;
    return nullptr;
}

// ---- Events ----

void Walk::Event() {
    QWidget* front = Front();
    // Keys and focus depend on the active window, so the front one is made active first. Popups
    // are left alone, as they take the input without being active.
    if (front && !qobject_cast<QMenu*>(front) && front != QApplication::activePopupWidget() &&
        QApplication::activeWindow() != front) {
        front->activateWindow();
        QCoreApplication::processEvents();
    }
    const bool atLogin = depth == 0 && front && front == modMain::LoginWindow();
    QString step;
    if (!replaying) {
        if (!front)
            return;
        // An odd seed starts with an assistant's visit, an even one with the Master's session.
        if (atLogin && events == 0)
            step = "login " + (seed % 2 ? journeys::Assistants()[Pick(2)] : QString("Master"));
        else
            step = atLogin && Pick(10) < 9 ? RandomLogIn() : RandomEvent(front);
        Record(step);
    } else {
        // A step the program did not ask for this time is passed over.
        while (cursor < replay.size() && !QStringList{"key", "click", "login"}.contains(Kind(replay[cursor]))) {
            // The "end" belongs to RunDialog, which is waiting for it. Passed over here, it would
            // make the dialog swallow the steps that follow it.
            if (depth > 0 && Kind(replay[cursor]) == "end")
                return;
            divergences << QString("step %1 (%2) passed over").arg(cursor + 1).arg(replay[cursor]);
            ++cursor;
        }
        if (cursor >= replay.size())
            return;
        step = replay[cursor++];
        Record(step);
    }
    // Counted, and the clock moved, before the step is carried out, because the step may open a
    // dialog whose own events go on counting from here.
    ++events;
    clock = clock.addSecs(60);
    vb::SetClockForTests(clock);
    // In "click left 40 12 frmMDIMain/..." the path is everything from the fifth word on, so a
    // name with spaces in it stays whole.
    const QStringList words = step.split(' ');
    if (words[0] == "key")
        Key(words.value(1));
    else if (words[0] == "login")
        LogIn(words.value(1), words.value(2) == "wrong");
    else if (words[0] == "click")
        Click(words.value(1), QPoint(words.value(2).toInt(), words.value(3).toInt()), step.section(' ', 4));
}

// Master comes three times in five, and one log-in in twenty has the wrong passcode.
QString Walk::RandomLogIn() {
    static const QStringList who = {"Master", "Master", "Master", "Ann", "Bob"};
    return "login " + who[Pick(int(who.size()))] + (Pick(20) == 0 ? " wrong" : "");
}

// Two events in five are clicks. The others are keys, and so is a click for which the window
// offers no widget.
QString Walk::RandomEvent(QWidget* window) {
    if (Pick(100) < 40) {
        QList<QWidget*> primary, others;
        QList<QWidget*> all = window->findChildren<QWidget*>();
        all.prepend(window);
        for (QWidget* w : all)
            if (Clickable(w, window))
                (Interactive(w) ? primary : others) << w;
        // Controls are preferred: when there are both kinds, one click in five goes to a widget
        // that is not interactive, such as a label or a bare surface.
        const QList<QWidget*>& from = primary.isEmpty() || (!others.isEmpty() && Pick(5) == 0) ? others : primary;
        if (!from.isEmpty()) {
            QWidget* w = from[Pick(int(from.size()))];
            const int roll = Pick(100);
            const QString how = roll < 70 ? "left" : roll < 85 ? "right" : "double";
            QPoint at(w->width() / 2, w->height() / 2);
            // Menus and menu bars are hit in the middle of an item, since a random point would
            // often miss them. Other widgets are clicked half the time at a random point and else
            // in their middle.
            if (const QList<QAction*> items = Items(w); !items.isEmpty() && ItemRect(w, items[0]).isValid())
                at = ItemRect(w, items[Pick(int(items.size()))]).center();
            else if (Pick(2))
                at = QPoint(Pick(w->width()), Pick(w->height()));
            // The point is relative to the widget and not to the window, so the step still fits
            // when the widget has moved.
            return QString("click %1 %2 %3 %4").arg(how).arg(at.x()).arg(at.y()).arg(PathOf(w));
        }
    }
    // The limits below add up, so each band is as wide as the difference to the one before: a roll
    // of 30 lies between 28 and 40 and gives Alt with a letter, 12 in a hundred. What is left from
    // 96 on is the Menu key.
    const int roll = Pick(100);
    const auto letter = [this] { return QString(QChar('a' + Pick(26))); };
    if (roll < 20)
        return "key " + letter();
    if (roll < 28)
        return "key " + (Pick(11) == 10 ? QString(".") : QString::number(Pick(10)));
    if (roll < 40)
        return "key Alt+" + letter().toUpper();
    // 2 + Pick(11) runs from F2 to F12; F1 is not drawn.
    if (roll < 48)
        return QString("key F%1").arg(2 + Pick(11));
    if (roll < 56)
        return "key Esc";
    if (roll < 66)
        return "key Enter";
    if (roll < 71)
        return "key Space";
    if (roll < 79)
        return Pick(4) == 0 ? "key Shift+Tab" : "key Tab";
    if (roll < 91) {
        static const QStringList arrows = {"Up", "Down", "Left", "Right"};
        return "key " + arrows[Pick(4)];
    }
    if (roll < 96)
        return Pick(2) ? "key Backspace" : Pick(2) ? "key Home" : "key End";
    return "key Menu";
}

void Walk::Key(const QString& name) {
    const std::optional<KeyPress> press = ParseKey(name);
    if (!press)
        return;
    // Key by key as the keyboard sends them, each to the window in front then:
    // a modifier's press may already close a menu and the window it had.
    const auto send = [this](bool down, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QWidget* front = Front();
        if (front && front->windowHandle())
            QTest::simulateEvent(front->windowHandle(), down, key, modifiers, text, false);
    };
    const std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    // The modifiers down so far. A modifier's own press does not yet carry it and its release no
    // longer does. "Alt+F" sends Alt with none, F down and up with Alt, then Alt up with none.
    Qt::KeyboardModifiers held;
    for (const auto& [modifier, key] : modifierKeys)
        if (press->modifiers & modifier) {
            send(true, key, held, QString());
            held |= modifier;
        }
    // Keys without a character send an empty text. Letters come in lower case, so Shift has to
    // raise them.
    QString text;
    if (const char ascii = QTest::keyToAscii(press->key))
        text = QString(QChar(ascii));
    if (press->modifiers & Qt::ShiftModifier)
        text = text.toUpper();
    send(true, press->key, held, text);
    send(false, press->key, held, text);
    // Released in reverse order, the last one pressed first, as nested presses end.
    for (auto it = std::rbegin(modifierKeys); it != std::rend(modifierKeys); ++it)
        if (press->modifiers & it->first) {
            held &= ~it->first;
            send(false, it->second, held, QString());
        }
}

void Walk::Click(const QString& how, const QPoint& at, const QString& path) {
    QWidget* target = Resolve(path, Front());
    // A widget that has gone or is hidden makes the click do nothing, though the event still
    // counts. Only a replay notes it as a divergence.
    if (!target || !target->isVisible() || !target->window()->windowHandle()) {
        if (replaying)
            divergences << "no " + path + " to click";
        return;
    }
    QWindow* window = target->window()->windowHandle();
    // From the widget's coordinates over the screen's to the window's. The click is given to the
    // window and Qt finds the receiver, so whatever lies on top at that point gets it, as with a
    // real mouse.
    const QPoint point = window->mapFromGlobal(target->mapToGlobal(at));
    if (how == "double")
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    else
        QTest::mouseClick(window, how == "right" ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, point);
}

// Types the user name and passcode into the login window, as a person does:
// a click into each box, the text key by key, then Enter.
void Walk::LogIn(const QString& who, bool wrong) {
    frmLogin* login = modMain::LoginWindow();
    if (!login || !login->isVisible() || !login->windowHandle())
        return;
    const bool master = who == "Master";
    const QString user = master ? journeys::MasterLogin() : journeys::LoginOf(who);
    QString pass = master ? journeys::MasterPasscode() : journeys::PasscodeOf(who);
    // The right passcode in lower case, which is a wrong one only where the right one has a
    // capital letter.
    if (wrong)
        pass = pass.toLower();
    // A click or key may close and delete the login window, so it is asked for again before each
    // further step.
    QPointer<frmLogin> window = login;
    const auto typeInto = [&window](QWidget* box, const QString& text) {
        if (!window || !window->isVisible())
            return;
        QWindow* handle = window->windowHandle();
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(box->mapToGlobal(box->rect().center())));
        // Selects what the box already holds, so that the typing replaces it.
        QTest::keyClick(handle, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            if (window)
                QTest::keyClick(handle, c.toLatin1());
    };
    typeInto(login->cbo, user);
    typeInto(login->txt, pass);
    if (window && window->isVisible())
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
}

// ---- The program's end and its next start ----

void Walk::Restart() {
    // Takes the ended program apart within the same process: popups, the login and main windows,
    // then the data file, and at last any window still shown. Pending deletions are run before the
    // snapshot is restored, so that no old window is destroyed in the middle of the next start.
    ended = false;
    // What the ended process held goes with it.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // There may be no login window left; deleting null does nothing.
    delete modMain::LoginWindow();
    if (modMain::Services().mainWindowLoaded())
        modMain::Services().unloadMainWindow();
    if (modMain::gdbMain)
        modMain::CloseDataStore();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    fresh->Restore();
    // The file as the ended program left it.
    OpenSession();
    for (const QString& f : Faults())
        Fail(f);
    CloseSession();
    for (const QString& line : journeys::NewErrorLogLines(errorLogRead))
        Fail("err.log gained at the program's end: " + line);
    // A second time, because the session opened for the checks has itself left state behind that a
    // fresh start would not have.
    fresh->Restore();
    // The next start, a little later.
    const QString step = Next(
        "start",
        [this] {
            // From 1 hour, when Pick gives 0, to 30 hours, when it gives 29, so the next start may
            // fall on a later day.
            const QDateTime next = clock.addSecs(60 * 60 * (1 + Pick(30)));
            return "start " + next.toString("yyyy-MM-dd HH:mm");
        },
        QString());
    // Empty when a replay had no "start" at this point: the clock then stays where it is. The step
    // is written to the minute, and the clock moves by whole minutes, so a replay gets the same
    // time.
    if (!step.isEmpty()) {
        const QDateTime at = QDateTime::fromString(step.section(' ', 1), "yyyy-MM-dd HH:mm");
        if (at.isValid())
            clock = at;
    }
    vb::SetClockForTests(clock);
    modMain::Main();
    Settle();
}

// ---- The platform's questions ----

int Walk::AnswerBox(const vb::MsgBoxCall& call) {
    // Answers every message box of the program. The step reads like "box Yes: Confirm update.",
    // where only the word before the colon decides and the prompt is there for the reader.
    const QList<int> buttons = vb::MsgBoxButtons(call.buttons);
    const bool escapes = vb::MsgBoxEscapeResult(call.buttons) != 0;
    const QString step = Next(
        "box",
        [&] {
            QString word;
            // EndDialog sets forcedButton to try the buttons in turn. An index past the last is
            // held at the last: for two buttons, 2 gives the button at index 1. Negative means a
            // random choice.
            if (forcedButton >= 0)
                word = ButtonWord(buttons.value(std::min<int>(forcedButton, int(buttons.size()) - 1)));
            else {
                // A box that can be escaped has one choice more than it has buttons, and that last
                // number stands for Esc.
                const int i = Pick(int(buttons.size()) + (escapes ? 1 : 0));
                word = i < buttons.size() ? ButtonWord(buttons[i]) : QString("Esc");
            }
            return "box " + word + ": " + FirstLine(call.prompt);
        },
        "box Enter:");
    const int answer = ButtonOf(step.section(' ', 1, 1).remove(':'), call);
    // The routine journal deletes or edits any entry, paid or not, as the user asks.
    const QString first = FirstLine(call.prompt);
    const QWidget* modal = QApplication::activeModalWidget();
    const bool journalEdit =
        first == "Confirm update." && modal && modal->inherits("frmRoutineJournalEntryEdit");
    // The entries are read before the answer goes back, while the program has not yet changed
    // them. A reading still waiting is kept, as the earlier one covers both changes.
    if (answer == vb::vbYes && (first == "Confirm delete routine journal" || journalEdit) && modMain::gdbMain &&
        !handBefore)
        handBefore = quorvtest::payroll::ReadEntryStates();
    return answer;
}

// Adds to `hand` what the user changed since the reading in AnswerBox. With the data file closed
// the reading is kept, and is taken at the next call with a file open, at the latest by Faults.
void Walk::TakeHandChanges() {
    if (!handBefore || !modMain::gdbMain)
        return;
    quorvtest::payroll::AddHandChanges(*handBefore, hand);
    handBefore.reset();
}

QString Walk::AnswerInput(const vb::InputBoxCall&) {
    const QString step = Next(
        "input",
        [this] {
            // Two answers in five are empty. The others are one to six characters, all digits or
            // all letters, so that number fields get something they can read as well as something
            // they cannot.
            if (Pick(5) < 2)
                return QString("input");
            QString text;
            const bool digits = Pick(2);
            for (int i = 0, n = 1 + Pick(6); i < n; ++i)
                text += digits ? QChar('0' + Pick(10)) : QChar('a' + Pick(26));
            return "input " + text;
        },
        "input");
    return step.section(' ', 1);
}

// Returns the item chosen, or null for none, which happens three times in ten. Items that open a
// submenu are not offered. Steps name the caption, so of two items with the same one the first is
// taken.
QAction* Walk::ChooseFromMenu(QMenu* menu) {
    QList<QAction*> items;
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu())
            items << a;
    const QString step = Next(
        "menu",
        [&] {
            if (items.isEmpty() || Pick(10) < 3)
                return QString("menu -");
            return "menu " + QString(items[Pick(int(items.size()))]->text()).remove('&');
        },
        "menu -");
    const QString caption = step.section(' ', 1);
    for (QAction* a : items)
        if (QString(a->text()).remove('&') == caption)
            return a;
    return nullptr;
}

// Stands in for the dialog's own event loop: acts in it for a while, then sees that it closes. An
// event may open another dialog and come back here one level deeper.
int Walk::RunDialog(QDialog* dialog) {
    // Any event below may delete the dialog, so it is checked before each use.
    QPointer<QDialog> d(dialog);
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    const QString step = Next("dialog", [&] { return "dialog " + name; }, QString());
    ++depth;
    dialog->activateWindow();
    QCoreApplication::processEvents();
    // A file chooser is left as it opened: its events would walk the disk.
    const bool chooser = qobject_cast<QFileDialog*>(dialog);
    if (!replaying) {
        // Up to 13 events. The depth already includes this dialog, so the fourth one nested gets
        // none and is closed at once, which keeps the recursion short.
        const int inner = chooser || depth > 3 ? 0 : Pick(14);
        for (int i = 0; i < inner && d && d->isVisible() && !ended && faults.isEmpty() && events < budget; ++i) {
            Event();
            Settle();
        }
    } else if (!step.isEmpty()) {
        // Entered only if the replay had a "dialog" step here; a dialog it did not expect is just
        // closed. The loop stops at this dialog's "end".
        while (d && d->isVisible() && !ended && cursor < replay.size() && Kind(replay[cursor]) != "end") {
            const int before = cursor;
            Event();
            Settle();
            // An event that read no step would be repeated forever.
            if (cursor == before)
                break;
        }
    }
    if (d && d->isVisible()) {
        // Recorded only when the walk has to close the dialog itself, not when an event has
        // already closed it.
        Next("end", [] { return QString("end"); }, QString());
        if (!EndDialog(d))
            Fail(QString("the dialog %1 \"%2\" stayed open: none of Esc, Enter and its close box ended it")
                     .arg(name, d ? d->windowTitle() : QString()));
    }
    --depth;
    // A dialog that was deleted has no result to ask for, and counts as rejected.
    return d ? d->result() : int(QDialog::Rejected);
}

// True once the dialog is hidden or deleted. The keys sent here are not recorded, as a replay
// comes through the same method; the answers to boxes they bring up are.
bool Walk::EndDialog(QDialog* dialog) {
    QPointer<QDialog> d(dialog);
    QElapsedTimer waited;
    waited.start();
    // A round with the boxes answered at random, then one for each of their buttons.
    for (int round = 0; round < 4 && d && d->isVisible(); ++round) {
        // Round 0 gives -1, the random answers; rounds 1 to 3 give the buttons 0 to 2. A question
        // such as whether to discard changes may keep the dialog open until the right button is
        // pressed.
        forcedButton = round - 1;
        for (int way = 0; way < 3 && d && d->isVisible(); ++way) {
            if (way == 0) {
                // An open list or menu takes the first Esc.
                if (QApplication::activePopupWidget())
                    Key("Esc");
                Key("Esc");
            } else if (way == 1) {
                Key("Enter");
            } else if (d->windowHandle()) {
                d->windowHandle()->close();
            }
            Settle();
        }
    }
    // Back to random answers for the boxes that come after this dialog.
    forcedButton = -1;
    // Some dialogs may need a little more time to close. The ten seconds run from the start of the
    // method, so the rounds above are part of them.
    while (d && d->isVisible() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return !d || !d->isVisible();
}

// ---- What must hold ----

QStringList Walk::Faults() {
    // Needs an open data file; the callers make sure of it. Returns all faults found, empty when
    // everything holds.
    QStringList found;
    dao::Database& db = *modMain::gdbMain;
    // The checks whose hours came from the time sheet are those that paid entries.
    QSet<int> fromSheet;
    for (auto rs = db.OpenRecordset("SELECT DISTINCT p.[check_number] FROM [Payment Journal] p JOIN [Work Journal] w "
                                    "ON w.[PaymentId] = p.[id]",
                                    dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        fromSheet.insert(vb::CLng(rs->Get("check_number")));
    // The user's own changes must be in `hand` before the time sheet is judged, or an entry edited
    // by hand would look like a fault of the program.
    TakeHandChanges();
    found << quorvtest::payroll::TimeSheetPaymentFaults(fromSheet, hand);
    found << quorvtest::payroll::WageBaseFaults();
    found << journeys::VisitKeyFaults();
    found << journeys::IntegrityFaults();
    // One statement or worksheet a check, in turn, for the year so far.
    static const QStringList types = {"Summary", "Detailed", "ScheduleH", "941", "940", "940EZ"};
    static const QStringList payees = {"All", "Ann", "Bob", "All"};
    // The year of the walk's clock and not the machine's, since restarts may carry the walk into a
    // new one.
    const int year = clock.date().year();
    // Both lists are walked by the same counter, so check 7 asks for "Detailed" and the last
    // "All", and the pairs come round again after 12 checks.
    const journeys::StepEffects statement =
        Statement(types[checks % types.size()], payees[checks % payees.size()],
                  QDate(year, 1, 1).toString("M/d/yy"), QDate(year, 12, 31).toString("M/d/yy"));
    found << journeys::StatementFaults(statement);
    ++checks;
    return found;
}

} // namespace walk
