// Offline income measured on the machine's own clocks when no time host is set (the device clock, never
// more than the boot clock counted while the machine ran on, nothing for a clock moved back), what a
// new game stores before any of that, and trusted time that a host answering wildly once cannot move.

#include <gtest/gtest.h>

#include <string>

#include "data/slot_files.h"
#include "data/sync_time.h"
#include "engine/data_folder.h"
#include "tests/economy/economy_fixture.h"

namespace EconomyTesting {
namespace {

using Info = Gameplay::IncomeController::OfflineIncomeInfo;

class OfflineClocks : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Common::SyncTime::SetHost("");  // the clock's stand-in host goes: a desktop without a time host
    }
    // 10 stones and 4 glass, played for a few seconds, then closed.
    void PlayAndClose() {
        StartGameWith(10, 4);
        Run(5);
        Restart();
    }
    std::optional<Info> LastOffer() const {
        if (reports.empty() || !reports.back().IsAny()) return std::nullopt;
        return reports.back();
    }
    std::string GlobalSlotText() { return engine->Data().ReadText(Data::SlotFiles::FileName("global")).value_or(""); }
};

struct Away {
    const char* name;
    double deviceClockMoved;  // the player sets the device clock this far, before coming back
    double timePassed;        // the time that really passes while the game is closed
    bool reboot;              // the machine restarts meanwhile
    double paid;              // seconds of absence paid (the bank holds 3600)
};

class NoTimeHost : public OfflineClocks, public ::testing::WithParamInterface<Away> {};

TEST_P(NoTimeHost, TheAbsenceIsMeasuredOnTheDeviceClockAndCheckedByTheBootClock) {
    const Away& a = GetParam();
    PlayAndClose();
    clock->PassAway(a.timePassed);
    clock->MoveDeviceClock(a.deviceClockMoved);
    if (a.reboot) clock->Reboot();
    StartGame();
    Run(1);
    if (a.paid == 0) {
        EXPECT_FALSE(LastOffer()) << LastOffer()->ToString();
        EXPECT_FALSE(Income()->OfflineIncome().IsAny());
    } else {
        ASSERT_TRUE(LastOffer());
        EXPECT_TRUE(LastOffer()->IsVerified) << "no host to wait for: it may be paid";
        EXPECT_FALSE(LastOffer()->IsVerifiedByHost);
        EXPECT_NEAR(LastOffer()->Duration, a.paid, frameTime);
        EXPECT_NEAR(LastOffer()->Amount, SumOf(10, 4) * LastOffer()->Duration * bankRate, 1e-6);
    }
    EXPECT_FALSE(Common::SyncTime::IsSynced());
}

INSTANTIATE_TEST_SUITE_P(
    Absences, NoTimeHost,
    ::testing::Values(Away{"TenMinutes", 0, 600, false, 600}, Away{"TwoHoursCappedByTheBank", 0, 7200, false, bankTime},
                      Away{"AMinuteShort", 0, 59, false, 0},
                      // The clock moved back pays nothing, however long the absence.
                      Away{"ClockMovedBack", -86400, 7200, false, 0}, Away{"ClockMovedBackAcrossAReboot", -86400, 7200, true, 0},
                      // Moved ahead: the boot clock counts what really passed, while the machine ran on.
                      Away{"ClockMovedAheadNoTimePassed", 86400, 30, false, 0},
                      Away{"ClockMovedAheadTenMinutesPassed", 86400, 600, false, 600},
                      // After a restart the boot clock says nothing; the device clock alone counts, capped.
                      Away{"ClockMovedAheadAcrossAReboot", 86400, 30, true, bankTime},
                      Away{"TwoHoursAcrossAReboot", 0, 7200, true, bankTime}),
    [](const ::testing::TestParamInfo<Away>& info) { return std::string(info.param.name); });

TEST_F(OfflineClocks, TheTimePlayedNeverCountsAsTimeAwayWhateverTheDeviceClockDoes) {
    StartGameWith(10, 4);
    Run(5);
    // The player sets the clock a day back while playing, and forward again once the game is closed.
    clock->MoveDeviceClock(-86400);
    Run(100);
    Restart();
    clock->MoveDeviceClock(86400);
    clock->PassAway(600);
    clock->Reboot();  // so that only the device clock measures the absence
    StartGame();
    Run(1);
    ASSERT_TRUE(LastOffer());
    EXPECT_NEAR(LastOffer()->Duration, 600, 1) << "the day the clock was back is not paid";
}

TEST_F(OfflineClocks, ACollectedIncomeIsPaidOnceAndTheNextAbsenceCountsFromThen) {
    PlayAndClose();
    clock->PassAway(7200);
    StartGame();
    Run(1);
    ASSERT_TRUE(LastOffer());
    Progress()->AddMoney(Common::Currency::Soft, LastOffer()->Amount);
    Income()->MarkOfflineIncomeReceived();
    Run(30);
    LeaveFor(120);
    ASSERT_TRUE(LastOffer());
    EXPECT_DOUBLE_EQ(LastOffer()->Duration, 120);
}

struct Host {
    const char* name;
    bool set;
    bool reachable;
};

