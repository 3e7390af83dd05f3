/*
 * Registers listeners with a shared ticker and counts their calls over simulated frames. The first
 * listener of a type starts a routine that makes one pass at once and then one per interval;
 * further listeners of that type join it and wait for its next pass. A pass that finds no
 * listeners ends the routine, so the next listener starts a new one with another immediate pass.
 * Expected counts therefore depend on whether a routine was already running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time.h"
#include "framework/global_updater.h"
#include "tests/common/engine_fixture.h"

using Default::ActionDisableExeption;
using Default::GlobalUpdater;
using testing_support::EngineTest;
using testing_support::Journal;
using Type = GlobalUpdater::UpdaterType;

namespace {

class GlobalUpdaterTest : public EngineTest {};

// Writes its late hook to the journal, to place the ticker's pass within the frame.
class LateWriter : public engine::Component {
public:
    Journal* journal = nullptr;
    void OnLateFrame() override { journal->Add("late"); }
};

TEST_F(GlobalUpdaterTest, TheFirstPassComesInsideAddListenerAndUpdateComesAtTheEndOfEachFrame) {
    Journal journal;
    Make("Late")->AddComponent<LateWriter>()->journal = &journal;
    GlobalUpdater::AddUpdateListener([&] { journal.Add("tick"); });
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"tick"}));
    driver.Step(2);
    // The first tick comes from the registration itself. After that each frame writes its late
    // hook and then the tick.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"tick", "late", "tick", "late", "tick"}));

    // The routine runs already: a second listener waits for the next pass.
    int second = 0;
    GlobalUpdater::AddUpdateListener([&] { ++second; });
    EXPECT_EQ(second, 0);
    driver.Step();
    EXPECT_EQ(second, 1);
}

TEST_F(GlobalUpdaterTest, OneHostObjectThatSurvivesSceneLoads) {
    engine->RegisterScene("Next", [](engine::Scene& s) { s.CreateObject("Thing"); });
    int updates = 0, seconds = 0;
    GlobalUpdater::AddUpdateListener([&] { ++updates; });
    GlobalUpdater::AddListener(Type::Seconds1000msRealtime, [&] { ++seconds; });
    std::vector<GlobalUpdater*> hosts = engine->FindComponents<GlobalUpdater>();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0]->Owner().Name(), "GlobalUpdater");
    EXPECT_EQ(hosts[0]->Owner().GetScene(), &engine->PersistentScene());

    engine->LoadScene("Next");
    driver.Step(3);
    // One pass at registration and one for each of the three frames; loading the scene neither
    // adds a pass nor stops the ticker.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(engine->FindComponents<GlobalUpdater>().size(), 1u);
}

TEST_F(GlobalUpdaterTest, EachTypeKeepsItsInterval) {
    struct Case {
        Type type;
        double frameTime;
        double timeScale;
        int frames;
        int calls;  // the first pass included
    };
    // Each count is the first pass plus those that fall due. For two fixed steps a frame that is 1
    // + 10 × 2 = 21; for 100 ms at 0.04 s a frame it is 1 + 30 / 3 = 11, since the interval is
    // only noticed on a frame.
    const Case cases[] = {
        {Type::Update, 0.1, 1, 5, 6},
        {Type::Update, 0.1, 0, 5, 6},                   // frames go on at time scale 0
        {Type::FixedUpdate, 0.04, 1, 10, 21},           // two fixed steps of 0.02 s a frame
        {Type::FixedUpdate, 0.04, 0, 10, 1},            // fixed steps follow game time
        {Type::Seconds100ms, 0.04, 1, 30, 11},          // every third frame (0.12 s)
        {Type::Seconds100ms, 0.04, 0, 30, 1},           // game time stands still
        {Type::Seconds100msRealtime, 0.04, 0, 30, 11},  // real time does not
        {Type::Seconds1000msRealtime, 0.3, 0, 12, 4},   // every fourth frame (1.2 s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The old engine is destroyed before the new one is built, so the two do not exist side by
        // side.
        engine.reset();  // a fresh engine, and so a fresh ticker
        engine = std::make_unique<engine::Engine>();
        engine::HeadlessDriver stepper(*engine, c.frameTime);
        engine::Time::SetTimeScale(c.timeScale);
        int calls = 0;
        GlobalUpdater::AddListener(c.type, [&] { ++calls; });
        stepper.Step(c.frames);
        EXPECT_EQ(calls, c.calls);
        // The listener holds a reference to the local counter, so the engine goes before the
        // counter leaves scope.
        engine.reset();
    }
}

TEST_F(GlobalUpdaterTest, AThrowingListenerIsRemovedAndOnlyAForeignExceptionIsLogged) {
    struct Case {
        const char* name;
        bool foreign;
    };
    // Both exceptions remove their listener after one call. The ticker's own type does so quietly,
    // while any other also leaves one error in the log.
    for (const Case c : {Case{"disable", false}, Case{"failure", true}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the line counts apart.
        engine::ScopedLogCapture log;
        int before = 0, thrower = 0, after = 0;
        engine::ListenerKey a = GlobalUpdater::AddUpdateListener([&] { ++before; });
        engine::ListenerKey b = GlobalUpdater::AddUpdateListener([&, c] {
            ++thrower;
            if (c.foreign) throw std::runtime_error("tick failed badly");
            throw ActionDisableExeption();
        });
        engine::ListenerKey d = GlobalUpdater::AddUpdateListener([&] { ++after; });
        driver.Step(3);
        EXPECT_EQ(thrower, 1);
        EXPECT_EQ(before, 4);  // its first pass came inside its AddListener
        EXPECT_EQ(after, 3);   // the others go on, in the same pass too
        // The throwing listener is already gone, so its key no longer finds anything.
        EXPECT_FALSE(GlobalUpdater::RemoveListener(b));
        const bool logged = !log->Lines().empty() && log->Lines().back().level == engine::LogLevel::Error &&
                            log->Lines().back().text.find("tick failed badly") != std::string::npos;
        EXPECT_EQ(logged, c.foreign);
        EXPECT_EQ(log->Lines().size(), c.foreign ? 1u : 0u);
        GlobalUpdater::RemoveListener(a);
        GlobalUpdater::RemoveListener(d);
        // This step lets the routine find its list empty and end. Without it the next case would
        // join a running routine, and its first listener would miss the immediate pass and count 3
        // instead of 4.
        driver.Step();
    }
}

TEST_F(GlobalUpdaterTest, AnEmptyPassEndsTheRoutineAndTheNextListenerStartsAnother) {
    int calls = 0;
    engine::ListenerKey key = GlobalUpdater::AddListener(Type::Seconds100ms, [&] { ++calls; });
    EXPECT_TRUE(GlobalUpdater::IsServing(Type::Seconds100ms));
    EXPECT_TRUE(GlobalUpdater::RemoveListener(key));
    // Serving describes the routine and not the listeners: it goes on with an empty list until its
    // interval is over.
    EXPECT_TRUE(GlobalUpdater::IsServing(Type::Seconds100ms));  // until its next pass finds nothing
    // 0.2 s is longer than the 100 ms interval, so the pass that finds the empty list has surely
    // come.
    driver.RunSeconds(0.2);
    EXPECT_FALSE(GlobalUpdater::IsServing(Type::Seconds100ms));
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);

    GlobalUpdater::AddListener(Type::Seconds100ms, [&] { ++calls; });
    // One call came from the first registration and one from this one; nothing was called in
    // between.
    EXPECT_EQ(calls, 2);  // a new routine, with its first pass at once
    EXPECT_TRUE(GlobalUpdater::IsServing(Type::Seconds100ms));
}

TEST_F(GlobalUpdaterTest, RemovingByKeyFindsTheListsTypeAndWorksDuringAPass) {
    int fixed = 0, victim = 0;
    engine::ListenerKey fixedKey = GlobalUpdater::AddFixedUpdateListener([&] { ++fixed; });
    // The key has to exist before the listener that captures it. That listener first runs inside
    // its own registration, when the key is still 0 and matches nothing.
    engine::ListenerKey victimKey = 0;
    GlobalUpdater::AddUpdateListener([&] { GlobalUpdater::RemoveListener(victimKey); });
    // The update routine is already running, so the victim waits for the next pass. There the
    // remover, added earlier, comes first.
    victimKey = GlobalUpdater::AddUpdateListener([&] { ++victim; });
    driver.Step(2);
    EXPECT_EQ(victim, 0);  // removed by the listener before it in the same pass

    // A key is refused under the wrong type and its listener stays, which is why the removal
    // without a type still succeeds.
    EXPECT_FALSE(GlobalUpdater::RemoveListener(Type::Update, fixedKey));
    EXPECT_TRUE(GlobalUpdater::RemoveListener(fixedKey));
    EXPECT_EQ(GlobalUpdater::ListenerCount(Type::FixedUpdate), 0u);
    EXPECT_EQ(GlobalUpdater::AddUpdateListener(nullptr), 0u);
}

TEST_F(GlobalUpdaterTest, AListenerWithAnOwnerEndsWithIt) {
    engine::SceneObject* owner = Make("Owner");
    int calls = 0;
    GlobalUpdater::AddListener(Type::Update, owner, [&] { ++calls; });
    driver.Step();
    // One call inside the registration and one for the frame.
    EXPECT_EQ(calls, 2);
    engine->Destroy(owner);
    // No key is removed by hand: with the owner destroyed the listener is not called again and
    // leaves the list.
    driver.Step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(GlobalUpdater::ListenerCount(Type::Update), 0u);
}

}  // namespace
