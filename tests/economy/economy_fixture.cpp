/*
 * Puts a headless engine on a small registered world and drives it through a player's starts,
 * absences and restarts. The tables at the top become a world that each new engine registers in
 * its assets; the game is loaded onto that engine separately, so a test can move the clock in
 * between. The clock is made before the first engine and destroyed after the last. Offline-income
 * reports gather in a list that is emptied whenever an engine stops.
 */
#include "tests/economy/economy_fixture.h"

#include "data/elements.h"
#include "data/sync_time.h"
#include "tests/common/test_world.h"

namespace EconomyTesting {
namespace {

// The tabs place values in columns, so runs of them matter. The bank's 3600 and 0.5 and the
// profits 2 and 3 repeat constants in the header, which must change with them.
constexpr const char* table =
    "notes\nnotes\n"
    "moneySoftInitial\t0\n"
    "moneyHardInitial\t0\n"
    "bankTime\t\t\t\t3600\t1\t1800\t100\t1\t0\t5\n"
    "bankRate\t\t\t\t0.5\n"
    "building\tEiffelTower\n"
    "moneySoftIncrement\t\t\t\t1\t2\t0\t1\t1\t0\t3\n"
    "Stone\t10\t1\t0\t2\t1\t0\t1\t1\t0\t10\n"
    "Glass\t10\t1\t0\t3\t1\t0\t1\t1\t0\t10\n";

const std::vector<std::pair<const char*, const char*>> boosts = {
    {"IncomeRate", R"({"kind": "IncomeRate", "category": "Free", "adsCooldowns": [0, 300, 600], "rate": 2, "duration": 60})"},
    {"IncomeRateX3", R"({"kind": "IncomeRate", "category": "Medium", "rate": 3, "duration": 120})"},
    {"TimeMachine", R"({"kind": "PassiveIncome", "category": "Free", "isTimeMachine": true, "duration": 100})"},
    {"MoneySoft", R"({"kind": "PassiveIncome", "category": "Small", "isOffline": true, "duration": 100})"},
    {"MoneyHard", R"({"kind": "MoneyHard", "category": "Free", "adsCooldowns": [30], "amount": 5})"},
    {"Roulette", R"({"kind": "Roulette", "category": "Free", "prizes": [{"outcomesCount": 1, "boost": "MoneyHard"}]})"},
};

testing_support::TestWorld World() {
    testing_support::TestWorld world;
    world.elements = {"Stone", "Glass"};
    world.landmarks = {{"EiffelTower", {{"Stone", 100}, {"Glass", 50}}}};
    world.balanceTable = table;
    for (const auto& [name, definition] : boosts) world.boosts.emplace_back(name, definition);
    return world;
}

}  // namespace

void EconomyFixture::SetUp() {
    clock = std::make_unique<Sim::TrustedClock>();
    StartEngine();
}

void EconomyFixture::TearDown() {
    StopEngine();
    clock.reset();
}

void EconomyFixture::StartEngine() {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
    driver = std::make_unique<engine::HeadlessDriver>(*engine, frameTime);
    testing_support::RegisterWorld(engine->GetAssets(), World());
}

void EconomyFixture::StopEngine() {
    // The driver refers to the engine, so it goes first.
    driver.reset();
    engine.reset();
    reports.clear();
}

void EconomyFixture::Restart() {
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    engine->RequestQuit();
    // One frame lets the quit be handled before the engine is destroyed.
    driver->Step();
    StopEngine();
    StartEngine();
}

void EconomyFixture::StartGame() {
    Data::Progress* progress = Progress();
    ASSERT_TRUE(progress && Common::InitFramework::IsInitialized(progress));
    Boosts()->Init(progress);
    Common::SyncTime::Instance()->Sync();
    // Added before Init, so that reports made while Init runs are caught too.
    Income()->OnOfflineIncomeChanged.Add([this](Gameplay::IncomeController::OfflineIncomeInfo info) { reports.push_back(info); });
    Income()->Init();
}

// For example, 10 stones and 4 glass earn 10 * 2 + 4 * 3 = 32 a second before boosts.
void EconomyFixture::StartGameWith(int stones, int glass) {
    StartGame();
    Progress()->OwnBuilding("EiffelTower", 0);
    Progress()->SetElementStep("EiffelTower", Element("Stone"), stones);
    Progress()->SetElementStep("EiffelTower", Element("Glass"), glass);
}

bool EconomyFixture::WaitForSync() {
    return driver->RunUntil([] { return Common::SyncTime::IsSynced(); }, 50);
}

void EconomyFixture::LeaveFor(double seconds) {
    // The pause and the return take no time of their own, so the absence is exactly `seconds`.
    driver->SetFrameTime(0);
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    // The pause gets its own frame before the clock moves, so the game goes away at the old time.
    driver->Step();
    clock->PassAway(seconds);
    engine->NotifyPause(false);
    engine->NotifyFocus(true);
    driver->Step(2);  // the return, then trusted time's answer
    // With a frame time of 0 a later Run could not move the game's time forward.
    driver->SetFrameTime(frameTime);
}

const Data::Boosts::Boost& EconomyFixture::Boost(const std::string& name) {
    const Data::Boosts::Boost* boost = nullptr;
    EXPECT_TRUE(Boosts()->TryGet(name, boost)) << name;
    return *boost;
}

const Data::Element* EconomyFixture::Element(const std::string& name) const { return (*Data::Elements::Instance())[name]; }

}  // namespace EconomyTesting
