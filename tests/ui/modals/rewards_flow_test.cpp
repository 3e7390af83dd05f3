// Rewards as a player meets them on the gameplay screen of a new game, headless: boosts worth nothing
// before the first piece is built, the coins a boost's money sends flying, a wheel whose window goes
// away in the middle of its spin, the buttons that take the payment before the window opens, the
// rating request and the menu's interstitial requests.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"
#include "framework/extensions.h"
#include "economy/ads_wrapper.h"
#include "tests/ui/modals/windows_fixture.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_tab.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/boost_roulette_modal.h"
#include "ui/modals/rate_us_modal.h"
#include "ui/modals/rate_us_prompter.h"
#include "ui/money/swarm.h"
#include "ui/roulette/prize_draw.h"

namespace {

using namespace WindowsTesting;
using UI::Modals::BoostIncomeRateModal;
using UI::Modals::BoostMoneyHardModal;
using UI::Modals::BoostPassiveIncomeModal;
using UI::Modals::BoostRouletteModal;

class Rewards : public GameplayWindows {
protected:
    int CoinsOf(const std::string& flock) {
        for (const auto& f : UI::Swarm::Instance()->Flight().Flocks())
            if (f.name == flock) return static_cast<int>(f.coins.size());
        return -1;
    }
    // Every rewarded advert asked for, by its place.
    std::vector<std::string> advertPlaces;
    void RecordAdverts() {
        Common::AdsWrapper::Instance()->OnRewardedOutcome.Add(
            [this](const std::string& place, bool, bool) { advertPlaces.push_back(place); });
    }
    // A boost window of this kind shows the reason it is not available, and nothing to take.
    template <class Window>
    void ExpectNotAvailable(Window* window) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsUnavailable());
        ASSERT_TRUE(window->unavailableUI.Get());
        EXPECT_TRUE(window->unavailableUI->ActiveInHierarchy());
        EXPECT_EQ(window->unavailableReason->GetText(), UI::Boosts::UnavailableReason(UI::Boosts::Unavailability::NoIncome));
        EXPECT_EQ(window->unavailableReason->GetText().rfind("Boost_", 0), std::string::npos);  // translated
        EXPECT_FALSE(window->claim->Owner().ActiveInHierarchy());
        EXPECT_FALSE(window->activateForAds->Owner().ActiveInHierarchy());
        EXPECT_FALSE(window->activateForHard->Owner().ActiveInHierarchy());
    }
};

TEST_F(Rewards, ABoostWorthNothingYetSaysWhyAndIsOfferedOnceThePlayerBuilds) {
    driver.RunSeconds(1);  // the buttons have looked at their boosts
    for (const char* name : {"IncomeRate", "TimeMachine", "Roulette"}) {
        UI::Boosts::BoostButton* button = BoostButtonOf(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->IsAvailable()) << name;
        EXPECT_TRUE(button->unavailableMark->ActiveSelf()) << name;
        EXPECT_FALSE(button->IsPulsing()) << name;
    }
    EXPECT_TRUE(BoostButtonOf("MoneyHard")->IsAvailable());  // gems are worth something at any time

    TapButton(BoostButton("IncomeRate"));
    auto* income = engine->FindComponent<BoostIncomeRateModal>();
    ExpectNotAvailable(income);
    ASSERT_NE(income, nullptr);
    TapButton(income->closeButton.Get());
    TapButton(BoostButton("Roulette"));
    auto* wheel = engine->FindComponent<BoostRouletteModal>();
    ExpectNotAvailable(wheel);
    ASSERT_NE(wheel, nullptr);
    TapButton(wheel->closeButton.Get());

    TapButton(BoostButton("TimeMachine"));
    auto* window = engine->FindComponent<BoostPassiveIncomeModal>();
    ExpectNotAvailable(window);
    // Tapping where the claim would be takes nothing, and the free first use is kept.
    TapAt(engine::ui::RectTransform::Of(window->claim->Owner()).ScreenRect().Center());
    window->TryActivateForFree();
    window->TryActivateForAds();
    window->TryActivateForHard();
    EXPECT_FALSE(window->IsActivated());
    EXPECT_EQ(UsageCount("TimeMachine"), 0);
    EXPECT_TRUE(advertPlaces.empty());

    // The player builds (the window may be open): within a moment the boost is offered, worth its share.
    BuildFirstPiece();
    driver.RunSeconds(1);
    EXPECT_FALSE(window->IsUnavailable());
    EXPECT_FALSE(window->unavailableUI->ActiveInHierarchy());
    const auto& timeMachine = dynamic_cast<const Data::Boosts::PassiveIncome&>(Boost("TimeMachine"));
    const double amount = timeMachine.MoneySoftAmount();
    EXPECT_GE(amount, 1);
    EXPECT_EQ(window->body->GetText(), Common::Extensions::ToPostfixNotation(amount, false));
    const double soft = Money(Common::Currency::Soft);
    TapButton(window->claim.Get());
    EXPECT_NEAR(Money(Common::Currency::Soft), soft + amount, 1);  // a second's income may come in between
    EXPECT_EQ(UsageCount("TimeMachine"), 1);
    driver.RunSeconds(1);
    EXPECT_TRUE(BoostButtonOf("TimeMachine")->IsAvailable());
    EXPECT_FALSE(BoostButtonOf("TimeMachine")->unavailableMark->ActiveSelf());
}

