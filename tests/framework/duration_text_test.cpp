/*
 * Checks how a number of seconds is written as days, hours, minutes and seconds, first with the
 * bare keys as unit names and then with names from a language table. Zero, negative and NaN
 * durations all read as zero seconds.
 */
#include <cmath>
#include <string>

#include "framework/extensions.h"
#include "tests/framework/texts_fixture.h"

using Common::Extensions::ToTime;

namespace {

// The skip count leaves out that many of the smallest units: 1 drops the seconds, 2 the minutes as
// well.
struct DurationCase {
    double seconds;
    bool trailingZeros;
    int skip;
    const char* text;
};

class DurationText : public TextsTest {};

// Without a table every unit reads as its key.
TEST_F(DurationText, WritesTheNonZeroUnitsLargestFirst) {
    // Without skipping, a fraction of a second is cut off. Skipping rounds unit by unit: 5339 s is
    // 88.98 minutes, so 89, and 89 / 60 = 1.48 gives 1 hour. Trailing zeros do not bring a skipped
    // unit back.
    const DurationCase cases[] = {
        {3725, false, 0, "1Hour 2Minute 5Second"},
        {3600, false, 0, "1Hour"},
        {3600, true, 0, "1Hour 0Minute 0Second"},
        {7200, false, 0, "2Hour"},
        {7200, true, 0, "2Hour 0Minute 0Second"},
        {59.9, false, 0, "59Second"},
        {59.9, true, 0, "59Second"},  // nothing above the largest non-zero unit
        {0, false, 0, "0Second"},
        {0, true, 0, "0Second"},
        {-5, false, 0, "0Second"},
        {NAN, false, 0, "0Second"},
        {90061, false, 0, "1Day 1Hour 1Minute 1Second"},
        {3 * 86400 + 3600, false, 0, "3Day 1Hour"},
        {3 * 86400, true, 0, "3Day 0Hour 0Minute 0Second"},
        {1e7, false, 0, "115Day 17Hour 46Minute 40Second"},
        // skipped units round into the next one, half or more upwards
        {90, false, 1, "2Minute"},
        {89, false, 1, "1Minute"},
        {29, false, 1, "0Second"},
        {5400, false, 2, "2Hour"},
        {5339, false, 2, "1Hour"},
        {5399, false, 2, "2Hour"},  // 89.98 minutes round to 90, then to 2 hours
        {3630, true, 1, "1Hour 1Minute"},
    };
    for (const DurationCase& c : cases)
        EXPECT_EQ(ToTime(c.seconds, c.trailingZeros, c.skip), c.text)
            << c.seconds << " trailing " << c.trailingZeros << " skip " << c.skip;
}

TEST_F(DurationText, UnitsComeFromTheCurrentLanguage) {
    UseTable(
        "Key\tEnglish\tRussian\n"
        "Second\ts\t\u0441\nMinute\tm\t\u043C\nHour\th\t\u0447\nDay\td\t\u0434\n");
    EXPECT_EQ(ToTime(3725), "1h 2m 5s");
    EXPECT_EQ(ToTime(-5), "0s");
    // The language is looked up at each call, so the table already loaded now gives its other
    // column.
    Movrelle::Localizator::LocalizatorSetRussian();
    EXPECT_EQ(ToTime(90061), "1\u0434 1\u0447 1\u043C 1\u0441");
}

}  // namespace
