// A household's year through the program's commands: random journeys from a
// few seeds, the sequences that once failed, replayed as they were, and a
// longer soak on demand (tools/dev journeys). After every step the invariants
// of invariants.h hold.
#include "household.h"

#include <cstdlib>

using journeys::Household;

namespace {

// Each seed is its own test, so that ctest spreads them over the cores.
class SeededJourney : public Household, public ::testing::WithParamInterface<uint32_t> {};

// The step count handed to RunJourney for each seed of the suite, so the four seeds below make 600
// steps in a full run. The soak ignores it and takes its length from the environment.
constexpr int kStepsPerSeed = 150;

// One row of the table. The rows are filled by position, so a field added or moved here has to be
// added or moved in each row too. The two texts only describe a row and decide whether it runs;
// what it does is in the steps alone.
struct Replayed {
    const char* fault;    // what the sequence once showed
    // Null, or an empty text, lets the row run. Each row of the table has null at present, so none
    // is skipped.
    const char* skipUntil; // a fault being mended elsewhere: the sequence is skipped until then
    // One command in each string, its words parted by spaces, run from first to last. The order is
    // part of the case: a step works on the data file as the steps before it left it, so taking
    // out a step that seems idle can stop the sequence from reaching the state it was kept for.
    QStringList steps;
};

// The sequences that once broke an invariant, kept as they were found.
const std::vector<Replayed>& ReplayedSequences() {
    // Built on the first call and kept until the program ends, as the table is asked for while
    // gtest registers the tests and again from each running test. A row's position is its test's
    // parameter, so a row put in the middle renumbers the tests after it; one added at the end
    // leaves the known numbers as they are.
    static const std::vector<Replayed> sequences = {
        {"Schedule H counted wages subject to unemployment tax against the base over its period alone: a "
         "period after the year's base was reached showed wages and tax, and a period over the year's end "
         "applied one base to both years",
         nullptr,
         {"pay Bob ManualOK-50-0 -", "day 60", "pay Bob ManualOK-60-0 -", "day 10", "pay Bob ManualOK-10-0 -",
          "statement ScheduleH Bob 1/10/25 1/31/25", "statement ScheduleH Bob 11/1/24 1/31/25",
          "statement ScheduleH All 1/10/25 12/31/25", "statement ScheduleH Bob 1/1/25 12/31/25"}},
        {"wages of a year past the Social Security base, and wages again in the next year",
         nullptr,
         {"day 40", "pay Bob ManualOK-1000-0 -", "pay Bob ManualOK-300-0 -", "day 7", "pay Bob ManualOK-8-0 -",
          "day 30", "pay Bob ManualOK-20-0 -", "pay Ann ManualOK-5-0 -", "statement ScheduleH Bob 12/1/24 12/31/24",
          "statement 941 All 12/20/24 1/31/25", "statement ScheduleH All 11/1/24 3/31/25",
          "statement 940 Bob 1/1/24 12/31/24", "statement 940EZ All 12/20/24 2/28/25",
          "statement 940EZ All 1/1/25 12/31/25", "statement Summary All 11/1/24 3/31/25"}},
        {"the Master's other commands: a preferred schedule, routines renamed (and a name refused), an "
         "assistant deactivated and one deleted, each after a day's planning",
         nullptr,
         {"plan-day 1 OK 0", "plan-day 2 OK 1", "plan-day 0 OK 2", "preferred Ann OK 0", "preferred Bob Cancel 1",
          "preferred Bob OK 1", "rename Walk Stroll OK", "rename Bath Lunch OK", "rename Stroll Walk Cancel",
          "plan-day 3 OK 1", "rename Bath Bathe OK", "offschedule Ann deactivate No", "visit Ann 0 All YYY OK",
          "offschedule Ann deactivate Yes", "offschedule Bob delete Yes", "visit Bob 0 All YYY OK",
          "pay Bob This -", "plan-day 4 OK 2", "offschedule Bob delete No"}},
        {"assistants log in through the login window, after a wrong passcode too, between the Master's commands",
         nullptr,
         {"plan-day 0 OK 2", "visit Ann 0,1 All YYY OK window-wrong", "pay Ann This -", "visit Bob 0 Meals YNY OK window",
          "offschedule Ann deactivate Yes", "visit Ann - All YY Cancel window", "restart compact",
          "visit Bob 1 All NYY OK window-wrong"}},
        {"writes that fail part-way, each command then run again",
         nullptr,
         {"fail RoutineSchedule plan-day 1 OK 0", "fail WorkJournal visit Ann 0,1 All YYY OK",
          "fail PaymentJournal pay Ann This -", "visit Bob 0 All YYY OK", "fail WorkJournal pay Bob This -",
          "fail PaymentJournal void 1", "visit Ann 1 All YYY OK", "fail WorkJournal timesheet Ann 0 Edit OK 2 0.5",
          "fail WorkJournal timesheet Ann 0 Delete Yes", "fail DefaultRoutines preferred Ann OK 0",
          "fail RoutineSchedule rename Walk Stroll OK", "fail Routines rename Stroll Walk OK",
          "fail RoutineSchedule offschedule Ann deactivate Yes", "fail Assistants offschedule Bob delete Yes",
          "fail TaxSettings taxes 1 OK", "fail RoutineSchedule plan-span 2 3 OK Replace 1"}},
        {"a day planned after a time span's \"<- Back\" then Cancel got the span's routines",
         nullptr,
         {"plan-span 7 6 Back-EditorCancel Replace 0", "plan-day 3 OK keep"}},
        {"showing a coming day in the Schedule Manager puts back the routines its groups name that the library "
         "lacks (\"Departure\" included), which a step that changes nothing was not allowed",
         nullptr,
         {"plan-span 4 7 Back-OK Add 3", "pay Ann Unpaid -", "visit Ann 0 Meals YYY Cancel",
          "pay Bob ManualOK-700-0 -", "plan-day 6 OK keep", "day 1", "rename Walk Stroll OK", "pay Ann Unpaid -",
          "fail WorkJournal pay Ann This -", "pay Bob Unpaid -", "plan-day 6 Cancel keep", "plan-span 4 7 OK Add 3",
          "plan-span 4 4 OK Add 0", "visit Bob 1 All YYY Cancel", "day 2", "plan-span 7 6 Cancel Add 2", "void 12",
          "plan-span 3 5 OK Delete 1", "visit Ann 0,1,3 All YYY OK", "restart", "rename Stroll Walk Cancel",
          "plan-day 5 Cancel 0"}},
        {"the same, on a planning whose write failed and was reported",
         nullptr,
         {"void 10", "plan-day 1 Cancel 2", "visit Bob 0 Meals NYY OK", "timesheet Bob 2 Delete Yes",
          "visit Bob - All NNY OK", "day 1", "plan-day 2 Cancel 0", "fail WorkJournal timesheet Bob 3 Edit Cancel 4 0",
          "plan-day 6 Cancel 3", "plan-span 2 7 Back-Cancel Delete 2", "preferred Bob OK 0",
          "fail WorkJournal timesheet Bob 1 Delete Yes", "visit Ann 0 All YYY OK window-wrong", "restart",
          "plan-span 4 7 OK Add 1", "visit Ann 0,1,2 All YYY Cancel window", "statement Summary Bob 1/1/24 12/31/24",
          "rename Walk Stroll Cancel", "statement Detailed Bob 1/1/24 12/31/24", "pay Ann This -",
          "plan-span 9 0 OK Delete 3", "void 3", "visit Bob 0,1,3 All NYY OK", "offschedule Ann delete Yes",
          "visit Bob 0,1,2 Meals YNY OK", "plan-span 1 3 OK Replace 3", "visit Bob 2,3 All YYY OK",
          "timesheet Bob 1 Edit OK 3 0", "fail RoutineSchedule plan-day 5 OK 3"}},
        {"an older file (no PaymentId) with two checks of one day whose periods overlap, opened and upgraded: "
         "each check voided and its hours paid again",
         nullptr,
         {"visit Ann 0 All YYY OK", "day 7", "visit Ann 0 All YYY OK", "day 7", "older Ann", "void 0",
          "pay Ann Unpaid -", "void 2", "pay Ann Unpaid -", "restart"}},
        {"a December period paid in January near the wage bases was capped by the year of its period",
         nullptr,
         {"visit Bob 0 All YYY OK", "pay Bob Unpaid -", "visit Ann 1 All YYY OK", "yearend Bob",
          "statement Detailed Bob 1/1/25 1/31/25", "statement ScheduleH All 1/1/25 12/31/25",
          "statement 941 Bob 1/1/25 3/31/25", "statement ScheduleH Bob 1/1/24 12/31/24", "pay Ann Unpaid -",
          "yearend Ann"}},
        {"a visit the Master corrected after a push came back from the remote copy at the next pull, unpaid",
         nullptr,
         {"visit Ann 0 All YYY OK", "visit Bob 0 All YYY OK", "push", "timesheet Ann 0 Edit OK 2 0 later",
          "remote-visit Bob", "pull", "pay Ann Unpaid -"}},
        {"a visit the Master corrected and paid after a push came back unpaid from the remote copy",
         nullptr,
         {"visit Ann 0 All YYY OK", "push", "timesheet Ann 0 Edit OK 1 0 later", "pay Ann Unpaid -",
          "remote-visit Ann", "pull", "pay Ann Unpaid -"}},
        {"two copies of a backup from before the visit keys keyed each visit differently: a visit corrected in "
         "one came back doubled at the pull",
         nullptr,
         {"visit Ann 0 All YYY OK", "visit Bob 0 All YYY OK", "restore-older", "pay Ann Unpaid -", "day 1",
          "visit Ann 0 All YYY OK", "restore-older", "restart"}},
        {"a visit the Master deleted after a push came back from the remote copy at the next pull",
         nullptr,
         {"visit Bob 0 All YYY OK", "pay Bob Unpaid -", "day 1", "visit Bob 0 All YYY OK", "push",
          "timesheet Bob 0 Delete Yes", "remote-visit Ann", "pull", "push", "pull", "pay Bob Unpaid -"}},
        {"a visit recorded at the remote workstation since the last pull was lost by the next push, the "
         "Master's log-off's too",
         nullptr,
         {"visit Ann 0 All YYY OK", "push", "remote-visit Bob", "push", "pull", "remote-visit Ann", "logoff-push Bob",
          "pull", "pay Ann Unpaid -", "pay Bob Unpaid -"}},
        {"a remote night visit dated before this file's newest day never arrived, and the next push deleted it",
         nullptr,
         {"visit Ann 0 All YYY OK", "push", "day 1", "visit Bob 0 All YYY OK", "remote-night-visit Ann", "pull",
          "push", "remote-night-visit Bob", "push", "pull", "pay Ann Unpaid -", "pay Bob Unpaid -"}},
        {"an assistant logged in at the remote workstation across pushes of every kind, then logging off there: "
         "her visit reaches this file with the next pull and the remote file with the next push",
         nullptr,
         {"visit Ann 0 All YYY OK", "remote-login Bob", "push", "remote-visit Ann", "push-silent",
          "visit Bob 0 All YYY OK", "logoff-push Ann", "remote-logoff", "pull", "push", "remote-login Ann", "push",
          "remote-logoff", "push", "pull", "pay Bob Unpaid -"}},
        {"a remote data file cut short or overwritten: the pull names the damage, the push keeps it aside and "
         "replaces it, and the next pull says nothing",
         nullptr,
         {"visit Ann 0 All YYY OK", "push", "remote-visit Bob", "remote-damage cut", "pull", "push", "pull",
          "remote-visit Ann", "remote-damage garbage", "push-silent", "pull", "remote-login Bob",
          "remote-damage cut-page", "logoff-push Ann", "pull", "remote-damage garbage", "push", "remote-damage cut",
          "push", "pull", "pay Ann Unpaid -"}},
        {"edits made here (a raise, day plans, an assistant deactivated), File > Exit and a start: the pull keeps "
         "them",
         nullptr,
         {"plan-day 1 OK 0", "push", "exit-start rate Ann", "exit-start plan 1 2", "exit-start plan 3 1", "push",
          "day 1", "offschedule Bob deactivate Yes", "exit-start plan 0 3", "pull", "remote-visit Ann",
          "exit-start rate Bob", "push", "exit-start plan 2 4", "pull"}},
    };
    // A reference into the static table, which is why the test may hold a reference to one row
    // without copying its steps.
    return sequences;
}

// The parameter is a row's index and not the row, so gtest shows a plain number for it where it
// would print a struct it doesn't know as raw bytes. Each row gets a fixture object of its own, so
// no member of Household carries over from one sequence to the next.
class ReplayedSequence : public Household, public ::testing::WithParamInterface<size_t> {};

} // namespace

