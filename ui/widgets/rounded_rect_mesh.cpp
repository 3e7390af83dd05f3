/*
 * Builds the triangles of a rounded rectangle around its pivot. Build limits the radius, fills the
 * straight parts with quads and adds a fan of triangles for each corner. Builder numbers the
 * vertices as they are added, so it has to start on a cleared mesh.
 */
#include "ui/widgets/rounded_rect_mesh.h"

#include <algorithm>
#include <cmath>

namespace Common::UI {
namespace {

constexpr float rimInset = 0.618034f;

struct Builder {
    UiMesh& mesh;
    glm::u8vec4 color;
    // Index of the next vertex; each shape must raise it by exactly the number of vertices it
    // added.
    uint32_t next = 0;

    void Vertex(glm::vec2 p, glm::u8vec4 c) { mesh.vertices.push_back({{p.x, p.y, 0}, c}); }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

    void AddQuad(glm::vec2 a, glm::vec2 b) {
        Vertex({a.x, a.y}, color);
        Vertex({a.x, b.y}, color);
        Vertex({b.x, b.y}, color);
        Vertex({b.x, a.y}, color);
        Triangle(next, next + 1, next + 2);
        Triangle(next + 2, next + 3, next);
        next += 4;
    }

    // Corner 0 sweeps from straight up to straight right, 1 from right to down, 2 down to left, 3 left to up.
    void AddRadius(glm::vec2 center, float r, int corner, int k, bool smoothEdge) {
        // The fan takes k + 2 vertices: the centre, then k + 1 points along the arc.
        const uint32_t c0 = next;
        Vertex(center, color);
        for (int i = 0; i <= k; ++i) {
            float theta = (static_cast<float>(i) / static_cast<float>(k) + static_cast<float>(corner)) *
                          RoundedRectMesh::halfPi;
            // With a soft edge the inner points of the arc are drawn in, while both end points
            // stay at r to meet the straight sides.
            float rho = smoothEdge && i > 0 && i < k ? r - rimInset : r;
            Vertex(center + glm::vec2(std::sin(theta), std::cos(theta)) * rho, color);
            if (i < k) Triangle(c0, c0 + static_cast<uint32_t>(i) + 1, c0 + static_cast<uint32_t>(i) + 2);
        }
        next += static_cast<uint32_t>(k) + 2;
        if (!smoothEdge) return;
        const uint32_t f = next;
        glm::u8vec4 clear = color;
        // Only the alpha drops to 0, so the fringe fades out without changing colour.
        clear.a = 0;
        for (int i = 0; i < k; ++i) {
            float theta = ((static_cast<float>(i) + 0.5f) / static_cast<float>(k) + static_cast<float>(corner)) *
                          RoundedRectMesh::halfPi;
            Vertex(center + glm::vec2(std::sin(theta), std::cos(theta)) * (r + rimInset), clear);
            uint32_t u = static_cast<uint32_t>(i);
            // Each fringe point lies midway between two arc points and is joined to both; the next
            // line fills the gap to the previous fringe point. With k = 4 that makes 4 + 3
            // triangles.
            Triangle(c0 + u + 2, c0 + u + 1, f + u);
            if (i > 0) Triangle(c0 + u + 1, f + u - 1, f + u);
        }
        next += static_cast<uint32_t>(k);
    }
};

}  // namespace

float RoundedRectMesh::EffectiveRadius(glm::vec2 size, float radius) {
    // A 100 by 40 rectangle with radius 64 gets 20; a negative radius becomes 0.
    return std::max(0.0f, std::min({radius, size.x / 2, size.y / 2}));
}

int RoundedRectMesh::SegmentsPerCorner(float r) {
    // Grows with the root of the radius and is at least 1: radius 20 gives 3.76, cut to 3. The
    // radius must not be negative.
    return static_cast<int>(std::sqrt(r) * 0.618034f + 1);
}

void RoundedRectMesh::Build(UiMesh& mesh, glm::vec2 size, glm::vec2 pivot, float radius, bool smoothEdge,
                            glm::u8vec4 color) {
    mesh.Clear();
    const glm::vec2 min = -pivot * size, max = min + size, half = size / 2.0f;
    const float r = EffectiveRadius(size, radius);
    Builder b{mesh, color};

    // True when the corners leave no straight part along this axis; the small margin absorbs
    // rounding. At 100 by 40 with radius 20 only narrowY holds, so one quad 60 wide joins two
    // round ends.
    const bool narrowX = half.x <= r + 0.000001f;
    const bool narrowY = half.y <= r + 0.000001f;
    if (narrowX) {
        if (!narrowY) b.AddQuad({min.x, min.y + r}, {max.x, max.y - r});
    } else {
        b.AddQuad({min.x + r, min.y}, {max.x - r, max.y});
        if (!narrowY) {
            b.AddQuad({min.x, min.y + r}, {min.x + r, max.y - r});
            b.AddQuad({max.x, min.y + r}, {max.x - r, max.y - r});
        }
    }
    // Such small corners get no fan; at radius 0 the first quad already fills the rectangle.
    if (r < 0.5f) return;
    const int k = SegmentsPerCorner(r);
    b.AddRadius({max.x - r, max.y - r}, r, 0, k, smoothEdge);
    b.AddRadius({max.x - r, min.y + r}, r, 1, k, smoothEdge);
    b.AddRadius({min.x + r, min.y + r}, r, 2, k, smoothEdge);
    b.AddRadius({min.x + r, max.y - r}, r, 3, k, smoothEdge);
}

}  // namespace Common::UI