TEST_F(Rewards, ABoostBoughtBeforeAnythingEarnsStillPaysSomething) {
    // The starter pack's coins, bought before the first piece: the store opens the window paid.
    const auto& coins = dynamic_cast<const Data::Boosts::PassiveIncome&>(Boost("MoneySoft"));
    ASSERT_EQ(coins.MoneySoftAmount(), 0);
    Gameplay::BoostsController::Interact(coins, Cause::Real);
    driver.Step(2);  // laid out
    auto* window = engine->FindComponent<BoostPassiveIncomeModal>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsUnavailable());
    const double paid = coins.MoneySoftAmountDelivered();
    EXPECT_GE(paid, 1);
    EXPECT_NE(window->body->GetText(), "0");
    EXPECT_EQ(window->body->GetText(), Common::Extensions::ToPostfixNotation(paid, false));
    const double soft = Money(Common::Currency::Soft);
    TapButton(window->claim.Get());
    EXPECT_DOUBLE_EQ(Money(Common::Currency::Soft), soft + paid);
}

TEST_F(Rewards, MoneyABoostPaysFliesAsCoinsToItsCounter) {
    BuildFirstPiece();
    struct Case {
        const char* boost;
        const char* flock;
        Common::Currency currency;
    };
    for (const Case& c : {Case{"MoneyHard", "Hard", Common::Currency::Hard}, Case{"TimeMachine", "Soft", Common::Currency::Soft}}) {
        ASSERT_TRUE(driver.RunUntil([&] { return UI::Swarm::Instance()->CoinsInFlight() == 0; }, 600));  // earlier coins landed
        const double before = Money(c.currency);
        Gameplay::BoostsController::Interact(Boost(c.boost), Cause::Free);
        driver.Step(2);  // laid out
        engine::ui::Button* claim = nullptr;
        if (auto* gems = engine->FindComponent<BoostMoneyHardModal>()) claim = gems->claim.Get();
        if (auto* time = engine->FindComponent<BoostPassiveIncomeModal>()) claim = time->claim.Get();
        TapButton(claim);
        EXPECT_GT(Money(c.currency), before) << c.boost;
        EXPECT_GT(CoinsOf(c.flock), 0) << c.boost;
    }
}

// The wheel is claimed for free and spins; 1.5 s in, its window goes away (a scene change, or the game
// quits). The prize drawn for the spin is paid all the same, once.
class WheelGoneMidSpin : public Rewards {
protected:
    void SpinThenLeave(bool quit) {
        BuildFirstPiece();
        const auto& roulette = dynamic_cast<const Data::Boosts::Roulette&>(Boost("Roulette"));
        const double hard = Money(Common::Currency::Hard);
        const size_t incomeBoosts = QueuedBoosts("IncomeRate");
        TapButton(BoostButton("Roulette"));
        auto* wheel = engine->FindComponent<BoostRouletteModal>();
        ASSERT_NE(wheel, nullptr);
        TapButton(wheel->claim.Get());
        driver.RunSeconds(1.5);
        ASSERT_TRUE(wheel->IsSpinning());
        const int drawn = wheel->DrawnPrize();
        ASSERT_GE(drawn, 0);
        const std::string prize = roulette.Prizes()[static_cast<size_t>(drawn)].boost;
        const auto* timeMachine = dynamic_cast<const Data::Boosts::PassiveIncome*>(&Boost(prize));
        const double timeMachinePays = timeMachine ? timeMachine->MoneySoftAmountDelivered() : 0;
        const double soft = Money(Common::Currency::Soft);

        if (quit) {
            engine->RequestQuit();
            driver.Step();
        } else {
            engine->LoadScene("Earth");
            driver.Step(5);
            EXPECT_EQ(engine->FindComponent<BoostRouletteModal>(), nullptr);
        }
        EXPECT_EQ(UsageCount("Roulette"), 1);
        EXPECT_EQ(UsageCount(prize), 1) << prize;  // the prize, once, paid like the spin (for free)
        EXPECT_EQ(Money(Common::Currency::Hard), hard + (prize == "MoneyHard" ? 5 : 0));
        EXPECT_EQ(QueuedBoosts("IncomeRate"), incomeBoosts + (prize == "IncomeRate" ? 1 : 0));
        EXPECT_GE(Money(Common::Currency::Soft), soft + timeMachinePays);
        driver.Step(30);
        EXPECT_EQ(UsageCount(prize), 1) << prize;
    }
};

