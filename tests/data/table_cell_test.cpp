/*
 * Runs the cell readers over lists of texts, each with the expected success flag and value, and
 * checks the column names and the blank test by direct examples. The readers differ in strictness:
 * the number reader and the rounding one take commas, fractions and exponents, the plain integer
 * one takes none of these. Outputs start at -42, a value that no case expects, so a failed read
 * that still writes something is noticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/table_cell.h"

namespace {

using namespace Data::TableCell;

TEST(TableCell, Numbers) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"10", true, 10},
        {" \t-3.25 ", true, -3.25},
        {"+1.5e2", true, 150},
        {"1.5E-2", true, 0.015},
        {"1e+3", true, 1000},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1,5", true, 15},  // a group separator, not a decimal comma
        {"1,000,000.25", true, 1000000.25},
        {"1,,5,", true, 15},
        {"007", true, 7},
        {"1e-400", true, 0},  // too small to tell from 0
        {"0e999999999999", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {",5", false, 0},
        {"1.5,0", false, 0},
        {"1.2.3", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"--1", false, 0},
        {"+", false, 0},
        {".", false, 0},
        {"1 000", false, 0},
        {"0x10", false, 0},
        {"NaN", false, 0},
        {"Infinity", false, 0},
        {"inf", false, 0},
        {"1e400", false, 0},
        {"12abc", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -42;
        // Fresh for each case, so a message left by an earlier failure cannot pass for this one's.
        std::string error;
        EXPECT_EQ(TryParseNumber(c.text, value, error), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_EQ(value, -42) << "a failed read leaves the value alone";
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(TableCell, ErrorTextsQuoteTheCell) {
    double value = 0;
    // Shared by the three calls below, so each failure has to replace the previous text rather
    // than add to it.
    std::string error;
    TryParseNumber("abc", value, error);
    EXPECT_EQ(error, "\"abc\" is not a number");
    // The syntax is valid here and only the size is beyond a double, which is why the message
    // differs from the one for "abc".
    TryParseNumber("-1e999", value, error);
    EXPECT_EQ(error, "\"-1e999\" is out of range");
    // A cell of 100 characters is quoted as its first 40 and three dots.
    TryParseNumber(std::string(100, 'x'), value, error);
    EXPECT_EQ(error, "\"" + std::string(40, 'x') + "...\" is not a number");
}

TEST(TableCell, RoundedIntegersRoundHalvesToEven) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Halves go to the even neighbour: 10.5 gives 10 but 11.5 gives 12. The same happens to
    // 16777217, which lies halfway between two floats. 1e10 fits a float but not an int, and 1e39
    // is already beyond a float; both must fail.
    const Case cases[] = {
        {"10", true, 10},       {"10.5", true, 10},  {"11.5", true, 12},    {"2.5", true, 2},
        {"3.5", true, 4},       {"-2.5", true, -2},  {"-3.5", true, -4},    {"10.49", true, 10},
        {"10.51", true, 11},    {"1,5", true, 15},   {" 2e1 ", true, 20},   {"0.5", true, 0},
        // read in single precision first: 16777217 is not a float
        {"16777217", true, 16777216},
        {"1e10", false, 0},     {"-3e9", false, 0},  {"abc", false, 0},     {"1e39", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = -42;
        std::string error;
        EXPECT_EQ(TryParseRoundedInteger(c.text, value, error), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : -42);
    }
}

TEST(TableCell, PlainIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The lowest int is spelled -2147483647 - 1 because 2147483648 on its own does not fit an int.
    const Case cases[] = {
        {"150", true, 150}, {" +7 ", true, 7},   {"-12", true, -12}, {"\t0\r", true, 0},
        {"1.0", false, 0},  {"1,5", false, 0},   {"1e2", false, 0},  {"+-1", false, 0},
        {"-", false, 0},    {"", false, 0},      {"2147483648", false, 0}, {"12 3", false, 0},
        {"-2147483648", true, -2147483647 - 1}, {"-+1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = -42;
        std::string error;
        EXPECT_EQ(TryParseInteger(c.text, value, error), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : -42);
    }
}

// The letters count without a zero digit: 26 one-letter names take 0 to 25, the 676 two-letter
// names take 26 to 701, and so 702 is the first with three.
TEST(TableCell, ColumnNamesAndBlanks) {
    EXPECT_EQ(ColumnName(0), "A");
    EXPECT_EQ(ColumnName(10), "K");
    EXPECT_EQ(ColumnName(25), "Z");
    EXPECT_EQ(ColumnName(26), "AA");
    EXPECT_EQ(ColumnName(27), "AB");
    EXPECT_EQ(ColumnName(701), "ZZ");
    EXPECT_EQ(ColumnName(702), "AAA");
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\r\n\v\f"));
    EXPECT_FALSE(IsBlank(" x "));
}

}  // namespace
