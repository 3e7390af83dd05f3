// The queue of timed boosts: boosts run one after another, expired ones are purged.

#include <vector>

#include "tests/data/progress/progress_fixture.h"

using ProgressTesting::ProgressFixture;
using Boost = Data::Progress::TemporalBoostInfo;

namespace {

class TemporalBoostsTest : public ProgressFixture {
protected:
    // The fixture goes first because it starts the game that Progress() returns. The listener
    // stores a copy of the queue at each change, so tests can check both how often it was
    // announced and what it held.
    void SetUp() override {
        ProgressFixture::SetUp();
        progress = Progress();
        ASSERT_NE(progress, nullptr);
        progress->OnTemporalBoostsChanged.Add([this](const Data::Progress::BoostQueue& q) { changes.push_back(q); });
    }
    Data::Progress* progress = nullptr;
    std::vector<Data::Progress::BoostQueue> changes;
};

TEST_F(TemporalBoostsTest, ABoostQueuedBehindAnotherStartsWhenThatOneEnds) {
    const double start = now;
    progress->AddBoost("A", 150);
    now += 50;  // A has 100 s left
    progress->AddBoost("B", 60);
    // B gets its full 60 s counted from the end of A, not from the moment it was added: it runs
    // from start + 150 to start + 210, although it was queued at start + 50.
    Data::Progress::BoostQueue expected{{"A", start, start + 150}, {"B", start + 150, start + 210}};
    EXPECT_EQ(progress->TemporalBoosts(), expected);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back(), expected);
    EXPECT_TRUE(progress->TemporalBoosts()[0].IsActive());
    EXPECT_FALSE(progress->TemporalBoosts()[1].IsActive());
}

TEST_F(TemporalBoostsTest, OnlyTheFirstBoostMayLastLongerThanAnHour) {
    progress->AddBoost("Long", 7200);
    progress->AddBoost("Queued", 7200);
    const auto& queue = progress->TemporalBoosts();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].expireTime - queue[0].startTime, 7200);
    EXPECT_EQ(queue[1].startTime, queue[0].expireTime);
    EXPECT_EQ(queue[1].expireTime - queue[1].startTime, Boost::maxDuration);
}

TEST_F(TemporalBoostsTest, BoostsEndingWithinHalfASecondArePurgedFromTheFront) {
    progress->AddBoost("A", 10);
    progress->AddBoost("B", 10);
    // Forgets the two announcements made by AddBoost, so that only those of the purge are counted.
    changes.clear();
    now += 19.6;  // A ended, B ends in 0.4 s
    progress->CheckTemporalBoosts();
    EXPECT_TRUE(progress->TemporalBoosts().empty());
    // Two boosts left the queue but it was announced once, after both were gone.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].empty());

    progress->AddBoost("C", 10);
    changes.clear();
    now += 9.4;  // C ends in 0.6 s: still running
    progress->CheckTemporalBoosts();
    EXPECT_EQ(progress->TemporalBoosts().size(), 1u);
    // A check that removes nothing must not announce anything.
    EXPECT_TRUE(changes.empty());
}

// A queue saved with a boost that ended while the game was closed: the new boost must not be chained
// behind it into the past.
TEST_F(TemporalBoostsTest, ANewBoostIsNotChainedBehindOneThatEndedLongAgo) {
    progress->AddBoost("A", 60);
    progress->Save(true);
    Restart();
    now += 3600;
    // Restart() puts a new game in place of the old one, so the pointer from SetUp must not be
    // used any longer.
    progress = Progress();
    progress->AddBoost("B", 60);
    // Chained behind A, the new boost would have started about 3540 s ago and been over before it
    // began.
    EXPECT_EQ(progress->TemporalBoosts(), (Data::Progress::BoostQueue{{"B", now, now + 60}}));
}

TEST_F(TemporalBoostsTest, ABoostWithADurationThatIsNotANumberIsRefused) {
    // Every comparison with NaN is false, so a plain test such as "duration <= 0" would let it
    // through, and its end would never count as reached.
    progress->AddBoost("Broken", std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(progress->TemporalBoosts().empty());
    EXPECT_TRUE(changes.empty());
}

TEST(TemporalBoostInfoTest, DurationShiftAndOrder) {
    const Boost early{"x", 100, 50};  // ends before it starts
    EXPECT_EQ(early.Duration(), 0);
    const Boost hour{"y", 0, 5000};
    EXPECT_EQ(hour.Duration(), Boost::maxDuration);
    // The shifted end is the new start plus Duration(), so the cut length is used and not the
    // stored span, which would end at 5010.
    EXPECT_EQ(hour.Shifted(10), (Boost{"y", 10, 10 + Boost::maxDuration}));
    // The earlier start decides: by end time (5000 against 50) or by name the order would be the
    // other way round.
    EXPECT_LT(hour.CompareTo(early), 0);
    EXPECT_GT(early.CompareTo(hour), 0);
    EXPECT_EQ(hour.CompareTo(hour), 0);
    EXPECT_TRUE(hour.IsActive(1));
    // Both ends are excluded, so a boost is not yet active at the very second it starts.
    EXPECT_FALSE(hour.IsActive(0));
    EXPECT_FALSE(hour.IsActive(5000));
}

}  // namespace
