#include "content/landmarks/landmark_meshes.h"

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace content::landmarks {
namespace {

// Collects triangles, each wound so its front faces along the normal it is given.
struct MeshBuilder {
    // Parallel lists: one index addresses both, so they must grow together, as Vertex makes them
    // do.
    std::vector<glm::vec3> positions, normals;
    std::vector<uint32_t> indices;

    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n) {
        positions.push_back(p);
        normals.push_back(n);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // Only the direction of `outward` matters, not its length. Triangles without area are dropped,
    // such as those where a profile closes on the axis.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, face) < 1e-12f) return;
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // The corners must follow the outline, in either direction, because the quad is split along
    // p0-p2. It gets four vertices of its own, so edges between faces stay sharp.
    void Quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& n) {
        const uint32_t a = Vertex(p0, n), b = Vertex(p1, n), c = Vertex(p2, n), d = Vertex(p3, n);
        Triangle(a, b, c, n);
        Triangle(a, c, d, n);
    }
    void FlatTriangle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
        const glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        const glm::vec3 centre = (p0 + p1 + p2) / 3.0f;
        const glm::vec3 out = glm::dot(n, centre) >= 0 ? n : -n;  // convex shapes around the origin
        // C++ leaves the order of these Vertex calls open, but each returns its own index, so the
        // triangle is right either way.
        Triangle(Vertex(p0, out), Vertex(p1, out), Vertex(p2, out), out);
    }
    // A round surface from a profile of (radius, y) points, bottom to top, with smooth normals and a
    // flat base when the profile starts off the axis.
    void Lathe(const std::vector<glm::vec2>& profile, int segments) {
        auto at = [](float angle, glm::vec2 p) { return glm::vec3(std::sin(angle) * p.x, p.y, std::cos(angle) * p.x); };
        // Offsets the indices by what the builder already holds.
        const uint32_t first = static_cast<uint32_t>(positions.size());
        const int rows = static_cast<int>(profile.size());
        // One column more than there are segments: the last repeats the first, so the strips below
        // need no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            for (int r = 0; r < rows; ++r) {
                // Normal of the profile at this row, turned about the axis.
                const glm::vec2 below = profile[static_cast<size_t>(std::max(0, r - 1))];
                const glm::vec2 above = profile[static_cast<size_t>(std::min(rows - 1, r + 1))];
                const glm::vec2 tangent = above - below;
                // The tangent turned by a quarter: a wall going straight up, (0, 1), gives (1, 0),
                // away from the axis. At the two ends the tangent uses the end point and its one
                // neighbour.
                glm::vec2 n2(tangent.y, -tangent.x);
                // Coinciding neighbours leave no tangent, and normalising zero would give NaN.
                if (glm::dot(n2, n2) < 1e-12f) n2 = glm::vec2(0, 1);
                n2 = glm::normalize(n2);
                Vertex(at(angle, profile[static_cast<size_t>(r)]), glm::vec3(std::sin(angle) * n2.x, n2.y, std::cos(angle) * n2.x));
            }
        }
        for (int s = 0; s < segments; ++s)
            for (int r = 0; r + 1 < rows; ++r) {
                // a and b are neighbours in one column, c and d the same rows in the next. With 13
                // rows, c is a + 13.
                const uint32_t a = first + static_cast<uint32_t>(s * rows + r), b = a + 1;
                const uint32_t c = a + static_cast<uint32_t>(rows), d = c + 1;
                const glm::vec3 out = normals[a] + normals[d];
                Triangle(a, c, d, out);
                Triangle(a, d, b, out);
            }
        // A profile that starts on the axis is already closed at the bottom.
        if (profile.front().x <= 0) return;
        // The base repeats the rim with downward normals; sharing the wall's vertices would shade
        // the edge as if it were round.
        const uint32_t centre = Vertex({0, profile.front().y, 0}, {0, -1, 0});
        for (int s = 0; s < segments; ++s) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
            Triangle(centre, Vertex(at(a0, profile.front()), {0, -1, 0}), Vertex(at(a1, profile.front()), {0, -1, 0}), {0, -1, 0});
        }
    }
    // Moves the lists out, so the builder is spent afterwards. The empty list means no texture
    // coordinates.
    std::shared_ptr<engine::Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetData(std::move(positions), std::move(normals), {}, std::move(indices));
        return mesh;
    }
};

