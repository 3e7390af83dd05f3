// Trusted time believes only plausible answers (plain numbers inside the window this program can run
// in), and one wild answer of a host never moves it: an answer far from the time in force, or before
// the last time believed, waits until a second, later answer agrees with it.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "data/sync_time.h"
#include "data/time_belief.h"
#include "engine/settings.h"
#include "tests/common/misbehaving_server.h"
#include "tests/data/remote_fixture.h"

namespace {

using Common::SyncTime;
using Common::TimeBelief;

constexpr const char* kHost = "http://time.test";
constexpr const char* kEndpoint = "http://time.test/timestamp.php";
constexpr double twentyYears = 20 * 365.25 * 86400;
constexpr double oneDay = 86400;

std::string Text(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", t);
    return text;
}

TEST(TrustedTimeAnswer, ImplausibleAnswersAreRefusedWithTheirReason) {
    struct Case {
        std::string body;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"1e20", "outside the plausible window"},
        {"-1000", "outside the plausible window"},
        {"0", "outside the plausible window"},
        {"NaN", "not a number"},
        {"nan", "not a number"},
        {"1600000000", "outside the plausible window"},  // 2020: before this program existed
        {"6000000000", "outside the plausible window"},  // 2160
        {"1700000000", ""},
        {"1700000000.5\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string reason;
        auto value = SyncTime::CheckAnswer(c.body, reason);
        EXPECT_EQ(value.has_value(), std::string(c.reason).empty()) << reason;
        if (!value) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

TEST(TrustedTimeAnswer, TimesAreClampedBeforeTheyBecomeIntegers) {
    EXPECT_EQ(SyncTime::WholeSeconds(1'700'000'000.9), 1'700'000'000);
    EXPECT_EQ(SyncTime::WholeSeconds(std::numeric_limits<double>::quiet_NaN()), 0);
    for (double huge : {1e20, std::numeric_limits<double>::infinity(), 1e308}) {
        SCOPED_TRACE(huge);
        EXPECT_EQ(SyncTime::WholeSeconds(huge), static_cast<int64_t>(SyncTime::latestPlausibleTime));
        EXPECT_EQ(SyncTime::WholeSeconds(-huge), -static_cast<int64_t>(SyncTime::latestPlausibleTime));
    }
}

TEST(TrustedTimeBelief, OneAnswerAloneIsBelievedOnlyWhenItAgreesWithTheTimeInForce) {
    using V = TimeBelief::Verdict;
    const double device = 1'700'000'000, last = device - 60;
    struct Case {
        const char* what;
        double ahead;        // the first answer, seconds ahead of the time in force (the device clock here)
        double lastTrusted;  // 0: none yet
        double roundSeconds;
        V first;
        double secondAhead;  // the second answer, 15 s later, seconds ahead of the device clock then (a
                             // believed first answer put the time in force that far ahead)
        V second;
    };
    const double tolerance = TimeBelief::agreementTolerance;
    const Case cases[] = {
        {"on time", 0.4, last, 0, V::Agrees, 0.4, V::Agrees},
        {"a whole second of the host's rounding", -0.9, 0, 0, V::Agrees, 0, V::Agrees},
        {"just inside the tolerance", tolerance, last, 0, V::Agrees, tolerance, V::Agrees},
        {"a slow round widens it", tolerance + 2, last, 2.5, V::Agrees, tolerance + 2, V::Agrees},
        {"just outside, then true", tolerance + 0.5, last, 0, V::Doubted, 0, V::Agrees},
        {"twenty years ahead, then true", twentyYears, last, 0, V::Doubted, 0, V::Agrees},
        {"a day ahead, then true", oneDay + 1, last, 0, V::Doubted, 0, V::Agrees},
        {"an hour behind, then true", -3600, last, 0, V::Doubted, 0, V::Agrees},
        // A host whose clock really differs says so twice: believed at its second answer.
        {"a day ahead twice", oneDay + 1, last, 0, V::Doubted, oneDay + 1 + 2, V::Confirmed},
        {"twenty years ahead twice", twentyYears, 0, 0, V::Doubted, twentyYears, V::Confirmed},
        {"two wild answers that disagree", oneDay, last, 0, V::Doubted, 2 * oneDay, V::Doubted},
        // Before the last trusted time (a poisoned one from an older run): true answers need two.
        {"true, but long before the last trusted time", 0, device + twentyYears, 0, V::Doubted, 0, V::Confirmed},
        {"a little before the last trusted time", 0, device + TimeBelief::backwardsTolerance - 1, 0, V::Agrees, 0,
         V::Agrees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeBelief belief;
        EXPECT_EQ(belief.Judge(device + c.ahead, device, device, c.lastTrusted, c.roundSeconds), c.first);
        EXPECT_EQ(belief.HasDoubt(), c.first == V::Doubted);
        // The time in force is still the device clock: nothing was believed from a doubted answer.
        const double later = device + 15;
        const double inForce = c.first == V::Doubted ? later : later + c.ahead;
        EXPECT_EQ(belief.Judge(later + c.secondAhead, later, inForce, c.lastTrusted, 0), c.second);
    }
}

class TrustedTimeTest : public RemoteTest::RemoteFixture {
protected:
    TrustedTimeTest() {
        SyncTime::SetHost(kHost);
        SyncTime::OnSync().Add([this](double t) { syncs.push_back(t); });
    }
    ~TrustedTimeTest() override { SyncTime::SetHost(std::string(SyncTime::defaultHost)); }
    SyncTime& Syncer() { return *SyncTime::Instance(); }
    double Delta() const { return SyncTime::SyncedTime() - SyncTime::DeviceTime(); }
    int Requests() const { return transport->RequestCount(kEndpoint); }
    // Answers `ahead` seconds ahead of the device clock until told otherwise.
    void HostAhead(double ahead) { transport->Answer(kEndpoint, 200, Text(deviceNow + ahead)); }
    // Steps until the endpoint was asked once more and that answer was handled.
    void NextRound() {
        const int before = Requests();
        ASSERT_TRUE(StepUntil([&] { return Requests() > before; }, 20));
        driver.Step(2);
    }

    std::vector<double> syncs;
};

TEST_F(TrustedTimeTest, RefusedAnswersAreFailedSyncsWarnedOnceAndTheLastTrustedTimeIsKept) {
    int asked = 0;
    for (const char* body : {"1e20", "-1000", "0", "NaN"}) {
        SCOPED_TRACE(body);
        transport->Answer(kEndpoint, 200, body);
        if (asked == 0) Syncer().Sync();
        ASSERT_TRUE(StepUntil([&] { return transport->RequestCount(kEndpoint) > asked; }, 5));
        ++asked;
        StepUntil([] { return false; }, 0.5);  // the answer is handled
        EXPECT_FALSE(SyncTime::IsSynced());
    }
    EXPECT_EQ(SyncTime::SyncedTime(), deviceNow) << "no refused answer moved the trusted time";
    EXPECT_EQ(log->Count("Time: sync failed"), 1u) << LogText();
    EXPECT_TRUE(log->Contains("the answer 100000000000000000000 is outside the plausible window")) << LogText();

    // A good answer ends the episode and is remembered, in this run and the next.
    HostAhead(1);
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 5));
    EXPECT_TRUE(log->Contains("Time: sync failed: works again after ")) << LogText();
    EXPECT_NEAR(SyncTime::LastTrustedTime(), std::floor(deviceNow + 1), 1);
    EXPECT_EQ(engine->GetSettings().GetString(SyncTime::lastTrustedTimeKey), Text(deviceNow + 1));
}

struct Jump {
    const char* name;
    double seconds;
};

class HostJumps : public TrustedTimeTest, public ::testing::WithParamInterface<Jump> {};

TEST_P(HostJumps, OneAnswerFarAheadIsNotBelievedAndTheTrueAnswersAfterItAre) {
    HostAhead(0);
    Syncer().Sync();
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 2));
    const double trusted = SyncTime::LastTrustedTime();

    // One answer far ahead, in the round after the 15-second pause...
    HostAhead(GetParam().seconds);
    NextRound();
    EXPECT_FALSE(SyncTime::IsSynced());
    EXPECT_NEAR(Delta(), 0, 0.5) << "trusted time did not move";
    EXPECT_EQ(SyncTime::LastTrustedTime(), trusted);
    EXPECT_EQ(engine->GetSettings().GetString(SyncTime::lastTrustedTimeKey), Text(trusted));
    EXPECT_TRUE(log->Contains("it is believed once a second answer agrees")) << LogText();
    EXPECT_EQ(syncs.size(), 1u) << "nobody heard of it";

    // ...then the host answers truly again, three seconds later: believed at once.
    HostAhead(0);
    NextRound();
    EXPECT_TRUE(SyncTime::IsSynced());
    EXPECT_NEAR(Delta(), 0, 0.5);
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_NEAR(syncs[1], deviceNow, 1);
    EXPECT_FALSE(log->Contains("trusted time moves by")) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Jumps, HostJumps,
                         ::testing::Values(Jump{"TwentyYears", twentyYears}, Jump{"OneDay", oneDay + 1},
                                           Jump{"TenMinutes", 600}, Jump{"AnHourBack", -3600}),
                         [](const ::testing::TestParamInfo<Jump>& info) { return std::string(info.param.name); });

TEST_F(TrustedTimeTest, APoisonedLastTrustedTimeMovesBackToTrueAnswersWithAWarning) {
    // An older run believed a host twenty years ahead.
    const double poisoned = deviceNow + twentyYears;
    engine->GetSettings().SetString(SyncTime::lastTrustedTimeKey, Text(poisoned));
    HostAhead(0);
    Syncer().Sync();
    driver.Step(2);
    EXPECT_FALSE(SyncTime::IsSynced()) << "one true answer alone does not overrule it";
    EXPECT_TRUE(log->Contains("and before the last trusted time " + Text(poisoned))) << LogText();

    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, SyncTime::shortPause + 1));
    EXPECT_NEAR(Delta(), 0, 0.5);
    EXPECT_TRUE(LoggedAs("Time: the last trusted time moves back from " + Text(poisoned) + " to " + Text(deviceNow),
                         engine::LogLevel::Warning))
        << LogText();
    EXPECT_NEAR(SyncTime::LastTrustedTime(), deviceNow, 1);
    EXPECT_EQ(engine->GetSettings().GetString(SyncTime::lastTrustedTimeKey), Text(deviceNow));
    // From then on every true answer is believed alone.
    log->Clear();
    NextRound();
    EXPECT_TRUE(SyncTime::IsSynced());
    EXPECT_FALSE(log->Contains("Time: sync failed")) << LogText();
}

