/*
 * Checks how a coin swarm turns a payout into flying coins and a floating label. The fixture sets
 * up two flocks, each with its own target, and counts landings through a callback; the tests spawn
 * payouts, look at the coins and labels, and in one case step the swarm until it is at rest.
 * Positions are given as fractions of the screen.
 */
#include <gtest/gtest.h>

#include "ui/money/coin_swarm.h"

using UI::CoinSwarm;

namespace {

class CoinSwarmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the landing callback receives a flock index that is used directly on
        // landed, so Soft counts in landed[0] and Hard in landed[1].
        swarm.AddFlock("Soft", {0.15f, 0.95f}, 0.5f, 30);
        swarm.AddFlock("Hard", {0.85f, 0.95f}, 0.5f, 30);
        swarm.onCoinLanded = [this](int flock) { ++landed[flock]; };
    }
    static CoinSwarm::Description Payout(double amount, bool big) {
        CoinSwarm::Description d;
        d.positionNormalized = {0.5f, 0.4f};
        d.amount = amount;
        d.big = big;
        d.labelShiftNormalized = {0, 0.05f};
        return d;
    }
    CoinSwarm swarm;
    int landed[2] = {0, 0};
};

TEST_F(CoinSwarmTest, APayoutFliesItsCoinsAndLabel) {
    EXPECT_EQ(swarm.Spawn("Soft", Payout(100, true)), 25);
    EXPECT_EQ(swarm.Spawn("Hard", Payout(100, false)), 8);
    EXPECT_EQ(swarm.CoinsInFlight(), 33);
    ASSERT_EQ(swarm.Labels().size(), 2u);
    EXPECT_EQ(swarm.Labels()[0].text, "+100");
    EXPECT_EQ(swarm.Labels()[0].fontSize, swarm.labelFontSize + 25);
    // The label starts at the payout's height plus its shift, 0.4 + 0.05 = 0.45, scaled by a
    // height of 960 to 432.
    EXPECT_FLOAT_EQ(swarm.Labels()[0].motion.position.y, 0.45f * 960);

    // Step returns true while something still moves. The cap of 1200 frames, 20 seconds at 60 a
    // second, turns a swarm that never settles into a failure instead of a hang.
    int frames = 0;
    while (swarm.Step(1 / 60.0f) && frames < 1200) ++frames;
    EXPECT_LT(frames, 1200);
    EXPECT_EQ(landed[0], 25);
    EXPECT_EQ(landed[1], 8);
    EXPECT_TRUE(swarm.Labels().empty());
}

TEST_F(CoinSwarmTest, SmallOrUnknownPayoutsFlyNothing) {
    // An amount below one flies nothing, even when marked big.
    EXPECT_EQ(swarm.Spawn("Soft", Payout(0.9, true)), 0);
    EXPECT_EQ(swarm.Spawn("Gems", Payout(100, true)), 0);
    EXPECT_TRUE(swarm.Labels().empty());
    EXPECT_FALSE(swarm.SpawnLabel("  ", Payout(10, false)));
    EXPECT_FALSE(swarm.Step(1 / 60.0f));
}

TEST_F(CoinSwarmTest, AComboLabelStandsAlone) {
    CoinSwarm::Description d = Payout(3, false);
    d.labelAddSize = 50;
    d.labelEpicness = 1;
    EXPECT_TRUE(swarm.SpawnLabel("x2", d));
    EXPECT_EQ(swarm.CoinsInFlight(), 0);
    ASSERT_EQ(swarm.Labels().size(), 1u);
    // labelAddSize brings 50, and the other 3 equals the amount.
    EXPECT_EQ(swarm.Labels()[0].fontSize, swarm.labelFontSize + 3 + 50);
    EXPECT_FLOAT_EQ(swarm.Labels()[0].epicness, 1);
}

TEST_F(CoinSwarmTest, CoinsSpawnedOnTheirTargetLandAtOnce) {
    CoinSwarm::Description d = Payout(50, true);
    // The same point as Soft's target in SetUp, so the coins have no distance to fly and are gone
    // before any Step.
    d.positionNormalized = {0.15f, 0.95f};
    EXPECT_GT(swarm.Spawn("Soft", d), 0);
    EXPECT_EQ(swarm.CoinsInFlight(), 0);
    EXPECT_EQ(swarm.Labels().size(), 1u);  // the amount still shows
}

}  // namespace
