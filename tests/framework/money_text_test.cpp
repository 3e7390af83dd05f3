/*
 * Checks how amounts become short money texts with letters, short names or powers of ten. An
 * amount from 1000 up is split into a mantissa and a suffix, the mantissa is rounded to three
 * significant digits, and one that rounds past its range moves on to the next suffix. Decimal
 * separator, minus sign and notation come from Common::NumberFormat, which holds them between
 * calls, so tests set them before formatting.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/extensions.h"
#include "tests/framework/texts_fixture.h"

using Common::Extensions::ToPostfixNotation;
using Common::Extensions::ToPostfixNotationFine;
using Common::Extensions::ToPostfixNotationPerSecond;
using Common::Notation;

namespace {

struct MoneyCase {
    double x;
    bool trailingZeros;
    const char* text;
};

class MoneyText : public TextsTest {};

TEST_F(MoneyText, WritesAmountsWithOneLetterPerThousand) {
    // Letters count powers of 1000: 1234567 is 1.234567 times 1000 squared, hence 1.23b. After z
    // the suffix is a base-26 number with a as 0, so the 27th group is ba, and 1e300, the 100th,
    // is 99 = 3 * 26 + 21, hence dv. Amounts below 1000 get no letter even when they round up:
    // 999.6 gives 1000, not 1a.
    const MoneyCase cases[] = {
        // below 1000: whole amounts, rounded
        {0, false, "0"},
        {999.4, false, "999"},
        {999.6, false, "1000"},
        {999.6, true, "1000"},
        {0.4, false, "0"},
        {-0.4, false, "0"},  // no "-0"
        {-999.4, false, "-999"},
        // three significant digits, no trailing zeros
        {1000, false, "1a"},
        {1500, false, "1.5a"},
        {1234567, false, "1.23b"},
        {123456, false, "123a"},
        {9996, false, "10a"},
        {99960, false, "100a"},
        {-2500, false, "-2.5a"},
        {2e9, false, "2c"},
        // a mantissa that rounds up to 1000 carries into the next letter
        {999600, false, "1b"},
        {-999600, false, "-1b"},
        {999600, true, "1.00b"},
        {999.96e78, false, "1ba"},
        {999.96e78, true, "1.00ba"},
        {999.4e3, false, "999a"},
        // a mantissa that rounds up to the next power of ten keeps three digits
        {9996, true, "10.0a"},
        {99960, true, "100a"},
        {9994, true, "9.99a"},
        // trailing zeros: always three digits
        {1000, true, "1.00a"},
        {12345, true, "12.3a"},
        {123456, true, "123a"},
        {2e9, true, "2.00c"},
        {-2500, true, "-2.50a"},
        {1e4, true, "10.0a"},
        // z is the 26th group, then two letters starting at "ba"
        {1e78, false, "1z"},
        {1e80, false, "100z"},
        {1e81, false, "1ba"},
        {2e81, false, "2ba"},
        {1e84, false, "1bb"},
        {1e300, false, "1dv"},
    };
    for (const MoneyCase& c : cases)
        EXPECT_EQ(ToPostfixNotation(c.x, c.trailingZeros), c.text)
            << c.x << (c.trailingZeros ? " trailing" : "");
}

TEST_F(MoneyText, UsesTheDeviceNumberFormat) {
    Common::NumberFormat::SetCurrent({",", "\u2212"});
    EXPECT_EQ(ToPostfixNotation(-2500, false), "\u22122,5a");
    EXPECT_EQ(ToPostfixNotation(1234567, true), "1,23b");
    EXPECT_EQ(ToPostfixNotation(-999.4, false), "\u2212999");
    // The carried mantissa and its padded zeros must use the set separator too.
    EXPECT_EQ(ToPostfixNotation(999600, true), "1,00b");
}

TEST_F(MoneyText, NonFiniteAmountsGiveAText) {
    EXPECT_EQ(ToPostfixNotation(NAN, false), "NaN");
    EXPECT_EQ(ToPostfixNotation(INFINITY, true), "\u221E");
    EXPECT_EQ(ToPostfixNotation(-INFINITY, false), "-\u221E");
    // The largest double is about 179.8 times 1000 to the power of 102. Group 102 is 101 = 3 * 26
    // + 23, hence dx, and the mantissa rounds to 180 without overflowing.
    EXPECT_EQ(ToPostfixNotation(1.7976931348623157e308, false), "180dx");
}

TEST_F(MoneyText, PerSecondAppendsTheLocalisedSecond) {
    // No table is set yet, so the key Second stands for itself.
    EXPECT_EQ(ToPostfixNotationPerSecond(1500, false), "1.5a/Second");
    UseTable("Key\tEnglish\tRussian\nSecond\ts\t\u0441\n");
    UseDevice(engine::SystemLanguage::Russian);
    EXPECT_EQ(ToPostfixNotationPerSecond(12345, true), "12.3a/\u0441");
}

TEST_F(MoneyText, OtherNotationsWriteTheSameThreeDigits) {
    struct Case {
        Notation notation;
        double x;
        bool trailingZeros;
        const char* text;
    };
    // Amounts below 1000 stay plain in these notations too, so 999 is not written as 9.99e2. In
    // Scientific the mantissa stays below 10: 9.996e5 rounds to 10.0 and becomes 1e6.
    const Case cases[] = {
        {Notation::ShortNames, 999.4, false, "999"},
        {Notation::ShortNames, 1000, false, "1K"},
        {Notation::ShortNames, 4.13e6, false, "4.13M"},
        {Notation::ShortNames, 2.5e9, true, "2.50B"},
        {Notation::ShortNames, 999600, false, "1M"},  // the carry moves to the next name too
        {Notation::ShortNames, -1.5e12, false, "-1.5T"},
        {Notation::ShortNames, 1.2e33, false, "1.2Dc"},
        {Notation::ShortNames, 1.2e36, false, "1.2e36"},  // past the names: scientific
        {Notation::Scientific, 999, false, "999"},
        {Notation::Scientific, 1000, false, "1e3"},
        {Notation::Scientific, 4130000, false, "4.13e6"},
        {Notation::Scientific, 4130000, true, "4.13e6"},
        {Notation::Scientific, 1500, true, "1.50e3"},
        {Notation::Scientific, 9.996e5, false, "1e6"},
        {Notation::Scientific, -2.5e9, false, "-2.5e9"},
        {Notation::Scientific, 1e300, false, "1e300"},
    };
    for (const Case& c : cases) {
        Common::NumberFormat::SetNotation(c.notation);
        EXPECT_EQ(ToPostfixNotation(c.x, c.trailingZeros), c.text) << c.x;
    }
    // Replaces the whole format, notation included; the loop has left it at Scientific.
    Common::NumberFormat::SetCurrent({",", "\u2212", Notation::ShortNames});
    EXPECT_EQ(ToPostfixNotation(-2500, false), "\u22122,5K");
}

TEST_F(MoneyText, SmallIncomesKeepTheDigitsThatMakeThemNonZero) {
    // Below 1000 this variant keeps up to three significant digits, where ToPostfixNotation rounds
    // to whole amounts and would turn 0.25 into 0. Trailing zeros are not added there: 3 stays 3.
    // From 1000 up it gives the usual letters.
    const MoneyCase cases[] = {
        {0.25, false, "0.25"}, {0.004, true, "0.004"}, {12.5, false, "12.5"}, {99.94, false, "99.9"},
        {0, false, "0"},       {3, true, "3"},         {150.4, false, "150"}, {1500, false, "1.5a"},
        {-0.5, false, "-0.5"},
    };
    for (const MoneyCase& c : cases) EXPECT_EQ(ToPostfixNotationFine(c.x, c.trailingZeros), c.text) << c.x;
    // Incomes per second go through the fine variant, so a small one does not read as 0.
    EXPECT_EQ(ToPostfixNotationPerSecond(0.25, true), "0.25/Second");
    for (Notation notation : {Notation::ShortNames, Notation::Scientific}) {
        Common::NumberFormat::SetNotation(notation);
        EXPECT_EQ(ToPostfixNotationPerSecond(0.25, false), "0.25/Second");
    }
    Common::NumberFormat::SetCurrent({",", "-"});
    EXPECT_EQ(ToPostfixNotationFine(0.25, false), "0,25");
}

// Reads a money text back: mantissa times 1000 to the power of the letters' group.
double ReadBack(const std::string& text) {
    // The text must hold a letter. Without one the position is npos, and the substr for the suffix
    // throws.
    size_t letters = text.find_first_of("abcdefghijklmnopqrstuvwxyz");
    double mantissa = std::stod(text.substr(0, letters));
    std::string suffix = text.substr(letters);
    // Turns the suffix into a group number counted from 0: b gives 1 and ba gives 26. The power is
    // one higher because a already stands for 1000.
    int k = suffix.size() == 1 ? suffix[0] - 'a' : (suffix[0] - 'a') * 26 + (suffix[1] - 'a');
    return mantissa * std::pow(1000.0, k + 1);
}

TEST_F(MoneyText, EveryMagnitudeReadsBackWithinItsThreeDigits) {
    // Starts at 1000 because ReadBack needs a letter. A factor of 1.37 visits about 22 amounts in
    // each group, so mantissas of one, two and three whole digits all occur.
    for (double x = 1000; x < 1e306; x *= 1.37) {
        for (bool trailingZeros : {false, true}) {
            std::string text = ToPostfixNotation(x, trailingZeros);
            // Three digits are least exact just above a power of ten: 1.00 may be off by 0.005,
            // which is 0.5 percent.
            ASSERT_NEAR(ReadBack(text) / x, 1, 0.005) << x << " gives " << text;
            // The longest form is three digits, a point and two letters, as in 1.23ba.
            EXPECT_LE(text.size(), 6u) << text;
            if (trailingZeros) {
                auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
                EXPECT_EQ(digits, 3) << x << " gives " << text;
            }
        }
    }
}

}  // namespace
