/*
 * A small software renderer that turns a landmark's pieces into an RGBA picture and hands it to
 * the UI as a texture. Piece meshes become coloured world-space triangles, a view is fitted around
 * them, and they are rasterised on a canvas of twice the wanted side, which is then averaged down.
 * The order of drawing matters: the ground shadow overwrites pixels, opaque triangles fill the
 * depth buffer, and see-through ones blend over the result. Canvas colours stay premultiplied
 * until the last step, which converts them back to straight alpha.
 */
#include "content/selection/building_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "content/landmarks/landmark_builder.h"
#include "content/landmarks/landmark_meshes.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/mesh.h"
#include "engine/ui/textures.h"
#include "ui/new_buildings/building_icons.h"

namespace content::selection {
namespace {

using landmarks::PieceData;

// Drawn at twice the size and averaged down, so edges come out smooth.
constexpr int supersample = 2;

struct Triangle {
    glm::vec3 a, b, c;  // world
    // Straight alpha, not premultiplied; Paint uses it to choose between the opaque and the
    // see-through pass.
    glm::vec4 color;
};

// Where the finished piece's model stands: the same placement the landmark's scene gives it.
glm::mat4 ModelMatrix(const PieceData& piece) {
    // Both kinds end with the mesh origin half the piece's height above its position, along the
    // piece's own up axis. Bricks get there by way of a corner: for size (4, 2, 6) the origin
    // moves by (-2, 0, -3), and the last translation, scaled by the size, adds (2, 1, 3), leaving
    // (0, 1, 0).
    const bool bricks = piece.kind == PieceData::Kind::Bricks;
    const glm::vec3 origin =
        bricks ? piece.position - piece.rotation * glm::vec3(piece.size.x * 0.5f, 0, piece.size.z * 0.5f) : piece.position;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), origin) * glm::mat4_cast(piece.rotation);
    m = glm::scale(m, piece.size);
    return glm::translate(m, bricks ? glm::vec3(0.5f) : glm::vec3(0, 0.5f, 0));
}

std::vector<Triangle> Collect(const engine::Assets& assets, const Data::Buildings::BuildingInfo& info,
                              const std::vector<PieceData>& pieces) {
    std::vector<Triangle> triangles;
    for (const PieceData& piece : pieces) {
        // Pieces name their element by text. If several elements share the name, the last one
        // wins; a piece with no matching element or no mesh is left out of the picture.
        const Data::Buildings::BuildingInfo::ElementInfo* element = nullptr;
        for (const auto& candidate : info.EditorElements())
            if (candidate.Element()->Name() == piece.element) element = &candidate;
        const std::shared_ptr<engine::Mesh> mesh = assets.LoadMesh(landmarks::MeshPathOf(piece.shape));
        if (!element || !mesh) continue;
        const Common::Color c = element->Color();
        const glm::vec4 color{c.r, c.g, c.b, c.a};
        const glm::mat4 m = ModelMatrix(piece);
        const auto& positions = mesh->Positions();
        const auto& indices = mesh->Indices();
        // Three indices make one triangle; one or two left over at the end are ignored.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            auto at = [&](uint32_t index) { return glm::vec3(m * glm::vec4(positions[index], 1)); };
            triangles.push_back({at(indices[i]), at(indices[i + 1]), at(indices[i + 2]), color});
        }
    }
    return triangles;
}

// The view: from the front and a little to the right, looking slightly down; orthographic.
struct View {
    glm::vec3 right, up, forward;
    glm::vec2 min{0}, max{0};  // of the building in view space (right, up)
    float scale = 1;           // pixels per unit
    int side = 1;

    // Gives pixel x and y plus a depth that grows away from the viewer and stays in world units.
    // World up is positive but rows count downwards, hence the minus on y. With side 512 the
    // middle of the building lands at (256, 266.24).
    glm::vec3 Project(const glm::vec3& world) const {
        const glm::vec2 p{glm::dot(world, right), glm::dot(world, up)};
        const glm::vec2 centre = (min + max) * 0.5f;
        const float half = static_cast<float>(side) * 0.5f;
        // A little lower than centred, which leaves room for the ground shadow.
        return {half + (p.x - centre.x) * scale, half - (p.y - centre.y) * scale + static_cast<float>(side) * 0.02f,
                glm::dot(world, forward)};
    }
};

