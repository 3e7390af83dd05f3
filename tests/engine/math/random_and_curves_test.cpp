// Seeded random numbers, colour gradients and animation curves.

#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"
#include "engine/math/random.h"

namespace {

using engine::AnimationCurve;
using engine::Gradient;
using engine::Random;

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    // Two seeds may agree on single numbers, so one difference in a hundred draws is enough.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUint();
        EXPECT_EQ(x, b.NextUint());
        differs |= x != c.NextUint();
    }
    EXPECT_TRUE(differs);
    a.InitState(7);
    b.InitState(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, RangesAndShapesStayInsideAndFillThem) {
    // The fixed seed makes the statistical checks below come out the same on every run.
    Random r(1);
    int lowest = 100, highest = -100;
    glm::vec2 circleSum(0);
    float farthestCircle = 0, farthestSphere = 0;
    int innerHalf = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const int k = r.Range(-3, 3);
        lowest = std::min(lowest, k);
        highest = std::max(highest, k);
        const float f = r.Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
        const glm::vec2 p = r.InsideUnitCircle();
        circleSum += p;
        farthestCircle = std::max(farthestCircle, glm::length(p));
        innerHalf += glm::length(p) < std::sqrt(0.5f);
        farthestSphere = std::max(farthestSphere, glm::length(r.InsideUnitSphere()));
        ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_EQ(lowest, -3);
    EXPECT_EQ(highest, 2);  // the upper end of an int range is excluded
    EXPECT_LE(farthestCircle, 1.0f + 1e-5f);
    // Spread evenly over the area, about 2% of the points (1 - 0.99 squared) lie beyond 0.99, some
    // 400 of the 20000.
    EXPECT_GT(farthestCircle, 0.99f);
    EXPECT_LE(farthestSphere, 1.0f + 1e-5f);
    EXPECT_NEAR(glm::length(circleSum / float(n)), 0.0f, 0.03f);
    // Even over the area: half the disc's area lies within radius sqrt(1/2).
    EXPECT_NEAR(innerHalf / float(n), 0.5f, 0.02f);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyondThem) {
    Gradient g;
    // The colour keys are given out of order on purpose: red at 0, green at 0.5, blue at 1. Alpha
    // has keys of its own and falls from 1 to 0.
    g.SetKeys({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.5f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // A quarter lies halfway between red at 0 and green at 0.5, while alpha has gone a quarter of
    // its way down.
    const glm::vec4 quarter = g.Evaluate(0.25f);
    EXPECT_NEAR(quarter.r, 0.5f, 1e-5f);
    EXPECT_NEAR(quarter.g, 0.5f, 1e-5f);
    EXPECT_NEAR(quarter.a, 0.75f, 1e-5f);
    EXPECT_EQ(g.Evaluate(-1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2), glm::vec4(0, 0, 1, 0));
    // Fixed mode does not blend: between two keys it takes the colour of the later one, here
    // green.
    g.mode = Gradient::Mode::Fixed;
    EXPECT_EQ(glm::vec3(g.Evaluate(0.25f)), glm::vec3(0, 1, 0));
    // A gradient without keys gives opaque white.
    EXPECT_EQ(Gradient().Evaluate(0.5f), glm::vec4(1));
}

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents) {
    // From value 0 at time 0 to value 4 at time 2 is a slope of 2; outside the keys the end values
    // hold.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(3), 4.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(-1), 0.0f, 1e-5f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    // A key with a steep out-tangent overshoots before settling.
    AnimationCurve bump({{0, 0, 0, 8}, {1, 1, 0, 0}});
    // Halfway, the Hermite weights are 0.125 for the out-tangent and 0.5 for the end value: 8 *
    // 0.125 + 1 * 0.5 = 1.5.
    EXPECT_GT(bump.Evaluate(0.5f), 1.0f);
    // AddKey returns the index at which the key was sorted in, here between the two others.
    EXPECT_EQ(bump.AddKey({0.5f, 3, 0, 0}), 1);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 3);
    AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
    loop.postWrap = AnimationCurve::Wrap::Loop;
    EXPECT_NEAR(loop.Evaluate(2.25f), 0.25f, 1e-5f);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

}  // namespace
