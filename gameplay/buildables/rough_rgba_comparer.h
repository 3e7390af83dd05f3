#pragma once
// Equality of colours after quantising each channel to a few bits, so that colours a player cannot tell
// apart share one render override.

#include <cstddef>
#include <cstdint>

#include "data/color.h"

namespace Common {

class RoughRGBAComparer {
public:
    // Bits per channel, clamped to 1 … 8.
    explicit RoughRGBAComparer(int componentBitsCount = 6);

    // ((q(r) << shift | q(g)) << shift | q(b)) << shift | q(a), with q(c) = round(c × ratio), halves to
    // even, channels taken in 0 … 1.
    uint32_t Hash(const Color& color) const;
    bool Equals(const Color& a, const Color& b) const { return Hash(a) == Hash(b); }

    // For unordered containers.
    size_t operator()(const Color& color) const { return Hash(color); }
    bool operator()(const Color& a, const Color& b) const { return Equals(a, b); }

    int Ratio() const { return ratio; }
    int Shift() const { return shift; }

private:
    uint32_t Quantise(float channel) const;

    int ratio;
    int shift;
};

}  // namespace Common