std::vector<glm::vec2> Profile(int rows, const std::function<float(float)>& radius) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rows; ++i) {
        const float h = static_cast<float>(i) / static_cast<float>(rows);
        // Zero must stay the first argument of max. At the top of the onion and the flame, the
        // sine of a rounded pi can fall just below zero, pow then gives NaN, and std::max answers
        // its first argument when the comparison fails.
        profile.emplace_back(std::max(0.0f, radius(h)), h - 0.5f);
    }
    return profile;
}

}  // namespace

std::shared_ptr<engine::Mesh> MakeDome() {
    MeshBuilder b;
    // The radius is 0.5 at the base, 0.4 at h = 0.6 and 0 at the top. The height is a full unit,
    // so a true half sphere needs a y scale of half the width.
    b.Lathe(Profile(12, [](float h) { return 0.5f * std::sqrt(std::max(0.0f, 1 - h * h)); }), 32);
    return b.Finish("Dome");
}

// The radius is about 0.38 at the base, reaches 0.5 a third of the way up and ends at 0.
std::shared_ptr<engine::Mesh> MakeOnion() {
    MeshBuilder b;
    // Swells past its base, then draws in to a point.
    b.Lathe(Profile(20, [](float h) { return 0.5f * std::pow(std::sin(glm::pi<float>() * (0.25f + 0.75f * h)), 0.8f); }), 32);
    return b.Finish("Onion");
}

std::shared_ptr<engine::Mesh> MakeFlame() {
    MeshBuilder b;
    // Both ends have radius 0, so Lathe adds no base. The last factor narrows the upper part and
    // so moves the widest point below the middle.
    b.Lathe(Profile(14, [](float h) { return 0.5f * std::pow(std::sin(glm::pi<float>() * h), 0.7f) * (1 - 0.45f * h); }), 16);
    return b.Finish("Flame");
}

std::shared_ptr<engine::Mesh> MakePyramid() {
    MeshBuilder b;
    const glm::vec3 apex(0, 0.5f, 0);
    const std::array<glm::vec3, 4> base{glm::vec3(-0.5f, -0.5f, -0.5f), glm::vec3(0.5f, -0.5f, -0.5f),
                                        glm::vec3(0.5f, -0.5f, 0.5f), glm::vec3(-0.5f, -0.5f, 0.5f)};
    for (size_t i = 0; i < base.size(); ++i) b.FlatTriangle(base[i], base[(i + 1) % base.size()], apex);
    b.Quad(base[0], base[1], base[2], base[3], {0, -1, 0});
    return b.Finish("Pyramid");
}

