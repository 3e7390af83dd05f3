// What a player sees of money and windows, rendered in a real window over the 3D landmark: first a new
// game's boost buttons, locked before the first piece, and the time machine's window saying why it is
// not available yet; then, over the partly built tower, the gameplay screen with coins in flight, a
// boost window, the offline-income window, and the prize wheel mid-spin, stopped on its prize, and the
// prize's window after it, each window over the blurred scene. Each picture is checked for its
// window's panel and for the blur behind it; with LANDMARKS_SHOTS_DIR set the pictures are kept there
// (docs/windows-*.png are made this way). Needs a display: run under xvfb-run -a.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/start_windows.h"
#include "tests/common/tutorial_done.h"
#include "content/content.h"
#include "data/sync_time.h"
#include "economy/boosts_controller.h"
#include "engine/engine.h"
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/text/font_files.h"
#include "engine/headless_driver.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/textures.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "services/movrelle/movrelle_locator.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/boost_roulette_modal.h"
#include "ui/modals/modal_order.h"
#include "tests/common/png_image.h"

namespace {

constexpr int Width = 540, Height = 960;

using Picture = testing_support::PngImage;

class WindowShots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
        renderer = std::make_unique<engine::gl::CanvasRenderer>();  // needs the window's GL context
        ASSERT_TRUE(renderer->Init(engine::text::FontOverride(""), &error)) << error;
        scene = std::make_unique<engine::gl::SceneRenderer>();
        ASSERT_TRUE(scene->Init(4, &error)) << error;
        const char* kept = std::getenv("LANDMARKS_SHOTS_DIR");
        folder = kept ? std::filesystem::path(kept) : std::filesystem::temp_directory_path() / "landmarks-shots";
        std::filesystem::create_directories(folder);
        UI::Modals::ModalOrder::ResetForTests();
        engine = std::make_unique<engine::Engine>();
        driver = std::make_unique<engine::HeadlessDriver>(*engine);
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
        engine->GetScreen().SetSize(window.DrawableSize());
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver->RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
        driver->Step(30);
        testing_support::PutAwayStartWindows(*engine, *driver);
        ASSERT_NE(Gameplay::GameplayController::Instance()->CurrentBuilding(), nullptr);
    }
    // A tower partly built stands behind the windows.
    void BuildTower() {
        Gameplay::GameplayController::Instance()->CurrentBuilding()->AddSteps(300, false, true);
        driver->Step(2);
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
        scene.reset();
        renderer.reset();
        UI::Modals::ModalOrder::ResetForTests();
    }
    // Renders the current frame and saves it; returns the picture.
    Picture Shot(const std::string& name) {
        engine->GetScreen().SetSize(window.DrawableSize());
        engine->Ui().UpdateLayout();
        engine->Ui().BuildDrawList();
        const bool drew = scene->Render(engine->GetRenderWorld(), window.DrawableSize());
        renderer->Render(engine->Ui().GetDrawList(), window.DrawableSize(), drew ? nullptr : &engine->Ui().clearColor);
        blurred = engine->GetRenderWorld().GetFrameList().backdrop.opacity;
        const std::string path = (folder / ("windows-" + name + ".png")).string();
        std::string error;
        EXPECT_TRUE(engine::gl::SaveScreenshot(path, &error)) << error;
        window.SwapBuffers();
        return Picture::Load(path);
    }
    const Data::Boosts::Boost& Boost(const char* name) {
        const Data::Boosts::Boost* boost = nullptr;
        Gameplay::BoostsController::Instance()->TryGet(name, boost);
        EXPECT_NE(boost, nullptr) << name;
        return *boost;
    }
    // The panel's cream colour at a pixel (y down, as the picture is read).
    static bool IsPanel(const Picture& image, int x, int y) {
        glm::ivec3 c = image.At(x, y);
        return c.r > 240 && c.g > 236 && c.b > 224;
    }

    engine::gl::Window window;
    std::unique_ptr<engine::gl::CanvasRenderer> renderer;
    std::unique_ptr<engine::gl::SceneRenderer> scene;
    float blurred = 0;  // how far the last shot's backdrop was blurred
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

