// The day's bonus window in a game played headless: it waits for the windows of the start and for the
// end of the tutorial, shows the days in a row, and its one button pays the gems once and spins the
// prize wheel for free.

#include <gtest/gtest.h>

#include "content/content.h"
#include "data/progress.h"
#include "data/sync_time.h"
#include "economy/daily_bonus.h"
#include "engine/input/input.h"
#include "engine/settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "services/movrelle/movrelle_locator.h"
#include "tests/common/engine_fixture.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/boost_roulette_modal.h"
#include "ui/modals/daily_bonus_modal.h"
#include "ui/modals/tutorial_modal.h"
#include "ui/tutorial/tutorial.h"
#include "ui/modals/modal_order.h"
#include "ui/modals/rate_us_modal.h"

namespace {

using UI::Modals::DailyBonusModal;

class DailyBonusWindow : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::None);
        UI::Modals::ModalOrder::ResetForTests();
        content::RegisterContent(*engine);
        engine->GetScreen().SetSize({540, 960});
        // Yesterday was the third day in a row.
        const double now = Common::SyncTime::SyncedTime();
        engine::Settings& stored = engine->GetSettings();
        stored.SetInt(Gameplay::DailyBonus::dayKey, static_cast<int>(Gameplay::DailyBonus::DayOf(now) - 1));
        stored.SetInt(Gameplay::DailyBonus::streakKey, 3);
        stored.SetString(Gameplay::DailyBonus::timeKey, std::to_string(now - Gameplay::DailyBonus::secondsPerDay));
        if (PastTheTutorial()) UI::Tutorial::Tutorial::MarkAllFinished(stored);
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
    }
    void TearDown() override {
        EngineTest::TearDown();
        UI::Modals::ModalOrder::ResetForTests();
    }
    void TapButton(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine->GetInput().Tap(engine::ui::RectTransform::Of(button->Owner()).ScreenRect().Center());
        driver.Step(2);
    }
    double Gems() { return Data::Progress::Instance()->GetMoney(Common::Currency::Hard); }
    virtual bool PastTheTutorial() const { return true; }
};

class DailyBonusInTheTutorial : public DailyBonusWindow {
protected:
    bool PastTheTutorial() const override { return false; }
};

TEST_F(DailyBonusWindow, ComesAfterTheStartWindowsAndPaysOnceWithAFreeSpin) {
    // A new game's landmark comes with its start bonus first: the day's bonus waits behind it.
    ASSERT_TRUE(driver.RunUntil([] { return engine::Current().FindComponent<UI::Modals::BonusNewBuildingModal>() != nullptr; }, 300));
    driver.RunSeconds(3);
    EXPECT_EQ(DailyBonusModal::Current(), nullptr);
    TapButton(engine->FindComponent<UI::Modals::BonusNewBuildingModal>()->closeButton.Get());
    if (auto* rating = engine->FindComponent<UI::Modals::RateUsModal>()) TapButton(rating->laterButton.Get());
    ASSERT_TRUE(driver.RunUntil([] { return DailyBonusModal::Current() != nullptr; }, 300));

    DailyBonusModal& window = *DailyBonusModal::Current();
    EXPECT_EQ(window.streakText->GetText(), "Day 4 in a row!");
    ASSERT_EQ(window.days.size(), 7u);
    EXPECT_EQ(window.days[3].day->GetText(), "Day 4");
    EXPECT_EQ(window.days[3].gems->GetText(), "5");
    for (size_t i = 0; i < window.days.size(); ++i) EXPECT_EQ(window.days[i].tick->ActiveSelf(), i < 3) << i;

    const double gems = Gems();
    engine::ui::Button* collect = window.collectButton.Get();
    const glm::vec2 at = engine::ui::RectTransform::Of(collect->Owner()).ScreenRect().Center();
    engine->GetInput().Tap(at);
    driver.Step(1);
    engine->GetInput().Tap(at);  // a second tap lands on what opened next
    driver.Step(2);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(DailyBonusModal::Current(), nullptr);
    auto* wheel = engine->FindComponent<UI::Modals::BoostRouletteModal>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->ActivationCause(), Gameplay::BoostsController::ActivationCause::Free);
    EXPECT_TRUE(wheel->IsSpinning());

    // The rest of the day offers nothing more.
    driver.RunSeconds(10);
    EXPECT_EQ(DailyBonusModal::Current(), nullptr);
    EXPECT_FALSE(Gameplay::DailyBonus::Due());
}

TEST_F(DailyBonusInTheTutorial, WaitsUntilTheTutorialIsOver) {
    // The tutorial's first page and the start bonus put away: the tutorial goes on teaching with no
    // window open, and the day's bonus stays away.
    ASSERT_TRUE(driver.RunUntil([] { return engine::Current().FindComponent<UI::Modals::TutorialModal>() != nullptr; }, 300));
    TapButton(engine->FindComponent<UI::Modals::TutorialModal>()->closeButton.Get());
    ASSERT_TRUE(driver.RunUntil([] { return engine::Current().FindComponent<UI::Modals::BonusNewBuildingModal>() != nullptr; }, 300));
    TapButton(engine->FindComponent<UI::Modals::BonusNewBuildingModal>()->closeButton.Get());
    driver.RunSeconds(1);
    ASSERT_EQ(UI::Modals::ModalOrder::OpenCount(), 0);
    for (int i = 0; i < 3; ++i) {
        driver.RunSeconds(4);
        EXPECT_EQ(DailyBonusModal::Current(), nullptr) << i;
    }
    EXPECT_TRUE(Gameplay::DailyBonus::Due());
    // Once the tutorial is over, the day's bonus is offered at the next look.
    UI::Tutorial::Tutorial::MarkAllFinished(engine->GetSettings());
    EXPECT_TRUE(driver.RunUntil([] { return DailyBonusModal::Current() != nullptr; }, 300));
}

}  // namespace
