#pragma once
// How amounts of money and durations are written for the player, and a few numeric helpers.
//
// Money grows over many orders of magnitude, so amounts of 1000 and more are written as a short mantissa
// and one letter per factor of 1000 ("1.5a" is 1500, "2c" is two billion; after "z" come "ba", "bb", ...).
// Texts use the current Common::NumberFormat; unit words come from the localisation.

#include <array>
#include <string>
#include <string_view>

namespace Common::Extensions {

// A duration unit: its localisation key and how many of it make the next unit.
struct TimeUnit {
    std::string_view key;
    int divisor;
};
inline constexpr std::array<TimeUnit, 4> times{
    {{"Second", 60}, {"Minute", 60}, {"Hour", 24}, {"Day", 2147483647}}};

inline constexpr double ratioDoubleToFloat = 0.125;
inline constexpr double ratioFloatToDouble = 8;

// Below 1000 the rounded whole amount ("999", "1000" for 999.6); above, mantissa and letters. The
// mantissa has at most three significant digits ("1.23b"), or with trailingZeros a fixed number of
// decimals that makes three digits ("12.3a", "2.00c"). A mantissa that rounds up to 1000 carries into
// the next letter (999600 gives "1b", or "1.00b" with trailingZeros).
// The current notation (NumberFormat) may ask for short names instead of letters ("1.23M"; past
// decillions, scientific) or for scientific notation ("1.23e6", the mantissa written as above).
std::string ToPostfixNotation(double x, bool trailingZeros = false);
// ToPostfixNotation, except that amounts under 100 keep up to three significant digits ("0.25", "12.5",
// "0.004"), so a small income never reads "0".
std::string ToPostfixNotationFine(double x, bool trailingZeros = false);
// ToPostfixNotationFine, then "/" and the localised "Second".
std::string ToPostfixNotationPerSecond(double x, bool trailingZeros = false);
// Whole seconds as "1h 2m 5s" (each amount followed by its localised unit), largest unit first. Units
// with amount 0 are left out unless trailingZeros; units above the largest non-zero one never appear.
// The first `skip` units are not shown: their remainder is rounded into the next unit. Nothing to show
// gives "0" and the localised "Second".
std::string ToTime(double seconds, bool trailingZeros = false, int skip = 0);

// x rounded to that many significant figures; an exact half goes to the even neighbour.
double Rounded(double x, int significantFigures);
// The eighth root of v in single precision, so that huge amounts fit a float; 0 for v <= 0 or NaN.
float FitToFloat(double v);
// The inverse of FitToFloat: v to the eighth power.
double FitToDouble(float v);

// s with its first character upper-cased, unless s is empty, white space or starts with a capital.
std::string FirstCapitalized(std::string s);

}  // namespace Common::Extensions
