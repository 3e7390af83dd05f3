// The tutorial's hints on their own: the hold hint that tells a tapping player to hold, the hand's
// gestures, the bubble's bar and the pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/animation/animation_player.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/common/engine_fixture.h"
#include "ui/holdable_button.h"
#include "ui/modals/message_modal.h"
#include "ui/modals/modal_order.h"
#include "ui/modals/tutorial_modal.h"
#include "ui/tutorial/holdable_button_hint.h"
#include "ui/tutorial/pointer_hint.h"
#include "ui/tutorial/progress_bubble.h"

namespace TutorialTesting {
namespace {

using Common::UI::HoldableButton;
using UI::Modals::MessageModal;
using UI::Tutorial::HoldableButtonHint;
using UI::Tutorial::PointerHint;
using UI::Tutorial::ProgressBubble;

// hint points at the hint HintedButton() made last and stays null in a test that makes no hinted
// button.
class TutorialHints : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The modal order is reset by a static call, apart from any engine, so it is cleared on
        // both sides of a test: here against what ran before, and in TearDown against what this
        // test leaves.
        UI::Modals::ModalOrder::ResetForTests();
        content::RegisterContent(*engine);
        engine->GetScreen().SetSize({540, 960});
    }
    void TearDown() override {
        EngineTest::TearDown();
        UI::Modals::ModalOrder::ResetForTests();
    }
    // A hold button with a hint next to it.
    HoldableButton* HintedButton() {
        engine::SceneObject* o = Make("Buy");
        auto* button = o->AddComponent<HoldableButton>();
        hint = o->AddComponent<HoldableButtonHint>();
        return button;
    }
    // A tap is a press and a release in the same frame, after which framesApart frames pass. Ten
    // taps at 1 apart therefore take ten frames, thirty at 36 apart take 1080.
    void Taps(HoldableButton& button, int count, int framesApart) {
        for (int i = 0; i < count; ++i) {
            button.OnPointerDown();
            button.OnPointerUp(false);
            driver.Step(framesApart);
        }
    }
    // Counts only messages whose title object is switched on and whose text matches exactly, so a
    // null entry, a hidden message or one with another title adds nothing.
    size_t HoldMessages() const {
        size_t n = 0;
        for (const auto& message : MessageModal::Messages())
            if (message && message->messageTitle && message->messageTitle->Owner().ActiveSelf() &&
                message->messageTitle->GetText() == "Hold the button to build faster!")
                ++n;
        return n;
    }

    HoldableButtonHint* hint = nullptr;
};

TEST_F(TutorialHints, ElevenQuickTapsShowTheHoldMessageOnceAndStartTheCountAfresh) {
    HoldableButton* button = HintedButton();
    Taps(*button, 10, 1);
    driver.Step(1);
    EXPECT_EQ(HoldMessages(), 0u) << "ten taps are not more than the threshold";
    Taps(*button, 1, 1);
    EXPECT_EQ(HoldMessages(), 1u);
    // The eleventh tap took the count past ten; a value below 1 here shows it was dropped on
    // showing the message rather than left to fade.
    EXPECT_LT(hint->tapsCount, 1.0f);
    EXPECT_FLOAT_EQ(HoldableButtonHint::RelaxRatio(), HoldableButtonHint::relaxShrink);
    Taps(*button, 5, 1);
    EXPECT_EQ(HoldMessages(), 1u);
}

TEST_F(TutorialHints, TapsSpreadOverTheDecayTimeBringNoMessage) {
    HoldableButton* button = HintedButton();
    // One tap every 0.6 s: each decays by more than half before the next.
    Taps(*button, 30, 36);
    EXPECT_EQ(HoldMessages(), 0u);
    EXPECT_LT(hint->tapsCount, 10.0f);
    driver.RunSeconds(6);
    EXPECT_LE(hint->tapsCount, 0.5f) << "the count decays to nothing";
    EXPECT_FALSE(hint->relaxRoutine.IsRunning());
}

TEST_F(TutorialHints, AButtonThatTurnsDisabledAndBackIsNoTap) {
    HoldableButton* button = HintedButton();
    // Money running out and coming back: the button reports "not held" each time, with no press.
    for (int i = 0; i < 30; ++i) {
        // Both flips happen with no frame between them. Thirty rounds are three times the tap
        // threshold, so a count fed by the button's "not held" report alone would have brought the
        // message.
        button->SetInteractable(false);
        button->SetInteractable(true);
    }
    driver.Step(2);
    EXPECT_EQ(HoldMessages(), 0u);
    EXPECT_FLOAT_EQ(hint->tapsCount, 0);
}

TEST_F(TutorialHints, TheHandTellsItsGesturesByTheirClipsNames) {
    engine::ScopedLogCapture log;
    // Made switched off, so the clips and the animation field are in place when SetActive(true)
    // lets the hand sort its clips by name.
    engine::SceneObject* o = Make("Hand", nullptr, false);
    auto* player = o->AddComponent<engine::AnimationPlayer>();
    player->playAutomatically = false;
    // The match looks inside the name and ignores case: quickTAP is taken as the tap and
    // PressAndStay as the press. Wave fits neither, so it is logged once and left out.
    for (const char* name : {"PressAndStay", "Wave", "quickTAP"}) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->wrap = engine::ClipWrap::Loop;
        player->AddClip(clip);
    }
    auto* hand = o->AddComponent<PointerHint>();
    hand->animation = player;
    o->SetActive(true);
    EXPECT_EQ(hand->tapAnimationName, "quickTAP");
    EXPECT_EQ(hand->pressAnimationName, "PressAndStay");
    EXPECT_EQ(log->Count("Unknown hint gesture animation Wave"), 1u);

    hand->ShowTap();
    EXPECT_TRUE(player->IsPlaying("quickTAP"));
    hand->ShowPress();
    EXPECT_TRUE(player->IsPlaying("PressAndStay"));
    // Shown again, it plays the gesture it showed last.
    o->SetActive(false);
    // Stopped from outside, so a clip playing after the object returns can only have been started
    // by the hand.
    player->Stop();
    o->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("PressAndStay"));
}

