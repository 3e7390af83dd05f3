// Trusted time against a table transport: the difference to the endpoint's clock, when it is vouched
// for, the retry and re-sync pauses on real time, and what the background does to a running round.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/sync_time.h"
#include "tests/data/remote_fixture.h"

namespace {

using Common::SyncTime;

// SetHost gets the host, while the transport is keyed by the full address that SyncTime builds
// from it. If the two constants drift apart, requests miss the prepared answers.
constexpr const char* kHost = "http://time.test";
constexpr const char* kEndpoint = "http://time.test/timestamp.php";

// Three decimals keep the quarter second of the fixture's device clock, which the 1e-3 tolerances
// on the difference rely on.
std::string Seconds(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", t);
    return text;
}
// Matches the log, which prints times without decimals: 1700000000.25 appears as 1700000000.
std::string WholeSeconds(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", t);
    return text;
}

// The device clock stands still unless a test moves deviceNow, while real time advances with the
// frames. Differences can therefore be checked closely however long a test steps.
class SyncTimeTest : public RemoteTest::RemoteFixture {
protected:
    SyncTimeTest() {
        SyncTime::SetHost(kHost);
        SyncTime::OnSync().Add([this](double t) { syncs.push_back(t); });
    }
    // The host is static and outlives the fixture, so it is put back for whatever test runs next.
    ~SyncTimeTest() override { SyncTime::SetHost(std::string(SyncTime::defaultHost)); }

    // The endpoint answers with its clock `offset` seconds ahead of the device. A few seconds, so that
    // each answer agrees with the time in force and is believed alone (what one wild answer does is
    // the subject of the hardening tests).
    void EndpointAhead(double offset, double delay = 0) {
        // The body is fixed when this is called. Moving deviceNow afterwards, or a long delay,
        // does not change the time the endpoint reports.
        transport->Answer(kEndpoint, 200, Seconds(deviceNow + offset), delay);
    }
    int Requests() const { return transport->RequestCount(kEndpoint); }
    double Delta() const { return SyncTime::SyncedTime() - SyncTime::DeviceTime(); }
    // Steps until the endpoint has been asked `count` times in all; the real time of that request.
    double StepUntilRequest(int count, double seconds = 30) {
        // EXPECT is used because ASSERT cannot return from a function with a result. On a time-out
        // the failure is recorded and the current real time is still returned. If the count is
        // already reached, the result is simply the time now.
        EXPECT_TRUE(StepUntil([&] { return Requests() >= count; }, seconds)) << "request " << count;
        return engine::Time::RealTime();
    }
    SyncTime& Syncer() {
        SyncTime* instance = SyncTime::Instance();
        EXPECT_NE(instance, nullptr);
        return *instance;
    }

