// The globe's two touch inputs (polled touches, and UI pointer events) and the flags' motion.

#include <gtest/gtest.h>

#include <map>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/earth/input_canvas.h"
#include "gameplay/earth/input_controller.h"
#include "gameplay/earth/slot_flag_rotator.h"
#include "tests/gameplay/earth/earth_fixture.h"

namespace EarthTesting {
namespace {

using Gameplay::District::InputCanvas;
using Gameplay::District::InputController;
using Gameplay::District::SlotFlagRotator;

// Records every event of an input component as "name x,y" (or "name d" for one number).
struct Recorder {
    // Each kind of event goes into this one list, so a test that compares the whole list also
    // checks the order. Point cuts coordinates to whole pixels, which lets tests compare plain
    // strings.
    std::vector<std::string> lines;
    void Point(const char* name, glm::vec2 p) { lines.push_back(std::string(name) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); }
    std::vector<std::string> Named(const std::string& name) const {
        std::vector<std::string> out;
        // The space after the name belongs to the match: "drag" must not also collect "dragStart"
        // and "dragEnd" lines.
        for (const auto& l : lines)
            if (l.rfind(name + " ", 0) == 0) out.push_back(l);
        return out;
    }
};

class PolledInputTest : public testing_support::EngineTest {
protected:
    // Each test calls this first, as input is null until then. The recorder subscribes before the
    // first frame runs, so no event goes by unrecorded.
    void Start(glm::ivec2 screen) {
        engine->GetScreen().SetSize(screen);
        input = Make("Input")->AddComponent<InputController>();
        input->onClick.Add([this](glm::vec2 p) { events.Point("click", p); });
        input->onDragStart.Add([this](glm::vec2 p) { events.Point("dragStart", p); });
        input->onDrag.Add([this](glm::vec2 p) { events.Point("drag", p); });
        input->onDragEnd.Add([this](glm::vec2 p) { events.Point("dragEnd", p); });
        input->onPointerDown.Add([this](glm::vec2 p) { events.Point("down", p); });
        input->onPointerUp.Add([this](glm::vec2 p) { events.Point("up", p); });
        input->onZoom.Add([this](float d) { events.lines.push_back("zoom " + std::to_string(int(d))); });
        driver.Step(1);
    }
    // One frame per move, because the touches are polled: several moves within a frame would show
    // only the last position.
    void Move(int finger, glm::vec2 p) {
        engine->GetInput().Move(finger, p);
        driver.Step(1);
    }
    InputController* input = nullptr;
    Recorder events;
};

TEST_F(PolledInputTest, ThresholdIsFivePercentOfTheMeanScreenSide) {
    Start({1080, 1920});
    // The mean side is (1080 + 1920) / 2 = 1500 and five percent of it is 75 pixels. The threshold
    // is kept squared, 75 * 75 = 5625, so distances can be compared without a square root.
    EXPECT_FLOAT_EQ(input->DragThresholdSqr(), 5625);
}

TEST_F(PolledInputTest, AFingerThatStaysNearClicksWhereItWentDown) {
    Start({1080, 1920});
    engine->GetInput().Press(1, {100, 100});
    driver.Step(1);
    Move(1, {150, 140});  // 64 pixels away: still under 75
    engine->GetInput().Release(1, {150, 140});
    driver.Step(1);
    // Both the click and the up carry the press point, not 150,140 where the finger lifted, and
    // the click comes before the up.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"down 100,100", "click 100,100", "up 100,100"}));
}

// A click whose press and release both land between two frames (a slow frame, a scripted tap) is never
// seen down, yet it is a click; one that moved far in that time is not.
TEST_F(PolledInputTest, APressAndReleaseWithinOneFrameClicksUnlessItMovedFar) {
    Start({1080, 1920});
    // No frame runs between the press and the release inside the tap, yet the frame after it must
    // deliver the full down, click, up sequence.
    engine->GetInput().Tap({300, 400});
    driver.Step(1);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"down 300,400", "click 300,400", "up 300,400"}));
    events.lines.clear();
    // The finger goes 100 pixels each way, about 141 in all and well over the threshold of 75,
    // before any frame runs.
    engine->GetInput().Press(1, {100, 100});
    engine->GetInput().Move(1, {200, 200});
    engine->GetInput().Release(1, {200, 200});
    // The second frame would also catch a click that came late.
    driver.Step(2);
    EXPECT_TRUE(events.Named("click").empty());
}

TEST_F(PolledInputTest, AFingerThatMovesFarDragsFromWhereItWentDown) {
    Start({1080, 1920});
    engine->GetInput().Press(1, {100, 100});
    driver.Step(1);
    Move(1, {160, 140});  // 72 pixels: not yet
    Move(1, {160, 160});  // 84 pixels
    Move(1, {200, 180});
    engine->GetInput().Release(1, {200, 180});
    driver.Step(1);
    // The frame that crosses the threshold raises dragStart alone, at the current position; drag
    // events begin with the next move. dragEnd and up go back to the press point, and a drag ends
    // without a click.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"down 100,100", "dragStart 160,160", "drag 200,180", "dragEnd 100,100",
                                                      "up 100,100"}));
}

