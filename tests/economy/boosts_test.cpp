// Boost definitions, usage records with their advert cooldowns, effects and the queue of timed boosts.

#include <gtest/gtest.h>

#include "data/sync_time.h"
#include "economy/boost_loader.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "tests/economy/economy_fixture.h"

namespace EconomyTesting {
namespace {

using Cause = Gameplay::BoostsController::ActivationCause;
using Usage = Gameplay::BoostsController::UsageInfo;

class BoostsTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        StartGameWith(10, 4);
        ASSERT_TRUE(WaitForSync());
    }
    // The reference is live: taken once, it shows the count and times after each later Activate.
    // It belongs to the running engine's controller, so a test fetches it again after Restart.
    Usage& UsageOf(const std::string& name) {
        Usage* usage = nullptr;
        EXPECT_TRUE(Boosts()->TryGet(&Boost(name), usage));
        return *usage;
    }
    double Now() const { return Common::SyncTime::SyncedTime(); }
};

// TryGet takes the wanted kind from the type of the pointer it fills. IncomeRate asked for as
// MoneyHard is refused and the pointer stays null; an unknown name is refused too.
TEST_F(BoostsTest, DefinitionsLoadFromTheBoostsFolderByName) {
    EXPECT_EQ(Boosts()->All().size(), 6u);
    const Data::Boosts::IncomeRate* rate = nullptr;
    EXPECT_TRUE(Boosts()->TryGet("IncomeRate", rate));
    EXPECT_EQ(rate->Rate(), 2);
    const Data::Boosts::MoneyHard* wrongKind = nullptr;
    EXPECT_FALSE(Boosts()->TryGet("IncomeRate", wrongKind));
    EXPECT_EQ(wrongKind, nullptr);
    const Data::Boosts::Boost* none = nullptr;
    EXPECT_FALSE(Boosts()->TryGet("Nothing", none));
}

