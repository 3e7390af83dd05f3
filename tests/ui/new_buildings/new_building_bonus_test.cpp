// The start bonus of a new building opens once per building when it is first owned, also for the first
// building of a new game, which is taken on the globe before the gameplay screen exists, and also when
// the game was closed between taking the building and its gameplay screen.

#include <unistd.h>

#include <filesystem>

#include "data/balance.h"
#include "data/building_balance.h"
#include "gameplay/earth/district.h"
#include "tests/ui/new_buildings/selection_support.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/new_building_bonus_queue.h"

namespace selection_tests {
namespace {

class NewBuildingBonus : public SelectionTest {
protected:
    size_t OpenBonuses() const { return engine->FindComponents<UI::Modals::BonusNewBuildingModal>().size(); }
};

TEST_F(NewBuildingBonus, TheFirstBuildingOfANewGameGetsItsBonusOnceTheScreenIsUp) {
    engine->LoadScene("Loading");
    // The globe's start-up takes the first building before the gameplay scene exists.
    ASSERT_TRUE(driver.RunUntil([] { return Gameplay::GameplayController::IsInstanced(); }, 1200));
    EXPECT_TRUE(Data::Progress::Instance()->IsBuildingOwned("EiffelTower"));
    EXPECT_EQ(OpenBonuses(), 0u) << "not over the loading screen";
    ASSERT_TRUE(driver.RunUntil([] { return GameplayReady(); }, 1200));
    driver.Step(3);
    ASSERT_EQ(OpenBonuses(), 1u);
    driver.Step(60);
    EXPECT_EQ(OpenBonuses(), 1u) << "once";

    // Collecting it pays the building's start bonus.
    Data::Progress* progress = Data::Progress::Instance();
    const double soft = progress->GetMoney(Common::Currency::Soft);
    auto* bonus = engine->FindComponent<UI::Modals::BonusNewBuildingModal>();
    const double amount = (*Data::Balance::Instance())["EiffelTower"].StartBonusSoft();
    ASSERT_GT(amount, 0);
    bonus->Hide();
    driver.Step(2);
    EXPECT_DOUBLE_EQ(progress->GetMoney(Common::Currency::Soft), soft + amount);
    EXPECT_EQ(OpenBonuses(), 0u);
    EXPECT_TRUE(UI::Modals::NewBuildingBonusQueue::Current()->Pending().empty());
}

TEST_F(NewBuildingBonus, ABuildingTakenOnTheWayIntoGameplayGetsOneBonusAndAnOwnedOneNone) {
    WriteSave({{"EiffelTower", 0, true}});
    StartOnGlobe();
    auto* district = engine->FindComponent<Gameplay::District::District>();
    ASSERT_NE(district, nullptr);
    district->StartRoutine(district->LoadDirect(1, "LeaningTower"));
    ASSERT_TRUE(driver.RunUntil([] { return GameplayReady(); }, 1200));
    driver.Step(3);
    ASSERT_EQ(OpenBonuses(), 1u);
    driver.Step(30);
    EXPECT_EQ(OpenBonuses(), 1u);
    // Owned already: taking it again raises nothing.
    Data::Progress::Instance()->OwnBuilding("EiffelTower", 0);
    driver.Step(3);
    EXPECT_EQ(OpenBonuses(), 1u);
}

// The game closed and started again on one data folder, as a player does.
class NewBuildingBonusAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("landmarks-bonus-runs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        Close();
        UI::Modals::ModalOrder::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    void Open() {
        UI::Modals::ModalOrder::ResetForTests();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
        driver = std::make_unique<engine::HeadlessDriver>(*engine);
        content::RegisterContent(*engine);
        engine->GetScreen().SetSize({540, 960});
        engine->LoadScene("Loading");
    }
    // Closed as a player closes it: paused, then quit.
    void Close() {
        if (!engine) return;
        engine->NotifyFocus(false);
        engine->NotifyPause(true);
        engine->RequestQuit();
        driver->Step();
        driver.reset();
        engine.reset();
    }
    size_t OpenBonuses() const { return engine->FindComponents<UI::Modals::BonusNewBuildingModal>().size(); }
    double Soft() const { return Data::Progress::Instance()->GetMoney(Common::Currency::Soft); }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

TEST_F(NewBuildingBonusAcrossRuns, ABonusNotShownBeforeTheGameClosedIsOfferedAtTheNextStartAndPaidOnce) {
    Open();
    // Taken on the globe, closed before the gameplay screen could offer the bonus.
    ASSERT_TRUE(driver->RunUntil([] { return Data::Progress::IsInstanced() && Data::Progress::Instance()->IsBuildingOwned("EiffelTower"); }, 1200));
    ASSERT_FALSE(GameplayReady());
    EXPECT_EQ(OpenBonuses(), 0u);
    Close();

    Open();
    ASSERT_TRUE(driver->RunUntil([] { return GameplayReady(); }, 1200));
    driver->Step(3);
    ASSERT_EQ(OpenBonuses(), 1u);
    const double soft = Soft();
    const double amount = (*Data::Balance::Instance())["EiffelTower"].StartBonusSoft();
    engine->FindComponent<UI::Modals::BonusNewBuildingModal>()->Hide();
    driver->Step(2);
    EXPECT_DOUBLE_EQ(Soft(), soft + amount);
    driver->RunSeconds(2);
    EXPECT_EQ(OpenBonuses(), 0u);
    Close();

    Open();
    ASSERT_TRUE(driver->RunUntil([] { return GameplayReady(); }, 1200));
    driver->RunSeconds(1);
    EXPECT_EQ(OpenBonuses(), 0u) << "paid already";
}

// A scene change takes the window before it was closed: nothing was paid, so it is offered again.
TEST_F(NewBuildingBonusAcrossRuns, ABonusWindowTakenAwayUnpaidIsOfferedAgain) {
    Open();
    ASSERT_TRUE(driver->RunUntil([] { return GameplayReady(); }, 1200));
    driver->Step(3);
    auto* bonus = engine->FindComponent<UI::Modals::BonusNewBuildingModal>();
    ASSERT_NE(bonus, nullptr);
    engine->Destroy(&bonus->Owner());
    driver->Step(3);
    EXPECT_EQ(OpenBonuses(), 1u);
    EXPECT_EQ(Data::Progress::Instance()->NewBuildingBonuses(), std::vector<std::string>{"EiffelTower"});
}

}  // namespace
}  // namespace selection_tests
