/*
 * Drives the money animations by hand: the tests pass in the time of a tap or the length of a
 * frame, so no engine or real clock takes part. Counters, coins and labels are stepped in loops
 * until they report that they are done, and the results are checked along the way and at the end.
 * Most steps are 1/60 s; longer ones check that the outcome does not hang on the frame rate.
 * Bounds are used where the exact curve is free to change, and exact values where a number or text
 * is fixed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/extensions.h"
#include "ui/money/coin_flight.h"
#include "ui/money/rolling_counter.h"
#include "ui/money/tap_combo.h"

using UI::CoinFlight;
using UI::FloatingLabel;
using UI::SwarmSize;
using UI::TapCombo;
using UI::Indicators::RollingCounter;

namespace {

TEST(TapCombo, TapsTenToFourteenOfEveryFifteenPayDouble) {
    TapCombo combo;
    float now = 5;
    for (int tap = 1; tap <= 45; ++tap, now += 0.2f) {
        TapCombo::Tap result = combo.Register(now);
        // Tap 15 gives 0 here and pays single, so a cycle is nine single taps, five double ones
        // and one more single. Over 45 taps the window opens on taps 10, 25 and 40.
        int inCycle = tap % 15;
        bool doubled = inCycle >= 10;
        EXPECT_EQ(result.rate, doubled ? 2 : 1) << "tap " << tap;
        EXPECT_EQ(result.opensWindow, inCycle == 10) << "tap " << tap;
        EXPECT_EQ(result.inWindow, doubled) << "tap " << tap;
    }
}

TEST(TapCombo, APauseOfASecondStartsAgain) {
    TapCombo combo;
    // Nine taps at 0, 0.5 and so on up to 4 s, so the next tap is measured from 4.
    for (int tap = 0; tap < 9; ++tap) combo.Register(0.5f * tap);
    EXPECT_EQ(combo.ComboCount(), 9);
    EXPECT_EQ(combo.Register(4 + 0.99f).rate, 2);  // 0.99 s after the last: the tenth quick tap
    EXPECT_EQ(combo.Register(6).rate, 1);  // a second or more: tap 1 again
    EXPECT_EQ(combo.ComboCount(), 1);
    combo.Reset();
    // The time goes back from 6 to 0.1, so after Reset a tap has to count as the first whatever
    // came before.
    EXPECT_EQ(combo.Register(0.1f).rate, 1);
    EXPECT_EQ(combo.ComboCount(), 1);
}

TEST(TapCombo, ACycleOfZeroLengthDoesNotDivideByZero) {
    TapCombo combo;
    combo.comboFinish = 0;
    combo.comboStart = 2;
    EXPECT_EQ(combo.Register(0).rate, 1);
    // The second quick tap reaches comboStart and pays double even though the cycle has no length.
    EXPECT_EQ(combo.Register(0.1f).rate, 2);
}

TEST(RollingCounter, SoftCounterRollsToItsNewValue) {
    RollingCounter counter(RollingCounter::Style::Soft);
    counter.Reset(0);
    counter.SetTarget(1000000);
    int frames = 0;
    std::vector<double> shown;
    // The cap ends the loop if the counter never settles; the bound of 120 frames then fails
    // instead of the test hanging.
    while (counter.IsRolling() && frames < 1000) {
        counter.Step(1 / 60.0f);
        shown.push_back(counter.Current());
        ++frames;
    }
    // A fraction of a second... of frames, at 60 per second, rising all the way.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 120);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(counter.Current(), 1000000);
    EXPECT_EQ(counter.Text(), Common::Extensions::ToPostfixNotation(1000000, true));
    // Comparing with the formatter alone would let a change of the format itself pass; the literal
    // pins it.
    EXPECT_EQ(counter.Text(), "1.00b");
}

TEST(RollingCounter, HardCounterStopsWithinOneAndShowsWholeNumbers) {
    RollingCounter counter(RollingCounter::Style::Hard);
    counter.Reset(10);
    EXPECT_EQ(counter.Text(), "10");
    counter.SetTarget(250);
    counter.Step(1 / 60.0f);
    EXPECT_GT(counter.Current(), 10);
    EXPECT_LT(counter.Current(), 250);
    while (counter.IsRolling()) counter.Step(1 / 60.0f);
    EXPECT_EQ(counter.Text(), "250");
    counter.SetTarget(250.6);  // within one: shown at once
    EXPECT_TRUE(counter.Step(1 / 60.0f));
    EXPECT_FALSE(counter.IsRolling());
}

TEST(RollingCounter, ALongFrameNeverOvershoots) {
    RollingCounter counter(RollingCounter::Style::Soft);
    counter.Reset(0);
    counter.SetTarget(5000);
    // One step as long as thirty ordinary frames; it may reach the target but not pass it.
    counter.Step(0.5f);
    EXPECT_LE(counter.Current(), 5000);
    while (counter.IsRolling()) counter.Step(0.5f);
    EXPECT_EQ(counter.Current(), 5000);
}

TEST(CoinFlight, ACoinStartingAtItsTargetLandsAtOnce) {
    CoinFlight coin = CoinFlight::Launch(0, {100, 200}, {100, 200}, 40, 250, 0.3f, {0.5f, 0});
    EXPECT_TRUE(coin.landed);
    EXPECT_TRUE(coin.Step(1 / 60.0f, {100, 200}, 1100, 250));
    EXPECT_FLOAT_EQ(coin.position.x, 100);
}

TEST(CoinFlight, CoinsOfASwarmBurstOutAndLandOnTheTarget) {
    const glm::vec2 spawn{270, 300}, target{60, 920};
    // The diagonal is that of a 540 × 960 screen: the root of 540² + 960² is about 1101.
    const float diagonal = 1101, gravity = 250;
    for (int index = 0; index < 40; ++index) {
        CoinFlight coin = CoinFlight::Launch(index, spawn, target, 40, gravity, 0.5f, {0.3f, -0.4f});
        ASSERT_FALSE(coin.landed);
        int frames = 0;
        while (!coin.Step(1 / 60.0f, target, diagonal, gravity) && frames < 600) ++frames;
        // The count stays under 600, ten seconds of frames, only when Step has reported a landing.
        EXPECT_LT(frames, 600) << "coin " << index << " never landed";
        EXPECT_LT(glm::distance(coin.position, target), 200) << "coin " << index;
    }
    // Successive coins fan out: their first velocities point in different directions.
    CoinFlight a = CoinFlight::Launch(0, spawn, target, 40, gravity, 0, {});
    CoinFlight b = CoinFlight::Launch(1, spawn, target, 40, gravity, 0, {});
    // Normalized, so a difference in speed alone does not count; 0.05 between unit vectors is an
    // angle of about three degrees.
    EXPECT_GT(glm::distance(glm::normalize(a.velocity), glm::normalize(b.velocity)), 0.05f);
}

TEST(SwarmSize, CoinsGrowLogarithmicallyWithTheAmount) {
    struct Case {
        double amount;
        int small, big;
    };
    // The close pairs sit on either side of a jump: small goes from 3 to 5 at 3.5, big from 6 to 7
    // at 7. From 100 to 1e6 big gains 65, a pace that would carry 1e300 far past 250, so the last
    // row pins the upper limits.
    const Case cases[] = {
        {-5, 0, 0}, {0.5, 0, 0}, {3.4, 3, 3}, {3.5, 5, 3}, {6.9, 5, 6}, {7, 5, 7},
        {10, 6, 9}, {100, 8, 25}, {1e6, 17, 90}, {1e300, 25, 250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwarmSize::SmoothSmall(c.amount), c.small) << c.amount;
        EXPECT_EQ(SwarmSize::SmoothBig(c.amount), c.big) << c.amount;
    }
}

TEST(FloatingLabel, DriftsSlowsAndFades) {
    FloatingLabel label;
    label.velocity = {0, 100};
    int frames = 0;
    float lastAlpha = 1;
    // Twelve steps of 0.125 s make exactly 1.5 s, with no rounding in binary, and the thirteenth
    // returns false.
    while (label.Step(0.125f, 1.5f)) {
        EXPECT_LE(label.alpha, lastAlpha);
        lastAlpha = label.alpha;
        ++frames;
    }
    EXPECT_EQ(frames, 12);  // alive through its last instant, gone after it
    EXPECT_LT(label.velocity.y, 30);
    EXPECT_GT(label.position.y, 50);
    EXPECT_LT(lastAlpha, 0.3f);
}

}  // namespace
