// A whole session, headless, on the shipped content: a new game taps and buys for ten minutes, the
// player closes the game, comes back two hours later and is offered the capped offline income once.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "content/content.h"
#include "data/balance.h"
#include "data/buildings.h"
#include "data/progress.h"
#include "data/sync_time.h"
#include "economy/income_controller.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "startup/initializer.h"
#include "gameplay/gameplay_controller.h"
#include "services/movrelle/movrelle_locator.h"
#include "sim/trusted_clock.h"

namespace {

using Info = Gameplay::IncomeController::OfflineIncomeInfo;

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("landmarks-flow-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::None);
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
        Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::Local);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Opens the game as the app does and waits until the player is in the building and time is trusted.
    void Open() {
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
        driver = std::make_unique<engine::HeadlessDriver>(*engine, 0.125);
        content::RegisterContent(*engine);
        // The start-up makes the income controller and computes the offline income at once.
        // (Announced more than once as it registers: listen once per instance.)
        Gameplay::IncomeController::OnInstanceChanged().Add([this](Gameplay::IncomeController* income) {
            if (!income || income == listened) return;
            listened = income;
            income->OnOfflineIncomeChanged.Add([this](Info info) {
                if (info.IsAny()) (info.IsVerified ? offers : waiting).push_back(info);
            });
        });
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver->RunUntil([] { return Gameplay::GameplayController::IsInstanced(); }, 2000));
        ASSERT_TRUE(driver->RunUntil([] { return Common::SyncTime::IsSynced(); }, 200));
    }
    void Close() {
        listened = nullptr;
        engine->NotifyFocus(false);
        engine->NotifyPause(true);
        engine->RequestQuit();
        driver->Step(2);
        driver.reset();
        engine.reset();
    }
    // Taps three times a second and buys the cheapest next step whenever it can.
    void Play(double seconds) {
        Data::Progress* progress = Data::Progress::Instance();
        const Data::Balance& balance = *Data::Balance::Instance();
        const auto& info = Data::Buildings::Instance()->All()[0];
        const auto& record = balance[info.Name()];
        for (double t = 0; t < seconds; t += 1.0 / 3) {
            Gameplay::IncomeController::Instance()->ApplyIncrementIncome(1);
            for (bool bought = true; bought;) {
                bought = false;
                for (const auto& element : info.EditorElements()) {
                    const int step = progress->GetElementStep(info.Name(), element.Element());
                    if (step < element.Count() && progress->TryPayMoney(Common::Currency::Soft, record[element.Element()].GetPrice(step))) {
                        progress->AddElementSteps(info.Name(), element.Element(), 1);
                        bought = true;
                    }
                }
            }
            driver->RunSeconds(1.0 / 3);
        }
    }

    std::filesystem::path dir;
    Sim::TrustedClock clock;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
    std::vector<Info> offers;   // income that may be paid
    std::vector<Info> waiting;  // income shown as waiting for the time host
    Gameplay::IncomeController* listened = nullptr;
};

TEST_F(FlowTest, ReturningTwoHoursLaterOffersTheCappedOfflineIncomeOnce) {
    Open();
    Play(600);
    EXPECT_TRUE(offers.empty());
    Data::Progress* progress = Data::Progress::Instance();
    const double perSecond = Gameplay::IncomeController::Instance()->GetIncomeForDuration(1, true);
    ASSERT_GT(perSecond, 0) << "ten minutes of play built nothing";
    const double bank = Data::Balance::Instance()->BankTime().GetValue(progress->BankTimeLevel());
    ASSERT_LT(bank, 2 * 3600) << "the absence must be longer than the bank";
    Close();

    clock.PassAway(2 * 3600);
    offers.clear();
    Open();
    driver->RunSeconds(30);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_TRUE(offers[0].IsVerified);
    EXPECT_DOUBLE_EQ(offers[0].Duration, bank);
    EXPECT_NEAR(offers[0].Amount, perSecond * bank, 1e-6 * perSecond * bank);
    // The bonus pays it and marks it received; nothing more is offered afterwards.
    const double soft = Data::Progress::Instance()->GetMoney(Common::Currency::Soft);
    Data::Progress::Instance()->AddMoney(Common::Currency::Soft, offers[0].Amount);
    Gameplay::IncomeController::Instance()->MarkOfflineIncomeReceived();
    EXPECT_DOUBLE_EQ(Data::Progress::Instance()->GetMoney(Common::Currency::Soft), soft + offers[0].Amount);
    driver->RunSeconds(60);
    Close();
    Open();
    driver->RunSeconds(10);
    EXPECT_EQ(offers.size(), 1u);
}

}  // namespace
