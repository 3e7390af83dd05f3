/*
 * Steps the engine at a fixed frame time, pauses it through the time scale, and checks that the
 * frame rate statistics gathered just the running frames.
 */
#include <gtest/gtest.h>

#include "engine/time.h"
#include "tests/common/engine_fixture.h"
#include "ui/widgets/frame_rate_statistics.h"

namespace {

using Common::FrameRateStatistics;

class FrameRateStatisticsTest : public testing_support::EngineTest {};

TEST_F(FrameRateStatisticsTest, CountsEveryRunningFrameButNotPausedOnes) {
    FrameRateStatistics* statistics = FrameRateStatistics::Instance();
    ASSERT_NE(statistics, nullptr);
    driver.SetFrameTime(1 / 30.0);
    driver.Step(70);
    engine::Time::SetTimeScale(0);  // paused: frames take no game time
    driver.Step(20);
    engine::Time::SetTimeScale(1);
    int mode = 0;
    EXPECT_TRUE(statistics->GetMode(mode));
    EXPECT_EQ(mode, 30);
    // The 20 paused steps would raise the volume to 90 if counted.
    EXPECT_EQ(statistics->histogram.Volume(), 70);
    EXPECT_EQ(statistics->FpsHistogram()[0], 0);
}

}  // namespace