// Needs at least one triangle, since the bounds start inverted at the float limits. The side is
// that of the enlarged canvas, so the scale is in its pixels.
View MakeView(const std::vector<Triangle>& triangles, int side) {
    View view;
    const float yaw = glm::radians(-28.0f), pitch = glm::radians(18.0f);
    view.forward = glm::normalize(glm::vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)));
    // This operand order makes right point to +x when forward is +z; swapping it would mirror the
    // picture.
    view.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), view.forward));
    view.up = glm::cross(view.forward, view.right);
    view.min = glm::vec2(std::numeric_limits<float>::max());
    view.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const Triangle& t : triangles)
        for (const glm::vec3& p : {t.a, t.b, t.c}) {
            const glm::vec2 q{glm::dot(p, view.right), glm::dot(p, view.up)};
            view.min = glm::min(view.min, q);
            view.max = glm::max(view.max, q);
        }
    const glm::vec2 extent = glm::max(view.max - view.min, glm::vec2(1e-3f));
    view.side = side;
    // The larger extent takes 86% of the side: at side 512, a building 10 units across gets about
    // 44 pixels per unit. The floor on the extent above keeps this from dividing by zero.
    view.scale = static_cast<float>(side) * 0.86f / std::max(extent.x, extent.y);
    return view;
}

glm::vec3 Shade(const Triangle& t, const View& view) {
    glm::vec3 normal = glm::cross(t.b - t.a, t.c - t.a);
    const float length = glm::length(normal);
    // A triangle without area has no normal, so it gets straight up instead of a division by zero.
    normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
    if (glm::dot(normal, view.forward) > 0) normal = -normal;  // both sides lit alike
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.4f));
    // Ambient light, direct sun and a little extra for faces turned upwards. A level top gets
    // about 1.02, which is why the result is capped at 1.
    const float light = 0.5f + 0.48f * std::max(0.0f, glm::dot(normal, sun)) + 0.14f * (normal.y * 0.5f + 0.5f);
    return glm::min(glm::vec3(t.color) * light, glm::vec3(1));
}

struct Canvas {
    int side;
    std::vector<glm::vec4> color;  // premultiplied
    // Starts at the largest float, so the first opaque triangle over a pixel passes the test.
    std::vector<float> depth;
    explicit Canvas(int s)
        : side(s), color(static_cast<size_t>(s * s), glm::vec4(0)), depth(static_cast<size_t>(s * s), std::numeric_limits<float>::max()) {}
};

// Tests each pixel centre with barycentric weights. Dividing by the signed area makes them
// positive inside for either winding. For corners (0,0), (4,0), (0,4) the area term is 16, and
// pixel (1,1), centre (1.5,1.5), gets weights 0.25, 0.375 and 0.375.
void Fill(Canvas& canvas, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& rgb, float alpha) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-8f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(canvas.side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(canvas.side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
            const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Plain linear interpolation is exact here because the projection is orthographic.
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            const size_t i = static_cast<size_t>(y * canvas.side + x);
            if (z >= canvas.depth[i]) continue;
            if (alpha >= 0.999f) {
                canvas.depth[i] = z;
                canvas.color[i] = glm::vec4(rgb, 1);
            } else {
                // Blends over what is there and leaves the depth alone, so see-through triangles
                // are hidden by opaque ones but not by each other.
                canvas.color[i] = glm::vec4(rgb * alpha, alpha) + canvas.color[i] * (1 - alpha);
            }
        }
}

