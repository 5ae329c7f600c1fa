// Progress reports: shares, steps that never go back, the end at 100.
#include "platform/progress.h"

#include <gtest/gtest.h>

namespace {
struct Recorded {
    QStringList captions;
    QList<int> percents;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = vb::SetProgressSink([this](const QString& caption, int percent) {
            seen.captions << caption;
            seen.percents << percent;
        });
    }
    void TearDown() override { vb::SetProgressSink(previous); }
    Recorded seen;
    vb::ProgressSink previous;
};
} // namespace

TEST_F(ProgressTest, SharesMapInnerStepsAndNothingGoesBack) {
    vb::Progress::StepCurrent(50);  // no report open: nowhere to go
    EXPECT_TRUE(seen.percents.isEmpty());
    {
        vb::Progress progress("Copying...");
        progress.SetShare(10, 70);
        vb::Progress::StepCurrent(50);   // half of 10..70
        vb::Progress::StepCurrent(20);   // below what was shown: ignored
        vb::Progress::StepCurrent(100);
        progress.Step(95);
        progress.Step(120);              // 100 is the end's alone
    }
    EXPECT_EQ(seen.percents, QList<int>({0, 10, 40, 70, 95, 99, 100}));
    EXPECT_EQ(seen.captions.first(), "Copying...");
    vb::Progress::StepCurrent(50);  // closed again
    EXPECT_EQ(seen.percents.size(), 7);
}
