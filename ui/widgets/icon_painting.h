#pragma once
// Painting the game's pictures from distance fields into textures at start-up (no image files to ship):
// shapes give a signed distance (below 0 inside), Cover turns it into a smooth edge one pixel wide, Over
// lays a colour over what is below. Coordinates run -1 … 1 across the picture, y up.

#include <algorithm>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_vertex.h"

namespace Common::UI::Paint {

// A colour at a point of the picture; alpha 0 where nothing is drawn. `pixel` is one pixel's size.
using Painter = std::function<glm::vec4(glm::vec2 p, float pixel)>;

inline float Cover(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

inline glm::vec4 Over(glm::vec4 below, glm::vec4 above, float coverage) {
    const float a = above.a * coverage;
    const float outA = a + below.a * (1 - a);
    if (outA <= 0) return {0, 0, 0, 0};
    glm::vec4 c = (glm::vec4(above.r, above.g, above.b, 0) * a + glm::vec4(below.r, below.g, below.b, 0) * below.a * (1 - a)) / outA;
    c.a = outA;
    return c;
}

inline glm::vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

inline float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

inline float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
    const glm::vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

// A segment from a to b with round ends of radius r.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - r;
}

// Inside a convex polygon given counter-clockwise: the largest signed distance to its edges.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);

// A square texture of `size` pixels painted by the painter.
engine::ui::TextureId PaintTexture(const Painter& painter, int size);

}  // namespace Common::UI::Paint
