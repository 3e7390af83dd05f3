/*
 * Runs ElementAnimator and Default::BasePopup through showing and hiding, and checks where the
 * panel stands, its scale, its alpha and when the callbacks come. A test picks the two hide types,
 * calls Init, then starts Show or Hide and lets the fixture's driver run frames. Values read
 * partway prove that something is animated, and values read after the full time prove that it
 * lands exactly. Some tests stop the game's time scale first, because these animations must go on
 * while the game is paused.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/common/ui_fixture.h"
#include "ui/animator/base_popup.h"
#include "ui/animator/element_animator.h"

namespace {

using engine::ui::RectTransform;
using Type = ElementAnimator::HideSideType;

class ElementAnimatorTest : public testing_support::UiTest {
protected:
    // A 100 × 50 panel at (150, 375) on the 400 × 800 canvas.
    ElementAnimator* MakePanel(Type show, Type hide) {
        panel = &MakeRect("Panel", canvas, {150, 375}, {100, 50});
        panel->Owner().AddComponent<engine::ui::Image>();
        auto* a = panel->Owner().AddComponent<ElementAnimator>();
        // Init is left to the caller, so a test can still set fields such as ShowFromHide before
        // the animator is prepared.
        a->ShowType = show;
        a->HideType = hide;
        return a;
    }
    RectTransform* panel = nullptr;
};

TEST(ElementAnimatorEasing, EndsMeetAndTheElasticEaseOvershoots) {
    for (float j : {0.0f, 2.0f, 5.0f}) {
        EXPECT_FLOAT_EQ(ElementAnimator::EaseIn(0, j), 0);
        EXPECT_FLOAT_EQ(ElementAnimator::EaseIn(1, j), 1);
        EXPECT_FLOAT_EQ(ElementAnimator::EaseOut(0, j), 0);
        EXPECT_FLOAT_EQ(ElementAnimator::EaseOut(1, j), 1);
    }
    // 28/27 is about 1.037: two thirds of the way through, the eased value is already past its end
    // of 1, and it comes back to 1 by the finish.
    EXPECT_FLOAT_EQ(ElementAnimator::EaseOut(2.0f / 3, 2), 28.0f / 27);
}

TEST_F(ElementAnimatorTest, MovesRunWhileTheTimeScaleIsZero) {
    ElementAnimator* a = MakePanel(Type::MoveTop, Type::MoveTop);
    a->Init(true);
    EXPECT_EQ(a->HidePosition(), glm::vec3(150, 800 + 50, 0)) << "above the canvas by its own height";
    // With a scale of 0 the scaled clock stands still, so an animation driven by it would leave
    // the panel at 850 for good.
    engine::Time::SetTimeScale(0);
    // Hiding without animation puts the panel at the hide position at once, which gives Show the
    // full way from 850 down to 375.
    a->InstantHide();
    a->Show();
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    driver.RunSeconds(0.25);
    const float halfway = panel->AnchoredPosition().y;
    // Both bounds are strict: after a quarter of a second the panel has left its start and has not
    // yet arrived. The next 0.3 s bring it to 0.55 s in all, by which time it must stand exactly
    // at its place.
    EXPECT_LT(halfway, 850);
    EXPECT_GT(halfway, 375);
    driver.RunSeconds(0.3);
    EXPECT_EQ(panel->AnchoredPosition(), glm::vec2(150, 375));
    bool called = false;
    a->Hide([&] { called = true; });
    EXPECT_FALSE(called) << "waits for the animation";
    driver.RunSeconds(0.6);
    EXPECT_TRUE(called);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
}

TEST_F(ElementAnimatorTest, ACallbackThatDoesNotWaitComesAtOnce) {
    ElementAnimator* a = MakePanel(Type::MoveBottom, Type::MoveBottom);
    // Init takes false here, against true in the other tests, and the callback then runs inside
    // Hide itself: no frame is stepped before the check.
    a->Init(false);
    bool called = false;
    a->Hide([&] { called = true; });
    EXPECT_TRUE(called);
}

TEST_F(ElementAnimatorTest, ScaleInWhileTheAlphaComesBackAndFadeOutWithTheScaleKept) {
    ElementAnimator* a = MakePanel(Type::Scale, Type::Alpha);
    a->Init(true);
    a->InstantHide();
    EXPECT_EQ(panel->Owner().LocalScale(), glm::vec3(0));
    auto* group = panel->Owner().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "alpha needs a group, added when prepared";
    // The alpha is zeroed by hand so that Show has to restore both values. The scale alone would
    // leave a panel of full size that nobody can see.
    group->alpha = 0;
    a->Show();
    driver.RunSeconds(0.25);
    EXPECT_GT(panel->Owner().LocalScale().x, 0.2f);
    EXPECT_GT(group->alpha, 0.2f);
    driver.RunSeconds(0.4);
    EXPECT_EQ(panel->Owner().LocalScale(), glm::vec3(1));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    a->Hide();
    driver.RunSeconds(0.25);
    EXPECT_LT(group->alpha, 0.8f);
    EXPECT_EQ(panel->Owner().LocalScale(), glm::vec3(1)) << "the scale stays while it fades";
}

TEST_F(ElementAnimatorTest, AfterHidingToTheRightItComesBackFromTheRight) {
    ElementAnimator* a = MakePanel(Type::MoveLeft, Type::MoveRight);
    a->ShowFromHide = true;
    a->Init(true);
    // Read before Hide, because the finished hide swaps the two positions and HidePosition would
    // then return the other one.
    const glm::vec3 right = a->HidePosition();
    EXPECT_EQ(right, glm::vec3(400 + 100, 375, 0));
    a->Hide();
    driver.RunSeconds(0.6);
    EXPECT_EQ(a->StartPosition(), right) << "hide and start positions swapped";
    a->Show();
    driver.Step();
    // One frame into the show, x is still to the right of the resting 150. A panel coming in from
    // the left would be below 150 here.
    EXPECT_GT(panel->AnchoredPosition().x, 150);
}

TEST_F(ElementAnimatorTest, AFadeThatStartsAtItsTargetEndsOnTheNextFrame) {
    ElementAnimator* a = MakePanel(Type::Alpha, Type::Alpha);
    a->Init(true);
    // A counter and not a flag, so a callback that came twice would show as 2.
    int shown = 0;
    a->OnShow = [&] { ++shown; };
    a->Show();  // already fully visible
    EXPECT_EQ(shown, 0);
    driver.Step();
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(panel->Owner().GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
}

TEST_F(ElementAnimatorTest, APopupFadesItsWindowInUnscaledTime) {
    engine::SceneObject* window = &MakeRect("Window", canvas, {0, 0}, {400, 800}).Owner();
    auto* popup = window->AddComponent<Default::BasePopup>();
    popup->Init(true);
    EXPECT_FALSE(window->ActiveSelf());
    engine::Time::SetTimeScale(0);
    bool shown = false;
    popup->OnShow = [&] { shown = true; };
    popup->Show();
    driver.RunSeconds(0.2);
    // About half faded in after 0.2 s puts the whole fade near 0.4 s; the tolerance of 0.1 absorbs
    // the frame steps. At 0.5 s in all it must be complete.
    EXPECT_NEAR(popup->WindowGroup()->alpha, 0.5f, 0.1f);
    driver.RunSeconds(0.3);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(popup->WindowGroup()->alpha, 1);
    bool hidden = false;
    popup->Hide([&] { hidden = true; });
    EXPECT_FALSE(hidden);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace
