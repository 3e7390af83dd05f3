/*
 * Checks the calculations behind the boost timers with fixed times in place of a clock and without
 * starting the engine. The first three tests turn an end time and the current time into what a
 * view shows: whether it is usable or visible, its text, and when to look again. The queue tests
 * go through a fixture that supplies made-up boosts, a lookup by name and a test of kind, and then
 * read the icons and the countdown from the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/boosts/boost_timing.h"

using namespace UI::Boosts;

namespace {

struct FakeBoost {
    std::string name;
    std::string kind;
};

struct QueueEntry {
    std::string name;
    double startTime, expireTime;
};

TEST(AdsCooldownView, UsableOnceTheCooldownIsOverAndRecheckedASecondLater) {
    AdsCooldownView waiting = AdsCooldownView::For(1000, 990);
    EXPECT_FALSE(waiting.interactable);
    // The end is 1000 + 1, a second after the cooldown itself.
    EXPECT_EQ(waiting.countdownEnd, 1001);
    EXPECT_TRUE(AdsCooldownView::For(0, 990).interactable);  // no record: always usable
    EXPECT_TRUE(AdsCooldownView::For(989.5, 990).interactable);
}

TEST(CountdownTick, ShowsTheTimeLeftAndStopsAtZero) {
    CountdownTick running = CountdownTick::For(1090, 1000);
    // 1090 - 1000 leaves 90 seconds, shown as one minute and thirty seconds.
    EXPECT_EQ(running.text, "1Minute 30Second");
    EXPECT_TRUE(running.goesOn);
    CountdownTick over = CountdownTick::For(1000, 1005);
    // Five seconds late gives -5, which is shown as zero.
    EXPECT_EQ(over.text, "0Second");
    EXPECT_FALSE(over.goesOn);
}

TEST(TemporalCooldownView, StaysWhileABoostRunsAndHidesForTheRestOfTheCooldown) {
    // The advert cooldown ends before the running boost expires: visible throughout.
    EXPECT_TRUE(TemporalCooldownView::For(true, 1100, 1000).visible);
    // The cooldown ended at 900, before the current 1000, so the view shows with no boost running.
    EXPECT_TRUE(TemporalCooldownView::For(false, 900, 1000).visible);
    TemporalCooldownView hidden = TemporalCooldownView::For(false, 1100, 1000);
    EXPECT_FALSE(hidden.visible);
    // A duration, 1100 - 1000, and not a point in time.
    EXPECT_EQ(hidden.showAgainIn, 100);
}

class TemporalQueue : public ::testing::Test {
protected:
    std::vector<FakeBoost> boosts{{"IncomeRateX2", "IncomeRate"}, {"IncomeRateX3", "IncomeRate"}, {"TimeMachine", "PassiveIncome"}};
    // Returns pointers into boosts, so that vector must not change while a view is in use.
    const FakeBoost* Resolve(const std::string& name) const {
        for (const FakeBoost& b : boosts)
            if (b.name == name) return &b;
        return nullptr;
    }
    TemporalQueueView<FakeBoost> View(const std::vector<QueueEntry>& queue, size_t images) const {
        return TemporalQueueView<FakeBoost>::For(
            queue, images, &boosts[0], [this](const std::string& n) { return Resolve(n); },
            [](const FakeBoost& b) { return b.kind == "IncomeRate"; });
    }
};

TEST_F(TemporalQueue, OneIconPerQueuedBoostAndACountdownToTheLastOfItsKind) {
    // The last entry expires at 250, earlier than the one before it, so 400 shows that the latest
    // expiry counts and not the last position.
    std::vector<QueueEntry> queue{{"IncomeRateX2", 0, 100}, {"IncomeRateX3", 100, 400}, {"IncomeRateX2", 400, 250}};
    auto view = View(queue, 3);
    ASSERT_EQ(view.icons.size(), 3u);
    EXPECT_EQ(view.icons[1]->name, "IncomeRateX3");
    EXPECT_EQ(view.countdownEnd, 400);
    EXPECT_TRUE(view.ShowsTimer());
    // Fewer images than boosts: the first ones show; unknown names and other kinds add no time.
    queue.push_back({"Unknown", 0, 9000});
    // Either of the added expiry times would exceed 400 if it were counted.
    queue.push_back({"TimeMachine", 0, 8000});
    auto two = View(queue, 2);
    EXPECT_EQ(two.icons.size(), 2u);
    EXPECT_EQ(two.countdownEnd, 400);
}

TEST_F(TemporalQueue, AnEmptyQueueShowsItsOwnIconAndNoTimer) {
    auto view = View({}, 3);
    ASSERT_EQ(view.icons.size(), 1u);
    EXPECT_EQ(view.icons[0], &boosts[0]);
    EXPECT_FALSE(view.ShowsTimer());
}

}  // namespace
