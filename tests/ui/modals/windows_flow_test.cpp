// A player's first minute with money on screen, headless and frame by frame: thirty taps on the
// building, a boost window claimed for free, the same boost paid with the local advert, and a spin of
// the prize wheel. Every result reaches the progress exactly once.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "data/balance.h"
#include "engine/device.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/rate_us_modal.h"
#include "ui/modals/boost_roulette_modal.h"
#include "ui/modals/modal_order.h"
#include "ui/money/swarm.h"
#include "tests/ui/modals/windows_fixture.h"
#include "data/buildings.h"
#include "data/sync_time.h"
#include "engine/test_transport.h"
#include "engine/time.h"
#include "engine/web.h"
#include "framework/localizator.h"
#include "ui/indicators/money_indicators.h"

namespace {

using namespace WindowsTesting;

class WindowsFlow : public GameplayWindows {
protected:
    void SetUp() override {
        GameplayWindows::SetUp();
        if (HasFatalFailure()) return;
        Data::Progress::Instance()->OnMoneyChanged.Add([this](Common::Currency c, double amount) {
            if (c != Common::Currency::Soft) return;
            if (amount != lastSoft) softDeltas.push_back(amount - lastSoft);
            lastSoft = amount;
        });
        lastSoft = Data::Progress::Instance()->GetMoney(Common::Currency::Soft);
    }

    double lastSoft = 0;
    std::vector<double> softDeltas;
};

TEST_F(WindowsFlow, TapsBoostsAdvertAndWheelEachPayOnce) {
    // Thirty quick taps on the building: taps 10-14 and 25-29 pay double, each burst flies coins.
    for (int i = 0; i < 30; ++i) TapAt({200, 420});
    ASSERT_EQ(softDeltas.size(), 30u);
    const double single = softDeltas[0];
    EXPECT_GT(single, 0);
    for (int tap = 1; tap <= 30; ++tap) EXPECT_DOUBLE_EQ(softDeltas[tap - 1], tap % 15 >= 10 ? 2 * single : single) << tap;
    EXPECT_GT(UI::Swarm::Instance()->CoinsInFlight(), 0);
    BuildFirstPiece();

    // The income boost's window: the first use is a free claim.
    TapButton(BoostButton("IncomeRate"));
    auto* window = engine->FindComponent<UI::Modals::BoostIncomeRateModal>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->activateForAds->Owner().ActiveSelf());
    TapButton(window->claim.Get());
    driver.Step(2);
    EXPECT_EQ(engine->FindComponent<UI::Modals::BoostIncomeRateModal>(), nullptr);
    EXPECT_EQ(UsageCount("IncomeRate"), 1);
    EXPECT_EQ(QueuedBoosts("IncomeRate"), 1u);

    // Again, now paid with the local advert watched to its end.
    TapButton(BoostButton("IncomeRate"));
    window = engine->FindComponent<UI::Modals::BoostIncomeRateModal>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return window->activateForAds->IsInteractable(); }, 600));
    TapButton(window->activateForAds.Get());
    ASSERT_TRUE(driver.RunUntil([&] { return window->IsActivated(); }, 600)) << "the advert never paid";
    EXPECT_EQ(window->ActivationCause(), Cause::Ads);
    TapButton(window->claim.Get());
    driver.Step(2);
    EXPECT_EQ(UsageCount("IncomeRate"), 2);
    EXPECT_EQ(QueuedBoosts("IncomeRate"), 2u);

    // The prize wheel: claimed for free, it spins, hands over its prize and counts one use.
    TapButton(BoostButton("Roulette"));
    auto* wheel = engine->FindComponent<UI::Modals::BoostRouletteModal>();
    ASSERT_NE(wheel, nullptr);
    TapButton(wheel->claim.Get());
    EXPECT_TRUE(wheel->IsSpinning());
    ASSERT_TRUE(driver.RunUntil([&] { return engine->FindComponent<UI::Modals::BoostRouletteModal>() == nullptr; }, 900));
    EXPECT_EQ(UsageCount("Roulette"), 1);  // once, though the claim also asked to close during the spin
    // The prize's own window is open, already paid the same way.
    auto* prizeHard = engine->FindComponent<UI::Modals::BoostMoneyHardModal>();
    auto* prizeRate = engine->FindComponent<UI::Modals::BoostIncomeRateModal>();
    auto* prizeTime = engine->FindComponent<UI::Modals::BoostPassiveIncomeModal>();
    ASSERT_EQ((prizeHard != nullptr) + (prizeRate != nullptr) + (prizeTime != nullptr), 1);
}

}  // namespace

