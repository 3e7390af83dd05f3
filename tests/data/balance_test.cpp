/*
 * Checks the arithmetic behind a loaded balance: how owned buildings scale each other, how one
 * running increment level is spread over them, and what a start bonus or several steps cost.
 * UpdateMultipliers walks the owned names in order and multiplies a factor by the growth of each
 * building's money increment, and the getters then return scaled values. Names that are not listed
 * lead to shared mocks that read 1, while listed buildings that were never owned read 0. The
 * fixtures use short tables or hand-built records so that results can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/balance.h"
#include "tests/common/data_test_support.h"
#include "engine/log.h"

namespace {

using Data::Balance;
using DataTest::TableText;

// Three buildings with the increments of the worked example and one Stone element each.
class ChainedBalance : public ::testing::Test {
protected:
    // The increments differ in rate, linear step and count, so a mix-up between buildings changes
    // the result. The Stone rows are equal, so a price differs between buildings only by the
    // multiplier.
    void SetUp() override {
        DataTest::Load(balance, *elements,
                       TableText({"bankTime\t\t\t\t3600\t1\t1800\t500\t2\t0\t10", "",
                                  "building\tA", "moneySoftIncrement\t\t\t\t1\t1.1\t0\t100\t1.5\t0\t10",
                                  "Stone\t10\t1.15\t0\t0.5\t1.2\t0\t50\t2\t0\t20", "",
                                  "building\tB", "moneySoftIncrement\t\t\t\t1\t1.2\t0.5\t200\t1.5\t0\t5",
                                  "Stone\t10\t1.15\t0\t0.5\t1.2\t0\t50\t2\t0\t20", "",
                                  "building\tC", "moneySoftIncrement\t\t\t\t1\t1.3\t0\t300\t1.5\t0\t8",
                                  "Stone\t10\t1.15\t0\t0.5\t1.2\t0\t50\t2\t0\t20"}));
    }
    double StonePrice(std::string_view building) const { return balance[building][stone].GetPrice(0); }

    std::unique_ptr<Data::Elements> elements = DataTest::MakeElements({"Stone"});
    const Data::Element* stone = (*elements)["Stone"];
    Balance balance;
};

TEST_F(ChainedBalance, MultipliersFollowTheIncrementGrowthOfEarlierBuildings) {
    balance.UpdateMultipliers(std::vector<std::string>{"A", "B", "C"});
    // Growth is the increment at its last level over its first: 1.1^10 = 2.59374 for A, and 1.2^5
    // + 0.5 * 5 = 2.48832 + 2.5 = 4.98832 for B.
    const double growthA = std::pow(1.1, 10), growthB = std::pow(1.2, 5) + 0.5 * 5;
    EXPECT_NEAR(growthA, 2.59374, 1e-5);
    EXPECT_NEAR(growthB, 4.98832, 1e-5);

    struct Case {
        const char* name;
        double multiplier;
    };
    // A building's own growth is not in its multiplier, only that of the ones before it: A has 1,
    // B has 2.59374 and C has 2.59374 * 4.98832 = 12.93842.
    for (const Case c : {Case{"A", 1}, {"B", growthA}, {"C", growthA * growthB}}) {
        SCOPED_TRACE(c.name);
        const auto& building = balance[c.name];
        EXPECT_NEAR(building[stone].GetPrice(0), 10 * c.multiplier, 1e-9);
        EXPECT_NEAR(building[stone].Profit().GetValue(3), 0.5 * std::pow(1.2, 3) * c.multiplier, 1e-9);
        EXPECT_NEAR(building[stone].Profit().GetUpgradePrice(1), 100 * c.multiplier, 1e-9);
        EXPECT_NEAR(building.MoneySoftIncrement().GetValueFirst(), c.multiplier, 1e-9);
    }
    // The literal is rounded to five decimals, hence the wider tolerance.
    EXPECT_NEAR(StonePrice("C"), 10 * 12.93842, 1e-3);
}

TEST_F(ChainedBalance, UnlistedOwnedNamesAreSkipped) {
    balance.UpdateMultipliers(std::vector<std::string>{"Unknown", "A", "Missing", "C"});
    EXPECT_DOUBLE_EQ(StonePrice("A"), 10);
    // B is listed in the table but not owned, so its growth is left out and C follows A directly.
    EXPECT_NEAR(StonePrice("C"), 10 * std::pow(1.1, 10), 1e-9);
    EXPECT_EQ(StonePrice("B"), 0) << "a building that was never owned reads 0";
}

TEST_F(ChainedBalance, NoOwnedBuildingsOnlyResetsMocksAndBank) {
    balance.UpdateMultipliers(std::vector<std::string>{});
    // A is in the table, so the lookup finds its real record, whose multiplier was never set. The
    // unlisted names below reach the mocks instead and read 1 at each level tried.
    EXPECT_EQ(StonePrice("A"), 0);
    EXPECT_EQ(balance["A"].MoneySoftIncrement().GetValue(0), 0);
    EXPECT_EQ(balance["Mock"].MoneySoftIncrement().GetValue(5), 1);
    EXPECT_EQ(balance["Nope"][stone].GetPrice(7), 1);
    EXPECT_EQ(balance["Nope"][stone].Profit().GetValue(3), 1);
    EXPECT_EQ(Balance::UpgradableValue::Ones().GetUpgradePrice(2), 1);
    EXPECT_EQ(balance.BankTime().GetValue(2), 7200);
    EXPECT_EQ(balance.BankTime().GetUpgradePrice(3), 4000);
}

TEST_F(ChainedBalance, BuildingsNoLongerOwnedKeepTheirMultiplier) {
    balance.UpdateMultipliers(std::vector<std::string>{"A", "B"});
    balance.UpdateMultipliers(std::vector<std::string>{"A"});
    // The second call does not visit B, so B keeps the factor of the first call and its price
    // stays at about 25.94.
    EXPECT_NEAR(StonePrice("B"), 10 * std::pow(1.1, 10), 1e-9);
}

TEST_F(ChainedBalance, OwnedRecordsWithANameMemberWork) {
    struct OwnedBuildingData {
        std::string name;
        int slotId;
    };
    const std::vector<OwnedBuildingData> owned{{"A", 0}, {"B", 3}};
    // Any owned record with a name member will do, so callers need not copy the names out first.
    // The slot numbers play no part.
    balance.UpdateMultipliers(owned);
    EXPECT_NEAR(StonePrice("B"), 10 * std::pow(1.1, 10), 1e-9);
    // 10 levels of A and 5 of B.
    EXPECT_EQ(balance.GetMoneySoftIncrementLevelsCount(owned), 15);
}

TEST_F(ChainedBalance, GlobalIncrementLevelWalksThroughOwnedBuildings) {
    const std::vector<std::string> owned{"A", "B"};
    balance.UpdateMultipliers(owned);
    const Balance::UpgradableValue* a = &balance["A"].MoneySoftIncrement();
    const Balance::UpgradableValue* b = &balance["B"].MoneySoftIncrement();
    const Balance::UpgradableValue* ones = &Balance::UpgradableValue::Ones();
    struct Case {
        int global;
        const Balance::UpgradableValue* increment;
        int level;
    };
    // A level moves on only when it exceeds a building's count: 10 stays with A, while 11 becomes
    // 11 - 10 = 1 in B. Past the 15 levels of both, the rest counts on in Ones, so 16 gives 1.
    for (const Case c : {Case{0, a, 0}, {7, a, 7}, {10, a, 10}, {11, b, 1}, {15, b, 5}, {16, ones, 1}, {20, ones, 5}}) {
        SCOPED_TRACE(c.global);
        // The method takes the level by reference and changes it from global to local, so each
        // case works on a copy.
        int level = c.global;
        EXPECT_EQ(&balance.GetMoneySoftIncrement(owned, level), c.increment);
        EXPECT_EQ(level, c.level);
    }
    EXPECT_EQ(balance.GetMoneySoftIncrementLevelsCount(owned), 15);
    // B is scaled by A's growth, so with equal bases B's first level continues where A's last ended.
    EXPECT_NEAR(b->GetValue(0), a->GetValue(10), 1e-9);
}

TEST_F(ChainedBalance, IncrementWalkEdges) {
    int level = 4;
    EXPECT_EQ(&balance.GetMoneySoftIncrement(std::vector<std::string>{}, level), &Balance::UpgradableValue::Ones());
    EXPECT_EQ(level, 4);
    EXPECT_EQ(balance.GetMoneySoftIncrementLevelsCount(std::vector<std::string>{}), 0);

    // An unlisted name counts as the mock: one level of Ones.
    const std::vector<std::string> owned{"Unknown", "A"};
    EXPECT_EQ(balance.GetMoneySoftIncrementLevelsCount(owned), 11);
    // The unlisted name uses up one of the two levels, which leaves level 1 of A.
    level = 2;
    EXPECT_EQ(&balance.GetMoneySoftIncrement(owned, level), &balance["A"].MoneySoftIncrement());
    EXPECT_EQ(level, 1);
}

// Mocks are static, so Init has to point their owners at the balance under test. Whoever follows
// Owner() from a mock element then gets to this balance as from a real one.
TEST_F(ChainedBalance, InitLinksOwnersAndMocks) {
    const auto& a = balance["A"];
    EXPECT_EQ(a.Name(), "A");
    EXPECT_EQ(a.Owner(), &balance);
    EXPECT_EQ(a[stone].Owner(), &a);
    EXPECT_EQ(a[stone].Element(), stone);
    EXPECT_EQ(&balance["Nope"], &Balance::BuildingBalance::Mock());
    EXPECT_EQ(Balance::BuildingBalance::Mock().Name(), "Mock");
    EXPECT_EQ(Balance::BuildingBalance::Mock().Owner(), &balance);
    EXPECT_EQ(Balance::ElementBalance::Mock().Owner(), &Balance::BuildingBalance::Mock());
    // A null element is a valid key and yields the mock.
    EXPECT_EQ(&a[nullptr], &Balance::ElementBalance::Mock());
}

TEST(BalanceMultipliers, AnIncrementWithoutGrowthLeavesTheFactorAlone) {
    // A lists no money increment, so its growth is 0 / 0; B must not become NaN.
    auto elements = DataTest::MakeElements({"Stone"});
    Balance balance;
    engine::ScopedLogCapture log;
    DataTest::Load(balance, *elements,
                   TableText({"building\tA", "Stone\t10\t1\t0\t1\t1\t0\t1\t1\t0\t1", "", "building\tB",
                              "moneySoftIncrement\t\t\t\t1\t1.2\t0\t1\t1\t0\t5", "Stone\t10\t1\t0\t1\t1\t0\t1\t1\t0\t1"}));
    balance.UpdateMultipliers(std::vector<std::string>{"A", "B"});
    // The factor stays at 1, so the price is the plain 10 of the table.
    EXPECT_DOUBLE_EQ(balance["B"][(*elements)["Stone"]].GetPrice(0), 10);
    EXPECT_TRUE(log->Contains("money increment of A does not grow"));
}

TEST(BalanceDefaults, NewBalanceHasTheDocumentedDefaults) {
    Balance balance;
    EXPECT_EQ(balance.MoneyHardInitial(), 10);
    EXPECT_EQ(balance.MoneySoftInitial(), 1000);
    EXPECT_EQ(balance.MoneyHardMultiplyIncomeBonus(), 10);
    EXPECT_TRUE(balance.Buildings().empty());
    EXPECT_EQ(&balance["EiffelTower"], &Balance::BuildingBalance::Mock());
}

class StartBonus : public ::testing::Test {
protected:
    // The record keeps a plain pointer to the definition. Holding definitions by unique_ptr keeps
    // their addresses fixed when the vector grows, and declaring them before building lets them
    // outlive it.
    void Add(const char* name, Balance::Progression price) {
        definitions.push_back(std::make_unique<Data::Element>(name));
        building.AddElement(std::make_unique<Balance::ElementBalance>(definitions.back().get(), price, nullptr));
    }
    std::vector<std::unique_ptr<Data::Element>> definitions;
    Balance::BuildingBalance building{"B", nullptr};
};

TEST_F(StartBonus, WithoutElementsIsZero) {
    building.SetMultiplier(1);
    EXPECT_EQ(building.StartBonusSoft(), 0);
}

TEST_F(StartBonus, SumsNMinusOneStepsOfTheFirstCheapestElement) {
    Add("Stone", {10, 1.15, 0});
    Add("Steel", {5, 1, 2});  // cheapest at step 0, first of the two
    Add("Wood", {5, 2, 0});
    building.SetMultiplier(2);
    // The fourth argument is the multiplier, so this copy of Steel's price is scaled like the
    // building.
    const Balance::Progression steel(5, 1, 2, 2);

    EXPECT_EQ(building.StartBonusElementsCount(), 200);
    EXPECT_DOUBLE_EQ(building.StartBonusSoft(), steel.Sum(199));
    struct Case {
        int count;
        double bonus;
    };
    // With a count of 3 two steps are summed: (5 + 7) * 2 = 24. Picking Wood, which ties at step
    // 0, would give (5 + 10) * 2 = 30. Counts of 1 and below sum no steps and give 0, not a
    // negative bonus.
    for (const Case c : {Case{3, 2 * (5 + 7)}, {2, 10}, {1, 0}, {0, 0}, {-4, 0}}) {
        SCOPED_TRACE(c.count);
        building.SetStartBonusElementsCount(c.count);
        EXPECT_DOUBLE_EQ(building.StartBonusSoft(), c.bonus);
    }
}

TEST(ElementBalance, PriceOfSeveralStepsIsASumOfTerms) {
    Balance::ElementBalance element(nullptr, {10, 1.15, 0.5}, nullptr);
    element.SetMultiplier(1);
    for (int step : {0, 1, 9, 60}) {
        SCOPED_TRACE(step);
        // The tolerance is relative because step 60 already costs about 43,870, where a fixed 1e-9
        // would be below the rounding of a double.
        EXPECT_NEAR(element.GetPrice(step, 1), element.GetPrice(step), 1e-9 * element.GetPrice(step));
        EXPECT_NEAR(element.GetPrice(step, 3), element.GetPrice(step) + element.GetPrice(step + 1) + element.GetPrice(step + 2),
                    1e-9 * element.GetPrice(step + 2));
    }
}

}  // namespace
