// The timed boost's widgets on the gameplay screen's income boost button: the queue indicator and the
// cooldown that hides the button after the last timed boost has ended. The device clock follows the
// engine's real time, so running frames moves trusted time too.

#include <gtest/gtest.h>

#include "content/content.h"
#include "data/progress.h"
#include "economy/boosts_controller.h"
#include "engine/device.h"
#include "engine/time.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/engine_fixture.h"
#include "ui/boosts/boost_button.h"
#include "ui/boosts/temporal_boost_cooldown.h"
#include "ui/boosts/temporal_boost_indicator.h"
#include "ui/modals/modal_order.h"

namespace {

// Added to the engine's running time, this fixed base makes trusted time independent of the
// machine's clock.
constexpr double clockBase = 1.8e9;

// Loads the game as far as the gameplay screen and picks out the income button with its two
// widgets, so the tests act on the objects the game itself builds. The pointers are found, not
// created, and belong to the engine.
class TemporalBoostWidgets : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The clock is replaced before content and scenes load, so times read during loading and
        // in the tests share one scale.
        engine::Device::SetClock([] { return clockBase + engine::Time::RealTime(); });
        UI::Modals::ModalOrder::ResetForTests();
        content::RegisterContent(*engine);
        engine->GetScreen().SetSize({540, 960});
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([] { return Gameplay::GameplayController::IsInstanced(); }, 900));
        ASSERT_TRUE(driver.RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
        driver.Step(10);
        for (auto* b : engine->FindComponents<UI::Boosts::BoostButton>())
            if (b->boostName == "IncomeRate") button = b;
        ASSERT_NE(button, nullptr);
        indicator = button->Owner().GetComponent<UI::Boosts::TemporalBoostIndicator>();
        cooldown = button->Owner().GetComponent<UI::Boosts::TemporalBoostCooldown>();
        ASSERT_NE(indicator, nullptr);
        ASSERT_NE(cooldown, nullptr);
        progress = Data::Progress::Instance();
    }
    void TearDown() override {
        // The engine goes down first, so nothing in it sees the clock jump back to the real time.
        EngineTest::TearDown();
        engine::Device::ResetClock();
        UI::Modals::ModalOrder::ResetForTests();
    }
    bool Shown(size_t icon) const { return indicator->icons[icon]->Owner().ActiveSelf(); }
    Gameplay::BoostsController::UsageInfo* Usage() {
        // Stays null unless TryGet fills it in. WatchAdvert uses the result directly, so the
        // controller must already know the button's boost.
        Gameplay::BoostsController::UsageInfo* usage = nullptr;
        Gameplay::BoostsController::Instance()->TryGet(button->Boost(), usage);
        return usage;
    }
    // An advert use of the income boost: its cooldown starts now.
    double WatchAdvert() {
        Gameplay::BoostsController::UsageInfo* usage = Usage();
        usage->Use(false);
        Gameplay::BoostsController::Instance()->CheckActivatables();
        return usage->NextUsageTime();
    }

    UI::Boosts::BoostButton* button = nullptr;
    UI::Boosts::TemporalBoostIndicator* indicator = nullptr;
    UI::Boosts::TemporalBoostCooldown* cooldown = nullptr;
    Data::Progress* progress = nullptr;
};

TEST_F(TemporalBoostWidgets, TheIndicatorShowsAnIconPerQueuedBoostAndCountsToTheLastOfItsKind) {
    ASSERT_EQ(indicator->icons.size(), 3u);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(indicator->timerUI->ActiveSelf()) << "nothing queued: its own icon, no timer";

    progress->AddBoost("IncomeRate", 300);
    progress->AddBoost("NoSuchBoost", 60);  // not a definition: no icon, no time
    progress->AddBoost("IncomeRateLong", 600);
    progress->AddBoost("IncomeRate", 300);
    driver.Step();
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2)) << "three queued boosts, three images";
    EXPECT_TRUE(indicator->timerUI->ActiveSelf());
    double lastEnd = 0;
    // The expected end is the latest expiry over both income boosts, IncomeRate and
    // IncomeRateLong, whichever was added last. The unknown name is left out, as the indicator
    // ignores it.
    for (const auto& entry : progress->TemporalBoosts())
        if (entry.name != "NoSuchBoost") lastEnd = std::max(lastEnd, entry.expireTime);
    EXPECT_DOUBLE_EQ(indicator->CountdownEnd(), lastEnd);
    EXPECT_FALSE(indicator->timer->GetText().empty());

    driver.SetFrameTime(5);
    // Even one after another the boosts last at most 300 + 60 + 600 + 300 = 1260 s, or 252 steps
    // of 5 s, well within the limit of 400.
    ASSERT_TRUE(driver.RunUntil([&] { return progress->TemporalBoosts().empty(); }, 400));
    driver.Step();
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(indicator->timerUI->ActiveSelf());
}

TEST_F(TemporalBoostWidgets, TheButtonHidesForTheRestOfItsCooldownOnceTheLastBoostHasEnded) {
    const double cooldownEnd = WatchAdvert();
    ASSERT_GT(cooldownEnd, engine::Device::UtcNow() + 200) << "the first advert use starts a 300 s cooldown";
    // 100 s is shorter than the 300 s cooldown, so about 200 s of cooldown are left when the boost
    // ends, and that is the stretch in which the button must be hidden.
    progress->AddBoost("IncomeRate", 100);
    driver.Step();
    EXPECT_TRUE(cooldown->IsVisible()) << "a boost runs: it stays";
    driver.SetFrameTime(1);
    ASSERT_TRUE(driver.RunUntil([&] { return progress->TemporalBoosts().empty(); }, 200));
    driver.Step(2);
    EXPECT_FALSE(cooldown->IsVisible());
    auto* group = button->Owner().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts) << "hidden, it takes no taps";
    EXPECT_FLOAT_EQ(group->alpha, 0);
    ASSERT_TRUE(driver.RunUntil([&] { return cooldown->IsVisible(); }, 400));
    // Time moves in steps of 1 s here, so the button can return a frame or so after the exact end.
    EXPECT_NEAR(engine::Device::UtcNow(), cooldownEnd, 2) << "back when the cooldown is over";
}

TEST_F(TemporalBoostWidgets, AButtonWhoseCooldownEndsBeforeTheBoostStaysVisibleThroughout) {
    const double cooldownEnd = WatchAdvert();
    // The length is chosen so that the boost ends 100 s after the cooldown, leaving no moment with
    // a cooldown but no boost.
    progress->AddBoost("IncomeRate", cooldownEnd - engine::Device::UtcNow() + 100);
    driver.SetFrameTime(1);
    bool everHidden = false;
    // Visibility is sampled inside the condition so that a button hidden for a single frame is
    // caught too. The result of RunUntil is not used; the emptiness check below shows whether the
    // boost really ran out.
    driver.RunUntil([&] {
        everHidden = everHidden || !cooldown->IsVisible();
        return progress->TemporalBoosts().empty();
    }, 600);
    driver.Step(5);
    EXPECT_TRUE(progress->TemporalBoosts().empty());
    EXPECT_FALSE(everHidden || !cooldown->IsVisible());
}

}  // namespace
