// Income once a second, taps, and the offline income of absences checked against trusted time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "data/sync_time.h"
#include "tests/economy/economy_fixture.h"

namespace EconomyTesting {
namespace {

using Info = Gameplay::IncomeController::OfflineIncomeInfo;

class IncomeTest : public EconomyFixture {
protected:
    // A synchronised game with 10 stones and 4 glass built, a few seconds in.
    void StartSynced() {
        StartGameWith(10, 4);
        ASSERT_TRUE(WaitForSync());
        Run(3);
    }
    // The offer the player could take now: the last report, if it is pending and vouched for.
    std::optional<Info> Offer() const {
        if (reports.empty() || !reports.back().IsAny() || !reports.back().IsVerified) return std::nullopt;
        return reports.back();
    }
    // What the offline-income bonus does: pays the offer and marks it received.
    void Collect() {
        std::optional<Info> offer = Offer();
        ASSERT_TRUE(offer);
        Progress()->AddMoney(Common::Currency::Soft, offer->Amount);
        Income()->MarkOfflineIncomeReceived();
    }
    // Offers that may be paid.
    int PendingReports() const {
        int n = 0;
        for (const Info& r : reports) n += r.IsAny() && r.IsVerified;
        return n;
    }
    // Income shown as waiting for the time host.
    int WaitingReports() const {
        int n = 0;
        for (const Info& r : reports) n += r.IsAny() && !r.IsVerified;
        return n;
    }
};

TEST_F(IncomeTest, AbsencesShorterThanTheIgnoreWindowPayNothing) {
    const double sum = SumOf(10, 4);
    struct Case {
        double absence;
        bool afterAdvert;
        double paid;  // seconds of income at the bank rate; 0: nothing offered
    };
    const Case cases[] = {{59, false, 0}, {60, false, 60}, {61, false, 61}, {89, true, 0}, {90, true, 90}, {91, true, 91}};
    StartSynced();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.absence << " s" << (c.afterAdvert ? " after an advert" : ""));
        if (c.afterAdvert) Income()->StartOfflineIgnoreCooldown();
        EXPECT_EQ(Income()->OfflineIgnoreDuration(), c.afterAdvert ? 90 : 60);
        reports.clear();
        LeaveFor(c.absence);
        ASSERT_FALSE(reports.empty());
        const Info last = reports.back();
        EXPECT_TRUE(last.IsVerified);
        if (c.paid == 0) {
            EXPECT_FALSE(last.IsAny());
            EXPECT_EQ(last.Duration, 0);
        } else {
            ASSERT_TRUE(Offer());
            EXPECT_DOUBLE_EQ(last.Duration, c.paid);
            EXPECT_DOUBLE_EQ(last.Amount, sum * c.paid * bankRate);
            Collect();
        }
        Run(2);
    }
}

TEST_F(IncomeTest, TheLongerIgnoreWindowEndsAboutTwoAndAHalfMinutesAfterTheAdvert) {
    StartSynced();
    Income()->StartOfflineIgnoreCooldown();
    Run(145);
    EXPECT_EQ(Income()->OfflineIgnoreDuration(), 90);
    Run(1);
    EXPECT_EQ(Income()->OfflineIgnoreDuration(), 60);
    LeaveFor(75);
    ASSERT_TRUE(Offer());
    EXPECT_DOUBLE_EQ(Offer()->Duration, 75);
}

TEST_F(IncomeTest, AnAbsenceLongerThanTheBankIsPaidForTheBankTimeOnce) {
    StartSynced();
    LeaveFor(5 * 3600);
    ASSERT_TRUE(Offer());
    EXPECT_DOUBLE_EQ(Offer()->Duration, bankTime);
    EXPECT_DOUBLE_EQ(Offer()->Amount, SumOf(10, 4) * bankTime * bankRate);
    // Still pending a minute later (the bonus is not collected): the same offer, no second one.
    Run(60);
    LeaveFor(0);
    EXPECT_DOUBLE_EQ(Offer()->Amount, SumOf(10, 4) * bankTime * bankRate);
    Collect();
    EXPECT_FALSE(Income()->OfflineIncome().IsAny());
    LeaveFor(30);
    EXPECT_FALSE(Offer());
}

