// Leaving out the bricks that cannot be seen never changes the picture: blocks of a landmark at several
// stages of being laid, one of them see-through, drawn in a real window (Xvfb in CI) with the hidden
// bricks left out and with every brick drawn, compared pixel by pixel.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "content/content.h"
#include "content/landmarks/hidden_bricks.h"
#include "content/landmarks/landmark_builder.h"
#include "content/landmarks/piece_view.h"
#include "data/buildings.h"
#include "engine/engine.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/window.h"
#include "engine/headless_driver.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "gameplay/buildables/buildable_bricks.h"

namespace {

using content::landmarks::HiddenBricks;
using content::landmarks::PieceData;
using Gameplay::Buildables::BuildableBricks;

constexpr int Width = 360, Height = 640;

// Every block is of Stone and differs only in place, size and bricks along each axis: {6, 4, 6}
// makes 144 bricks, {4, 2, 4} makes 32. The other fields keep their defaults.
PieceData Block(glm::vec3 position, glm::vec3 size, glm::ivec3 bricks) {
    PieceData piece;
    piece.element = "Stone";
    piece.position = position;
    piece.size = size;
    piece.bricks = bricks;
    return piece;
}

class HiddenBricksTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
        // The window comes first because the renderer needs its OpenGL context.
        renderer = std::make_unique<engine::gl::SceneRenderer>();
        ASSERT_TRUE(renderer->Init(0, &error)) << error;
        engine.GetScreen().SetSize(window.DrawableSize());
        engine.SetRenderCallback([this] { renderer->Render(engine.GetRenderWorld(), window.DrawableSize()); });
        content::RegisterContent(engine);
        // Two blocks side by side and a smaller one on the first, of the first landmark's stone.
        engine.RegisterScene("Blocks", [](engine::Scene& scene) {
            const auto* info = (*Data::Buildings::Instance())["EiffelTower"];
            // The blocks touch, so bricks of one can cover those of another: the first two are 6
            // wide and stand 6 apart, and the third starts at height 3, where the first one ends.
            content::landmarks::LandmarkBuilder::Build(
                scene, *info,
                {Block({0, 0, 0}, {6, 3, 6}, {6, 4, 6}), Block({6, 0, 0}, {6, 3, 6}, {6, 4, 6}), Block({0, 3, 0}, {6, 2, 6}, {4, 2, 4})});
            engine::SceneObject* eye = scene.CreateObject("Camera");
            auto* camera = eye->AddComponent<engine::Camera>();
            camera->SetMain(true);
            camera->SetFieldOfView(40);
            eye->SetLocalPosition({-9, 12, -16});
            eye->LookAt({3, 2, 0});
        });
        ASSERT_TRUE(engine.LoadScene("Blocks"));
        // The tests rely on the order of the list above: blocks[2] is the one on top.
        blocks = engine.FindComponents<BuildableBricks>();
        ASSERT_EQ(blocks.size(), 3u);
        hidden = engine.FindComponent<HiddenBricks>();
        ASSERT_NE(hidden, nullptr);
        driver.Step(2);
    }
    // Runs after a skipped or failed SetUp too, so each line has to work without a renderer.
    void TearDown() override {
        // The switch is static, and Picture may have left it off for the next test.
        HiddenBricks::SetLeavingOut(true);
        // The callback uses the renderer, so it is taken away first. The renderer then goes while
        // the window, a member, still has its context.
        engine.SetRenderCallback(nullptr);
        renderer.reset();
    }

    // Draws the present state with hidden bricks left out or not, and returns it as rows of RGB
    // bytes. The frames run after the switch is set, so both the picture and the instance count
    // belong to the new setting.
    std::vector<unsigned char> Picture(bool leaveOut, uint32_t& instances) {
        HiddenBricks::SetLeavingOut(leaveOut);
        driver.Step(2);
        instances = engine.GetRenderWorld().Stats().instances;
        std::vector<unsigned char> pixels(static_cast<size_t>(Width) * Height * 3);
        // Rows are packed without padding, to match the buffer's size. A row of 360 pixels is
        // 1,080 bytes and would fit the default alignment of 4 as well, but one of 361 would not.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Nothing here swaps the buffers, so the frame is read from the back one.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // Pixels whose colour differs by more than a rounding in some channel.
    static size_t Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        size_t count = 0;
        // Walks pixel by pixel and leaves a pixel at its first differing channel, so it counts
        // once. A channel of 100 against 106 passes, 107 does not. Both pictures must have the
        // same size.
        for (size_t i = 0; i < a.size(); i += 3)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(a[i + c]) - int(b[i + c])) > 6) {
                    ++count;
                    break;
                }
        return count;
    }

    // Members are destroyed from the last to the first, so the engine outlasts the driver that
    // refers to it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::gl::Window window;
    std::unique_ptr<engine::gl::SceneRenderer> renderer;
    std::vector<BuildableBricks*> blocks;
    HiddenBricks* hidden = nullptr;
};

