#pragma once
// How numbers are written for the player: the device's decimal point and minus sign. The money and
// duration texts read the current value; the platform layer sets it from the device at start-up.

#include <string>

namespace Common {

struct NumberFormat {
    std::string decimalPoint = ".";
    std::string minusSign = "-";

    // The culture-independent format, the default until the device's is set.
    static NumberFormat Invariant() { return {}; }
    static const NumberFormat& Current();
    static void SetCurrent(NumberFormat format);
};

}  // namespace Common
