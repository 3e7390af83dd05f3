// Frame counters and the F3 overlay, headless.

#include <gtest/gtest.h>

#include "engine/ui/fonts.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class CountersTest : public testing_support::RenderTest {};

TEST_F(CountersTest, AFrameCountsItsBatchesAndTimesAndTheOverlayShowsThem) {
    // All ten share the fixture's mesh and material, so they make one batch of ten instances.
    for (int i = 0; i < 10; ++i) MakeRenderer({i * 0.5f - 2.5f, 0, 0});
    bool rendered = false;
    engine->SetRenderCallback([&] { rendered = true; });
    driver.Step();
    const engine::FrameStats& stats = engine->GetRenderWorld().Stats();
    EXPECT_TRUE(rendered);
    EXPECT_EQ(stats.passes, 1u);
    EXPECT_EQ(stats.batches, 1u);
    EXPECT_EQ(stats.instances, 10u);
    // Ten boxes of 12 triangles each.
    EXPECT_EQ(stats.triangles, 120u);
    EXPECT_EQ(stats.renderers, 10u);
    EXPECT_GT(stats.frameWallMs, 0.0);
    // Building the frame list is part of the frame, so its time cannot exceed the whole.
    EXPECT_GE(stats.frameWallMs, stats.frameListMs);
    EXPECT_TRUE(engine->Ui().GetDrawList().commands.empty());

    // Showing the overlay needs another step before the draw list is read, since the list read
    // above was made while it was hidden.
    engine->GetRenderWorld().SetOverlayVisible(true);
    driver.Step();
    // The panel, and the counters' text when a font is there to draw it with.
    const engine::ui::DrawList& list = engine->Ui().GetDrawList();
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands.front().texture, engine::ui::WhiteTexture);
    if (engine::ui::Fonts::Default().IsLoaded()) {
        ASSERT_EQ(list.commands.size(), 2u);
        EXPECT_EQ(list.commands.back().texture, engine::ui::Fonts::AtlasTexture());
        // A glyph is a quad of two triangles, six indices, so this asks for more than 20 glyphs.
        EXPECT_GT(list.commands.back().indexCount, 6u * 20u);  // dozens of glyphs
    }
}

}  // namespace
