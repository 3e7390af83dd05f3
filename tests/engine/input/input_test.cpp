/*
 * Checks how queued input turns into the state that game code polls and the events it listens to.
 * Tests queue single events or play a timed gesture, then let the driver run frames; nothing takes
 * effect until a frame's input phase. State is therefore read after a step, and what lasts a
 * single frame has to be read before the next one. Listeners are used where a gesture runs over
 * many frames and its touches are gone by the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "tests/common/engine_fixture.h"

namespace {

using engine::input::Gesture;
using engine::input::InputEventKind;
using engine::input::TouchPhase;

class InputTest : public testing_support::EngineTest {
protected:
    engine::input::Input& input() { return engine->GetInput(); }
};

TEST_F(InputTest, InjectedEventsTakeEffectInTheNextInputPhaseInOrder) {
    input().Press(1, {10, 20});
    EXPECT_TRUE(input().Touches().empty()) << "nothing changes before the frame";
    std::vector<InputEventKind> seen;
    // Added after the press was queued and still told of it, because listeners are called during
    // the step and not when the event is injected.
    input().OnInputEvent.Add([&](const engine::input::InputEvent& e) { seen.push_back(e.kind); });
    driver.Step();
    ASSERT_NE(input().FindTouch(1), nullptr);
    EXPECT_EQ(input().FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(seen, (std::vector<InputEventKind>{InputEventKind::PointerDown}));

    input().Move(1, {15, 30});
    input().Move(1, {20, 25});
    driver.Step();
    const auto* t = input().FindTouch(1);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    // From (10, 20) by way of (15, 30) to (20, 25) is (10, 5) in all. Keeping only the last move
    // would give (5, -5).
    EXPECT_EQ(t->delta, glm::vec2(10, 5)) << "moves of one frame add up";
    EXPECT_EQ(t->pressPosition, glm::vec2(10, 20));
    driver.Step();
    // The touch is looked up anew after each step, as the service may have changed or dropped it.
    // A frame without moves clears the delta.
    EXPECT_EQ(input().FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input().FindTouch(1)->delta, glm::vec2(0, 0));

    input().Release(1, {20, 25});
    driver.Step();
    // A lifted touch stays for one more frame so that the game can see it end, though it no longer
    // counts as down. The next step removes it.
    EXPECT_EQ(input().FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_FALSE(input().IsPointerDown(1));
    driver.Step();
    EXPECT_EQ(input().FindTouch(1), nullptr);
}

TEST_F(InputTest, TwoFingersKeepTheirOwnState) {
    input().Press(1, {0, 0});
    input().Press(2, {100, 100});
    driver.Step();
    input().Move(2, {110, 90});
    driver.Step();
    EXPECT_EQ(input().PressedCount(), 2);
    // Finger 1 had no event in this frame, so it goes from began to stationary by itself; the
    // other's move must not touch it.
    EXPECT_EQ(input().FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input().FindTouch(2)->delta, glm::vec2(10, -10));
}

TEST_F(InputTest, WheelAndKeysArePolledForOneFrame) {
    input().Scroll({0, 1}, {5, 5});
    input().Scroll({0, 2}, {5, 5});
    input().Inject(engine::input::InputEvent::Key("Escape", true));
    driver.Step();
    // Two scrolls in one frame add up: 1 + 2 = 3.
    EXPECT_EQ(input().WheelDelta(), glm::vec2(0, 3));
    EXPECT_TRUE(input().WasKeyPressed("Escape"));
    EXPECT_TRUE(input().IsKeyDown("Escape"));
    driver.Step();
    EXPECT_EQ(input().WheelDelta(), glm::vec2(0, 0));
    EXPECT_FALSE(input().WasKeyPressed("Escape"));
    // Being pressed is news for one frame only, while being down lasts until the release arrives.
    EXPECT_TRUE(input().IsKeyDown("Escape"));
    input().Inject(engine::input::InputEvent::Key("Escape", false));
    driver.Step();
    EXPECT_TRUE(input().WasKeyReleased("Escape"));
    EXPECT_FALSE(input().IsKeyDown("Escape"));
}

TEST_F(InputTest, ADragGestureMovesFrameByFrameAndLiftsAtItsEnd) {
    // Starts at 0.1 s and takes 0.5 s, so it is over at 0.6 s, within the second that is run
    // below.
    input().Play(Gesture::Drag(0.1, {0, 0}, {100, 0}, 0.5));
    std::vector<glm::vec2> moves;
    int downs = 0, ups = 0;
    glm::vec2 liftedAt{-1, -1};
    input().OnInputEvent.Add([&](const engine::input::InputEvent& e) {
        if (e.kind == InputEventKind::PointerDown) ++downs;
        if (e.kind == InputEventKind::PointerMove) moves.push_back(e.position);
        if (e.kind == InputEventKind::PointerUp) ++ups, liftedAt = e.position;
    });
    driver.RunSeconds(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(liftedAt, glm::vec2(100, 0));
    // 25 moves in half a second means the drag is spread over the frames instead of jumping to its
    // end. Equal neighbours are allowed below; only going back is not.
    ASSERT_GE(moves.size(), 25u);
    for (size_t i = 1; i < moves.size(); ++i) EXPECT_GE(moves[i].x, moves[i - 1].x);
    EXPECT_FALSE(input().IsPlaying());
}

TEST_F(InputTest, APinchSpreadsTwoFingersAndATurnRotatesThem) {
    // The two fingers lie on opposite sides of (200, 200). The radius grows from 50 to 100, so
    // their distance goes from 100 to 200, while the line between them turns from 0 to 30 degrees.
    input().Play(Gesture::TwoFingers(0, {200, 200}, 50, 100, 0, 30, 0.25));
    // Indexed by pointer id, so slot 0 stays unused; the test on the id below keeps the write
    // inside the array.
    glm::vec2 lifted[3];
    input().OnInputEvent.Add([&](const engine::input::InputEvent& e) {
        if (e.kind == InputEventKind::PointerUp && e.pointerId >= 1 && e.pointerId <= 2) lifted[e.pointerId] = e.position;
    });
    driver.Step();
    EXPECT_EQ(input().PressedCount(), 2);
    const glm::vec2 start = input().FindTouch(2)->position - input().FindTouch(1)->position;
    EXPECT_NEAR(glm::length(start), 100, 1e-3);
    // Longer than the gesture's 0.25 s, so both fingers are up by then and their last positions
    // are known only from the listener.
    driver.RunSeconds(0.3);
    const glm::vec2 d = lifted[2] - lifted[1];
    EXPECT_NEAR(glm::length(d), 200, 1e-3);
    EXPECT_NEAR(glm::degrees(std::atan2(d.y, d.x)), 30, 1e-3);
    EXPECT_EQ(input().PressedCount(), 0);
}

}  // namespace
