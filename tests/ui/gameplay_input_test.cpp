// Touch on the building view (taps, long presses, swipes, pinches, turns, the wheel) and the hold button.

#include <gtest/gtest.h>

#include "tests/common/construction_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "ui/gameplay_view.h"
#include "ui/holdable_button.h"

namespace ConstructionTesting {
namespace {

using UI::GameplayView;

// Builds a camera rig, a building and a view by hand and calls the view's pointer methods
// directly. The tests play both the fingers and the frames between events, so what the camera does
// depends on when they step the driver.
class GameplayViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine->GetScreen().SetSize({540, 960});
        engine::SceneObject* rigObject = Make("Rig");
        rig = rigObject->AddComponent<Gameplay::GameplayCamera>();
        engine::SceneObject* eye = Make("Eye", rigObject);
        // The tilt sits on the child that carries the camera, so the rig object itself starts
        // level.
        eye->SetLocalRotation(glm::angleAxis(glm::radians(16.0f), glm::vec3(1, 0, 0)));
        rig->camera = eye->AddComponent<engine::Camera>();
        auto* building = Make("Tower")->AddComponent<Gameplay::Building>();
        // The bounds are set before the rig is given the building, so it gets a box 20 wide and 40
        // high and not an empty one.
        building->bounds = Gameplay::Box::FromMinMax({-10, 0, -10}, {10, 40, 10});
        rig->SetBuilding(building);
        rig->SetRotation(0);
        view = Make("View")->AddComponent<GameplayView>();
        view->camera = rig;
        view->OnTap().Add([this](glm::vec2 p) { taps.push_back(p); });
        // The tests take their starting height and size from the rig after these frames, not
        // straight after construction.
        driver.Step(10);
    }
    // Moves pointer `id` from `from` to `to` over `frames` frames of drag events.
    void DragTo(int id, glm::vec2 from, glm::vec2 to, int frames = 10) {
        // Counting from 1 skips the starting point, which the press has already reported, and
        // makes the last event land exactly on `to`. The swipe of 540 pixels below becomes ten
        // drags of 54, each followed by a frame.
        for (int i = 1; i <= frames; ++i) {
            view->OnDrag(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            driver.Step();
        }
    }
    Gameplay::GameplayCamera* rig = nullptr;
    GameplayView* view = nullptr;
    std::vector<glm::vec2> taps;
};

TEST_F(GameplayViewTest, AQuickTouchIsATapAndALongOneIsNot) {
    const float height = rig->VerticalPosition();
    view->OnPointerDown(1, {100, 200});
    driver.Step(5);
    view->OnPointerUp(1, {100, 200});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], glm::vec2(100, 200));

    view->OnPointerDown(1, {100, 200});
    // Holding for 0.4 s without moving is enough to turn the touch into a drag. Its release
    // therefore adds no tap, and as the finger never moved, the camera must stay where it was.
    driver.RunSeconds(0.4);
    EXPECT_TRUE(view->IsDrag());
    view->OnPointerUp(1, {100, 200});
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_FLOAT_EQ(rig->Rotation(), 0);
    EXPECT_FLOAT_EQ(rig->VerticalPosition(), height);
    EXPECT_FLOAT_EQ(rig->RotationSpeed(), 0);  // a drag released without moving flings nothing
    EXPECT_FLOAT_EQ(rig->VerticalSpeed(), 0);
}

TEST_F(GameplayViewTest, ASwipeAcrossTheScreenTurnsByTheRotationSpeed) {
    const float height = rig->VerticalPosition();
    view->OnPointerDown(1, {0, 480});
    DragTo(1, {0, 480}, {540, 480});
    // Crossing the full width of 540 pixels turns the camera by 120 degrees; the swipe is level,
    // so the height must not change.
    EXPECT_NEAR(rig->Rotation(), 120, 1e-3);
    EXPECT_NEAR(rig->VerticalPosition(), height, 1e-3);
    // The release comes 20 pixels beyond the last drag, so the finger is still moving when it
    // lifts and the camera keeps some speed.
    view->OnPointerUp(1, {560, 480});
    EXPECT_GT(rig->RotationSpeed(), 0);  // flung on in the same direction
}