std::shared_ptr<engine::Mesh> MakeArch() {
    MeshBuilder b;
    // A block with a round-topped opening from its bottom edge: 78 % of its width, 75 % of its height.
    constexpr float rx = 0.39f, ry = 0.75f, bottom = -0.5f;
    constexpr int steps = 24;
    auto opening = [&](float t) { return glm::vec2(rx * std::cos(t), bottom + ry * std::sin(t)); };
    // The outline point straight out from the opening's centre at the same angle.
    auto outline = [&](float t) {
        const glm::vec2 d(std::cos(t), std::sin(t));
        // Distances along the ray to the side and to the top; the nearer one is where it leaves
        // the block. Straight up this gives (0, 0.5), level it gives (0.5, -0.5). The huge values
        // stand for a side the ray does not reach.
        const float toSide = std::abs(d.x) > 1e-6f ? 0.5f / std::abs(d.x) : 1e9f;
        const float toTop = d.y > 1e-6f ? (0.5f - bottom) / d.y : 1e9f;
        return glm::vec2(0, bottom) + d * std::min(toSide, toTop);
    };
    std::vector<float> angles;
    // About 63 degrees. Without strip borders at exactly this angle and its mirror image, a
    // straight strip edge would cut off the block's upper corners.
    const float corner = std::atan2(0.5f - bottom, 0.5f);
    for (int i = 0; i <= steps; ++i) angles.push_back(glm::pi<float>() * static_cast<float>(i) / steps);
    angles.push_back(corner);
    angles.push_back(glm::pi<float>() - corner);
    // Strips join neighbouring angles, so the two added ones must be sorted in: 27 angles make 26
    // strips.
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 e0 = opening(angles[i]), e1 = opening(angles[i + 1]);
        const glm::vec2 r0 = outline(angles[i]), r1 = outline(angles[i + 1]);
        for (const float z : {-0.5f, 0.5f})
            b.Quad({e0, z}, {e1, z}, {r1, z}, {r0, z}, {0, 0, z < 0 ? -1.0f : 1.0f});
        // The underside of the arch faces into the opening.
        const glm::vec2 mid = (e0 + e1) * 0.5f;
        // Points from the strip's middle to the opening's centre at (0, -0.5).
        const glm::vec3 in(-(mid.x), -(mid.y - bottom), 0);
        b.Quad({e0, -0.5f}, {e1, -0.5f}, {e1, 0.5f}, {e0, 0.5f}, glm::normalize(in));
    }
    b.Quad({-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0, 1, 0});
    for (const float x : {-0.5f, 0.5f}) {
        b.Quad({x, -0.5f, -0.5f}, {x, 0.5f, -0.5f}, {x, 0.5f, 0.5f}, {x, -0.5f, 0.5f}, {x < 0 ? -1.0f : 1.0f, 0, 0});
        // Each foot runs from the outer side to the opening, 0.11 wide; the gap between the feet
        // gets no face.
        const float inner = x < 0 ? -rx : rx;
        b.Quad({x, -0.5f, -0.5f}, {inner, -0.5f, -0.5f}, {inner, -0.5f, 0.5f}, {x, -0.5f, 0.5f}, {0, -1, 0});
    }
    return b.Finish("Arch");
}

std::shared_ptr<engine::Mesh> MakeShell() {
    MeshBuilder b;
    // A sail-like shell with a thin wall: its open face is a pointed arch leaning forward (feet at the
    // front of the base, the tip at the top front edge), and every line of its surface curves back to one
    // point at the back of the base, bulging outward on the way.
    constexpr int across = 24, along = 16;
    constexpr float wall = 0.05f;
    const glm::vec3 back(0, -0.5f, -0.5f);
    // Height of the arch in 0..1 at t in -1..1: two circle arcs meeting at the tip.
    auto archHeight = [](float t) { return std::sqrt(std::max(0.0f, 4 - (std::abs(t) + 1) * (std::abs(t) + 1))) / std::sqrt(3.0f); };
    auto surface = [&](float t, float u, float shrink) {
        const float h = archHeight(t);
        const glm::vec3 rim(0.5f * t * shrink, -0.5f + h * shrink, 0.2f + 0.3f * h);
        const glm::vec3 bend(0.5f * t * shrink, -0.5f + 0.9f * h * shrink, -0.5f + 0.2f * (1 - h) + (1 - shrink) * 0.5f);
        return (1 - u) * (1 - u) * back + 2 * u * (1 - u) * bend + u * u * rim;
    };
    // The shell's inside, roughly: faces point away from it outside and toward it inside.
    const glm::vec3 hollow(0, -0.5f, 0.1f);
    auto sheet = [&](float shrink, bool outside) {
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (int i = 0; i <= across; ++i)
            for (int j = 0; j <= along; ++j) {
                const float t = -1 + 2 * static_cast<float>(i) / across, u = static_cast<float>(j) / along;
                const glm::vec3 p = surface(t, u, shrink);
                // The normal from the surface's two directions, turned to face the right way.
                const glm::vec3 dt = surface(std::min(t + 0.01f, 1.0f), u, shrink) - surface(std::max(t - 0.01f, -1.0f), u, shrink);
                const glm::vec3 du = surface(t, std::min(u + 0.01f, 1.0f), shrink) - surface(t, std::max(u - 0.01f, 0.0f), shrink);
                glm::vec3 n = glm::cross(dt, du);
                n = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : glm::normalize(p - hollow);
                if ((glm::dot(n, p - hollow) < 0) == outside) n = -n;
                b.Vertex(p, n);
            }
        for (int i = 0; i < across; ++i)
            for (int j = 0; j < along; ++j) {
                const uint32_t a = first + static_cast<uint32_t>(i * (along + 1) + j), c = a + along + 1;
                const glm::vec3 facing = b.normals[a] + b.normals[c + 1];
                b.Triangle(a, c, c + 1, facing);
                b.Triangle(a, c + 1, a + 1, facing);
            }
    };
    sheet(1, true);
    sheet(1 - wall * 2, false);
    // The rim of the open face joins the two sheets.
    for (int i = 0; i < across; ++i) {
        const float t0 = -1 + 2 * static_cast<float>(i) / across, t1 = -1 + 2 * static_cast<float>(i + 1) / across;
        const glm::vec3 o0 = surface(t0, 1, 1), o1 = surface(t1, 1, 1);
        const glm::vec3 i0 = surface(t0, 1, 1 - wall * 2), i1 = surface(t1, 1, 1 - wall * 2);
        b.Quad(o0, o1, i1, i0, glm::normalize(glm::vec3(0, 0.3f, 1)));
    }
    return b.Finish("Shell");
}

