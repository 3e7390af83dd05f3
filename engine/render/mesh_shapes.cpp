/*
 * Generates the built-in meshes from a few formulas. Each shape function fills a local Builder
 * with vertices and triangles, and Finish moves the arrays into a new Mesh, whose SetData checks
 * the indices and computes the bounds. Corner order matters little here, because Triangle fixes
 * the winding from an outward direction that the shape supplies. Vertices are shared only where
 * normal and texture coordinates agree, so hard edges get separate copies.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_functions.h"

namespace engine::MeshShapes {
namespace {

struct Builder {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // Winds the triangle so its front faces along `outward`, whatever order the corners came in.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
        // The cross product points out of the front side, so a negative dot means the corners run
        // the wrong way and two of them swap. For the first triangle of Quad() below, the edges
        // (1, 0, 0) and (1, 1, 0) give (0, 0, 1); against the normal (0, 0, -1) that is -1, so a,
        // b, c is stored as a, c, b.
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A flat face of corners in order around its edge.
    void Quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& n) {
        // The split runs along the diagonal p0 to p2, so the corners must go around the edge; a
        // crossed order would make the two triangles overlap.
        const uint32_t a = Vertex(p0, n, {0, 0}), b = Vertex(p1, n, {1, 0}), c = Vertex(p2, n, {1, 1}), d = Vertex(p3, n, {0, 1});
        Triangle(a, b, c, n);
        Triangle(a, c, d, n);
    }
    void FlatTriangle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& n) {
        Triangle(Vertex(p0, n, {0, 0}), Vertex(p1, n, {1, 0}), Vertex(p2, n, {0, 1}), n);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // The arrays are moved out, so a Builder makes one mesh and is then spent.
        mesh->SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
        return mesh;
    }
};

// Angle 0 lies on +z and a quarter turn on +x. With radius 1 and y = 0 the result is also the unit
// outward normal at that angle.
glm::vec3 Ring(float angle, float radius, float y) { return {std::sin(angle) * radius, y, std::cos(angle) * radius}; }

}  // namespace

std::shared_ptr<Mesh> Box() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // The other two axes follow by wrapping around. For axis 0 and side -1, n is (-1, 0,
            // 0), u is (0, 0.5, 0), v is (0, 0, 0.5) and the centre c is (-0.5, 0, 0), so the
            // corners run from (-0.5, -0.5, -0.5) to (-0.5, 0.5, 0.5). Six faces of four vertices
            // give 24 vertices and 12 triangles.
            glm::vec3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Cylinder(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float step = 2 * math::Pi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        // The end angle is not wrapped to 0, so the last slice ends at texture coordinate 1
        // instead of running backwards to 0. Neighbouring slices repeat the vertices on their
        // common edge, but with matching normals, so the side still shades as round.
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const glm::vec3 n0 = Ring(a0, 1, 0), n1 = Ring(a1, 1, 0);
        const uint32_t lo0 = b.Vertex(Ring(a0, 0.5f, -0.5f), n0, {i / float(segments), 0});
        const uint32_t lo1 = b.Vertex(Ring(a1, 0.5f, -0.5f), n1, {(i + 1) / float(segments), 0});
        const uint32_t hi1 = b.Vertex(Ring(a1, 0.5f, 0.5f), n1, {(i + 1) / float(segments), 1});
        const uint32_t hi0 = b.Vertex(Ring(a0, 0.5f, 0.5f), n0, {i / float(segments), 1});
        const glm::vec3 out = Ring((a0 + a1) * 0.5f, 1, 0);
        b.Triangle(lo0, lo1, hi1, out);
        b.Triangle(lo0, hi1, hi0, out);
        b.FlatTriangle({0, 0.5f, 0}, Ring(a0, 0.5f, 0.5f), Ring(a1, 0.5f, 0.5f), {0, 1, 0});
        b.FlatTriangle({0, -0.5f, 0}, Ring(a0, 0.5f, -0.5f), Ring(a1, 0.5f, -0.5f), {0, -1, 0});
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Cone(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float step = 2 * math::Pi / static_cast<float>(segments);
    // Side normals lean up by the slope (radius 0.5 over height 1).
    const auto sideNormal = [](float a) { return glm::normalize(glm::vec3(std::sin(a), 0.5f, std::cos(a))); };
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1), mid = (a0 + a1) * 0.5f;
        const uint32_t base0 = b.Vertex(Ring(a0, 0.5f, -0.5f), sideNormal(a0), {0, 0});
        const uint32_t base1 = b.Vertex(Ring(a1, 0.5f, -0.5f), sideNormal(a1), {1, 0});
        // The tip has no single normal, so each slice gets its own apex vertex with the normal of
        // its middle angle.
        const uint32_t apex = b.Vertex({0, 0.5f, 0}, sideNormal(mid), {0.5f, 1});
        b.Triangle(base0, base1, apex, sideNormal(mid));
        b.FlatTriangle({0, -0.5f, 0}, Ring(a0, 0.5f, -0.5f), Ring(a1, 0.5f, -0.5f), {0, -1, 0});
    }
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> Wedge() {
    Builder b;
    const glm::vec3 fl(-0.5f, -0.5f, -0.5f), fr(0.5f, -0.5f, -0.5f);  // front bottom edge
    const glm::vec3 bl(-0.5f, -0.5f, 0.5f), br(0.5f, -0.5f, 0.5f);    // back bottom edge
    const glm::vec3 tl(-0.5f, 0.5f, 0.5f), tr(0.5f, 0.5f, 0.5f);      // back top edge
    b.Quad(fl, fr, br, bl, {0, -1, 0});
    b.Quad(bl, br, tr, tl, {0, 0, 1});
    // The ramp climbs by (0, 1, 1) from front to back; its dot product with (0, 1, -1) is 0, so
    // that direction is perpendicular to the slope.
    b.Quad(fl, fr, tr, tl, glm::normalize(glm::vec3(0, 1, -1)));
    b.FlatTriangle(fl, bl, tl, {-1, 0, 0});
    b.FlatTriangle(fr, br, tr, {1, 0, 0});
    return b.Finish("Wedge");
}

std::shared_ptr<Mesh> Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float polar = math::Pi * static_cast<float>(r) / static_cast<float>(rings);
        // The column at s = segments repeats the positions of column 0 with texture coordinate 1
        // in place of 0, which closes the seam. A row therefore has segments + 1 vertices, and the
        // defaults make 25 * 17 = 425.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(polar) * std::sin(azimuth), -std::cos(polar), std::sin(polar) * std::cos(azimuth));
            b.Vertex(n * 0.5f, n, {s / float(segments), r / float(rings)});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * row + s, c = a + row;
            const glm::vec3 out = b.normals[a] + b.normals[a + 1] + b.normals[c] + b.normals[c + 1];
            // Row 0 and the last row each collapse to a single point, so one triangle of every
            // cell touching a pole would have no area and is left out. The defaults keep 2 * 24 *
            // 15 = 720 triangles.
            if (r > 0) b.Triangle(a, a + 1, c + 1, out);                                     // not at the south pole
            if (r + 1 < static_cast<uint32_t>(rings)) b.Triangle(a, c + 1, c, out);  // not at the north pole
        }
    }
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.Finish("Quad");
}

}  // namespace engine::MeshShapes
