// The maths helpers: wrapping, easing toward targets, angles.

#include <gtest/gtest.h>

#include "engine/math/math_functions.h"

namespace {

using namespace engine::math;

TEST(MathFunctions, RepeatAndDeltaAngleWrapIntoTheirRanges) {
    struct Case {
        float t, length, expected;
    };
    // Results lie from 0 up to but not including the length: -10 over 360 gives 350, and 360
    // itself gives 0. A length of 0 gives 0.
    for (const Case& c : {Case{370, 360, 10}, Case{-10, 360, 350}, Case{360, 360, 0}, Case{-720, 360, 0}, Case{2.5f, 1, 0.5f},
                          Case{5, 0, 0}})
        EXPECT_NEAR(Repeat(c.t, c.length), c.expected, 1e-4f) << c.t << " mod " << c.length;
    // Here the second number is the target angle. The result is the shorter signed turn, and a
    // half turn comes out as -180 in either direction.
    for (const Case& c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, -180}, Case{0, -180, -180}, Case{90, 90, 0},
                          Case{-170, 190, 0}, Case{0, 540, -180}})
        EXPECT_NEAR(DeltaAngle(c.t, c.length), c.expected, 1e-4f) << c.t << " to " << c.length;
}

TEST(MathFunctions, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 4), -4);
    // The way to (3, 4, 0) is 5 long, so a step of 2.5 covers half of it.
    const glm::vec3 v = MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f);
    EXPECT_NEAR(v.x, 1.5f, 1e-5f);
    EXPECT_NEAR(v.y, 2.0f, 1e-5f);
    EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 6), glm::vec3(3, 4, 0));
    // The shorter way from 350 to 10 leads up through 360, hence 355 and not 345.
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
}

TEST(MathFunctions, UnclampedLerpOvershootsAndLerpDoesNot) {
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, -0.5f), -5);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // An empty range gives 0, where the plain formula would divide by zero.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0);
}

TEST(MathFunctions, SmoothDampSettlesOnTheTargetWithoutOvershootAtAnyFrameTime) {
    // The longest frame, 0.5 s, exceeds the smoothing time of 0.3 s, which is where a simple
    // spring step would shoot past the target.
    for (const float dt : {1 / 120.0f, 1 / 30.0f, 0.5f}) {
        float value = 0, velocity = 0, highest = 0;
        for (int i = 0; i < static_cast<int>(5 / dt); ++i) {
            value = SmoothDamp(value, 10, velocity, 0.3f, dt);
            highest = std::max(highest, value);
        }
        EXPECT_LE(highest, 10.0f) << dt;
        EXPECT_NEAR(value, 10.0f, 1e-3f) << dt;
    }
    // About smoothTime to get most of the way there.
    float value = 0, velocity = 0;
    for (int i = 0; i < 30; ++i) value = SmoothDamp(value, 1, velocity, 0.5f, 1 / 60.0f);
    EXPECT_GT(value, 0.5f);
    EXPECT_LT(value, 0.95f);
    // A speed limit holds.
    value = 0, velocity = 0;
    // At most 5 per second for 0.1 s allows a move of 0.5, however far away the target is.
    value = SmoothDamp(value, 100, velocity, 1, 0.1f, 5);
    EXPECT_LE(value, 0.5f + 1e-4f);
}

}  // namespace
