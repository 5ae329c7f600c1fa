#pragma once
// A walk of random real events through the whole program on the journeys'
// household: the program starts at its login window, the Master or an
// assistant logs in by typing, and then keys (letters, digits, Alt+letter,
// F2-F12, Esc, Enter, Space, Tab, arrows, the menu key) and mouse clicks (left,
// right, double) go to random visible enabled widgets of the window in front,
// through its window as the platform delivers them. Every message box, input
// box and pop-up menu is answered at random; a modal dialog gets a few events
// of its own and is then ended by Esc, Enter or its close box. When the program
// ends (log off, Exit, Simulate Log In's restart), it starts again, a little
// later on the clock.
//
// A walk fails on a modal dialog that none of Esc, Enter and its close box ends
// within 10 seconds, on a program that shows no window without having ended, on
// a broken invariant of the journeys (every entry paid once or listed unpaid,
// statements and worksheets equal to their checks, visit keys, the wage bases,
// the data file's integrity), on any line an event adds to the data folder's
// err.log, and, by dying, on a crash or a sanitizer finding.
// A failure (or a death) prints the seed and every step as words; the same words
// replay the walk.
#include "journeys/household.h"
#include "payrollinvariants.h"
#include "platform/msgbox.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <random>

class QAction;
class QDialog;
class QMenu;
class QWidget;

namespace quorvtest {
class HttpServer;
class SessionSnapshot;
} // namespace quorvtest

namespace walk {

class Walk : public journeys::Household {
public:
    Walk();
    ~Walk() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // A walk of that many events (key presses, clicks, log-ins) from the seed;
    // true when nothing failed. An odd seed starts with an assistant's session.
    bool RunWalk(uint32_t seed, int events);
    // The steps of a walk played again in order; true when nothing failed.
    bool Replay(const QStringList& steps);

private:
    bool Run(int events);
    // One event at the window in front: a log-in at the login window, else a key
    // or a click (a step of the replay, or a random one).
    void Event();
    void Key(const QString& name);
    void Click(const QString& how, const QPoint& at, const QString& path);
    void LogIn(const QString& who, bool wrong);
    QString RandomEvent(QWidget* window);
    QString RandomLogIn();
    // The program ended: what a new process would start with, then the login window.
    void Restart();
    // Runs what the event left to do; the deferred deletes too, outside any dialog.
    void Settle();
    // The window the next event goes to: an open pop-up, the modal dialog, the
    // active window, or the one shown; none when nothing is shown.
    QWidget* Front() const;

    // The hooks of the platform, answered by the walk.
    int AnswerBox(const vb::MsgBoxCall& call);
    QString AnswerInput(const vb::InputBoxCall& call);
    QAction* ChooseFromMenu(QMenu* menu);
    int RunDialog(QDialog* dialog);
    // Esc, Enter and the close box in turn, the boxes they raise answered at
    // random and then by each button; false when the dialog is still open 10 s on.
    bool EndDialog(QDialog* dialog);

    // The next step of the replay when it is of that kind ("key", "box"...), or a new
    // one made by `make` on a walk; recorded either way. A replay that finds
    // another kind of step leaves it for later and answers with `fallback`.
    QString Next(const QString& kind, const std::function<QString()>& make, const QString& fallback);
    void Record(const QString& step);
    int Pick(int n);

    // What must hold, read from the data file (opened for the check when the
    // program has ended); the faults, one line each.
    QStringList Faults();
    void Fail(const QString& fault);

    std::mt19937 rng;
    uint32_t seed = 0;
    bool replaying = false;
    QStringList replay;
    int cursor = 0;
    QStringList steps, faults, divergences;
    int events = 0, budget = 0, depth = 0, checks = 0;
    // The bytes of the data folder's err.log read after the events so far.
    qint64 errorLogRead = 0;
    // The answers given in the rounds of EndDialog after the random one: the
    // index of the button every box then gets.
    int forcedButton = -1;
    bool ended = false;
    QDateTime clock;
    // The entries as they were when the user confirmed a delete or edit in the
    // routine journal, until the event ends; and what such changes did so far.
    std::optional<quorvtest::payroll::EntryStates> handBefore;
    quorvtest::payroll::HandChanges hand;
    void TakeHandChanges();
    std::unique_ptr<quorvtest::HttpServer> jobBoard;
    std::unique_ptr<quorvtest::SessionSnapshot> fresh;
    QString workingFolder;
};

} // namespace walk
