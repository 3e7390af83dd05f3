#pragma once
// How numbers are written for the player: the device's decimal point and minus sign, and the notation
// the player chose for large amounts. The money and duration texts read the current value; the platform
// layer sets it from the device at start-up, the settings window changes the notation.

#include <string>

namespace Common {

// How amounts of 1000 and more are written: the game's letters ("4.13b"), short names ("4.13M") or
// scientific ("4.13e6"). Stored as its number, so the values never change.
enum class Notation { Letters = 0, ShortNames = 1, Scientific = 2 };

struct NumberFormat {
    std::string decimalPoint = ".";
    std::string minusSign = "-";
    Notation notation = Notation::Letters;

    // The culture-independent format, the default until the device's is set.
    static NumberFormat Invariant() { return {}; }
    static const NumberFormat& Current();
    static void SetCurrent(NumberFormat format);
    // Changes only the notation of the current format.
    static void SetNotation(Notation notation);
};

}  // namespace Common