TEST_F(WheelGoneMidSpin, ASceneChangeStillPaysThePrize) { SpinThenLeave(false); }

TEST_F(WheelGoneMidSpin, QuittingStillPaysThePrize) { SpinThenLeave(true); }

TEST_F(Rewards, AWheelWithMoreWidgetsThanPrizesStopsOnTheDrawnPrize) {
    // The wheel's template gets three more prize widgets than the one it has: four for three prizes.
    engine::SceneObject* source = engine->GetAssets().LoadTemplate("UI/Modals/BoostRouletteModal");
    ASSERT_NE(source, nullptr);
    engine::SceneObject* place = source->GetComponent<BoostRouletteModal>()->prizesPlace.Get();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->ChildCount(), 1u);
    for (int i = 0; i < 3; ++i) engine->Instantiate(*place->Child(0), place);
    place->Child(3)->GetComponent<UI::Modals::RoulettePrize>()->text->SetText("spare");
    const auto& roulette = dynamic_cast<const Data::Boosts::Roulette&>(Boost("Roulette"));
    ASSERT_EQ(roulette.Prizes().size(), 3u);
    // A draw that does not stop on prize 0, where any layout would agree: the wheel draws its start
    // angle, then the prize.
    std::vector<int> weights;
    for (const auto& p : roulette.Prizes()) weights.push_back(p.OutcomesCount());
    unsigned seed = 1;
    for (;; ++seed) {
        std::mt19937 r(seed);
        std::uniform_int_distribution<int>(-180, 179)(r);
        if (UI::Modals::PrizeDraw::Roll(weights, r) != 0) break;
    }
    BoostRouletteModal::Random().seed(seed);
    BuildFirstPiece();

    TapButton(BoostButton("Roulette"));
    auto* wheel = engine->FindComponent<BoostRouletteModal>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Prizes().size(), 4u);
    TapButton(wheel->claim.Get());
    const int drawn = wheel->DrawnPrize();
    ASSERT_GT(drawn, 0);
    UI::Modals::RoulettePrize* widget = wheel->Prizes()[static_cast<size_t>(drawn)].Get();
    // Stopped on the prize: it wobbles under the pointer.
    ASSERT_TRUE(driver.RunUntil([&] { return std::abs(widget->Owner().LocalScale().x - 1) > 0.01f; }, 600));
    const float widgetAngle = glm::degrees(glm::eulerAngles(widget->Owner().LocalRotation()).z);
    EXPECT_NEAR(std::remainder(widgetAngle + wheel->WheelAngle() - wheel->wheelCenterAngle, 360.0f), 0, 0.5f);
    // The widget no prize needs keeps what its template shows.
    EXPECT_EQ(wheel->Prizes()[3]->text->GetText(), "spare");
}

TEST_F(Rewards, AButtonThatTakesThePaymentFirstTakesNoneForAFreeOrAWorthlessBoost) {
    RecordAdverts();
    UI::Boosts::BoostButton* button = BoostButtonOf("TimeMachine");
    ASSERT_NE(button, nullptr);
    using UI::Boosts::Behaviour;
    struct Case {
        Behaviour behaviour;
        int usesBefore;  // 0: the first use, which is free
        bool built;      // without a piece the boost is worth nothing
        bool unavailable, firstUse;
    };
    const Case cases[] = {
        {Behaviour::PreactivateForAds, 1, false, true, false},
        {Behaviour::PreactivateForHard, 1, false, true, false},
        {Behaviour::PreactivateForAds, 0, true, false, true},
        {Behaviour::PreactivateForHard, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour) * 10 + c.usesBefore);
        if (c.built && !Boost("TimeMachine").IsAvailable()) BuildFirstPiece();
        engine->GetSettings().SetInt("BoostsController_TimeMachine_UsageCount", c.usesBefore);
        button->behaviour = c.behaviour;
        const double hard = Money(Common::Currency::Hard);
        driver.RunSeconds(0.6);
        TapButton(BoostButton("TimeMachine"));
        driver.RunSeconds(3);  // longer than a local advert
        EXPECT_TRUE(advertPlaces.empty());
        EXPECT_EQ(Money(Common::Currency::Hard), hard);
        auto* window = engine->FindComponent<BoostPassiveIncomeModal>();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsActivated());
        EXPECT_EQ(window->IsUnavailable(), c.unavailable);
        EXPECT_EQ(window->IsFirstUse(), c.firstUse);
        EXPECT_EQ(window->claim->Owner().ActiveInHierarchy(), c.firstUse);
        TapButton(window->closeButton.Get());
        driver.Step(2);
    }
    // Past its first use, with income, the advert comes first, named after the boost's class.
    engine->GetSettings().SetInt("BoostsController_TimeMachine_UsageCount", 1);
    button->behaviour = Behaviour::PreactivateForAds;
    TapButton(BoostButton("TimeMachine"));
    ASSERT_TRUE(driver.RunUntil([&] { return engine->FindComponent<BoostPassiveIncomeModal>() != nullptr; }, 600));
    EXPECT_EQ(advertPlaces, std::vector<std::string>{"PassiveIncome"});
    EXPECT_EQ(engine->FindComponent<BoostPassiveIncomeModal>()->ActivationCause(), Cause::Ads);
}