std::shared_ptr<engine::Mesh> MakeHands() {
    MeshBuilder b;
    // Two thin bars from the centre in the xz plane: the minute hand along +z, the hour hand along +x.
    auto bar = [&](glm::vec3 from, glm::vec3 to, float width) {
        const glm::vec3 along = to - from;
        // The bar must not run along y, or the cross product would be zero and could not be
        // normalised.
        const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along)) * (width * 0.5f);
        for (const float y : {-0.5f, 0.5f}) {
            const glm::vec3 up(0, y, 0);
            b.Quad(from - side + up, to - side + up, to + side + up, from + side + up, {0, y < 0 ? -1.0f : 1.0f, 0});
        }
        const glm::vec3 lo(0, -0.5f, 0), hi(0, 0.5f, 0);
        b.Quad(from - side + lo, to - side + lo, to - side + hi, from - side + hi, glm::normalize(-side));
        b.Quad(from + side + lo, to + side + lo, to + side + hi, from + side + hi, glm::normalize(side));
        b.Quad(to - side + lo, to + side + lo, to + side + hi, to - side + hi, glm::normalize(along));
    };
    // Both bars start slightly behind the centre, so they cross there instead of meeting at a
    // corner. The minute hand is the longer and thinner one.
    bar({0, 0, -0.06f}, {0, 0, 0.45f}, 0.05f);
    bar({-0.05f, 0, 0}, {0.3f, 0, 0}, 0.08f);
    return b.Finish("Hands");
}

void RegisterLandmarkMeshes(engine::Assets& assets) {
    assets.RegisterMesh("Meshes/Dome", MakeDome());
    assets.RegisterMesh("Meshes/Onion", MakeOnion());
    assets.RegisterMesh("Meshes/Pyramid", MakePyramid());
    assets.RegisterMesh("Meshes/Arch", MakeArch());
    assets.RegisterMesh("Meshes/Hands", MakeHands());
    assets.RegisterMesh("Meshes/Flame", MakeFlame());
    assets.RegisterMesh("Meshes/Shell", MakeShell());
}

std::string_view MeshPathOf(std::string_view shape) {
    static const std::array<std::pair<std::string_view, std::string_view>, 12> paths{{
        {"box", "Meshes/Box"}, {"cylinder", "Meshes/Cylinder"}, {"cone", "Meshes/Cone"}, {"wedge", "Meshes/Wedge"},
        {"sphere", "Meshes/Sphere"}, {"dome", "Meshes/Dome"}, {"onion", "Meshes/Onion"}, {"pyramid", "Meshes/Pyramid"},
        {"arch", "Meshes/Arch"}, {"hands", "Meshes/Hands"}, {"flame", "Meshes/Flame"}, {"shell", "Meshes/Shell"},
    }};
    for (const auto& [name, path] : paths)
        if (name == shape) return path;
    return "Meshes/Box";
}

}  // namespace content::landmarks
