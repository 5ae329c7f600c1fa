#pragma once
// A household's year on a real data file: the Master, two assistants, a small
// routine library and the shipped federal tax file, with the session opened as
// the program opens it. A journey is a list of steps in plain words ("visit
// Ann 0,2 Meals YN OK"), each run through the command the user would use, its
// dialogs and message boxes answered by script; after every step the
// invariants of invariants.h are checked. A random journey is made from a seed
// by RandomStep; the same words replay it.
#include "core/appoptions.h"
#include "model/payroll/payrolltestfixture.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace journeys {

// The schedules a planning may write, by number.
QString Schedule(int index);
int ScheduleCount();

// The household's assistants ("Ann", "Bob"), and the user names and passcodes
// the login window takes from each and from the Master.
QStringList Assistants();
QString LoginOf(const QString& name);
QString PasscodeOf(const QString& name);
QString MasterLogin();
QString MasterPasscode();

// What a step may change, for the invariants.
struct StepEffects {
    // True when the step must leave every row of the data file as it was
    // (a cancelled or refused command).
    bool nothingChanges = false;
    // The Routines rows ("Routines: name|description||") that a step which changes
    // nothing may still add: the day view puts back the routines a coming day it
    // shows names and the library lacks.
    QStringList restoredRoutines;
    // The days whose planned schedule the step may change; none when it may
    // change none.
    QSet<QDate> plannedDays;
    // A planning that must leave these days' groups as they were (OK without
    // an edit of a day other than the session date).
    QSet<QDate> keptDays;
    // The groups (as Groups gives them) that must be the day's after the step,
    // that must be among them, and that must not.
    QMap<QDate, QStringList> exactGroups, containGroups, excludeGroups;
    // The assistants (lower case) whose preferred schedule the step may change,
    // and the groups a preferred schedule must have after it.
    QSet<QString> preferredChanges;
    QMap<QString, QStringList> exactPreferred;
    // A visit's log-off: the routines ticked ("8:00 AM|Breakfast"), whether the
    // session ended, whether the Time Sheet Editor was answered OK, the prompts.
    bool visit = false;
    bool loggedOff = false;
    bool editorOk = false;
    QStringList ticked;
    int journalRowsBefore = 0;
    QStringList prompts;
    // A statement built, with its rows and what it covered.
    bool statement = false;
    QString statementType, payee, start, end;
    QList<QStringList> statementRows;
    bool restarted = false;
    // What the step found wrong itself (a failure not reported, a refusal not made).
    QStringList faults;
};

class Household : public PayrollDataFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the steps in order, checking after each; stops at the first step
    // whose invariants fail, printing the seed (0 for a fixed sequence) and the
    // steps so far for replay. True when every step held.
    bool RunSteps(const QStringList& steps, uint32_t seed = 0);
    // A random journey of that many steps from the seed.
    bool RunJourney(uint32_t seed, int steps);

    // A step's words, chosen from the state of the household.
    QString RandomStep(std::mt19937& rng);
    QString RandomCommand(std::mt19937& rng);

    // The session's data file opened as the program opens it for the Master, and closed.
    void OpenSession();
    void CloseSession();
    QDate Today() const;
    void SetTime(const QDate& day, int hour, int minute);
    // A statement of the type ("Summary", "Detailed", "ScheduleH", "941", "940", "940EZ"),
    // for "All" or an assistant, built as the Payroll Manager builds it.
    StepEffects Statement(const QString& type, const QString& payee, const QString& start, const QString& end);

