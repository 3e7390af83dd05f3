/*
 * Queues taps and drags on a simulated input, steps the engine frame by frame, and then compares
 * widget values, callbacks and rectangle positions with worked numbers. A queued gesture has no
 * effect until the driver runs, so each check of a touch follows a step or a stretch of seconds.
 * Settings made directly on a widget are mostly checked without a step in between. The scroll
 * tests share a list built and laid out in their fixture's constructor, while the text tests
 * measure with the default font and skip when it is not loaded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/gesture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/fonts.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/common/ui_fixture.h"

namespace {

using engine::input::Gesture;
using engine::ui::RectTransform;
using testing_support::UiTest;

class WidgetsTest : public UiTest {};

// Three identical taps hit the button, and only the first may count. The second is blocked by the
// button's own flag, the third by a group on its parent.
TEST_F(WidgetsTest, AButtonClicksOnlyWhileInteractableHereAndInItsGroups) {
    engine::ui::Image* image = MakeImage("Button", canvas, {0, 0}, {100, 100});
    auto* button = image->Owner().AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    // The disabled colour is there at once, with no frame stepped after the flag changed.
    EXPECT_EQ(image->tint, button->colors.disabled);
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_EQ(clicks, 1);
    // The button must be interactable again before the group is added, otherwise its own flag
    // would still explain the missing click and the group would go untested.
    button->SetInteractable(true);
    canvas->AddComponent<engine::ui::CanvasGroup>()->interactable = false;
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, AToggleGroupKeepsOneOnAndSwitchesTheOldOneOffFirst) {
    auto* group = canvas->AddComponent<engine::ui::ToggleGroup>();
    std::vector<engine::ui::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        engine::ui::Image* image = MakeImage("T" + std::to_string(i), canvas, {i * 100.0f, 0}, {100, 100});
        auto* t = image->Owner().AddComponent<engine::ui::Toggle>();
        // The group is joined before the toggle is switched on, so that switching it on can turn
        // off the one before it.
        t->SetGroup(group);
        // The index is captured by value because the callback runs long after the loop variable is
        // gone; the shared list is captured by reference.
        t->OnValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t->SetIsOn(true);  // each new one takes over
        toggles.push_back(t);
    }
    EXPECT_EQ(group->ActiveToggles(), std::vector<engine::ui::Toggle*>{toggles[2]});
    // The setup has logged its own switches, so they are dropped to leave just those of the tap.
    changes.clear();
    input().Tap({50, 50}, 1);
    driver.Step();
    // The order matters: a listener hears that toggle 2 went off before it hears that toggle 0
    // went on.
    EXPECT_EQ(changes, (std::vector<std::string>{"2-", "0+"}));
    input().Tap({50, 50}, 1);  // tapping the one that is on keeps it on
    driver.Step();
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    // The same tap that was refused above now switches toggle 0 off, which leaves the group with
    // none on.
    group->allowSwitchOff = true;
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, ASliderWithWholeNumbersRoundsAndFollowsTheFinger) {
    engine::ui::Image* track = MakeImage("Slider", canvas, {0, 0}, {200, 20});
    RectTransform& fill = MakeRect("Fill", &track->Owner(), {0, 0}, {0, 0});
    // The fill is stretched between its anchors, so the slider shows its value by moving the right
    // anchor to the value's share of the range.
    fill.SetAnchors({0, 0}, {1, 1});
    auto* slider = track->Owner().AddComponent<engine::ui::Slider>();
    slider->fillRect = &fill;
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged.Add([&](float v) { values.push_back(v); });
    // 3.4 is stored as 3 and reported once. The 3.2 that follows rounds to 3 as well, so the
    // callback list keeps its single entry.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    slider->SetValue(3.2f);
    EXPECT_EQ(values, std::vector<float>{3}) << "the same whole number is no change";
    // A value beyond the maximum is clamped to it and not refused.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // The drag starts at the current unscaled time and takes 0.2 s; running 0.4 s makes sure it
    // has ended before the value is read.
    input().Play(Gesture::Drag(engine::Time::UnscaledTime(), {10, 10}, {151, 10}, 0.2, 1));
    driver.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(slider->Value(), 8);  // 151 / 200 of 10, rounded
    // The fill follows the rounded value, 8 / 10, and not the finger's 0.755.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.8f);
}

// The 20 rows make the content 1000 high, so it can scroll 1000 - 300 = 700. The content's
// anchored y is 0 with the list at its top and grows as the list moves up to show later rows.
class ScrollTest : public UiTest {
protected:
    // A 200 × 300 view over a list of 20 rows of 50.
    ScrollTest() {
        view = &MakeRect("View", canvas, {0, 0}, {200, 300});
        view->Owner().AddComponent<engine::ui::Image>();
        view->Owner().AddComponent<engine::ui::RectMask>();
        content = &MakeRect("Content", &view->Owner(), {0, 0}, {200, 0});
        // Anchors along the view's top edge with a pivot at the top left keep the first row in
        // place while the content's height grows downwards.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        // With anchors stretched across the view, a zero size delta gives the content the view's
        // full width. The height is left to the size fitter.
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto* layout = content->Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
        layout->childControlWidth = true;
        content->Owner().AddComponent<engine::ui::ContentSizeFitter>();
        for (int i = 0; i < 20; ++i) MakeImage("Row", &content->Owner(), {0, 0}, {200, 50});
        scroll = view->Owner().AddComponent<engine::ui::ScrollRect>();
        scroll->content = content;
        // The layout has to run here so that the content already has its full height when a test
        // reads it or scrolls before the first frame.
        Layout();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
};

// The velocity after t seconds is the start velocity times rate^t, whatever the number of frames.
// With 600 px/s and a rate of 0.135 one frame of 1/60 s leaves about 580 px/s.
TEST_F(ScrollTest, InertiaDecaysAtTheDecelerationRateAndStops) {
    EXPECT_FLOAT_EQ(content->Size().y, 1000);
    scroll->decelerationRate = 0.135f;
    scroll->SetVelocity({0, 600});
    driver.Step();
    const float v1 = scroll->Velocity().y;
    EXPECT_NEAR(v1, 600 * std::pow(0.135f, 1 / 60.0f), 1e-2);
    driver.RunSeconds(0.5);
    // 31 frames have passed by now: the single step and the 30 of the half second. That leaves
    // about 213 px/s.
    EXPECT_NEAR(scroll->Velocity().y, 600 * std::pow(0.135f, 31 / 60.0f), 0.5);
    EXPECT_GT(content->AnchoredPosition().y, 0);
    // The speed falls to 1 px/s after about ln(600) / 2.0 = 3.2 s, so 4 more seconds are well past
    // the stop.
    driver.RunSeconds(4);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0)) << "slow enough, it stops";
    const float rest = content->AnchoredPosition().y;
    driver.Step(10);
    EXPECT_EQ(content->AnchoredPosition().y, rest);
    // The total glide is the integral of v·rate^t: v / -ln(rate), less the slow tail cut at 1 px/s.
    EXPECT_NEAR(rest, 600 / -std::log(0.135f), 6);
}

// Covers both ends of a drag: a quick one that leaves the list gliding, and one that pulls the
// content beyond its top edge.
TEST_F(ScrollTest, AFlingScrollsAndAPullPastTheTopSpringsBack) {
    input().Play(Gesture::Drag(engine::Time::UnscaledTime(), {100, 50}, {100, 250}, 0.1, 1));
    driver.RunSeconds(0.2);
    EXPECT_GT(scroll->Velocity().y, 100) << "released with speed, it glides";
    const float atRelease = content->AnchoredPosition().y;
    driver.RunSeconds(0.3);
    EXPECT_GT(content->AnchoredPosition().y, atRelease);
    // The glide has to be stopped first, or the velocity left from the fling would carry the list
    // away from the position set next.
    scroll->StopMovement();
    // The normalized position runs against the anchored one: 1 is the top of the list, where the
    // anchored y is 0.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
    input().Play(Gesture::Drag(engine::Time::UnscaledTime(), {100, 200}, {100, 100}, 0.3, 1));  // pulls the top down
    // The drag lasts 0.3 s, so the list is looked at just after release, before the spring has
    // brought it back.
    driver.RunSeconds(0.35);
    EXPECT_LT(content->AnchoredPosition().y, 0);
    EXPECT_GT(content->AnchoredPosition().y, -100) << "pulled past the edge it stretches less than the finger moves";
    driver.RunSeconds(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollTest, AJerkyFlickGlidesAtMostAtTheVelocityCap) {
    scroll->maxVelocity = 1500;
    // 280 px in 0.1 s: about 2800 px/s, of which the velocity has caught up most by the release.
    input().Play(Gesture::Drag(engine::Time::UnscaledTime(), {100, 10}, {100, 290}, 0.1, 1));
    // Only 0.02 s pass after the release, so little of the speed has decayed when it is read.
    driver.RunSeconds(0.12);
    EXPECT_GT(scroll->Velocity().y, 1000) << "released fast";
    EXPECT_LE(glm::length(scroll->Velocity()), 1500.01f);
    // The length of (3000, 4000) is 5000, so both parts are scaled by 1500 / 5000 = 0.3, giving
    // (900, 1200). Capping each axis by itself would bend the direction.
    scroll->SetVelocity({3000, 4000});
    EXPECT_NEAR(scroll->Velocity().x, 900, 1e-2) << "capped along its own direction";
    EXPECT_NEAR(scroll->Velocity().y, 1200, 1e-2);
    scroll->maxVelocity = 0;
    scroll->SetVelocity({0, 9000});
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 9000) << "0: no limit";
}

// The row's button and the scroll view above it compete for the same touch; whether it moves
// decides which of them gets it.
TEST_F(ScrollTest, ATapOnARowInTheListStillClicksButADragScrollsInstead) {
    auto* button = content->Owner().Child(0)->AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    // The first row covers y from 250 to 300 of the view, so this point lies on it while the list
    // is at its top.
    input().Tap({100, 280}, 1);
    driver.Step();
    EXPECT_EQ(clicks, 1);
    // The drag begins on the same row, so the button is under the finger at the press, and it
    // still must not click after the list has moved.
    input().Play(Gesture::Drag(engine::Time::UnscaledTime(), {100, 260}, {100, 340}, 0.1, 1));  // up: shows later rows
    driver.RunSeconds(0.2);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->AnchoredPosition().y, 50);
}

TEST_F(WidgetsTest, ATextWrapsAtItsWidthAndKnowsItsPreferredSize) {
    RectTransform& rect = MakeRect("Text", canvas, {0, 0}, {120, 100});
    auto* text = rect.Owner().AddComponent<engine::ui::Text>();
    // The check comes before any measuring, since widths and line breaks depend on the font.
    if (!engine::ui::Fonts::Default().IsLoaded()) GTEST_SKIP() << "no font (install fonts-dejavu-core)";
    text->SetFontSize(20);
    text->SetText("one two three four five\nsix");
    const auto lines = text->Lines(120);
    // The first sentence needs at least two lines at this width, and the line break always puts
    // "six" on one of its own.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "six");
    for (const std::string& line : lines) EXPECT_LE(engine::ui::Fonts::Default().MeasureWidth(line, 20), 120);
    // The preferred height counts lines wrapped at the rectangle's own width of 120, the same
    // width asked for above.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), lines.size() * text->LineHeight());
    // The preferred width ignores wrapping: it is that of the longest line between explicit
    // breaks.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), engine::ui::Fonts::Default().MeasureWidth("one two three four five", 20));
    text->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    // Without wrapping only the explicit break splits the text, so two lines remain.
    EXPECT_EQ(text->Lines(120).size(), 2u);
}

// A text with a minimum size shrinks to fit its box, and only at that minimum cuts what is left with an
// ellipsis; a text without one keeps its size, box or not.
TEST_F(WidgetsTest, ATextShrinksToFitItsBoxThenEndsInAnEllipsis) {
    RectTransform& rect = MakeRect("Text", canvas, {0, 0}, {100, 30});
    auto* text = rect.Owner().AddComponent<engine::ui::Text>();
    const auto& font = engine::ui::Fonts::Default();
    if (!font.IsLoaded()) GTEST_SKIP() << "no font (install fonts-dejavu-core)";
    const std::string ellipsis = "\xE2\x80\xA6";
    using Overflow = engine::ui::Text::Overflow;
    // Shrinking and cutting are separate results: a text may shrink and still be whole. A minimum
    // size of 0 stands for no minimum.
    struct Case {
        const char* what;
        std::string text;
        glm::vec2 box;
        Overflow overflow;
        float minSize;
        bool shrinks, truncated;
    };
    const Case cases[] = {
        {"fits as it is", "Build", {200, 40}, Overflow::Overflow, 10, false, false},
        {"one line a little too wide", "Accumulation time", {150, 40}, Overflow::Overflow, 10, true, false},
        {"far too wide even at the minimum", "Accumulation time of the bank", {60, 40}, Overflow::Overflow, 14, true, true},
        {"wrapped lines too tall", "one two three four five six seven", {160, 60}, Overflow::Wrap, 8, true, false},
        {"a word too long shrinks first", "Accumulation", {90, 60}, Overflow::Wrap, 8, true, false},
        {"too many lines at the minimum", "one two three four five six seven eight nine ten", {80, 40}, Overflow::Wrap, 16, true, true},
        {"no minimum: drawn at its size", "Accumulation time of the bank", {60, 40}, Overflow::Overflow, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One text object serves all the cases, so each sets every property anew and nothing
        // carries over from the case before.
        text->SetFontSize(24);
        text->SetMinFontSize(c.minSize);
        text->SetHorizontalOverflow(c.overflow);
        text->SetText(c.text);
        const engine::ui::Text::Fit& fit = text->FitTo(c.box);
        EXPECT_EQ(fit.fontSize < 24, c.shrinks) << fit.fontSize;
        // The fit may go down to the minimum but not below it. With no minimum this bound is 0,
        // and the check above is the one that holds the size at 24.
        EXPECT_GE(fit.fontSize, std::min(c.minSize, 24.0f));
        EXPECT_EQ(fit.truncated, c.truncated);
        // A text without a minimum may run past its box, so the limits below do not apply to it.
        if (c.minSize <= 0) continue;
        const float lineHeight = font.LineHeight(fit.fontSize);
        // The height may exceed the box by a quarter of a line, and the width below by half a
        // pixel.
        EXPECT_LE(fit.lines.size() * lineHeight, c.box.y + 0.25f * lineHeight);
        for (const std::string& line : fit.lines) EXPECT_LE(font.MeasureWidth(line, fit.fontSize), c.box.x + 0.5f) << line;
        const bool cut = !fit.lines.empty() && fit.lines.back().ends_with(ellipsis);
        EXPECT_EQ(cut, c.truncated);
        if (!c.truncated) {
            // Nothing lost: the words shown are the text's own.
            std::string joined;
            for (const std::string& line : fit.lines) joined += (joined.empty() ? "" : " ") + line;
            // Wrapping replaces a space with a line break, so joining the lines with single spaces
            // must give back the whole text.
            EXPECT_EQ(joined, c.text);
        }
    }
    // The fit follows the box it is asked for, and a text that changes is fitted again.
    text->SetMinFontSize(10);
    text->SetHorizontalOverflow(Overflow::Overflow);
    text->SetText("Accumulation time");
    // The size is copied out because FitTo returns a reference and is called again on the next
    // line.
    const float narrow = text->FitTo({120, 40}).fontSize;
    EXPECT_GT(text->FitTo({400, 40}).fontSize, narrow);
    text->SetText("Time");
    // The short text fits at 24, so the size returns to the full one and does not stay at what the
    // longer text needed.
    EXPECT_FLOAT_EQ(text->FitTo({120, 40}).fontSize, 24);
}

}  // namespace
