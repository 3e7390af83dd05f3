/*
 * Checks the easing curves and the tweens built on them by running an engine frame by frame and
 * reading back the values that the tweens write. A tween is started through Tweens with an owning
 * component, then configured by chained calls on the returned handle, and moves only as the test
 * steps time. Step counts frames and RunSeconds counts time, so expectations taken partway need a
 * tolerance or a wide margin, while end values are compared exactly. Callbacks and tweened locals
 * are held by reference, so they have to outlive the tweens that use them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tweens.h"
#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// An empty component: a tween needs one as its owner, and nothing more is asked of it here.
class Host : public Component {};

class TweenTest : public EngineTest {
protected:
    // Members initialise in declaration order, so hostObject has to stay declared above host,
    // whose initialiser reads it.
    TweenTest() : hostObject(Make("Host")), host(hostObject->AddComponent<Host>()) {}
    SceneObject* hostObject;
    Host* host;
};

TEST(Ease, EveryKindStartsAtZeroAndEndsAtOne) {
    // Casting the counter covers the kinds from 0 up to OutBounce. A kind declared after OutBounce
    // is not reached until this bound is moved.
    for (int k = 0; k <= static_cast<int>(Ease::OutBounce); ++k) {
        const auto ease = static_cast<Ease>(k);
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << k;
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << k;
        EXPECT_EQ(EvaluateEase(ease, 2.0f), 1.0f) << k;  // clamped
    }
}

TEST(Ease, OutBackOvershootsThenSettles) {
    float peak = 0;
    // Samples 0.01 to 0.99 and leaves out the end, where the curve is back at exactly 1. The peak
    // has to lie between 5 and 15 percent above the target.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.99f), 1.0f);  // comes back onto 1 from above
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.5f, 4.0f), EvaluateEase(Ease::OutBack, 0.5f));  // stronger
}

TEST_F(TweenTest, EndsExactlyOnItsValueUnderUnevenFrameTimes) {
    // Each pattern repeats until the tween is done, and the total need not land on the duration.
    // With {0.3, 0.001} the fifth frame reaches 0.902, past 0.9, so the last step has to be cut to
    // the end. The last pattern also holds a frame of zero length.
    const std::vector<std::vector<double>> patterns = {
        {0.016, 0.033, 0.007, 0.1},
        {0.3, 0.001},
        {1.0 / 60},
        {0.05, 0.0, 0.021, 0.17, 0.0333},
    };
    for (const auto& frames : patterns) {
        float value = 0.1f;
        const glm::vec3 target(1.3f, -2.7f, 0.3f);
        SceneObject* moved = Make("Moved");
        moved->SetLocalPosition({0.2f, 0.7f, -9.1f});
        bool completed = false;
        // OutBack runs past its target before it settles, so a tween that stopped on its last
        // sampled value would show up in the exact comparison below.
        Tweens::Value(*host, value, 7.77f, 0.9f).SetEase(Ease::OutBack).OnComplete([&] { completed = true; });
        Tweens::MoveLocal(*host, *moved, target, 0.9f);
        // The limit of 1000 frames turns a tween that never completes into a failed check instead
        // of an endless loop. Both tweens last 0.9 and start together, so the move has to be done
        // in the same frame that sets completed.
        for (size_t i = 0; !completed && i < 1000; ++i) engine->Step(frames[i % frames.size()]);
        EXPECT_TRUE(completed);
        EXPECT_EQ(value, 7.77f);
        EXPECT_EQ(moved->LocalPosition(), target);
    }
}

TEST_F(TweenTest, EndsWithItsOwner) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*end)(Engine&, SceneObject& owner, SceneObject& target);
        // True where the owner lives on and only the target goes: the move then has to end while
        // the value tween, which has no scene object as target, carries on.
        bool targetGone;
    };
    const Case cases[] = {
        {"owner destroyed", [](Engine& e, SceneObject& o, SceneObject&) { e.Destroy(&o); }, false},
        {"owner deactivated", [](Engine&, SceneObject& o, SceneObject&) { o.SetActive(false); }, false},
        {"target destroyed", [](Engine& e, SceneObject&, SceneObject& t) { e.Destroy(&t); }, true},
    };
    for (const Case& c : cases) {
        SceneObject* ownerObject = Make("Owner");
        auto* owner = ownerObject->AddComponent<Host>();
        SceneObject* target = Make("Target");
        // The tween writes to value and its callback to completed, both locals of this pass, so it
        // must have ended before the pass does.
        float value = 0;
        bool completed = false;
        Tween valueTween = Tweens::Value(*owner, value, 1.0f, 1.0f).OnComplete([&] { completed = true; });
        Tween move = Tweens::MoveLocal(*owner, *target, {10, 0, 0}, 1.0f);
        driver.Step(10);
        c.end(*engine, *ownerObject, *target);
        // The value is sampled two frames after the end, not at once. The check is that nothing
        // changes from then on, not that the very frame of the ending writes nothing.
        driver.Step(2);
        const float valueAfter = value;
        EXPECT_FALSE(move.IsActive()) << c.name;
        EXPECT_EQ(valueTween.IsActive(), c.targetGone) << c.name;
        driver.Step(120);
        // Completion is ruled out only in the two cases that end the owner. With the target gone
        // the value tween still has its owner and may finish.
        EXPECT_FALSE(completed && !c.targetGone) << c.name;
        if (!c.targetGone) {
            EXPECT_EQ(value, valueAfter) << c.name;
        }
    }
}

TEST_F(TweenTest, DoesNotStartOnAnInactiveOwner) {
    // The last argument creates the object inactive, so its component is never enabled before the
    // tween is asked for.
    SceneObject* inactive = Make("Inactive", nullptr, false);
    auto* owner = inactive->AddComponent<Host>();
    float value = 0;
    // A refused start still returns a handle that can be queried, and it reports itself as
    // inactive.
    EXPECT_FALSE(Tweens::Value(*owner, value, 1.0f, 0.1f).IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    Tweens::Value(*host, scaled, 1.0f, 0.5f);
    // Same length and same owner as the tween above, so SetUnscaled is the only difference that
    // can explain the two results.
    Tweens::Value(*host, unscaled, 1.0f, 0.5f).SetUnscaled();
    driver.RunSeconds(1);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItBegins) {
    float value = 0;
    Tweens::Value(*host, value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    driver.RunSeconds(0.25);
    EXPECT_EQ(value, 0.0f);
    value = 5;  // changed during the delay: the tween starts from here
    // One second has now passed: half of it delay, half of it tween. Halfway from 5 to 10 is 7.5,
    // whereas a start value taken at creation would give 5. At five units a second the tolerance
    // of 0.1 allows for 0.02 seconds of frame rounding.
    driver.RunSeconds(0.25 + 0.5);
    EXPECT_NEAR(value, 7.5f, 0.1f);
}

TEST_F(TweenTest, KillStopsInPlaceAndCompleteJumpsToTheEnd) {
    float killed = 0, completedValue = 0;
    int completions = 0;
    Tween a = Tweens::Value(*host, killed, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween b = Tweens::Value(*host, completedValue, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    driver.RunSeconds(0.5);
    // Kill leaves the value where it is and skips OnComplete. Complete writes the end value and
    // runs the callback before it returns, which is why completions is 1 with no further frame.
    a.Kill();
    b.Complete();
    EXPECT_GT(killed, 0.0f);
    EXPECT_LT(killed, 1.0f);
    EXPECT_EQ(completedValue, 1.0f);
    EXPECT_EQ(completions, 1);
    const float killedAt = killed;
    driver.RunSeconds(1);
    EXPECT_EQ(killed, killedAt);
    EXPECT_EQ(completions, 1);
    b.Complete();  // a handle of an ended tween does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequencePlaysInOrderWithJoinsAndCallbacks) {
    SceneObject* moved = Make("Moved");
    float side = 0;
    std::vector<std::string> order;
    TweenSequence s = Tweens::Sequence(*host);
    // The timeline is: first move from 0 to 0.5 with side joined from 0 to 0.25, "between" at 0.5,
    // the interval to 0.75, the second move to 1.25, then "sequence". The second move is created
    // while the object is still at the origin, so it has to read its start only when its turn
    // comes.
    s.Append(Tweens::MoveLocal(*host, *moved, {1, 0, 0}, 0.5f).OnComplete([&] { order.push_back("first"); }))
        .Join(Tweens::Value(*host, side, 2.0f, 0.25f))
        .AppendCallback([&] { order.push_back("between"); })
        .AppendInterval(0.25f)
        .Append(Tweens::MoveLocal(*host, *moved, {1, 3, 0}, 0.5f).OnComplete([&] { order.push_back("second"); }))
        .OnComplete([&] { order.push_back("sequence"); });
    // At 0.3 the joined tween is over and the move it was joined to is still running.
    driver.RunSeconds(0.3);
    EXPECT_EQ(side, 2.0f);
    EXPECT_GT(moved->LocalPosition().x, 0.0f);
    EXPECT_EQ(moved->LocalPosition().y, 0.0f);
    driver.RunSeconds(0.3);  // 0.6: first done, inside the interval
    EXPECT_EQ(order, (std::vector<std::string>{"first", "between"}));
    EXPECT_EQ(moved->LocalPosition(), glm::vec3(1, 0, 0));
    driver.RunSeconds(0.3);  // 0.9: the second move started from where the first ended
    EXPECT_GT(moved->LocalPosition().y, 0.0f);
    // Start and end of the second move share x = 1, so x must not stir. A start read at creation
    // would have pulled it back towards 0.
    EXPECT_EQ(moved->LocalPosition().x, 1.0f);
    driver.RunSeconds(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "between", "second", "sequence"}));
    EXPECT_EQ(moved->LocalPosition(), glm::vec3(1, 3, 0));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsEverythingLeftInOrder) {
    float a = 0, b = 0;
    std::vector<int> order;
    TweenSequence s = Tweens::Sequence(*host);
    s.Append(Tweens::Value(*host, a, 1.0f, 1.0f).OnComplete([&] { order.push_back(1); }))
        .AppendCallback([&] { order.push_back(2); })
        .Append(Tweens::Value(*host, b, 2.0f, 1.0f).OnComplete([&] { order.push_back(3); }));
    // Three frames leave the first tween partway and the second not yet begun, so Complete has to
    // deal with both states.
    driver.Step(3);
    s.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, YoyoLoopsComeBackToTheStart) {
    float value = 0;
    bool done = false;
    // The loop count takes each direction as one pass: 0.5 seconds out and 0.5 back. The tween
    // therefore ends at 1.0 on its start value, not on its target.
    Tweens::Value(*host, value, 1.0f, 0.5f).SetLoops(2, LoopMode::Yoyo).OnComplete([&] { done = true; });
    driver.RunSeconds(0.5);
    EXPECT_NEAR(value, 1.0f, 0.05f);
    driver.RunSeconds(0.6);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, TweensStartedInACallbackTakeTheirFirstStepNextFrame) {
    float first = 0, second = 0;
    // The first tween is shorter than a frame, so its callback starts the second one in the middle
    // of the tween update. The new tween must not be advanced by that same update.
    Tweens::Value(*host, first, 1.0f, 0.01f).OnComplete([&] { Tweens::Value(*host, second, 1.0f, 0.5f); });
    driver.Step(1);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    driver.Step(1);
    EXPECT_GT(second, 0.0f);
}

TEST_F(TweenTest, RotatesInWorldSpaceUnderATurnedParent) {
    SceneObject* parent = Make("Parent");
    parent->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    SceneObject* child = Make("Child", parent);
    const glm::quat target = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    // The target is a world rotation. Under the turned parent the child's local rotation has to
    // become the inverse of the parent's times the target, so writing the target as the local
    // rotation would fail here.
    Tweens::Rotate(*host, *child, target, 0.2f);
    driver.RunSeconds(0.5);
    const glm::quat world = child->WorldRotation();
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(world, target)), 1.0f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(TweenTest, ColoursAndVectorsThroughGettersAndSetters) {
    Color tint{1, 1, 1, 1};
    glm::vec2 offset(0, 0);
    Tweens::To<Color>(*host, [&] { return tint; }, [&](const Color& c) { tint = c; }, {0.2f, 0.4f, 0.6f, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::Value(*host, offset, glm::vec2(3, -1), 0.5f).SetEase(Ease::InOutCubic);
    // 0.125 is exact in binary, so two frames make exactly half of the 0.5 seconds and four make
    // all of it. Alpha is then halfway from 1 to 0, and red halfway from 1 to 0.2, which is 0.6.
    driver.SetFrameTime(0.125);
    driver.Step(2);  // half way
    EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.r, 0.6f, 1e-5f);
    EXPECT_NEAR(offset.x, 1.5f, 1e-5f);  // the middle of a symmetric easing
    driver.Step(2);
    EXPECT_EQ(glm::vec4(tint.r, tint.g, tint.b, tint.a), glm::vec4(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(offset, glm::vec2(3, -1));
}

}  // namespace