TEST_F(GameplayViewTest, TwoFingersPinchAndTurnAndLiftingOneDoesNotJump) {
    const float size = rig->Size();
    view->OnPointerDown(1, {200, 480});
    view->OnPointerDown(2, {340, 480});
    // The fingers go from 140 to 280 pixels apart, twice the distance, which halves the visible
    // size. Their centre stays at x = 270, so the pinch contains no sideways swipe.
    view->OnDrag(1, {130, 480});
    view->OnDrag(2, {410, 480});
    driver.Step();
    EXPECT_NEAR(rig->Size(), size / 2, 1e-3);

    // Turn the pair by 30 degrees about its centre.
    const glm::vec2 centre(270, 480);
    // The radius of 140 is half of the 280 pixels reached by the pinch, so the distance between
    // the fingers stays the same and this move is a pure turn. Finger 1 is the left one and
    // therefore takes the minus sign.
    const float r = 140, a = glm::radians(30.0f);
    view->OnDrag(1, centre - r * glm::vec2(std::cos(a), std::sin(a)));
    view->OnDrag(2, centre + r * glm::vec2(std::cos(a), std::sin(a)));
    driver.Step();
    EXPECT_NEAR(rig->Rotation(), 30, 1e-2);

    const float rotation = rig->Rotation(), zoom = rig->Size(), height = rig->VerticalPosition();
    view->OnPointerUp(2, centre + r * glm::vec2(std::cos(a), std::sin(a)));
    // The finger left behind is 140 pixels from the centre of the pair. If the view took the step
    // from the centre to that finger for a drag, the camera would jump on this frame.
    driver.Step();
    EXPECT_NEAR(rig->Rotation(), rotation, 1e-3);
    EXPECT_NEAR(rig->Size(), zoom, 1e-3);
    EXPECT_NEAR(rig->VerticalPosition(), height, 1e-3);
}

TEST_F(GameplayViewTest, TheWheelTurnsAndZooms) {
    // Starting from half the size leaves room to zoom out: one notch multiplies by 1.25 and ends
    // at 0.625 of the first size.
    const float size = rig->Size() * 0.5f;
    rig->SetSize(size);
    view->OnScroll({0, -1});
    EXPECT_NEAR(rig->Size(), size * 1.25f, 1e-4);
    view->OnScroll({1, 0});
    // One unit sideways turns by 120 / 90, about 1.33 degrees, and leaves some speed behind as a
    // swipe does.
    EXPECT_NEAR(rig->Rotation(), 120.0f / 90.0f, 1e-4);
    EXPECT_GT(rig->RotationSpeed(), 0);
}

TEST(HoldableButton, HoldsReleasesAndPressesAgainWhenSlidBack) {
    engine::Engine e;
    auto* button = e.CreateObject("Buy")->AddComponent<Common::UI::HoldableButton>();
    std::vector<bool> holds;
    button->OnHold.Add([&](bool h) { holds.push_back(h); });
    EXPECT_TRUE(button->OnPointerDown());
    // A second press while held reports nothing. Sliding off gives false, sliding back with the
    // pointer down gives true, and the last release gives false: four reports from six calls.
    button->OnPointerDown();
    button->OnPointerExit();
    button->OnPointerEnter(true);
    button->OnPointerUp(true);  // still dragging: stays held
    button->OnPointerUp(false);
    EXPECT_EQ(holds, (std::vector<bool>{true, false, true, false}));

    // Running out of money while holding does not end the hold; the release then shows it disabled.
    holds.clear();
    button->OnPointerDown();
    button->SetInteractable(false);
    EXPECT_EQ(button->State(), Common::UI::HoldableButton::SelectionState::Pressed);
    button->OnPointerUp(false);
    EXPECT_EQ(button->State(), Common::UI::HoldableButton::SelectionState::Disabled);
    EXPECT_FALSE(button->OnPointerDown());
    EXPECT_NE(button->State(), Common::UI::HoldableButton::SelectionState::Pressed);
    button->SetInteractable(true);
    // Two false in a row are expected here, so a listener of OnHold must not count on true and
    // false taking turns.
    EXPECT_EQ(holds, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace ConstructionTesting
