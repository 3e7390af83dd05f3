// The settings window in a running game: the gear opens it, every choice takes effect at once and is
// the same after the game has been closed and started again.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/window_controls.h"
#include "framework/extensions.h"
#include "framework/localizator.h"
#include "framework/player_settings.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/start_windows.h"
#include "tests/common/tutorial_done.h"
#include "tests/common/temp_dir.h"
#include "ui/modals/settings_modal.h"
#include "ui/settings_button.h"

namespace {

using Common::PlayerSettings;
using UI::Modals::SettingsModal;

// Runs the whole game on a temporary directory that lasts as long as the test, while the engine
// and its driver can be replaced. What a second engine finds there was stored by the first, which
// is how a restart is tested.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start() {
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir.Path()});
        driver = std::make_unique<engine::HeadlessDriver>(*engine);
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
        // The scene is loaded only after the content is registered and the tutorial is finished
        // for this engine. If gameplay is not initialized within the limit, the ASSERT leaves
        // Start and the start windows are not put away.
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver->RunUntil([] { return testing_support::InitializedGameplay() != nullptr; }, 2400));
        testing_support::PutAwayStartWindows(*engine, *driver);
    }
    void Stop() {
        // Focus loss and pause come before the quit, and the one step lets the engine act on the
        // request. With no engine this part is skipped, so Stop may be called again.
        if (engine) {
            engine->NotifyFocus(false);
            engine->NotifyPause(true);
            engine->RequestQuit();
            driver->Step();
        }
        // The driver was built on a reference to the engine, so it has to go first.
        driver.reset();
        engine.reset();
    }
    void Restart() {
        Stop();
        // The window controls outlive the engine. Without this reset the cap of 30 chosen earlier
        // would still be in force, and the check after the restart would pass even if nothing had
        // been stored.
        engine::WindowControls::Current().SetFrameCap(PlayerSettings::defaultFrameCap);  // a new process
        Start();
    }

    // Opens the window with the gear on the screen, as a player would.
    SettingsModal* OpenByGear() {
        auto* gear = engine->FindComponent<UI::SettingsButton>();
        // A function that returns a value cannot use ASSERT, so the failure is recorded here and
        // the null return leaves the caller to stop.
        EXPECT_NE(gear, nullptr) << "a gear on the HUD";
        if (!gear) return nullptr;
        gear->Owner().GetComponent<engine::ui::Button>()->OnClick.Raise();
        driver->Step(2);
        return engine->FindComponent<SettingsModal>();
    }
    // Raises the click directly on the button, so it tests what the row does and not whether a
    // pointer can reach it.
    static void Press(engine::Ref<engine::ui::Button>& button) { button->OnClick.Raise(); }
    static void Flip(SettingsModal::Switch& s) { s.toggle->SetIsOn(!s.toggle->IsOn()); }

    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