TEST_F(PolledInputTest, LiftingOneOfTwoFingersClicksNothingAndStartsAfresh) {
    Start({1080, 1920});
    engine->GetInput().Press(1, {100, 100});
    engine->GetInput().Press(2, {300, 100});
    driver.Step(1);
    // The fingers were 200 pixels apart and are now 300, so the zoom event carries the change,
    // 100, and not the new distance.
    Move(2, {400, 100});  // the pinch widens by 100
    engine->GetInput().Release(2, {400, 100});
    driver.Step(1);
    // The remaining finger is measured from where it is now: moving 70 pixels is no drag.
    Move(1, {170, 100});
    engine->GetInput().Release(1, {170, 100});
    driver.Step(1);
    // The second finger adds no down, click or up of its own. The click at the end belongs to the
    // first finger, which lifts 70 pixels from its press point, under the threshold of 75.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"down 100,100", "zoom 100", "click 100,100", "up 100,100"}));
    EXPECT_TRUE(events.Named("dragStart").empty());
}

class UiInputTest : public EarthTest {
protected:
    void SetUp() override {
        EarthTest::SetUp();
        engine::SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::SceneObject* surface = Make("Surface", canvas);
        engine::ui::RectTransform::Of(*surface).Stretch();
        // With alpha 0 the surface can't be seen, yet it still takes the touches of the tests
        // below.
        surface->AddComponent<engine::ui::Image>()->color = engine::Color{1, 1, 1, 0};
        input = surface->AddComponent<InputCanvas>();
        input->onTap.Add([this](glm::vec2 p) { events.Point("tap", p); });
        // Kept as vectors, since the recorder's whole numbers would cut small scaled movements to
        // 0.
        input->onDrag.Add([this](glm::vec2 d) { drags.push_back(d); });
        driver.Step(1);
    }
    InputCanvas* input = nullptr;
    Recorder events;
    std::vector<glm::vec2> drags;
};

TEST_F(UiInputTest, AQuickStillTouchIsATap) {
    Tap({200, 300});
    EXPECT_EQ(events.lines, std::vector<std::string>{"tap 200,300"});
    EXPECT_TRUE(drags.empty());
}

TEST_F(UiInputTest, ATouchHeldStillForAQuarterSecondIsADragAndNoTap) {
    engine->GetInput().Press(1, {200, 300});
    driver.RunSeconds(0.3);
    EXPECT_TRUE(input->IsDrag());
    // Holding is enough to raise drag events, even though the finger has not moved at all.
    EXPECT_FALSE(drags.empty());
    engine->GetInput().Release(1, {200, 300});
    driver.Step(1);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(UiInputTest, AOneFingerDragReportsItsSidewaysMovementScaled) {
    Drag({100, 300}, {54, 0}, 3);  // a tenth of the screen width
    float sideways = 0;
    // Summed, so the check holds however the movement is split over frames. A drag to the right
    // gives a negative total: 54 of 540 pixels is 0.1, times rotationSpeed.
    for (glm::vec2 d : drags) sideways += d.x;
    EXPECT_NEAR(sideways, -0.1f * input->rotationSpeed, 1e-3f);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(UiInputTest, TheGestureOfTwoFingersPointsFromTheFirstToTheSecond) {
    engine->GetInput().Press(1, {108, 480});
    engine->GetInput().Press(2, {108, 588});  // straight above, a fifth of the width away
    driver.Step(1);
    const InputCanvas::Gesture g = input->GetGesture();
    EXPECT_NEAR(g.angle, 90, 1e-3f);
    // The radius is half the distance between the fingers as a share of the screen width: 108 / 2
    // / 540 = 0.1.
    EXPECT_NEAR(g.radius, 0.1f, 1e-5f);
    EXPECT_NEAR(g.center.x, 0.2f, 1e-5f);
    // The midpoint's height is (480 + 588) / 2 = 534 pixels. It is given twice, in y as a share of
    // the width, like x, and in z as a share of the height.
    EXPECT_NEAR(g.center.y, 534.0f / 540.0f, 1e-5f);
    EXPECT_NEAR(g.center.z, 534.0f / 960.0f, 1e-5f);
}

TEST_F(EarthTest, FlagsTurnAndBobWithinTheirRange) {
    engine::SceneObject* flag = Make("Flag");
    auto* rotator = flag->AddComponent<SlotFlagRotator>();
    // Checked before any frame runs, so the starting height is set as the component is added.
    EXPECT_FLOAT_EQ(flag->LocalPosition().y, 0.13f);  // from the top, going down
    EXPECT_FALSE(rotator->MovingUp());
    rotator->rotateSpeed = 30;
    // Both start outside the range of 0.07 to 0.13, on the wrong side, so the first frame replaces
    // them.
    float lowest = 1, highest = 0;
    bool turnedUp = false, turnedDown = false;
    for (int frame = 0; frame < 240; ++frame) {
        // The direction is read before and after the step, so a turn counts only in the frame
        // where it happens.
        const bool up = rotator->MovingUp();
        driver.Step(1);
        const float y = flag->LocalPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        turnedUp |= !up && rotator->MovingUp();
        turnedDown |= up && !rotator->MovingUp();
    }
    // Equality, not just a bound: the flag reaches each end of its range and no frame overshoots
    // it.
    EXPECT_FLOAT_EQ(lowest, 0.07f);
    EXPECT_FLOAT_EQ(highest, 0.13f);
    EXPECT_TRUE(turnedUp && turnedDown);
    // 240 frames at 60 a second are 4 seconds, so 30 degrees a second gives 120, short of a full
    // turn that could wrap the angle.
    EXPECT_NEAR(flag->LocalEulerAngles().y, 30 * 240 / 60.0f, 0.01f);
}

}  // namespace
}  // namespace EarthTesting
