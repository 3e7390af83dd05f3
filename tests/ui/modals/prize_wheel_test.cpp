/*
 * Checks a prize wheel in two parts: the weighted draw that picks a prize index, and the animation
 * that turns the wheel until that prize is under the pointer. The draw treats weights as counts of
 * tickets, so it can be checked exactly by ticket and statistically over many rolls. The spin is a
 * state machine: Start gives it the angle and the prize, then Advance moves it on by the frame
 * time while the tests read its phase, angle and scale between steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/log.h"
#include "ui/roulette/prize_draw.h"
#include "ui/roulette/wheel_spin.h"

using UI::Modals::PrizeDraw;
using UI::Modals::WheelSpin;

namespace {

// Weights 1, 3 and 6 make ten tickets: ticket 0 is prize 0, 1 to 3 are prize 1, 4 to 9 are prize
// 2. Ticket 10 is one past the last and gives -1.
TEST(PrizeDraw, TicketsAreConsecutiveRangesInPrizeOrder) {
    const std::array<int, 3> weights{1, 3, 6};
    const int expected[] = {0, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    for (int ticket = 0; ticket < 10; ++ticket)
        EXPECT_EQ(PrizeDraw::IndexForTicket(weights, ticket), expected[ticket]) << ticket;
    EXPECT_EQ(PrizeDraw::IndexForTicket(weights, 10), -1);
    // A negative weight (bad data) has no tickets.
    const std::array<int, 3> withNegative{-5, 2, 1};
    // The -5 counts as 0, so the total is 0 + 2 + 1 = 3 and ticket 0 already belongs to prize 1.
    EXPECT_EQ(PrizeDraw::TotalTickets(withNegative), 3);
    EXPECT_EQ(PrizeDraw::IndexForTicket(withNegative, 0), 1);
}

TEST(PrizeDraw, ManyDrawsMatchTheWeights) {
    const std::array<int, 3> weights{1, 3, 6};
    std::mt19937 random(7);
    std::array<int, 3> wins{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++wins[static_cast<size_t>(PrizeDraw::Roll(weights, random))];
    EXPECT_NEAR(wins[0] / double(draws), 0.1, 0.01);
    EXPECT_NEAR(wins[1] / double(draws), 0.3, 0.01);
    EXPECT_NEAR(wins[2] / double(draws), 0.6, 0.01);
}

TEST(PrizeDraw, AllWeightsZeroWarnAndDrawUniformly) {
    engine::ScopedLogCapture log;
    const std::array<int, 4> weights{0, 0, 0, 0};
    std::mt19937 random(3);
    std::array<int, 4> wins{};
    for (int i = 0; i < 4000; ++i) ++wins[static_cast<size_t>(PrizeDraw::Roll(weights, random))];
    for (int w : wins) EXPECT_NEAR(w, 1000, 150);
    // One warning per roll. It is counted before the roll on an empty list, so that roll cannot
    // change the number.
    EXPECT_EQ(log->Count("This should not happen"), 4000u);
    EXPECT_EQ(PrizeDraw::Roll({}, random), -1);
}

// Runs a spin to its end at 60 frames per second, returning the frames it took.
int RunToEnd(WheelSpin& spin) {
    int frames = 0;
    // The limit turns a spin that never ends into a failed check instead of a hang; a normal spin
    // needs about 270 frames.
    while (spin.IsRunning() && frames < 10000) {
        spin.Advance(1 / 60.0f);
        ++frames;
    }
    return frames;
}

TEST(WheelSpin, StopsWithTheDrawnPrizeUnderThePointer) {
    struct Case {
        int prize, prizes;
        float endAngle;
    };
    // Each end angle is ten full turns back plus the prize's share of a circle: prize 7 of 8 gives
    // -(3600 + 7 * 45) = -3915, whatever the start angle was.
    const Case cases[] = {{0, 1, -3600}, {2, 4, -3780}, {0, 8, -3600}, {7, 8, -3915}, {3, 6, -3780}};
    for (const Case& c : cases) {
        WheelSpin spin;
        ASSERT_TRUE(spin.Start(37, c.prize, c.prizes));
        RunToEnd(spin);
        EXPECT_EQ(spin.CurrentPhase(), WheelSpin::Phase::Done);
        EXPECT_FLOAT_EQ(spin.WheelAngle(), c.endAngle) << c.prize << " of " << c.prizes;
        // The prize's widget sits at wheelCenterAngle on the wheel; turned with it, it points at 0 again.
        float onScreen = WheelSpin::PrizeAngle(c.prize, c.prizes, 0) + spin.WheelAngle();
        EXPECT_NEAR(std::remainder(onScreen, 360.0f), 0, 1e-3) << c.prize << " of " << c.prizes;
    }
}

TEST(WheelSpin, WindsBackThenSpinsThenWobbles) {
    WheelSpin spin;
    ASSERT_TRUE(spin.Start(100, 1, 4));
    EXPECT_FLOAT_EQ(spin.WheelAngle(), 100);
    float previous = spin.WheelAngle();
    // Wind-back: forward by spinBackAngle over spinBackDuration.
    while (spin.CurrentPhase() == WheelSpin::Phase::WindBack) {
        spin.Advance(1 / 60.0f);
        // The frame that leaves the wind-back is not held to these limits, because by then the
        // angle has been rewritten from 115 to 115 + 360 = 475.
        if (spin.CurrentPhase() == WheelSpin::Phase::WindBack) {
            EXPECT_GE(spin.WheelAngle(), previous);
            EXPECT_LE(spin.WheelAngle(), 115);
        }
        previous = spin.WheelAngle();
    }
    // The spin starts from the wound-back angle written in [180, 540).
    EXPECT_EQ(spin.CurrentPhase(), WheelSpin::Phase::Spin);
    EXPECT_FLOAT_EQ(spin.WheelAngle(), 475);
    float lastStep = 1e9f;
    previous = spin.WheelAngle();
    while (spin.CurrentPhase() == WheelSpin::Phase::Spin) {
        spin.Advance(1 / 60.0f);
        float step = previous - spin.WheelAngle();
        // The frame that ends the spin covers whatever distance is left, so its step is not
        // compared; the angle it lands on is checked after the loop.
        if (spin.CurrentPhase() == WheelSpin::Phase::Spin) {
            EXPECT_GT(step, 0);
            EXPECT_LE(step, lastStep + 1e-3f);  // easing out: never faster than the frame before
            lastStep = step;
        }
        previous = spin.WheelAngle();
    }
    EXPECT_FLOAT_EQ(spin.WheelAngle(), -3690);
    float largest = 1;
    while (spin.IsRunning()) {
        spin.Advance(1 / 60.0f);
        largest = std::max(largest, spin.PrizeScale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.1f);
    EXPECT_FLOAT_EQ(spin.PrizeScale(), 1);
}

TEST(WheelSpin, TakesWindBackSpinAndWobbleTime) {
    WheelSpin spin;
    ASSERT_TRUE(spin.Start(0, 0, 3));
    int frames = RunToEnd(spin);
    EXPECT_NEAR(frames, (0.5 + 3 + 1) * 60, 3);
}

TEST(WheelSpin, AWheelWithoutPrizesDoesNotSpin) {
    engine::ScopedLogCapture log;
    WheelSpin spin;
    EXPECT_FALSE(spin.Start(20, 0, 0));
    // Prizes count from 0, so 4 of 4 is out of range and is refused like an empty wheel, with one
    // log line each.
    EXPECT_FALSE(spin.Start(20, 4, 4));
    EXPECT_FALSE(spin.IsRunning());
    spin.Advance(1);
    // Still 0 and not 20: a refused Start does not even take over the start angle.
    EXPECT_FLOAT_EQ(spin.WheelAngle(), 0);
    EXPECT_EQ(log->Lines().size(), 2u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
}

TEST(WheelSpin, EaseOutSlowsToAStop) {
    EXPECT_FLOAT_EQ(WheelSpin::EaseOut(0), 0);
    EXPECT_FLOAT_EQ(WheelSpin::EaseOut(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(WheelSpin::EaseOut(1), 1);
}

}  // namespace
