/*
 * Checks that a UI rectangle under a moved and scaled parent comes out in screen space with its
 * size scaled and its pivot point on the world position.
 */
#include <gtest/gtest.h>

#include "framework/extensions_rect.h"
#include "tests/common/engine_fixture.h"

using Common::Extensions::GetScreenSpaceRect;
using testing_support::EngineTest;

namespace {

class ScreenRectTest : public EngineTest {};

TEST_F(ScreenRectTest, SizeIsScaledAndThePivotSitsAtTheWorldPosition) {
    struct Case {
        glm::vec2 pivot;
        glm::vec2 position;  // expected lower-left corner
    };
    // The size is 50x20 scaled by 2, so 100x40. The corner is the world position less pivot times
    // size: for pivot (1, 1) that is 100 - 100 = 0 and 200 - 40 = 160.
    const Case cases[] = {
        {{0.5f, 0.5f}, {100 - 50, 200 - 20}},
        {{0.0f, 0.0f}, {100, 200}},
        {{1.0f, 1.0f}, {0, 160}},
    };
    engine::SceneObject* canvas = Make("Canvas");
    canvas->SetLocalPosition({40, 50, 0});
    canvas->SetLocalScale({2, 2, 1});
    engine::SceneObject* button = Make("Button", canvas);
    auto* rect = button->AddComponent<engine::ui::RectTransform>();
    // Equal anchors do not stretch the rectangle, so the size delta below is its whole unscaled
    // size.
    rect->SetAnchors({0, 0}, {0, 0});
    // The canvas offset plus the scaled position: 40 + 2 * 30 = 100 and 50 + 2 * 75 = 200.
    rect->SetAnchoredPosition({30, 75});  // world (100, 200)
    rect->SetSizeDelta({50, 20});
    for (const Case& c : cases) {
        rect->SetPivot(c.pivot);
        engine::ui::Rect r = GetScreenSpaceRect(*rect);
        EXPECT_FLOAT_EQ(r.size.x, 100);
        EXPECT_FLOAT_EQ(r.size.y, 40);
        EXPECT_FLOAT_EQ(r.min.x, c.position.x);
        EXPECT_FLOAT_EQ(r.min.y, c.position.y);
    }
}

}  // namespace
