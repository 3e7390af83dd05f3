// The day's bonus against the clock: days in a row, a day missed, a clock moved back or ahead, a restart
// the same day, and a time host that has not answered. It is paid at most once a day.

#include <gtest/gtest.h>

#include "data/sync_time.h"
#include "economy/daily_bonus.h"
#include "tests/economy/economy_fixture.h"

namespace EconomyTesting {
namespace {

using Gameplay::DailyBonus;
constexpr double day = DailyBonus::secondsPerDay;

class DailyBonusTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Common::SyncTime::SetHost("");  // a desktop without a time host: the device and boot clocks decide
        StartGame();
        Run(1);
        ASSERT_FALSE(DailyBonus::Due()) << "a game's first day is counted, not paid";
    }
    double Gems() { return Progress()->GetMoney(Common::Currency::Hard); }
    // Closed for `seconds` of true time, then opened again.
    void ComeBackAfter(double seconds, bool reboot = false) {
        Restart();
        clock->PassAway(seconds);
        if (reboot) clock->Reboot();
        StartGame();
        Run(1);
    }
    // Claims today's offer; the gems it paid (0 for none).
    double ClaimToday() {
        const auto offer = DailyBonus::Due();
        if (!offer) return 0;
        const double before = Gems();
        EXPECT_TRUE(DailyBonus::Claim(*offer));
        EXPECT_FALSE(DailyBonus::Claim(*offer)) << "paid twice";
        EXPECT_FALSE(DailyBonus::Due());
        return Gems() - before;
    }
    int DueStreak() {
        const auto offer = DailyBonus::Due();
        return offer ? offer->streak : 0;
    }
};

TEST_F(DailyBonusTest, DaysInARowPayMoreAndADayMissedStartsTheCountAgain) {
    const double expected[] = {3, 4, 5, 6, 8, 12, 12};  // the 2nd to the 8th day in a row
    for (double gems : expected) {
        ComeBackAfter(day);
        EXPECT_EQ(ClaimToday(), gems);
    }
    ComeBackAfter(2 * day);  // a day without a visit
    EXPECT_EQ(DueStreak(), 1);
    EXPECT_EQ(ClaimToday(), 2);
    ComeBackAfter(day);
    EXPECT_EQ(ClaimToday(), 3);
}

TEST_F(DailyBonusTest, TheSameDayOffersNothingMoreAndAnOfferNotTakenWaits) {
    ComeBackAfter(day);
    ASSERT_EQ(DueStreak(), 2);
    ComeBackAfter(600);  // closed without collecting: the offer is still there
    EXPECT_EQ(ClaimToday(), 3);
    ComeBackAfter(3600);
    EXPECT_FALSE(DailyBonus::Due());
    ComeBackAfter(3600, true);  // a restart of the machine changes nothing
    EXPECT_FALSE(DailyBonus::Due());
    const double before = Gems();
    EXPECT_FALSE(DailyBonus::Claim({DailyBonus::DayOf(clock->DeviceTime()), 2, 3, true}));
    EXPECT_EQ(Gems(), before);
}

TEST_F(DailyBonusTest, AClockMovedBackOffersNothingAndChangesNothing) {
    ComeBackAfter(day);
    ASSERT_EQ(ClaimToday(), 3);
    // Days back, with the machine restarted so the boot clock cannot tell.
    clock->MoveDeviceClock(-3 * day);
    ComeBackAfter(60, true);
    EXPECT_FALSE(DailyBonus::Due());
    // The clock put right again the same day: still claimed.
    clock->MoveDeviceClock(3 * day);
    ComeBackAfter(60);
    EXPECT_FALSE(DailyBonus::Due());
    // The next real day goes on with the count.
    ComeBackAfter(day);
    EXPECT_EQ(DueStreak(), 3);
}

TEST_F(DailyBonusTest, AClockMovedAheadCountsOnlyWhatTheBootClockCountedUntilTheMachineRestarts) {
    ComeBackAfter(day);
    ASSERT_EQ(ClaimToday(), 3);
    clock->MoveDeviceClock(day);
    ComeBackAfter(60);  // the device says tomorrow, the boot clock a minute
    EXPECT_FALSE(DailyBonus::Due());
    ComeBackAfter(60, true);  // after a restart only the device clock is there to ask
    EXPECT_EQ(DueStreak(), 3);
}

TEST_F(DailyBonusTest, WhileTheIncomeRoutineRunsANewDayIsOfferedWithoutARestart) {
    ComeBackAfter(day);
    ASSERT_EQ(ClaimToday(), 3);
    LeaveFor(day);  // in the background overnight, then back
    EXPECT_EQ(DueStreak(), 3);
}

class DailyBonusWithHost : public EconomyFixture {};

TEST_F(DailyBonusWithHost, NothingIsOfferedUntilTheHostAnswersAndThenItsTimeCounts) {
    StartGame();
    ASSERT_TRUE(WaitForSync());
    Run(1);
    ASSERT_FALSE(DailyBonus::Due());  // the first day
    // The device clock a day ahead: the host's time says it is still today.
    clock->MoveDeviceClock(day);
    Restart();
    clock->PassAway(600);
    StartGame();
    ASSERT_TRUE(WaitForSync());
    EXPECT_FALSE(DailyBonus::Due());
    // The next day, but the host cannot be reached: nothing until it answers.
    Restart();
    clock->PassAway(day);
    clock->SetEndpointReachable(false);
    StartGame();
    Run(5);
    EXPECT_FALSE(DailyBonus::Due());
    clock->SetEndpointReachable(true);
    ASSERT_TRUE(WaitForSync());
    const auto offer = DailyBonus::Due();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->streak, 2);
}

TEST(DailyBonusRewards, GrowForAWeekThenHold) {
    const int expected[] = {2, 2, 3, 4, 5, 6, 8, 12, 12, 12};  // streaks 0 (bad data) to 9
    for (int streak = 0; streak < 10; ++streak) EXPECT_EQ(DailyBonus::GemsForStreak(streak), expected[streak]) << streak;
    EXPECT_EQ(DailyBonus::DayOf(0), 0);
    EXPECT_EQ(DailyBonus::DayOf(day - 0.001), 0);
    EXPECT_EQ(DailyBonus::DayOf(day), 1);
}

}  // namespace
}  // namespace EconomyTesting