TEST_F(HiddenBricksTest, LeavingOutHiddenBricksKeepsThePictureAtEveryStage) {
    struct Stage {
        const char* what;
        int first, second, third;  // bricks laid in each block
        bool thirdSeeThrough;
    };
    // A full layer of the lower blocks is 36 bricks, so 100 is two layers and 28 more, and 143 is
    // one short of the full 144. The top block has 32. Counts never fall from one stage to the
    // next, as each stage builds on the one before.
    const Stage stages[] = {
        {"the first block two layers and more", 100, 0, 0, false},
        {"the first block one brick short, the second begun", 143, 30, 0, false},
        {"the first block finished, the second one short", 144, 143, 0, false},
        {"both finished, the top block under way", 144, 144, 28, false},
        {"the top block see-through", 144, 144, 31, true},
    };
    size_t stagesThatHid = 0;
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        const int laid[3] = {stage.first, stage.second, stage.third};
        // Adds only what is missing: going from the first stage to the second, the first block
        // gets 143 - 100 = 43 bricks.
        for (size_t b = 0; b < 3; ++b) blocks[b]->AddSteps(laid[b] - blocks[b]->Step(), false);
        // Not visible means see-through here: the block is still drawn, but must no longer hide
        // what is behind it.
        blocks[2]->SetVisible(!stage.thirdSeeThrough);
        uint32_t withoutHidden = 0, everyBrick = 0;
        const std::vector<unsigned char> left = Picture(true, withoutHidden);
        const std::vector<unsigned char> all = Picture(false, everyBrick);
        // Allows 230,400 / 2,000 = 115 pixels, for edges that come out slightly different.
        EXPECT_LE(Differing(left, all), static_cast<size_t>(Width * Height / 2000)) << "at most one pixel in 2,000";
        EXPECT_LE(withoutHidden, everyBrick);
        // Equal pictures prove little if nothing was left out, so the stages that really drew
        // fewer instances are counted; one of the five may have none.
        if (withoutHidden < everyBrick) ++stagesThatHid;
    }
    EXPECT_GE(stagesThatHid, 4u) << "the blocks hide bricks of their own and of each other";
}

TEST_F(HiddenBricksTest, SeeThroughBlocksHideNothing) {
    // Each block stops one brick short: 143, 143 and 31.
    for (BuildableBricks* block : blocks) block->AddSteps(block->StepsCount() - 1, false);
    driver.Step(2);
    // Shows that something is hidden at first, so that the zero below comes from the change to
    // see-through.
    EXPECT_GT(hidden->Occlusion().HiddenCount(), 0u);
    for (BuildableBricks* block : blocks) block->SetVisible(false);  // all see-through: everything shows
    driver.Step(2);
    EXPECT_EQ(hidden->Occlusion().HiddenCount(), 0u);
}

}  // namespace
