#pragma once
// An RGBA colour with float channels, 0 to 1.

namespace Common {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Common
