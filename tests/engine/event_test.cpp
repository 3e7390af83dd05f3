/*
 * Checks how Event calls, adds and removes listeners, mostly by recording the calls in order. A
 * raise walks a snapshot of the list, so changes made by a listener count from the next raise on,
 * and nested raises do not disturb outer ones. Listeners are removed by key, by tag, or together
 * with the component that owns them; the last case needs a running engine and so uses the engine
 * fixture.
 */
#include <gtest/gtest.h>

#include "engine/event.h"
#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

TEST(EventTest, ListenersRunInOrderAndMayChangeTheListWhileItRuns) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference and reads the key
    // assigned further down.
    ListenerKey second = 0;
    e.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Remove(second);                                          // still called in this raise
        e.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });  // from the next raise on
    });
    second = e.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    e.Raise(2);
    // Raise(2) adds one more listener, but "added 2" appears once: the new one waits for the next
    // raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

// A listener that raises the same event again, several levels deep, while the outer raises still
// walk their own snapshots (the deeper raises must not disturb them).
TEST(EventTest, ListenersMayRaiseTheSameEventAgain) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth < 4) e.Raise(depth + 1);
    });
    e.Add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    e.Raise(0);
    // Each "a" listener raises the next depth before its own raise reaches "b", so the b calls
    // come out deepest first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4", "b4", "b3", "b2", "b1", "b0"}));
    calls.clear();
    e.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "a4", "b4", "b3"}));
}

TEST(EventTest, RemoveByKeyAndByTag) {
    Event<> e;
    int a = 0, b = 0;
    // The tag is identified by its address; the value 0 plays no part.
    int tag = 0;
    ListenerKey ka = e.Add([&] { ++a; });
    e.AddTagged(&tag, [&] { ++b; });
    e.AddTagged(&tag, [&] { ++b; });
    EXPECT_TRUE(e.Remove(ka));
    // A key that has been used up is reported as not found.
    EXPECT_FALSE(e.Remove(ka));
    EXPECT_EQ(e.RemoveTagged(&tag), 2u);
    e.Raise();
    EXPECT_EQ(a + b, 0);
}

TEST(EventTest, CopyOfAnEventHasNoListeners) {
    Event<> e;
    e.Add([] {});
    Event<> copy = e;
    EXPECT_EQ(copy.Count(), 0u);
    EXPECT_EQ(e.Count(), 1u);
}

class EventOwnerTest : public EngineTest {};

TEST_F(EventOwnerTest, SubscriptionEndsWithItsComponent) {
    struct Listener : Component {};
    Event<int> longLived;
    int calls = 0;
    SceneObject* o = Make("L");
    auto* c = o->AddComponent<Listener>();
    longLived.Add(c, [&](int) { ++calls; });
    longLived.Raise(1);
    // The component is gone after the following step, and its subscription with it, though nobody
    // called Remove.
    engine->Destroy(o);
    driver.Step();
    longLived.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(longLived.Count(), 0u);
}