TEST_F(TrustedTimeTest, AHostWhoseClockReallyDiffersIsBelievedAtItsSecondAnswer) {
    // The device clock is a day behind; the host is right and says so every time.
    HostAhead(oneDay);
    Syncer().Sync();
    driver.Step(2);
    EXPECT_FALSE(SyncTime::IsSynced());
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, SyncTime::shortPause + 1));
    EXPECT_NEAR(Delta(), oneDay, 0.5);
    EXPECT_TRUE(LoggedAs("Time: a second answer agrees with " + Text(deviceNow + oneDay) + ": trusted time moves by " +
                             Text(oneDay) + " s",
                         engine::LogLevel::Warning))
        << LogText();
    ASSERT_EQ(syncs.size(), 1u);
    // The next rounds agree with the time now in force.
    NextRound();
    EXPECT_TRUE(SyncTime::IsSynced());
    EXPECT_EQ(syncs.size(), 2u);
}

// Over real HTTP: the answer is one number, so more than a few hundred bytes is not read at all, even
// when it would read as a number (padding around it).
TEST(TrustedTimeDownload, AnAnswerLongerThanANumberIsRefusedAsTooLarge) {
    hardening::MisbehavingServer server;
    engine::Web::ResetTransport();
    engine::ScopedLogCapture log;
    engine::Engine e;
    engine::HeadlessDriver driver(e);
    SyncTime::SetHost(server.Url(""));
    struct Case {
        const char* what;
        std::string body;
        bool believed;
    };
    const std::string now = Text(SyncTime::DeviceTime());
    const std::vector<Case> cases = {
        {"a number padded past the limit", now + std::string(SyncTime::maxAnswerBytes, ' '), false},
        {"the number alone", now, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetText(c.body);
        log->Clear();
        if (first) SyncTime::Instance()->Sync();
        first = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        auto answered = [&] { return SyncTime::IsSynced() || log->Contains("Time: sync failed"); };
        while (!answered() && std::chrono::steady_clock::now() < giveUp) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(SyncTime::IsSynced(), c.believed);
        if (!c.believed) {
            EXPECT_TRUE(log->Contains("Time: sync failed (Response too large)"));
        }
    }
    SyncTime::SetHost(std::string(SyncTime::defaultHost));
}

}  // namespace
