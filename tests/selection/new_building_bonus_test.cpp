// The start bonus of a new building opens once per building when it is first owned, also for the first
// building of a new game, which is taken on the globe before the gameplay screen exists.

#include "data/balance.h"
#include "data/building_balance.h"
#include "gameplay/earth/district.h"
#include "tests/selection/selection_support.h"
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

}  // namespace
}  // namespace selection_tests
