#include "engine/gl/canvas_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/shaders.h"
#include "engine/log.h"

namespace engine::gl {

namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void VertexAttribute(GLuint index, int components, size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

CanvasRenderer::~CanvasRenderer() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool CanvasRenderer::Init(const std::string& fontOverride, std::string* error) {
    if (program_) return true;
    std::string reason;
    if (!font_.LoadSystemFont(fontOverride, &reason)) Log::Error("Texts will not be drawn: " + reason);
    else Log::Info("UI font: " + font_.Path().string());

    program_ = CompileProgram(CanvasVertexShader, CanvasFragmentShader, error);
    if (!program_) return false;
    canvasSizeUniform_ = glGetUniformLocation(program_, "uCanvasSize");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);
    glUniform1f(glGetUniformLocation(program_, "uSpread"), static_cast<float>(FontAtlas::Spread));

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(Vertex);
    VertexAttribute(0, 2, offsetof(Vertex, x), stride);
    VertexAttribute(1, 4, offsetof(Vertex, r), stride);
    VertexAttribute(2, 2, offsetof(Vertex, localX), stride);
    VertexAttribute(3, 4, offsetof(Vertex, shapeX), stride);
    glBindVertexArray(0);
    return CreateAtlasTexture(error);
}

bool CanvasRenderer::CreateAtlasTexture(std::string* error) {
    // Without a font a blank texel keeps the sampler valid.
    static const std::uint8_t blank = 0;
    const glm::ivec2 size = font_.IsLoaded() ? font_.AtlasSize() : glm::ivec2(1, 1);
    const std::uint8_t* pixels = font_.IsLoaded() ? font_.AtlasPixels().data() : &blank;
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "cannot create the glyph atlas texture (OpenGL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

void CanvasRenderer::AddQuad(glm::vec2 min, glm::vec2 max, const Color& c, glm::vec2 localMin, glm::vec2 localMax,
                             glm::vec4 shape) {
    const auto corner = [&](float fx, float fy) {
        return Vertex{min.x + (max.x - min.x) * fx, min.y + (max.y - min.y) * fy, c.r, c.g, c.b, c.a,
                      localMin.x + (localMax.x - localMin.x) * fx, localMin.y + (localMax.y - localMin.y) * fy,
                      shape.x, shape.y, shape.z, shape.w};
    };
    const Vertex tl = corner(0, 0), tr = corner(1, 0), bl = corner(0, 1), br = corner(1, 1);
    vertices_.insert(vertices_.end(), {tl, bl, tr, tr, bl, br});
}

void CanvasRenderer::AddRect(const CanvasRect& rect) {
    if (!Finite(rect.position) || !Finite(rect.size) || !(rect.size.x > 0) || !(rect.size.y > 0) || !std::isfinite(rect.cornerRadius))
        return;
    const glm::vec2 half = rect.size * 0.5f;
    const float radius = std::clamp(rect.cornerRadius, 0.0f, std::min(half.x, half.y));
    // One pixel of margin so the smoothed edge is not cut off.
    const glm::vec2 margin{1, 1};
    AddQuad(rect.position - margin, rect.position + rect.size + margin, rect.color, -half - margin, half + margin,
            {half.x, half.y, radius, 0});
}

void CanvasRenderer::AddText(const CanvasText& text) {
    glyphs_.clear();
    font_.Layout(text, glyphs_);
    for (const GlyphQuad& q : glyphs_) AddQuad(q.min, q.max, text.color, q.uvMin, q.uvMax, {0, 0, 0, 1});
}

void CanvasRenderer::Render(const Canvas& canvas, glm::ivec2 viewportSize, bool clear) {
    const Color& background = canvas.clearColor;
    glViewport(0, 0, viewportSize.x, viewportSize.y);
    if (clear) {
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!program_) return;

    vertices_.clear();
    for (const Canvas::Item& item : canvas.Items()) {
        if (item.kind == Canvas::Item::Kind::Rect) AddRect(item.rect);
        else AddText(item.text);
    }
    if (vertices_.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up like coverage, so a framebuffer cleared opaque stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    const glm::vec2 canvasSize = glm::max(canvas.Size(), glm::vec2(1));
    glUniform2f(canvasSizeUniform_, canvasSize.x, canvasSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
}

}  // namespace engine::gl