    std::vector<double> syncs;
};

TEST_F(SyncTimeTest, BeforeAnyAnswerTrustedTimeIsDeviceTime) {
    // Exact equality holds because no difference has been measured yet, so nothing may be added to
    // the device clock.
    EXPECT_EQ(SyncTime::SyncedTime(), SyncTime::DeviceTime());
    EXPECT_EQ(SyncTime::DeviceTime(), deviceNow);
    EXPECT_FALSE(SyncTime::IsSynced());

    EndpointAhead(3, 2);  // on its way for a while
    Syncer().Sync();
    StepUntilRealTime(1);
    deviceNow += 500;
    EXPECT_EQ(SyncTime::SyncedTime(), deviceNow);
    EXPECT_FALSE(SyncTime::IsSynced());
    // The line was logged when Sync was called, before the clock moved by 500 s, hence the
    // subtraction.
    EXPECT_TRUE(log->Contains("Time " + WholeSeconds(deviceNow - 500) + " before sync")) << LogText();
}

TEST_F(SyncTimeTest, AnAnswerSetsTheDifferenceUntilTheNextAnswer) {
    // Taken before the device clock is moved, so later checks measure against the endpoint's own
    // clock.
    const double endpointTime = deviceNow + 3;
    EndpointAhead(3);
    Syncer().Sync();
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 1));
    EXPECT_NEAR(Delta(), 3, 1e-3);
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_NEAR(syncs[0], endpointTime, 1e-3) << "OnSync gets the endpoint's time";
    EXPECT_TRUE(LoggedInOrder({"before sync", "Time " + WholeSeconds(endpointTime) + " at sync"})) << LogText();

    // The player moves the device clock: trusted time moves with it, the difference stays.
    deviceNow += 3600;
    EXPECT_NEAR(SyncTime::SyncedTime(), deviceNow + 3, 1e-3);
    EXPECT_TRUE(SyncTime::IsSynced());

    // The next answer (15 s later) measures the difference anew: the endpoint's clock went on 15 s only.
    // It is an hour from the time in force, so it is believed when the answer after it agrees.
    transport->Answer(kEndpoint, 200, Seconds(endpointTime + 15));
    // The limit covers the 15 s pause, the short pause after the doubted answer and a second to
    // spare.
    ASSERT_TRUE(StepUntil([&] { return syncs.size() == 2; }, 15 + SyncTime::shortPause + 1));
    // One request for the first sync, one for the doubted answer and one for the answer that
    // confirms it.
    EXPECT_EQ(Requests(), 3);
    EXPECT_TRUE(log->Contains("Time: a second answer agrees with ")) << LogText();
    EXPECT_NEAR(SyncTime::SyncedTime(), endpointTime + 15, 1e-3);
    // The difference is 3 + 15 - 3600 = -3582: the endpoint advanced 15 s while the device clock
    // jumped an hour.
    EXPECT_NEAR(Delta(), 3 + 15 - 3600, 1e-3);
}

TEST_F(SyncTimeTest, AFailedRoundKeepsTheDifferenceAndRetriesAfterThreeSeconds) {
    EndpointAhead(3);
    Syncer().Sync();
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 1));

    struct Case {
        const char* name;
        int status;  // 0: no answer at all
        std::string body;
    };
    const std::vector<Case> failures = {
        {"not a number", 200, "soon"},
        {"number with trailing text", 200, "1700000100 s"},
        {"empty body", 200, ""},
        {"an HTTP error with a number in its body", 500, Seconds(deviceNow + 5000)},
        {"no answer", 0, ""},
    };
    // The first request is already made, so this returns the present moment, just after the sync.
    // That is where the 15 s pause starts.
    double lastRequest = StepUntilRequest(1);
    bool first = true;
    for (const Case& failure : failures) {
        SCOPED_TRACE(failure.name);
        if (failure.status == 0)
            transport->Fail(kEndpoint, "Cannot connect to destination host");
        else
            transport->Answer(kEndpoint, failure.status, failure.body);
        // Read after the new reply is in place, so the next request counted is the one that
        // receives it.
        const int before = Requests();
        const double at = StepUntilRequest(before + 1);
        // The round after a success waits 15 s, every round after a failure 3 s.
        EXPECT_NEAR(at - lastRequest, first ? 15 : 3, 0.05);
        lastRequest = at;
        first = false;
        // These replies have no delay; two frames let the round handle them before the state is
        // checked.
        driver.Step(2);
        EXPECT_FALSE(SyncTime::IsSynced());
        EXPECT_NEAR(Delta(), 3, 1e-3) << "the last known difference stays";
        EXPECT_EQ(syncs.size(), 1u);
    }

    // This is 4 s from the difference in force, close enough to be believed alone. The 0.1 s
    // tolerance below would fail if a confirming round were needed.
    EndpointAhead(-1);
    StepUntilRequest(Requests() + 1);
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 1));
    EXPECT_NEAR(engine::Time::RealTime() - lastRequest, 3, 0.1);
    EXPECT_NEAR(Delta(), -1, 1e-3);
    EXPECT_EQ(syncs.size(), 2u);
}

