// What each upgrade level costs and gives, which levels are offered for an advert, and what buying a
// level does to the progress and to the income.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/income_controller.h"
#include "economy/upgrades/upgrade_track.h"
#include "tests/common/upgrades_fixture.h"

namespace UpgradesTesting {
namespace {

using Gameplay::UpgradeEntity;
using Gameplay::UpgradeTrack;

// Checks upgrade tracks against the fixture's small economy, where prices and profits are simple
// enough to work out by hand. A track is built on the spot for a global upgrade or for one
// element; it quotes prices and gains, and its purchases change the progress shared through the
// fixture. Tests set the soft money and the built steps first, then act through a track and read
// the result back from the progress, the balance or the income controller.
class UpgradeTrackTest : public UpgradesFixture {
protected:
    UpgradeTrack Global(UpgradeEntity entity) { return UpgradeTrack(entity, "EiffelTower"); }
    UpgradeTrack OfElement(const std::string& name) { return UpgradeTrack("EiffelTower", Element(name)); }
};

// The rule alone decides here: level and levels count are passed in, so a case may use a count
// that differs from the fixture's. With {0, 3} and 12 levels the offers come every third level, 2,
// 5, 8 and 11.
TEST_F(UpgradeTrackTest, AdvertLevelsFollowTheRule) {
    struct Case {
        UpgradeEntity entity;
        UpgradeTrack::AdvertRule rule;
        int levelsCount;
        std::vector<int> advertLevels;
    };
    const std::vector<Case> cases = {
        // The defaults: 6, 8, 10, never in the first five levels and never once complete.
        {UpgradeEntity::MoneySoftIncrement, {}, 12, {6, 8, 10}},
        {UpgradeEntity::BankTime, {}, 12, {6, 8, 10}},
        {UpgradeEntity::BankTime, {}, 11, {6, 8, 10}},
        {UpgradeEntity::BankTime, {0, 3}, 12, {2, 5, 8, 11}},
        {UpgradeEntity::BankTime, {5, 0}, 12, {}},  // no period: never an advert
        // An element offers only its last level for an advert, whatever the rule.
        {UpgradeEntity::Element, {}, 3, {2}},
        {UpgradeEntity::Element, {0, 1}, 10, {9}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        UpgradeTrack track = c.entity == UpgradeEntity::Element ? OfElement("Stone") : Global(c.entity);
        std::vector<int> offered;
        // Runs past the last level on purpose. With 12 levels the default rhythm 6, 8, 10 would
        // reach 12 next, but at level 12 the track is complete and must offer nothing.
        for (int level = 0; level <= c.levelsCount + 1; ++level)
            if (track.OffersAdvert(level, c.levelsCount, c.rule)) offered.push_back(level);
        EXPECT_EQ(offered, c.advertLevels) << "case " << i;
    }
}

TEST_F(UpgradeTrackTest, PricesAndQuotesPerLevel) {
    // Element quotes scale with the number of built steps, so Stone needs some before its value
    // and gain can be other than zero.
    Build("Stone", 4);
    struct Case {
        UpgradeTrack track;
        int level;
        double price, value, gain;
    };
    // A level's price grows by a constant factor: the tap price is 10 * 1.5^3 = 33.75 at level 3,
    // the bank price 100 * 2^2 = 400 at level 2. Tap value doubles per level, so its gain equals
    // its value, while bank time adds a flat 1800 to 3600, giving 7200 at level 2.
    const std::vector<Case> cases = {
        {Global(UpgradeEntity::MoneySoftIncrement), 0, 10, 1, 1},
        {Global(UpgradeEntity::MoneySoftIncrement), 3, 33.75, 8, 8},
        {Global(UpgradeEntity::BankTime), 0, 100, 3600, 1800},
        {Global(UpgradeEntity::BankTime), 2, 400, 7200, 1800},
        // Per second for the 4 built stones: profit 2 + level per step.
        {OfElement("Stone"), 0, 50, 8, 4},
        {OfElement("Stone"), 1, 100, 12, 4},
        // Nothing built: the level is worth nothing yet, but it has its price.
        {OfElement("Glass"), 0, 40, 0, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_DOUBLE_EQ(c.track.CalcPrice(c.level), c.price) << "case " << i;
        const UpgradeTrack::Quote quote = c.track.GetQuote(c.level);
        EXPECT_DOUBLE_EQ(quote.value, c.value) << "case " << i;
        EXPECT_DOUBLE_EQ(quote.gain, c.gain) << "case " << i;
    }
    EXPECT_EQ(Global(UpgradeEntity::MoneySoftIncrement).CalcLevelsCount(), globalLevels);
    EXPECT_EQ(Global(UpgradeEntity::BankTime).CalcLevelsCount(), globalLevels);
    EXPECT_EQ(OfElement("Stone").CalcLevelsCount(), elementLevels);
    EXPECT_DOUBLE_EQ(OfElement("Glass").CalcPriceInitial(), 40);
}

TEST_F(UpgradeTrackTest, OnlyElementsWithoutBuiltStepsAreLocked) {
    Build("Stone", 1);
    EXPECT_FALSE(OfElement("Stone").IsLocked());
    EXPECT_TRUE(OfElement("Glass").IsLocked());
    // A track without an element, or without a landmark name, counts as locked instead of failing.
    EXPECT_TRUE(UpgradeTrack("EiffelTower", nullptr).IsLocked());
    EXPECT_TRUE(UpgradeTrack("", Element("Stone")).IsLocked());
    EXPECT_FALSE(Global(UpgradeEntity::MoneySoftIncrement).IsLocked());
    EXPECT_FALSE(Global(UpgradeEntity::BankTime).IsLocked());
}

TEST_F(UpgradeTrackTest, BuyingATapLevelPaysItsPriceAndRaisesTheTapReward) {
    auto* income = Gameplay::IncomeController::Instance();
    SetSoft(25);
    // The call both returns the reward and adds it to the balance, so every check of the reward
    // below also moves the money.
    EXPECT_DOUBLE_EQ(income->ApplyIncrementIncome(1), 1);  // now 26
    UpgradeTrack tap = Global(UpgradeEntity::MoneySoftIncrement);
    ASSERT_TRUE(tap.TryBuySoft());
    EXPECT_EQ(Progress()->MoneySoftIncrementLevel(), 1);
    // 26 less the first price of 10.
    EXPECT_DOUBLE_EQ(Soft(), 16);
    EXPECT_DOUBLE_EQ(income->ApplyIncrementIncome(1), 2);
    // 18 left, the next level costs 15, the one after 22.5.
    EXPECT_TRUE(tap.TryBuySoft());
    EXPECT_DOUBLE_EQ(Soft(), 3);
    // Only 3 is left against a price of 22.5; a refused purchase must change neither the level nor
    // the balance.
    EXPECT_FALSE(tap.TryBuySoft());
    EXPECT_EQ(Progress()->MoneySoftIncrementLevel(), 2);
    EXPECT_DOUBLE_EQ(Soft(), 3);
}

TEST_F(UpgradeTrackTest, BuyingAnElementLevelRaisesItsIncome) {
    Build("Stone", 4);
    Build("Glass", 2);
    auto* income = Gameplay::IncomeController::Instance();
    // Stone pays 2 per built step and Glass 3, so the income starts at 8 + 6 = 14. One Stone level
    // adds 1 for each of its 4 steps, which makes 18 and leaves the Glass part alone.
    EXPECT_DOUBLE_EQ(income->GetIncomeForDuration(1, false), 4 * 2 + 2 * 3);
    SetSoft(60);
    ASSERT_TRUE(OfElement("Stone").TryBuySoft());
    EXPECT_DOUBLE_EQ(Soft(), 10);
    EXPECT_EQ(Progress()->GetElementLevel("EiffelTower", Element("Stone")), 1);
    EXPECT_EQ(Progress()->GetElementLevel("EiffelTower", Element("Glass")), 0);
    EXPECT_DOUBLE_EQ(income->GetIncomeForDuration(1, false), 4 * 3 + 2 * 3);
}

TEST_F(UpgradeTrackTest, NoPurchaseWhenLockedOrComplete) {
    // Far more than any price here, so a refusal can only come from the lock or from the complete
    // track.
    SetSoft(1e9);
    EXPECT_FALSE(OfElement("Steel").TryBuySoft());  // nothing built
    EXPECT_EQ(Progress()->GetElementLevel("EiffelTower", Element("Steel")), 0);
    EXPECT_DOUBLE_EQ(Soft(), 1e9);

    Build("Steel", 1);
    UpgradeTrack steel = OfElement("Steel");
    for (int i = 0; i < elementLevels; ++i) ASSERT_TRUE(steel.TryBuySoft()) << i;
    const double left = Soft();
    // The three Steel levels cost 60, 120 and 240, doubling each time, 420 in all.
    EXPECT_DOUBLE_EQ(left, 1e9 - (60 + 120 + 240));
    EXPECT_FALSE(steel.TryBuySoft());
    // The free path has to respect the last level as well, since it does not go through the price
    // check.
    EXPECT_FALSE(steel.ApplyUpgrade());
    EXPECT_EQ(steel.CalcLevel(), elementLevels);
    EXPECT_DOUBLE_EQ(Soft(), left);

    Progress()->SetBankTimeLevel(globalLevels);
    EXPECT_FALSE(Global(UpgradeEntity::BankTime).TryBuySoft());
    EXPECT_EQ(Progress()->BankTimeLevel(), globalLevels);
    EXPECT_DOUBLE_EQ(Soft(), left);
}

TEST_F(UpgradeTrackTest, AnAdvertLevelIsFreeAndRaisesByExactlyOne) {
    // With no money at all, a raise that charged anything could not pass unnoticed.
    SetSoft(0);
    Progress()->SetBankTimeLevel(6);
    int raised = 0;
    // Counts notifications, so a level raised in two steps or announced twice would fail even if
    // it ended at 7.
    Progress()->OnBankTimeLevelChanged.Add([&](int) { ++raised; });
    EXPECT_TRUE(Global(UpgradeEntity::BankTime).ApplyUpgrade());
    EXPECT_EQ(Progress()->BankTimeLevel(), 7);
    EXPECT_EQ(raised, 1);
    EXPECT_DOUBLE_EQ(Soft(), 0);
}

TEST_F(UpgradeTrackTest, BoughtLevelsAreSaved) {
    Build("Stone", 2);
    SetSoft(1000);
    ASSERT_TRUE(Global(UpgradeEntity::BankTime).TryBuySoft());
    ASSERT_TRUE(Global(UpgradeEntity::MoneySoftIncrement).TryBuySoft());
    ASSERT_TRUE(OfElement("Stone").TryBuySoft());
    // Taken before the restart, after paying 100, 10 and 50 out of 1000. The loaded balance has to
    // equal it, so neither a lost payment nor income credited on the way would pass.
    const double left = Soft();
    Restart();
    EXPECT_EQ(Progress()->BankTimeLevel(), 1);
    EXPECT_EQ(Progress()->MoneySoftIncrementLevel(), 1);
    EXPECT_EQ(Progress()->GetElementLevel("EiffelTower", Element("Stone")), 1);
    EXPECT_DOUBLE_EQ(Soft(), left);
}

}  // namespace
}  // namespace UpgradesTesting
