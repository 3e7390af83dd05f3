// The browser build's floating-point to_chars and from_chars stand in for the standard library's: held
// here against the desktop's, which has them, on the numbers the game writes and reads and their edges.

#include "engine/browser/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::browser::FloatFromChars;
using engine::browser::FloatToChars;

// Holds both zeros, values around the switch between plain and exponent notation, the smallest
// subnormal (5e-324) and smallest normal double, the largest one, the infinities and NaN. The
// tests also narrow each value to float or print it at several precisions, so a number added here
// is covered in all of them.
const double doubles[] = {0.0,
                          -0.0,
                          1.0,
                          -1.5,
                          0.1,
                          0.3,
                          1.0 / 3.0,
                          2.0 / 3.0,
                          100.0,
                          1500.0,
                          123456.0,
                          1e15,
                          1e16,
                          1e21,
                          1e22,
                          123456789012345680.0,
                          1.2345678901234567e-5,
                          0.0001,
                          0.00001,
                          5e-324,
                          2.2250738585072014e-308,
                          std::numeric_limits<double>::max(),
                          9.999999999999999e22,
                          1798920466.1936452,
                          16777217.0,  // a float rounds it to a whole number it writes out in full
                          3.0e9,
                          1e10,
                          999999.99999999,
                          1163.5639177788526,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};

// to_chars writes no terminating zero, so the text's end comes from the returned pointer. The
// buffer must be the one the conversion wrote into.
std::string Text(std::to_chars_result result, char* buffer) {
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

TEST(FloatChars, ShortestTextIsTheStandardLibrarysForDoublesAndFloats) {
    for (double value : doubles) {
        char ours[128], theirs[128];
        // Without a format the standard takes the shorter of plain and exponent notation, and
        // plain on a tie: 1500 stays "1500", but 0.0001 becomes "1e-04".
        const std::string expected = Text(std::to_chars(theirs, theirs + sizeof theirs, value), theirs);
        EXPECT_EQ(Text(FloatToChars(ours, ours + sizeof ours, value), ours), expected);
        // A float needs its own shortest text: 0.1 narrowed to float is a different number from
        // the double, yet must again print as "0.1" and not with the double's extra digits.
        // Narrowing also makes new edges, such as 5e-324 becoming 0.
        const float single = static_cast<float>(value);
        const std::string expectedSingle = Text(std::to_chars(theirs, theirs + sizeof theirs, single), theirs);
        EXPECT_EQ(Text(FloatToChars(ours, ours + sizeof ours, single), ours), expectedSingle) << expected;
    }
}

TEST(FloatChars, TextWithAPrecisionIsTheStandardLibrarys) {
    const std::chars_format formats[] = {std::chars_format::fixed, std::chars_format::scientific, std::chars_format::general};
    for (double value : doubles) {
        for (std::chars_format format : formats) {
            // Precision counts digits after the point in fixed and scientific, but significant
            // digits in general, where 0 is taken as 1.
            for (int precision : {0, 1, 2, 6, 17}) {
                // The largest double in fixed notation has 309 digits before the point; with the
                // point and 17 decimals that is 327 characters, so 128 bytes would not do here.
                char ours[512], theirs[512];
                const std::string expected = Text(std::to_chars(theirs, theirs + sizeof theirs, value, format, precision), theirs);
                EXPECT_EQ(Text(FloatToChars(ours, ours + sizeof ours, value, format, precision), ours), expected)
                    << "format " << static_cast<int>(format) << ", precision " << precision;
            }
        }
    }
}

TEST(FloatChars, ATooSmallBufferIsRefusedWhole) {
    char small[3];
    // "1234.5" needs six characters and three are offered. As in the standard, the returned
    // pointer is then the buffer's end, so callers must look at the error code before using the
    // text.
    const auto result = FloatToChars(small, small + sizeof small, 1234.5);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof small);
}

// What the game reads: table cells, the time endpoint's answer, flags. Where the standard library says
// a text is no number, or out of range, so do we, and the number read ends at the same place.
TEST(FloatChars, ReadingIsTheStandardLibrarys) {
    // Many of these are where from_chars differs from strtod: it takes no leading space, no plus
    // sign and no hex prefix, so "0x1p3" reads as 0 and stops at the x.
    const char* texts[] = {"0", "-0", "1500", "1.5", "-12.5e-3", "1798920466", "1798920466.25", ".5", "5.", "1e5",
                           "1E+05", "1e", "1e+", "12abc", "0x1p3", "+1", " 1", "", "-", ".", "inf", "-Infinity",
                           "infinit", "nan", "NaN(123)", "nan(", "1e400", "-1e400", "1e-400", "4.9e-324", "0.1.2",
                           "00012", "1,5"};
    const std::chars_format formats[] = {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific};
    for (const char* text : texts) {
        // The format changes how much of a text counts: "1e5" is 100000 in general, but fixed
        // stops after the 1, and scientific refuses "1500" for lack of an exponent.
        for (std::chars_format format : formats) {
            SCOPED_TRACE(std::string("\"") + text + "\" format " + std::to_string(static_cast<int>(format)));
            const char* end = text + std::char_traits<char>::length(text);
            // Both start from the same odd value because from_chars leaves its target alone when
            // the text is no number; comparing them afterwards also shows that ours was not
            // overwritten.
            double ours = 42, theirs = 42;
            const auto a = FloatFromChars(text, end, ours, format);
            const auto b = std::from_chars(text, end, theirs, format);
            EXPECT_EQ(a.ec, b.ec);
            EXPECT_EQ(a.ptr - text, b.ptr - text);
            // NaN is unequal even to itself, so it is checked by kind and sign.
            if (std::isnan(theirs)) {
                EXPECT_TRUE(std::isnan(ours));
                EXPECT_EQ(std::signbit(ours), std::signbit(theirs));
            } else {
                EXPECT_EQ(ours, theirs);
            }
            // Floats have a narrower range: 4.9e-324 is a valid double but too small for a float,
            // so the two readings can rightly end in different error codes.
            float oursSingle = 42, theirsSingle = 42;
            const auto c = FloatFromChars(text, end, oursSingle, format);
            const auto d = std::from_chars(text, end, theirsSingle, format);
            EXPECT_EQ(c.ec, d.ec);
            EXPECT_EQ(c.ptr - text, d.ptr - text);
            if (!std::isnan(theirsSingle)) {
                EXPECT_EQ(oursSingle, theirsSingle);
            }
        }
    }
}

}  // namespace
