// Frame counters and the F3 overlay, headless.

#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace {

// Steps the engine through two frames without a window and checks the render world's statistics
// for the first and the overlay's text for the second.
class CountersTest : public testing_support::RenderTest {};

TEST_F(CountersTest, AFrameCountsItsBatchesAndTimesAndTheOverlayShowsThem) {
    for (int i = 0; i < 10; ++i) MakeRenderer({i * 0.5f - 2.5f, 0, 0});
    bool rendered = false;
    engine->SetRenderCallback([&] { rendered = true; });
    driver.Step();
    const engine::FrameStats& stats = engine->GetRenderWorld().Stats();
    EXPECT_TRUE(rendered);
    EXPECT_EQ(stats.passes, 1u);
    EXPECT_EQ(stats.batches, 1u);
    EXPECT_EQ(stats.instances, 10u);
    // Ten boxes of 12 triangles each give 10 * 12 = 120. Sharing one mesh and one material makes
    // them a single batch.
    EXPECT_EQ(stats.triangles, 120u);
    EXPECT_EQ(stats.renderers, 10u);
    EXPECT_GT(stats.frameWallMs, 0.0);
    EXPECT_GE(stats.frameWallMs, stats.frameListMs);
    EXPECT_TRUE(engine->GetCanvas().Items().empty());

    // The overlay's text reaches the canvas during a frame, so a step is needed between switching
    // it on and looking for it.
    engine->GetRenderWorld().SetOverlayVisible(true);
    driver.Step();
    bool shown = false;
    for (const auto& item : engine->GetCanvas().Items())
        shown |= item.kind == engine::Canvas::Item::Kind::Text && item.text.text.find("instances 10") != std::string::npos;
    EXPECT_TRUE(shown);
}

}  // namespace