TEST(BoostLoader, ValidatesCooldownsAndRefusesWhatIsNoBoost) {
    engine::ScopedLogCapture log;
    struct Case {
        const char* text;
        std::vector<int> cooldowns;  // after validation
    };
    // A Free boost ends up with a list: a missing one, or text in its place, becomes {0}, and
    // negative entries become 0, so [-5, 30] gives {0, 30}. A boost without a category keeps its
    // list in the same way, while a Large one loses even a valid [30].
    const Case cases[] = {
        {R"({"kind": "MoneyHard", "category": "Free"})", {0}},
        {R"({"kind": "MoneyHard", "category": "Free", "adsCooldowns": [-5, 30]})", {0, 30}},
        {R"({"kind": "MoneyHard", "category": "Large", "adsCooldowns": [30]})", {}},
        {R"({"kind": "MoneyHard", "adsCooldowns": [-1, 7]})", {0, 7}},
        {R"({"kind": "MoneyHard", "category": "Free", "adsCooldowns": "soon"})", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto boost = Data::Boosts::BoostLoader::Parse("B", c.text);
        ASSERT_TRUE(boost);
        EXPECT_EQ(boost->AdsCooldowns(), c.cooldowns);
    }
    // Empty text, JSON that is not an object, and an unknown or missing kind all give a null
    // pointer.
    for (const char* bad : {"", "[1]", R"({"kind": "Lottery"})", R"({"category": "Free"})"})
        EXPECT_FALSE(Data::Boosts::BoostLoader::Parse("B", bad)) << bad;
    // A value of the wrong type costs only its own field: the rate falls back to 2 while the
    // duration of 30 is still read.
    auto typo = Data::Boosts::BoostLoader::Parse("B", R"({"kind": "IncomeRate", "rate": "lots", "duration": 30})");
    ASSERT_TRUE(typo);
    EXPECT_EQ(static_cast<Data::Boosts::IncomeRate&>(*typo).Rate(), 2);  // the default
    EXPECT_EQ(static_cast<Data::Boosts::IncomeRate&>(*typo).Duration(), 30);
}

// The usage count picks the cooldown to wait: 0 s before the first use, 300 s after one, 600 s
// after two.
TEST_F(BoostsTest, AdvertUsesRotateThroughTheCooldowns) {
    Usage& usage = UsageOf("IncomeRate");  // cooldowns 0, 300, 600
    EXPECT_TRUE(usage.IsActivatable());
    Boosts()->Activate(Boost("IncomeRate"), Cause::Ads);
    EXPECT_EQ(usage.UsageCount(), 1);
    // Use times are kept in whole seconds: a use at 1000.625 is stored as 1000, and the next is
    // due at 1300. No frame runs between the use and this read, so both see the same time.
    EXPECT_EQ(usage.UsageTime(), std::trunc(Now()));
    EXPECT_EQ(usage.NextUsageTime(), std::trunc(Now()) + 300);
    EXPECT_FALSE(usage.IsActivatable());
    // A free use moves the rotation on but keeps the advert time.
    Boosts()->Activate(Boost("IncomeRate"), Cause::Free);
    EXPECT_EQ(usage.UsageCount(), 2);
    EXPECT_EQ(usage.NextUsageTime(), usage.UsageTime() + 600);
    // Hard money and purchases count nothing.
    Boosts()->Activate(Boost("IncomeRate"), Cause::Hard);
    Boosts()->Activate(Boost("IncomeRate"), Cause::Real);
    EXPECT_EQ(usage.UsageCount(), 2);
    usage.ResetUsageTime();
    EXPECT_TRUE(usage.IsActivatable());
    EXPECT_TRUE(UsageOf("IncomeRateX3").IsActivatable());  // no cooldowns at all
    EXPECT_EQ(UsageOf("IncomeRateX3").NextUsageTime(), 0);
}

// The use is saved, so the new engine must give back the same count and end time. About 20 of the
// 30 s are still to run after the restart.
TEST_F(BoostsTest, CooldownsEndOnTimeAndSurviveARestart) {
    std::vector<bool> changes;
    Boosts()->Activate(Boost("MoneyHard"), Cause::Ads);  // cooldown 30
    UsageOf("MoneyHard").OnActivatable.Add([&](bool a) { changes.push_back(a); });
    const double endsAt = UsageOf("MoneyHard").NextUsageTime();
    Run(10);
    Restart();
    StartGame();
    EXPECT_EQ(UsageOf("MoneyHard").UsageCount(), 1);
    EXPECT_EQ(UsageOf("MoneyHard").NextUsageTime(), endsAt);
    EXPECT_FALSE(UsageOf("MoneyHard").IsActivatable());
    std::vector<bool> afterRestart;
    UsageOf("MoneyHard").OnActivatable.Add([&](bool a) { afterRestart.push_back(a); });
    // A report of false may come first, so the wait ends only when the latest one is true.
    driver->RunUntil([&] { return !afterRestart.empty() && afterRestart.back(); }, 400);
    ASSERT_FALSE(afterRestart.empty());
    EXPECT_TRUE(afterRestart.back());
    EXPECT_GT(Now(), endsAt);
    EXPECT_LT(Now(), endsAt + 0.75);  // noticed within the shortest re-check delay
}

// 10 stones and 4 glass earn 10 * 2 + 4 * 3 = 32 a second. TimeMachine therefore adds 3200,
// MoneySoft 1600 at the bank rate of 0.5, and TimeMachine under the x2 boost 6400. No frame runs
// in between, so ordinary income cannot blur the differences.
TEST_F(BoostsTest, EachKindAppliesItsEffect) {
    const double sum = SumOf(10, 4);
    double soft = Soft();
    Boosts()->Activate(Boost("TimeMachine"), Cause::Free);  // 100 s online
    EXPECT_DOUBLE_EQ(Soft() - soft, sum * 100);
    soft = Soft();
    Boosts()->Activate(Boost("MoneySoft"), Cause::Hard);  // 100 s offline
    EXPECT_DOUBLE_EQ(Soft() - soft, sum * 100 * bankRate);
    Boosts()->Activate(Boost("MoneyHard"), Cause::Free);
    EXPECT_EQ(Progress()->GetMoney(Common::Currency::Hard), 5);
    soft = Soft();
    Boosts()->Activate(Boost("Roulette"), Cause::Free);
    EXPECT_EQ(Soft(), soft);
    EXPECT_EQ(Progress()->GetMoney(Common::Currency::Hard), 5);
    // Online income follows the running income boost.
    Boosts()->Activate(Boost("IncomeRate"), Cause::Free);
    soft = Soft();
    Boosts()->Activate(Boost("TimeMachine"), Cause::Free);
    EXPECT_DOUBLE_EQ(Soft() - soft, 2 * sum * 100);
}

// With no modal opener set, cause None applies nothing and cause Real applies the boost, adding 5.
// Once an opener is set, the roulette is handed to it.
TEST_F(BoostsTest, InteractWithoutAWindowAppliesOnlyWhatIsPaidFor) {
    engine::ScopedLogCapture log;
    const double hard = Progress()->GetMoney(Common::Currency::Hard);
    Gameplay::BoostsController::Interact(Boost("MoneyHard"), Cause::None);
    EXPECT_EQ(Progress()->GetMoney(Common::Currency::Hard), hard);
    Gameplay::BoostsController::Interact(Boost("MoneyHard"), Cause::Real);
    EXPECT_EQ(Progress()->GetMoney(Common::Currency::Hard), hard + 5);
    std::vector<std::string> opened;
    Gameplay::BoostsController::SetModalOpener([&](const Data::Boosts::Boost& b, Cause) {
        opened.push_back(b.Name());
        return true;
    });
    Gameplay::BoostsController::Interact(Boost("Roulette"), Cause::Ads);
    EXPECT_EQ(opened, std::vector<std::string>{"Roulette"});
    EXPECT_EQ(Progress()->GetMoney(Common::Currency::Hard), hard + 5);
}

// The first boost runs for 60 s and the second for 120 s after it. At the first return about 80 s
// have gone, so only IncomeRateX3 is left, with some 100 s to run. Another 3600 s ends it and the
// rate falls back to 1.
TEST_F(BoostsTest, TimedBoostsChainExpireWhileClosedAndSurviveARestart) {
    Boosts()->Activate(Boost("IncomeRate"), Cause::Free);    // 60 s
    Boosts()->Activate(Boost("IncomeRateX3"), Cause::Free);  // 120 s behind it
    const auto queue = Progress()->TemporalBoosts();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[1].startTime, queue[0].expireTime);
    Run(20);
    Restart();
    clock->PassAway(60);  // the first one ends while the game is closed
    StartGame();
    ASSERT_TRUE(WaitForSync());
    ASSERT_EQ(Progress()->TemporalBoosts().size(), 1u);
    EXPECT_EQ(Progress()->TemporalBoosts()[0].name, "IncomeRateX3");
    EXPECT_EQ(Income()->IncomeRate(), 3);
    Restart();
    clock->PassAway(3600);
    StartGame();
    EXPECT_TRUE(Progress()->TemporalBoosts().empty());
    EXPECT_EQ(Income()->IncomeRate(), 1);
}