TEST_F(SyncTimeTest, SyncWhileARoundRunsOnlyLogs) {
    EndpointAhead(3, 1);
    Syncer().Sync();
    Syncer().Sync();
    // The second call logs its line but must not send a request, which the request count at the
    // end confirms.
    EXPECT_EQ(log->Count("before sync"), 2u);
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 2));
    Syncer().Sync();  // also while it waits for the next round
    EXPECT_EQ(log->Count("before sync"), 3u);
    // The answer came at about 1 s, so the next regular round is due near 16 s. Stopping at 10 s
    // means a second request could only come from the extra calls.
    StepUntilRealTime(10);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(syncs.size(), 1u);
    EXPECT_EQ(log->Count("at sync"), 1u);
}

// Lets pausing and losing focus run through the same tests. Lambdas without captures convert to
// these plain function pointers.
struct Background {
    const char* name;
    void (*leave)(engine::Engine&);
    void (*come_back)(engine::Engine&);
};

class SyncInBackground : public SyncTimeTest, public ::testing::WithParamInterface<Background> {};

TEST_P(SyncInBackground, LeavingDropsTheRequestAndComingBackStartsANewOne) {
    EndpointAhead(3, 2);
    Syncer().Sync();
    // The answer is due at 2 s, so the round is still waiting when the program leaves.
    StepUntilRealTime(0.5);
    GetParam().leave(*engine);
    driver.Step(2);
    EXPECT_EQ(engine::Web::PendingCount(), 0u) << "the request was dropped";
    EXPECT_EQ(transport->PendingCount(), 0u);

    // Long past the 2 s answer and both the 3 s and 15 s pauses, so a round still running in the
    // background would have shown itself.
    StepUntilRealTime(30);
    EXPECT_FALSE(SyncTime::IsSynced()) << "the dropped answer is never read";
    EXPECT_TRUE(syncs.empty());
    EXPECT_EQ(Requests(), 1) << "no round runs in the background";
    EXPECT_EQ(Delta(), 0);

    GetParam().come_back(*engine);
    // A single frame must be enough to start the new round; the old pause or delay is not resumed.
    driver.Step();
    EXPECT_EQ(log->Count("before sync"), 2u);
    EXPECT_EQ(Requests(), 2);
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 3));
    EXPECT_NEAR(Delta(), 3, 1e-3);
}

TEST_P(SyncInBackground, LeavingKeepsTheDifferenceAndTheSyncedFlag) {
    EndpointAhead(3);
    Syncer().Sync();
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 1));
    GetParam().leave(*engine);
    driver.Step();
    EXPECT_TRUE(SyncTime::IsSynced());
    EXPECT_NEAR(Delta(), 3, 1e-3);

    // Coming back does not wait out the 15 s pause that the stopped round was in.
    EndpointAhead(2, 0.5);
    // The half-second delay on the new answer leaves time to see the synced flag cleared while the
    // old difference would still apply.
    const double back = engine::Time::RealTime();
    GetParam().come_back(*engine);
    driver.Step();
    EXPECT_EQ(Requests(), 2);
    EXPECT_FALSE(SyncTime::IsSynced()) << "the new round vouches for nothing until its answer";
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 2));
    // Well under the 15 s pause, and also under the 3 s retry, so the answer was believed alone.
    EXPECT_LT(engine::Time::RealTime() - back, 1);
    EXPECT_NEAR(Delta(), 2, 1e-3);
}

// The two notifications have opposite senses: true means leaving for NotifyPause but coming back
// for NotifyFocus.
INSTANTIATE_TEST_SUITE_P(
    Ways, SyncInBackground,
    ::testing::Values(Background{"Pause", [](engine::Engine& e) { e.NotifyPause(true); },
                                 [](engine::Engine& e) { e.NotifyPause(false); }},
                      Background{"Focus", [](engine::Engine& e) { e.NotifyFocus(false); },
                                 [](engine::Engine& e) { e.NotifyFocus(true); }}),
    [](const ::testing::TestParamInfo<Background>& info) { return std::string(info.param.name); });

// The parameter is the time scale. At 0 game time stands still, so pauses counted in game time
// would never end.
class Resync : public SyncTimeTest, public ::testing::WithParamInterface<double> {};

