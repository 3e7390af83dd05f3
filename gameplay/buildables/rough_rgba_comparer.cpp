#include "gameplay/buildables/rough_rgba_comparer.h"

#include <algorithm>
#include <cmath>

namespace Common {

RoughRGBAComparer::RoughRGBAComparer(int componentBitsCount) {
    shift = std::clamp(componentBitsCount, 1, 8);
    ratio = (1 << shift) - 1;
}

uint32_t RoughRGBAComparer::Quantise(float channel) const {
    // NaN and out-of-range channels land on the nearest end, so the hash never spills into a neighbour.
    const float c = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<uint32_t>(std::nearbyint(c * static_cast<float>(ratio)));
}

uint32_t RoughRGBAComparer::Hash(const Color& color) const {
    uint32_t hash = Quantise(color.r);
    hash = (hash << shift) | Quantise(color.g);
    hash = (hash << shift) | Quantise(color.b);
    return (hash << shift) | Quantise(color.a);
}

}  // namespace Common
