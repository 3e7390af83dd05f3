/*
 * Plain colour value whose product works channel by channel, so white changes nothing.
 */
#pragma once
// A linear RGBA colour, 0 … 1 per channel.

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // Alpha is already 0 … 1: Rgb(255, 51, 0) is {1, 0.2, 0, 1}.
    static Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
