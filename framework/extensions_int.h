#pragma once
// A remainder that is never negative for a positive period (-1 mod 5 is 4), for wrapping indices.

#include <cstdint>

namespace Common::ExtensionsInt {

// ((x mod period) + period) mod period, computed without overflow. A period of 0 gives 0.
constexpr int64_t Mod(int64_t x, int64_t period) {
    if (period == 0 || period == -1) return 0;
    int64_t r = x % period;
    if (r != 0 && ((r < 0) != (period < 0))) r += period;
    return r;
}

constexpr int Mod(int x, int period) {
    return static_cast<int>(Mod(static_cast<int64_t>(x), static_cast<int64_t>(period)));
}

}  // namespace Common::ExtensionsInt
