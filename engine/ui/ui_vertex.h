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
enum class ShadeMode { Textured = 0, GlyphDistance = 1, RoundedBox = 2 };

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
    // RoundedBox: half width, half height, corner radius; w: the ShadeMode.
    glm::vec4 shape{0, 0, 0, 0};
};

struct DrawCommand {
    TextureId texture = WhiteTexture;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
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
                 glm::vec4 shape = {0, 0, 0, 0});
};

}  // namespace engine::ui