// One window and one game for all pictures: a second GL context in the same run would start without
// the textures the first one uploaded.
TEST_F(WindowShots, CoinsBoostWindowOfflineIncomeAndWheel) {
    // Before the first piece the time machine would pay nothing: its window says so.
    driver->RunSeconds(1);
    auto locked = Shot("boosts-locked");
    // The time machine's face, beside its icon, is grey (its own colour is purple); the gems' is blue.
    // (Read where the buttons stand: the ring of the face between the icon's edge and the face's.)
    auto faceRing = [&](const char* boost) {
        const engine::ui::Rect r = engine::ui::RectTransform::Of(*engine->FindObject(std::string("/UI/Boosts/") + boost)).ScreenRect();
        return locked.At(static_cast<int>(r.Center().x + r.size.x * 38 / 92), Height - static_cast<int>(r.Center().y));
    };
    glm::ivec3 timeMachine = faceRing("TimeMachine"), gems = faceRing("MoneyHard");
    EXPECT_LT(std::abs(timeMachine.r - timeMachine.g), 30);
    EXPECT_GT(gems.b - gems.r, 100);
    Gameplay::BoostsController::Interact(Boost("TimeMachine"), Gameplay::BoostsController::ActivationCause::None);
    driver->RunSeconds(0.8);
    auto unavailable = Shot("boost-unavailable");
    EXPECT_TRUE(IsPanel(unavailable, Width / 2, Height / 2 + 60));
    // The grey "not available yet" pill where the offers would be.
    glm::ivec3 pill = unavailable.At(Width / 2 + 60, Height / 2 + 210);
    EXPECT_NEAR(pill.r, 178, 12);
    EXPECT_NEAR(pill.b, 194, 12);
    engine->FindComponent<UI::Modals::BoostPassiveIncomeModal>()->Hide();
    driver->Step(3);

    BuildTower();
    for (int i = 0; i < 14; ++i) {
        engine->GetInput().Tap({190.0f + 9.0f * static_cast<float>(i % 5), 400.0f + 11.0f * static_cast<float>(i % 3)});
        driver->Step(4);
    }
    auto coins = Shot("gameplay-coins");
    EXPECT_FALSE(IsPanel(coins, Width / 2, Height / 2));
    EXPECT_EQ(blurred, 0) << "no window, no blur";

    Gameplay::BoostsController::Interact(Boost("TimeMachine"), Gameplay::BoostsController::ActivationCause::None);
    driver->RunSeconds(1.5);  // the coins have landed
    auto boost = Shot("boost");
    EXPECT_TRUE(IsPanel(boost, Width / 2, Height / 2 + 60));
    EXPECT_EQ(blurred, 1) << "the scene behind the window is blurred";
    engine->FindComponent<UI::Modals::BoostPassiveIncomeModal>()->Hide();
    driver->Step(3);

    Gameplay::IncomeController::OfflineIncomeInfo income;
    income.Amount = 48250;
    income.Duration = 45 * 60;
    income.IsVerified = true;
    income.CalculationTime = Common::SyncTime::SyncedTime();
    ASSERT_NE(UI::Modals::BonusOfflineIncomeModal::Show(income), nullptr);
    driver->RunSeconds(0.6);  // the blur has faded in
    auto offline = Shot("offline-income");
    EXPECT_EQ(blurred, 1);
    EXPECT_TRUE(IsPanel(offline, Width / 2, Height / 2 + 60));
    UI::Modals::BonusOfflineIncomeModal::Current()->Hide();
    driver->RunSeconds(2);

    Gameplay::BoostsController::Interact(Boost("Roulette"), Gameplay::BoostsController::ActivationCause::None);
    driver->Step(2);
    auto* wheel = engine->FindComponent<UI::Modals::BoostRouletteModal>();
    ASSERT_NE(wheel, nullptr);
    wheel->TryActivateForFree();
    driver->RunSeconds(1.4);
    EXPECT_TRUE(wheel->IsSpinning());
    auto spinning = Shot("wheel");
    EXPECT_TRUE(IsPanel(spinning, 60, Height / 2 + 120));

    // Stopped: the drawn prize sits under the pointer and wobbles, then its own window opens, paid.
    UI::Modals::RoulettePrize* prize = wheel->Prizes()[static_cast<size_t>(wheel->DrawnPrize())].Get();
    ASSERT_TRUE(driver->RunUntil([&] { return prize->Owner().LocalScale().x > 1.05f; }, 600));
    auto stopped = Shot("wheel-prize");
    EXPECT_TRUE(IsPanel(stopped, 60, Height / 2 + 120));
    ASSERT_TRUE(driver->RunUntil([&] { return engine->FindComponent<UI::Modals::BoostRouletteModal>() == nullptr; }, 600));
    driver->RunSeconds(0.6);
    auto won = Shot("wheel-prize-window");
    EXPECT_TRUE(IsPanel(won, Width / 2, Height / 2 + 60));
}

}  // namespace
