/*
 * Checks how numbered placeholders are filled in and what is shown when a pattern and its values
 * do not match. TryFormatText reports a mismatch through its result, while FormatText always
 * yields something readable and logs the problem. The parameterised cases run both on the same
 * input, and the later tests cover values left unused on purpose and repeated reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "framework/text_format.h"

namespace {

using Common::FormatText;
using Common::UnusedValues;

struct FormatCase {
    const char* pattern;
    std::vector<std::string> values;
    const char* expected;
    bool fits;
};

class TextFormatCases : public ::testing::TestWithParam<FormatCase> {};

// The fallback is the untouched pattern, a space and the value, so "Income {1}" with "5h" reads
// "Income {1} 5h". An empty pattern gives just "5h", without the space. A value that no
// placeholder uses counts as a mismatch too.
TEST_P(TextFormatCases, FormatsOrFallsBackToThePlainTextWithTheValues) {
    const FormatCase& c = GetParam();
    engine::ScopedLogCapture log;
    // A marker value, to show that a failed attempt leaves the output string alone.
    std::string out = "untouched";
    EXPECT_EQ(Common::TryFormatText(c.pattern, c.values, out), c.fits);
    if (!c.fits) {
        EXPECT_EQ(out, "untouched");
    }
    EXPECT_EQ(FormatText(c.pattern, c.values), c.expected);
    // The capture spans both calls, so a mismatch is logged once in total, not once by each
    // function.
    EXPECT_EQ(log->Count("does not fit"), c.fits ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TextFormatCases,
    ::testing::Values(FormatCase{"{0} coins are waiting", {"1.5a"}, "1.5a coins are waiting", true},
                      FormatCase{"{1} then {0}, {0} again", {"a", "b"}, "b then a, a again", true},
                      FormatCase{"braces {{0}} stay", {}, "braces {0} stay", true},
                      FormatCase{"{{{0}}}", {"x"}, "{x}", true},
                      FormatCase{"Income for {0", {"5h"}, "Income for {0 5h", false},
                      FormatCase{"Income for 0}", {"5h"}, "Income for 0} 5h", false},
                      FormatCase{"Income {1}", {"5h"}, "Income {1} 5h", false},
                      FormatCase{"Income for you", {"5h"}, "Income for you 5h", false},
                      FormatCase{"Income {x}", {"5h"}, "Income {x} 5h", false},
                      FormatCase{"Income {-1}", {"5h"}, "Income {-1} 5h", false},
                      FormatCase{"Income {99999999999999999999}", {"5h"}, "Income {99999999999999999999} 5h", false},
                      FormatCase{"Income {}", {"5h"}, "Income {} 5h", false},
                      FormatCase{"", {"5h"}, "5h", false},
                      FormatCase{"{0} ", {"5h"}, "5h ", true}));

TEST(TextFormat, ATitleMayLeaveItsValueOut) {
    engine::ScopedLogCapture log;
    // With unused values allowed the value is simply dropped, neither appended nor logged.
    EXPECT_EQ(FormatText("Your bank is filling up", std::string("1.5a"), UnusedValues::Allowed), "Your bank is filling up");
    // The allowance covers spare values only: {1} asks for a second value that is not there, and
    // this is the single report counted below.
    EXPECT_EQ(FormatText("{1}", std::vector<std::string>{"a"}, UnusedValues::Allowed), "{1} a");
    EXPECT_EQ(log->Count("does not fit"), 1u);
}

TEST(TextFormat, ABadPatternIsReportedOnceHoweverOftenItIsShown) {
    engine::ScopedLogCapture log;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(FormatText("Get {0 now", std::string("2m")), "Get {0 now 2m");
    EXPECT_EQ(FormatText("Other {", std::string("2m")), "Other { 2m");
    // Reports are limited per pattern, not overall: twenty uses of one bad pattern give one line,
    // and a different bad pattern still gets its own.
    EXPECT_EQ(log->Count("\"Get {0 now\" does not fit its 1 value"), 1u);
    EXPECT_EQ(log->Count("\"Other {\""), 1u);
}

}  // namespace
