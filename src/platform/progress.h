#pragma once
// How far long work has come, for the user to see while it runs (the program
// installs a progress window as the sink; tests record it). Work opens a
// Progress for its life; code deep inside it that only knows its own share
// (a file being copied) steps the innermost one.
#include <QString>
#include <functional>

namespace vb {

// caption, percent 0 to 100; 0 opens the report, 100 ends it.
using ProgressSink = std::function<void(const QString& caption, int percent)>;
// Installs the sink (none: reports go nowhere); returns the one before.
ProgressSink SetProgressSink(ProgressSink sink);

class Progress {
public:
    explicit Progress(const QString& caption);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Reports percent of the whole; a value below the last one is ignored.
    void Step(int percent);
    // What the next inner steps (StepCurrent) stand for: from..to of the whole.
    void SetShare(int from, int to);
    // Steps the innermost open report by the inner work's own percent, mapped into
    // its current share. Nothing when no report is open.
    static void StepCurrent(int innerPercent);

private:
    QString m_caption;
    int m_last = 0;
    int m_from = 0, m_to = 100;
    Progress* m_outer = nullptr;
};

// Copies a file over `to` through a temporary file beside it, so that `to` is
// either its old self or the whole copy, in pieces that step the innermost
// report. A file that cannot be read or written throws VBError errPathFileAccess
// ("Could not read '<from>'." or "Could not write '<to>'.").
void CopyFileStepping(const QString& from, const QString& to);

} // namespace vb
