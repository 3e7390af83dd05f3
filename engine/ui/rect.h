#pragma once
// An axis-aligned rectangle, y up: `min` is the lower-left corner.

#include <algorithm>
#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};

    static Rect FromMinMax(glm::vec2 a, glm::vec2 b) { return {a, b - a}; }
    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool Overlaps(const Rect& o) const {
        return min.x < o.Max().x && o.min.x < Max().x && min.y < o.Max().y && o.min.y < Max().y;
    }
    // The overlap of two rectangles (empty size when they do not meet).
    Rect Intersect(const Rect& o) const {
        const glm::vec2 a = glm::max(min, o.min);
        const glm::vec2 b = glm::max(glm::min(Max(), o.Max()), a);
        return FromMinMax(a, b);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
