#include <gtest/gtest.h>

#include <vector>

#include "engine/input/gesture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "tests/common/ui_fixture.h"
#include "ui/holdable_button.h"

namespace {

using Common::UI::HoldableButton;
using State = HoldableButton::SelectionState;

// A 100 × 60 buy button at (100, 100), its face a child graphic as in the game's rows.
class HoldableButtonTest : public testing_support::UiTest {
protected:
    HoldableButton* MakeButton(engine::SceneObject* parent) {
        engine::ui::RectTransform& rect = MakeRect("Buy", parent, {100, 100}, {100, 60});
        MakeImage("Face", &rect.Owner(), {0, 0}, {100, 60});
        auto* b = rect.Owner().AddComponent<HoldableButton>();
        b->OnHold.Add([this](bool held) { holds.push_back(held); });
        Layout();
        return b;
    }
    std::vector<bool> holds;
};

TEST_F(HoldableButtonTest, TheEventSystemHoldsItAndAFingerLiftedOrSlidOffLetsGo) {
    // Something around it takes drags (as the list around a buy button does), so a finger that moves
    // is dragging and presses the button again when it slides back on.
    canvas->AddComponent<testing_support::EventRecorder>();
    HoldableButton* button = MakeButton(canvas);
    input().Press(1, {150, 130});
    driver.Step(5);
    EXPECT_EQ(button->State(), State::Pressed);
    EXPECT_EQ(holds, std::vector<bool>{true}) << "held once, not once a frame";
    input().Move(1, {300, 130});  // off the button
    driver.Step();
    input().Move(1, {150, 130});  // and back, still down
    driver.Step();
    EXPECT_EQ(button->State(), State::Pressed);
    input().Release(1, {150, 130});
    driver.Step();
    EXPECT_EQ(holds, (std::vector<bool>{true, false, true, false}));
}

TEST_F(HoldableButtonTest, AMouseReleaseThatTheButtonDoesNotSeeStillEndsTheHold) {
    // The mouse goes down on the button, drags beyond the threshold (the list takes the drag and the
    // press is ended as a drag, which keeps the hold), and is released over the button: no exit follows.
    engine::ui::RectTransform& view = MakeRect("List", canvas, {0, 0}, {400, 400});
    view.Owner().AddComponent<engine::ui::Image>();
    auto* scroll = view.Owner().AddComponent<engine::ui::ScrollRect>();
    engine::ui::RectTransform& content = MakeRect("Content", &view.Owner(), {0, 0}, {400, 400});
    scroll->content = &content;
    scroll->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    HoldableButton* button = MakeButton(&content.Owner());
    input().Press(0, {150, 110});
    driver.Step();
    ASSERT_EQ(button->State(), State::Pressed);
    input().Move(0, {150, 125});
    driver.Step();
    input().Release(0, {150, 125});
    driver.Step(2);
    EXPECT_EQ(button->State(), State::Normal);
    EXPECT_EQ(holds, (std::vector<bool>{true, false}));
}

TEST_F(HoldableButtonTest, EnabledUnderAHeldFingerItIsPressedAtOnceElsewhereNot) {
    HoldableButton* button = MakeButton(canvas);
    button->Owner().SetActive(false);
    holds.clear();
    input().Press(2, {150, 130});
    driver.Step();
    button->Owner().SetActive(true);
    driver.Step();
    EXPECT_EQ(button->State(), State::Pressed);
    input().Release(2, {150, 130});
    driver.Step();
    EXPECT_EQ(button->State(), State::Normal) << "the finger that it found holds it, and its lift lets go";

    button->Owner().SetActive(false);
    input().Press(2, {350, 700});  // down, but not over the button
    driver.Step();
    button->Owner().SetActive(true);
    driver.Step();
    EXPECT_EQ(button->State(), State::Normal);
    input().Release(2, {350, 700});
    driver.Step();
    EXPECT_EQ(holds, (std::vector<bool>{true, false}));
}

TEST_F(HoldableButtonTest, ANonInteractableButtonIsNeverHeld) {
    HoldableButton* button = MakeButton(canvas);
    button->SetInteractable(false);
    EXPECT_EQ(button->State(), State::Disabled);
    input().Press(1, {150, 130});
    driver.Step();
    EXPECT_EQ(button->State(), State::Disabled);
    button->Owner().SetActive(false);
    button->Owner().SetActive(true);
    EXPECT_EQ(button->State(), State::Disabled) << "enabled under the finger, still not held";
    input().Release(1, {150, 130});
    driver.Step();
    EXPECT_EQ(holds, std::vector<bool>{false}) << "only the change to Disabled";
}

}  // namespace
