// What a boost is worth before anything earns: a share of no income is not offered, bad data that would
// give nothing is not offered either, and a boost already paid for never pays nothing.

#include <gtest/gtest.h>

#include <memory>

#include "economy/boost_loader.h"
#include "engine/log.h"
#include "tests/economy/economy_fixture.h"

namespace EconomyTesting {
namespace {

using Cause = Gameplay::BoostsController::ActivationCause;
using Why = Data::Boosts::Boost::Unavailability;

class BoostValueTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        StartGameWith(0, 0);
        ASSERT_TRUE(WaitForSync());
    }
    const Data::Boosts::PassiveIncome& Passive(const std::string& name) {
        return dynamic_cast<const Data::Boosts::PassiveIncome&>(Boost(name));
    }
};

TEST_F(BoostValueTest, WithNothingBuiltOnlyWhatDoesNotDependOnIncomeIsOffered) {
    struct Case {
        const char* boost;
        Why before, after;  // nothing built; one piece built
    };
    const Case cases[] = {
        {"IncomeRate", Why::NoIncome, Why::None},
        {"IncomeRateX3", Why::NoIncome, Why::None},
        {"TimeMachine", Why::NoIncome, Why::None},
        {"MoneySoft", Why::NoIncome, Why::None},
        {"MoneyHard", Why::None, Why::None},
        {"Roulette", Why::None, Why::None},  // its one prize is gems
    };
    for (const Case& c : cases) EXPECT_EQ(Boost(c.boost).WhyUnavailable(), c.before) << c.boost;
    Progress()->SetElementStep("EiffelTower", Element("Glass"), 1);
    for (const Case& c : cases) EXPECT_EQ(Boost(c.boost).WhyUnavailable(), c.after) << c.boost;
}

TEST_F(BoostValueTest, DefinitionsThatWouldGiveNothingAreNeverOffered) {
    engine::ScopedLogCapture log;
    Progress()->SetElementStep("EiffelTower", Element("Stone"), 3);
    struct Case {
        const char* text;
        Why why;
    };
    const Case cases[] = {
        {R"({"kind": "MoneyHard", "amount": 0})", Why::NothingToGive},
        {R"({"kind": "MoneyHard", "amount": 1})", Why::None},
        {R"({"kind": "IncomeRate", "rate": 1, "duration": 60})", Why::NothingToGive},
        {R"({"kind": "IncomeRate", "rate": 2, "duration": 0})", Why::NothingToGive},
        {R"({"kind": "PassiveIncome", "duration": 0})", Why::NothingToGive},
        {R"({"kind": "Roulette", "prizes": []})", Why::NothingToGive},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Data::Boosts::Boost> boost = Data::Boosts::BoostLoader::Parse("B", c.text);
        ASSERT_TRUE(boost) << c.text;
        EXPECT_EQ(boost->WhyUnavailable(), c.why) << c.text;
    }
}

TEST_F(BoostValueTest, AWheelWaitsForIncomeWhenAnyPrizeItCanLandOnDoes) {
    engine::ScopedLogCapture log;
    struct Case {
        const char* prizes;
        Why why;
    };
    const Case cases[] = {
        {R"([{"outcomesCount": 9, "boost": "MoneyHard"}, {"outcomesCount": 1, "boost": "TimeMachine"}])", Why::NoIncome},
        {R"([{"outcomesCount": 1, "boost": "IncomeRate"}])", Why::NoIncome},
        // A prize it can never land on does not hold it back.
        {R"([{"outcomesCount": 0, "boost": "TimeMachine"}, {"outcomesCount": 2, "boost": "MoneyHard"}])", Why::None},
        // Nor does a prize that names no boost (reported when the wheel lays its prizes out).
        {R"([{"outcomesCount": 1, "boost": "MoneyHard"}, {"outcomesCount": 1, "boost": "Nothing"}])", Why::None},
    };
    for (const Case& c : cases) {
        auto wheel = Data::Boosts::BoostLoader::Parse("W", std::string(R"({"kind": "Roulette", "prizes": )") + c.prizes + "}");
        ASSERT_TRUE(wheel) << c.prizes;
        EXPECT_EQ(wheel->WhyUnavailable(), c.why) << c.prizes;
    }
}

TEST_F(BoostValueTest, APaidShareOfIncomeIsWorthTheFirstPieceAtLeast) {
    // Nothing built: valued at one step of the element that earns least (Stone, 2 a second).
    EXPECT_EQ(Passive("TimeMachine").MoneySoftAmount(), 0);
    EXPECT_DOUBLE_EQ(Passive("TimeMachine").MoneySoftAmountDelivered(), 100 * stoneProfit);
    EXPECT_DOUBLE_EQ(Passive("MoneySoft").MoneySoftAmountDelivered(), 100 * stoneProfit * bankRate);
    // A purchase made before the first piece pays that, and says so on its button.
    const double before = Soft();
    Boosts()->Activate(Boost("MoneySoft"), Cause::Real);
    EXPECT_DOUBLE_EQ(Soft(), before + 100 * stoneProfit * bankRate);
    EXPECT_EQ(Boost("MoneySoft").ButtonHint(), "100");
    // Once there is income the boost pays its share of it, as ever.
    Progress()->SetElementStep("EiffelTower", Element("Glass"), 4);
    EXPECT_DOUBLE_EQ(Passive("TimeMachine").MoneySoftAmountDelivered(), 100 * SumOf(0, 4));
    EXPECT_DOUBLE_EQ(Passive("TimeMachine").MoneySoftAmountDelivered(), Passive("TimeMachine").MoneySoftAmount());
}

}  // namespace
}  // namespace EconomyTesting
