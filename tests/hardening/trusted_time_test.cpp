// Trusted time believes only plausible answers: plain numbers inside the window this program can run
// in, and never earlier than the last time it believed (kept across runs).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "data/sync_time.h"
#include "engine/settings.h"
#include "tests/remote/remote_fixture.h"

namespace {

using Common::SyncTime;

constexpr const char* kHost = "http://time.test";
constexpr const char* kEndpoint = "http://time.test/timestamp.php";

// "%.0f" writes the number in plain digits with no exponent or fraction, rounded to a whole
// second.
std::string Text(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", t);
    return text;
}

TEST(TrustedTimeAnswer, ImplausibleAnswersAreRefusedWithTheirReason) {
    // The table builds its borderline answers from this value. 1600000000 is both outside the
    // window and earlier than this, yet the window is the expected reason, so the window check has
    // to come before the comparison with the last trusted time.
    const double last = 1'700'000'000;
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
        {Text(last - 3600), "before the last trusted time"},
        {Text(last - SyncTime::backwardsTolerance + 1), ""},  // a small step back is the host's own clock
        {Text(last + 86400), ""},
        {"1700000000.5\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string reason;
        auto value = SyncTime::CheckAnswer(c.body, last, reason);
        // An empty expected reason turns into "must be accepted", so one table serves both
        // outcomes.
        EXPECT_EQ(value.has_value(), std::string(c.reason).empty()) << reason;
        if (!value) {
            // A substring search is enough here, since the reported reason may carry more text,
            // such as the refused number.
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
    std::string reason;
    // 1680000000 is 20,000,000 seconds before the last time used in the table and would be refused
    // there; a last time of 0 switches that comparison off.
    EXPECT_TRUE(SyncTime::CheckAnswer("1680000000", 0, reason)) << "nothing trusted yet: only the window counts";
}

TEST(TrustedTimeAnswer, TimesAreClampedBeforeTheyBecomeIntegers) {
    // The fraction is dropped, not rounded: .9 of a second does not reach the next whole one.
    EXPECT_EQ(SyncTime::WholeSeconds(1'700'000'000.9), 1'700'000'000);
    // Converting NaN or an out-of-range double to an integer is undefined behaviour in C++, so
    // such values need an answer before the cast.
    EXPECT_EQ(SyncTime::WholeSeconds(std::numeric_limits<double>::quiet_NaN()), 0);
    for (double huge : {1e20, std::numeric_limits<double>::infinity(), 1e308}) {
        SCOPED_TRACE(huge);
        // Both signs are cut to the same magnitude, so even infinity yields a number that fits
        // int64_t.
        EXPECT_EQ(SyncTime::WholeSeconds(huge), static_cast<int64_t>(SyncTime::latestPlausibleTime));
        EXPECT_EQ(SyncTime::WholeSeconds(-huge), -static_cast<int64_t>(SyncTime::latestPlausibleTime));
    }
}

class TrustedTimeTest : public RemoteTest::RemoteFixture {
protected:
    TrustedTimeTest() { SyncTime::SetHost(kHost); }
    // The host is static and outlives the fixture, so it is put back for the tests that run later
    // in the same process.
    ~TrustedTimeTest() override { SyncTime::SetHost(std::string(SyncTime::defaultHost)); }
    SyncTime& Syncer() { return *SyncTime::Instance(); }
};

TEST_F(TrustedTimeTest, RefusedAnswersAreFailedSyncsWarnedOnceAndTheLastTrustedTimeIsKept) {
    // RequestCount is a running total, so this follows how many requests earlier rounds have used
    // up.
    int asked = 0;
    for (const char* body : {"1e20", "-1000", "0", "NaN"}) {
        SCOPED_TRACE(body);
        transport->Answer(kEndpoint, 200, body);
        // Only the first request is started by hand; the later rounds rely on the syncer asking
        // again by itself after a refusal.
        if (asked == 0) Syncer().Sync();
        ASSERT_TRUE(StepUntil([&] { return transport->RequestCount(kEndpoint) > asked; }, 5));
        ++asked;
        // The condition is never true, so this simply steps for the whole limit, and its result is
        // ignored on purpose.
        StepUntil([] { return false; }, 0.5);  // the answer is handled
        EXPECT_FALSE(SyncTime::IsSynced());
    }
    EXPECT_EQ(SyncTime::SyncedTime(), deviceNow) << "no refused answer moved the trusted time";
    // Four refusals in a row make one episode and therefore one line in the log.
    EXPECT_EQ(log->Count("Time: sync failed"), 1u) << LogText();
    // The single warning belongs to the first answer, 1e20, which is written out in full digits.
    EXPECT_TRUE(log->Contains("the answer 100000000000000000000 is outside the plausible window")) << LogText();

    // A good answer ends the episode and is remembered, in this run and the next.
    transport->Answer(kEndpoint, 200, Text(deviceNow + 100));
    ASSERT_TRUE(StepUntil([] { return SyncTime::IsSynced(); }, 5));
    EXPECT_TRUE(log->Contains("Time: sync failed: works again after ")) << LogText();
    EXPECT_NEAR(SyncTime::LastTrustedTime(), std::floor(deviceNow + 100), 1);
    EXPECT_EQ(engine->GetSettings().GetString(SyncTime::lastTrustedTimeKey), Text(deviceNow + 100));

    // A host answering from an hour before that is not believed.
    log->Clear();
    // This lies 3600 seconds before the time just trusted, the same gap that the table of answers
    // above expects to be refused.
    transport->Answer(kEndpoint, 200, Text(deviceNow + 100 - 3600));
    // The good answer left IsSynced true, so the drop shows that a new sync has begun to replace
    // it.
    ASSERT_TRUE(StepUntil([] { return !SyncTime::IsSynced(); }, 20));
    ASSERT_TRUE(StepUntil([&] { return log->Contains("Time: sync failed"); }, 5));
    EXPECT_TRUE(log->Contains("is before the last trusted time")) << LogText();
    // Had the refused answer been used, the difference would be 100 - 3600 = -3500.
    EXPECT_NEAR(SyncTime::SyncedTime() - SyncTime::DeviceTime(), 100, 0.5) << "the difference believed stays";
}

}  // namespace