TEST_F(TutorialHints, TheShippedHandDrawsAboveItsScreenAndTakesNoTaps) {
    engine::SceneObject* screen = Make("Screen");
    screen->AddComponent<engine::ui::Canvas>()->SetSortingOrder(20);
    engine::SceneObject* button = Make("Button", screen);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*button);
    rect.SetSizeDelta({120, 60});
    rect.SetAnchoredPosition({0, 100});
    PointerHint* hand = PointerHint::Create("UI/Tutorial/PointerHint", *button);
    ASSERT_TRUE(hand);
    hand->ShowTap();
    driver.Step(2);
    auto* canvas = hand->Owner().GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 21);
    EXPECT_FALSE(hand->tapAnimationName.empty());
    EXPECT_FALSE(hand->pressAnimationName.empty());
    std::vector<engine::ui::Graphic*> graphics;
    // The flag takes in switched-off graphics as well, since one that is switched on later would
    // catch the tap meant for the button under the hand.
    hand->Owner().GetComponentsInChildren(graphics, true);
    ASSERT_FALSE(graphics.empty());
    for (const engine::ui::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->Owner().Path();
    // The tap presses the hand in and lets it go again.
    engine::SceneObject* arm = hand->arm.Get();
    ASSERT_TRUE(arm);
    // Keeps the smallest scale seen over 90 frames, because a single look could fall between two
    // presses, when the arm is at full size.
    float smallest = 1;
    for (int i = 0; i < 90; ++i) {
        driver.Step(1);
        smallest = std::min(smallest, arm->LocalScale().x);
    }
    EXPECT_LT(smallest, 0.9f);
    // Its target hidden, it hides too.
    button->SetActive(false);
    driver.Step(1);
    // ActiveSelf() reads the tip's own flag, so this holds only if the tip itself was switched
    // off, and not merely because something above it is inactive.
    EXPECT_FALSE(hand->tip->Owner().ActiveSelf());
    button->SetActive(true);
    driver.Step(1);
    EXPECT_TRUE(hand->tip->Owner().ActiveSelf());
}

TEST_F(TutorialHints, TheBubbleKeepsItsBarBetweenEmptyAndFullAndGlidesToIt) {
    engine::SceneObject* screen = Make("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    ProgressBubble* bubble = ProgressBubble::Create("UI/Tutorial/ProgressBubble", *screen);
    ASSERT_TRUE(bubble);
    bubble->Init("Tutorial_HowToBuild");
    EXPECT_EQ(bubble->message->GetText(), "Hold the button to build");
    EXPECT_FLOAT_EQ(bubble->Progress(), 0);
    bubble->SetProgress(2);
    EXPECT_FLOAT_EQ(bubble->Progress(), 1);
    EXPECT_TRUE(bubble->IsFinished());
    bubble->SetProgress(-1);
    EXPECT_FLOAT_EQ(bubble->Progress(), 0);
    // Two millionths short is not finished yet, and adding just that much finishes it, so the
    // finish check can allow less slack than 0.000002.
    bubble->AddProgress(0.999998f);
    EXPECT_FALSE(bubble->IsFinished());
    bubble->AddProgress(0.000002f);
    EXPECT_TRUE(bubble->IsFinished());

    // Thirty frames at 0 let the shown bar settle, so the first frame after the change to 0.8 is
    // measured from empty. It must have moved, but less than half of the way.
    bubble->SetProgress(0);
    driver.Step(30);
    bubble->SetProgress(0.8f);
    driver.Step(1);
    EXPECT_GT(bubble->ShownProgress(), 0);
    EXPECT_LT(bubble->ShownProgress(), 0.4f) << "the bar glides, it does not jump";
    driver.RunSeconds(1.5);
    EXPECT_NEAR(bubble->ShownProgress(), 0.8f, 0.01f);
}

TEST_F(TutorialHints, APageRunsItsActionOnceAndShrinksToFitASidewaysScreen) {
    EXPECT_EQ(UI::Modals::TutorialModal::PathOf("GameGoal"), "UI/Modals/Tutorial/GameGoal");
    int hidden = 0;
    engine->GetScreen().SetSize({1280, 720});
    UI::Modals::TutorialModal* page = UI::Modals::TutorialModal::Show("GameLoop", [&] { ++hidden; });
    ASSERT_TRUE(page);
    driver.RunSeconds(1);
    const engine::ui::Rect panel = engine::ui::RectTransform::Of(*page->Owner().Find("Page/Panel")).ScreenRect();
    EXPECT_GE(panel.min.y, 0);
    EXPECT_LE(panel.Max().y, 720);
    EXPECT_GT(panel.Height(), 400) << "still a page, not a stamp";
    // Two taps on its button before it is gone.
    page->closeButton->OnClick.Raise();
    // No frame runs between the two clicks, so the second reaches the page before it is gone, and
    // the action must not run again: hidden stays at 1.
    page->closeButton->OnClick.Raise();
    EXPECT_EQ(hidden, 1);
    driver.Step(2);
    EXPECT_EQ(engine->FindComponent<UI::Modals::TutorialModal>(), nullptr);
    EXPECT_EQ(UI::Modals::TutorialModal::Show("NoSuchPage", {}), nullptr);
}

}  // namespace
}  // namespace TutorialTesting
