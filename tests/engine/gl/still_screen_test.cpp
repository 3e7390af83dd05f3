// The game's screens in a real window (Xvfb in CI), drawn as the game draws them: once nobody touches
// them and their ambient motion (the camera's drift, the globe's spin, pulsing buttons) has settled, they
// draw no frame at all, and input brings the drawing back at once. Counted in frames of fixed game time,
// never by the clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/frame_presenter.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/window.h"
#include "engine/headless_driver.h"
#include "engine/ui/ui_system.h"
#include "framework/init_framework.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/gameplay_controller.h"
#include "gameplay/earth/district.h"
#include "tests/common/saved_progress.h"
#include "tests/common/start_windows.h"
#include "tests/common/tutorial_done.h"
#include "ui/modals/bonus_offline_income_modal.h"

namespace {

constexpr int Width = 540, Height = 960;
constexpr int FramesInASecond = 60;  // the driver's frames are 1/60 s of game time

class StillScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
        scene = std::make_unique<engine::gl::SceneRenderer>();
        canvas = std::make_unique<engine::gl::CanvasRenderer>();
        ASSERT_TRUE(scene->Init(4, &error)) << error;
        ASSERT_TRUE(canvas->Init("", &error)) << error;
        presenter = std::make_unique<engine::gl::FramePresenter>(*scene, *canvas);
        engine.GetScreen().SetSize(window.DrawableSize());
        engine.SetRenderCallback([this] {
            if (presenter->Present(engine.GetRenderWorld(), engine.Ui(), window.DrawableSize(), false)) window.SwapBuffers();
        });
        content::RegisterContent(engine);
    }
    void TearDown() override {
        engine.SetRenderCallback(nullptr);
        presenter.reset();
        canvas.reset();
        scene.reset();
    }

    // As a player who has been through the tutorial, whose pages would otherwise take the drags.
    void StartGame() {
        testing_support::FinishTutorial(engine);
        engine.LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([] {
            return Gameplay::GameplayController::IsInstanced() &&
                   Common::InitFramework::IsInitialized(Gameplay::GameplayController::Instance());
        }, 1200));
    }
    // Frames drawn while `frames` frames run.
    uint64_t DrawnOver(int frames) {
        const uint64_t before = presenter->FramesDrawn();
        driver.Step(frames);
        return presenter->FramesDrawn() - before;
    }
    // Runs until the ambient motion has settled and a whole second went by without a drawn frame.
    void SettleDown() {
        int quiet = 0;
        for (int frame = 0; frame < 30 * FramesInASecond && quiet < FramesInASecond; ++frame)
            quiet = DrawnOver(1) == 0 && engine.Ambient().IsSettled() ? quiet + 1 : 0;
        ASSERT_EQ(quiet, FramesInASecond) << "the screen never came to rest in 30 s";
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::gl::Window window;
    std::unique_ptr<engine::gl::SceneRenderer> scene;
    std::unique_ptr<engine::gl::CanvasRenderer> canvas;
    std::unique_ptr<engine::gl::FramePresenter> presenter;
};

TEST_F(StillScreenTest, GameplayScreenRestsOnceItsDriftSettlesAndADragWakesItAtOnce) {
    StartGame();
    testing_support::PutAwayStartWindows(engine, driver);
    Gameplay::Building* building = Gameplay::GameplayController::Instance()->CurrentBuilding();
    ASSERT_NE(building, nullptr);
    // Pieces to look at, kept out of the progress: no income, so the money counters stand still too.
    building->AddSteps(40, true, false);
    EXPECT_GT(DrawnOver(FramesInASecond), 30u) << "the pieces fly in and the camera swings to them";

    SettleDown();
    EXPECT_EQ(DrawnOver(2 * FramesInASecond), 0u);
    const float yaw = Gameplay::GameplayCamera::Instance()->Rotation();

    // A finger turns the camera: the frame it moves in is drawn, and the drift is back.
    const glm::vec2 on(Width * 0.5f, Height * 0.6f);
    engine.GetInput().Press(0, on);
    driver.Step();
    engine.GetInput().Move(0, on + glm::vec2(60, 0));
    EXPECT_EQ(DrawnOver(1), 1u) << "the drag shows in its own frame";
    engine.GetInput().Release(0, on + glm::vec2(60, 0));
    EXPECT_EQ(DrawnOver(FramesInASecond), static_cast<uint64_t>(FramesInASecond)) << "the flung camera turns on";
    EXPECT_GT(engine.Ambient().Weight(), 0.0f);
    EXPECT_NE(Gameplay::GameplayCamera::Instance()->Rotation(), yaw);

    SettleDown();  // and it comes to rest again
}

TEST_F(StillScreenTest, WindowOverTheSceneDrawsNothingOnceOpen) {
    StartGame();  // a new game greets its landmark with the start bonus window
    ASSERT_TRUE(driver.RunUntil([&] { return engine.FindComponent<UI::Modals::BonusNewBuildingModal>() != nullptr; }, 240));
    SettleDown();
    EXPECT_TRUE(engine.Ambient().IsCovered());
    EXPECT_EQ(DrawnOver(2 * FramesInASecond), 0u);

    // The pointer over its button: the press shows at once.
    engine.GetInput().Press(0, {Width * 0.5f, Height * 0.3f});
    EXPECT_GE(DrawnOver(3), 1u);
}

TEST_F(StillScreenTest, GlobeStopsTurningWhenLeftAloneAndTurnsAgainWhenDragged) {
    // The first landmark finished: the game stays on the globe.
    ASSERT_TRUE(testing_support::WriteSavedProgress(engine, {{"EiffelTower", 0, true}}));
    engine.LoadScene("Loading");
    ASSERT_TRUE(driver.RunUntil([&] { return engine.FindComponent<Gameplay::District::District>() != nullptr; }, 1200));
    EXPECT_GT(DrawnOver(FramesInASecond), 30u) << "the globe turns while it is new";
    SettleDown();
    EXPECT_EQ(DrawnOver(2 * FramesInASecond), 0u);

    const glm::vec2 on(Width * 0.5f, Height * 0.5f);
    engine.GetInput().Press(0, on);
    driver.Step();
    engine.GetInput().Move(0, on + glm::vec2(80, 0));
    EXPECT_EQ(DrawnOver(1), 1u);
    engine.GetInput().Release(0, on + glm::vec2(80, 0));
    EXPECT_GT(DrawnOver(FramesInASecond), 50u) << "it keeps turning once let go";
}

}  // namespace
