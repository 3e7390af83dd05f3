/*
 * Checks when routines run and what ends them. A component starts a routine, its first part runs
 * inside that call, and the driver's steps then resume it at each wait. The small routines at the
 * top report through references to the test's variables, which must live as long as the routine is
 * being stepped.
 */
#include <gtest/gtest.h>

#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Host : public Component {};

// The pass inside the start call counts too, so after n frames the count is n + 1.
Routine CountFrames(int& count) {
    ++count;
    while (true) {
        co_await NextFrame();
        ++count;
    }
}

Routine WaitGame(bool& done, double seconds) {
    co_await WaitSeconds(seconds);
    done = true;
}

Routine WaitReal(bool& done, double seconds) {
    co_await WaitRealSeconds(seconds);
    done = true;
}

Routine Inner(std::vector<int>& order) {
    order.push_back(2);
    co_await NextFrame();
    order.push_back(3);
}

Routine Outer(std::vector<int>& order) {
    order.push_back(1);
    co_await Inner(order);
    order.push_back(4);
}

Routine Immediate(std::vector<int>& order) {
    order.push_back(2);
    co_return;
}

Routine OuterOfImmediate(std::vector<int>& order) {
    order.push_back(1);
    co_await Immediate(order);
    order.push_back(3);
}

Routine UntilFlag(bool& flag, bool& done) {
    co_await WaitUntil([&] { return flag; });
    done = true;
}

// Waiting a frame first makes the exception arise while the engine resumes the routine, not inside
// StartRoutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

}  // namespace

class RoutineTest : public EngineTest {
protected:
    // The base fixture is constructed before this member, so Make can already be used here.
    Host* host = Make("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstPassRunsInsideStartAndThenOncePerFrame) {
    int count = 0;
    host->StartRoutine(CountFrames(count));
    EXPECT_EQ(count, 1);
    driver.Step(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsPass) {
    bool game = false, real = false;
    host->StartRoutine(WaitGame(game, 0.5));
    host->StartRoutine(WaitReal(real, 0.5));
    Time::SetTimeScale(0);
    driver.Step(60);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // None of the 60 frozen frames counts towards the wait. It is still open after 29 running
    // frames and done by the 31st, which leaves room for rounding.
    driver.Step(29);
    EXPECT_FALSE(game);
    driver.Step(2);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* what;
        std::function<void(SceneObject*, Host*)> end;
        bool stops;
    };
    std::vector<Case> cases = {
        {"object destroyed", [&](SceneObject* o, Host*) { engine->Destroy(o); }, true},
        {"object deactivated", [](SceneObject* o, Host*) { o->SetActive(false); }, true},
        {"stopped by owner", [](SceneObject*, Host* h) { h->StopAllRoutines(); }, true},
        {"component disabled only", [](SceneObject*, Host* h) { h->SetEnabled(false); }, false},
    };
    for (auto& c : cases) {
        SceneObject* o = Make(c.what);
        Host* h = o->AddComponent<Host>();
        int count = 0;
        RoutineHandle handle = h->StartRoutine(CountFrames(count));
        driver.Step();
        c.end(o, h);
        driver.Step(3);
        if (c.stops) {
            // The start and the first step give 2. A destroyed object lives until late in the next
            // frame, so its routine may run once more, giving 3. A routine that never stopped
            // would reach 5.
            EXPECT_LE(count, 3) << c.what;
            EXPECT_FALSE(handle.IsRunning()) << c.what;
        } else {
            // Disabling the component does not stop its routines: 1 at the start, 1 for the first
            // step and 3 more make 5.
            EXPECT_EQ(count, 5) << c.what;
        }
    }
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
    SceneObject* o = Make("Off", nullptr, false);
    Host* h = o->AddComponent<Host>();
    int count = 0;
    ScopedLogCapture log;
    RoutineHandle handle = h->StartRoutine(CountFrames(count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log->Contains("inactive"));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesTheParentWhenItEnds) {
    std::vector<int> order;
    host->StartRoutine(Outer(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    driver.Step();
    // The parent resumes in the same frame in which the nested routine ends, so nesting costs no
    // extra frame.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

    std::vector<int> sync;
    host->StartRoutine(OuterOfImmediate(sync));
    EXPECT_EQ(sync, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutine) {
    std::vector<int> order;
    RoutineHandle h = host->StartRoutine(Outer(order));
    h.Stop();
    driver.Step(2);
    // The nested routine was waiting for a frame when its parent stopped. Had it lived on, 3 would
    // have been added.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false, done = false;
    host->StartRoutine(UntilFlag(flag, done));
    driver.Step(3);
    EXPECT_FALSE(done);
    flag = true;
    // Setting the flag resumes nothing by itself; the condition is read again only in the next
    // frame.
    EXPECT_FALSE(done);
    driver.Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineWithAnError) {
    ScopedLogCapture log;
    RoutineHandle h = host->StartRoutine(Throws());
    driver.Step(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log->Contains("boom"));
}
