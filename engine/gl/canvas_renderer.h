#pragma once
// Draws the UI's draw list (engine/ui/ui_vertex.h) with OpenGL 3.3 core: one vertex and index upload
// per frame, one draw call per command, each with its texture and, when clipped, a scissor rectangle.
// Textures (engine/ui/textures.h) are uploaded when first drawn and again when their version grows.
// Commands with a mask draw with a second program that multiplies by the mask texture (unit 1).
//
// Made and dropped while the window's GL context is current (after Window::Open, before Close).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/color.h"
#include "engine/ui/ui_vertex.h"

namespace engine::gl {

class CanvasRenderer {
public:
    CanvasRenderer() = default;
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Builds the shader and buffers and makes sure the UI font is baked. The font: `fontOverride` (a
    // setting; empty: the LANDMARKS_FONT environment variable), else a system font (see
    // engine::ui::Fonts). Without any usable font the error is logged and texts are not drawn; false
    // only when OpenGL fails.
    bool Init(const std::string& fontOverride, std::string* error);
    bool IsReady() const { return program_ != 0; }
    bool HasFont() const;

    // Clears the viewport with `clear` (unless it is null: something is drawn already) and draws the list
    // over it; canvas pixels are stretched over a viewport of `viewportSize` framebuffer pixels.
    void Render(const ui::DrawList& list, glm::ivec2 viewportSize, const Color* clear);

    // The UI kept as a picture, for frames in which only the 3D scene changes: RenderToCache draws the
    // list into a transparent texture of `viewportSize` (colours premultiplied by coverage, as blending
    // leaves them), and DrawCache lays that texture over the current framebuffer, which then looks as if
    // the list had been drawn there (to the rounding of 8-bit colour). The framebuffer bound before is
    // bound again. False when the texture cannot be made (the caller draws the list itself).
    bool RenderToCache(const ui::DrawList& list, glm::ivec2 viewportSize);
    void DrawCache(glm::ivec2 viewportSize);
    bool HasCache(glm::ivec2 viewportSize) const { return cacheValid_ && cacheSize_ == viewportSize; }
    void DropCache() { cacheValid_ = false; }

private:
    struct GlTexture {
        unsigned name = 0;
        uint32_t version = 0;
    };
    unsigned TextureFor(ui::TextureId id);

    bool InitMaskProgram(std::string* error);
    bool InitCacheProgram(std::string* error);
    bool EnsureCache(glm::ivec2 size);

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
    int canvasSizeUniform_ = -1;
    unsigned maskProgram_ = 0;
    int maskCanvasSizeUniform_ = -1, maskSizeUniform_ = -1;
    std::vector<GlTexture> textures_;  // by TextureId
    unsigned cacheProgram_ = 0, cacheVao_ = 0, cacheTexture_ = 0, cacheFramebuffer_ = 0;
    glm::ivec2 cacheSize_{0};
    bool cacheValid_ = false;
};

}  // namespace engine::gl