TEST_P(Resync, EveryFifteenSecondsOfRealTime) {
    engine::Time::SetTimeScale(GetParam());
    EndpointAhead(3);
    Syncer().Sync();
    const double firstRequest = engine::Time::RealTime();
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 1));
    const double synced = engine::Time::RealTime();

    // Set during the pause, so the second round gets it. Its delay makes the stretch between
    // request and answer observable.
    EndpointAhead(4, 0.5);
    StepUntilRealTime(synced + 15 - 0.05);
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(SyncTime::IsSynced());
    const double second = StepUntilRequest(2, 1);
    EXPECT_NEAR(second - synced, 15, 0.05);
    EXPECT_FALSE(SyncTime::IsSynced()) << "a new round runs";
    EXPECT_NEAR(Delta(), 3, 1e-3) << "and the old difference stands until its answer";

    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 1));
    EXPECT_NEAR(Delta(), 4, 1e-3);
    // The pause runs from the answer, not the request, so the third request follows the second
    // sync by 15 s and fits the 16 s limit.
    StepUntilRequest(3, 16);
    // The third answer is still 0.5 s away, so two syncs are expected after three requests.
    EXPECT_EQ(syncs.size(), 2u);
    // Two pauses of 15 s plus the 0.5 s answer delay add up to more than 30 s.
    EXPECT_GT(engine::Time::RealTime() - firstRequest, 30);
    if (GetParam() == 0) {
        EXPECT_EQ(engine::Time::GameTime(), 0) << "game time stood still throughout";
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Resync, ::testing::Values(1.0, 0.0));

TEST(SyncTimeEndpoint, HostAndPath) {
    struct Case {
        const char* host;
        const char* url;
    };
    // The first entry names its type so that the list's element type can be deduced; the rest may
    // then use bare braces. The cases show that a trailing slash is not doubled and that a path in
    // the host is kept.
    for (const Case c : {Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/timestamp.php"},
                         {"http://time.test/", "http://time.test/timestamp.php"},
                         {"https://time.test/api", "https://time.test/api/timestamp.php"}}) {
        SCOPED_TRACE(c.host);
        SyncTime::SetHost(c.host);
        EXPECT_EQ(SyncTime::EndpointUrl(), c.url);
    }
    SyncTime::SetHost(std::string(SyncTime::defaultHost));
}

// Only the form of the number is judged here: 0 and -12.5 pass, although CheckAnswer refuses
// implausible times such as 0 afterwards.
TEST(SyncTimeAnswer, OnlyAPlainFiniteNumberIsATime) {
    struct Accepted {
        const char* body;
        double value;
    };
    for (const Accepted c : {Accepted{"1700000000", 1700000000}, {" 1700000000.25\r\n", 1700000000.25}, {"+5", 5},
                             {"-12.5", -12.5}, {"1.7e9", 1.7e9}, {"0", 0}, {".5", 0.5}}) {
        SCOPED_TRACE(c.body);
        std::optional<double> value = SyncTime::ParseAnswer(c.body);
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(*value, c.value);
    }
    // Several of these, such as "0x10", "inf" and "nan", are accepted by strtod, so a bare call to
    // it would not do. "1e400" is well formed but overflows a double.
    for (const char* body : {"", " \n", "soon", "12abc", "1 2", "0x10", "inf", "-inf", "nan", "1e400", "1,5", "--5",
                             "+-5", "+", ".", "e5", "1e", "1700000000<br>"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(SyncTime::ParseAnswer(body).has_value());
    }
    // A hundred ones is about 1.1e99, a finite double, so the length must be the reason for
    // refusing it.
    EXPECT_FALSE(SyncTime::ParseAnswer(std::string(100, '1')).has_value()) << "absurdly long";
    // The literal is split because "\000" would be read as one octal escape. The explicit length
    // of 5 keeps the characters after the NUL, where a C string would end at "17" and pass.
    EXPECT_FALSE(SyncTime::ParseAnswer(std::string_view("17\0" "00", 5)).has_value()) << "an embedded NUL";
}

}  // namespace
