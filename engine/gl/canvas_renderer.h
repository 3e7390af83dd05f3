#pragma once
// Draws an engine::Canvas with OpenGL 3.3 core: cleared with the canvas colour, then every item in list
// order (later items on top), all in one vertex buffer and one draw call per frame.
//
// Made and dropped while the window's GL context is current (after Window::Open, before Close).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/gl/font_atlas.h"

namespace engine::gl {

class CanvasRenderer {
public:
    CanvasRenderer() = default;
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Builds the shader, buffers and glyph atlas. The font: `fontOverride` (a setting; empty: the
    // LANDMARKS_FONT environment variable), else a system font (see FontAtlas::LoadSystemFont). Without
    // any usable font the error is logged and texts are not drawn; false only when OpenGL fails.
    bool Init(const std::string& fontOverride, std::string* error);
    bool IsReady() const { return program_ != 0; }
    bool HasFont() const { return font_.IsLoaded(); }
    const FontAtlas& Font() const { return font_; }

    // Canvas pixels are stretched over a viewport of `viewportSize` framebuffer pixels (the same size
    // for pixel-exact drawing). Without `clear` the canvas lands on what is there (the 3D scene).
    void Render(const Canvas& canvas, glm::ivec2 viewportSize, bool clear = true);

private:
    struct Vertex {
        float x, y;
        float r, g, b, a;
        float localX, localY;
        float shapeX, shapeY, shapeZ, shapeW;
    };
    void AddQuad(glm::vec2 min, glm::vec2 max, const Color& color, glm::vec2 localMin, glm::vec2 localMax, glm::vec4 shape);
    void AddRect(const CanvasRect& rect);
    void AddText(const CanvasText& text);
    bool CreateAtlasTexture(std::string* error);

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    int canvasSizeUniform_ = -1;
    FontAtlas font_;
    std::vector<Vertex> vertices_;  // this frame's, kept to reuse the memory
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine::gl
