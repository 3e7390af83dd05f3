/*
 * Checks how anchors, offsets, pivot and size turn into rectangles, first within a parent and then
 * on screen through canvas scaling and layout groups. RectInParent answers straight from the
 * current settings, while tests that read screen rectangles or canvas sizes run Layout() first.
 * Coordinates have y pointing up from the lower-left corner, and the screen starts at 400 × 800.
 * The expected numbers follow from the parent's size, so a test that resizes the shared parent and
 * goes on has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "tests/common/ui_fixture.h"

namespace {

using engine::ui::Edge;
using engine::ui::Rect;
using engine::ui::RectTransform;
using testing_support::UiTest;

class RectTransformTest : public UiTest {
protected:
    // A parent 200 × 100 at the canvas's lower-left corner.
    RectTransform& Parent() { return parent ? *parent : *(parent = &MakeRect("Parent", canvas, {0, 0}, {200, 100})); }
    // Null until Parent() is first called. Each test gets a fresh fixture, so the parent is never
    // carried over from another test.
    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsOffsetsAndPivotPlaceTheRectangleInItsParentAlsoAfterTheParentResizes) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Written as the lower-left corner and the size, not as two corners.
        Rect inParent;       // with the parent at 200 × 100
        Rect inGrownParent;  // after the parent becomes 400 × 300
    };
    // For "stretched with margins" the anchors span 200 × 100, the size delta takes off 20 and 10,
    // and the centred pivot splits that evenly: corner (10, 5), size 180 × 90. For "top band" the
    // pivot is the top edge at 100 - 5 = 95, so a height of 30 puts the bottom at 65. In the grown
    // parent the same sums start from 400 × 300.
    const Case cases[] = {
        {"centred, fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{80, 40}, {40, 20}}, {{180, 140}, {40, 20}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{10, 5}, {180, 90}}, {{10, 5}, {380, 290}}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {{0, 65}, {200, 30}}, {{0, 265}, {400, 30}}},
        {"lower-left pivot, moved", {0, 0}, {0, 0}, {0, 0}, {15, 25}, {30, 30}, {{15, 25}, {30, 30}}, {{15, 25}, {30, 30}}},
        {"upper-right pivot at the corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 10}, {{150, 90}, {50, 10}}, {{350, 290}, {50, 10}}},
        {"half width from the left", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {{0, 0}, {100, 100}}, {{0, 0}, {200, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& r = MakeRect(c.name, &Parent().Owner(), {0, 0}, {0, 0});
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        Layout();
        EXPECT_EQ(r.RectInParent(), c.inParent);
        // The pivot sits at the object's origin: the world corners follow from the local position.
        EXPECT_EQ(r.ScreenRect(), c.inParent);

        Parent().SetSizeDelta({400, 300});
        Layout();
        EXPECT_EQ(r.RectInParent(), c.inGrownParent);
        EXPECT_EQ(r.ScreenRect(), c.inGrownParent) << "the layout pass moves children of a resized parent";
        // The next case expects the parent at 200 × 100 again.
        Parent().SetSizeDelta({200, 100});
        Layout();
        r.Owner().SetActive(false);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndTheOtherStays) {
    RectTransform& r = MakeRect("R", &Parent().Owner(), {0, 0}, {0, 0});
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -5});
    // With full stretch the offsets count from the parent's corners: 200 - 30 = 170 and 100 - 5 =
    // 95. No layout pass is needed before reading this.
    EXPECT_EQ(r.RectInParent(), Rect::FromMinMax({10, 20}, {170, 95}));
    r.SetOffsetMin({0, 0});
    EXPECT_EQ(r.RectInParent(), Rect::FromMinMax({0, 0}, {170, 95}));
    // Moving the lower corner changes both size and anchored position underneath, yet the upper
    // offset has to read back unchanged.
    EXPECT_EQ(r.OffsetMax(), glm::vec2(-30, -5));
}

TEST_F(RectTransformTest, InsetAndSizeFromEachParentEdge) {
    RectTransform& r = MakeRect("R", &Parent().Owner(), {0, 0}, {0, 0});
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    // Each call sets one axis and leaves the other alone, so x keeps its full width until the Left
    // call.
    r.SetInsetAndSizeFromParentEdge(Edge::Bottom, 10, 30);
    EXPECT_EQ(r.RectInParent(), Rect::FromMinMax({0, 10}, {200, 40}));
    // Counted down from the top: the upper edge is at 100 - 0 and the lower one 60 below it, at
    // 40.
    r.SetInsetAndSizeFromParentEdge(Edge::Top, 0, 60);
    EXPECT_EQ(r.RectInParent(), Rect::FromMinMax({0, 40}, {200, 100}));
    r.SetInsetAndSizeFromParentEdge(Edge::Left, 5, 50);
    EXPECT_EQ(r.RectInParent(), Rect::FromMinMax({5, 40}, {55, 100}));
    // The right edge is at 200 - 5 = 195 and the left one at 195 - 50 = 145. This replaces what
    // the Left call set.
    r.SetInsetAndSizeFromParentEdge(Edge::Right, 5, 50);
    EXPECT_EQ(r.RectInParent(), Rect::FromMinMax({145, 40}, {195, 100}));
}

TEST_F(RectTransformTest, ACornerStaysPutWhenItsAnchorChangesWithACompensatingOffset) {
    // What re-anchoring without a jump needs: offset += (old anchor - new anchor) × parent size.
    RectTransform& r = MakeRect("R", &Parent().Owner(), {0, 0}, {0, 0});
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({20, 10});
    r.SetOffsetMax({-20, -10});
    const Rect before = r.RectInParent();
    const glm::vec2 size = Parent().Size();
    const glm::vec2 newMin{0.5f, 0.5f};
    // Has to be worked out before SetAnchorMin, as it reads the old anchor. The sum is (20, 10) -
    // 0.5 × (200, 100) = (-80, -40), and from the new anchor at (100, 50) that leads back to (20,
    // 10).
    const glm::vec2 offsetMin = r.OffsetMin() + (r.AnchorMin() - newMin) * size;
    r.SetAnchorMin(newMin);
    r.SetOffsetMin(offsetMin);
    EXPECT_EQ(r.RectInParent(), before);
}

TEST_F(RectTransformTest, TabWidthsFromAnchorsAlone) {
    // Three tabs in a 300 × 60 row, deselected ones as wide as the row is high: 0.2, 0.6, 0.2.
    RectTransform& row = MakeRect("Row", canvas, {0, 0}, {300, 60});
    // The row's height over its width: 60 / 300 = 0.2, which leaves 0.6 for the middle tab.
    const float r = 60.0f * 1 / 300;
    const float widths[] = {r, 1 - 2 * r, r};
    float x = 0;
    std::vector<RectTransform*> tabs;
    for (float w : widths) {
        RectTransform& tab = MakeRect("Tab", &row.Owner(), {0, 0}, {0, 0});
        tab.SetAnchors({x, 0}, {x + w, 1});
        // With a size delta of zero the tab is exactly as large as the span of its anchors.
        tab.SetSizeDelta({0, 0});
        tab.SetAnchoredPosition({0, 0});
        tabs.push_back(&tab);
        // Each tab begins where the one before it ended, so the third starts at 0.8 × 300 = 240.
        x += w;
    }
    Layout();
    EXPECT_FLOAT_EQ(tabs[0]->Size().x, 60);
    EXPECT_FLOAT_EQ(tabs[1]->Size().x, 180);
    EXPECT_FLOAT_EQ(tabs[2]->ScreenRect().min.x, 240);
    EXPECT_FLOAT_EQ(tabs[2]->Size().y, 60);
}

TEST_F(RectTransformTest, TheLayoutPassRaisesTheChangeNoticeOnlyWhenTheRectangleChanged) {
    RectTransform& r = MakeRect("R", &Parent().Owner(), {0, 0}, {0, 0});
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    // Settles the first placement before the listener is added, so that setting up is not counted
    // as a change.
    Layout();
    int changes = 0;
    r.OnRectChanged.Add([&] { ++changes; });
    Layout();
    EXPECT_EQ(changes, 0);
    // The child is stretched, so widening the parent changes the child's rectangle too. The notice
    // comes from the layout pass inside the next step, and a further step without changes has to
    // stay silent.
    Parent().SetSizeDelta({250, 100});
    driver.Step();
    EXPECT_EQ(changes, 1);
    driver.Step();
    EXPECT_EQ(changes, 1);
}

TEST_F(RectTransformTest, ARootCanvasCoversTheScreenScaledToItsReferenceResolution) {
    engine::SceneObject* root = MakeCanvas("Scaled", 0);
    auto* scaler = root->GetComponent<engine::ui::CanvasScaler>();
    scaler->scaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {200, 400};
    // With 0 the width alone sets the scale: 400 / 200 = 2, so the canvas is 200 × 400 units. At
    // 800 × 800 the scale is 4 and only 200 units of height remain.
    scaler->matchWidthOrHeight = 0;
    RectTransform& full = MakeRect("Full", root, {0, 0}, {0, 0});
    full.Stretch();
    Layout();
    EXPECT_EQ(RectTransform::Of(*root).Size(), glm::vec2(200, 400));
    EXPECT_EQ(full.ScreenRect(), Rect::FromMinMax({0, 0}, {400, 800})) << "canvas units scale back to pixels";
    engine->GetScreen().SetSize({800, 800});  // wider: width decides with match 0
    Layout();
    EXPECT_EQ(RectTransform::Of(*root).Size(), glm::vec2(200, 200));
    EXPECT_EQ(full.ScreenRect(), Rect::FromMinMax({0, 0}, {800, 800}));
}

// Expand keeps the whole reference on the canvas whatever the screen's shape: a wide screen switches to
// the landscape reference, and a minimum size lowers the scale where the screen is too small for it.
TEST_F(RectTransformTest, AnExpandingCanvasHoldsItsReferenceOnEveryScreen) {
    engine::SceneObject* root = MakeCanvas("Expanding", 0);
    auto* scaler = root->GetComponent<engine::ui::CanvasScaler>();
    scaler->scaleMode = engine::ui::CanvasScaler::ScaleMode::Expand;
    scaler->referenceResolution = {500, 700};
    scaler->landscapeReferenceResolution = {1000, 500};
    scaler->landscapeAspect = 1.2f;
    struct Case {
        glm::vec2 screen;
        glm::vec2 canvas;
        bool landscape;
    };
    // The scale is the smaller of the two ratios of screen to reference. For 1000 × 1000 that is
    // min(1000 / 500, 1000 / 700) = 1.43, giving 700 × 700 units. For 1200 × 1000 the aspect
    // reaches 1.2, the reference becomes 1000 × 500, and min(1.2, 2) = 1.2 gives 1000 × 833.33.
    for (const Case& c : {Case{{500, 1000}, {500, 1000}, false},  // tall: the width decides
                          Case{{1000, 1000}, {700, 700}, false},      // square: the height does
                          Case{{1190, 1000}, {833, 700}, false},      // just under the landscape aspect
                          Case{{1200, 1000}, {1000, 833.33f}, true},  // from there on, the landscape reference
                          Case{{4000, 1000}, {2000, 500}, true}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine->GetScreen().SetSize(glm::ivec2(c.screen));
        Layout();
        EXPECT_EQ(scaler->UsesLandscapeReference(c.screen), c.landscape);
        const glm::vec2 size = RectTransform::Of(*root).Size();
        EXPECT_NEAR(size.x, c.canvas.x, 0.5f);
        EXPECT_NEAR(size.y, c.canvas.y, 0.5f);
    }
    // The reference alone would give a scale of 1 and 500 units of width. Fitting 600 units into
    // 500 pixels lowers the scale to 0.833, which makes the height 1000 / 0.833 = 1200.
    scaler->minimumSize = {600, 900};
    engine->GetScreen().SetSize({500, 1000});
    // The new minimum is assigned as a bare member with no call on the transform, so the root is
    // marked by hand before the layout pass.
    RectTransform::Of(*root).MarkDirty();
    Layout();
    EXPECT_NEAR(RectTransform::Of(*root).Size().x, 600, 0.5f) << "the width needs more units than the reference";
    EXPECT_NEAR(RectTransform::Of(*root).Size().y, 1200, 0.5f);
}

TEST_F(RectTransformTest, AVerticalLayoutStacksChildrenInSiblingOrderAndTheFitterSizesTheContent) {
    RectTransform& content = MakeRect("Content", canvas, {0, 0}, {200, 0});
    // Anchor and pivot both at the top left, so the content grows downwards from the screen's top
    // edge at 800 as the fitter sets its height.
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    auto* group = content.Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
    group->spacing = 4;
    group->padding.top = 10;
    // The rows are made 10 wide. It is this setting that stretches them to the content's 200.
    group->childControlWidth = true;
    content.Owner().AddComponent<engine::ui::ContentSizeFitter>();
    std::vector<RectTransform*> rows;
    for (float h : {50.0f, 30.0f, 20.0f}) rows.push_back(&MakeRect("Row", &content.Owner(), {0, 0}, {10, h}));
    Layout();
    EXPECT_FLOAT_EQ(content.Size().y, 10 + 50 + 4 + 30 + 4 + 20);
    EXPECT_EQ(rows[0]->ScreenRect(), Rect::FromMinMax({0, 800 - 60}, {200, 800 - 10}));
    // The third row starts below the padding, two rows and two gaps: 10 + 50 + 4 + 30 + 4 = 98.
    // With its height of 20 it ends at 118, which is also the content's height.
    EXPECT_EQ(rows[2]->ScreenRect(), Rect::FromMinMax({0, 800 - 118}, {200, 800 - 98}));
    // The stacking follows sibling order, so the row of height 20 now comes first, directly below
    // the padding, from 10 to 30.
    rows[2]->Owner().SetSiblingIndex(0);
    content.MarkDirty();
    Layout();
    EXPECT_EQ(rows[2]->ScreenRect(), Rect::FromMinMax({0, 800 - 30}, {200, 800 - 10}));
}

}  // namespace
