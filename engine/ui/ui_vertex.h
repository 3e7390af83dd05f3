#pragma once
// What the UI hands a backend to draw: vertices, indices and draw commands, in screen pixels (y up).

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace engine::ui {

using TextureId = uint32_t;
inline constexpr TextureId WhiteTexture = 0;

// How a vertex is shaded (UiVertex::shape.w).
// Masked: textured, times the command's mask texture at shape.xy (the point relative to the image's
// centre in units of its height) scaled by the command's mask size, so a mask grows from the middle.
enum class ShadeMode { Textured = 0, GlyphDistance = 1, RoundedBox = 2, Masked = 3 };

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(const Color& c);
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct UiVertex {
    glm::vec2 position{0, 0};
    // Textured, GlyphDistance: texture coordinates (0, 0 is the texture's first row). RoundedBox: the
    // point relative to the box centre, in the box's own units.
    glm::vec2 uv{0, 0};
    Color32 color;
    // RoundedBox: half width, half height, corner radius. Masked: the point in mask units (see above).
    // w: the ShadeMode.
    glm::vec4 shape{0, 0, 0, 0};
};

struct DrawCommand {
    TextureId texture = WhiteTexture;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Masked vertices: the mask's alpha multiplies them (the white texture: no mask), the mask drawn
    // maskSize image heights across.
    TextureId mask = WhiteTexture;
    float maskSize = 1;
};

struct DrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    glm::vec2 screenSize{0, 0};
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// A graphic's mesh in its rectangle's local coordinates, built when the graphic changes.
class MeshBuilder {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per face

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(glm::vec2 position, Color32 color, glm::vec2 uv = {0, 0}, glm::vec4 shape = {0, 0, 0, 0}) {
        vertices.push_back({position, uv, color, shape});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // A quad from corner `min` to corner `max` with texture coordinates from uvMin to uvMax.
    void AddQuad(glm::vec2 min, glm::vec2 max, Color32 color, glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1},
                 glm::vec4 shape = {0, 0, 0, 0}) {
        const uint32_t n = static_cast<uint32_t>(vertices.size());
        vertices.resize(n + 4);
        UiVertex* v = vertices.data() + n;
        v[0] = {{min.x, min.y}, {uvMin.x, uvMax.y}, color, shape};
        v[1] = {{min.x, max.y}, {uvMin.x, uvMin.y}, color, shape};
        v[2] = {{max.x, max.y}, {uvMax.x, uvMin.y}, color, shape};
        v[3] = {{max.x, min.y}, {uvMax.x, uvMax.y}, color, shape};
        const size_t first = indices.size();
        indices.resize(first + 6);
        uint32_t* i = indices.data() + first;
        i[0] = n, i[1] = n + 1, i[2] = n + 2, i[3] = n + 2, i[4] = n + 3, i[5] = n;
    }
};

}  // namespace engine::ui