namespace {

TEST_F(WindowsFlow, APaidBoostWindowDestroyedByASceneChangeDeliversOnce) {
    const Data::Boosts::Boost* gems = nullptr;
    ASSERT_TRUE(Gameplay::BoostsController::Instance()->TryGet("MoneyHard", gems));
    Data::Progress* progress = Data::Progress::Instance();
    const double before = progress->GetMoney(Common::Currency::Hard);
    // Paid by an advert before the window opened (a button that shows the advert first).
    Gameplay::BoostsController::Interact(*gems, Cause::Ads);
    driver.Step(2);
    ASSERT_NE(engine->FindComponent<UI::Modals::BoostMoneyHardModal>(), nullptr);
    engine->LoadScene("Earth");
    driver.Step(5);
    EXPECT_EQ(engine->FindComponent<UI::Modals::BoostMoneyHardModal>(), nullptr);
    EXPECT_EQ(progress->GetMoney(Common::Currency::Hard), before + 5);
    driver.Step(30);
    EXPECT_EQ(progress->GetMoney(Common::Currency::Hard), before + 5);
}

TEST_F(WindowsFlow, UnverifiedOfflineIncomeTakesNoGemsAndPaysNothing) {
    Gameplay::IncomeController::OfflineIncomeInfo income;
    income.Amount = 5000;
    income.Duration = 600;
    income.IsVerified = false;
    auto* window = UI::Modals::BonusOfflineIncomeModal::Show(income);
    ASSERT_NE(window, nullptr);
    Data::Progress* progress = Data::Progress::Instance();
    const double hard = progress->GetMoney(Common::Currency::Hard);
    const double soft = progress->GetMoney(Common::Currency::Soft);
    window->MultiplyIncomeForHard();
    window->MultiplyIncomeForAds();
    driver.Step(2);
    EXPECT_EQ(progress->GetMoney(Common::Currency::Hard), hard);
    EXPECT_EQ(UI::Modals::BonusOfflineIncomeModal::Current(), window);  // still open
    // A verified figure arrives while it is open; an unverified one later does not replace it.
    income.IsVerified = true;
    UI::Modals::BonusOfflineIncomeModal::Show(income);
    income.IsVerified = false;
    income.Amount = 9;
    UI::Modals::BonusOfflineIncomeModal::Show(income);
    EXPECT_TRUE(window->OfflineIncome().IsVerified);
    EXPECT_EQ(window->OfflineIncome().Amount, 5000);
    window->MultiplyIncomeForHard();
    driver.Step(2);
    EXPECT_EQ(progress->GetMoney(Common::Currency::Hard), hard - Data::Balance::Instance()->MoneyHardMultiplyIncomeBonus());
    EXPECT_EQ(progress->GetMoney(Common::Currency::Soft), soft + 5 * 5000);
}

// The device and boot clocks stand still while the game runs, and both jump when the player comes back.
class AwayClocks {
public:
    AwayClocks() : device(engine::Device::UtcNow()), boot(engine::Device::BootClock()) {
        engine::Device::SetClock([this] { return device + away; });
        engine::Device::SetBootClock([this] { return engine::Device::BootClockReading{boot.bootId, boot.seconds + away}; });
    }
    ~AwayClocks() {
        engine::Device::ResetClock();
        engine::Device::ResetBootClock();
    }
    // The game goes to the background, `seconds` pass, it comes back.
    void LeaveFor(engine::Engine& e, engine::HeadlessDriver& driver, double seconds) {
        e.NotifyPause(true);
        driver.Step();
        away += seconds;
        e.NotifyPause(false);
        driver.Step(2);
    }

private:
    double device;
    engine::Device::BootClockReading boot;
    double away = 0;
};

// Twenty steps of the first element, so that an absence earns something.
void BuildSomeSteps() {
    const auto& info = Data::Buildings::Instance()->All()[0];
    Data::Progress::Instance()->SetElementStep(info.Name(), info.EditorElements()[0].Element(), 20);
}

TEST_F(WindowsFlow, IncomeWaitingForAnUnreachableTimeHostRaisesTheWarningSignUntilTheHostAnswers) {
    AwayClocks clocks;
    BuildSomeSteps();
    driver.Step(70);  // the income routine stamps the offline clock
    // A time host is set but cannot be reached.
    auto owned = std::make_unique<engine::TestTransport>([] { return engine::Time::RealTime(); });
    engine::TestTransport* transport = owned.get();
    engine::Web::SetTransport(std::move(owned));
    const std::string endpoint = "http://time.test/timestamp.php";
    transport->Fail(endpoint, "Cannot connect to destination host");
    Common::SyncTime::SetHost("http://time.test");
    struct Restore {
        ~Restore() {
            Common::SyncTime::SetHost(std::string(Common::SyncTime::defaultHost));
            engine::Web::ResetTransport();
        }
    } restore;

    const double soft = Data::Progress::Instance()->GetMoney(Common::Currency::Soft);
    clocks.LeaveFor(*engine, driver, 2 * 3600);
    auto* sign = engine->FindComponent<UI::Indicators::OfflineWarningIndicator>();
    ASSERT_NE(sign, nullptr);
    auto* window = UI::Modals::BonusOfflineIncomeModal::Current();
    ASSERT_NE(window, nullptr) << "the income is shown, waiting";
    EXPECT_FALSE(window->OfflineIncome().IsVerified);
    EXPECT_FALSE(window->onlineOnlyItems[0]->ActiveSelf()) << "no offers while the host has not answered";
    EXPECT_TRUE(window->offlineOnlyItems[0]->ActiveSelf());
    EXPECT_FALSE(sign->IsShown()) << "the sign waits a moment first";
    driver.RunSeconds(2.6);
    EXPECT_TRUE(sign->IsShown());

    // Closed, it pays nothing (only the seconds' income comes in); the sign opens it again.
    const double waiting = window->OfflineIncome().Amount;
    window->Hide();
    driver.RunSeconds(1);
    EXPECT_EQ(UI::Modals::BonusOfflineIncomeModal::Current(), nullptr);
    EXPECT_LT(Data::Progress::Instance()->GetMoney(Common::Currency::Soft) - soft, waiting / 10);
    EXPECT_TRUE(sign->IsShown());
    TapButton(sign->button.Get());
    window = UI::Modals::BonusOfflineIncomeModal::Current();
    ASSERT_NE(window, nullptr);

    // The host answers: the figure is verified, the offers appear and the sign goes.
    char now[32];
    std::snprintf(now, sizeof now, "%.0f", engine::Device::UtcNow());
    transport->Answer(endpoint, 200, now);
    ASSERT_TRUE(driver.RunUntil([] { return Common::SyncTime::IsSynced(); }, 600));
    driver.Step(2);
    EXPECT_TRUE(window->OfflineIncome().IsVerified);
    EXPECT_TRUE(window->OfflineIncome().IsVerifiedByHost);
    EXPECT_TRUE(window->onlineOnlyItems[0]->ActiveSelf());
    EXPECT_FALSE(sign->IsShown());
}

TEST_F(WindowsFlow, WithoutATimeHostTheOfflineWindowSaysNoTimeServerCheckedTheAbsence) {
    ASSERT_FALSE(Common::SyncTime::HasHost());
    AwayClocks clocks;
    BuildSomeSteps();
    driver.Step(70);
    clocks.LeaveFor(*engine, driver, 2 * 3600);
    auto* window = UI::Modals::BonusOfflineIncomeModal::Current();
    ASSERT_NE(window, nullptr);
    const auto income = window->OfflineIncome();
    EXPECT_TRUE(income.IsVerified);
    EXPECT_FALSE(income.IsVerifiedByHost);
    ASSERT_EQ(window->deviceClockItems.size(), 1u);
    engine::SceneObject* note = window->deviceClockItems[0].Get();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->ActiveSelf());
    const std::string said = note->GetComponent<engine::ui::Text>()->GetText();
    EXPECT_EQ(said, Movrelle::Localizator::ToLocalized("OfflineIncomeUnverifiedTime"));
    EXPECT_NE(said, "OfflineIncomeUnverifiedTime") << "the text is translated";
    EXPECT_TRUE(window->onlineOnlyItems[0]->ActiveSelf()) << "the offers stand";
    EXPECT_FALSE(engine->FindComponent<UI::Indicators::OfflineWarningIndicator>()->IsShown());
    // It pays as any offline income does.
    const double soft = Data::Progress::Instance()->GetMoney(Common::Currency::Soft);
    TapButton(window->closeButton.Get());
    driver.Step(2);
    EXPECT_DOUBLE_EQ(Data::Progress::Instance()->GetMoney(Common::Currency::Soft), soft + income.Amount);

