#pragma once
// The mesh of a rounded rectangle: straight bands as quads and each corner as a fan of
// √r × 0.618034 + 1 segments. With smoothEdge the rim is pulled in slightly and a transparent fringe
// is added outside it, so the curved edges come out soft and anti-aliased while straight edges stay
// hard. A radius larger than half the short side makes a pill.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Common::UI {

struct UiVertex {
    glm::vec3 position{0, 0, 0};
    glm::u8vec4 color{255, 255, 255, 255};
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

class RoundedRectMesh {
public:
    static constexpr int maxRadius = 1000;
    static constexpr float halfPi = 1.5707964f;

    // Fills mesh for a rectangle of size with pivot (fractions of the size; the pivot is at 0, 0).
    static void Build(UiMesh& mesh, glm::vec2 size, glm::vec2 pivot, float radius, bool smoothEdge,
                      glm::u8vec4 color);
    // Segments per corner for the effective radius r.
    static int SegmentsPerCorner(float r);
    // The radius used: radius, at most half of either side.
    static float EffectiveRadius(glm::vec2 size, float radius);
};

}  // namespace Common::UI
