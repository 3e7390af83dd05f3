/*
 * Works out the icon point by point instead of drawing shapes. Sample maps a point, with u and v
 * from -1 to 1 and v pointing down, to the colour of the topmost shape there, asking InGround and
 * InTower for the outlines. DrawIcon averages 16 such points a pixel over a soft shadow and stores
 * the result as bytes with straight alpha.
 */
#include "packaging/icon/landmark_icon.h"

#include <algorithm>
#include <cmath>

namespace landmarks_icon {
namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Paints `top` over `under` (straight alpha).
Rgba Over(Rgba top, Rgba under) {
    const float a = top.a + under.a * (1 - top.a);
    // Two fully clear colours would otherwise divide by zero below.
    if (a <= 0) return {0, 0, 0, 0};
    auto channel = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), a};
}

constexpr Rgba SkyTop{1.00f, 0.78f, 0.45f, 1};     // warm gold
constexpr Rgba SkyBottom{0.96f, 0.45f, 0.42f, 1};  // coral
constexpr Rgba Sun{1.00f, 0.95f, 0.80f, 1};
constexpr Rgba Rim{1, 1, 1, 1};
constexpr Rgba Tower{0.16f, 0.20f, 0.38f, 1};  // deep blue
constexpr Rgba Ground{0.22f, 0.28f, 0.50f, 1};

constexpr float BadgeRadius = 0.92f;
constexpr float RimWidth = 0.07f;
constexpr float TowerTop = -0.74f, TowerBottom = 0.58f;

// Half the tower's width at height v (y down): a spire that flares into wide legs.
float TowerHalfWidth(float v) {
    // t runs from 0 at the tip to 1 at the feet, so the half width grows from 0.025 to 0.425;
    // halfway down it is still only about 0.10.
    const float t = (v - TowerTop) / (TowerBottom - TowerTop);
    return 0.025f + 0.40f * std::pow(t, 2.4f);
}

bool InTower(float u, float v) {
    // Has to come before TowerHalfWidth: above the tip t is negative, and pow of a negative number
    // with the exponent 2.4 is NaN.
    if (v < TowerTop || v > TowerBottom) return false;
    const float half = TowerHalfWidth(v);
    const float t = (v - TowerTop) / (TowerBottom - TowerTop);
    // Two platforms stand out a little beyond the outline.
    for (float level : {0.40f, 0.68f}) {
        // Each platform covers 0.025 of t to either side of its level; the windows, from 0.43 to
        // 0.65, fit between the two.
        if (std::abs(t - level) < 0.025f) return std::abs(u) < TowerHalfWidth(v) + 0.05f;
    }
    if (std::abs(u) > half) return false;
    // The arch between the legs, and the open lattice windows above it.
    const float archU = u / 0.24f, archV = (v - TowerBottom) / 0.22f;
    // Half an ellipse standing on the tower's foot: 0.24 to each side and 0.22 high, so its top is
    // at v = 0.36.
    if (archU * archU + archV * archV < 1) return false;
    if (t > 0.43f && t < 0.65f) {
        // Leaves a frame 0.06 wide at each side and a post 0.04 wide in the middle. At t = 0.6 the
        // openings reach from 0.02 to about 0.08 on both sides.
        const float inner = TowerHalfWidth(v) - 0.06f;
        if (inner > 0 && std::abs(u) < inner && std::abs(u) > 0.02f) return false;
    }
    return true;
}

bool InGround(float u, float v) { return v > 0.60f && v < 0.66f && std::abs(u) < 0.58f; }

Rgba Sample(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    if (r > BadgeRadius) return {0, 0, 0, 0};
    if (r > BadgeRadius - RimWidth) return Rim;
    // From here each later shape replaces the earlier colour, so the order of the tests is the
    // order of the layers, with the tower in front.
    Rgba c = Mix(SkyTop, SkyBottom, std::clamp((v + 1) / 2, 0.0f, 1.0f));
    const float su = u + 0.38f, sv = v + 0.30f;
    if (su * su + sv * sv < 0.16f * 0.16f) c = Sun;
    if (InGround(u, v)) c = Ground;
    if (InTower(u, v)) c = Tower;
    return c;
}

}  // namespace

std::vector<unsigned char> DrawIcon(int size) {
    // A size of zero or less gives an empty vector, and the loops below do not run.
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * static_cast<size_t>(std::max(size, 0)) * 4);
    constexpr int Samples = 4;  // per side: 16 samples a pixel smooth every edge
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid in the pixel: at size 8 the first
                    // one has u = 0.125 / 8 * 2 - 1 = -0.96875.
                    const float u = ((x + (sx + 0.5f) / Samples) / size) * 2 - 1;
                    const float v = ((y + (sy + 0.5f) / Samples) / size) * 2 - 1;
                    Rgba c = Sample(u, v);
                    // A soft shadow below the badge lifts it off light and dark backgrounds alike.
                    const float sv = v - 0.04f;
                    const float shadowR = std::sqrt(u * u + sv * sv);
                    // A quarter opaque up to radius 0.90 around the lowered centre, fading to
                    // nothing at 0.98.
                    const float shadow = std::clamp((0.98f - shadowR) / 0.08f, 0.0f, 1.0f) * 0.25f;
                    c = Over(c, Rgba{0, 0, 0, shadow});
                    // Colours are summed weighted by alpha, so clear samples do not darken the
                    // edge: half white and half clear gives white at alpha 0.5.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            auto byte = [](float value) { return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
            // Dividing by the summed alpha turns the weighted sum back into a straight colour; a
            // fully clear pixel becomes zero.
            p[0] = byte(a > 0 ? r / a : 0);
            p[1] = byte(a > 0 ? g / a : 0);
            p[2] = byte(a > 0 ? b / a : 0);
            p[3] = byte(a / (Samples * Samples));
        }
    }
    return pixels;
}

}  // namespace landmarks_icon