// A soft dark ellipse on the ground under the building, behind everything else.
void GroundShadow(Canvas& canvas, const View& view, const std::vector<Triangle>& triangles) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    float ground = std::numeric_limits<float>::max();
    for (const Triangle& t : triangles)
        for (const glm::vec3& p : {t.a, t.b, t.c}) {
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
            ground = std::min(ground, p.y);
        }
    const glm::vec2 mid = (lo + hi) * 0.5f;
    const glm::vec3 centre = view.Project({mid.x, ground, mid.y});
    // Half the footprint's diagonal, shrunk to 62%: a 3 by 4 footprint gives 1.55 units before
    // scaling to pixels.
    const float radius = glm::length(hi - lo) * 0.5f * view.scale * 0.62f;
    const float radiusY = radius * 0.32f;
    for (int y = 0; y < canvas.side; ++y)
        for (int x = 0; x < canvas.side; ++x) {
            const float dx = (static_cast<float>(x) - centre.x) / radius, dy = (static_cast<float>(y) - centre.y) / radiusY;
            const float d = dx * dx + dy * dy;
            if (d >= 1) continue;
            // Fades smoothly from 0.28 in the middle to 0 at the rim; halfway out d is 0.25 and
            // alpha about 0.16.
            const float alpha = 0.28f * (1 - d) * (1 - d);
            // Replaces the pixel instead of blending, so this must run before any triangle is
            // drawn. Depth is untouched, so the building covers it.
            canvas.color[static_cast<size_t>(y * canvas.side + x)] = glm::vec4(0.1f, 0.14f, 0.22f, 1) * alpha;
        }
}

}  // namespace

std::vector<uint8_t> BuildingPicture::Paint(const engine::Assets& assets, const Data::Buildings::BuildingInfo& info,
                                            const std::vector<PieceData>& pieces, int side) {
    side = std::max(side, 1);
    const std::vector<Triangle> triangles = Collect(assets, info, pieces);
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 4), 0);
    // With nothing to draw the picture stays fully clear; the view and the shadow both need real
    // bounds.
    if (triangles.empty()) return pixels;
    const int big = side * supersample;
    const View view = MakeView(triangles, big);
    Canvas canvas(big);
    GroundShadow(canvas, view, triangles);
    // Opaque pieces first with the depth test; see-through ones (glass) over them, nearest last.
    std::vector<const Triangle*> clear;
    // The see-through list keeps pointers into this vector, which must not change until they are
    // drawn.
    for (const Triangle& t : triangles) {
        if (t.color.a < 0.999f) {
            clear.push_back(&t);
            continue;
        }
        Fill(canvas, view.Project(t.a), view.Project(t.b), view.Project(t.c), Shade(t, view), 1);
    }
    std::sort(clear.begin(), clear.end(), [&](const Triangle* x, const Triangle* y) {
        // Compares the sums of the three corner depths, which order triangles just as their
        // averages would; the farthest comes first.
        return glm::dot(x->a + x->b + x->c, view.forward) > glm::dot(y->a + y->b + y->c, view.forward);
    });
    for (const Triangle* t : clear) Fill(canvas, view.Project(t->a), view.Project(t->b), view.Project(t->c), Shade(*t, view), t->color.a);

    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            glm::vec4 sum(0);
            for (int sy = 0; sy < supersample; ++sy)
                for (int sx = 0; sx < supersample; ++sx)
                    sum += canvas.color[static_cast<size_t>((y * supersample + sy) * big + x * supersample + sx)];
            // Averaging premultiplied colours keeps clear samples from darkening edges: two opaque
            // red samples and two clear ones give (0.5, 0, 0, 0.5), which turns back into full red
            // with alpha 128.
            sum /= static_cast<float>(supersample * supersample);
            // Back from premultiplied alpha.
            const glm::vec3 rgb = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
            const size_t i = static_cast<size_t>((y * side + x) * 4);
            for (int k = 0; k < 3; ++k) pixels[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
            pixels[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255));
        }
    return pixels;
}

// The first building with this icon path is used. Each call paints and creates a new texture, so
// keeping it is up to the caller. Without a catalogue it returns 0 silently; an unknown path also
// logs a warning.
engine::ui::TextureId BuildingPicture::ForIcon(std::string_view iconPath) {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    if (!catalogue) return 0;
    for (const auto& building : catalogue->All()) {
        if (building.Icon() != iconPath) continue;
        bool clean = true;
        const std::vector<PieceData> pieces = landmarks::LandmarkBuilder::LoadPieces(building.Name(), clean);
        std::vector<uint8_t> pixels = Paint(engine::Current().GetAssets(), building, pieces);
        // The dimensions must match the default side Paint was called with, at four bytes a pixel.
        return engine::ui::Textures::Create({size, size}, 4, std::move(pixels));
    }
    engine::Log::Warning("No building has the icon " + std::string(iconPath));
    return 0;
}

// Only hands over the function; nothing is painted until it is called.
void BuildingPicture::Register() { UI::BuildingIcons::SetPainter(&BuildingPicture::ForIcon); }

}  // namespace content::selection
