#include "engine/gl/canvas_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/shaders.h"
#include "engine/log.h"
#include "engine/text/font_atlas.h"
#include "engine/ui/fonts.h"
#include "engine/ui/textures.h"

namespace engine::gl {

namespace {

void VertexAttribute(GLuint index, int components, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, type, normalized ? GL_TRUE : GL_FALSE, sizeof(ui::UiVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

CanvasRenderer::~CanvasRenderer() {
    for (const GlTexture& t : textures_)
        if (t.name) glDeleteTextures(1, &t.name);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool CanvasRenderer::HasFont() const { return ui::Fonts::Default().IsLoaded(); }

bool CanvasRenderer::Init(const std::string& fontOverride, std::string* error) {
    if (program_) return true;
    if (!fontOverride.empty()) ui::Fonts::SetOverride(fontOverride);
    ui::Fonts::Default();

    program_ = CompileProgram(CanvasVertexShader, CanvasFragmentShader, error);
    if (!program_) return false;
    canvasSizeUniform_ = glGetUniformLocation(program_, "uCanvasSize");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glUniform1f(glGetUniformLocation(program_, "uSpread"), static_cast<float>(text::FontAtlas::Spread));

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    VertexAttribute(0, 2, GL_FLOAT, false, offsetof(ui::UiVertex, position));
    VertexAttribute(1, 2, GL_FLOAT, false, offsetof(ui::UiVertex, uv));
    VertexAttribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(ui::UiVertex, color));
    VertexAttribute(3, 4, GL_FLOAT, false, offsetof(ui::UiVertex, shape));
    glBindVertexArray(0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "cannot set up the UI buffers (OpenGL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

unsigned CanvasRenderer::TextureFor(ui::TextureId id) {
    const ui::TextureData* data = ui::Textures::Get(id);
    if (!data) data = ui::Textures::Get(ui::WhiteTexture), id = ui::WhiteTexture;
    if (textures_.size() <= id) textures_.resize(id + 1);
    GlTexture& t = textures_[id];
    if (t.name && t.version == data->version) return t.name;
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = data->channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, data->size.x, data->size.y, 0, single ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, data->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = data->version;
    return t.name;
}

void CanvasRenderer::Render(const ui::DrawList& list, glm::ivec2 viewportSize, const Color* clear) {
    glViewport(0, 0, viewportSize.x, viewportSize.y);
    if (clear) {
        glClearColor(clear->r, clear->g, clear->b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!program_ || list.indices.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up like coverage, so a framebuffer cleared opaque stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    const glm::vec2 canvasSize = glm::max(list.screenSize, glm::vec2(1));
    glUniform2f(canvasSizeUniform_, canvasSize.x, canvasSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    const glm::vec2 scale = glm::vec2(viewportSize) / canvasSize;
    for (const ui::DrawCommand& command : list.commands) {
        if (command.indexCount == 0) continue;
        if (command.clipped) {
            const glm::ivec2 a = glm::ivec2(glm::floor(command.clip.min * scale));
            const glm::ivec2 b = glm::ivec2(glm::ceil(command.clip.Max() * scale));
            glEnable(GL_SCISSOR_TEST);
            glScissor(a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(command.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine::gl
