/*
 * Turns a painter into a texture by asking it for the colour at every pixel's centre, and supplies
 * the distance to a convex polygon for painters to use.
 */
#include "ui/widgets/icon_painting.h"

#include <cmath>
#include <cstdint>

#include "engine/ui/textures.h"

namespace Common::UI::Paint {

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = -1e9f;
    for (size_t i = 0; i < v.size(); ++i) {
        const glm::vec2 a = v[i], b = v[(i + 1) % v.size()];
        const glm::vec2 e = glm::normalize(b - a);
        // Points to the right of the edge, so corners must run counter-clockwise with y up: the
        // edge (0, 0) to (1, 0) gives (0, -1), and the point (0.5, 0.2) measures -0.2, inside.
        const glm::vec2 n(e.y, -e.x);
        d = std::max(d, glm::dot(p - a, n));
    }
    return d;
}

engine::ui::TextureId PaintTexture(const Painter& painter, int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    const float pixel = 2.0f / static_cast<float>(size);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // For size 128 the first centre is about (-0.992, 0.992): row 0 is the top.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1, 1 - (static_cast<float>(y) + 0.5f) * pixel);
            const glm::vec4 c = painter(p, pixel);
            const size_t i = static_cast<size_t>((y * size + x) * 4);
            pixels[i] = byte(c.r);
            pixels[i + 1] = byte(c.g);
            pixels[i + 2] = byte(c.b);
            pixels[i + 3] = byte(c.a);
        }
    }
    return engine::ui::Textures::Create({size, size}, 4, std::move(pixels));
}

}  // namespace Common::UI::Paint
