/*
 * Checks single terms and sums of a price or income series. At(i) is (base × rate^i + delta × i) ×
 * multiplier; Sum(n) adds terms 0 to n - 1, and Sum(from, n) adds n terms beginning at from. Short
 * series are compared with numbers worked by hand, longer ones with BruteSum() or a known formula.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/balance.h"

namespace {

using Progression = Data::Balance::Progression;

// Adds the terms one by one as a reference for Sum(). It relies on At(), which WorkedSeries checks
// against fixed numbers.
double BruteSum(const Progression& p, int from, int count) {
    double sum = 0;
    for (int i = from; i < from + count; ++i) sum += p.At(i);
    return sum;
}

// The sum covers the first three terms only; the fourth checks At() one step further. For base 10,
// rate 2 and delta 1 the terms are 10, 21, 42 and 83, and the sum is 73.
struct SeriesCase {
    Progression progression;
    double terms[4];
    double sum3;
};

TEST(Progression, WorkedSeries) {
    const SeriesCase cases[] = {
        {{10, 1.15, 0, 1}, {10, 11.5, 13.225, 15.20875}, 34.725},
        {{5, 1, 2, 1}, {5, 7, 9, 11}, 21},
        {{10, 2, 1, 1}, {10, 21, 42, 83}, 73},
        {{10, 2, 1, 3}, {30, 63, 126, 249}, 219},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progression.ToString());
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.progression.At(i), c.terms[i], 1e-9) << "At(" << i << ")";
        EXPECT_NEAR(c.progression.Sum(3), c.sum3, 1e-9);
    }
    // The price of steps 1 and 2 when one step is built.
    EXPECT_NEAR(cases[0].progression.Sum(1, 2), 24.725, 1e-9);
}

TEST(Progression, SumEdges) {
    for (const Progression& p : {Progression(10, 1.15, 0, 1), Progression(5, 1, 2, 1), Progression(7, 0.9, 0.5, 2)}) {
        SCOPED_TRACE(p.ToString());
        EXPECT_EQ(p.Sum(0), 0);
        EXPECT_NEAR(p.Sum(1), p.At(0), 1e-9);
        EXPECT_NEAR(p.Sum(4, 0), 0, 1e-9);
        for (int from : {0, 3, 17}) {
            // The tolerance grows with the sum, as terms at rate 1.15 reach about 6,200 by index
            // 46 and rounding errors grow with them.
            for (int count : {1, 5, 30}) EXPECT_NEAR(p.Sum(from, count), BruteSum(p, from, count), 1e-6 * BruteSum(p, from, count));
        }
    }
}

// The closed form of a geometric sum divides by rate - 1, so rates within about a millionth of 1
// are summed as if they were 1. Here Sum(50) is then 50 × 10 + 2 × 1225 = 2950.
TEST(Progression, RateBandUsesArithmeticSum) {
    struct Case {
        double rate;
        bool hasRate;
    };
    for (const Case c : {Case{1, false}, {1.0000005, false}, {0.9999995, false}, {1.000001, false}, {1.0000011, true},
                         {0.999998, true}, {0.9, true}, {1.15, true}}) {
        Progression p(10, c.rate, 2, 1);
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(p.HasRate(), c.hasRate);
        if (!c.hasRate) {
            // The arithmetic form ignores the rate...
            EXPECT_DOUBLE_EQ(p.Sum(50), Progression(10, 1, 2, 1).Sum(50));
            // ...while At still raises it to the power.
            EXPECT_DOUBLE_EQ(p.At(1000), 10 * std::pow(c.rate, 1000) + 2 * 1000);
        }
    }
}

// After a million terms the power of 0.9 has underflowed to zero, which leaves just the limit of
// the series.
TEST(Progression, ShrinkingSeriesHasFiniteSums) {
    Progression p(100, 0.9, 0, 1);
    EXPECT_NEAR(p.Sum(10), BruteSum(p, 0, 10), 1e-9);
    // Towards 100 / (1 - 0.9).
    EXPECT_NEAR(p.Sum(1'000'000), 1000, 1e-6);
}

TEST(Progression, LargeCountsDoNotOverflow) {
    // Terms 1, 2, 3, ...: the first n sum to n (n + 1) / 2. Neither (count - 1) × count nor from + count
    // fits an int here.
    Progression p(1, 1, 1, 1);
    // Works in double because 4e9 × (4e9 + 1) is about 1.6e19, too large even for a signed 64-bit
    // integer.
    auto triangle = [](double n) { return n * (n + 1) / 2; };
    EXPECT_DOUBLE_EQ(p.Sum(1'000'000), triangle(1e6));
    EXPECT_DOUBLE_EQ(p.Sum(2'000'000'000, 2'000'000'000), triangle(4e9) - triangle(2e9));
}

// Without a fourth argument the multiplier is 0 and so is the term. With 3 it becomes (10 × 8 + 3)
// × 3 = 249.
TEST(Progression, MultiplierScalesEverythingAndIdentityStartsAtZero) {
    Progression p(10, 2, 1);
    EXPECT_EQ(p.Multiplier(), 0);
    EXPECT_EQ(p.At(3), 0);
    p.SetMultiplier(3);
    EXPECT_EQ(p.At(3), 249);

    const Progression& identity = Progression::Identity;
    EXPECT_EQ(identity.Base(), 1);
    EXPECT_EQ(identity.Rate(), 1);
    EXPECT_EQ(identity.Delta(), 0);
    EXPECT_EQ(identity.Multiplier(), 0);
}

// The multiplier, 7 in the first line, does not appear in the text.
TEST(Progression, ToStringShowsBaseRateDelta) {
    EXPECT_EQ(Progression(10, 1.15, 0, 7).ToString(), "10x1.15+0");
    EXPECT_EQ(Progression(-0.5, 2, 1e21).ToString(), "-0.5x2+1e+21");
}

}  // namespace
