/*
 * Places points on the sphere from latitude and longitude, and builds the globe's mesh as a grid
 * of such points. DirectionOf supplies each vertex, so a place located with it falls on the same
 * spot of the mapped picture. Vertices go in row by row from the south pole, and the indices rely
 * on that order.
 */
#include "content/earth/globe_mesh.h"

#include <cmath>
#include <vector>

namespace content::earth {

glm::vec3 DirectionOf(float latitude, float longitude) {
    const float phi = glm::radians(latitude), lambda = glm::radians(longitude);
    return {std::cos(phi) * std::sin(lambda), std::sin(phi), -std::cos(phi) * std::cos(lambda)};
}

std::shared_ptr<engine::Mesh> MakeGlobeMesh(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions with u = 1 instead of 0; sharing the
        // vertices would squeeze the whole map backwards into the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 d = DirectionOf(-90.0f + 180.0f * v, -180.0f + 360.0f * u);
            positions.push_back(d);
            normals.push_back(d);
            uvs.emplace_back(u, v);
        }
    }
    std::vector<uint32_t> indices;
    // The doubled seam column counts too: 96 segments give 97 vertices per row.
    const auto row = static_cast<uint32_t>(segments + 1);
    // Front faces are clockwise seen from outside: cross(b - a, c - a) points away from the centre.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(n, n) < 1e-14f) return;  // the slivers at the poles
        // The sum of the corners points outward on a sphere around the origin.
        if (glm::dot(n, positions[a] + positions[b] + positions[c]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * row + s, c = a + row;
            triangle(a, a + 1, c + 1);
            triangle(a, c + 1, c);
        }
    auto mesh = std::make_shared<engine::Mesh>("Globe");
    // The triangle lambda reads positions, so they may be moved out only now.
    mesh->SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    return mesh;
}

}  // namespace content::earth
