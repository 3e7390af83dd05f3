/*
 * Checks a resizable panel, the view beside it and a row-snapping list against sizes worked out by
 * hand. The rectangle arithmetic is tested on bare values; the other tests build a small canvas
 * tree, then alternate calls or a played drag with simulated time from the driver. Panel heights
 * run upwards from the bottom of an 800 high area, while list positions count how far the content
 * has moved up. The fixtures' pointers stay null until MakeResizer or MakeList has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"

#include "engine/input/gesture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "tests/common/ui_fixture.h"
#include "ui/common/rect_geometry.h"
#include "ui/resize_controllers/rect_resizer.h"
#include "ui/resize_controllers/rect_resizer_handle.h"
#include "ui/resize_controllers/rect_resizer_toggle.h"
#include "ui/resize_controllers/split_screen.h"
#include "ui/vertical_auto_snap_ui_contoller.h"

namespace {

using Common::UI::RectGeometry;
using engine::input::Gesture;
using engine::ui::RectTransform;
using UI::ResizeControllers::RectResizer;

TEST(RectGeometryTest, ReAnchoringKeepsTheCornerAndClampKeepsTheShapeBetweenLimits) {
    const glm::vec2 parent{400, 800};
    // With a parent 800 high the top edge is 0.25 × 800 + 0 = 200. At an anchor of 0.5 the same
    // edge is 400 - 200, hence the offset of -200; x keeps its -10 because that anchor does not
    // change.
    RectGeometry g({0, 0}, {1, 0.25f}, {10, 0}, {-10, 0});
    g.SetInvariantAnchorMax({1, 0.5f}, parent);
    EXPECT_EQ(g.anchorMax, glm::vec2(1, 0.5f));
    EXPECT_EQ(g.offsetMax, glm::vec2(-10, -200)) << "the top corner stays at 200";
    // Both limits are given by anchors alone, with tops at 80 and 720 of 800. The tiny rectangle's
    // top of 20 comes from an offset alone, so the clamp has to compare resolved edges.
    const RectGeometry min({0, 0}, {1, 0.1f}), max({0, 0}, {1, 0.9f});
    RectGeometry tiny({0, 0}, {1, 0}, {0, 0}, {0, 20});
    tiny.Clamp(min, max, parent);
    EXPECT_FLOAT_EQ(tiny.offsetMax.y, 80) << "no lower than the minimum's top at 80";
    EXPECT_FLOAT_EQ(RectGeometry::Full.SqrDistance(RectGeometry({0, 0}, {1, 1}, {0, 0}, {0, -10}), parent), 100);
    EXPECT_EQ(RectGeometry::Lerp(min, max, 2).anchorMax, max.anchorMax) << "t is clamped";
}

class RectResizerTest : public testing_support::UiTest {
protected:
    // A bottom panel with three height presets (100, 300, 600 of 800) and a handle on its top edge.
    RectResizer* MakeResizer(std::vector<RectGeometry> presets = {RectGeometry({0, 0}, {1, 0}, {0, 0}, {0, 100}),
                                                                  RectGeometry({0, 0}, {1, 0}, {0, 0}, {0, 300}),
                                                                  RectGeometry({0, 0}, {1, 0}, {0, 0}, {0, 600})}) {
        RectTransform& area = MakeRect("Area", canvas, {0, 0}, {400, 800});
        panel = &MakeRect("Panel", &area.Owner(), {0, 0}, {0, 0});
        panel->Owner().AddComponent<engine::ui::Image>();
        RectTransform& handle = MakeRect("Handle", &panel->Owner(), {0, 0}, {0, 0});
        handle.SetAnchors({0, 1}, {1, 1});
        handle.SetSizeDelta({0, 40});
        handle.SetAnchoredPosition({0, 0});
        handle.Owner().AddComponent<engine::ui::Image>();
        handle.Owner().AddComponent<UI::ResizeControllers::RectResizerHandle>()->type = 2;
        // The resizer reads its settings when created: build it inactive, configure, then switch on.
        panel->Owner().SetActive(false);
        resizer = panel->Owner().AddComponent<RectResizer>();
        resizer->presets = std::move(presets);
        // The limits lie outside the presets, 80 below 100 and 700 above 600, so a drag can pass
        // the smallest or largest preset before its release snaps the panel back.
        resizer->minSize = RectGeometry({0, 0}, {1, 0}, {0, 0}, {0, 80});
        resizer->maxSize = RectGeometry({0, 0}, {1, 0}, {0, 0}, {0, 700});
        resizer->defaultPresetIndex = 1;
        panel->Owner().SetActive(true);
        // Lets the opening size settle: 0.3 s is longer than the 0.25 s of a snap, so the tests
        // begin at rest on preset 1, 300 high.
        driver.RunSeconds(0.3);
        return resizer;
    }
    float Height() { return panel->Size().y; }
    RectTransform* panel = nullptr;
    RectResizer* resizer = nullptr;
};

TEST_F(RectResizerTest, PresetIndexIsClampedAndTheSnapArrivesExactly) {
    MakeResizer();
    EXPECT_EQ(resizer->ActivePresetIndex(), 1);
    EXPECT_FLOAT_EQ(Height(), 300);
    // Three presets make 2 the last index, so 7 becomes 2. The index changes at once, while the
    // height needs the simulated time below to reach 600.
    resizer->SetPresetIndex(7);
    EXPECT_EQ(resizer->ActivePresetIndex(), 2);
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Height(), 600);
}

TEST_F(RectResizerTest, SwitchingSkipsPresetsThatAreNotAllowed) {
    MakeResizer();
    resizer->AllowPresets({0, 2}, true);
    resizer->SetPresetIndex(2);
    resizer->SwitchPresetAndFit();
    EXPECT_EQ(resizer->ActivePresetIndex(), 0);
    resizer->AllowPresets({0}, true);
    resizer->SwitchPresetAndFit();
    EXPECT_EQ(resizer->ActivePresetIndex(), 0) << "only the active one allowed: it stays";
    resizer->AllowPresets({}, true);
    EXPECT_EQ(resizer->allowedPresets, std::set<int>{1}) << "an empty list leaves the default";
}

TEST_F(RectResizerTest, ADragStopsAtTheMinimumAndTheReleaseSnapsToTheNearestAllowedPreset) {
    MakeResizer();
    resizer->AllowPresets({0, 1, 2}, true);
    int starts = 0, finishes = 0;
    resizer->OnResizeStart.Add([&] { ++starts; });
    resizer->OnResizeFinish.Add([&] { ++finishes; });
    // The pointer starts near the panel's top at 300 and travels 300 down, which would take the
    // height to about 0 if nothing held it.
    input().Play(Gesture::Drag(engine::Time::UnscaledTime(), {200, 310}, {200, 10}, 0.2, 1));
    driver.RunSeconds(0.19);
    EXPECT_FLOAT_EQ(Height(), 80) << "held at minSize";
    // This step crosses the release at 0.2 s. From a height of 80, preset 0 is 20 away and preset
    // 1 is 220 away, so 0 becomes the active index.
    driver.RunSeconds(0.05);
    EXPECT_EQ(resizer->ActivePresetIndex(), 0);
    driver.RunSeconds(0.26);
    EXPECT_FLOAT_EQ(Height(), 100) << "snapped to preset 0 within 0.25 s";
    EXPECT_GE(starts, 1);
    EXPECT_EQ(finishes, 2) << "once on release, once when the snap ends";
}

TEST_F(RectResizerTest, TheSplitScreenFillsWhatThePanelLeaves) {
    MakeResizer();
    RectTransform& view = MakeRect("View", panel->Owner().Parent(), {0, 0}, {0, 0});
    view.SetAnchors({0, 0}, {1, 1});
    auto* split = view.Owner().AddComponent<UI::ResizeControllers::SplitScreen>();
    split->source = resizer;
    // The source was assigned after the component had been added to an active object; switching
    // off and on makes it start listening with the source in place.
    split->Owner().SetActive(false);
    split->Owner().SetActive(true);  // listens while shown
    resizer->SetPresetIndex(2);
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(view.Size().y, 200);
    EXPECT_FLOAT_EQ(view.RectInParent().min.y, 600);
}

class SnapTest : public testing_support::UiTest {
protected:
    // Rows 200 high with separator lines 4 high in a 400 high view.
    void MakeList(int rows) {
        RectTransform& view = MakeRect("View", canvas, {0, 0}, {300, 400});
        view.Owner().AddComponent<engine::ui::Image>();
        content = &MakeRect("Content", &view.Owner(), {0, 0}, {0, 0});
        // Pinned and pivoted at the top, the content shows its first row at y = 0, and a positive
        // y brings later rows into view.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        content->Owner().AddComponent<engine::ui::VerticalLayoutGroup>()->childControlWidth = true;
        content->Owner().AddComponent<engine::ui::ContentSizeFitter>();
        for (int i = 0; i < rows; ++i) {
            if (i > 0) MakeRect("Line", &content->Owner(), {0, 0}, {300, 4});
            MakeRect("Row", &content->Owner(), {0, 0}, {300, 200});
        }
        auto* scroll = view.Owner().AddComponent<engine::ui::ScrollRect>();
        scroll->content = content;
        scroll->decelerationRate = 0.135f;
        snap = view.Owner().AddComponent<UI::VerticalAutoSnapUiContoller>();
        Layout();
    }
    RectTransform* content = nullptr;
    UI::VerticalAutoSnapUiContoller* snap = nullptr;
};

TEST_F(SnapTest, RowsAndLinesSnapToMultiplesOfTheirPitch) {
    MakeList(10);
    EXPECT_FLOAT_EQ(snap->GetHeightStep(), 204);
    content->SetAnchoredPosition({0, 300});
    // 300 / 204 is about 1.47, nearest to one pitch.
    snap->SnapRoutine(0);
    driver.RunSeconds(8);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 204);
    // A flick carries the target on by duration × 0.381966 × velocity: 0.74 s × 0.38 × 1000 ≈ 283.
    content->SetAnchoredPosition({0, 300});
    // 300 + 283 = 583 is about 2.86 pitches, which rounds to 3 × 204 = 612.
    snap->SnapRoutine(1000);
    driver.RunSeconds(8);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 612);
}

TEST_F(SnapTest, AListWithoutRowsDoesNotSnap) {
    MakeList(0);
    EXPECT_FLOAT_EQ(snap->GetHeightStep(), 0);
    content->SetAnchoredPosition({0, 30});
    // The pitch is 0 here, so rounding to a multiple of it would divide by zero. Even with a
    // velocity of 500 the snap must not start, and the position must remain a number.
    snap->SnapRoutine(500);
    driver.Step(5);
    EXPECT_FALSE(snap->IsSnapping());
    EXPECT_FALSE(std::isnan(content->AnchoredPosition().y));
}

TEST_F(SnapTest, ADragEndedWhileTheGameIsPausedSnapsOnceTimeRunsAgain) {
    // Paused from the first frame, the smoothed frame time is 0: the drag's release has no speed to
    // measure, and the list must not fly off with an endless one.
    engine::Time::SetTimeScale(0);
    MakeList(10);
    // Timed on the unscaled clock, the drag plays although game time stands still. It moves the
    // pointer 280 up, more than one pitch of 204.
    input().Play(engine::input::Gesture::Drag(engine::Time::UnscaledTime(), {150, 100}, {150, 380}, 0.3, 1));
    driver.RunSeconds(0.6);
    ASSERT_EQ(engine::Time::SmoothedFrameTime(), 0);
    engine::Time::SetTimeScale(1);
    driver.RunSeconds(8);
    const float y = content->AnchoredPosition().y;
    ASSERT_TRUE(std::isfinite(y));
    EXPECT_FALSE(snap->IsSnapping());
    EXPECT_NEAR(std::fmod(y, snap->GetHeightStep()), 0, 0.01f) << y;
    EXPECT_GT(y, 0) << "the list moved with the drag and settled on a row";
}

}  // namespace