TEST_F(BoostsTest, TextsFollowTheKind) {
    EXPECT_EQ(Boost("IncomeRate").TypeName(), "IncomeRate");
    // Only the ending is compared, so the words before it may change. A title shorter than three
    // characters would make substr throw.
    EXPECT_EQ(Boost("IncomeRate").ModalTitle().substr(Boost("IncomeRate").ModalTitle().size() - 3), " x2");
    EXPECT_EQ(Boost("IncomeRate").ButtonTitle(), Boost("IncomeRate").ModalTitle());
    EXPECT_EQ(Boost("TimeMachine").TypeName(), "TimeMachine");
    EXPECT_EQ(Boost("MoneySoft").TypeName(), "MoneySoft");
    EXPECT_EQ(Boost("MoneyHard").ButtonTitle(), "5");
    auto promo = Data::Boosts::BoostLoader::Parse("Pack", R"({"kind": "MoneyHard", "isPromo": true, "promoName": "Starter", "amount": 100})");
    ASSERT_TRUE(promo);
    // A promo's type name joins the kind, the promo name and the amount: MoneyHard, Starter and
    // 100.
    EXPECT_EQ(promo->TypeName(), "MoneyHardStarter100");
    const auto& roulette = static_cast<const Data::Boosts::Roulette&>(Boost("Roulette"));
    ASSERT_EQ(roulette.Prizes().size(), 1u);
    // Compared by address: the prize named in the JSON must lead to the loaded definition itself,
    // not to a copy.
    EXPECT_EQ(roulette.Prizes()[0].GetBoost(), &Boost("MoneyHard"));
}

}  // namespace
}  // namespace EconomyTesting
