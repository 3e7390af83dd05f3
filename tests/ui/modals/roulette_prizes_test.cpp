/*
 * Checks what the wheel writes on each prize and how it draws among them. The text depends on the
 * boost's concrete type and is empty as an optional for a kind it cannot show, while the draw
 * returns an index into the roulette's prize list.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "engine/log.h"
#include "framework/extensions.h"
#include "ui/roulette/roulette_prizes.h"

using UI::Modals::RoulettePrizes;

namespace {

TEST(RoulettePrizes, EachKindShowsItsPrize) {
    Data::Boosts::IncomeRate rate;
    EXPECT_EQ(RoulettePrizes::Text(&rate), "x2");
    rate.rate = 1.5f;
    EXPECT_EQ(RoulettePrizes::Text(&rate), "x1.5");
    Data::Boosts::MoneyHard hard;
    hard.amount = 50;
    EXPECT_EQ(RoulettePrizes::Text(&hard), "50");
    Data::Boosts::PassiveIncome timeMachine;
    // The flag decides what a passive income shows: its duration when set, otherwise the money it
    // is worth, as the last case here does.
    timeMachine.isTimeMachine = true;
    timeMachine.duration = 7200;
    EXPECT_EQ(RoulettePrizes::Text(&timeMachine), Common::Extensions::ToTime(7200, false, 0));
    Data::Boosts::PassiveIncome coins;  // no income controller: worth nothing yet
    EXPECT_EQ(RoulettePrizes::Text(&coins), "0");
}

TEST(RoulettePrizes, AKindTheWheelCannotShowIsReported) {
    engine::ScopedLogCapture log;
    Data::Boosts::Roulette wheelInAWheel;
    EXPECT_EQ(RoulettePrizes::Text(&wheelInAWheel), std::nullopt);
    EXPECT_EQ(RoulettePrizes::Text(nullptr), std::nullopt);
    // Both the unsupported kind and the null pointer are logged, one line each.
    EXPECT_EQ(log->Count("is not implemented."), 2u);
}

TEST(RoulettePrizes, DrawsByTheWeightsOfThePrizes) {
    Data::Boosts::Roulette roulette;
    roulette.prizes = {{1, "MoneyHard"}, {3, "IncomeRate"}, {6, "TimeMachine"}};
    std::mt19937 random(11);
    std::array<int, 3> wins{};
    for (int i = 0; i < 30000; ++i) ++wins[static_cast<size_t>(RoulettePrizes::Roll(roulette, random))];
    // The weights add up to 10, so of 30000 rolls about 18000 should be prize 2 and 3000 prize 0.
    EXPECT_NEAR(wins[2] / 30000.0, 0.6, 0.015);
    EXPECT_NEAR(wins[0] / 30000.0, 0.1, 0.01);
    EXPECT_EQ(RoulettePrizes::Roll(Data::Boosts::Roulette{}, random), -1);
}

}  // namespace