// The body holds no checks of its own: RunJourney both makes the steps and looks at the invariants
// after them, and the test passes on its result. The seed comes from the parameter, so a failing
// test already names the journey to run again.
TEST_P(SeededJourney, EveryStepKeepsWhatMustAlwaysHold) {
    EXPECT_TRUE(RunJourney(GetParam(), kStepsPerSeed));
}

// gtest ends each test's name with the position of the value, counted from 0, and not with the
// value: the test ending in /0 runs seed 1 and the one ending in /3 runs seed 4.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededJourney, ::testing::Values(1u, 2u, 3u, 4u));

// The number that ends the test's name is the row, counted from 0, so the test ending in /5
// replays the sixth sequence. The decision to skip comes before the first step, so a skipped row
// runs none of its commands.
TEST_P(ReplayedSequence, HoldsAfterEveryStep) {
    // The at() checks the index, so a number past the table throws, which gtest reports as a
    // failure, where [] would read beyond the end.
    const Replayed& r = ReplayedSequences().at(GetParam());
    // QUORV_JOURNEY_REPLAY_ALL=1 replays the skipped ones too (to see whether a mend holds).
    if (r.skipUntil && *r.skipUntil && !std::getenv("QUORV_JOURNEY_REPLAY_ALL"))
        GTEST_SKIP() << r.fault << " (" << r.skipUntil << ")";
    // The test's name has only the row's number, so the trace adds the row's sentence to each
    // failure reported until the body ends. It must stand before RunSteps, as a trace covers only
    // what comes after it.
    SCOPED_TRACE(r.fault);
    EXPECT_TRUE(RunSteps(r.steps));
}

