/*
 * Checks small helpers for numbers, lists, names, vectors and arrays, mostly at the edges of their
 * input: halves, zero, negative values, integer limits and empty lists. The tests do not build on
 * one another. Shuffle draws from a generator that SeedRandom sets and that moves on with use, so
 * the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "framework/extensions.h"
#include "framework/extensions_int.h"
#include "framework/extensions_list.h"
#include "framework/extensions_object.h"
#include "framework/extensions_vector.h"
#include "framework/float_range.h"
#include "framework/utils.h"

namespace {

TEST(Rounded, KeepsSignificantFiguresAndSendsHalvesToEven) {
    struct Case {
        double x;
        int figures;
        double expected;
    };
    // The digits kept are rounded as a whole number: 12350 to three figures is 123.5 hundreds and
    // goes to the even 124, while 12450 is 124.5 and goes to 124 as well. Asking for 30 figures,
    // more than a double holds, returns the number unchanged.
    const Case cases[] = {
        {12.5, 2, 12},          {13.5, 2, 14},       {-12.5, 2, -12},    {-13.5, 2, -14},
        {12.4, 2, 12},          {12.6, 2, 13},       {12345, 3, 12300},  {12350, 3, 12400},
        {12450, 3, 12400},      {999.5, 3, 1000},    {7, 3, 7},          {0, 3, 0},
        {0.0456, 3, 0.0456},    {0.04567, 2, 0.046}, {-0.125, 2, -0.12}, {1.5e20, 1, 2e20},
        {123.456, 30, 123.456},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Common::Extensions::Rounded(c.x, c.figures), c.expected) << c.x;
    EXPECT_TRUE(std::isnan(Common::Extensions::Rounded(NAN, 3)));
}

TEST(FitToFloat, IsTheEighthRootAndFitToDoubleUndoesIt) {
    EXPECT_FLOAT_EQ(Common::Extensions::FitToFloat(256), 2);
    EXPECT_DOUBLE_EQ(Common::Extensions::FitToDouble(2), 256);
    for (double v : {1.0, 2.0, 1234.5, 1e10, 1e100, 1e300}) {
        float fitted = Common::Extensions::FitToFloat(v);
        ASSERT_TRUE(std::isfinite(fitted)) << v;
        // A float is off by up to about 6e-8 of its value, and raising it to the eighth power
        // makes that about 5e-7, still within the tolerance.
        EXPECT_NEAR(Common::Extensions::FitToDouble(fitted) / v, 1, 1e-6) << v;
    }
    // The eighth root of the largest double lies just below 2 to the power of 128, above the
    // largest float, so a plain conversion would round it to infinity.
    EXPECT_TRUE(std::isfinite(Common::Extensions::FitToFloat(1.7976931348623157e308)));
    EXPECT_EQ(Common::Extensions::FitToFloat(0), 0);
    // A negative number has no real eighth root; the result is 0 rather than NaN.
    EXPECT_EQ(Common::Extensions::FitToFloat(-5), 0);
    EXPECT_EQ(Common::Extensions::FitToDouble(0), 0);
}

TEST(Mod, IsNeverNegativeForAPositivePeriod) {
    using Common::ExtensionsInt::Mod;
    struct Case {
        int x, period, expected;
    };
    // The % operator keeps the sign of x, so -6 % 5 is -1 and must be moved up to 4. Adding the
    // period to 2147483646 would overflow an int. A period of 0, and INT_MIN with -1, are
    // undefined for %, so both need an answer of their own.
    const Case cases[] = {
        {-1, 5, 4},      {7, 5, 2},
        {-5, 5, 0},      {-6, 5, 4},
        {0, 5, 0},       {4, 5, 4},
        {1, -5, -4},                                            // the sign of a negative period
        {INT_MIN, 5, 2}, {2147483646, 2147483647, 2147483646},  // no overflow on the way
        {3, 0, 0},       {INT_MIN, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Mod(c.x, c.period), c.expected) << c.x << " mod " << c.period;
}

TEST(FloatRange, PutsTheSmallerBoundFirst) {
    using Movrelle::Helpers::Ranges::FloatRange;
    for (FloatRange r : {FloatRange(0.75f, 1), FloatRange(1, 0.75f)}) {
        EXPECT_EQ(r.min, 0.75f);
        EXPECT_EQ(r.max, 1);
    }
    // Bounds are ordered by value, not by size without the sign.
    FloatRange negative(-2, -5);
    EXPECT_EQ(negative.min, -5);
    EXPECT_EQ(negative.max, -2);
}

TEST(Shuffle, PermutesAndRepeatsWithTheSameSeed) {
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);
    std::vector<int> first = original, second = original;
    Common::ExtensionsList::SeedRandom(7);
    Common::ExtensionsList::Shuffle(first);
    Common::ExtensionsList::SeedRandom(7);
    Common::ExtensionsList::Shuffle(second);
    EXPECT_EQ(first, second);
    // Holds for this seed; another seed or generator could in principle leave the list as it was.
    EXPECT_NE(first, original);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));

    // Every element reaches every place.
    std::set<std::pair<int, int>> seen;
    // Nine pairs of place and value are possible. The generator runs on from the seed above, so
    // the trials repeat in each run, and 200 of them leave next to no chance of missing a pair.
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<int> list{0, 1, 2};
        Common::ExtensionsList::Shuffle(list);
        for (int i = 0; i < 3; ++i) seen.insert({i, list[static_cast<size_t>(i)]});
    }
    EXPECT_EQ(seen.size(), 9u);

    std::vector<int> empty, single{5};
    Common::ExtensionsList::Shuffle(empty);
    Common::ExtensionsList::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{5});
}

TEST(WithNamePostfix, ReplacesAnEarlierPostfix) {
    using Common::ExtensionsObject::WithNamePostfix;
    struct Case {
        const char* name;
        const char* postfix;
        const char* expected;
    };
    // A postfix counts as one when the name ends in a closing parenthesis and the opening one is
    // not at the start. Just the last group is replaced, so (Clone) stays, and an empty postfix
    // takes the old one off.
    const Case cases[] = {
        {"Bee", "0", "Bee(0)"},
        {"Bee(0)", "1", "Bee(1)"},
        {"Bee(0)", "", "Bee"},
        {"Bee", "", "Bee"},
        {"Bee (Clone)(2)", "3", "Bee (Clone)(3)"},
        {"(x)", "1", "(x)(1)"},  // a parenthesis at the start is the name itself
        {"Bee)", "1", "Bee)(1)"},
        {"", "1", "(1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithNamePostfix(c.name, c.postfix), c.expected) << c.name;
}

TEST(VectorHelpers, ReplaceOneComponentAndDivide) {
    using namespace Common::ExtensionsVector;
    EXPECT_EQ(SubX(glm::vec2(1, 2), 5), glm::vec2(5, 2));
    EXPECT_EQ(SubY(glm::vec2(1, 2), 5), glm::vec2(1, 5));
    // On a two-component vector this adds the third component instead of replacing one.
    EXPECT_EQ(SubZ(glm::vec2(1, 2), 3), glm::vec3(1, 2, 3));
    EXPECT_EQ(SubX(glm::vec3(1, 2, 3), 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(SubY(glm::vec3(1, 2, 3), 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(SubZ(glm::vec3(1, 2, 3), 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(SubA(glm::vec4(0.1f, 0.2f, 0.3f, 1), 0.5f), glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Div(glm::vec2(6, 9), glm::ivec2(2, 3)), glm::vec2(3, 3));
    // The divisor is an integer vector but the division is not: 1 / 4 gives 0.25.
    EXPECT_EQ(Div(glm::vec3(6, 9, 1), glm::ivec3(2, 3, 4)), glm::vec3(3, 3, 0.25f));
}

TEST(Utils, NormolizedAngleWrapsEachAngleOnce) {
    // One turn of 360 is added below -180 or taken off above 180: -190 becomes 170. The bounds
    // themselves stay as they are, and 720 comes down just to 360, so input beyond 540 either way
    // does not end within the half turn.
    EXPECT_EQ(Default::Utils::NormolizedAngle({-190, 190, 10}), glm::vec3(170, -170, 10));
    EXPECT_EQ(Default::Utils::NormolizedAngle({180, -180, 0}), glm::vec3(180, -180, 0));
    EXPECT_EQ(Default::Utils::NormolizedAngle({-540, 720, 360}), glm::vec3(-180, 360, 0));
}

TEST(Utils, CopyArrayKeepsWhatFitsAndFillsTheRest) {
    std::vector<std::string> old{"a", "b", "c"};
    // Places past the old end hold default values, here empty strings; a smaller size drops the
    // tail.
    EXPECT_EQ(Default::Utils::CopyArray(old, 5), (std::vector<std::string>{"a", "b", "c", "", ""}));
    EXPECT_EQ(Default::Utils::CopyArray(old, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Default::Utils::CopyArray(std::vector<int>{}, 0).empty());
}

}  // namespace