TEST_F(IncomeTest, PendingIncomeKeepsCountingFromTheEarlierStart) {
    StartSynced();
    LeaveFor(600);
    ASSERT_TRUE(Offer());
    const double start = Progress()->OfflineIncomeStartTime();
    Run(10);
    LeaveFor(600);
    EXPECT_EQ(Progress()->OfflineIncomeStartTime(), start);
    ASSERT_TRUE(Offer());
    EXPECT_DOUBLE_EQ(Offer()->Duration, 1210);
}

TEST_F(IncomeTest, NoOwnedBuildingPaysNothing) {
    StartGame();
    ASSERT_TRUE(WaitForSync());
    Run(5);
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(Income()->GetIncomeForDuration(100, false), 0);
    LeaveFor(3000);
    EXPECT_FALSE(Offer());
}

TEST_F(IncomeTest, UnverifiedIncomeWaitsForTrustedTimeAndIsPaidOnce) {
    StartSynced();
    Restart();
    clock->SetEndpointReachable(false);
    clock->PassAway(2 * 3600);
    StartGame();
    Run(10);
    EXPECT_EQ(PendingReports(), 0);
    // Shown as waiting for the time host (so the player sees it and the warning sign can tell why).
    ASSERT_EQ(WaitingReports(), 1);
    EXPECT_FALSE(reports.back().IsVerified);
    EXPECT_DOUBLE_EQ(reports.back().Duration, bankTime);
    EXPECT_FALSE(Income()->OfflineIncome().IsVerified);
    clock->SetEndpointReachable(true);
    ASSERT_TRUE(WaitForSync());
    ASSERT_EQ(PendingReports(), 1);
    EXPECT_TRUE(Offer()->IsVerified);
    EXPECT_DOUBLE_EQ(Offer()->Duration, bankTime);
    Collect();
    Run(40);  // two more synchronisations
    EXPECT_EQ(PendingReports(), 1);
}

TEST_F(IncomeTest, TheDeviceClockMovedBackADayGivesNothing) {
    StartSynced();
    Restart();
    clock->SetEndpointReachable(false);
    clock->MoveDeviceClock(-24 * 3600);
    StartGame();
    Run(10);
    clock->SetEndpointReachable(true);
    ASSERT_TRUE(WaitForSync());
    Run(5);
    EXPECT_EQ(PendingReports(), 0);
    // ...and the offline clock runs from the true time on: a real absence afterwards is paid normally.
    LeaveFor(100);
    ASSERT_TRUE(Offer());
    EXPECT_DOUBLE_EQ(Offer()->Duration, 100);
}

TEST_F(IncomeTest, TheDeviceClockMovedForwardAYearPaysOnlyWhatTrustedTimeAllows) {
    StartSynced();
    Restart();
    clock->SetEndpointReachable(false);
    clock->MoveDeviceClock(365 * 24 * 3600.0);
    clock->PassAway(600);
    StartGame();
    Run(10);
    EXPECT_EQ(PendingReports(), 0);
    // Waiting for the host, the figure shown is already what the boot clock counted, not a year.
    ASSERT_EQ(WaitingReports(), 1);
    EXPECT_NEAR(reports.back().Duration, 600, 1);
    clock->SetEndpointReachable(true);
    ASSERT_TRUE(WaitForSync());
    ASSERT_EQ(PendingReports(), 1);
    // The real absence: ten minutes, the ten seconds of waiting, the retry pause before the answer and one
    // round more: the host's answer is a year from the device clock, so it is believed when the next agrees.
    EXPECT_GE(Offer()->Duration, 610);
    EXPECT_LE(Offer()->Duration, 610 + 2 * Common::SyncTime::shortPause + frameTime);
}

TEST_F(IncomeTest, PausingAndResumingPaysEachSecondOnce) {
    StartSynced();
    const double sum = SumOf(10, 4);
    const double before = Soft();
    const double start = engine::Time::GameTime();
    // A phone resumes with focus and pause both, so every return starts the income session twice.
    for (int i = 0; i < 3; ++i) {
        Run(0.25);
        LeaveFor(0);
        LeaveFor(0);
    }
    Run(10 - (engine::Time::GameTime() - start));
    const double seconds = engine::Time::GameTime() - start;
    // Payments fall on whole seconds of the session: about one per second, never two at once.
    EXPECT_NEAR((Soft() - before) / sum, seconds, 1.01);
}

