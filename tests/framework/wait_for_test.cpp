/*
 * Shows that the shared wait objects can be awaited by several routines at once without disturbing
 * each other, by counting how often each routine gets round its loop.
 */
#include <gtest/gtest.h>

#include "engine/time.h"
#include "framework/wait_for.h"
#include "tests/common/engine_fixture.h"

using Movrelle::Helpers::WaitFor;
using testing_support::EngineTest;

namespace {

class Host : public engine::Component {};

// The routine keeps this reference across its waits, so the counter has to outlive its last
// resumption. The count goes up before the wait, so it is one ahead of the waits completed.
engine::Routine EverySecond(int& passes) {
    while (true) {
        ++passes;
        co_await WaitFor::Second;
    }
}

engine::Routine EveryFrameEnd(int& passes) {
    while (true) {
        ++passes;
        co_await WaitFor::EndOfFrame;
    }
}

engine::Routine EveryFixedStep(int& passes) {
    while (true) {
        ++passes;
        co_await WaitFor::FixedUpdate;
    }
}

class WaitForTest : public EngineTest {};

TEST_F(WaitForTest, SharedWaitsCanBeAwaitedByManyRoutines) {
    driver.SetFrameTime(0.25);
    Host* host = Make("Host")->AddComponent<Host>();
    int seconds = 0, secondsToo = 0, frameEnds = 0, fixed = 0;
    host->StartRoutine(EverySecond(seconds));
    host->StartRoutine(EverySecond(secondsToo));
    host->StartRoutine(EveryFrameEnd(frameEnds));
    host->StartRoutine(EveryFixedStep(fixed));
    driver.Step(8);  // 2 s of game time, 100 fixed steps of 0.02 s
    // One pass at the start, then one at 1 s and one at 2 s. Likewise 1 + 8 frame ends and 1 + 100
    // fixed steps below.
    EXPECT_EQ(seconds, 3);
    EXPECT_EQ(secondsToo, 3);
    EXPECT_EQ(frameEnds, 9);
    EXPECT_EQ(fixed, 101);

    engine::Time::SetTimeScale(0);  // game time stands still
    driver.Step(8);
    EXPECT_EQ(seconds, 3);
}

}  // namespace