private:
    // Runs the last of the steps and checks it; on a fault prints the steps so far.
    bool CheckedStep(const QStringList& steps, uint32_t seed);
    // Runs one step; the faults of its invariants, one line each.
    QStringList Step(const QString& step);
    StepEffects Run(const QStringList& words);

    StepEffects NextDay(int days);
    StepEffects PlanDay(int offset, const QString& answer, const QString& schedule);
    StepEffects PlanSpan(int startOffset, int length, const QString& answer, const QString& mode,
                         const QString& schedule);
    StepEffects Visit(const QString& name, const QString& ticks, const QString& filter, const QString& answers,
                      const QString& editor, const QString& login);
    // The assistant logs in through the login window (after a wrong passcode when
    // asked); the faults of the login.
    QStringList LogIn(const QString& name, bool wrongFirst);
    StepEffects Pay(const QString& name, const QString& preset, const QString& supplemental);
    StepEffects VoidCheck(int index);
    // An edit "later" also moves the entry's time out an hour later (a corrected visit).
    StepEffects TimeSheet(const QString& name, int index, const QString& action, const QString& answer,
                          const QString& regular, const QString& overtime, bool later);
    StepEffects TaxSettings(int index, const QString& answer);
    StepEffects Restart(bool compact);
    // The command of the words with every write to the table failing: it must say so
    // and change no row; then the same command again, as the step's effect.
    StepEffects Failing(const QString& table, const QStringList& words);
    StepEffects EditPreferred(const QString& name, const QString& answer, const QString& schedule);
    StepEffects OffSchedule(const QString& name, const QString& how, const QString& answer);
    StepEffects RenameRoutine(const QString& from, const QString& to, const QString& answer);
    // A December period paid in January near the wage bases: typed hours on December 27
    // bring the assistant's wages of the year $10 under the Social Security base (past
    // the FUTA base), a visit follows that day, and "All Unpaid" pays it on January 2.
    // Changes nothing unless the journey is in November or December before the 27th.
    StepEffects YearEnd(const QString& name);
    // Whether YearEnd would run today.
    bool YearEndAhead() const;

    // The next day: the last pay period and all to the pay date are paid to the
    // assistant (two checks of one day whose periods overlap), the file is left as
    // an older copy of the program, without PaymentId, has it, and opened again.
    StepEffects OlderFile(const QString& name);
    // No assistant has two valid checks posted on one day: the open of an older
    // file then tells the check of every paid entry.
    bool OneCheckADay() const;
    // A backup of the file as a copy of the program older than the visit keys kept
    // it (made now, after a pull), restored here and copied to the remote
    // workstation; each side's open keys the visits, one is corrected in the remote
    // copy, and the next pull must bring nothing.
    StepEffects RestoreOlderBackup();
    // The remote workstation, a folder beside the data folder with its own data file:
    // the Master's push, a visit its assistant records there, and the pull.
    StepEffects Push();
    StepEffects RemoteVisit(const QString& name);
    StepEffects Pull();
    // A visit at the remote workstation that began at 8 PM the day before this file's
    // newest day and ended after midnight.
    StepEffects RemoteNightVisit(const QString& name);
    // A visit recorded there during the Master's session, the assistant's rate raised
    // here in the Employee Editor, then the Master's log-off, which pushes.
    StepEffects LogOffPush(const QString& name);
    StepEffects RecordRemoteVisit(const QString& name, const QDateTime& in, int halfHours);
    // A push with no message, as the Master's Emulating starts and ends with.
    StepEffects PushSilently();
    // An assistant logs in at the remote workstation: her program opens the remote file
    // in its own workspace and shows its time sheet, and holds both across the steps
    // (pushes of every kind among them) until she logs off there, which writes her
    // visit through that connection. The log-in does nothing while someone is logged
    // in there or the remote file is damaged; the log-off nothing while no one is.
    StepEffects RemoteLogIn(const QString& name);
    StepEffects RemoteLogOff();
    // The remote data file made unreadable: "cut" short to a ragged size, "cut-page"
    // to a whole number of pages, or "garbage" over it. Who was logged in there logs
    // off first; the visits recorded there since the last pull are lost with it.
    StepEffects DamageRemote(const QString& how);
    // The Master's edit ("rate Ann": a raise in the Employee Editor; "plan 2 1": a day
    // planned), File > Exit (no push), and a start, which pulls: the edit is kept.
    StepEffects ExitStart(const QStringList& edit);
    // Who is logged in at the remote workstation logs off there, and her program's
    // log-off compacts the remote file: "push", while a push from here is between
    // its steps (the compaction is refused, the push loses nothing; the compaction
    // is done after it); "hold", holding the file while a push from here opens it
    // (the push says the file is in use and changes nothing).
    StepEffects RemoteCompaction(const QString& when);
    // The remote side's copy of the push before the last one put back there (what was
    // recorded there since comes here first). Nothing when there is none.
    StepEffects RemoteOlderCopy();
    // Another data file set up in place of the remote one by its own first run, the
    // assistants typed again there ("same": Ann and Bob without rates; "others": other
    // names), with a visit recorded in it (what was recorded there before comes here
    // first).
    StepEffects RemoteOtherFile(const QString& names);
    // The Master raises the assistant's rate in the Employee Editor; the faults of the edit.
    QStringList RaiseRate(const QString& name, vb::Currency& raised, bool& employed);
    // After a push: the remote copy's visits are this file's, and every visit recorded
    // there since the last push is among them; a damaged remote file was kept as `kept`
    // with its bytes. The edits made here are pushed.
    QStringList PushedFaults(const QString& kept = QString());
    // The name the next push keeps the damaged remote file under (none when it is not damaged).
    QString KeptName() const;
    // What a push says: the update completed, or the damaged file kept as `kept`.
    static QString PushText(const QString& kept);
    // The edits made here since the last noted state join editsHere.
    void NoteEditsHere();
    // Runs a remote copy command with the Master's row naming the remote folder;
    // between these steps it names none, so that a login's session start pulls nothing.
    void WithRemotePath(const std::function<void()>& command);
    QString RemoteFolder() const;

    // A schedule with the routines the journey renamed under their names of now.
    QString Named(const QString& schedule) const;

    // The bytes of the data folder's err.log read so far, by the checks of the steps.
    qint64 errorLogRead = 0;
    QSet<int> timeSheetChecks;
    // The renamed routines: first name (lower case) to the name of now.
    QMap<QString, QString> routineNames;
    int nextCheck = 1001;
    // The visits the remote side recorded since the last push that no pull brought yet:
    // key to day.
    QMap<QString, QDate> remoteRecorded;
    int visitsToday = 0;
    // Who is logged in at the remote workstation, with her program's connection.
    struct RemoteSession {
        QString name;
        std::shared_ptr<dao::Workspace> workspace;
        dao::DatabasePtr db;
        dao::RecordsetPtr journal;
    };
    std::optional<RemoteSession> remoteLogin;
    // The bytes the remote file was damaged with, until a push replaces it.
    std::optional<QByteArray> remoteDamage;
    // The remote file as the last push and the one before it left it.
    std::optional<QByteArray> remoteAtLastPush, remoteAtPushBefore;
    // Whether the remote file is the one the last push wrote (it carries that push's
    // mark); a file put there since changes none of this file's assistants or day plans.
    bool remoteMarked = true;
    // The day plans and assistants (as EditableRows gives them) edited here since the
    // last push, with what the edit left; the rows as last noted. A file restored from a
    // backup of an older program has no record of what the push sent: its pulls take the
    // remote side's rows until the next push, and are not held to the edits here.
    QMap<QString, QString> editsHere, rowsNoted;
    // The rows as the last push sent them.
    QMap<QString, QString> rowsAtPush;
    bool pushRecorded = true;
    // Every visit key this file held since the journey began (or its visits were keyed
    // anew, by a restored backup of an older program).
    QSet<QString> visitsKnown;
};

} // namespace journeys
