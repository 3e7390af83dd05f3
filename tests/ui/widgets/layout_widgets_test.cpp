#include <gtest/gtest.h>

#include "engine/ui/fonts.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/common/ui_fixture.h"
#include "ui/widgets/follow_text.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/rect_transform_notch_adapter.h"
#include "ui/widgets/sliced_progress_bar.h"

namespace {

using engine::ui::RectTransform;

class LayoutWidgetsTest : public testing_support::UiTest {};

TEST_F(LayoutWidgetsTest, AProgressBarWritesItsSliderOnEveryChange) {
    RectTransform& bar = MakeRect("Bar", canvas, {0, 0}, {200, 20});
    auto* slider = bar.Owner().AddComponent<engine::ui::Slider>();
    auto* progress = bar.Owner().AddComponent<Common::UI::ProgressBar>();
    auto* info = MakeRect("Info", canvas, {0, 30}, {200, 20}).Owner().AddComponent<engine::ui::Text>();
    slider->SetValue(0.456f);
    EXPECT_EQ(info->GetText(), "") << "no text set yet: nothing written";
    progress->SetInfo(info);
    EXPECT_EQ(info->GetText(), "46%") << "shown at once";
    slider->SetValue(0.5f);
    EXPECT_EQ(info->GetText(), "50%");
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3);
    EXPECT_EQ(info->GetText(), "3/10");
}

TEST_F(LayoutWidgetsTest, ASlicedBarGrowsFromItsPivotSideAndClamps) {
    struct Case {
        float pivotX, amount;
        float anchorMinX, anchorMaxX, stored;
    };
    for (Case c : {Case{0, 0.25f, 0, 0.25f, 0.25f}, Case{0.5f, 1.5f, 0, 1, 1}, Case{1, 0.25f, 0.75f, 1, 0.25f},
                   Case{0, -2, 0, 0, 0}}) {
        RectTransform& track = MakeRect("Track", canvas, {0, 0}, {200, 20});
        RectTransform& fill = MakeRect("Fill", &track.Owner(), {0, 0}, {0, 0});
        fill.SetAnchors({0, 0.1f}, {1, 0.9f});
        fill.SetPivot({c.pivotX, 0.5f});
        fill.SetOffsetMax({12, 3});  // a stale offset from the template
        auto* bar = track.Owner().AddComponent<Default::SlicedProgressBar>();
        bar->FillImage = fill.Owner().AddComponent<engine::ui::Image>();
        bar->SetFillAmount(c.amount);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.stored);
        EXPECT_FLOAT_EQ(fill.AnchorMin().x, c.anchorMinX) << c.pivotX << " " << c.amount;
        EXPECT_FLOAT_EQ(fill.AnchorMax().x, c.anchorMaxX) << c.pivotX << " " << c.amount;
        EXPECT_FLOAT_EQ(fill.AnchorMin().y, 0.1f) << "the other anchors stay";
        EXPECT_FLOAT_EQ(fill.OffsetMax().x, 0);
        EXPECT_FLOAT_EQ(fill.OffsetMax().y, 3);
        Layout();
        EXPECT_FLOAT_EQ(fill.Size().x, 200 * (c.anchorMaxX - c.anchorMinX) - fill.OffsetMin().x);
    }
}

TEST_F(LayoutWidgetsTest, AnIconFollowsTheEndOfAChangingTextAndKeepsThePairCentred) {
    if (!engine::ui::Fonts::Default().IsLoaded()) GTEST_SKIP() << "no font (install fonts-dejavu-core)";
    RectTransform& row = MakeRect("Row", canvas, {100, 400}, {200, 26});
    RectTransform& textRect = MakeRect("Price", &row.Owner(), {0, 0}, {0, 0});
    textRect.Stretch();
    textRect.SetPivot({0.5f, 0.5f});  // as the game's labels
    auto* text = textRect.Owner().AddComponent<engine::ui::Text>();
    text->SetFontSize(20);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    text->SetText("10");
    RectTransform& icon = MakeRect("Gem", &row.Owner(), {0, 0}, {22, 22});
    icon.SetAnchors({0, 0.5f}, {0, 0.5f});
    Layout();
    auto* follow = icon.Owner().AddComponent<Default::FollowText>();
    follow->text = text;
    follow->moveTextToCenter = true;
    follow->SetIcon();
    for (const char* value : {"10", "12,500"}) {
        text->SetText(value);
        driver.Step(3);  // fixed steps notice the new width
        Layout();
        const float width = text->PreferredWidth();
        const float glyphsRight = 100 + textRect.AnchoredPosition().x + width / 2;  // in the row, from its left
        EXPECT_NEAR(icon.AnchoredPosition().x - glyphsRight, 5, 1e-3) << value;
        EXPECT_FLOAT_EQ(icon.Pivot().x, 0);
        EXPECT_FLOAT_EQ(textRect.AnchoredPosition().x, -11) << "moved left by half the icon";
        // The text and the icon together sit (nearly) in the middle of the row.
        const float pairLeft = glyphsRight - width, pairRight = icon.AnchoredPosition().x + 22;
        EXPECT_NEAR((pairLeft + pairRight) / 2, 100, 3) << value;
    }
}

TEST_F(LayoutWidgetsTest, ANotchAdapterMovesOutOfACutOutTheShortestAllowedWay) {
    struct Case {
        int directions;
        glm::vec2 cutMin, cutSize;
        glm::vec2 moved;
    };
    using namespace Common::UI;
    // The element spans (150, 740) … (250, 780) on the 400 × 800 screen.
    for (Case c : {Case{Down, {100, 770}, {200, 30}, {0, -10}},
                   Case{Left | Right | Down | Up, {100, 770}, {200, 30}, {0, -10}},
                   Case{Left | Right, {100, 770}, {200, 30}, {-150, 0}},
                   Case{Up, {0, 700}, {400, 50}, {0, 10}},
                   Case{Down, {0, 0}, {400, 50}, {0, 0}},  // not in it: stays
                   Case{0, {100, 770}, {200, 30}, {0, 0}}}) {
        engine->Ui().SetDisplayCutouts({});
        RectTransform& rect = MakeRect("Pill", canvas, {150, 740}, {100, 40});
        rect.Owner().AddComponent<RectTransformNotchAdapter>()->directions = c.directions;
        Layout();
        const engine::ui::Rect before = rect.ScreenRect();
        engine->Ui().SetDisplayCutouts({{c.cutMin, c.cutSize}});
        rect.Owner().SetActive(false);
        rect.Owner().SetActive(true);  // shown again: it checks
        Layout();
        const engine::ui::Rect after = rect.ScreenRect();
        EXPECT_NEAR(after.min.x - before.min.x, c.moved.x, 1e-3) << c.directions;
        EXPECT_NEAR(after.min.y - before.min.y, c.moved.y, 1e-3) << c.directions;
        EXPECT_EQ(after.size, before.size);
        rect.Owner().SetActive(false);
    }
}

}  // namespace