// The range leaves out its end: with the 19 rows of the table it gives 0 to 18. Since the end is
// the table's size, a new row gets its test with no change here. The type is written out because 0
// is an int and size() isn't.
INSTANTIATE_TEST_SUITE_P(Table, ReplayedSequence, ::testing::Range<size_t>(0, ReplayedSequences().size()));
// Lets the table be empty: gtest otherwise fails a parameterized suite that received no values.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayedSequence);

// tools/dev journeys --seeds N --steps M: N journeys of M steps from seed
// QUORV_JOURNEY_FIRST_SEED on (1000 by default). Skipped in the suite.
TEST_F(Household, Soak) {
    // Only whether the variable is set decides between the soak and the skip; its value is read
    // after that.
    const char* seeds = std::getenv("QUORV_JOURNEY_SEEDS");
    if (!seeds)
        GTEST_SKIP() << "set QUORV_JOURNEY_SEEDS (tools/dev journeys) for the soak";
    // Text that isn't a number gives 0 here, and the loop below then runs no journey.
    const int count = std::atoi(seeds);
    const char* steps = std::getenv("QUORV_JOURNEY_STEPS");
    const char* first = std::getenv("QUORV_JOURNEY_FIRST_SEED");
    // Read as an unsigned number in base 10. The default of 1000 keeps the soak away from the
    // seeds 1 to 4 that the suite already runs.
    const uint32_t from = first ? uint32_t(std::strtoul(first, nullptr, 10)) : 1000u;
    const int length = steps ? std::atoi(steps) : 1000;
    // Each turn is one whole journey with the next seed: 3 journeys from 1000 on run the seeds
    // 1000, 1001 and 1002.
    for (int i = 0; i < count; ++i) {
        // gtest has called SetUp before this body and will call TearDown after it, so closing
        // comes first and opening second. That keeps the calls in pairs, the first turn and the
        // last included, and gives each journey a household of its own instead of the one the seed
        // before it left.
        TearDown();
        SetUp();
        // The first journey that doesn't hold ends the soak, so the last seed run is the one to
        // look at.
        if (!RunJourney(from + uint32_t(i), length))
            break;
    }
}