TEST_F(SettingsWindowTest, EveryChoiceTakesEffectAtOnceAndSurvivesARestart) {
    SettingsModal* w = OpenByGear();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(OpenByGear(), w) << "the gear pressed again shows the same window";

    w->sound.slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::audio::Bus::Sound), 0.3f);
    w->music.slider->SetValue(0);
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::audio::Bus::Music), 0);
    // Mute is kept apart from the volumes: the master gain drops to 0, yet after the restart the
    // sound volume is still 0.3.
    Flip(w->mute);
    EXPECT_TRUE(engine::Audio::IsMuted());
    EXPECT_EQ(engine::Audio::MasterGain(), 0);

    const std::string letters = Common::Extensions::ToPostfixNotation(4130000, false);
    Press(w->notation.next);
    EXPECT_EQ(PlayerSettings::NumberNotation(), Common::Notation::ShortNames);
    EXPECT_EQ(Common::Extensions::ToPostfixNotation(4130000, false), "4.13M") << "was " << letters;
    EXPECT_EQ(w->notation.value->GetText(), "4.13M") << "the row shows a sample of the choice";

    Press(w->language.next);
    ASSERT_TRUE(Movrelle::Localizator::ForcedLanguage().has_value()) << "from System to a language";
    // The test does not fix which language comes after System, so it remembers the one it got to
    // compare after the restart.
    const engine::SystemLanguage chosen = *Movrelle::Localizator::ForcedLanguage();

    Press(w->uiScale.next);
    EXPECT_FLOAT_EQ(engine->Ui().UserScale(), 1.1f);
    // The arrows go round: a player pressing on past the last value comes back to where they began.
    for (size_t i = 0; i < SettingsModal::FrameCaps().size(); ++i) Press(w->frameCap.next);
    EXPECT_EQ(engine::WindowControls::Current().FrameCap(), PlayerSettings::defaultFrameCap);
    // One step back from the default is 30, a value that differs from the default and so can prove
    // that the choice was stored.
    Press(w->frameCap.previous);
    EXPECT_EQ(engine::WindowControls::Current().FrameCap(), 30);
    Flip(w->reducedMotion);
    EXPECT_TRUE(PlayerSettings::ReducedMotion());
    Flip(w->notifications);
    Flip(w->analytics);
    // The fallback is 1, so a key that was never written would read as 1; reading 0 proves that
    // the flip stored it.
    EXPECT_EQ(engine->GetSettings().GetInt("NotificationsEnabled", 1), 0);
    EXPECT_EQ(engine->GetSettings().GetInt("AnalyticsEnabled", 1), 0);

    // The old engine is destroyed here and w with it, so w must not be used until the window has
    // been opened again.
    Restart();
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::audio::Bus::Sound), 0.3f);
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::audio::Bus::Music), 0);
    EXPECT_TRUE(engine::Audio::IsMuted());
    EXPECT_EQ(Common::Extensions::ToPostfixNotation(4130000, false), "4.13M");
    EXPECT_EQ(Movrelle::Localizator::ForcedLanguage(), chosen);
    EXPECT_FLOAT_EQ(engine->Ui().UserScale(), 1.1f);
    EXPECT_EQ(engine::WindowControls::Current().FrameCap(), 30);
    EXPECT_TRUE(PlayerSettings::ReducedMotion());

    // The window opened after the restart shows what is stored, and can go back to the system language.
    w = OpenByGear();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->mute.toggle->IsOn());
    EXPECT_FALSE(w->notifications.toggle->IsOn());
    EXPECT_EQ(w->frameCap.value->GetText(), "30");
    // The bound ends the loop even if System never comes round; the check below then fails.
    for (size_t i = 0; i < 10 && Movrelle::Localizator::ForcedLanguage(); ++i) Press(w->language.previous);
    EXPECT_FALSE(Movrelle::Localizator::ForcedLanguage().has_value());
    EXPECT_FALSE(engine->GetSettings().HasKey("localizatorForceLanguage")) << "System is no stored language";
}

TEST_F(SettingsWindowTest, ReducedMotionStopsTheCameraDrift) {
    // The instance is asked for only if there is one, so a missing camera becomes a null that the
    // ASSERT reports.
    auto* camera = Gameplay::GameplayCamera::IsInstanced() ? Gameplay::GameplayCamera::Instance() : nullptr;
    ASSERT_NE(camera, nullptr);
    // Each call runs the game for one second, so calling it also moves time on. The absolute value
    // makes the direction of the turn irrelevant.
    const auto turnOverASecond = [&] {
        const float before = camera->Rotation();
        driver->RunSeconds(1);
        return std::fabs(camera->Rotation() - before);
    };
    driver->RunSeconds(2);  // any swing toward the first piece has settled into the drift
    const float drifting = turnOverASecond();
    // The later limit is a hundredth of this figure, so it means something only if the camera
    // really was turning: a drift of 2 would allow 0.02.
    EXPECT_GT(drifting, 0.5f) << "left alone the view turns slowly (degrees a second)";
    PlayerSettings::SetReducedMotion(true);
    driver->RunSeconds(8);  // it slows down smoothly, as it does after a fling
    EXPECT_LT(turnOverASecond(), drifting * 0.01f) << "with reduced motion it comes to rest";
}

}  // namespace
