#include <gtest/gtest.h>

#include <vector>

#include "engine/time.h"
#include "framework/global_updater.h"
#include "framework/timer.h"
#include "tests/common/engine_fixture.h"

using Default::GlobalUpdater;
using Default::Timer;
using testing_support::EngineTest;

namespace {

class TimerTest : public EngineTest {
protected:
    // One frame first, so that the tick inside StartTimer sees a frame time.
    void Frames(double frameTime) {
        driver.SetFrameTime(frameTime);
        driver.Step();
    }
};

TEST_F(TimerTest, TheEndComesOnTheFirstTickAfterTheTimeRanOut) {
    struct Case {
        float seconds;
        double frameTime;
        int framesToEnd;  // after StartTimer, whose tick is the first
        int updates;      // ticks with time left
    };
    const Case cases[] = {
        {0.05f, 0.1, 1, 1},   // 0.05 - 0.1 < 0 on the first tick, the end on the second
        {0.5f, 0.125, 4, 4},  // 0.375, 0.25, 0.125, 0, then the end
        {0.0f, 0.1, 0, 0},    // nothing left: ends inside StartTimer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Frames(c.frameTime);
        int ends = 0, updates = 0;
        std::shared_ptr<Timer> timer = Timer::StartTimer(
            c.seconds, [&] { ++ends; }, false, [&](float) { ++updates; });
        driver.Step(c.framesToEnd - (c.framesToEnd > 0 ? 1 : 0));
        if (c.framesToEnd > 0) {
            EXPECT_EQ(ends, 0);
            EXPECT_TRUE(timer->isActive());
            driver.Step();
        }
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(updates, c.updates);
        EXPECT_FALSE(timer->isActive());
        EXPECT_TRUE(Timer::ActiveTimers().empty());
        driver.Step(3);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(GlobalUpdater::ListenerCount(GlobalUpdater::UpdaterType::Update), 0u);
    }
}

TEST_F(TimerTest, UpdatesReportTheTimeLeftEveryStep) {
    Frames(0.125);
    std::vector<float> everyTick, stepped;
    auto a = Timer::StartTimer(0.5f, nullptr, false, [&](float left) { everyTick.push_back(left); });
    auto b = Timer::StartTimer(
        1.0f, nullptr, false, [&](float left) { stepped.push_back(left); }, 0.3f);
    driver.Step(7);
    EXPECT_EQ(everyTick, (std::vector<float>{0.375f, 0.25f, 0.125f, 0.0f}));
    // Called when a step has gone by: after 0.125 s, then every third tick (0.375 s > 0.3 s).
    EXPECT_EQ(stepped, (std::vector<float>{0.875f, 0.5f, 0.125f}));
}

TEST_F(TimerTest, UnscaledTimersRunAtTimeScaleZero) {
    engine::Time::SetTimeScale(0);
    Frames(0.125);
    int scaledEnds = 0, unscaledEnds = 0;
    auto scaled = Timer::StartTimer(0.25f, [&] { ++scaledEnds; });
    auto unscaled = Timer::StartTimer(
        0.25f, [&] { ++unscaledEnds; }, true);
    driver.Step(10);
    EXPECT_EQ(unscaledEnds, 1);
    EXPECT_EQ(scaledEnds, 0);
    EXPECT_FLOAT_EQ(scaled->TimeLeft(), 0.25f);
    EXPECT_EQ(Timer::ActiveTimers(), (std::vector<std::shared_ptr<Timer>>{scaled}));
}

TEST_F(TimerTest, StopEndsQuietlyAndPlayStartsOverWithoutATickTwice) {
    Frames(0.125);
    int ends = 0;
    std::shared_ptr<Timer> timer = Timer::StartTimer(1.0f, [&] { ++ends; });
    driver.Step(2);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 0.625f);

    timer->Play(1.0f, [&] { ++ends; });        // restarted while running
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 1.0f);  // the ticker runs already: the next tick is at frame end
    driver.Step(2);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 0.75f);
    EXPECT_EQ(Timer::ActiveTimers().size(), 1u);

    timer->Stop();
    driver.Step(20);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(Timer::ActiveTimers().empty());
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 0.75f);
}

TEST_F(TimerTest, ATimerNobodyHoldsStillEndsAndMayRestartItselfFromItsEnd) {
    Frames(0.125);
    int ends = 0;
    Timer::StartTimer(0.25f, [&] { ++ends; });  // the result is dropped
    driver.Step(5);
    EXPECT_EQ(ends, 1);

    int repeats = 0;
    std::shared_ptr<Timer> repeating = Timer::Create();
    std::function<void()> again = [&] {
        if (++repeats < 3) repeating->Play(0.25f, again);
    };
    repeating->Play(0.25f, again);
    driver.Step(20);
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(repeating->isActive());
}

}  // namespace