TEST_F(IncomeTest, AnIncomeRateBoostDoublesWhatIsPaidEachSecondAndTaps) {
    StartSynced();
    const double sum = SumOf(10, 4);
    Boosts()->Activate(Boost("IncomeRate"), Gameplay::BoostsController::ActivationCause::Free);
    EXPECT_EQ(Income()->IncomeRate(), 2);
    EXPECT_DOUBLE_EQ(Income()->GetIncomeForDuration(1, false), 2 * sum);
    EXPECT_DOUBLE_EQ(Income()->GetIncomeForDuration(1, true), sum * bankRate);
    Run(0.5);
    double before = Soft();
    Run(10);
    EXPECT_DOUBLE_EQ(Soft() - before, 10 * 2 * sum);
    before = Soft();
    EXPECT_DOUBLE_EQ(Income()->ApplyIncrementIncome(2), 4);  // increment 1 × boost 2 × combo 2
    EXPECT_DOUBLE_EQ(Soft() - before, 4);
}

TEST_F(IncomeTest, AQueuedIncomeBoostCountsFromItsStart) {
    StartSynced();
    const double sum = SumOf(10, 4);
    using Cause = Gameplay::BoostsController::ActivationCause;
    Boosts()->Activate(Boost("IncomeRate"), Cause::Free);    // ×2 for 60 s
    Boosts()->Activate(Boost("IncomeRateX3"), Cause::Hard);  // ×3 for 120 s after it
    EXPECT_EQ(Income()->IncomeRate(), 2);
    // A widget reads the queue a moment before the first boost ends: the read drops it (it ends within
    // half a second) while the next one has not begun yet.
    Run(59.75);
    ASSERT_EQ(Progress()->TemporalBoosts().size(), 1u);
    Run(1.5);
    EXPECT_EQ(Income()->IncomeRate(), 3);
    const double before = Soft();
    Run(10);
    EXPECT_DOUBLE_EQ(Soft() - before, 10 * 3 * sum);
    Run(110);
    EXPECT_EQ(Income()->IncomeRate(), 1);
    EXPECT_TRUE(Progress()->TemporalBoosts().empty());
}

TEST_F(IncomeTest, OfflineTextFormIsAmountHoursAndVerification) {
    Info info{1500, 1800, true, 0};
    EXPECT_EQ(info.ToString(), "(1.5a / 0.50h [True])");
    info = {0.7, 0, false, 0};
    EXPECT_FALSE(info.IsAny());
    info.Amount = 1;
    EXPECT_FALSE(info.IsAny());
}

// A save edited to hold the running income boost 12,500 times over: only one of them can be in a queue
// the game made, so the income is doubled, not doubled 12,500 times until money is no longer a number.
TEST_F(IncomeTest, ASavedQueueOfSimultaneousBoostsMultipliesTheIncomeOnce) {
    StartSynced();
    Boosts()->Activate(Boost("IncomeRate"), Gameplay::BoostsController::ActivationCause::Free);
    Run(1.5);
    Restart();
    const std::filesystem::path global = dir / "global.slot";
    nlohmann::json saved = nlohmann::json::parse(std::ifstream(global));
    ASSERT_EQ(saved["temporalBoosts"].size(), 1u);
    const nlohmann::json boost = saved["temporalBoosts"][0];
    for (int i = 1; i < 12500; ++i) saved["temporalBoosts"].push_back(boost);
    std::ofstream(global, std::ios::trunc) << saved.dump();
    StopEngine();
    StartEngine();
    StartGame();
    ASSERT_TRUE(WaitForSync());
    EXPECT_EQ(Progress()->TemporalBoosts().size(), 1u);
    EXPECT_EQ(Income()->IncomeRate(), 2);
    Run(0.5);
    const double before = Soft();
    Run(10);
    EXPECT_DOUBLE_EQ(Soft() - before, 10 * 2 * SumOf(10, 4));
}

}  // namespace
}  // namespace EconomyTesting