class NewGameStart : public OfflineClocks, public ::testing::WithParamInterface<Host> {};

// A new game's offline clock has not started; the moment in 2038 that stands for it is never written,
// and the first save holds a real start with its boot clock reading.
TEST_P(NewGameStart, TheFirstSaveHoldsARealOfflineStart) {
    if (GetParam().set) Common::SyncTime::SetHost("http://time.sim");
    clock->SetEndpointReachable(GetParam().reachable);
    StartGameWith(10, 4);
    Run(3);
    Restart();
    const std::string saved = GlobalSlotText();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find("2147483647"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"offlineIncomeStartBootId\""), std::string::npos) << saved;
    EXPECT_NEAR(Progress()->OfflineIncomeStartTime(), clock->DeviceTime(), 5);
    EXPECT_FALSE(Progress()->OfflineIncomeStartBoot().bootId.empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, NewGameStart,
                         ::testing::Values(Host{"NoHost", false, false}, Host{"HostReachable", true, true},
                                           Host{"HostUnreachable", true, false}),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

TEST_F(OfflineClocks, ASaveWhoseOfflineClockNeverStartedPaysNothingAndStartsIt) {
    // A save of an older version: the 2038 start, written out.
    engine->Data().WriteText(Data::SlotFiles::FileName("global"),
                             R"({"version": 2, "time": 0, "offlineIncomeStartTime": 2147483647.0, "money": [0, 0],
                                 "bankLevel": 0, "moneySoftIncrementLevel": 0, "ownedBuildings": [], "temporalBoosts": []})");
    StopEngine();
    StartEngine();
    StartGameWith(10, 4);
    Run(1);
    EXPECT_FALSE(LastOffer());
    EXPECT_NEAR(Progress()->OfflineIncomeStartTime(), clock->DeviceTime(), 2);
}

// A host that is set but cannot be reached all session: the time played before its first answer is
// not paid as time away when it does answer.
TEST_F(OfflineClocks, WithTheHostUnreachableTheTimePlayedIsNotPaidOnceItAnswers) {
    Common::SyncTime::SetHost("http://time.sim");
    StartGameWith(10, 4);
    ASSERT_TRUE(WaitForSync());
    Run(5);
    Restart();
    clock->SetEndpointReachable(false);
    StartGame();
    Run(30 * 60);
    clock->SetEndpointReachable(true);
    ASSERT_TRUE(WaitForSync());
    Run(5);
    EXPECT_FALSE(LastOffer()) << LastOffer()->ToString();
}

struct Jump {
    const char* name;
    double seconds;
};

class HostJumpsOnce : public EconomyFixture, public ::testing::WithParamInterface<Jump> {};

TEST_P(HostJumpsOnce, ARunningBoostSurvivesAndNoOfflineIncomeFollowsTheJump) {
    StartGameWith(10, 4);
    ASSERT_TRUE(WaitForSync());
    Boosts()->Activate(Boost("IncomeRateX3"), Gameplay::BoostsController::ActivationCause::Hard);  // x3, 120 s
    const double endsAt = clock->TrueTime() + 120;
    ASSERT_EQ(Income()->IncomeRate(), 3);
    const double trusted = Common::SyncTime::LastTrustedTime();
    // The next answer is far ahead; the ones after it are true again.
    clock->JumpEndpoint(GetParam().seconds);
    const int answered = clock->RequestsAnswered();
    ASSERT_TRUE(driver->RunUntil([&] { return clock->RequestsAnswered() > answered; }, 200));
    Run(1);
    EXPECT_FALSE(Common::SyncTime::IsSynced());
    EXPECT_NEAR(Common::SyncTime::SyncedTime(), clock->TrueTime(), 1);
    ASSERT_EQ(Progress()->TemporalBoosts().size(), 1u) << "the boost is still running";
    EXPECT_EQ(Income()->IncomeRate(), 3);
    EXPECT_EQ(Common::SyncTime::LastTrustedTime(), trusted);
    // An absence right after the jump pays that absence, not a bank.
    LeaveFor(60);
    ASSERT_TRUE(WaitForSync());
    Run(1);
    ASSERT_FALSE(reports.empty());
    EXPECT_GE(reports.back().Duration, 60);
    EXPECT_LE(reports.back().Duration, 60 + Common::SyncTime::shortPause + 2);
    // The boost ends when it really ends.
    Run(endsAt - 2 - clock->TrueTime());
    EXPECT_EQ(Progress()->TemporalBoosts().size(), 1u);
    EXPECT_EQ(Income()->IncomeRate(), 3);
    Run(3);
    EXPECT_TRUE(Progress()->TemporalBoosts().empty());
    EXPECT_EQ(Income()->IncomeRate(), 1);
}

INSTANTIATE_TEST_SUITE_P(Jumps, HostJumpsOnce,
                         ::testing::Values(Jump{"TwentyYears", 20 * 365.25 * 86400}, Jump{"OneDay", 86400 + 1},
                                           Jump{"AnHour", 3600}),
                         [](const ::testing::TestParamInfo<Jump>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace EconomyTesting