class RatingRequest : public Rewards {
protected:
    void BeforeStart() override {
        if (playedBefore > 0) engine->GetSettings().SetInt(UI::Modals::RateUsPrompter::playTimeKey, playedBefore);
    }
    // Finishes the building's next unfinished element at once.
    void FinishAnElement() {
        Gameplay::Building* building = Gameplay::GameplayController::Instance()->CurrentBuilding();
        ASSERT_NE(building, nullptr);
        for (const Data::Element* element : building->Elements()) {
            const int left = building->GetStepsCount(element) - building->GetStep(element);
            if (left <= 0) continue;
            ASSERT_EQ(building->AddSteps(element, left, false, true), left);
            return;
        }
        FAIL() << "every element is finished";
    }
    bool Asked() { return engine->FindComponent<UI::Modals::RateUsModal>() != nullptr; }
    int playedBefore = 0;
};

TEST_F(RatingRequest, ABrandNewGameIsNotAskedEvenAfterItsFirstSuccess) {
    driver.RunSeconds(10);
    EXPECT_FALSE(Asked());
    FinishAnElement();
    driver.RunSeconds(10);
    EXPECT_FALSE(Asked());
}

class RatingRequestLater : public RatingRequest {
protected:
    RatingRequestLater() { playedBefore = 1200; }
};

TEST_F(RatingRequestLater, ASuccessAsksOnceTheScreenIsClear) {
    driver.RunSeconds(10);
    EXPECT_FALSE(Asked());  // no success yet: neither the start bonus nor the time played ask
    // An element finished while a boost window is open: the request waits for it to close.
    Gameplay::BoostsController::Interact(Boost("MoneyHard"), Cause::None);
    driver.Step(2);
    auto* window = engine->FindComponent<BoostMoneyHardModal>();
    ASSERT_NE(window, nullptr);
    FinishAnElement();
    driver.RunSeconds(8);
    EXPECT_FALSE(Asked());
    TapButton(window->closeButton.Get());
    ASSERT_TRUE(driver.RunUntil([&] { return Asked(); }, 60));
    TapButton(engine->FindComponent<UI::Modals::RateUsModal>()->laterButton.Get());
    driver.Step(2);
    EXPECT_FALSE(Asked());
    // Put off: not asked again in this run, whatever else the player finishes.
    FinishAnElement();
    driver.RunSeconds(10);
    EXPECT_FALSE(Asked());
    EXPECT_GE(engine->GetSettings().GetInt(UI::Modals::RateUsPrompter::playTimeKey), 1200);
}

TEST_F(Rewards, OnlyAPlayersChoiceOfTabAsksForAnInterstitial) {
    // The menu's tabs were built (each switched on as it came) before this test's capture began; a
    // capture from the start of a run sees none of those.
    engine::ScopedLogCapture log;
    const std::string line = "ShowAdsWithDelay: Try to show Interstitial";
    UI::Menu::Menu* menu = engine->FindObject("/UI/Menu")->GetComponent<UI::Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->Tabs().size(), 2u);
    // A tab added later is switched on by the menu, not chosen.
    menu->AddTab("Extra", "UI/Menu/Bodies/Shop", "");
    EXPECT_EQ(log->Count(line), 0u);
    auto tapTab = [&](size_t i) {
        engine::ui::RectTransform& rect = menu->Tabs()[i]->RectTransform();
        TapAt(rect.ScreenRect().Center());
        driver.RunSeconds(0.5);
    };
    tapTab(1);
    EXPECT_EQ(log->Count(line), 1u);
    tapTab(1);  // the tab already chosen
    EXPECT_EQ(log->Count(line), 1u);
    tapTab(0);
    EXPECT_EQ(log->Count(line), 2u);
}

class WholeRunLog : public GameplayWindows {
protected:
    void BeforeStart() override { log.emplace(); }
    std::optional<engine::ScopedLogCapture> log;
};

TEST_F(WholeRunLog, StartingTheGameAsksForNoInterstitial) {
    driver.RunSeconds(2);
    EXPECT_EQ((*log)->Count("ShowAdsWithDelay: Try to show Interstitial"), 0u);
}

}  // namespace
