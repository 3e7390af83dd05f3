#pragma once
// A range of floats; the constructor puts the smaller bound first whatever the order given.

namespace Movrelle::Helpers::Ranges {

struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float a, float b) : min(b < a ? b : a), max(b < a ? a : b) {}
};

}  // namespace Movrelle::Helpers::Ranges
