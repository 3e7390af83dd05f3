/*
 * Plays keyframed clips on scene objects in two ways, through a player that starts them by name
 * and through a state machine with parameters and transitions, and compares the resulting poses,
 * events and states with hand-worked numbers. Each test builds its objects and its clips or
 * controller in code, then moves time on by stepping the fixture's driver. The frame time is set
 * before the counted steps, so frames times frame time gives the clip time to expect. Clips and
 * controllers are held by shared pointer, so a test can keep its own handle on what it passed in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/animation/color_target.h"
#include "engine/math/euler.h"
#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Lets colour curves run without a renderer. The interface passes whole colours, so a curve for
// alpha alone has to be merged with the channels AnimatedColor returns; a non-default colour set
// beforehand shows whether they survive.
class Tint : public Component, public ColorTarget {
public:
    Color color;
    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }
};

// The clip comes back without curves or events; callers add those before playing it.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, ClipWrap wrap = ClipWrap::Once) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrap = wrap;
    return clip;
}

TEST_F(EngineTest, ClipDrivesChildrenOnTheirPaths) {
    SceneObject* root = Make("Piece");
    SceneObject* arm = Make("Arm", root);
    SceneObject* hand = Make("Hand", arm);
    SceneObject* flag = Make("Flag", root);
    auto* tint = hand->AddComponent<Tint>();
    tint->color = {0.2f, 0.3f, 0.4f, 1};
    arm->SetLocalPosition({0, 5, 0});

    // Paths are object names joined by slashes, starting below the object that holds the player.
    // Linear takes start time, start value, end time, end value, so (0, 0, 2, 4) gives 2 at 1 s;
    // Constant takes start time, end time, value. The last path matches no object and must not
    // disturb the others.
    auto clip = Clip("Raise", 2);
    clip->Add("Arm", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 2, 4))
        .Add("Arm", AnimatedProperty::RotationY, AnimationCurve::Linear(0, 0, 2, 90))
        .Add("Arm/Hand", AnimatedProperty::ScaleZ, AnimationCurve::Linear(0, 1, 2, 3))
        .Add("Arm/Hand", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 2, 0))
        .Add("Flag", AnimatedProperty::Active, AnimationCurve::Linear(0, 2, 2, 0))
        .Add("Missing/Child", AnimatedProperty::PositionY, AnimationCurve::Constant(0, 2, 7));
    auto* player = root->AddComponent<AnimationPlayer>();
    player->AddClip(clip);
    driver.SetFrameTime(0.25);
    // The frame that starts the clip adds no time to it, so the next four frames of 0.25 s land on
    // exactly 1 s.
    driver.Step(1);  // first frame: starts playing by itself
    driver.Step(4);  // 1 s in: half played
    EXPECT_NEAR(arm->LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(arm->LocalPosition().y, 5.0f);  // channels the clip does not animate stay
    // Rotation curves are in degrees: 0 to 90 over 2 s is 45 half way.
    EXPECT_NEAR(math::EulerFromQuat(arm->LocalRotation()).y, 45.0f, 1e-3f);
    EXPECT_NEAR(hand->LocalScale().z, 2.0f, 1e-4f);
    EXPECT_EQ(hand->LocalScale().x, 1.0f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(tint->color.r, 0.2f);
    EXPECT_TRUE(flag->ActiveSelf());
    // The curve falls from 2 by 1 each second: it is 1 at 1 s, which counts as active, and 0.25
    // here.
    driver.Step(3);  // 1.75 s: the active curve is below one half
    EXPECT_FALSE(flag->ActiveSelf());
    driver.Step(4);  // past the end: the last pose holds, the clip stops
    EXPECT_NEAR(arm->LocalPosition().x, 4.0f, 1e-5f);
    EXPECT_FALSE(player->IsPlaying());
    // By now 2.75 s have passed since the start, but the state's time stops at the clip's length.
    EXPECT_EQ(player->GetState("Raise")->Time(), 2.0);
}

// A piece that plays a clip one second per bought step: the clip's whole seconds are its steps.
TEST_F(EngineTest, ClipOfSevenPointNineSecondsPlayedASecondPerStepGivesSevenSteps) {
    SceneObject* piece = Make("Piece");
    auto clip = Clip("Grow", 7.9f, ClipWrap::ClampForever);
    // The slope is 15.8 / 7.9 = 2 units a second, so the height at the end of step n is 2n.
    clip->Add("", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 7.9f, 15.8f));
    auto* player = piece->AddComponent<AnimationPlayer>();
    AnimationState& state = player->AddClip(clip);
    driver.Step(1);
    // The player has started the clip by itself, so it is wound back and frozen before the steps
    // take over its speed.
    state.SetTime(0);
    state.SetSpeed(0);
    // The cast drops the fraction, so 7.9 gives 7 steps and the last 0.9 s of the clip is not
    // played.
    const int steps = static_cast<int>(state.Length());
    EXPECT_EQ(steps, 7);
    const float stepDuration = 0.5f;
    driver.SetFrameTime(1.0 / 60);
    for (int step = 1; step <= steps; ++step) {
        // Speed is the clip time still to go over the real time allowed: from 0 to 1 in 0.5 s is a
        // speed of 2.
        state.SetSpeed(static_cast<float>((step - state.Time()) / stepDuration));
        // Nine tenths of the step leaves the piece short of its goal: in the first step 0.45 s at
        // speed 2 reaches 0.9 s, a height of 1.8 against 2.
        driver.RunSeconds(stepDuration * 0.9);
        EXPECT_LT(piece->LocalPosition().y, 2.0f * step) << step;
        state.SetTime(step);  // the step's end: held exactly on it
        state.SetSpeed(0);
        // At speed 0 the pose is still applied each frame, so the height follows the time just set
        // and then stays put.
        driver.Step(2);
        EXPECT_NEAR(piece->LocalPosition().y, 2.0f * step, 1e-4f) << step;
    }
}

TEST_F(EngineTest, PlayerPlaysByNameRaisesEventsAndLoops) {
    SceneObject* o = Make("Hint");
    auto tap = Clip("TapHint", 1, ClipWrap::Loop);
    tap->Add("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
    tap->events = {{0.0f, "down"}, {0.5f, "up"}};
    auto press = Clip("PressHint", 1);
    auto* player = o->AddComponent<AnimationPlayer>();
    // Must be off before the first step; otherwise the player would start by itself, as in the
    // tests above, and IsPlaying would be true.
    player->playAutomatically = false;
    player->AddClip(tap);
    player->AddClip(press);
    std::vector<std::string> events;
    player->OnClipEvent.Add([&](const std::string& e) { events.push_back(e); });
    driver.Step(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->Play("Missing"));
    ASSERT_TRUE(player->Play("TapHint"));
    // After an explicit Play the first frame already counts, so 25 frames of 0.1 s make 2.5 s. The
    // third "up" lies right at that end and must still be raised.
    driver.SetFrameTime(0.1);
    driver.Step(25);  // 2.5 s: passes down, up, down, up, down, up
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down", "up", "down", "up"}));
    // The pose uses the time within the current round, 0.5, while NormalizedTime goes on counting
    // finished rounds and reads 2.5.
    EXPECT_NEAR(o->LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(player->GetState("TapHint")->NormalizedTime(), 2.5, 1e-6);
    // Starting another clip replaces the running one.
    player->Play("PressHint");
    EXPECT_FALSE(player->IsPlaying("TapHint"));
    EXPECT_TRUE(player->IsPlaying("PressHint"));
}

class AnimatorTest : public EngineTest {
protected:
    using Condition = AnimatorController::Condition;
    using Type = AnimatorParameterType;

    // Puts the controller on a new object and records state entries from then on. The state the
    // machine starts in does not show up in the list, so tests see just the switches that follow.
    Animator* Start(std::shared_ptr<AnimatorController> controller) {
        auto* animator = Make("Button")->AddComponent<Animator>(std::move(controller));
        animator->OnStateEntered.Add([this](const std::string& s) { entered.push_back(s); });
        return animator;
    }
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, TriggerIsConsumedOnce) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"UpdateNotificator", Type::Trigger}};
    c->states = {{"Idle"}, {"Pulse"}};
    // The same trigger leads both ways, so a trigger left set would keep switching the machine.
    // Five frames of that could also end in Pulse, which is why the list of entered states is
    // compared too.
    c->transitions = {{"Idle", "Pulse", {{"UpdateNotificator"}}}, {"Pulse", "Idle", {{"UpdateNotificator"}}}};
    Animator* a = Start(c);
    driver.Step(3);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("UpdateNotificator");
    driver.Step(5);
    EXPECT_TRUE(a->IsInState("Pulse"));  // not back to Idle: the trigger was used up
    EXPECT_EQ(entered, (std::vector<std::string>{"Pulse"}));
    a->SetTrigger("UpdateNotificator");
    driver.Step(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    // A trigger that no transition uses stays set until one does.
    c->transitions.clear();
    // The animator shares this controller rather than a copy, so clearing the transitions reaches
    // the running machine. GetBool reads the trigger's flag without using it up.
    a->SetTrigger("UpdateNotificator");
    driver.Step(3);
    EXPECT_TRUE(a->GetBool("UpdateNotificator"));
    a->ResetTrigger("UpdateNotificator");
    EXPECT_FALSE(a->GetBool("UpdateNotificator"));
}

TEST_F(AnimatorTest, TransitionFiresOnItsCondition) {
    struct Case {
        Type type;
        Condition::Mode mode;
        float threshold;
        float before, after;  // parameter values that do not and then do satisfy the condition
    };
    // The before values of Greater and Less equal the threshold, so both comparisons must be
    // strict.
    const Case cases[] = {
        {Type::Bool, Condition::Mode::If, 0, 0, 1},
        {Type::Bool, Condition::Mode::IfNot, 0, 1, 0},
        {Type::Float, Condition::Mode::Greater, 0.5f, 0.5f, 0.6f},
        {Type::Float, Condition::Mode::Less, 0.5f, 0.5f, 0.4f},
        {Type::Int, Condition::Mode::Equals, 3, 2, 3},
        {Type::Int, Condition::Mode::NotEqual, 3, 3, 4},
    };
    for (const Case& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        // The third field is the parameter's starting value, so the condition is unmet from the
        // first frame on.
        c->parameters = {{"P", k.type, k.before}};
        c->states = {{"A"}, {"B"}};
        c->transitions = {{"A", "B", {{"P", k.mode, k.threshold}}}};
        Animator* a = Start(c);
        driver.Step(3);
        EXPECT_TRUE(a->IsInState("A")) << static_cast<int>(k.mode);
        // The setter has to match the declared type, because a value of the wrong type is ignored.
        if (k.type == Type::Bool) a->SetBool("P", k.after != 0);
        if (k.type == Type::Float) a->SetFloat("P", k.after);
        if (k.type == Type::Int) a->SetInteger("P", static_cast<int>(k.after));
        driver.Step(1);
        EXPECT_TRUE(a->IsInState("B")) << static_cast<int>(k.mode);
    }
}

TEST_F(AnimatorTest, ExitTimeSpeedsAndClipEvents) {
    SceneObject* o = Make("Tab");
    auto show = Clip("Show", 1);
    show->Add("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0, 1, 1));
    show->events = {{0.0f, "begin"}, {1.0f, "shown"}};
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Ratio", Type::Float, 2}};
    // The state's speed of 1 is multiplied by the parameter "Ratio", which starts at 2, so the
    // clip runs at twice real time.
    c->states = {{"Show", show, 1, "Ratio"}, {"Shown"}};
    AnimatorController::Transition done{"Show", "Shown"};
    // There is no condition on this transition; reaching the exit time is enough to fire it.
    done.hasExitTime = true;
    c->transitions = {done};
    auto* a = o->AddComponent<Animator>(c);
    std::vector<std::string> events;
    a->OnClipEvent.Add([&](const std::string& e) { events.push_back(e); });
    driver.SetFrameTime(0.1);
    driver.Step(2);  // 0.2 s at twice the speed
    EXPECT_NEAR(o->LocalScale().x, 0.4f, 1e-4f);
    EXPECT_NEAR(a->NormalizedTime(), 0.4, 1e-6);
    // Five frames of 0.1 s at double speed make 1.0. The "shown" event sits on that same instant
    // and must be raised before the state is left, and the final scale must stay although "Shown"
    // has no clip.
    driver.Step(3);  // 1.0: the end, then the exit
    EXPECT_TRUE(a->IsInState("Shown"));
    EXPECT_EQ(o->LocalScale().x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "shown"}));
    // A machine set to speed 100 reaches the end of a state at once.
    a->Play("Show");
    a->SetSpeed(100);
    // One frame covers at least 0.1 * 100 = 10 s of a 1 s clip, so the exit has to fire although
    // the end is overshot by far.
    driver.Step(1);
    EXPECT_TRUE(a->IsInState("Shown"));
}

TEST_F(AnimatorTest, UnknownParametersAreReportedAndIgnored) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Hide", Type::Bool}};
    c->states = {{"Idle"}};
    Animator* a = Start(c);
    // Converted to a bool, 3 would be true, so GetBool returning false below shows that nothing
    // was stored.
    a->SetFloat("Hide", 3);  // wrong type
    a->SetBool("Missing", true);
    EXPECT_FALSE(a->GetBool("Hide"));
    EXPECT_FALSE(a->HasParameter("Missing"));
    EXPECT_FALSE(a->Play("Nowhere"));
    EXPECT_TRUE(a->IsInState("Idle"));
}

}  // namespace
