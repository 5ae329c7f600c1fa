// Random real events through the whole program on the journeys' household: a
// short walk from two seeds (the Master's session first, and an assistant's),
// the sequences that once failed, replayed as they were, and a longer soak on
// demand (tools/dev walk, under the sanitizers).
#include "walk.h"

#include "buildpaths.h"

#include <QRegularExpression>
#include <cstdlib>

using walk::Walk;

namespace {

class SeededWalk : public Walk, public ::testing::WithParamInterface<uint32_t> {};

constexpr int kEventsPerSeed = 300;

// The steps a failed walk printed, saved to a file: each step in double quotes.
QStringList ReadSteps(const QString& file) {
    QStringList steps;
    static const QRegularExpression quoted(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto m = quoted.globalMatch(quorvtest::ReadFile(file)); m.hasNext();)
        steps << m.next().captured(1).replace("\\\"", "\"").replace("\\\\", "\\");
    return steps;
}

// A long sequence, kept in tests/walk/sequences as the walk printed it.
QStringList Sequence(const char* name) {
    return ReadSteps(QStringLiteral(QUORV_SOURCE_DIR "/tests/walk/sequences/") + QString::fromLatin1(name));
}

struct Replayed {
    const char* fault;     // what the sequence once showed
    const char* skipUntil; // a fault being mended elsewhere: the sequence is skipped until then
    QStringList steps;
};

// The sequences that once failed, kept as they were found.
const std::vector<Replayed>& ReplayedSequences() {
    static const std::vector<Replayed> sequences = {
        // Seed 1008: in the Payroll Manager's transaction details, a double click
        // beside the pay check ended the program (the check took its window's
        // mouse release for one of its own elements).
        {"a click beside the pay check in the transaction details", nullptr,
         Sequence("paycheck-click-beside.txt")},
        // Seed 3018: a paid entry deleted in the Routine Manager's journal, as that
        // window allows; the pay invariants took it for a check paying too much.
        {"a paid entry deleted by hand in the routine journal", nullptr, Sequence("journal-delete-paid.txt")},
        // Seed 1: Bob's log-off by a double click on its button, its time sheet entry
        // answered by Enter after a right click and a menu: the rest of the double
        // click logged off again from the ended session ("Unable to read
        // checklist." and two lines in err.log, the checklist and the Master row
        // read from a closed recordset), found once err.log was read after every event.
        {"a double-clicked log-off that logged off twice", nullptr, Sequence("logoff-timesheet-checklist-log.txt")},
    };
    return sequences;
}

class ReplayedWalk : public Walk, public ::testing::WithParamInterface<size_t> {};

} // namespace

TEST_P(SeededWalk, NothingBreaks) {
    EXPECT_TRUE(RunWalk(GetParam(), kEventsPerSeed));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededWalk, ::testing::Values(1u, 2u));

TEST_P(ReplayedWalk, NothingBreaks) {
    const Replayed& r = ReplayedSequences().at(GetParam());
    // QUORV_WALK_REPLAY_ALL=1 replays the skipped ones too (to see whether a mend holds).
    if (r.skipUntil && *r.skipUntil && !std::getenv("QUORV_WALK_REPLAY_ALL"))
        GTEST_SKIP() << r.fault << " (" << r.skipUntil << ")";
    SCOPED_TRACE(r.fault);
    EXPECT_TRUE(Replay(r.steps));
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayedWalk, ::testing::Range<size_t>(0, ReplayedSequences().size()));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayedWalk);

// tools/dev walk: the seed QUORV_WALK_SEED, QUORV_WALK_EVENTS events long
// (2000 by default); or the steps a failed walk printed, saved in the file
// QUORV_WALK_REPLAY. Skipped in the suite.
TEST_F(Walk, Soak) {
    if (const char* file = std::getenv("QUORV_WALK_REPLAY")) {
        const QStringList steps = ReadSteps(QString::fromLocal8Bit(file));
        ASSERT_FALSE(steps.isEmpty()) << "no steps in " << file;
        EXPECT_TRUE(Replay(steps));
        return;
    }
    const char* seed = std::getenv("QUORV_WALK_SEED");
    if (!seed)
        GTEST_SKIP() << "set QUORV_WALK_SEED (tools/dev walk) for the soak";
    const char* events = std::getenv("QUORV_WALK_EVENTS");
    EXPECT_TRUE(RunWalk(uint32_t(std::strtoul(seed, nullptr, 10)), events ? std::atoi(events) : 2000));
}
