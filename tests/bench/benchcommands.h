#pragma once
// The interactive commands timed on a household: each runs the same
// window-free functions the windows call, with sinks that record the rows, and
// has a floor: the bare SQL (through the SQLCipher C API) that fetches the
// rows the command needs.
#include "household.h"

#include <QList>
#include <QString>
#include <functional>

namespace quorvbench {

struct Command {
    QString name;
    std::function<int()> run;   // the rows the command produced
    std::function<int()> floor; // the rows the bare SQL fetched; empty: no floor
    bool heavy = false;         // timed fewer times (copying or rewriting the file)
    int expectedRows = -1;      // when known: what run() must give
    std::function<void()> prepare = {}; // untimed, before every run (the warm-up's too)
    bool once = false;             // one run and no warm-up: what happens only the first time
    std::function<void()> done = {};    // untimed, once the command and its floor are timed
};

// The commands on the open session (OpenSession) of the household in the data
// folder. scratchFolder holds the copies that posting, compaction, push and
// pull work on; push and pull come last and leave the session on a copy.
QList<Command> Commands(const Household& household, const QString& dataFolder, const QString& scratchFolder);

struct Timing {
    QString name;
    double median = 0, p95 = 0; // milliseconds
    double floorMedian = -1;    // -1: no floor
    int rows = 0;
    int floorRows = 0;
    int runs = 0;
};

// The commands through the real windows, offscreen: log off to the login window
// (the Master, and an assistant who answers the time sheet entry) and switching
// between the Master's module windows. Each works on its own copy of the data
// folder in scratchFolder, and they leave the session closed: they come last.
QList<Command> WindowCommands(const Household& household, const QString& dataFolder, const QString& scratchFolder);
// Ends the session the window commands left open.
void CloseWindowSession();

// Runs each command (runs times, heavyRuns for heavy ones, after one warm-up run)
// and its floor as many times.
QList<Timing> TimeCommands(const QList<Command>& commands, int runs, int heavyRuns);

// The table: a row per command.
QString FormatTable(const QList<Timing>& timings);

// The peak resident memory of the process so far, in MB.
double PeakMemoryMB();

} // namespace quorvbench