    // A figure that a time host vouched for says nothing of the kind.
    Gameplay::IncomeController::OfflineIncomeInfo hosted = income;
    hosted.IsVerifiedByHost = true;
    window = UI::Modals::BonusOfflineIncomeModal::Show(hosted);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->deviceClockItems[0]->ActiveSelf());
}

TEST_F(WindowsFlow, ARatingThatCouldNotOpenTheStoreIsAskedAgain) {
    int opened = 0;
    engine::Device::SetUrlOpener([&](std::string_view) { return ++opened, true; });
    auto* request = UI::Modals::RateUsModal::Show();
    ASSERT_NE(request, nullptr);
    request->Rate();  // the desktop opens web addresses only: the store's address is refused
    driver.Step(2);
    engine::Device::ResetUrlOpener();
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(UI::Modals::RateUsModal::IsRated());
    EXPECT_NE(UI::Modals::RateUsModal::Show(), nullptr);
}

}  // namespace

namespace {

TEST_F(WindowsFlow, MessagesStackDriftAndFadeInTheirTime) {
    using UI::Modals::MessageModal;
    MessageModal* first = MessageModal::ShowHardNotEnough();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->messageBody->Owner().ActiveSelf());  // a blank body id hides the body
    const glm::vec2 velocity = first->appearanceVelocity;
    auto& firstPanel = engine::ui::RectTransform::Of(first->uiBase->Owner());
    const glm::vec2 firstAt = firstPanel.AnchoredPosition();
    MessageModal* second = MessageModal::Show("Message_AdsUnavailable");
    ASSERT_NE(second, nullptr);
    auto& secondPanel = engine::ui::RectTransform::Of(second->uiBase->Owner());
    // Directly below the first, which now hurries by a tenth.
    // (It has drifted by its own first frame since, under a unit.)
    EXPECT_NEAR(secondPanel.AnchoredPosition().y, firstAt.y - firstPanel.Size().y - secondPanel.Size().y, 1.0);
    EXPECT_FLOAT_EQ(first->appearanceVelocity.y, velocity.y * 1.1f);
    EXPECT_EQ(MessageModal::Messages().size(), 2u);
    EXPECT_GT(second->SortingOrder(), first->SortingOrder());

    driver.RunSeconds(1.25);
    EXPECT_NEAR(first->uiBase->alpha, 1, 0.02);
    EXPECT_GT(firstPanel.AnchoredPosition().y, firstAt.y);  // drifted up
    driver.RunSeconds(4);
    EXPECT_TRUE(MessageModal::Messages().empty());
    EXPECT_EQ(engine->FindComponent<MessageModal>(), nullptr);
}

}  // namespace
